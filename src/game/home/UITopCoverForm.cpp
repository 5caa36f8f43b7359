#include "game/home/UITopCoverForm.h"

#include "game/core/EngineExtensions.h"
#include "game/home/HomeEntrance.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UIHomeForm.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/FormAssets.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/render/Image.h"
#include "engine/object/Fields.h"
#include "engine/rig/ClipAnimator.h"
#include "engine/rig/RigRenderer.h"

namespace brindle {

namespace {
// A copy never plays: its animators and rigs stand still.
void DisableAnimators(Node& node) {
    if (auto* animator = node.GetComponent<ClipAnimator>()) animator->SetEnabled(false);
    if (auto* rig = node.GetComponent<RigRenderer>()) rig->timeScale = 0.f;
    for (size_t i = 0; i < node.ChildCount(); ++i) DisableAnimators(node.Child(i));
}
} // namespace

BRINDLE_REGISTER_COMPONENT(UITopCoverForm, "UITopCoverForm", [](FieldList<UITopCoverForm>&) {});

UITopCoverForm* UITopCoverForm::Instance() {
    if (UITopCoverForm* open = s_instance.TryGet()) return open;
    // The cover's template is its own, wherever the package's forms were scanned from.
    if (!FormAssets::PathOf(kFormId)) FormAssets::Register(kFormId, std::string(kTemplate));
    // The opener asks once: while the form loads, asking again opens no second one.
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kFormId, {}, true, false);
    return s_instance.TryGet();
}

// The copy shows where flies land and nothing that could go stale: every counter keeps only its
// "Icon", the profile keeps its frame and picture (a bare frame would read as an empty slot), and
// the other parts (grade, badges, store button) are hidden.
void UITopCoverForm::KeepTargetsOnly(Node& bar) {
    HomeTopBar* live = bar.GetComponent<HomeTopBar>();
    const Node* user = live ? live->userBtn.TryGet() : nullptr;
    const Node* picture = live && live->userImg.TryGet() ? &live->userImg.TryGet()->GetNode() : nullptr;
    const Node* defaultPicture = live ? live->userImgDefault.TryGet() : nullptr;
    for (const auto& child : bar.Children()) {
        Node* part = child.get();
        if (part == user) {
            for (const auto& piece : part->Children())
                if (piece->Name() != "Icon" && piece.get() != picture && piece.get() != defaultPicture) piece->SetActive(false);
            continue;
        }
        if (!part->Find("Icon")) {
            part->SetActive(false);
            continue;
        }
        for (const auto& piece : part->Children())
            if (piece->Name() != "Icon") piece->SetActive(false);
    }
}

void UITopCoverForm::CopyHomeEntrance(const std::vector<Ref<HomeEntrance>>& entrances) {
    PoolManager* pools = PoolManager::Check();
    for (auto& [id, copy] : m_HomeEntrys)
        if (HomeEntrance* entrance = copy.TryGet()) pools->Despawn(entrance);
    m_HomeEntrys.Clear();
    for (const auto& ref : entrances) {
        const HomeEntrance* original = ref.TryGet();
        if (!original || !original->activityInfo()) continue;
        const DRActivityInfo& row = *original->activityInfo();
        if (m_HomeEntrys.Contains(row.Id())) continue;
        auto* copy = pools->Spawn<HomeEntrance>(row.EntrancePrefab());
        if (!copy) continue;
        Node* bar = original->IsLeftBtn() ? m_leftBar.TryGet() : m_rightBar.TryGet();
        Node& node = copy->GetNode();
        if (bar) node.SetParent(bar, false);
        node.SetLocalScale(Vec3(1.f));
        copy->SetData(original->SharedInfo(), original->IsLeftBtn(), true,
                      RedDotType::HomeEntrance);
        node.SetName(row.LogName());
        if (Node* center = copy->Center.TryGet()) center->SetActive(false);
        DisableAnimators(node);
        m_HomeEntrys.Set(row.Id(), Ref<HomeEntrance>(*copy));
    }
    UIHomeForm::FitEntranceBar(m_leftBar.TryGet());
    UIHomeForm::FitEntranceBar(m_rightBar.TryGet());
}

HomeEntrance* UITopCoverForm::GetEntry(int activityId) const {
    const Ref<HomeEntrance>* found = m_HomeEntrys.Find(activityId);
    return found ? found->TryGet() : nullptr;
}

void UITopCoverForm::OnInit(const UserData& userData) {
    UIFormLogic::OnInit(userData);
    Node& root = GetNode();
    auto part = [&root](std::string_view name) { return Ref<Node>(EngineExtensions::FindInChildren(root, name)); };
    if (Node* bar = EngineExtensions::FindInChildren(root, "TopBar")) {
        m_topBar = Ref<HomeTopBar>(bar->GetComponent<HomeTopBar>());
        KeepTargetsOnly(*bar);
    }
    m_btnNormal = part("BtnNormal");
    m_leftBar = part("LeftBar");
    m_rightBar = part("RightBar");
    m_legend = part("Legend");
    m_album = part("Album");
    m_home = part("Home");
}

void UITopCoverForm::OnOpen(const UserData& userData) {
    UIFormLogic::OnOpen(userData);
    // The copy keeps its fly-target map but listens to nothing and shows no counts.
    if (HomeTopBar* bar = m_topBar.TryGet()) bar->SetEnabled(false);
    s_instance = Ref<UITopCoverForm>(this);
}

void UITopCoverForm::OnClose(bool isShutdown, const UserData& userData) {
    UIFormLogic::OnClose(isShutdown, userData);
    // The opener counted it as shown when it opened it.
    GameFramework::Instance().UI().RemoveUIInfo(kFormId);
    if (s_instance.TryGet() == this) s_instance.Reset();
}

} // namespace brindle
