// Kills as the driver makes them, in a forked child: inside a store write, just before its
// commit, and in the middle of a chosen frame. After a kill inside a write the store reads
// wholly as it was before.
#include "engine/drive/DriveKillSwitch.h"
#include "engine/drive/HeadlessFrameHost.h"
#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace brindle;

namespace {

class DriveKill : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("drive-kill-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        file = (folder / "settings.db").string();
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("coins", 10);
        store.SetInt("gems", 1);
        ASSERT_TRUE(store.Flush());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // In the child: new values for both keys, flushed with the kill armed.
    void WriteNewValues(void (*arm)(DriveKillSwitch&)) {
        DriveKillSwitch killSwitch;
        arm(killSwitch);
        KeyValueStore store;
        if (!store.Open(file)) _exit(2);
        store.SetInt("coins", 99);
        store.SetInt("gems", 5);
        store.Flush();
        _exit(0);
    }
    void ExpectOldValues() {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("coins"), 10);
        EXPECT_EQ(store.GetInt("gems"), 1);
    }

    std::filesystem::path folder;
    std::string file;
};

TEST_F(DriveKill, AKillAtAWriteLeavesTheStoreWhollyOld) {
    EXPECT_EXIT(WriteNewValues([](DriveKillSwitch& k) { k.ArmWrite("gems"); }), ::testing::KilledBySignal(SIGKILL), "");
    ExpectOldValues();
}

TEST_F(DriveKill, AKillAtCommitLeavesTheStoreWhollyOld) {
    EXPECT_EXIT(WriteNewValues([](DriveKillSwitch& k) { k.ArmCommit(); }), ::testing::KilledBySignal(SIGKILL), "");
    ExpectOldValues();
}

TEST_F(DriveKill, AWriteOfAnotherNameIsLetThrough) {
    EXPECT_EXIT(WriteNewValues([](DriveKillSwitch& k) { k.ArmWrite("stars"); }), ::testing::ExitedWithCode(0), "");
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("coins"), 99);
}

TEST_F(DriveKill, AFrameKillLandsInTheChosenFrame) {
    auto run = [] {
        HeadlessFrameHost host;
        DriveKillSwitch killSwitch;
        killSwitch.ArmFrames(3);
        for (int frame = 1; frame <= 5; ++frame) {
            host.StepFrame(1.f / 60.f, {});
            std::fprintf(stderr, "[frame %d done]", frame);
        }
        _exit(0);
    };
    EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGKILL), "\\[frame 2 done\\]$");
}

} // namespace
