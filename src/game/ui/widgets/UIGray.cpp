/*
 * Switches images between the shared grey material and their default. SetGray applies its argument
 * without comparing or storing it, which lets OnStart put the loaded flag on the images, while
 * SetIsGray stores the flag and acts only on a change.
 */
#include "game/ui/widgets/UIGray.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

#include <vector>

namespace brindle {

void UIGray::Describe(FieldList<UIGray>& f) { f.Add("isGray", &UIGray::m_isGray).Add("GrayChild", &UIGray::GrayChild); }
BRINDLE_REGISTER_COMPONENT(UIGray, "UIGray");

const MaterialPtr& UIGray::GrayMaterial() {
    static const MaterialPtr gray = Material::Create("Custom/UI/Gray");
    return gray;
}

void UIGray::SetGray(bool isGray) {
    const MaterialPtr material = isGray ? GrayMaterial() : nullptr;   // null: the image's default
    if (!GrayChild) {
        if (auto* image = GetNode().GetComponent<Image>()) image->SetMaterial(material);
        return;
    }
    std::vector<Image*> images;
    GetNode().GetComponentsInChildren<Image>(images);
    for (Image* image : images) image->SetMaterial(material);
}

} // namespace brindle
