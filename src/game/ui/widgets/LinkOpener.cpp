#include "game/ui/widgets/LinkOpener.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/platform/WebLink.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LinkOpener, "LinkOpener", [](FieldList<LinkOpener>&) {});

namespace {
bool HasScheme(std::string_view link, std::string_view scheme) {
    if (link.size() <= scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), link.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
} // namespace

bool LinkOpener::Open(std::string_view link) {
    // A page whose address is not known here (no web site or game server): nothing opens.
    if (link.empty()) {
        Log::Warning("LinkOpener: a link with no address opens nothing");
        return false;
    }
    // A link id comes from text content, which may carry anything: only web addresses leave the
    // game, and the browser gets the address as its one argument (no shell sees it).
    if (!HasScheme(link, "http://") && !HasScheme(link, "https://")) {
        Log::Error("LinkOpener refused the link '{}': only http and https links open", link);
        return false;
    }
    return WebLink::Open(link);
}

void LinkOpener::OnPointerClick(PointerEventData& e) {
    Label* label = GetNode().GetComponent<Label>();
    if (!label) return;
    const Vec3 local = GetNode().InverseTransformPoint(Vec3(e.position, 0.f));
    const std::string link = label->LinkAt(Vec2(local));
    if (!link.empty()) Open(link);
}

} // namespace brindle
