// A paint stroke without end: the heroine's rig from the built content package under a world
// camera framed on her face, the lipstick row's mask on her lips with its stroke texture, and
// the lipstick moved in a zigzag over them every frame, so each frame stamps the stroke, samples
// the coverage grid and draws the wiped mask. When the lips are covered the mask is wiped and
// painted again.
#include "FrameRun.h"

#include "game/makeover/paint/EraseHelper.h"
#include "game/makeover/paint/EraseTool.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRSkinPaintInfo.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace brindle::bench {

namespace {

constexpr int kLipstickRow = 1021;
constexpr const char* kHeroine = "heroine/Hero#6000";
constexpr const char* kMaskPicture = "Art/heroine/ChapterTools/Lips/lips_bare";
// The make-up framing of the heroine: her face fills the view.
const Vec3 kFaceCamera(0.f, 1040.f, -230.f);
constexpr float kFaceHalfHeight = 260.f;
constexpr float kStrokeHalfWidth = 24.f;
constexpr float kStrokeHalfHeight = 8.f;
constexpr float kStrokesPerSecond = 3.f;

bool LoadPaintRows() {
    std::ifstream in("content/tables/makeover/SkinPaintInfo.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string rows = text.str();
    const auto result = DataTables::Main().LoadDataTable(
        "SkinPaintInfo", "SkinPaintInfo.txt", {reinterpret_cast<const std::uint8_t*>(rows.data()), rows.size()});
    return in && result && result->ok;
}

// Moves the tool over the lips in a zigzag and paints the mask again once it is covered.
class StrokeDriver : public Component {
public:
    std::string_view TypeName() const override { return "StrokeDriver"; }
    Ref<EraseTool> tool;
    Ref<EraseHelper> mask;
    std::shared_ptr<const DRSkinPaintInfo> row;
    float time = 0.f;
    int covers = 0;

    void Attach() {
        EraseTool* t = tool.TryGet();
        EraseHelper* m = mask.TryGet();
        if (!t || !m || !row) return;
        Ref<StrokeDriver> self(*this);
        m->AttachTool(*t, *row, nullptr, nullptr, nullptr, [self] {
            if (StrokeDriver* d = self.TryGet()) d->Recover();
        }, nullptr);
        t->SetEnableTool(true);
        t->OnDragBegin.Invoke();
    }

protected:
    void Update() override {
        EraseTool* t = tool.TryGet();
        EraseHelper* m = mask.TryGet();
        if (!t || !m) return;
        // Around the lips as they are now: the mask follows her head bone.
        const Vec3 centre = m->GetNode().WorldPosition();
        time += 1.f / 60.f;
        const float phase = time * kStrokesPerSecond;
        const float x = centre.x + kStrokeHalfWidth * std::sin(phase * 3.14159265f);
        const float y = centre.y + kStrokeHalfHeight * std::sin(phase * 0.37f * 3.14159265f);
        t->GetNode().SetWorldPosition(Vec3(x, y, 0.f));
    }

private:
    void Recover() {
        ++covers;
        if (EraseHelper* m = mask.TryGet()) {
            m->DetachTool();
            m->ResetRTCamera();
        }
        Attach();
    }
};

struct PaintScene {
    Node* root = nullptr;
    Ref<StrokeDriver> driver;

    bool Build() {
        if (!Assets::Instance().Exists(std::string("templates/") + kHeroine + ".xml") || !Sprites::Exists(kMaskPicture)) {
            Log::Error("paint stroke: the heroine or her lips' mask is not in the content package {} (build the content first)",
                       Assets::Instance().PackageRoot());
            return false;
        }
        if (!LoadPaintRows()) {
            Log::Error("paint stroke: cannot load the paint rows");
            return false;
        }
        auto row = DataTables::Main().GetDataRow<DRSkinPaintInfo>(kLipstickRow);
        auto heroine = TemplateLibrary::Instance().Load(kHeroine);
        if (!row || !heroine) return false;
        Scene& scene = World::Instance().Launcher();
        root = &scene.CreateRoot("PaintBench");
        Node& camNode = root->AddChild("Camera");
        camNode.SetLocalPosition(kFaceCamera);
        Camera& camera = camNode.AddComponent<Camera>();
        camera.orthographicSize = kFaceHalfHeight;
        Node& hero = heroine->Instantiate(root);
        Node* lips = hero.Find("Face/Lips");
        if (!lips) return false;
        SpriteRenderer* picture = lips->GetComponent<SpriteRenderer>();
        if (!picture) picture = &lips->AddComponent<SpriteRenderer>();
        picture->SetSprite(Sprites::Find(kMaskPicture));
        EraseHelper& mask = lips->AddComponent<EraseHelper>();
        Node& toolNode = root->AddChild("Lipstick");
        EraseTool& tool = toolNode.AddComponent<EraseTool>();
        auto& d = root->AddComponent<StrokeDriver>();
        d.tool = Ref<EraseTool>(tool);
        d.mask = Ref<EraseHelper>(mask);
        d.row = row;
        d.Attach();
        driver = Ref<StrokeDriver>(d);
        return true;
    }

    void Teardown() {
        if (StrokeDriver* d = driver.TryGet()) Log::Info("paint stroke: the lips covered {} times", d->covers);
        if (root) root->Destroy();
        root = nullptr;
        DataTables::Main().DestroyAllDataTables();
    }
};

FrameStats RunPaintStroke() {
    PaintScene scene;
    return RunFrameCase("paint-stroke", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kPaint{"paint-stroke", &RunPaintStroke, 2};

} // namespace

} // namespace brindle::bench
