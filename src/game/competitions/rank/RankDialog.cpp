#include "game/competitions/rank/RankDialog.h"

#include "game/competitions/rank/RankViews.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(RankDialog, "RankDialog", [](FieldList<RankDialog>&) {});

RankDialog::RankDialog() { HandleClick("CloseBtn", [this](Node*) { Close(); }); }

void RankDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    if (RankPanel* panel = GetNode().GetComponentInChildren<RankPanel>(true)) {
        panel->rankType = static_cast<int>(RankType::level);
        // The section buttons stand on the dialog's frame, outside the panel's own template.
        if (Button* global = GetRef<Button>("GlobalBtn")) {
            panel->globalBtn = Ref<Button>(*global);
            if (Image* bg = global->GetNode().GetComponent<Image>()) panel->globalBtnBg = Ref<Image>(*bg);
        }
        if (Button* local = GetRef<Button>("LocalBtn")) {
            panel->localBtn = Ref<Button>(*local);
            if (Image* bg = local->GetNode().GetComponent<Image>()) panel->localBtnBg = Ref<Image>(*bg);
        }
        if (Label* local = GetRef<Label>("LocalTxt")) panel->localTxt = Ref<Label>(*local);
        panel->UpdateUI();
    }
}

} // namespace brindle
