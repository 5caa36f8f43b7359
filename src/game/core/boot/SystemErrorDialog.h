// The repair dialog (form 10640): a save whose story progress and hero looks do not fit together
// is put back to a known story part as the dialog opens, and its one button quits, so the next
// start begins from the repaired save. CheckHeroData finds such a save by the "ChangeErrCheck"
// rules. PENDING(ui): derives from BaseDialog (open animation, a backdrop that ignores taps).
#pragma once
#include "framework/UIFormLogic.h"

#include <functional>
#include <vector>

namespace brindle {

// The form's parameters: the repair rule's id ("ChangeErrId").
struct SystemErrorParams {
    int ChangeErrId = 0;
};

class SystemErrorDialog : public UIFormLogic {
public:
    using HasHeroData = std::function<bool(int heroId)>;

    // Opens the dialog for the first rule, in table order, that the save matches: no saved look
    // of HeroData0, a saved look of HeroData1, and standing on ProblemPartId, not TargetPartId.
    static bool CheckHeroData();
    // The id of that rule, or 0; a pure check over the player's facts.
    static int FindBrokenRule(const HasHeroData& hasHeroData, int currentPartId);
    // The story history of a part: its predecessors, nearest first, until there is none.
    static std::vector<int> HistoryBefore(int partId, const std::function<int(int)>& findPreId);

    void OnClick_ConfirmBtn();

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
