// What a finished step leaves behind: the finished look drawn to "final_{id}.png" under the
// capture folder at its size (a heroine's 375 x 812, a room's 1217 x 1624), and a room's
// capture uploaded, the server's address kept as the look's picture. And an album page saved
// to the phone's pictures whole (750 x 1624), the gallery told of it before anyone is.
#include "../../engine/render/effects/EffectTestSupport.h"
#include "../playerdata/AccountFixture.h"

#include "game/makeover/RevealDialog.h"
#include "game/makeover/rig/CameraHelper.h"

#include "engine/asset/Picture.h"
#include "engine/asset/WorkerPool.h"
#include "engine/data/TempFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace brindle::test {

namespace {

// EXPECT_TRUE only records a failure, so a file that is missing or will not decode still returns a
// Picture and the caller's size checks run on it.
Picture ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Picture picture;
    std::string why;
    EXPECT_TRUE(Picture::Decode(bytes.str(), picture, why)) << path << ": " << why;
    return picture;
}

} // namespace

TEST(RevealCapture, FinishedLooksAreWrittenAtTheirCaptureSizes) {
    // Locals are destroyed in reverse order, so the app goes before the folder that its data path
    // points into.
    TempFolder folder;
    DataFolder::SetPath(folder.File("data"));
    auto app = OpenApp(true);
    WorkerPool::Attach();   // the picture is written on a worker and answered on a frame
    Node& root = World::Instance().Launcher().CreateRoot("CaptureStage");
    Camera& camera = root.AddComponent<Camera>();
    camera.backgroundColor = Color::FromRgb(0xFFD9E4);
    CameraHelper& helper = root.AddComponent<CameraHelper>();
    ASSERT_TRUE(helper.MainCamera.IsValid());

    struct Case {
        int heroId, width, height;
    };
    const Case cases[] = {
        {6101, 0, 0},   // a heroine's look: the default size
        {8001, RevealDialog::kRoomCaptureWidth, RevealDialog::kRoomCaptureHeight},
    };
    // Both cases run on the same camera and helper, so the second capture starts from whatever
    // state the first one left.
    for (const Case& c : cases) {
        std::optional<std::string> written;
        helper.StartRoutine(helper.CapturePNG(RevealDialog::FinalName(c.heroId), Ref<RenderTexture>(),
                                              [&](std::string path) { written = std::move(path); }, c.width, c.height));
        // The answer needs both frames and real time. The first four frames run without a pause,
        // then each sleeps 5 ms to let the worker thread get on, which gives up after 600 frames
        // or roughly three seconds of sleeping.
        for (int i = 0; i < 600 && !written; ++i) {
            app->StepFrame();
            if (i > 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(written.has_value()) << c.heroId;
        const std::string expected = CameraHelper::CaptureFilePath() + "/final_" + std::to_string(c.heroId) + ".png";
        EXPECT_EQ(*written, expected);
        ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
        const Picture picture = ReadPng(expected);
        // A zero in the case stands for the helper's default, so the heroine's row is checked
        // against the helper's constants and the room's row against its own numbers.
        EXPECT_EQ(picture.width, c.width ? c.width : CameraHelper::kCaptureWidth) << c.heroId;
        EXPECT_EQ(picture.height, c.height ? c.height : CameraHelper::kCaptureHeight) << c.heroId;
        EXPECT_FALSE(camera.targetTexture.IsValid()) << "the camera still draws into the capture";
    }
    root.DestroyImmediate();
}

TEST(RevealCapture, AnAlbumPhotoIsWrittenWholeToThePicturesFolderAndScanned) {
    TempFolder folder;
    DataFolder::SetPath(folder.File("data"));
    auto app = OpenApp(true);
    WorkerPool::Attach();
    Node& root = World::Instance().Launcher().CreateRoot("AlbumSaveStage");
    root.AddComponent<Camera>();
    CameraHelper& helper = root.AddComponent<CameraHelper>();
    // The optional separates "no answer yet" from "answered false": the loop below ends on either
    // answer, and only the later check asks for success.
    std::optional<bool> written;
    helper.StartRoutine(helper.CapturePNG2Dev("Zezar-1.png", Ref<RenderTexture>(), false, [&](bool ok) { written = ok; }));
    for (int i = 0; i < 600 && !written; ++i) {
        app->StepFrame();
        if (i > 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(*written);
    const std::string path = CameraHelper::GetPngFilePath4Dev("Zezar-1.png");
    const Picture picture = ReadPng(path);
    EXPECT_EQ(picture.width, static_cast<int>(CameraHelper::initWidth));
    EXPECT_EQ(picture.height, static_cast<int>(CameraHelper::initHeight));
    const auto& scanned = CameraHelper::ScannedPictures();
    // Looks for this exact path instead of counting entries, so other pictures in the list do not
    // matter.
    EXPECT_NE(std::find(scanned.begin(), scanned.end(), path), scanned.end()) << "the gallery never heard of " << path;
    root.DestroyImmediate();
}

class RevealUpload : public AccountTest {};

// The same file is uploaded twice, first against a failing server and then against a working one,
// so only the server's answer differs between the two outcomes.
TEST_F(RevealUpload, ARoomsUploadedCaptureBecomesItsLooksPictureAndAFailureKeepsTheOldOne) {
    StartGame();
    UserProxy& user = *ProxyManager::userProxy();
    constexpr int kRoom = 8001;
    HeroModel look;
    look.img = "earlier";
    user.AddHeroData(kRoom, look);
    Picture picture;
    picture.width = 4;
    picture.height = 6;
    // Four bytes for each pixel: 4 x 6 x 4 = 96, all of them 180.
    picture.rgba.assign(4 * 6 * 4, 180);
    std::string why;
    const std::string path = m_folder.File(RevealDialog::FinalName(kRoom));
    ASSERT_TRUE(Picture::SavePng(picture, path, why)) << why;

    server.Switch({{"fail", {"/images"}}});
    // Announced before the upload, because the failed request is expected to log one error.
    Log::ExpectErrors(1);
    RevealDialog::UploadCapture(kRoom, path);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(user.GetHeroData(kRoom)->img, "earlier");

    server.Switch({{"fail", nlohmann::json::array()}});
    RevealDialog::UploadCapture(kRoom, path);
    ASSERT_TRUE(Settle());
    const std::string img = user.GetHeroData(kRoom)->img;
    EXPECT_NE(img, "earlier");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: an address found further in gives npos, not 0.
    EXPECT_EQ(img.rfind(server.Url(), 0), 0u) << img;
    // The failed request counts too, so two uploads make exactly two posts and a retry would show
    // up here.
    EXPECT_EQ(server.CountRequests("POST /images"), 2);
}

} // namespace brindle::test
