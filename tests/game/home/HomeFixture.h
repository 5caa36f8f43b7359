// The home form on its shipped template inside a test UI: a fresh save, the form rows, fixture
// activity rows with their show slots, pools that load the shipped entrance templates, and
// neighbour answers the test sets (tasks, activities, the makeover screen's callbacks).
#pragma once

#include "game/home/HomeEntrance.h"
#include "game/home/HomeLinks.h"
#include "game/home/RedDotManager.h"
#include "game/home/UIHomeForm.h"
#include "game/playerdata/PlayerDataFixture.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/ui/FormAssets.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/text/Label.h"

#include <map>
#include <string>
#include <vector>

namespace brindle::test {

// The neighbours' answers: what the test sets, and a record of what the form asked.
struct FakeHomeLinks : HomeLinks {
    // A type with no entry here gets an empty answer from Activity, which differs from an entry
    // whose state is simply not enabled.
    std::map<int, HomeActivityState> activities;
    int finished = 0, total = 0, section = 0;
    bool redo = false;
    int taskDialogs = 0;
    // Empty until ShowTaskUI hands them over, so a test must first let the form reach that call;
    // invoking an empty std::function throws.
    std::function<void()> complete, cancel, selected;
    // -1 means no task has been asked for yet, which lets a test prove that the form holds the
    // call back until its bars are away.
    int playedTask = -1;
    int mergeEntries = 0;
    bool canDoTask = false;
    std::vector<std::string> pageCalls; // what the story and album pages were asked, in order
    std::function<void(int)> redoCellClicked;
    int redoTask = -1;
    std::function<void()> redoDone;

    // These answers read the fields at the moment of the call. A test can change them while the
    // form is open, then raise an event such as TaskRefresh to have the form ask again.
    int FinishedTaskCount() const override { return finished; }
    int TotalTaskCount() const override { return total; }
    int CurrentSectionId() const override { return section; }
    bool ShowReDoBtn() const override { return redo; }
    // Only the request is counted; the callback is dropped, so tests pick a task by calling the
    // form's OnTaskClick themselves.
    void ShowTaskDialog(std::function<void(int)>) override { ++taskDialogs; }
    // The callbacks are stored, not run, so the task stays in progress until the test calls one of
    // them. This allows checks on the hub while it is hidden.
    void ShowTaskUI(int taskId, std::function<void()> c, std::function<void()> x, std::function<void()> s) override {
        playedTask = taskId, complete = std::move(c), cancel = std::move(x), selected = std::move(s);
    }
    std::optional<HomeActivityState> Activity(int type) const override {
        auto it = activities.find(type);
        return it == activities.end() ? std::nullopt : std::optional(it->second);
    }
    void EnterMergeMatch() override { ++mergeEntries; }
    bool CanDoTask() const override { return canDoTask; }
    void CatalogUpdateUI(int orderBy) override { pageCalls.push_back("catalog update " + std::to_string(orderBy)); }
    void CatalogOnLeavePage() override { pageCalls.push_back("catalog leave"); }
    void AlbumUpdateUI(bool scrollToTop) override { pageCalls.push_back(scrollToTop ? "album update to top" : "album update"); }
    void AlbumScrollToTop() override { pageCalls.push_back("album to top"); }
    void UpdateReChangeBar(std::function<void(int)> onCellClicked) override { redoCellClicked = std::move(onCellClicked); }
    // The second callback is unnamed and dropped: a redo task can be finished through redoDone but
    // not cancelled here.
    void ShowTaskUI4ReChange(int taskId, std::function<void()> c, std::function<void()>) override {
        redoTask = taskId, redoDone = std::move(c);
    }
};

// Activity rows: remark, id, type, name, unlock grade, unlock section, entrance template.
// `products` is the row's product list ("-1" for none).
inline std::string ActivityRow(int id, int type, int unlock, int unlockByChange, int prefab = 12010,
                               const std::string& products = "-1") {
    // Columns are positional, so empty ones must keep their separators. ActivityRow(40, 2, 0, 0)
    // starts "Row|40|2|Act40|Activity 40|" and carries 12010 as its template. The closing newline
    // lets several rows be joined with +.
    return "Row|" + std::to_string(id) + "|" + std::to_string(type) + "|Act" + std::to_string(id) + "|Activity " +
           std::to_string(id) + "|0||0|||0|" + products + "|1|" + std::to_string(unlock) + "|0|0|" + std::to_string(unlockByChange) +
           "|False|False|False|0|act/" + std::to_string(id) + "|True||icon_chest||" + std::to_string(prefab) + "|0|||False\n";
}

class HomeTest : public PlayerDataTest {
protected:
    static constexpr int kRunning = 1;   // the activity type every fixture activity but one has
    // SetUp adds no entry for this type, so Activity returns nullopt unless a test adds one.
    static constexpr int kNoFeature = 7; // a type whose feature answers "nothing running"

    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        ProxyManager::Instance().InitProxy();
        // The baseline is taken after the base set-up and the proxies, so errors logged by those
        // are not counted against the test.
        m_errors = Log::UnexpectedErrorCount();
        GameFramework::Instance().Attach();
        // Dropped here and again in TearDown, so dot data registered by one test does not reach
        // the next.
        RedDotManager::DestroyInstance();
        // The pictures come from the built package, as in the game.
        m_packageRoot = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(SourceFile("build/content"));
        Sprites::Clear();
        auto links = std::make_unique<FakeHomeLinks>();
        links->activities[kRunning] = HomeActivityState{.enabled = true};
        // The raw pointer is taken before the move, since HomeLinks owns the object afterwards.
        // Once a test installs other links, m_links must not be used.
        m_links = links.get();
        HomeLinks::Install(std::move(links));

        LoadRows("UIForm", ReadWhole(SourceFile("content/tables/core/UIForm.txt")));
        LoadRows("UIPool", ReadWhole(SourceFile("content/tables/home/UIPool.txt")));
        auto& library = TemplateLibrary::Instance();
        for (const char* kit : {"CurrencyCounter", "RoundButton", "Button"})
            library.AddSource(std::string("ui/kit/") + kit, ReadWhole(SourceFile(std::string("content/ui/templates/kit/") + kit + ".xml")));
        // The "#12010" suffix matches ActivityRow's default template, and the pool loader below
        // builds the same path from the asset id. A row with another template id needs its source
        // added first.
        for (const char* name : {"HomeTopBar", "EntranceBubble", "HomeEntrance#12010", "UIHomeForm#10000"})
            library.AddSource(std::string("home/") + name, ReadWhole(SourceFile(std::string("content/home/templates/") + name + ".xml")));
        FormAssets::Register(UIHomeForm::kFormId, "home/UIHomeForm#10000");
        // Each call returns a detached clone, so pooled entrances do not alter the library's
        // prototype. A template that fails to load gives nullptr, and the collected errors are
        // discarded.
        PoolManager::SetTemplateLoader([](int assetId) -> std::unique_ptr<Node> {
            std::vector<TemplateError> errors;
            auto loaded = TemplateLibrary::Instance().Load("home/HomeEntrance#" + std::to_string(assetId), errors);
            return loaded ? CloneDetached(loaded->Prototype()) : nullptr;
        });
        m_canvas = &World::Instance().Launcher().CreateRoot("HomeCanvas");
        m_canvas->SetRect(true);
        m_canvas->SetSizeDelta({750.f, 1624.f});
        UI().AddMainCanvas(*m_canvas);
        // A group may already be there, so each is added only when missing. The gaps between
        // depths leave room for others: the pop-up tests put "Loading-0" at 20, between dialogs
        // and cover.
        for (auto [group, depth] : {std::pair{"Default-0", 0}, {"Dialog-0", 10}, {"Cover-0", 30}})
            if (!UI().HasUIGroup(group)) UI().AddUIGroup(group, depth);
    }
    void TearDown() override {
        // The pop-up queue outlives the home form; steps a test left there go with it.
        UIHomeForm::ClearQueuedPopUps();
        // Forms are shut down while their canvas, pools and links still stand, because closing
        // them may still use all three.
        UI().Shutdown();
        m_canvas->Destroy();
        if (PoolManager* pools = PoolManager::Instance()) pools->GetNode().Destroy();
        // A frame runs before the loader and links are removed, so work the destroyed nodes left
        // for the next frame can still find them.
        Frame();
        PoolManager::SetTemplateLoader(nullptr);
        HomeLinks::Install(nullptr);
        RedDotManager::DestroyInstance();
        Assets::Instance().SetPackageRoot(m_packageRoot);
        Sprites::Clear();
        StaticDataManager::Instance().HomeActList.clear();
        // Compared after the clean-up, so an unexpected error logged while forms and pools close
        // also fails the test.
        EXPECT_EQ(Log::UnexpectedErrorCount(), m_errors) << Log::LastError();
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }

    // Activity rows and their places: `left` on the left bar, `right` on the right one.
    void Activities(const std::string& rows, const std::vector<int>& left, const std::vector<int>& right) {
        LoadRows("ActivityInfo", rows);
        std::string shows;
        // The activity id doubles as the show row's own id, and the last column picks the bar:
        // left {40} gives "Show|40|40|1|1", right {40} ends in 2.
        for (int id : left) shows += "Show|" + std::to_string(id) + "|" + std::to_string(id) + "|1|1\n";
        for (int id : right) shows += "Show|" + std::to_string(id) + "|" + std::to_string(id) + "|1|2\n";
        LoadRows("ActivityShow", shows);
        // Init comes after both tables are loaded, as it reads from them. Call Activities before
        // OpenHome so the form finds the entrances when it opens.
        StaticDataManager::Instance().Init(DataTables::Main(), 150, "");
    }

    UIHomeForm& OpenHome() {
        UIComponentExtend::OpenUIForm(UI(), UIHomeForm::kFormId, UserData{}, true, false);
        Frame();
        UIHomeForm* home = UIHomeForm::Current();
        // The function returns a reference, so it cannot go on without a form. ASSERT macros need
        // a void function, hence a recorded failure followed by abort, which ends the whole test
        // run.
        if (!home) ADD_FAILURE() << "the home form did not open: " << Log::LastError(), std::abort();
        return *home;
    }
    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    static UserProxy& User() { return *ProxyManager::userProxy(); }
    // A missing label yields a visible marker, so the comparison fails with a readable message
    // instead of dereferencing null.
    static std::string TextOf(const Label* label) { return label ? label->Text() : "<no label>"; }
    static std::vector<int> Ids(const UIHomeForm& home) {
        std::vector<int> ids;
        // Ids keep the order of the form's own list, so a test can check the order as well as the
        // presence of entrances.
        for (const auto& e : home.homeEntrys()) ids.push_back(e->actId());
        return ids;
    }

    FakeHomeLinks* m_links = nullptr;
    Node* m_canvas = nullptr;
    int m_errors = 0;
    std::string m_packageRoot;
};

} // namespace brindle::test
