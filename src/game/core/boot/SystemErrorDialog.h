// The repair dialog (form 10640): a save whose story progress and hero looks do not fit together
// is put back to a known story part as the dialog opens, and its one button quits, so the next
// start begins from the repaired save. CheckHeroData finds such a save by the "ChangeErrCheck"
// rules. Its backdrop ignores taps.
#pragma once
#include "game/ui/BaseDialog.h"

#include <functional>
#include <vector>

namespace brindle {

class SystemErrorDialog : public BaseDialog {
public:
    // The bag key of the repair rule's id.
    static constexpr const char* ChangeErrIdKey = "ChangeErrId";

    SystemErrorDialog();

    using HasHeroData = std::function<bool(int heroId)>;

    // Opens the dialog for the first rule, in table order, that the save matches: no saved look
    // of HeroData0, a saved look of HeroData1, and standing on ProblemPartId, not TargetPartId.
    static bool CheckHeroData();
    // The id of that rule, or 0; a pure check over the player's facts.
    static int FindBrokenRule(const HasHeroData& hasHeroData, int currentPartId);
    // The story history of a part: its predecessors, nearest first, until there is none.
    static std::vector<int> HistoryBefore(int partId, const std::function<int(int)>& findPreId);

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
