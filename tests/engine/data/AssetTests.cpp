// Assets load by path from the package root, are shared through the cache, and asynchronous
// answers come on a later frame on the main thread, or not at all once their owner is gone.
#include "TempFolder.h"

#include "engine/asset/Assets.h"
#include "engine/asset/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace brindle::test {
namespace {

// Runs one frame of a sixtieth of a second, with the clock first and the phases in their order.
// Answers finished by workers reach their callbacks in here, so a test has to call it before
// looking at a result.
void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// Builds a 3 by 2 picture whose six pixels all differ, so swapped rows, columns or channels show
// up in a comparison. Red rises by 40 a pixel and green falls with it: pixel 1 is 40, 215, 7, 255.
// The last pixel has alpha 0 but keeps its colour, which must survive saving and loading.
Picture Checker() {
    Picture p;
    p.width = 3;
    p.height = 2;
    for (int i = 0; i < 6; ++i) {
        const uint8_t v = static_cast<uint8_t>(i * 40);
        p.rgba.insert(p.rgba.end(), {v, static_cast<uint8_t>(255 - v), 7, static_cast<uint8_t>(i == 5 ? 0 : 255)});
    }
    return p;
}

// Gives each test a package folder of its own with one picture and one text file, and points the
// shared Assets object at it. The cache outlives the test, so TearDown lets go of whatever nobody
// holds any more.
class DataAssets : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_folder.File("art"));
        std::string error;
        ASSERT_TRUE(Picture::SavePng(Checker(), m_folder.File("art/check.png"), error)) << error;
        // The text starts with the three-byte UTF-8 mark. LoadText is expected to strip it and
        // return plain "hello".
        ASSERT_TRUE(FileIo::WriteAtomic(m_folder.File("notes.txt"), "\xEF\xBB\xBFhello"));
        Assets::Instance().SetPackageRoot(m_folder.Path());
        Assets::Attach();
        // Earlier tests in the same process may still hold assets; counts below are relative.
        Assets::Instance().UnloadUnused();
        m_cachedBefore = Assets::Instance().CachedCount();
    }
    void TearDown() override { Assets::Instance().UnloadUnused(); }
    TempFolder m_folder;
    size_t m_cachedBefore = 0;
};

TEST_F(DataAssets, LoadsByPathAndSharesThroughTheCache) {
    Assets& assets = Assets::Instance();
    // Given the kind, the path goes without its extension, and "art/check" finds art/check.png.
    // Without a kind the full file name is needed.
    EXPECT_TRUE(assets.Exists("art/check", AssetKind::Picture));
    EXPECT_TRUE(assets.Exists("notes.txt"));
    EXPECT_FALSE(assets.Exists("art/none", AssetKind::Picture));
    // This path leaves the root and comes back to a file that does exist, so it is refused for the
    // way it is written and not because nothing is there.
    EXPECT_FALSE(assets.Exists("../" + std::filesystem::path(m_folder.Path()).filename().string() + "/notes.txt"));
    EXPECT_EQ(assets.Resolve("/etc/passwd"), "");

    auto picture = assets.LoadPicture("art/check");
    ASSERT_TRUE(picture);
    const Picture expected = Checker();
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->rgba, expected.rgba);
    // The pixel packs as red, green, blue, alpha from the top byte down: 40 is 0x28, 215 is 0xD7,
    // then 07 and FF.
    EXPECT_EQ(picture->PixelAt(1, 0), 0x28D707FFu);
    EXPECT_EQ(*assets.LoadText("notes.txt"), "hello");

    EXPECT_EQ(assets.LoadPicture("art/check"), picture);
    // The use count leaves out the cache's own hold. The pointer returned by the line above is
    // gone by now, so only the local variable counts.
    EXPECT_EQ(assets.UseCount(AssetKind::Picture, "art/check"), 1);
    EXPECT_EQ(assets.UnloadUnused(), 1u);   // the text nobody holds
    // The held picture stays cached, which makes one more entry than before. Once the local
    // pointer is reset, the next unload takes it too.
    EXPECT_EQ(assets.CachedCount(), m_cachedBefore + 1);
    picture.reset();
    EXPECT_EQ(assets.UnloadUnused(), 1u);
    EXPECT_EQ(assets.CachedCount(), m_cachedBefore);

    EXPECT_FALSE(assets.LoadBytes("missing.bin"));
    Log::ExpectErrors(1);
}

TEST_F(DataAssets, AsynchronousAnswersComeOnALaterFrameAndOnlyToLiveOwners) {
    Node& alive = World::Instance().Launcher().CreateRoot("DataAssetsAlive");
    Node& doomed = World::Instance().Launcher().CreateRoot("DataAssetsDoomed");
    std::shared_ptr<const Picture> got;
    bool doomedAnswered = false;
    std::string missingError;
    const auto mainThread = std::this_thread::get_id();
    bool onMain = false;

    // The callbacks write to locals of this test, so no request may still be open when it returns;
    // the in-flight count of 0 further down confirms that.
    Assets::Instance().LoadPictureAsync("art/check", &alive, [&](std::shared_ptr<const Picture> p, const std::string&) {
        got = std::move(p);
        onMain = std::this_thread::get_id() == mainThread;
    });
    Assets::Instance().LoadPictureAsync("art/check", &doomed, [&](auto, const std::string&) { doomedAnswered = true; });
    // A request with no owner is not tied to any lifetime, and its callback still runs, here with
    // a null result and an error naming the file.
    Assets::Instance().LoadBytesAsync("missing.bin", nullptr, [&](auto bytes, const std::string& error) { missingError = bytes ? "" : error; });
    // The workers may be done already, so this holds only because a request counts as in flight
    // until its answer is delivered.
    EXPECT_GT(WorkerPool::Instance().InFlightCount(), 0);
    WorkerPool::Instance().WaitForWorkers();
    EXPECT_FALSE(got);   // done on a worker, but not delivered outside a frame
    // The owner dies between the end of the work and the delivery, so whether it lives must be
    // checked when the answer is handed over, not just when the request is made.
    doomed.Destroy();
    Frame();
    ASSERT_TRUE(got);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(got->width, 3);
    EXPECT_FALSE(doomedAnswered);
    EXPECT_NE(missingError.find("missing.bin"), std::string::npos);
    EXPECT_EQ(WorkerPool::Instance().InFlightCount(), 0);
    alive.DestroyImmediate();
}

TEST_F(DataAssets, APicturePreparedAheadIsDecodedOnAWorkerAndTakenOnceByTheTextureLoader) {
    Assets& assets = Assets::Instance();
    const std::string file = assets.Resolve("art/check.png");
    // Loading takes the resolved file name, while PreparePicture takes the package path without
    // extension. Both have to end at the same file for the prepared picture to be found.
    const TexturePtr direct = Texture::Load(file);   // decoded here; the loader has now read the file
    ASSERT_TRUE(direct);
    assets.PreparePicture("art/check");
    EXPECT_EQ(assets.PreparingCount(), 0) << "a file the loader read already is not decoded again";

    // A second package root: its file is new to the loader.
    TempFolder other;
    std::filesystem::create_directories(other.File("art"));
    std::string error;
    ASSERT_TRUE(Picture::SavePng(Checker(), other.File("art/check.png"), error)) << error;
    assets.SetPackageRoot(other.Path());
    const std::string fresh = assets.Resolve("art/check.png");
    assets.PreparePicture("art/check");
    assets.PreparePicture("art/check");
    assets.PreparePicture("art/none");   // missing: nothing to decode
    // The two requests for the same picture share one decode and the missing file adds none, so
    // three calls leave a count of 1.
    EXPECT_EQ(assets.PreparingCount(), 1);
    WorkerPool::Instance().WaitForWorkers();
    Frame();
    EXPECT_EQ(assets.PreparingCount(), 0);
    const TexturePtr prepared = Texture::Load(fresh);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->Pixels(), direct->Pixels()) << "the same texels as a picture the loader decodes itself";
    // The load above has used up the prepared picture, so asking for it again gives nothing.
    EXPECT_FALSE(assets.TakePrepared(fresh, false)) << "handed over once";

    // A decode the loader overtook is thrown away, and what nobody took can be let go.
    ASSERT_TRUE(Picture::SavePng(Checker(), other.File("art/late.png"), error)) << error;
    ASSERT_TRUE(Picture::SavePng(Checker(), other.File("art/unused.png"), error)) << error;
    assets.PreparePicture("art/late");
    assets.PreparePicture("art/unused");
    // The texture is loaded before any frame has run, so the prepared copy cannot have been handed
    // in yet and the loader decodes the file itself. The late result is discarded, which leaves
    // only the unused picture for DropPrepared to count.
    EXPECT_TRUE(Texture::Load(assets.Resolve("art/late.png")));
    WorkerPool::Instance().WaitForWorkers();
    Frame();
    EXPECT_FALSE(assets.TakePrepared(assets.Resolve("art/late.png"), false));
    EXPECT_EQ(assets.DropPrepared(), 1u);

    // Laid out for premultiplied colours, as an atlas is: the same texels as the loader's.
    ASSERT_TRUE(Picture::SavePng(Checker(), other.File("art/atlas.png"), error)) << error;
    // The second argument has to match the one given to Texture::Load below, since the texels are
    // laid out for it in advance.
    assets.PreparePicture("art/atlas", true);
    WorkerPool::Instance().WaitForWorkers();
    Frame();
    const TexturePtr atlas = Texture::Load(assets.Resolve("art/atlas.png"), true);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Pixels(), Texture::FromTopDownRgba(3, 2, Checker().rgba.data(), true, "check")->Pixels());
    // The second folder is a local of this test, so the root goes back to the fixture's folder,
    // which lasts through TearDown.
    assets.SetPackageRoot(m_folder.Path());
}

} // namespace
} // namespace brindle::test
