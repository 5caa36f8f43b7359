/*
 * Measures the frame rate over short spans and shows it on an overlay canvas. Each frame ShowFPS
 * passes the clock's times to FpsCounter, and it rewrites the label only when the measurement
 * count has changed. A second label for the delay text stays hidden until its flag is set.
 */
#include "game/core/ShowFPS.h"

#include "engine/core/Format.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

namespace brindle {

FpsCounter::FpsCounter(float updateInterval) {
    // An interval of 0 or less leaves the field at 0, so every frame is measured.
    if (updateInterval > 0.f) m_UpdateInterval = updateInterval;
}

void FpsCounter::Update(float, float realElapseSeconds) {
    ++m_Frames;
    m_Accumulator += realElapseSeconds;
    m_TimeLeft -= realElapseSeconds;
    if (m_TimeLeft > 0.f) return;
    m_CurrentFps = m_Accumulator > 0.f ? static_cast<float>(m_Frames) / m_Accumulator : 0.f;
    m_Frames = 0;
    m_Accumulator = 0.f;
    // Adding rather than assigning carries the overshoot over. With 0.5 s and frames of 0.2 s, the
    // first frame measures at once and leaves 0.3; the third measures 2 / 0.4 = 5 and leaves 0.4.
    m_TimeLeft += m_UpdateInterval;
    ++m_measurements;
}

// The measurement count is kept, since ShowFPS compares it with the last one shown and a repeated
// number would leave old text on screen.
void FpsCounter::Reset() {
    m_CurrentFps = 0.f;
    m_Frames = 0;
    m_Accumulator = 0.f;
    m_TimeLeft = 0.f;
}

void FpsCounter::SetUpdateInterval(float interval) {
    if (interval <= 0.f) return;
    m_UpdateInterval = interval;
    Reset();
}

namespace {
constexpr float kFontSize = 40.f;
constexpr int kOverlayOrder = 32000;   // above every screen
const Color kRed{1.f, 0.f, 0.f, 1.f};
} // namespace

Label& ShowFPS::MakeLabel(std::string name) {
    // FpsOverlay must already exist, so OnCreate adds it before making any label.
    Node& overlay = *GetNode().FindChild("FpsOverlay");
    Node& node = overlay.AddChild(std::move(name));
    // Anchors and pivot sit at the top right corner, so negative positions move a label inwards.
    node.SetAnchors(Vec2(1.f), Vec2(1.f));
    node.SetPivot(Vec2(1.f));
    Label& label = node.AddComponent<Label>();
    label.SetFontSize(kFontSize);
    label.SetAlignment(TextAlign::UpperRight);
    label.SetWrap(false);
    label.SetColor(kRed);
    return label;
}

void ShowFPS::OnCreate() {
    Node& overlay = GetNode().AddChild("FpsOverlay");
    overlay.SetRect(true);
    overlay.AddComponent<Canvas>().sortingOrder = kOverlayOrder;
    // The read-out's box: 300 x 150, 50 from the right edge and 60 from the top.
    Label& fps = MakeLabel("Fps");
    fps.GetNode().SetAnchoredPosition(Vec2(-50.f, -60.f));
    fps.GetNode().SetSizeDelta(Vec2(300.f, 150.f));
    m_label = Ref<Label>(fps);
    Label& delay = MakeLabel("UdpDelay");
    delay.GetNode().SetAnchoredPosition(Vec2(0.f, -50.f));
    delay.GetNode().SetSizeDelta(Vec2(1000.f, 100.f));
    delay.GetNode().SetActive(false);
    m_delayLabel = Ref<Label>(delay);
}

std::string ShowFPS::Text() const { return Format("FPS: {0:F2}", m_FpsCounter.CurrentFps()); }

void ShowFPS::Update() {
    const Clock& clock = Clock::Instance();
    m_FpsCounter.Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
    if (m_FpsCounter.Measurements() != m_shown) {
        m_shown = m_FpsCounter.Measurements();
        if (Label* label = m_label.TryGet()) label->SetText(Text());
    }
    if (Label* delay = m_delayLabel.TryGet()) {
        delay->GetNode().SetActive(isShowUDPDelay);
        // The text is compared first so that an unchanged string is not set again each frame.
        if (isShowUDPDelay && delay->Text() != udpDelayText) delay->SetText(udpDelayText);
    }
}

} // namespace brindle
