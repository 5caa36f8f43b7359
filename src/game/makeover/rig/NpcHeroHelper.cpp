/*
 * Dresses a figure by two lists of skin ids and plays her animations, in one of two ways. With
 * heroParent set, Init loads her template, and Build creates the instance and leaves skins and
 * animations to its ZuvodaSkinManager. Without it but with a rig, DressInPlace dresses that
 * renderer directly. Both ways compose the pieces of m_base and m_extra through Look, so Init has
 * to supply those lists before she can be dressed.
 */
#include "game/makeover/rig/NpcHeroHelper.h"

#include "game/core/AssetUtility.h"
#include "game/makeover/rig/SkinBaseManager.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRHeroInfo.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/io/Template.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NpcHeroHelper, "NpcHeroHelper", [](FieldList<NpcHeroHelper>& f) {
    f.Add("rig", &NpcHeroHelper::rig)
        .Add("heroParent", &NpcHeroHelper::heroParent)
        .Add("heroLayerId", &NpcHeroHelper::heroLayerId)
        .Add("heroCamera", &NpcHeroHelper::heroCamera);
});

void NpcHeroHelper::Init(int heroId, std::vector<int> baseSkins, std::vector<int> exchangedSkins, std::function<void()> complete) {
    const int previous = m_heroId;
    m_heroId = heroId;
    m_base = std::move(baseSkins);
    m_extra = std::move(exchangedSkins);
    if (!heroParent.IsValid() && rig.IsValid()) {
        // A figure that carries its renderer: her rig by her hero row, dressed at once.
        RigRenderer* renderer = rig.TryGet();
        // The data is set anew just for another hero or an empty renderer, so a repeated Init for
        // the same hero keeps her rig and changes only her skins and animation.
        if (heroId != previous || !renderer->Data()) {
            const auto hero = DataTables::Main().GetDataRow<DRHeroInfo>(heroId);
            if (hero) renderer->SetData(RigLibrary::Get(hero->RigPath()));
            else Log::Error("NPC figure: hero {} has no HeroInfo row", heroId);
        }
        RefreshSkins();
        if (renderer->Data()) renderer->Play(kIdle, true);
        if (complete) complete();
        return;
    }
    // Every Init loads her template again and builds her anew.
    Ref<NpcHeroHelper> self(*this);
    AssetUtility::LoadGameObjectAsync(
        heroId,
        [self, heroId, complete](AssetUtility::TemplatePtr asset) {
            NpcHeroHelper* helper = self.TryGet();
            if (helper && asset) helper->Build(heroId, *asset, complete);
        },
        [heroId] { Log::Warning("NPC hero {} has no template: nothing to dress", heroId); });
}

void NpcHeroHelper::Build(int heroId, const Template& asset, std::function<void()> complete) {
    Node* parent = heroParent.TryGet();
    if (!parent) {
        Log::Error("==> new npc hero but parent is null");
        return;
    }
    // The previous figure goes first, so repeated Inits don't pile up instances under the parent.
    parent->DestroyChildren(true);
    Node& instance = asset.Instantiate(parent);
    instance.SetLayerRecursively(heroLayerId);
    ZuvodaSkinManager* manager = instance.GetComponentInChildren<ZuvodaSkinManager>(true);
    if (!manager)
        if (RigRenderer* renderer = instance.GetComponentInChildren<RigRenderer>(true))
            manager = &renderer->GetNode().AddComponent<ZuvodaSkinManager>();
    // Set before InitSkins, which without a manager would store the lists and stop.
    skinManager = manager ? Ref<ZuvodaSkinManager>(*manager) : Ref<ZuvodaSkinManager>();
    RigRenderer* renderer = manager ? manager->skeletonAnimation() : nullptr;
    rig = renderer ? Ref<RigRenderer>(*renderer) : Ref<RigRenderer>();
    skinHelper = SkinHelper();
    m_heroId = heroId;
    InitSkins(m_base, m_extra);
    RefreshSkins();
    if (complete) complete();
}

// One row per body type, with later ids replacing earlier ones and the exchanged skins read last.
// With base 10, 11 and extra 20, where 20 shares 11's body type, the look is 10 and 20. Ids
// without a row are left out.
std::vector<std::shared_ptr<const DRSkinInfo>> NpcHeroHelper::Look() const {
    OrderedMap<std::string, std::shared_ptr<const DRSkinInfo>> byType;
    auto wear = [&](int id) {
        if (auto row = skinHelper.GetSkinInfo(id)) byType.Set(row->BodyType(), std::move(row));
    };
    for (int id : m_base) wear(id);
    for (int id : m_extra) wear(id);
    std::vector<std::shared_ptr<const DRSkinInfo>> rows;
    for (const auto& [bodyType, row] : byType) rows.push_back(row);
    return rows;
}

void NpcHeroHelper::InitSkins(const std::vector<int>& baseSkins, const std::vector<int>& exchangedSkins) {
    // The lists are stored even without a manager, because DressInPlace reads them through Look.
    // With one, the root skin is reset before the pieces go on, so the earlier look doesn't remain
    // beneath them.
    m_base = baseSkins;
    m_extra = exchangedSkins;
    ZuvodaSkinManager* manager = skinManager.TryGet();
    if (!manager) return;
    manager->ResetRootSkin();
    skeleton = manager->selfSkeletonData();
    for (const auto& row : Look())
        for (const std::string& path : DRExcelExtend::GetSkinPath(*row)) manager->AddSkinByPath(path, false, LegendHeroStatus::normal);
    rootSkin = manager->rootSkin;
}

void NpcHeroHelper::RefreshSkins() {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) {
        manager->RefreshSkins();
        return;
    }
    DressInPlace();
}

// Dresses the renderer without a manager: m_pose first, then the look, then m_face on top. The
// first skin goes through SetSkin, which starts afresh, and the rest through AddSkin, so the flag
// has to turn false after whichever comes first.
void NpcHeroHelper::DressInPlace() {
    RigRenderer* renderer = rig.TryGet();
    Rig* figure = renderer ? renderer->GetRig() : nullptr;
    if (!figure) return;
    bool first = true;
    if (!m_pose.empty()) {
        figure->SetSkin(m_pose);
        first = false;
    }
    // Every path of a piece: a skirt row also carries her shoes, a freckles row her hoops.
    for (const auto& row : Look())
        for (const std::string& path : DRExcelExtend::GetSkinPath(*row)) {
            if (first) figure->SetSkin(path);
            else figure->AddSkin(path);
            first = false;
        }
    if (!m_face.empty()) figure->AddSkin(m_face);
    figure->RefreshAttachments();
}

void NpcHeroHelper::AddSkin(int skinId) {
    if (!skinHelper.GetSkinInfo(skinId)) return;
    // At the end of m_extra the piece wins its body type in Look. Without a manager it shows at
    // the next RefreshSkins.
    m_extra.push_back(skinId);
    // The look is composed again, so the new piece takes its body type's place.
    if (skinManager.IsValid()) InitSkins(std::vector<int>(m_base), std::vector<int>(m_extra));
}

// Goes straight to the manager and leaves m_extra alone, so the piece is not part of the look the
// next InitSkins composes.
void NpcHeroHelper::AddSkin(const DRSkinInfo& skinInfo, bool isGray) {
    for (const std::string& path : DRExcelExtend::GetSkinPath(skinInfo)) AddSkinByPath(path, isGray);
}

void NpcHeroHelper::AddSkinByPath(const std::string& skinPath, bool isGray) {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) manager->AddSkinByPath(skinPath, isGray, LegendHeroStatus::normal);
}

// With a manager, complete is handed over with the animation; without one it runs at once, not at
// the animation's end.
void NpcHeroHelper::PlayAnimation(const std::string& animationName, std::function<void()> complete) {
    if (ZuvodaSkinManager* manager = skinManager.TryGet()) {
        manager->PlayAnimation(animationName, std::move(complete));
        return;
    }
    PlayThenIdle(animationName);
    if (complete) complete();
}

void NpcHeroHelper::PlayThenIdle(std::string_view animation) {
    RigRenderer* renderer = rig.TryGet();
    if (!renderer || !renderer->Data()) return;
    renderer->Play(animation, false);
    renderer->Queue(kIdle, true);
}

} // namespace brindle
