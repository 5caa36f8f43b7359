// Scene loads report progress until the scene is there, an unknown scene fails, and sound
// groups level what plays in them.
#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"
#include "framework/ResourceComponent.h"
#include "framework/SceneComponent.h"
#include "framework/SoundComponent.h"

#include "engine/asset/Assets.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace brindle;

namespace {

// Drives scene loads and sounds through their components and checks the events that come back.
// SceneWatcher turns each event into a line of text, so a test can check kind, name and order
// together. The scene test runs world frames and then updates the scene and event components; the
// sound test updates resources and events, and reads the resulting volumes from the silent
// backend.
struct SceneWatcher : Component {
    std::vector<std::string> heard;
    void OnProgress(const LoadSceneUpdateEventArgs& e) { heard.push_back("progress " + e.sceneName); }
    void OnLoaded(const LoadSceneSuccessEventArgs& e) { heard.push_back("loaded " + e.sceneName); }
    void OnFailed(const LoadSceneFailureEventArgs& e) { heard.push_back("failed " + e.sceneName); }
    void OnUnloaded(const UnloadSceneSuccessEventArgs& e) { heard.push_back("unloaded " + e.sceneName); }
    void OnSound(const PlaySoundSuccessEventArgs& e) { heard.push_back("playing " + e.assetName); }
    void OnSoundFailed(const PlaySoundFailureEventArgs& e) { heard.push_back("no sound " + e.assetName); }
};

void WorldFrame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

class FrameworkSceneSound : public ::testing::Test {
protected:
    void SetUp() override {
        m_node = &World::Instance().Launcher().CreateRoot("watcher");
        m_watcher = &m_node->AddComponent<SceneWatcher>();
        m_events.Subscribe(*m_watcher, &SceneWatcher::OnProgress);
        m_events.Subscribe(*m_watcher, &SceneWatcher::OnLoaded);
        m_events.Subscribe(*m_watcher, &SceneWatcher::OnFailed);
        m_events.Subscribe(*m_watcher, &SceneWatcher::OnUnloaded);
        m_events.Subscribe(*m_watcher, &SceneWatcher::OnSound);
        m_events.Subscribe(*m_watcher, &SceneWatcher::OnSoundFailed);
    }
    void TearDown() override {
        m_node->Destroy();
        // A whole frame, so that the destroyed watcher and whatever a test left in the world are
        // dealt with before the next test.
        WorldFrame();
    }
    EventComponent m_events;
    Node* m_node = nullptr;
    SceneWatcher* m_watcher = nullptr;
};

TEST_F(FrameworkSceneSound, ASceneLoadReportsProgressThenLoadsAndUnloads) {
    SceneComponent scenes(m_events);
    // The scene is known by name with a function that builds it, so no file is needed;
    // "NoSuchScene" has no such entry.
    World::Instance().RegisterScene("FrameworkTestScene", [](Scene& scene) { scene.CreateRoot("Stage"); });
    scenes.LoadScene("FrameworkTestScene");
    scenes.LoadScene("NoSuchScene");
    EXPECT_TRUE(scenes.SceneIsLoading("FrameworkTestScene"));
    // The limit of 30 frames turns a load that never ends into a failed assertion below and not a
    // hang.
    for (int frame = 0; frame < 30 && !scenes.SceneIsLoaded("FrameworkTestScene"); ++frame) {
        WorldFrame();
        // Has to run between the world's frame and the event update. The loop stops as soon as the
        // scene counts as loaded, so the success event must be delivered in that same turn.
        scenes.Update();
        m_events.Update();
    }
    ASSERT_TRUE(scenes.SceneIsLoaded("FrameworkTestScene"));
    // One failure, at least one progress report and one success. The number of progress reports
    // depends on the frames taken, so the checks look at the first, second and last lines.
    ASSERT_GE(m_watcher->heard.size(), 3u);
    EXPECT_EQ(m_watcher->heard.front(), "failed NoSuchScene");
    EXPECT_EQ(m_watcher->heard[1], "progress FrameworkTestScene");
    EXPECT_EQ(m_watcher->heard.back(), "loaded FrameworkTestScene");
    EXPECT_NE(World::Instance().FindScene("FrameworkTestScene"), nullptr);

    scenes.UnloadScene("FrameworkTestScene");
    m_events.Update();
    EXPECT_EQ(m_watcher->heard.back(), "unloaded FrameworkTestScene");
    EXPECT_TRUE(scenes.LoadedSceneNames().empty());
}

TEST_F(FrameworkSceneSound, SoundGroupsLevelWhatPlaysInThem) {
    const auto root = std::filesystem::temp_directory_path() / ("brindle-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The content is never decoded here; the file just has to be there for the load to succeed.
    std::ofstream(root / "home.ogg") << "not really audio";
    const std::string previousRoot = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(root.string());

    ResourceComponent resources;
    SoundComponent sound(m_events, resources);
    // A cast to a reference throws when the type differs, so the test stops here if the component
    // has another backend.
    auto& backend = dynamic_cast<SilentSoundBackend&>(sound.Backend());
    ASSERT_TRUE(sound.AddSoundGroup("Music"));
    sound.SetVolume("Music", 0.5f);

    const int music = sound.PlaySound("home.ogg", "Music", {.loop = true, .volumeInSoundGroup = 0.8f});
    // A serial comes back even for a group that does not exist; the failure arrives as an event.
    const int stray = sound.PlaySound("home.ogg", "NoGroup");
    EXPECT_TRUE(sound.IsLoadingSound(music));
    resources.Update();
    m_events.Update();
    // The stray sound was requested second but is answered first: it fails on its group, while the
    // music waits for its file to load.
    EXPECT_EQ(m_watcher->heard, (std::vector<std::string>{"no sound home.ogg", "playing home.ogg"}));
    EXPECT_FALSE(sound.IsPlaying(stray));
    ASSERT_TRUE(sound.IsPlaying(music));
    // The group's volume times the sound's own: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(backend.Sounds().at(music).volume, 0.4f);

    sound.SetMute("Music", true);
    EXPECT_FLOAT_EQ(backend.Sounds().at(music).volume, 0.f);
    sound.SetMute("Music", false);
    // Muting sets the output to 0 but keeps both volumes, so the product 0.4 returns without being
    // set again.
    EXPECT_FLOAT_EQ(backend.Sounds().at(music).volume, 0.4f);

    // Stopped while still loading: it never starts.
    const int late = sound.PlaySound("home.ogg", "Music");
    // True shows that a serial still loading can be stopped. The finished load below must then
    // find it cancelled and not hand it to the backend.
    EXPECT_TRUE(sound.StopSound(late));
    resources.Update();
    EXPECT_EQ(backend.Sounds().count(late), 0u);

    // The root is put back before its directory is deleted, so it does not point at a missing
    // place.
    Assets::Instance().SetPackageRoot(previousRoot);
    std::filesystem::remove_all(root);
}

} // namespace
