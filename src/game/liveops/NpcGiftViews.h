// The NPC gift screens' figure of the event's character: `NpcHeroHelper` loads her rig by hero id
// and dresses it in a look built from skin rows (a later piece replaces an earlier one of the same
// body type); `NpcPosHelper` sits on the stage that holds her and names the node under it where a
// bought piece lands.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRNPCGift;
class RigRenderer;

class NpcHeroHelper : public Component {
public:
    static constexpr std::string_view kIdle = "Idle";

    std::string_view TypeName() const override { return "NpcHeroHelper"; }

    // Set by the stage template: the renderer that shows her.
    Ref<RigRenderer> rig;

    // Loads hero `heroId`'s rig when it is another, dresses it in the base skins plus `extra`
    // and runs `done` once she stands (at once: the rig loads synchronously).
    void Init(int heroId, std::vector<int> baseSkins, std::vector<int> extra, std::function<void()> done);
    // Puts on one more piece; RefreshSkins shows it.
    void AddSkin(int skinId);
    void RefreshSkins();
    // A face worn over the look (her rig's skin name); empty for the look's own.
    void SetFace(std::string face) { m_face = std::move(face); }
    // Plays `animation` once, then idles, when her rig has it.
    void PlayThenIdle(std::string_view animation);
    int HeroId() const { return m_heroId; }
    const std::vector<int>& Worn() const { return m_extra; }

private:
    int m_heroId = 0;
    std::vector<int> m_base;
    std::vector<int> m_extra;
    std::string m_face;
};

class NpcPosHelper : public Component {
public:
    std::string_view TypeName() const override { return "NpcPosHelper"; }
    // The child under this node where the row's piece lands; empty when it names none.
    static std::string GetPosPath(const DRNPCGift& info);
    // The landing node of the row, or none.
    Node* Target(const DRNPCGift& info) const;
};

} // namespace brindle
