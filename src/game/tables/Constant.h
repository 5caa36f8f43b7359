// The constants every feature shares: event ids of the event bus, keys of the procedures'
// shared data and of the settings store, global configuration key names and web pages,
// engine layers the code assigns, and advert placement names.
#pragma once

#include <string_view>

namespace brindle::Constant {

namespace Event {
// Listeners can tell events apart by number alone, so a new constant needs a value that no other
// line here uses. Two names with one value are one event, as the pair at 430 shows on purpose.
constexpr int SceneChangeUpdate = 132;
constexpr int SceneLoadedSuccess = 200;
constexpr int SceneChangeSuccess = 201;
constexpr int LanguageChangeSuccess = 202;
constexpr int GuiFormOpen = 300;
constexpr int GuiFormClose = 301;
constexpr int PiggyBankTimeout = 303;
constexpr int AllLegendEnd = 401;
constexpr int SwitchNextPart = 402;
constexpr int UserDataStarChanged = 403;
constexpr int UserDataDiamondChanged = 404;
constexpr int UserDataEnergyChanged = 405;
constexpr int UserProfileChanged = 406;
constexpr int UserImageChanged = 407;
constexpr int UpdateHero = 408;
constexpr int GuideOneStepFinish = 409;
constexpr int CandyBoosterNumUpdate = 410;
constexpr int RedDotRefresh = 411;
constexpr int PuzzleFloorChange = 412;
constexpr int UserCurrencyChange = 413;
constexpr int SwitchNextPart4Npc = 414;
constexpr int OnBuyedOutBooster = 415;
constexpr int MoneyBoxStatusChanged = 416;
constexpr int TaskRefresh = 417;
constexpr int UpdateReChangeBtn = 418;
constexpr int UpdateSettingRedotBtn = 419;
constexpr int UILevelMapCurrent = 420;
constexpr int TutorialContinue = 421;
constexpr int AfterShopBuy = 422;
constexpr int AfterShowAd = 423;
constexpr int OnFlipGameBoosterChange = 424;
constexpr int UserProfileClose = 425;
constexpr int OnEndlessGameBoosterChange = 426;
constexpr int OnWinnershareRefresh = 427;
constexpr int OnNextZidorSlot = 428;
constexpr int CheckNextNewFunction = 429;
// One event under two names: cash grants and cash-box ticks are heard by both.
constexpr int UserDataCashChanged = 430;
// Because this equals UserDataCashChanged, a switch cannot have a case for both names: the
// compiler rejects the duplicate label. A handler for one name also runs for the other, so it has
// to cope with either cause.
constexpr int CashBoxesChanged = 430;
constexpr int UserLoginStatusChanged = 500;
constexpr int ChangeTaskInterrupt = 607;
constexpr int AddBagPlace = 610;
constexpr int HomePageUpdate = 760;
constexpr int HomePageScrollTo = 761;
constexpr int LegendCatalogPlayBtnClick = 762;
constexpr int LegendCatalogViewBtnClick = 763;
constexpr int HomePageRefreshSelectedView = 764;
constexpr int HomePageLeftAndRightBarUpdate = 765;
constexpr int StorePageUpdate = 766;
constexpr int ChestBagUpdate = 767;
constexpr int MergeUIEntranceRefresh = 768;
constexpr int ChangeDoTaskForDebug = 900;
constexpr int NextDayCome = 901;
constexpr int OnIAPInitialSuccess = 902;
} // namespace Event

// Keys of the procedures' shared data, written when a scene switch starts.
namespace ProcedureData {
// The text is the key, and the constant's name is only a handle for it. Writer and reader must
// both go through these constants, since a key with one letter changed still compiles and simply
// names another entry.
constexpr std::string_view NextSceneId = "NextSceneId";
constexpr std::string_view LastSceneId = "LastSceneId";
constexpr std::string_view IsHomePage = "IsHomePage";
constexpr std::string_view IsLegendEnd = "IsLegendEnd";
// The capital P inside "RePlay" belongs to the key. String comparison is case-sensitive, so
// "ReplayPartID" would be a different key.
constexpr std::string_view RePlayPartID = "RePlayPartID";
constexpr std::string_view ExtraPartID = "ExtraPartID";
constexpr std::string_view ExtraLegendStatus = "ExtraLegendStatus";
constexpr std::string_view OpenNpcDress = "OpenNpcDress";
} // namespace ProcedureData

// Keys of stored player settings; "{0}" takes a sound group name.
namespace Setting {
constexpr std::string_view Language = "Setting.Language";
// The placeholder is filled before the key is used. The group name "Music" gives
// "Setting.MusicMuted", the same text as MusicMuted below, so both routes lead to one stored
// value. Changing the pattern without the fixed keys, or the reverse, would split them.
constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
// Filled in the same way: "Music" gives "Setting.MusicVolume". No fixed volume key is declared
// beside it, so the pattern is the only source of such keys here.
constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";
constexpr std::string_view MusicMuted = "Setting.MusicMuted";
constexpr std::string_view SoundMuted = "Setting.SoundMuted";
constexpr std::string_view VibrationMuted = "Setting.VibrationMuted";
// From here on the keys carry no "Setting." prefix. Adding one for uniformity would change the
// key, and a value already stored under the old text would no longer be found.
constexpr std::string_view UseServiceTime = "UseServiceTime";
constexpr std::string_view EULA = "EULA";
constexpr std::string_view PuzzleGamesSelected = "PuzzleGamesSelected";
// A number among the keys: it is a value to go with PuzzleGamesSelected, not something to look up.
constexpr int PuzzleGamesSelectedDefault = 5;
constexpr std::string_view ActivateDate = "ActivateDate";
constexpr std::string_view ActivateVersion = "ActivateVersion";
constexpr std::string_view HomeTabAlbumRedot = "HomeTabAlbumRedot";
} // namespace Setting

// Global configuration keys, and the web pages the game links to.
namespace Config {
// These names have to match the configuration data letter for letter, dots included. A mismatch
// passes the compiler and shows only when the key is looked up.
constexpr std::string_view ScenePuzzle = "Scene.Puzzle";
constexpr std::string_view SceneLegendScene = "Scene.LegendScene";
constexpr std::string_view SceneHome = "Scene.Home";
constexpr std::string_view SceneEndless = "Scene.Endless";
constexpr std::string_view SceneMerge = "Scene.Merge";
constexpr std::string_view GameInitStar = "Game.Init.Star";
constexpr std::string_view GameInitDiamond = "Game.Init.Diamond";
constexpr std::string_view GameInitOutfitCoin = "Game.Init.OutfitCoin";
constexpr std::string_view GameInitEnergy = "Game.Init.Energy";
constexpr std::string_view GameMaxEnergy = "Game.Max.Energy";
constexpr std::string_view GameMaxEnergyVip = "Game.Max.Energy.Vip";
constexpr std::string_view GameEnergyRefillDiamond = "Game.Energy.Refill.Diamond";
constexpr std::string_view GameVipRewardOnce = "Game.Vip.Reward.Once";
constexpr std::string_view GameVipRewardBuyDiamond = "Game.Vip.Reward.Buy.Diamond";
constexpr std::string_view ChangeGuideTask = "Change.Guide.Task";
constexpr std::string_view ChangeChapterNoDiamondCost = "Change.Chapter.NoDiamondCost";
constexpr std::string_view ActSpinDiamondStartLevel = "Act.SpinDiamond.StartLevel";
// "Ballon" is the spelling of the key itself. Respelling the text here without the same change in
// the configuration data would make the lookup miss.
constexpr std::string_view AdBallonStartLevel = "Ad.Ballon.StartLevel";
constexpr std::string_view OfferwallShowStore = "Offerwall.ShowStore";
constexpr std::string_view OfferwallShowStage = "Offerwall.ShowStage";
constexpr std::string_view PuzzleRewardDiamondBase = "Puzzle.Reward.DiamondBase";
// Ranges 1 and 2 each have a bare key like this one besides their four item keys, Cross, RocketH,
// RocketV and Bomb.
constexpr std::string_view CandyLeftStepRange1 = "Candy.LeftStep.Range1";
constexpr std::string_view CandyLeftStepRange2 = "Candy.LeftStep.Range2";
constexpr std::string_view CandyLeftStepRange1Cross = "Candy.LeftStep.Range1.Cross";
constexpr std::string_view CandyLeftStepRange1RocketH = "Candy.LeftStep.Range1.RocketH";
constexpr std::string_view CandyLeftStepRange1RocketV = "Candy.LeftStep.Range1.RocketV";
constexpr std::string_view CandyLeftStepRange1Bomb = "Candy.LeftStep.Range1.Bomb";
constexpr std::string_view CandyLeftStepRange2Cross = "Candy.LeftStep.Range2.Cross";
constexpr std::string_view CandyLeftStepRange2RocketH = "Candy.LeftStep.Range2.RocketH";
constexpr std::string_view CandyLeftStepRange2RocketV = "Candy.LeftStep.Range2.RocketV";
constexpr std::string_view CandyLeftStepRange2Bomb = "Candy.LeftStep.Range2.Bomb";
// Range 3 has the four item keys but no bare "Candy.LeftStep.Range3" key, so code that builds key
// names in a loop over the ranges cannot treat all three alike.
constexpr std::string_view CandyLeftStepRange3Cross = "Candy.LeftStep.Range3.Cross";
constexpr std::string_view CandyLeftStepRange3RocketH = "Candy.LeftStep.Range3.RocketH";
constexpr std::string_view CandyLeftStepRange3RocketV = "Candy.LeftStep.Range3.RocketV";
constexpr std::string_view CandyLeftStepRange3Bomb = "Candy.LeftStep.Range3.Bomb";
constexpr std::string_view CandyBoardBoosterUnlock = "Candy.BoardBooster.Unlock";

} // namespace Config

// The render layer of the dressable heroine; her components default their own layer to it.
constexpr int HeroLayerId = 6;

// Engine layers the code puts objects on, resolved by name on first use (-1 when the
// engine has no layer of that name).
namespace Layer {
// The six names are handed to the engine's NameToLayer in Constant.cpp. Each must be spelled as
// the engine's own layer is, or the matching function below returns -1.
constexpr std::string_view DefaultName = "Default";
constexpr std::string_view UIName = "UI";
constexpr std::string_view BaseUIName = "BaseUI";
constexpr std::string_view HideName = "Hide";
constexpr std::string_view EndlessTargetName = "EndlessTarget";
constexpr std::string_view GuideName = "Guide";

// The first call to any of these six functions fixes all six numbers for the rest of the run,
// since they sit in a function-local static. Call none of them before the engine's layers are set
// up: a -1 found then is never looked up again. Check for -1 before turning a result into a bit
// mask, as shifting by a negative count is undefined.
int DefaultLayerId();
int UILayerId();
int BaseUILayerId();
int HideLayerId();
int EndlessTargetId();
// Returns a layer number like its five siblings, in spite of its name; the text itself is
// GuideName.
int GuideNameId();
} // namespace Layer

// Advert placement names; those ending in "_" get a suffix from the caller.
namespace Ad {
// The underscore that joins the suffix is already part of the value, so the caller appends the
// bare suffix: "3" gives "rv_get_booster_3".
constexpr std::string_view buy_booster_R = "rv_get_booster_";
constexpr std::string_view buy_step_R = "rv_get_more_step_";
constexpr std::string_view double_gem_R = "rv_get_double_gems";
constexpr std::string_view highscore_puzzle_revive_R = "rv_highscore_puzzle_revive";
constexpr std::string_view rush60s_puzzle_revive_R = "rv_rush60s_puzzle_revive";
constexpr std::string_view Lack_moves_addbooster_R = "rv_lack_moves_get_booster";
// Here the "_R" is part of the value as well as of the constant's name. The other constants named
// with "_R" have values without it.
constexpr std::string_view free_daily_pack_R = "rv_free_daily_pack_R";
constexpr std::string_view casual_get_double_gems = "rv_casual_get_double_gems";
constexpr std::string_view discover_ticket_R = "rv_discover_ticket_";
constexpr std::string_view discover_booster_R = "rv_discover_booster_";
constexpr std::string_view double_upgrade_R = "rv_get_double_upgrade";
constexpr std::string_view task_todo_list_B = "b_task_todo_list";
constexpr std::string_view stage_goal_B = "b_stage_goal";
constexpr std::string_view exit_dlg_M = "m_exit_dlg";
constexpr std::string_view gm_rv_get_energy = "gm_rv_get_energy";
constexpr std::string_view gm_rv_merge_skip_recharging = "gm_rv_merge_skip_recharging";
constexpr std::string_view gm_rv_merge_skip_opening = "gm_rv_merge_skip_opening";
constexpr std::string_view gm_rv_merge_open_bubble = "gm_rv_merge_open_bubble";
// The value, not the constant's name, decides whether a suffix is due. This name has no underscore
// at its end, but its text has one.
constexpr std::string_view gm_rv_giftbox_open = "gm_rv_giftbox_open_box_";
constexpr std::string_view gm_rv_giftbox_open_one_more_box = "gm_rv_giftbox_open_one_more_box";
// Name and text differ here: the placement is known outside the code as "gm_rv_shop_get_gems", so
// search for that text when tracing it.
constexpr std::string_view store_item_R = "gm_rv_shop_get_gems";
constexpr std::string_view gm_rv_shop_get_item_ = "gm_rv_shop_get_item_";
constexpr std::string_view gm_rv_shop_refresh_hot_sale_time = "gm_rv_shop_refresh_hot_sale_time";
} // namespace Ad

} // namespace brindle::Constant
