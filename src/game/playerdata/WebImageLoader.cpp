/*
 * Connects scene components to the web image cache: loading attaches a loader to the entry of its
 * address, and disabling or destroying the component detaches it. The cache calls SetTexture, now
 * or later, and each subclass decides where the texture goes. Enabling a component again doesn't
 * reattach it; Load must be called.
 */
#include "game/playerdata/WebImageLoader.h"

#include "game/playerdata/WebImageManager.h"

#include "engine/asset/Assets.h"
#include "engine/object/Fields.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(CommonImageLoader, "CommonImageLoader", [](FieldList<CommonImageLoader>& f) {
    f.Add("Image", &CommonImageLoader::Image);
});

void WebImageLoader::Load(const std::string& url) {
    // Must run before m_url changes, because Remove finds the entry through the loader's current
    // address.
    WebImageManager::Remove(*this);
    m_url = url;
    if (!WebImageManager::Load(*this)) SetDefaultTexture();
}

void WebImageLoader::OnDisable() { WebImageManager::Remove(*this); }
void WebImageLoader::OnDestroy() { WebImageManager::Remove(*this); }

void CommonImageLoader::Load(const std::string& url) {
    if (url.find(WebUrlProof) == std::string::npos) {
        // A picture of the built-in resources by name.
        WebImageManager::Remove(*this);
        // Loaded at once, bypassing the cache: "star" looks for "star.png" and falls back to the
        // default texture if that doesn't exist or can't be loaded.
        m_url = url;
        const std::string picture = url + ".png";
        TexturePtr texture = Assets::Instance().Exists(picture, AssetKind::Picture) ? Assets::Instance().LoadTexture(picture) : nullptr;
        if (texture) SetTexture(texture);
        else SetDefaultTexture();
        return;
    }
    WebImageLoader::Load(url);
}

void CommonImageLoader::SetDefaultTexture() {
    if (DefaultTexture) SetTexture(DefaultTexture);
}

void CommonImageLoader::SetTexture(const TexturePtr& texture) {
    if (RawImage* image = Image.TryGet()) image->texture = texture;
}

void UIWebImageLoader::OnCreate() { m_image = Ref<RawImage>(GetNode().GetComponent<RawImage>()); }

void UIWebImageLoader::SetTexture(const TexturePtr& texture) {
    if (RawImage* image = m_image.TryGet()) image->texture = texture;
}

} // namespace brindle
