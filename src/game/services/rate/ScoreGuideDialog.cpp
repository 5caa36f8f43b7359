/*
 * Decides whether to ask for a rating, shows the stars and records the answer. Show checks the
 * remote configuration and the stored counters before it opens the form; OnOpen then wires the
 * stars, and a tap runs through OnStar into the delayed Answer. Each answer raises one of two
 * counters in the settings, and MayShow reads them the next time, which is how the dialog stops
 * appearing. The flag clickStared lets one answer through for each opening.
 */
#include "game/services/rate/ScoreGuideDialog.h"

#include "game/core/CUtility.h"
#include "game/core/GameManager.h"
#include "game/core/boot/GameEntry.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/services/rate/RateManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace brindle {

namespace {

constexpr std::string_view kStarGray = "General/star_gray";
constexpr std::string_view kStarLight = "General/star_light";
constexpr std::string_view kGlowChild = "yun";

// Accepts digits and dots with at least one digit: "1.2.3" passes, while "1.2b", "..." and an
// empty text do not.
bool IsVersionNumber(std::string_view version) {
    std::string digits(version);
    std::erase(digits, '.');
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Stored(std::string_view key) { return GameEntry::Setting().GetInt(key); }

void StoreTimestamp() {
    GameEntry::Setting().SetString(ScoreGuideDialog::PREFSKEY_TIMESTAMP, std::to_string(GameManager::Instance().GetTimeStampOfSeconds()));
}

} // namespace

BRINDLE_REGISTER_COMPONENT(ScoreGuideDialog, "ScoreGuideDialog", [](FieldList<ScoreGuideDialog>&) {});

// All conditions must hold: a readable version older than the configured one, the switch turned
// on, and both counters below their limits. No configuration means no dialog.
bool ScoreGuideDialog::MayShow(std::string_view appVersion, const std::optional<ScoreConfigData>& config, int submits, int declines) {
    if (!config || !IsVersionNumber(appVersion)) return false;
    return CUtility::App::VersionCode(appVersion) < config->android.version && config->android.shouldShow &&
           submits < SUBMIT_SHOW_TIMES && declines < LATER_SHOW_TIMES;
}

bool ScoreGuideDialog::Show(std::function<void()> closeAction) {
    const CommonProxy* common = ProxyManager::common();
    const std::optional<ScoreConfigData> config = common ? common->ScoreConfig : std::nullopt;
    if (!MayShow(Device::Version(), config, SubmitCnt(), LaterCnt())) {
        // A refusal runs the action at once, so the caller's next step still happens; otherwise
        // the action travels with the form's parameters.
        if (closeAction) closeAction();
        return false;
    }
    GuiParamsRef bag = GuiParams::Create(std::move(closeAction));
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), FormId, GuiParams::AsUserData(bag));
    return true;
}

void ScoreGuideDialog::AskAfterWin(int level) {
    const CommonProxy* common = ProxyManager::common();
    if (!common) return;
    const auto& floors = common->RatePopupFloors;
    // Only raises a flag, and opens nothing itself; a level that is not listed leaves an earlier
    // request standing.
    if (std::find(floors.begin(), floors.end(), level) != floors.end()) s_askOnReturn = true;
}

int ScoreGuideDialog::LaterCnt() { return Stored(PREFSKEY_LATER_COUNT); }
int ScoreGuideDialog::SubmitCnt() { return Stored(PREFSKEY_SUBMIT_COUNT); }
bool ScoreGuideDialog::IsFirstOpenScoreGuide() { return SubmitCnt() <= 0 && LaterCnt() < 1; }
int ScoreGuideDialog::ShowCount() { return SubmitCnt() + LaterCnt(); }

ScoreGuideDialog::ScoreGuideDialog() {
    HandleClick("CloseBtn", [this](Node*) {
        // Once a star is tapped, its answer is already on the way and closes the dialog itself;
        // closing here too would count a second result.
        if (clickStared) return;
        CountDecline();
        GLog::rate_result(0);
        Close();
    });
}

void ScoreGuideDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    starTrans.clear();
    // The order of the children gives each star its number, the first being 1. Without the layout
    // the list stays empty and the dialog opens with no star to tap.
    if (Node* layout = GetRef("BtnLayout"))
        for (const auto& star : layout->Children()) starTrans.emplace_back(*star);
    for (size_t i = 0; i < starTrans.size(); ++i) {
        Node* star = starTrans[i].TryGet();
        if (!star) continue;
        const int k = static_cast<int>(i) + 1;
        if (auto* button = star->GetComponent<Button>()) {
            // Old handlers go first, so opening the dialog again on the same stars does not make
            // one tap answer twice.
            button->onClick.Clear();
            button->onClick.Add(*this, [this, k] {
                PlayUISound(UIClickSound);
                OnStar(k);
            });
        }
    }
    ShowStars(0);
    clickStared = false;
    GLog::popup_show("feature_show", "user_review");
}

void ScoreGuideDialog::ShowStars(int lit) {
    for (size_t i = 0; i < starTrans.size(); ++i) {
        Node* star = starTrans[i].TryGet();
        if (!star) continue;
        // With lit at 3, indices 0 to 2 light up; 0 turns all of them gray.
        const bool on = static_cast<int>(i) < lit;
        if (auto* image = star->GetComponent<Image>()) image->SetSprite(Sprites::Find(on ? kStarLight : kStarGray));
        if (Node* glow = star->Find(std::string(kGlowChild))) glow->SetActive(on);
    }
}

void ScoreGuideDialog::OnStar(int star) {
    if (clickStared) return;
    // Set first: every further tap, and the close button, wait for this answer.
    clickStared = true;
    ShowStars(star);
    StartRoutine(Answer(star));
}

Routine ScoreGuideDialog::Answer(int star) {
    // The pause leaves the chosen stars visible before the dialog closes.
    co_await Wait(kAnswerSeconds);
    GLog::rate_result(star);
    if (star == kStarCount) {
        // Counted before the review starts, so however the store's flow ends, this answer uses up
        // one submit.
        GameEntry::Setting().SetInt(PREFSKEY_SUBMIT_COUNT, SubmitCnt() + 1);
        LumoSDK::Rate().Show();
    } else {
        UIManager::Toast(LocalizationUtils::GetString(kThanksKey, kThanks));
        // Fewer stars than the full count weigh the same as closing the dialog: both bring the
        // decline limit nearer.
        CountDecline();
    }
    Close();
}

// The time is stored for declines only; a full rating leaves the last one as it was.
void ScoreGuideDialog::CountDecline() {
    StoreTimestamp();
    GameEntry::Setting().SetInt(PREFSKEY_LATER_COUNT, LaterCnt() + 1);
}

} // namespace brindle
