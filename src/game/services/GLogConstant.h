// The action texts callers pass as analytics event values; each one's value is its name.
#pragma once

#include <string_view>

namespace brindle::GLogConstant {

// Gives analytics event values one compile-time spelling, so a mistyped name at a call site fails
// to build where a mistyped literal would pass unnoticed. The constants are views of string
// literals, which live as long as the program, so they can be stored or queued without copying the
// text, and `inline` lets the source files that include the header share one definition.
inline constexpr std::string_view request = "request";
// A text is passed on letter for letter, so editing a value starts a new series in the recorded
// data; the old events keep the old text.
inline constexpr std::string_view response_yes = "response_yes";
inline constexpr std::string_view response_no = "response_no";
inline constexpr std::string_view logo_page = "logo_page";
inline constexpr std::string_view opening_page = "opening_page";
inline constexpr std::string_view main_page = "main_page";
inline constexpr std::string_view journey_tab = "journey_tab";
inline constexpr std::string_view albums_tab = "albums_tab";
inline constexpr std::string_view discover_tab = "discover_tab";
inline constexpr std::string_view store_tab = "store_tab";
inline constexpr std::string_view rank_tab = "rank_tab";
inline constexpr std::string_view match3_map = "match3_map";
inline constexpr std::string_view match3_knockout_rewards = "match3_knockout_rewards";
inline constexpr std::string_view match3_knockout_boosters = "match3_knockout_boosters";
inline constexpr std::string_view match3_coop_map = "match3_coop_map";
inline constexpr std::string_view match3_shopaholic_rewards = "match3_shopaholic_rewards";
inline constexpr std::string_view match3_rush_rewards = "match3_rush_rewards";
// A prefix of the next text: 11 characters here, 17 there. Compare whole values with ==, since a
// starts_with test for the shorter one also accepts the longer.
inline constexpr std::string_view leaderboard = "leaderboard";
inline constexpr std::string_view leaderboard_local = "leaderboard_local";
inline constexpr std::string_view view_makeup = "view_makeup";
inline constexpr std::string_view play_makeup = "play_makeup";
inline constexpr std::string_view swap_down = "swap_down";
inline constexpr std::string_view albums_enter = "albums_enter";
inline constexpr std::string_view albums_page_claim = "albums_page_claim";
inline constexpr std::string_view albums_page_save = "albums_page_save";
inline constexpr std::string_view albums_page_profile = "albums_page_profile";
inline constexpr std::string_view albums_page_swap = "albums_page_swap";
inline constexpr std::string_view feature_show = "feature_show";
inline constexpr std::string_view pack_show = "pack_show";
inline constexpr std::string_view task_list = "task_list";
// Also the ending of albums_page_profile, so a substring search would count the two together.
inline constexpr std::string_view profile = "profile";
inline constexpr std::string_view lives = "lives";
inline constexpr std::string_view settings = "settings";
inline constexpr std::string_view user_review = "user_review";
inline constexpr std::string_view user_upgrade = "user_upgrade";
inline constexpr std::string_view match3_stars = "match3_stars";
inline constexpr std::string_view match3_gathering = "match3_gathering";
inline constexpr std::string_view save_progress = "save_progress";
inline constexpr std::string_view user_click = "user_click";
inline constexpr std::string_view auto_open = "auto_open";
inline constexpr std::string_view vip_plot = "vip_plot";
// enter and complete are whole values of their own, apart from switch_enter, switch_complete and
// albums_enter, which end in the same words.
inline constexpr std::string_view enter = "enter";
inline constexpr std::string_view complete = "complete";
inline constexpr std::string_view jump_store = "jump_store";
inline constexpr std::string_view jump_match3_guide = "jump_match3_guide";
inline constexpr std::string_view switch_enter = "switch_enter";
inline constexpr std::string_view switch_complete = "switch_complete";
inline constexpr std::string_view special_offers = "special_offers";
inline constexpr std::string_view hot_packs = "hot_packs";
inline constexpr std::string_view chest_packs = "chest_packs";
inline constexpr std::string_view gems_packs = "gems_packs";
inline constexpr std::string_view stars_packs = "stars_packs";
inline constexpr std::string_view boosters_packs = "boosters_packs";
inline constexpr std::string_view step_tickets = "step_tickets";
inline constexpr std::string_view bgm_change = "bgm_change";
inline constexpr std::string_view voice_change = "voice_change";
inline constexpr std::string_view vibrate_change = "vibrate_change";
inline constexpr std::string_view need_support = "need_support";
inline constexpr std::string_view privacy_check = "privacy_check";
inline constexpr std::string_view terms_check = "terms_check";
inline constexpr std::string_view response_ingore = "response_ingore";
inline constexpr std::string_view download_retry = "download_retry";
inline constexpr std::string_view download_finish = "download_finish";
// Also the start of the match3_ texts, so code that sorts values by prefix has to test the longer
// forms first.
inline constexpr std::string_view match = "match";
inline constexpr std::string_view store = "store";
// The view carries its length, 3 here, without the closing zero. A std::string parameter needs
// std::string(get), as a string_view does not convert by itself. Short words like this one clash
// easily after a using-directive, so the GLogConstant:: qualifier is best kept at the call site.
inline constexpr std::string_view get = "get";
inline constexpr std::string_view consume = "consume";

} // namespace brindle::GLogConstant
