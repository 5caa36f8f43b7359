// The offer of a level out of moves (form 10618): the goals still to do, what one more try grants
// (five or three moves, maybe boosters), and the ways to pay for it: an advert, gems priced by the
// tries bought so far, a move ticket, or a rescue pack; it also sells move tickets and opens the
// offerwall. Closing it gives the level up, through the stakes reminder when quitting would lose
// something. Every payment owes the try's bottom boosters in its own commit before the board
// grants the try.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/GuiParams.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class DRItemIAP;
class GuiForm;

// The try offer both dialogs show: its rewards, its pack and its advert or gem button, and the
// payments they share.
struct StepOffer {
    static constexpr std::string_view kTryGrantTag = "match3-try";
    static constexpr std::string_view kAdPlacement = "rv_get_more_step_";

    // Fills "TextStep", "AddTag", "BoosterImg1", "BoosterImg2" from the try's rewards.
    static void ShowRewards(GuiForm& form, const std::vector<PuzzleBoosterType>& rewards);
    // The rescue pack on offer: the second once a pack was bought, else the first with its tag.
    static std::shared_ptr<const DRItemIAP> ShowPack(GuiForm& form);
    // The advert pays while the day has adverts and the run is under the per-level limit.
    static bool AdvertPays();
    // The gem price: by the tries so far, or by the gem payments once the adverts may not pay.
    static int GemPrice(bool adverts);
    // The rescue pack is offered: the offer is enabled and no timed five extra moves run.
    static bool PackOffered();
    // Owes the try's bottom boosters in the payment's commit; the board settles them as they land.
    static void OweTryBoosters(const std::vector<PuzzleBoosterType>& rewards);
    // Pays with gems; false (toast and the gem shop) when short.
    static bool PayGems(int price);
    // Credits a rescue pack and marks that one was bought.
    static void OnPackBought(const std::string& productId);
};

class BuyMoreStepDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10618;
    static constexpr int PassTipsLevel = 200;
    static constexpr int kTicketGoods = 51;

    BuyMoreStepDialog();
    std::string_view TypeName() const override { return "BuyMoreStepDialog"; }

    std::function<void(const std::vector<PuzzleBoosterType>&)> buyStepCB;
    std::vector<PuzzleBoosterType> m_BoosterRewards;
    int m_ShouldCostGems = 0;
    std::shared_ptr<const DRItemIAP> m_PurchaseIAP;

protected:
    void OnOpen(const UserData& userData) override;

private:
    void ShowGoals(int level);
    void RefreshButtons();
    void FitPanel();
    // Closes at once, then the board grants the try.
    void Continue();
    void OnClick_CloseBtn();
    void OnClick_AdBtn();
    void OnClick_GemsBtn();
    void OnClick_TicketsBtn();
    void OnClick_PurchaseBtn();
    void OnClick_PurchaseTicketBtn();
    void OnClick_Offerwall();
    void OnClick_Pass();
    GuiParamsDelegate m_OnQuitGame;
    int m_Level = 0;
    bool m_Paying = false;
};

} // namespace brindle
