// Booster stock in the player's items: changes never store less than 0, a button with stock arms
// its booster and a fired one spends a unit, an empty one asks for the purchase form, and the new
// player's gift comes once.
#include "../../playerdata/PlayerDataFixture.h"

#include "game/match3/board/BoardText.h"
#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/boosters/BoosterItem.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/UserProxy.h"

namespace brindle::test {
namespace {

// Implements just enough of a booster button for PuzzleGame to press, and keeps the last amount
// pushed to it.
class StockButton final : public IBuyBoosterButton {
public:
    explicit StockButton(PuzzleBoosterType type) : m_type(type) {}
    PuzzleBoosterType GetCandyBoosterType() const override { return m_type; }
    void UpdateAmount(int amount) override { shown = amount; }
    const std::shared_ptr<LifeToken>& Life() const override { return m_life; }
    // Starts at -1, which no stock can be, so a test can tell "never updated" from "updated to 0".
    int shown = -1;

private:
    PuzzleBoosterType m_type;
    std::shared_ptr<LifeToken> m_life = std::make_shared<LifeToken>();
};

class BoosterStock : public PlayerDataTest {
protected:
    // InitProxy comes last so that the proxies start with the config and the Item rows already in
    // place.
    void SetUp() override {
        PlayerDataTest::SetUp();
        GameFramework::Instance().Config().ParseData(ReadWhole(SourceFile("content/match3boosters/GlobalConfig.txt")));
        // The old Item table is dropped first, and the three row files are joined into one text
        // for a single load.
        DataTables::Main().DestroyDataTable("Item");
        LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) + ReadWhole(SourceFile("content/tables/store/Item.txt")) +
                             ReadWhole(SourceFile("content/tables/match3boosters/Item.txt")));
        ListenTo<410>(true);
        ProxyManager::Instance().InitProxy();
    }
    // Undoes SetUp in reverse: the listener goes before the base fixture is torn down.
    void TearDown() override {
        ListenTo<410>(false);
        PlayerDataTest::TearDown();
    }
    static UserProxy& User() { return *ProxyManager::userProxy(); }
    // Reads the stored count through the proxy, so checks don't rest on what BoosterHelper returns
    // or a button shows.
    static int Stock(PuzzleBoosterType type) { return User().GetBoosterNum(int(type)); }
    // Five by three cells with no three equal candies in a row or column. Tests that press buttons
    // need this call first.
    void OpenBoard() {
        PuzzleRunSetup setup;
        setup.level = std::make_shared<const PuzzleLevel>(BoardText::Level("BGOBG / GOBGO / OBGOB"));
        game.ResetLevelData(setup);
    }
    PuzzleGame game;
};

TEST_F(BoosterStock, AChangeNeverStoresLessThanNothing) {
    using T = PuzzleBoosterType;
    User().SetBoosterNum(int(T::Hammer), 3);
    // Drops whatever was recorded while the stock was set to 3, leaving only AddAmount's own
    // events to check.
    events.clear();
    EXPECT_EQ(BoosterHelper::AddAmount(T::Hammer, 0), 3);
    EXPECT_TRUE(events.empty()) << "no change, no event";
    // 3 - 5 would be -2; both the returned and the stored amount stop at 0, and the change is
    // announced once.
    EXPECT_EQ(BoosterHelper::AddAmount(T::Hammer, -5), 0);
    EXPECT_EQ(Stock(T::Hammer), 0);
    EXPECT_EQ(events, std::vector<int>{410});
    // Counts up from the stored 0, not from -2, so the result is 2. The last argument keeps the
    // event list at its one entry.
    EXPECT_EQ(BoosterHelper::AddAmount(T::Hammer, 2, "", false), 2);
    EXPECT_EQ(events.size(), 1u) << "told not to notify";
}

TEST_F(BoosterStock, AButtonWithStockArmsAndAFiredBoosterSpendsOne) {
    OpenBoard();
    User().SetBoosterNum(int(PuzzleBoosterType::Hammer), 2);
    StockButton hammer(PuzzleBoosterType::Hammer);
    game.OnBoosterButtonPressed(hammer);
    EXPECT_TRUE(game.IsFlag(PuzzleConst::BIT_UsingBooster));
    EXPECT_EQ(game.inBoosterCount, 1);
    // The press only arms the hammer; this tap on a cell fires it. Stock goes from 2 to 1, and the
    // button's shown amount from -1 to 1.
    PuzzleRunner::Tap(game, 1, 1);
    EXPECT_EQ(Stock(PuzzleBoosterType::Hammer), 1);
    EXPECT_EQ(hammer.shown, 1);
    EXPECT_TRUE(game.hasConsumedBooster);
}

TEST_F(BoosterStock, AnEmptyButtonAsksForThePurchaseFormAndDoesNotArm) {
    OpenBoard();
    std::vector<PuzzleBoosterType> asked;
    game.onBuyBooster = [&](PuzzleBoosterType type) { asked.push_back(type); };
    // No stock is set for this type, so the test relies on the fixture's player owning none.
    StockButton rocket(PuzzleBoosterType::HorRocket);
    game.OnBoosterButtonPressed(rocket);
    EXPECT_FALSE(game.IsFlag(PuzzleConst::BIT_UsingBooster));
    EXPECT_EQ(asked, std::vector<PuzzleBoosterType>{PuzzleBoosterType::HorRocket});
    // Stock bought meanwhile: the next press arms it.
    User().SetBoosterNum(int(PuzzleBoosterType::HorRocket), 1);
    // The same button object is pressed again, so the earlier refusal must leave nothing behind
    // that blocks it.
    game.OnBoosterButtonPressed(rocket);
    EXPECT_TRUE(game.IsFlag(PuzzleConst::BIT_UsingBooster));
}

TEST_F(BoosterStock, ButtonsAreIgnoredWhileBoostersDropOrBonusTimeRuns) {
    OpenBoard();
    // With one hammer in stock, an empty stock can't be the reason the press is refused.
    User().SetBoosterNum(int(PuzzleBoosterType::Hammer), 1);
    StockButton hammer(PuzzleBoosterType::Hammer);
    for (int bit : {PuzzleConst::BIT_AddingBoardBoosterAni, PuzzleConst::BIT_AwardingBooster}) {
        game.SetFlag(bit, true);
        game.OnBoosterButtonPressed(hammer);
        EXPECT_FALSE(game.IsFlag(PuzzleConst::BIT_UsingBooster)) << bit;
        // Cleared so that the second pass tests its own bit alone.
        game.SetFlag(bit, false);
    }
}

TEST_F(BoosterStock, TheNewPlayersGiftComesOnceFromItsLevel) {
    using T = PuzzleBoosterType;
    MatchProxy& match = *ProxyManager::matchProxy();
    // The saved mark is removed so that the gift counts as not yet given.
    PrefsUtils::DeleteKey(BoosterHelper::kHasRewardNewUserBoardBooster);
    match.SetCurrentLevel(16, true);
    BoosterHelper::AutoAddNewUserBoardBooster();
    EXPECT_EQ(Stock(T::BoardRainbow), 0) << "below its level";
    match.SetCurrentLevel(17, true);
    BoosterHelper::AutoAddNewUserBoardBooster();
    // The repeated call must add nothing: each of the three boosters stays at 3 instead of
    // reaching 6. The saved mark checked below records that the gift was given.
    BoosterHelper::AutoAddNewUserBoardBooster();
    for (T t : {T::BoardRoundAndColumnBomb, T::BoardRainbow, T::BoardThreeFirework}) EXPECT_EQ(Stock(t), 3) << int(t);
    EXPECT_TRUE(Grants::Owed().empty());
    EXPECT_EQ(PrefsUtils::GetInt(BoosterHelper::kHasRewardNewUserBoardBooster), 1);
}

TEST(BoosterToggle, TimeLeftShowsHoursOnlyPastAnHour) {
    // 3700 s is 1 h, 1 min and 40 s. Exactly 3600 s still reads as 60 minutes, because the hours
    // part appears only above that value.
    const std::pair<int, const char*> cases[] = {{3700, "01:01:40"}, {3600, "60:00"}, {59, "00:59"}, {0, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(BoosterItem::RemainText(seconds), text) << seconds;
}

} // namespace
} // namespace brindle::test
