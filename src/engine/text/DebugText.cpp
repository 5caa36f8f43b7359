/*
 * Lends out labels from a pool, so a line of text is shown with one call and nothing for the
 * caller to keep. Show() takes the next label, sets its place, look and text and turns it on; the
 * end-of-frame pass hides the labels past the `used` count and starts the count again. The system
 * adds itself to the world on first use.
 */
#include "engine/text/DebugText.h"

#include "engine/render/Canvas.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasScaler.h"

#include <vector>

namespace brindle {

namespace {

constexpr int kAboveEverything = 32000;
constexpr Vec2 kDesignCanvas{750.f, 1624.f};
constexpr Vec2 kLineBox{740.f, 120.f};

// Keeps a pool of labels under an overlay canvas of its own; a label not asked for this frame is
// hidden when the frame ends.
class DebugTextSystem : public System {
public:
    Ref<Node> root;
    std::vector<Ref<Label>> labels;
    size_t used = 0;
    bool installed = false;

    Node& Root() {
        if (!root) {
            Node& node = World::Instance().Persistent().CreateRoot("DebugText");
            node.SetRect(true);
            node.SetLayer(Layer::UI);
            auto& canvas = node.AddComponent<Canvas>();
            canvas.overrideSorting = true;
            canvas.sortingOrder = kAboveEverything;
            auto& scaler = node.AddComponent<CanvasScaler>();
            scaler.SetReferenceSize(kDesignCanvas);
            root = Ref<Node>(node);
            labels.clear();
        }
        return *root;
    }

    Label& Next() {
        Node& parent = Root();
        if (used == labels.size() || !labels[used]) {
            Node& node = parent.AddChild("Line");
            // Both anchors sit at (0, 0), so the canvas point given to Show() is measured from
            // that one corner.
            node.SetAnchors({0.f, 0.f}, {0.f, 0.f});
            node.SetSizeDelta(kLineBox);
            auto& label = node.AddComponent<Label>();
            label.SetRaycastTarget(false);
            label.SetRichTextEnabled(false);
            label.SetWrap(false);
            if (used == labels.size()) labels.emplace_back(label);
            else labels[used] = Ref<Label>(label);
        }
        return *labels[used++];
    }

    void EndOfFrame() override {
        // With five lines last frame and three in this one, `used` is 3 and labels 3 and 4 are
        // hidden.
        for (size_t i = used; i < labels.size(); ++i)
            if (labels[i] && labels[i]->GetNode().ActiveSelf()) labels[i]->GetNode().SetActive(false);
        used = 0;
    }
};

DebugTextSystem& TheSystem() {
    // The world is given this object's address, so it is a static that stays put, and `installed`
    // keeps it from being added twice.
    static DebugTextSystem system;
    if (!system.installed) {
        system.installed = true;
        World::Instance().AddSystem(SystemOrder::Particles + 50, &system);
    }
    return system;
}

Vec2 PivotOf(TextAlign align) {
    const int index = static_cast<int>(align);
    const float x = (index % 3) * 0.5f;
    const float y = 1.f - (index / 3) * 0.5f;
    return {x, y};
}

} // namespace

namespace DebugText {

// A pooled label still carries the settings of its last use, so each one that can vary is set
// again here.
void Show(std::string_view text, Vec2 canvasPoint, Color color, float fontSize, TextAlign align) {
    Label& label = TheSystem().Next();
    Node& node = label.GetNode();
    node.SetPivot(PivotOf(align));
    node.SetAnchoredPosition(canvasPoint);
    label.SetAlignment(align);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetText(std::string(text));
    if (!node.ActiveSelf()) node.SetActive(true);
}

size_t ShownCount() { return TheSystem().used; }

} // namespace DebugText

} // namespace brindle
