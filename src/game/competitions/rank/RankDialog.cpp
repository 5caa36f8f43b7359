/*
 * Opens the leaderboard by pointing its one RankPanel at the level criterion, lending it the
 * dialog's own section buttons and caption, and starting its update. Taps on those buttons look
 * the panel up at click time and are passed to it, so a dialog without a panel ignores them.
 */
#include "game/competitions/rank/RankDialog.h"

#include "game/competitions/rank/RankViews.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(RankDialog, "RankDialog", [](FieldList<RankDialog>&) {});

RankDialog::RankDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("GlobalBtn", [this](Node*) {
        if (RankPanel* panel = GetNode().GetComponentInChildren<RankPanel>(true)) panel->OnClick_GlobalBtn();
    });
    HandleClick("LocalBtn", [this](Node*) {
        if (RankPanel* panel = GetNode().GetComponentInChildren<RankPanel>(true)) panel->OnClick_LocalBtn();
    });
}

void RankDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    if (RankPanel* panel = GetNode().GetComponentInChildren<RankPanel>(true)) {
        // The criterion and the borrowed references must be in place before UpdateUI, which
        // fetches by the one and paints the others.
        panel->rankType = static_cast<int>(RankType::level);
        // The section buttons stand on the dialog's frame; the dialog's handlers pass their taps on.
        if (Image* bg = GetRef<Image>("GlobalBtn")) panel->globalBtnBg = Ref<Image>(*bg);
        if (Image* bg = GetRef<Image>("LocalBtn")) panel->localBtnBg = Ref<Image>(*bg);
        if (Label* local = GetRef<Label>("LocalTxt")) panel->localTxt = Ref<Label>(*local);
        panel->UpdateUI();
    }
}

} // namespace brindle
