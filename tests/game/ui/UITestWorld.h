// A game UI to test forms in: the framework's UI component with the game's groups, fixture
// "UIForm" rows and fixture templates registered by id, driven frame by frame.
#pragma once
#include "game/tables/io/DataTables.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/core/EventManager.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace brindle::uitest {

// Forms of the fixture: ids of real forms where the test is about them, 19xxx for plain ones.
inline constexpr const char* kRows =
    "Mutex A|19101|A|Dialog|0|False|False|True\n"
    "Mutex B|19102|B|Dialog|0|False|False|True\n"
    "Mutex C|19103|C|Dialog|0|False|False|True\n"
    "Plain|19104|P|Dialog|0|False|False|False\n"
    "Many|19105|M|Dialog|0|True|False|False\n"
    "Many mutex|19106|MM|Dialog|0|True|False|True\n"
    "Toast|10001|GlobalToast|Loading|0|False|False|False\n"
    "Toast2|10002|GlobalToast2|Loading|0|False|False|False\n"
    "Action|10060|CommonActionDialog|Dialog|0|False|False|False\n"
    "Shape|10300|TransitionFormShape|Loading|0|False|False|False\n"
    "Merge|10302|TransitionForm|Loading|0|False|False|False\n"
    "Loading|10602|LoadingDialog|Loading|0|False|False|False\n"
    "Activity|10646|TransitionForm4UI|Loading|0|False|False|False\n"
    "Gems store|10063|StoreGemsDialog|Dialog|0|False|False|True\n"
    "Store|10607|StoreDialog|Dialog|0|False|False|True\n";

// The clock moves first, so both update phases of a frame see the new time, and EndFrame closes
// the frame once both have run. Code that needs a frame to pass should call this and not a single
// phase.
inline void Frame(float seconds = 1.f / 60.f) {
    Clock::Instance().Advance(seconds);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// Frames of 1/60 s until `seconds` have passed.
inline void RunFor(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 0.25 s gives
    // 15.5 and so 15 frames. A time under 1/120 s runs no frame.
    const int frames = static_cast<int>(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
}

// gtest makes a new object of this class for each test, while the UI, the tables and the template
// library are reached through process-wide accessors. SetUp and TearDown therefore have to put
// that shared state in order around each test.
class UIWorld : public ::testing::Test {
protected:
    // The span is a view and owns nothing, so the text must outlive its use; kRows is a string
    // literal and does.
    static std::span<const std::uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
    // A template for a fixture id: `body` goes inside the root node.
    static void Template(int id, const std::string& name, const std::string& body) {
        // The id in the path keeps two forms of the same name apart: 19101 with "A" becomes
        // "uitest/A#19101".
        const std::string path = "uitest/" + name + "#" + std::to_string(id);
        TemplateLibrary::Instance().AddSource(path, "<Node name=\"" + name + "\">" + body + "</Node>");
        FormAssets::Register(id, path);
    }
    void SetUp() override {
        m_errors = Log::UnexpectedErrorCount();
        GameFramework::Instance().Attach();
        // TearDown leaves this table loaded, so a copy from the test before is dropped here before
        // the rows are read again.
        DataTables::Main().DestroyDataTable("UIForm");
        ASSERT_TRUE(DataTables::Main().LoadDataTable("UIForm", "uitest/UIForm.txt", Bytes(kRows)));
        // The first entry is spelled as a pair because it gives the list its element type; the
        // bare braces after it convert to that. Rows 10001, 10002, 10060, 10300, 10302 and 10646
        // get no template from this loop.
        for (auto [id, name] : {std::pair{19101, "A"}, {19102, "B"}, {19103, "C"}, {19104, "P"}, {19105, "M"},
                                {19106, "MM"}, {10602, "LoadingDialog"}, {10063, "StoreGemsDialog"}, {10607, "StoreDialog"}})
            Template(id, name, "<UITestForm/><UIConfigComponent/>");
        m_canvas = &World::Instance().Launcher().CreateRoot("UITestCanvas");
        m_canvas->SetRect(true);
        UI().AddMainCanvas(*m_canvas);
        // The rows pair Dialog with 0 and Loading with 0, and the two group names spell those
        // pairs. A row with another pair would need its group added here.
        UI().AddUIGroup("Dialog-0", 10);
        UI().AddUIGroup("Loading-0", 20);
    }
    void TearDown() override {
        // The UI component was given the canvas in SetUp, so it shuts down while that node still
        // exists. The error count is compared last, which makes errors logged during the closing
        // frame fail the test too.
        UI().Shutdown();
        m_canvas->Destroy();
        Frame();
        EXPECT_EQ(Log::UnexpectedErrorCount(), m_errors) << Log::LastError();
    }
    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    // A null bag is passed on as empty user data, not as a wrapped null. The result is optional,
    // so check it before using the number.
    static std::optional<int> Open(int id, GuiParamsRef bag = nullptr, bool jump = false) {
        return UIComponentExtend::OpenUIForm(UI(), id, bag ? GuiParams::AsUserData(std::move(bag)) : UserData{}, true, jump);
    }
    static bool IsOpen(int id) { return UIComponentExtend::HasUIForm(UI(), id); }

    int m_errors = 0;
    Node* m_canvas = nullptr;
};

} // namespace brindle::uitest
