// A small game package on disk (configuration, every design table, both dictionaries, the asset
// table) and the framework with the game's procedures over it, driven frame by frame, so a test
// can walk the start-up and the scene changes as the running game does.
#pragma once
#include "game/core/AssetTable.h"
#include "game/core/GameManager.h"
#include "game/core/boot/AppQuit.h"
#include "game/core/boot/LaunchPage.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/boot/GameBoot.h"
#include "game/core/boot/NetworkErrorUI.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/home/UIHomeForm.h"
#include "game/tables/config/ConfigSetup.h"
#include "game/tables/io/BinaryRowWriter.h"
#include "game/tables/io/DataTables.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UIComponentExtend.h"

#include "engine/net/Http.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace brindle {

// Each line carries its key in the third column and its value in the fourth. The Scene.* values
// must match the ids in the second column of kBootScenes: Scene.Puzzle is 2, and the "Puzzle" row
// there has id 2. Tests of the chapter downloads depend on MaxChapter being 6.
inline constexpr std::string_view kBootConfig =
    "c|r|Scene.Home|1\nc|r|Scene.Puzzle|2\nc|r|Scene.LegendScene|3\nc|r|Scene.Endless|4\nc|r|Scene.Merge|5\n"
    "c|r|MaxChapter|6\nc|r|CYCLE_FLOOR|20\n";

inline constexpr std::string_view kBootScenes =
    "Home|1|Home|False|1001|False\n"
    "Puzzle|2|Puzzle|True|1001|False\n"
    "Story|3|Legend|True|1001|False\n"
    "Endless|4|Endless|True|1001|True\n"
    "Merge board|5|Merge|True|1001|False\n";

// The second column is the form id. To be opened in a test, a form needs the same number in three
// places: a row here, an AID in kBootAssetTable, and a template registered in SetUp whose name
// ends in that number.
inline constexpr std::string_view kBootForms =
    "Home|10000|UIHomeForm|Default|0|False|False|False\n"
    "Top cover|10502|UITopCoverForm|Cover|0|False|False|False\n"
    "Save repair and restart|10640|SystemErrorDialog|System|0|False|True|False\n"
    "Activation refused|10642|SystemErrorDialog2|System|0|False|True|False\n"
    "Restart after reset|10651|SystemRestartDialog|System|0|False|True|False\n"
    "Loading|10602|LoadingDialog|Loading|0|False|False|False\n"
    "Language|10050|LanguageDialog|Dialog|0|False|True|False\n"
    "Story transition|10300|TransitionFormShape|Loading|0|False|False|False\n";

// RPA and NWE joined by a slash give the template name: "boottest" and "Home#10000" make
// "boottest/Home#10000", which SetUp registers under exactly that name. A change to either side
// has to be made on the other as well.
inline constexpr std::string_view kBootAssetTable =
    "<AssetTable>\n"
    "<AssetInfo AID=\"10999\" NWE=\"LaunchPage#10999\" GID=\"\" BDN=\"\" RPA=\"boottest\" EXT=\"prefab\" />\n"
    "<AssetInfo AID=\"10000\" NWE=\"Home#10000\" GID=\"\" BDN=\"\" RPA=\"boottest\" EXT=\"prefab\" />\n"
    "<AssetInfo AID=\"10502\" NWE=\"Cover#10502\" GID=\"\" BDN=\"\" RPA=\"boottest\" EXT=\"prefab\" />\n"
    "<AssetInfo AID=\"10640\" NWE=\"Repair#10640\" GID=\"\" BDN=\"\" RPA=\"boottest\" EXT=\"prefab\" />\n"
    "<AssetInfo AID=\"10642\" NWE=\"Refused#10642\" GID=\"\" BDN=\"\" RPA=\"boottest\" EXT=\"prefab\" />\n"
    "<AssetInfo AID=\"10651\" NWE=\"Restart#10651\" GID=\"\" BDN=\"\" RPA=\"boottest\" EXT=\"prefab\" />\n"
    "<AssetInfo AID=\"10602\" NWE=\"Loading#10602\" GID=\"\" BDN=\"\" RPA=\"boottest\" EXT=\"prefab\" />\n"
    "<AssetInfo AID=\"10050\" NWE=\"Language#10050\" GID=\"\" BDN=\"\" RPA=\"boottest\" EXT=\"prefab\" />\n"
    "<AssetInfo AID=\"10300\" NWE=\"Transition#10300\" GID=\"\" BDN=\"\" RPA=\"boottest\" EXT=\"prefab\" />\n"
    "</AssetTable>\n";

// The framework, the world and the asset singletons live as long as the process, while the package
// folder, tables, settings and forms belong to one test. SetUp therefore clears what may be left
// over before it starts, and TearDown takes this test's share out again. A derived fixture calls
// BootTest::SetUp first and then changes what it needs.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before anything else happens, so an unexpected error logged at any point from here
        // to the end of TearDown makes the final comparison fail.
        m_errors = Log::UnexpectedErrorCount();
        // The process id keeps test programs that run side by side out of each other's folders.
        // Removing the folder first drops what a run that ended early under the same id may have
        // left.
        m_root = std::filesystem::temp_directory_path() / ("brindle-boot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "DataTables");
        std::filesystem::create_directories(m_root / "Localization");
        // Every known table first gets an empty file, so that each has one on disk. Scene and
        // UIForm are written over afterwards; with the order reversed this loop would empty them
        // again.
        for (std::string_view table : DataTables::DataTableNames()) Write("DataTables/" + std::string(table) + ".bytes", "");
        WriteTable("Scene", kBootScenes);
        WriteTable("UIForm", kBootForms);
        Write("DataTables/GlobalConfig.csv", kBootConfig);
        // Key 398 is in the English dictionary only, while key 7 is in both, so a switch to
        // Spanish can be seen on the loading text.
        Write("Localization/uiText_English.csv", "Key|Text\n7|Loading...\n398|Completing your purchase...\n");
        Write("Localization/uiText_Spanish.csv", "Key|Text\n7|Cargando...\n");
        Write("DataTables/AssetTable.xml", kBootAssetTable);
        // No game server here: the activation and the server steps fail at once, as offline.
        Http::SetOffline(true);
        // Must be read before the next line replaces it, since TearDown puts this value back.
        m_previousRoot = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(m_root.string());

        auto& templates = TemplateLibrary::Instance();
        templates.AddSource("core/Launcher", "<Node name=\"UIRoot\"><Node name=\"Black\"/></Node>");
        // Each UIBindObject ties a tag to a node by its path below the template's root:
        // "Process/Lipstick" is the Lipstick node inside Process. Renaming or moving a node means
        // changing the path in the bind list too.
        templates.AddSource("boottest/LaunchPage#10999",
                            "<Node name=\"LaunchPage\"><LaunchPage/>"
                            "<UIConfigComponent><bindObjectList>"
                            "<UIBindObject tag=\"Process\" obj=\"Process\"/><UIBindObject tag=\"Lipstick\" obj=\"Process/Lipstick\"/>"
                            "<UIBindObject tag=\"LoadingText\" obj=\"LoadingText\"/><UIBindObject tag=\"FirstLaunch\" obj=\"FirstLaunch\"/>"
                            "<UIBindObject tag=\"BtnPlay\" obj=\"FirstLaunch/BtnPlay\"/>"
                            "<UIBindObject tag=\"PolicyTextTotal\" obj=\"FirstLaunch/PolicyTextTotal\"/>"
                            "</bindObjectList></UIConfigComponent>"
                            "<Node name=\"Process\" size=\"500,20\"><Slider/><Node name=\"Lipstick\"/></Node>"
                            "<Node name=\"LoadingText\"><Label/></Node>"
                            "<Node name=\"FirstLaunch\"><Node name=\"BtnPlay\"><Button/></Node>"
                            "<Node name=\"PolicyTextTotal\"><Label/></Node></Node></Node>");
        // The smallest form that can open: its logic component and a config component with nothing
        // bound. The cover and the story transition are built the same way.
        templates.AddSource("boottest/Home#10000", "<Node name=\"Home\"><PlaceForm/><UIConfigComponent/></Node>");
        templates.AddSource("boottest/Cover#10502", "<Node name=\"Cover\"><PlaceForm/><UIConfigComponent/></Node>");
        // The three dialogs that end the run share one layout: a single button.
        for (const auto& [name, logic] : {std::pair{"Repair#10640", "SystemErrorDialog"},
                                          std::pair{"Refused#10642", "SystemErrorDialog2"},
                                          std::pair{"Restart#10651", "SystemRestartDialog"}})
            templates.AddSource(std::string("boottest/") + name,
                                std::string("<Node name=\"Dialog\"><") + logic + "/><UIConfigComponent><bindObjectList>"
                                "<UIBindObject tag=\"ConfirmBtn\" obj=\"ConfirmBtn\"/></bindObjectList></UIConfigComponent>"
                                "<Node name=\"ConfirmBtn\"><Button/></Node></Node>");
        // The tag and the node name need not agree: the tag "Loading" points to the node called
        // Spinner.
        templates.AddSource("boottest/Loading#10602",
                            "<Node name=\"Loading\"><LoadingDialog/><UIConfigComponent><bindObjectList>"
                            "<UIBindObject tag=\"Loading\" obj=\"Spinner\"/><UIBindObject tag=\"Text\" obj=\"Text\"/>"
                            "</bindObjectList></UIConfigComponent><Node name=\"Spinner\"/><Node name=\"Text\"><Label/></Node></Node>");
        // The two languages offered match the two dictionary files written above, so either choice
        // finds its texts.
        templates.AddSource("boottest/Language#10050",
                            "<Node name=\"Language\"><LanguageDialog><languageDatas>"
                            "<LanguageData LanguageType=\"English\" LanguageName=\"English\"/>"
                            "<LanguageData LanguageType=\"Spanish\" LanguageName=\"Espa\u00f1ol\"/>"
                            "</languageDatas></LanguageDialog><UIConfigComponent><bindObjectList>"
                            "<UIBindObject tag=\"Layout\" obj=\"Layout\"/><UIBindObject tag=\"Toggle\" obj=\"Layout/Toggle\"/>"
                            "</bindObjectList></UIConfigComponent><Node name=\"Layout\"><ToggleGroup/>"
                            "<Node name=\"Toggle\"><Toggle/><Node name=\"Text\"><Label/></Node><Node name=\"Check\"/></Node>"
                            "</Node></Node>");
        templates.AddSource("boottest/Transition#10300",
                            "<Node name=\"Transition\"><TransitionFormShape/><UIConfigComponent/></Node>");
        // Registered under the class's own constant instead of a literal, so the name cannot drift
        // from the one the window uses. BtnCancel starts inactive.
        templates.AddSource(std::string(NetworkErrorUI::Template),
                            "<Node name=\"NetworkError\"><NetworkErrorUI/>"
                            "<UIConfigComponent><bindObjectList>"
                            "<UIBindObject tag=\"Title\" obj=\"Panel/Title\"/><UIBindObject tag=\"Message\" obj=\"Panel/Message\"/>"
                            "<UIBindObject tag=\"BtnConfirm\" obj=\"Panel/BtnConfirm\"/>"
                            "<UIBindObject tag=\"ConfirmText\" obj=\"Panel/BtnConfirm/Label\"/>"
                            "<UIBindObject tag=\"BtnClose\" obj=\"Panel/BtnClose\"/>"
                            "<UIBindObject tag=\"BtnCancel\" obj=\"Panel/BtnCancel\"/>"
                            "<UIBindObject tag=\"CancelText\" obj=\"Panel/BtnCancel/Label\"/>"
                            "</bindObjectList></UIConfigComponent><Node name=\"Panel\">"
                            "<Node name=\"Title\"><Label/></Node><Node name=\"Message\"><Label/></Node>"
                            "<Node name=\"BtnConfirm\"><Button/><Node name=\"Label\"><Label/></Node></Node>"
                            "<Node name=\"BtnClose\"><Button/></Node>"
                            "<Node name=\"BtnCancel\" active=\"false\"><Button/><Node name=\"Label\"><Label/></Node></Node>"
                            "</Node></Node>");

        GameFramework& framework = GameFramework::Instance();
        // A function-local static lasts for the whole process, so the first test installs the
        // configuration, sound groups, launcher and procedures, and later tests reuse them on the
        // same framework instance.
        static bool installed = false;
        if (!installed) {
            installed = true;
            ConfigSetup::Install(framework);
            for (const char* group : {"Music", "Sound", "UISound"}) framework.Sound().AddSoundGroup(group);
            GameBoot::BuildLauncher();
            GameBoot::RegisterProcedures();
            framework.Attach();
        }
        // Outside the guard on purpose to maintain: this call runs again for each test, as does
        // the speed reset after it, because a test may leave the speed changed and TearDown does
        // not restore it.
        GameBoot::AddUIGroups();
        framework.Base().SetGameSpeed(1.f);
        // Whatever an earlier test left running settles before this one begins.
        framework.UI().CloseAllLoadingUIForms();
        framework.UI().CloseAllLoadedUIForms();
        // Thirty frames of 1/60 s are half a second of game time, enough room for closing forms
        // and delayed calls to finish before the settings below are cleared.
        for (int i = 0; i < 30; ++i) Frame();
        // Cleared after the settling frames, so a value those frames stored under one of these
        // keys goes as well. The test then begins like a first start: no agreement accepted, no
        // language chosen, no activation recorded.
        for (const char* key : {"EULA", "Setting.Language", "Setting.UISoundMuted", "ActivateDate", "ActivateVersion"})
            framework.Setting().RemoveSetting(key);
        // A static flag that would otherwise carry over from a previous test which had got through
        // the start-up.
        ProcedureBase::IsAppInitialized = false;
        framework.Localization().SetLanguage(Language::English);
    }

    // The order matters. The procedures stop first, so none of them opens a form while the forms
    // are being closed. Frames then run while the tables, configs and texts are still there for
    // whatever finishes late, and only after that is the data dropped and the package folder
    // removed.
    void TearDown() override {
        GameFramework& framework = GameFramework::Instance();
        framework.Procedure().Shutdown();
        framework.Resource().Shutdown();
        framework.UI().CloseAllLoadingUIForms();
        framework.UI().CloseAllLoadedUIForms();
        NetworkErrorUI::CloseDialog();
        // Long enough for home's delayed close of the launch page to have run.
        for (int i = 0; i < 30; ++i) Frame();
        // The start-up's pop-up steps outlive the home form; they go with the test.
        UIHomeForm::ClearQueuedPopUps();
        framework.DataTable().DestroyAllDataTables();
        framework.Config().RemoveAllConfigs();
        framework.Localization().RemoveAllRawStrings();
        // The reference is needed: reset() has to empty the shared slot itself, not a copy. The
        // provider is unregistered first, while the pointer still identifies it, so no entry for
        // this test's package stays behind.
        if (auto& provider = AssetTableXMLProvider::Instance()) {
            AssetTable::UnregisterProvider(provider);
            provider.reset();
        }
        Assets::Instance().SetPackageRoot(m_previousRoot);
        Http::SetOffline(false);
        std::filesystem::remove_all(m_root);
        // Comes last so that errors logged during the teardown count too. Only the last logged
        // error is printed, even when several were added.
        EXPECT_EQ(Log::UnexpectedErrorCount(), m_errors) << Log::LastError();
    }

    // `path` is relative to the package folder and its directory must exist already. Binary mode
    // keeps the bytes as given, and the temporary stream closes at the end of the statement, so
    // the file is complete when this returns.
    void Write(const std::string& path, std::string_view text) {
        std::ofstream(m_root / path, std::ios::binary) << text;
    }
    // A table's rows in the compiled (binary) form.
    void WriteTable(std::string_view table, std::string_view textRows) {
        // A separate set of tables does the parsing, so the rows never enter the framework's own
        // tables and the start-up still has to load them from disk.
        DataTables scratch;
        const auto result = scratch.LoadDataTable(table, std::string(table) + ".txt",
                                                  {reinterpret_cast<const std::uint8_t*>(textRows.data()), textRows.size()});
        // A fatal assertion ends only this helper. The test is marked as failed, but SetUp carries
        // on with the empty file it wrote before.
        ASSERT_TRUE(result && result->ok) << table;
        std::vector<std::uint8_t> file;
        BinaryRowWriter row;
        for (const auto& data : scratch.GetDataTable(table)->GetAllBaseRows()) {
            // The writer is reused for each row; without the clear, the second row's bytes would
            // begin with the first row's.
            row.Clear();
            data->WriteDataRow(row);
            BinaryRowWriter::AppendRow(file, row.Bytes());
        }
        Write("DataTables/" + std::string(table) + ".bytes",
              std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    }

    // The open form of an id (the launch page has no "UIForm" row, so it is found by template).
    static GuiForm* OpenForm(int formId) {
        // `ui` is used for the ordinary forms only; the launch page is looked up through its own
        // class because the lookup by id has no table row to go by.
        UIComponent& ui = GameFramework::Instance().UI();
        if (formId == LaunchPage::FormId) return LaunchPage::Find();
        return UIComponentExtend::GetUIForm(ui, formId);
    }

    // One frame of the game. The clock moves first, so both update phases see the new time, and
    // EndFrame closes the frame after them. Time passes only through this call: a loop of 40
    // frames at 0.1 s is 4 s for the game, however little real time it takes.
    static void Frame(float seconds = 1.f / 60.f) {
        Clock::Instance().Advance(seconds);
        World::Instance().UpdatePhase();
        World::Instance().LateUpdatePhase();
        World::Instance().EndFrame();
    }
    template <class P>
    bool RunUntil(int maxFrames, float seconds = 1.f / 60.f) {
        // The check comes before the frame, so a procedure that is already current returns true
        // without advancing anything. The check after the loop covers a change made by the last
        // frame; with maxFrames 0 it is the only one.
        for (int i = 0; i < maxFrames; ++i) {
            if (GameFramework::Instance().Procedure().IsCurrent<P>()) return true;
            Frame(seconds);
        }
        return GameFramework::Instance().Procedure().IsCurrent<P>();
    }
    template <class P>
    void StartAt() {
        // Whatever is running is shut down first, so a test can call this at any moment. P must be
        // among the procedures registered in SetUp.
        GameFramework::Instance().Procedure().Shutdown();
        GameFramework::Instance().Procedure().Start<P>();
    }

    std::filesystem::path m_root;
    std::string m_previousRoot;
    int m_errors = 0;
};

} // namespace brindle
