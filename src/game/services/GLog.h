// The one place the game names its analytics events: an operation per event, each building its
// parameters under fixed snake-case keys and sending the event to the usage-analytics,
// attribution and mobile-analytics services, in that order. Milestone events remember nothing
// themselves except the gem-spend steps, which the player's save keeps.
#pragma once

#include "device/analytics/AnalyticsValue.h"

#include <string>
#include <string_view>

namespace brindle {

// All methods are static, and the catalogue's methods finish in Record or, for payment_success, in
// RecordRevenue. An event's name also selects its attribution token, so renaming an event changes
// that lookup too.
class GLog {
public:
    // ---- The record path ----
    static void Record(std::string_view name, AnalyticsParams params = {});
    // `extra` entries whose keys the map lacks are added for the mobile-analytics copy only.
    static void Record(std::string_view name, AnalyticsParams params, const AnalyticsParams& extra);
    // Currency and amount go to the attribution service as separate arguments. The other two
    // services get only the map, so the map must hold the payment's values as well.
    static void RecordRevenue(std::string_view name, AnalyticsParams params, std::string_view currency, float amount);
    static void SendMobileAnalyticsEvent(std::string_view name, const AnalyticsParams& params);
    // The same path as Record, without extras.
    static void h5_record(std::string_view name, AnalyticsParams params) { Record(name, std::move(params)); }
    // Passed to the usage service only; the attribution and mobile services are not touched.
    static void Send();

    // ---- Event names the game chose ----
    static constexpr std::string_view kEngineException = "engine_exception";
    // Both the event name and the key for its attribution token, as with the constants around it.
    static constexpr std::string_view kEngineError = "engine_error";
    static constexpr std::string_view kEngineErrorRes = "engine_error_res";
    static constexpr std::string_view kLevelPause = "level_pause";

    // ---- The catalogue ----
    static void token_update(std::string_view action, bool hasToken);
    // The page is the parameter's key and not its value, so each page fills a key of its own.
    static void opening_time(std::string_view page, float seconds);
    static void page_open(std::string_view pageName);
    static void journey_page(std::string_view action);
    static void albums_page(std::string_view action, std::string_view value);
    static void makeover_task(int taskId, std::string_view action, int value);
    static void episode_finish(int taskId);
    static void store_pack(std::string_view pack);
    static void profile_edit(int value);
    // The action becomes the key. The two overloads differ only in the type of the value sent
    // under it.
    static void settings_edit(std::string_view action, std::string_view value);
    static void settings_edit(std::string_view action, int value);
    static void popup_show(std::string_view type, std::string_view value);
    // Sent under the same event name as popup_show, with the source as a third key.
    static void popup_show_with_source(std::string_view type, std::string_view value, std::string_view source);
    static void offerwall_click(std::string_view source);
    static void offerwall_get_reward_balance(int balance);
    static void offerwall_get_reward_earned(int earned);
    static void notification_rec(std::string_view content, int id);
    static void notification_open(std::string_view content, int id);
    static void payment_init(std::string_view currencyType, float payAmount, float priceUsd, std::string_view name,
                             std::string_view id, std::string_view source);
    // Does more than log: the payment is also added to the player's data, so call it once per
    // completed purchase.
    static void payment_success(std::string_view currencyType, float payAmount, float priceUsd, std::string_view name,
                                std::string_view id, bool isFirstPay, int payType, std::string_view source);
    // The token argument is accepted but not sent.
    static void payment_fail(std::string_view currencyType, float payAmount, std::string_view name, std::string_view id,
                             std::string_view token, std::string_view source, std::string_view failReason);
    static void match3_normal_popup(int floor, int value);
    // The 20 counters of one played level, in key order.
    struct NormalFloor {
        // The fields have no initial values, so a caller must fill all 20 or start from
        // NormalFloor{}. A caller that fills them by position depends on this order, and since all
        // are int the compiler would not notice a swap.
        int floor_id, booster_outside, booster_inside, zidod_gifts, success_standard, success_addsteps, add_steps,
            remaining_steps, quit, fail_popup_zidod, fail_popup_collect, star, gems, multi_gems, score, floor_factor,
            finish_type, retry_previous, trials, target_floor_id;
    };
    static void match3_normal_floor(const NormalFloor& f);
    static void match3_knockout_enter(int floorId, int boosterNumber, int searchTime, int searchSuccess, int gemsCost, int lackGems);
    static void match3_knockout_end(int floorId, int ranking, int tryAgain, int trials);
    static void match3_knockout_round(int floorId, int roundId, int ranking, int remainingSteps, int remainingTime,
                                      int useBoosters, int quit);
    static void match3_coop_enter(int floorId, int lackGems, int searchTime, int searchSuccess);
    static void match3_coop_floor(int floorId, int trials, int tryAgain);
    static void match3_coop_round(int floorId, int roundId, int roundSuccess, int roundScore, int remainingSteps,
                                  int remainingTime, int quit);
    static void match3_shopaholic(int floorId, int remainingAttempts, int score, int addSteps, int remainingSteps, int quit);
    static void match3_rush(int floorId, int remainingAttempts, int score, int addTime, int quit);
    static void match_card_play();
    static void match_card_enter(int lackGems);
    static void match_card_finish(int roundNum, int star, int gems, int giftBox, int quit);
    static void click_login(std::string_view type);
    static void click_login_result(std::string_view type, std::string_view result);
    // Takes the running total of adverts, not an increment; totals between the steps of ten send
    // nothing.
    static void gm_ua_ads(int totalAd);
    static void gm_ua_episode(int chapterId);
    // Takes the running total of gems spent, not the latest amount. Repeating a total is harmless,
    // because steps already sent are marked in the player's data.
    static void gm_ua_cost_gems(int totalCostGems);
    // An activityId below 1 asks for the NPC gift activity's id instead.
    static void activity_popup(std::string_view popup, int activityId);
    // Sent only while the NPC gift activity is enabled and has an id. The same holds for main_page
    // and activity_completed.
    static void activity_plot(int plotId, std::string_view plotProgress);
    static void main_page(std::string_view source, int exchangeId);
    static void activity_completed(int duration, int coins);
    // The activity id is sent as given, with no fallback. The three numbers are left out when they
    // are 0 or less.
    static void match_activity_event(int activityId, std::string_view eventType, int remainPlayer, int rewardGems, int startStage);
    // This and activity_endless_end share the event name "activity_endless"; their keys tell them
    // apart.
    static void activity_endless_open(std::string_view pageOpen);
    static void activity_endless_end(std::string_view result, int score);
    static void rate_result(int star);
    static void transaction_check(std::string_view transactionId, int failType, std::string_view message);
    // Each floor has its own event name, so the floor is part of the name and there are no
    // parameters.
    static void app_ua_level_finish(int floorId);
    // An empty action or type is left out of the event.
    static void level_pause(std::string_view levelType, int currentLevel, std::string_view action, std::string_view type);
    static void engine_exception(std::string_view condition, std::string_view stackTrace);
    static void engine_error(std::string_view condition, std::string_view stackTrace);
    static void engine_error_res(std::string_view name, std::string_view status);
    static void remote_res_update(std::string_view actionValue, int resV, int resS, int resT);
    // The orderNum argument is not used: the count sent is read from ServiceLinks.
    static void activity_start_order(int orderNum, int activityId);
    // An activityId below 1 falls back to the match activity's id, here and in the winnershare,
    // red_carpet, star_hunt and activity_type events.
    static void activity_progress(int mergeComplete, int activityId, int mergeFail);
    static void winnershare_activity_event(int activityId, std::string_view eventType, int remainPlayer, int winnerGems);
    static void red_carpet_activity_event(int activityId, std::string_view eventType, int winnerGems);
    static void star_hunt_activity_event(int activityId, std::string_view eventType, int winnerGems);
    static void activity_type(std::string_view type, int activityId, std::string_view popup);
    // Only popup is used from the arguments. The id and name come from the current activity row,
    // and without a row nothing is sent. activity_piggybank works the same way.
    static void acvity_pass(int activityId, std::string_view activityName, std::string_view popup);
    static void activity_piggybank(int activityId, std::string_view activityName, std::string_view popup);
    static void user_energy_state(int energy, std::string_view stateType, std::string_view source, int sourceNum);
    static void user_coins_state(int coins, std::string_view stateType, std::string_view source);
    // Also clears UserProxy::consume_id once the event is sent, so a caller must read that value
    // before the call.
    static void user_gems_state(int gems, std::string_view stateType, std::string_view source, int getSourceNum, int consumeId);
    static void gm_order_state(std::string_view orderState, int orderType, int orderId, int orderCoins, int e1, int e2, int e3);
    static void gm_user_guide_id(int guideId);
    static void gm_user_guide_event(std::string_view guideEvent);
    // Sends for eight chosen values only; other values are ignored.
    static void gm_ua_order_finish(int i);
    static void gm_error_order(int orderType, int currentGuideId);
    static void welcome_back(int type);

    // The launch session id of this run (a fresh identifier per run), sent with opening_time.
    static const std::string& SessionId();
};

} // namespace brindle
