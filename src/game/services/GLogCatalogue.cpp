// The catalogue's operations: each event's keys, in the order they are sent, and its rules.
#include "game/services/GLog.h"

#include "game/services/ServiceLinks.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"

#include <fmt/format.h>

#include <initializer_list>
#include <utility>

namespace brindle {

namespace {

// Builds a map in one expression. Entries are set in the order written, so the order in a
// catalogue call is the order of the event's keys.
AnalyticsParams P(std::initializer_list<std::pair<const char*, AnalyticsValue>> entries) {
    AnalyticsParams params;
    for (const auto& [key, value] : entries) params.Set(key, value);
    return params;
}
// Texts are always passed as std::string: a bare literal would become a boolean.
std::string S(std::string_view text) { return std::string(text); }

// An activity's id as the race and Winner Share events send it: the argument when at least 1,
// else the match activity's row id; none sends nothing.
std::optional<int> MatchActivityOr(int activityId) {
    // Ids below 1 stand for "not given": 7 is returned as 7, while 0 or -1 gives the match
    // activity's id. The result can still be empty, so callers check it before reading it.
    if (activityId >= 1) return activityId;
    return ServiceLinks::MatchActivityId();
}

} // namespace

void GLog::token_update(std::string_view action, bool hasToken) {
    // The flag goes out as the text "yes" or "no", not as a boolean.
    Record("token_update", P({{"action_value", S(action)}, {"have_token", S(hasToken ? "yes" : "no")}}));
}
void GLog::opening_time(std::string_view page, float seconds) {
    AnalyticsParams params;
    // Opening a page "shop" in 1.5 seconds gives shop = 1.5 followed by session_id. P cannot build
    // this, since its keys are C strings and the page arrives as a string_view.
    params.Set(S(page), seconds);
    // The id is the same for the whole run, which ties together the pages opened in one launch.
    params.Set("session_id", SessionId());
    Record("opening_time", std::move(params));
}
void GLog::page_open(std::string_view pageName) { Record("page_open", P({{"page_name", S(pageName)}})); }
void GLog::journey_page(std::string_view action) { Record("journey_page", P({{"journey_action", S(action)}})); }
void GLog::albums_page(std::string_view action, std::string_view value) {
    Record("albums_page", P({{"albums_action", S(action)}, {"action_value", S(value)}}));
}
void GLog::makeover_task(int taskId, std::string_view action, int value) {
    Record("makeover_task", P({{"task_id", taskId}, {"makeover_action", S(action)}, {"action_value", value}}));
}
// The number sent is the task's id, under task_id, although the event is named after the episode.
void GLog::episode_finish(int taskId) { Record("episode_finish", P({{"task_id", taskId}})); }
void GLog::store_pack(std::string_view pack) { Record("store_pack", P({{"store_packs_click", S(pack)}})); }
void GLog::profile_edit(int value) { Record("profile_edit", P({{"change_name", value}})); }
void GLog::settings_edit(std::string_view action, std::string_view value) {
    AnalyticsParams params;
    // With action "music" and value "off" the event carries the single entry music = off.
    params.Set(S(action), S(value));
    Record("settings_edit", std::move(params));
}
void GLog::settings_edit(std::string_view action, int value) {
    AnalyticsParams params;
    // The value stays a number here, where the text overload would send a string.
    params.Set(S(action), value);
    Record("settings_edit", std::move(params));
}
void GLog::popup_show(std::string_view type, std::string_view value) {
    Record("popup_show", P({{"popup_type", S(type)}, {"popup_content", S(value)}}));
}
void GLog::popup_show_with_source(std::string_view type, std::string_view value, std::string_view source) {
    // The first two keys match popup_show, so both forms of the event can be read together.
    Record("popup_show", P({{"popup_type", S(type)}, {"popup_content", S(value)}, {"popup_source", S(source)}}));
}
void GLog::offerwall_click(std::string_view source) { Record("offerwall_click", P({{"source", S(source)}})); }
void GLog::offerwall_get_reward_balance(int balance) { Record("offerwall_get_reward_balance", P({{"balance", balance}})); }
void GLog::offerwall_get_reward_earned(int earned) { Record("offerwall_get_reward_earned", P({{"earned", earned}})); }
void GLog::notification_rec(std::string_view content, int id) {
    Record("notification_rec", P({{"content", S(content)}, {"id", id}}));
}
void GLog::notification_open(std::string_view content, int id) {
    Record("notification_open", P({{"content", S(content)}, {"id", id}}));
}
void GLog::payment_init(std::string_view currencyType, float payAmount, float priceUsd, std::string_view name,
                        std::string_view id, std::string_view source) {
    // The amount in the player's currency and the price in dollars are separate entries;
    // pay_amount is to be read together with currency_type.
    Record("payment_init", P({{"currency_type", S(currencyType)}, {"pay_amount", payAmount}, {"payment_price_usd", priceUsd},
                              {"payment_name", S(name)}, {"payment_id", S(id)}, {"pay_source", S(source)}}));
}
void GLog::payment_success(std::string_view currencyType, float payAmount, float priceUsd, std::string_view name,
                           std::string_view id, bool isFirstPay, int payType, std::string_view source) {
    // The payment is added to the player's data before the event is sent. Without a user proxy
    // this step is skipped and the event still goes out.
    if (UserProxy* user = ProxyManager::userProxy()) user->AddPayment(payAmount, priceUsd, S(currencyType));
    // The revenue passed on is payAmount in currencyType, not the dollar price, so the last two
    // arguments must stay a pair. The dollar price travels only inside the map.
    RecordRevenue("payment_success",
                  P({{"currency_type", S(currencyType)}, {"pay_amount", payAmount}, {"payment_price_usd", priceUsd},
                     {"payment_name", S(name)}, {"payment_id", S(id)}, {"is_first_pay", isFirstPay}, {"pay_type", payType},
                     {"pay_source", S(source)}}),
                  currencyType, payAmount);
}
void GLog::payment_fail(std::string_view currencyType, float payAmount, std::string_view name, std::string_view id,
                        std::string_view, std::string_view source, std::string_view failReason) {
    // The purchase token is not an analytics value.
    Record("payment_fail", P({{"currency_type", S(currencyType)}, {"pay_amount", payAmount}, {"payment_name", S(name)},
                              {"payment_id", S(id)}, {"pay_source", S(source)}, {"fail_reason", S(failReason)}}));
}
void GLog::match3_normal_popup(int floor, int value) {
    Record("match3_normal_popup", P({{"floor_id", floor}, {"popup_source", value}}));
}
void GLog::match3_normal_floor(const NormalFloor& f) {
    // Values are picked by field name, so this list alone fixes the order of the keys. A counter
    // added to NormalFloor is not sent until it has an entry here.
    Record("match3_normal_floor",
           P({{"floor_id", f.floor_id}, {"booster_outside", f.booster_outside}, {"booster_inside", f.booster_inside},
              {"zidod_gifts", f.zidod_gifts}, {"success_standard", f.success_standard}, {"success_addsteps", f.success_addsteps},
              {"add_steps", f.add_steps}, {"remaining_steps", f.remaining_steps}, {"quit", f.quit},
              {"fail_popup_zidod", f.fail_popup_zidod}, {"fail_popup_collect", f.fail_popup_collect}, {"star", f.star},
              {"gems", f.gems}, {"multi_gems", f.multi_gems}, {"score", f.score}, {"floor_factor", f.floor_factor},
              {"finish_type", f.finish_type}, {"retry_previous", f.retry_previous}, {"trials", f.trials},
              {"target_floor_id", f.target_floor_id}}));
}
void GLog::match3_knockout_enter(int floorId, int boosterNumber, int searchTime, int searchSuccess, int gemsCost, int lackGems) {
    Record("match3_knockout_enter", P({{"floor_id", floorId}, {"booster_number", boosterNumber}, {"search_time", searchTime},
                                       {"search_success", searchSuccess}, {"gems_cost", gemsCost}, {"lack_gems", lackGems}}));
}
void GLog::match3_knockout_end(int floorId, int ranking, int tryAgain, int trials) {
    // The arguments and the keys run in the same order. They are all int, so a swapped pair would
    // compile and send wrong numbers; the other match3 events need the same care.
    Record("match3_knockout_end", P({{"floor_id", floorId}, {"ranking", ranking}, {"try_again", tryAgain}, {"trials", trials}}));
}
void GLog::match3_knockout_round(int floorId, int roundId, int ranking, int remainingSteps, int remainingTime, int useBoosters,
                                 int quit) {
    Record("match3_knockout_round", P({{"floor_id", floorId}, {"round_id", roundId}, {"ranking", ranking},
                                       {"remaining_steps", remainingSteps}, {"remaining_time", remainingTime},
                                       {"use_boosters", useBoosters}, {"quit", quit}}));
}
void GLog::match3_coop_enter(int floorId, int lackGems, int searchTime, int searchSuccess) {
    Record("match3_coop_enter", P({{"floor_id", floorId}, {"lack_gems", lackGems}, {"search_time", searchTime},
                                   {"search_success", searchSuccess}}));
}
void GLog::match3_coop_floor(int floorId, int trials, int tryAgain) {
    Record("match3_coop_floor", P({{"floor_id", floorId}, {"trials", trials}, {"try_again", tryAgain}}));
}
void GLog::match3_coop_round(int floorId, int roundId, int roundSuccess, int roundScore, int remainingSteps, int remainingTime,
                             int quit) {
    // Success and score belong to this one round, told apart by round_id under the same floor_id.
    Record("match3_coop_round", P({{"floor_id", floorId}, {"round_id", roundId}, {"round_success", roundSuccess},
                                   {"round_score", roundScore}, {"remaining_steps", remainingSteps},
                                   {"remaining_time", remainingTime}, {"quit", quit}}));
}
void GLog::match3_shopaholic(int floorId, int remainingAttempts, int score, int addSteps, int remainingSteps, int quit) {
    Record("match3_shopaholic", P({{"floor_id", floorId}, {"remaining_attempts", remainingAttempts}, {"score", score},
                                   {"add_steps", addSteps}, {"remaining_steps", remainingSteps}, {"quit", quit}}));
}
void GLog::match3_rush(int floorId, int remainingAttempts, int score, int addTime, int quit) {
    Record("match3_rush", P({{"floor_id", floorId}, {"remaining_attempts", remainingAttempts}, {"score", score},
                             {"add_time", addTime}, {"quit", quit}}));
}
// Goes out with an empty map through the default argument of Record.
void GLog::match_card_play() { Record("match_card_play"); }
void GLog::match_card_enter(int lackGems) { Record("match_card_enter", P({{"lack_gems", lackGems}})); }
void GLog::match_card_finish(int roundNum, int star, int gems, int giftBox, int quit) {
    Record("match_card_finish", P({{"round_num", roundNum}, {"card_reward_star", star}, {"card_reward_gems", gems},
                                   {"card_reward_gift_box", giftBox}, {"quit", quit}}));
}
void GLog::click_login(std::string_view type) { Record("click_login", P({{"login_type", S(type)}})); }
void GLog::click_login_result(std::string_view type, std::string_view result) {
    Record("click_login_result", P({{"login_type", S(type)}, {"result", S(result)}}));
}

void GLog::gm_ua_ads(int totalAd) {
    // Sends at multiples of ten up to 200: 30 gives gm_ua_ads_30, while 35 and 210 send nothing.
    // Nothing is remembered, so calling again with the same total sends the event again.
    if (totalAd > 200 || totalAd % 10 != 0) return;
    Record(fmt::format("gm_ua_ads_{}", totalAd));
}
void GLog::gm_ua_episode(int chapterId) {
    // Chapters after 20 have no event.
    if (chapterId > 20) return;
    const std::string name = fmt::format("gm_ua_episode_{}", chapterId);
    // Chapter 4 carries a value of 0.4 USD, passed as extras so that only the mobile copy has it.
    // The usage and attribution services get gm_ua_episode_4 with an empty map, as for the other
    // chapters.
    if (chapterId == 4) Record(name, {}, P({{"value", 0.4}, {"currency", S("USD")}}));
    else Record(name);
}
void GLog::gm_ua_cost_gems(int totalCostGems) {
    // Below 50 no step has been reached, and totals above 1300 send nothing. The upper limit also
    // bounds the mask: 1300 / 50 is 26, so the highest bit used is 26.
    if (totalCostGems < 50 || totalCostGems > 1300) return;
    UserProxy* user = ProxyManager::userProxy();
    // Without the player's data there is no mask to check, so nothing is sent rather than risking
    // repeats.
    if (!user) return;
    // Starts from the first step each time, so a total that jumps over several steps sends each
    // one still missing. With an empty mask, 120 sends the steps 50 and 100.
    for (int step = 50; step <= totalCostGems; step += 50) {
        // Step 50 uses bit 1, step 100 bit 2 and so on; bit 0 stays unused. The modulo does not
        // wrap within the allowed range. Changing this mapping would make masks already stored
        // mark the wrong steps.
        const unsigned bit = 1u << (static_cast<unsigned>(step / 50) % 32u);
        // Read again on each pass, because the previous pass may have added a bit.
        const unsigned mask = static_cast<unsigned>(user->CostGemsMask());
        if (mask & bit) continue;
        Record(fmt::format("gm_ua_cost_gems{}", step));
        // The bit is stored only after Record has returned, so an exception there leaves the step
        // unmarked. For a total of 120 the mask goes from 0 to 2 and then to 6.
        user->SetCostGemsMask(static_cast<int>(mask | bit));
    }
}

void GLog::activity_popup(std::string_view popup, int activityId) {
    // Unlike the next three events, this one does not ask whether the NPC gift activity is
    // enabled; having an id is enough.
    const std::optional<int> id = activityId >= 1 ? std::optional<int>(activityId) : ServiceLinks::NpcGiftActivityId();
    if (!id) return;
    Record("activity_popup", P({{"popup", S(popup)}, {"activity_id", *id}}));
}
void GLog::activity_plot(int plotId, std::string_view plotProgress) {
    const auto id = ServiceLinks::NpcGiftActivityId();
    // Both tests are needed: the id is read through the optional below, and an activity that has
    // an id may still be disabled.
    if (!ServiceLinks::NpcGiftActivityEnabled() || !id) return;
    Record("activity_plot", P({{"plot_id", plotId}, {"plot_progress", S(plotProgress)}, {"activity_id", *id}}));
}
void GLog::main_page(std::string_view source, int exchangeId) {
    const auto id = ServiceLinks::NpcGiftActivityId();
    if (!ServiceLinks::NpcGiftActivityEnabled() || !id) return;
    AnalyticsParams params = P({{"source", S(source)}});
    // An exchange id of 0 or less means there was none and the key is left out. It is set between
    // the other two to keep the key order source, exchange_id, activity_id.
    if (exchangeId > 0) params.Set("exchange_id", exchangeId);
    params.Set("activity_id", *id);
    Record("main_page", std::move(params));
}
void GLog::activity_completed(int duration, int coins) {
    const auto id = ServiceLinks::NpcGiftActivityId();
    if (!ServiceLinks::NpcGiftActivityEnabled() || !id) return;
    Record("activity_completed", P({{"duration", duration}, {"coins", coins}, {"activity_id", *id}}));
}
void GLog::match_activity_event(int activityId, std::string_view eventType, int remainPlayer, int rewardGems, int startStage) {
    AnalyticsParams params = P({{"activity_id", activityId}, {"event_type", S(eventType)}});
    // A missing key means 0 or less for this and the next two numbers: with startStage 0,
    // remainPlayer 40 and rewardGems 0, only remain_player joins the id and event type.
    if (startStage > 0) params.Set("start_stage", startStage);
    if (remainPlayer > 0) params.Set("remain_player", remainPlayer);
    if (rewardGems > 0) params.Set("reward_gems", rewardGems);
    Record("match_activity_event", std::move(params));
}
void GLog::activity_endless_open(std::string_view pageOpen) { Record("activity_endless", P({{"page_open", S(pageOpen)}})); }
void GLog::activity_endless_end(std::string_view result, int score) {
    Record("activity_endless", P({{"activity_result", S(result)}, {"activity_score", score}}));
}
void GLog::rate_result(int star) { Record("rate_result", P({{"star", star}})); }
void GLog::transaction_check(std::string_view transactionId, int failType, std::string_view message) {
    Record("transaction_check", P({{"transaction_id", S(transactionId)}, {"fail_type", failType}, {"message", S(message)}}));
}
// No range check and no memory: each call sends, and the attribution token is looked up under the
// full name, such as app_ua_level_finish_12.
void GLog::app_ua_level_finish(int floorId) { Record(fmt::format("app_ua_level_finish_{}", floorId)); }

void GLog::level_pause(std::string_view levelType, int currentLevel, std::string_view action, std::string_view type) {
    // The level comes before its type in the map, the reverse of the argument order.
    AnalyticsParams params = P({{"match_cur_level", currentLevel}, {"level_type", S(levelType)}});
    if (!action.empty()) params.Set("action", S(action));
    if (!type.empty()) params.Set("type", S(type));
    Record(kLevelPause, std::move(params));
}
void GLog::engine_exception(std::string_view condition, std::string_view stackTrace) {
    // The whole condition and stack trace are sent; nothing is shortened here.
    Record(kEngineException, P({{"condition", S(condition)}, {"stack_trace", S(stackTrace)}}));
}
void GLog::engine_error(std::string_view condition, std::string_view stackTrace) {
    Record(kEngineError, P({{"condition", S(condition)}, {"stack_trace", S(stackTrace)}}));
}
void GLog::engine_error_res(std::string_view name, std::string_view status) {
    // The name is sent without the rest of the log line: EngineErrorReporter cuts it out of the
    // message and passes "End" as the status.
    Record(kEngineErrorRes, P({{"res_name", S(name)}, {"res_status", S(status)}}));
}
void GLog::remote_res_update(std::string_view actionValue, int resV, int resS, int resT) {
    // The same text is sent under both action_value and action_value_str, so the two must be
    // changed together.
    Record("remote_res_update", P({{"action_value", S(actionValue)}, {"action_value_str", S(actionValue)}, {"res_v", resV},
                                   {"res_s", resS}, {"res_t", resT}}));
}
void GLog::activity_start_order(int, int activityId) {
    const auto id = MatchActivityOr(activityId);
    if (!id) return;
    // The order count comes from ServiceLinks, so it reflects the moment of sending. The key is
    // sent spelled activty_order_num.
    Record("activity_start_order", P({{"activity_id", *id}, {"activty_order_num", ServiceLinks::MergeFinishedOrderCount()}}));
}
void GLog::activity_progress(int mergeComplete, int activityId, int mergeFail) {
    const auto id = MatchActivityOr(activityId);
    if (!id) return;
    Record("activity_progress", P({{"activity_id", *id}, {"merge_complete", mergeComplete}, {"merge_fail", mergeFail}}));
}
void GLog::winnershare_activity_event(int activityId, std::string_view eventType, int remainPlayer, int winnerGems) {
    const auto id = MatchActivityOr(activityId);
    if (!id) return;
    // A remain_player of 0 is sent here, whereas match_activity_event leaves it out.
    Record("winnershare_activity_event", P({{"activity_id", *id}, {"event_type", S(eventType)}, {"remain_player", remainPlayer},
                                            {"winner_rewarded_gems", winnerGems}}));
}
void GLog::red_carpet_activity_event(int activityId, std::string_view eventType, int winnerGems) {
    const auto id = MatchActivityOr(activityId);
    if (!id) return;
    Record("red_carpet_activity_event",
           P({{"activity_id", *id}, {"event_type", S(eventType)}, {"winner_rewarded_gems", winnerGems}}));
}
void GLog::star_hunt_activity_event(int activityId, std::string_view eventType, int winnerGems) {
    const auto id = MatchActivityOr(activityId);
    if (!id) return;
    Record("star_hunt_activity_event",
           P({{"activity_id", *id}, {"event_type", S(eventType)}, {"winner_rewarded_gems", winnerGems}}));
}
void GLog::activity_type(std::string_view type, int activityId, std::string_view popup) {
    const auto id = MatchActivityOr(activityId);
    if (!id) return;
    Record("activity_type", P({{"activity_id", *id}, {"type", S(type)}, {"popup", S(popup)}}));
}
void GLog::acvity_pass(int, std::string_view, std::string_view popup) {
    // The row supplies both id and name, so the two describe the same activity whatever the caller
    // passed.
    const auto row = ServiceLinks::GamePassActivity();
    if (!row) return;
    Record("acvity_pass", P({{"activity_id", row->id}, {"activity_name", row->name}, {"popup", S(popup)}}));
}
void GLog::activity_piggybank(int, std::string_view, std::string_view popup) {
    // The same rule as acvity_pass, with the piggy bank's row as the source.
    const auto row = ServiceLinks::PiggyBankActivity();
    if (!row) return;
    Record("activity_piggybank", P({{"activity_id", row->id}, {"activity_name", row->name}, {"popup", S(popup)}}));
}
void GLog::user_energy_state(int energy, std::string_view stateType, std::string_view source, int sourceNum) {
    Record("user_energy_state", P({{"gm_energy_num", energy}, {"state_type", S(stateType)}, {"energy_source", S(source)},
                                   {"source_num", sourceNum}}));
}
void GLog::user_coins_state(int coins, std::string_view stateType, std::string_view source) {
    Record("user_coins_state", P({{"gm_coins_num", coins}, {"state_type", S(stateType)}, {"coins_source", S(source)}}));
}
void GLog::user_gems_state(int gems, std::string_view stateType, std::string_view source, int getSourceNum, int consumeId) {
    Record("user_gems_state", P({{"gm_gems_num", gems}, {"state_type", S(stateType)}, {"gems_source", S(source)},
                                 {"get_source_num", getSourceNum}, {"consume_id", consumeId}}));
    // The id belongs to one gem change. Clearing it after the send keeps the next gem event from
    // carrying it by mistake; consumeId is a copy, so the event just sent is not affected.
    UserProxy::consume_id = 0;
}
void GLog::gm_order_state(std::string_view orderState, int orderType, int orderId, int orderCoins, int e1, int e2, int e3) {
    // Coins are sent before the order id, the other way round from the arguments, so match the
    // values by key and not by position.
    Record("gm_order_state", P({{"order_state", S(orderState)}, {"order_type", orderType}, {"order_coins", orderCoins},
                                {"order_id", orderId}, {"element_1", e1}, {"element_2", e2}, {"element_3", e3}}));
}
void GLog::gm_user_guide_id(int guideId) { Record("gm_user_guide_id", P({{"user_guide_id", guideId}})); }
void GLog::gm_user_guide_event(std::string_view guideEvent) {
    Record("gm_user_guide_event", P({{"user_guide_event", S(guideEvent)}}));
}
void GLog::gm_ua_order_finish(int i) {
    switch (i) {
    // The chosen milestones, each with its own event name: 15 sends gm_ua_order_finish_15 and 16
    // sends nothing. A new milestone needs a case here, and its name is what the attribution token
    // is looked up by.
    case 1: case 2: case 15: case 18: case 20: case 26: case 33: case 50:
        Record(fmt::format("gm_ua_order_finish_{}", i));
        break;
    default:
        break;
    }
}
void GLog::gm_error_order(int orderType, int currentGuideId) {
    Record("gm_error_order", P({{"order_type", orderType}, {"current_guide_id", currentGuideId}}));
}
void GLog::welcome_back(int type) { Record("welcome_back", P({{"type", type}})); }

} // namespace brindle
