#include "game/liveops/NpcGiftViews.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRHeroInfo.h"
#include "game/tables/rows/DRNPCGift.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/object/Fields.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NpcHeroHelper, "NpcHeroHelper", [](FieldList<NpcHeroHelper>& f) { f.Add("rig", &NpcHeroHelper::rig); });
BRINDLE_REGISTER_COMPONENT(NpcPosHelper, "NpcPosHelper", [](FieldList<NpcPosHelper>&) {});

void NpcHeroHelper::Init(int heroId, std::vector<int> baseSkins, std::vector<int> extra, std::function<void()> done) {
    RigRenderer* renderer = rig.TryGet();
    if (renderer && (heroId != m_heroId || !renderer->Data())) {
        const auto hero = DataTables::Main().GetDataRow<DRHeroInfo>(heroId);
        if (hero) renderer->SetData(RigLibrary::Get(hero->RigPath()));
        else Log::Error("NPC figure: hero {} has no HeroInfo row", heroId);
    }
    m_heroId = heroId;
    m_base = std::move(baseSkins);
    m_extra = std::move(extra);
    RefreshSkins();
    if (renderer && renderer->Data()) renderer->Play(kIdle, true);
    if (done) done();
}

void NpcHeroHelper::AddSkin(int skinId) {
    if (DataTables::Main().GetDataRow<DRSkinInfo>(skinId)) m_extra.push_back(skinId);
}

void NpcHeroHelper::RefreshSkins() {
    RigRenderer* renderer = rig.TryGet();
    Rig* figure = renderer ? renderer->GetRig() : nullptr;
    if (!figure) return;
    // One skin per body type, the last one given winning, in the order the types first came.
    OrderedMap<std::string, std::string> look;
    auto wear = [&look](int id) {
        if (const auto skin = DataTables::Main().GetDataRow<DRSkinInfo>(id); skin && !skin->SkinPath0().empty())
            look.Set(skin->BodyType(), skin->SkinPath0());
    };
    for (int id : m_base) wear(id);
    for (int id : m_extra) wear(id);
    bool first = true;
    for (const auto& [bodyType, path] : look) {
        if (first) figure->SetSkin(path);
        else figure->AddSkin(path);
        first = false;
    }
    if (!m_face.empty()) figure->AddSkin(m_face);
    figure->RefreshAttachments();
}

void NpcHeroHelper::PlayThenIdle(std::string_view animation) {
    RigRenderer* renderer = rig.TryGet();
    if (!renderer || !renderer->Data()) return;
    renderer->Play(animation, false);
    renderer->Queue(kIdle, true);
}

std::string NpcPosHelper::GetPosPath(const DRNPCGift& info) { return info.Position(); }

Node* NpcPosHelper::Target(const DRNPCGift& info) const {
    const std::string path = GetPosPath(info);
    return path.empty() ? nullptr : GetNode().Find(path);
}

} // namespace brindle
