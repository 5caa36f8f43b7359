/*
 * Draws the waiting-items button from the merge proxy's pending list, which is read again on each
 * refresh, so no copy here can go stale. Init stores the strip's layout and draws without
 * animation. A tap offers the front item to the board; if the board takes it, the item leaves the
 * list and an animated refresh shows the next one or shrinks the button away. Each refresh ends by
 * laying out the strip, after the button's active state is set.
 */
#include "game/merge/screen/PendingClaimItemsListUI.h"

#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/widgets/LayoutGroupNew.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <memory>

namespace brindle {

namespace {
constexpr int kClickSound = 2001;
constexpr std::string_view kBoardFullKey = "1060";
} // namespace

void PendingClaimItemsListUI::Describe(FieldList<PendingClaimItemsListUI>& f) {
    f.Add("claimButton", &PendingClaimItemsListUI::claimButton)
        .Add("itemIcon", &PendingClaimItemsListUI::itemIcon)
        .Add("redpoint", &PendingClaimItemsListUI::redpoint)
        .Add("redPointCount", &PendingClaimItemsListUI::redPointCount);
}
BRINDLE_REGISTER_COMPONENT(PendingClaimItemsListUI, "PendingClaimItemsListUI");

void PendingClaimItemsListUI::OnStart() {
    if (Button* claim = claimButton.TryGet()) claim->onClick.Add(*this, [this] { OnClickClaim(); });
}

// A null layout is accepted: the reference stays empty and LayOutStrip then does nothing.
void PendingClaimItemsListUI::Init(LayoutGroupNew* layout) {
    layoutGroupNew = layout ? Ref<LayoutGroupNew>(*layout) : Ref<LayoutGroupNew>();
    Refresh(false);
}

void PendingClaimItemsListUI::LayOutStrip(bool anim) {
    if (LayoutGroupNew* strip = layoutGroupNew.TryGet()) {
        if (anim) strip->Refresh(true, {});
        else strip->Refresh();
    }
}

void PendingClaimItemsListUI::Refresh(bool anim) {
    const MergeProxy* merge = ProxyManager::Merge();
    const std::vector<int> pending = merge ? merge->GetPendingItems() : std::vector<int>{};
    Node& self = GetNode();
    if (Label* count = redPointCount.TryGet()) count->SetText(Format("{0}", pending.size()));
    if (Node* dot = redpoint.TryGet()) dot->SetActive(!pending.empty());
    Image* icon = itemIcon.TryGet();
    // A finished shrink leaves the icon at scale 0 and an interrupted pop somewhere in between;
    // without this reset an unanimated refresh would keep that size.
    if (icon) icon->GetNode().SetLocalScale({1, 1, 1});
    if (pending.empty()) {
        // The shrink needs a visible button; one already inactive skips it and is simply set
        // inactive below.
        if (anim && icon && self.ActiveSelf()) {
            Ref<PendingClaimItemsListUI> me(*this);
            Tween::Scale(Ref<Node>(icon->GetNode()), 0.f, kPopSeconds).SetEase(Ease::InBack).SetOwner(*this).OnComplete([me] {
                // The tween ends 0.3 seconds later, when the component may be gone, so it is
                // looked up again. Hiding comes before the layout, which then runs with the button
                // inactive.
                PendingClaimItemsListUI* button = me.TryGet();
                if (!button) return;
                button->GetNode().SetActive(false);
                button->LayOutStrip(true);
            });
            return;
        }
        self.SetActive(false);
        LayOutStrip(false);
        return;
    }
    // An id without a table row leaves the previous sprite, and the button still shows.
    if (icon)
        if (const auto row = DataTables::Main().GetDataRow<DRMergeCell>(pending.front()))
            icon->SetSprite(Sprites::Find("MergeElement/" + row->Icon()));
    self.SetActive(true);
    if (anim && icon) {
        icon->GetNode().SetLocalScale({0, 0, 1});
        Tween::Scale(Ref<Node>(icon->GetNode()), 1.f, kPopSeconds).SetEase(Ease::OutBack).SetOwner(*this);
    }
    LayOutStrip(anim);
}

void PendingClaimItemsListUI::OnClickClaim() {
    MergeProxy* merge = ProxyManager::Merge();
    MergeGame* game = MergeGame::Instance();
    if (!merge || !game || merge->GetPendingItems().empty()) return;
    auto data = std::make_shared<MergeCellData>(merge->GetPendingItems().front());
    // The button sits on the interface; the board flies the item from the same spot in its space.
    const Node* source = itemIcon ? &itemIcon->GetNode() : &GetNode();
    const Vec3 world = game->UiToBoard(source->WorldPosition());
    const Node* root = game->tileRoot.TryGet();
    // The item leaves the list once the board has accepted it, so a refusal loses nothing. With 5
    // and 8 waiting, 5 is placed, index 0 is deleted, and the refresh pops up 8 with the count
    // "1".
    if (game->PupToBoard(data, root ? root->InverseTransformPoint(world) : world)) {
        merge->DeletePendingItem(0);
        Refresh(true);
        SoundExtension::PlaySound(GameFramework::Instance().Sound(), kClickSound);
        return;
    }
    const std::string full = GameFramework::Instance().Localization().GetString(std::string(kBoardFullKey));
    // Below the button, over the board's top rows, where the board shows it unhidden.
    const MergeUI* ui = game->mergeUI.TryGet();
    const Vec3 button = GetNode().WorldPosition();
    // The tip keeps the button's x and takes its y from the bottom of the orders; without the
    // merge UI it appears at the button itself.
    const Vec3 tip = game->UiToBoard(ui ? Vec3(button.x, ui->OrderBottomPosition().y, 0) : button);
    game->BoardElementTip(full, root ? root->InverseTransformPoint(tip) : tip);
}

} // namespace brindle
