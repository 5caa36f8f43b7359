// The kit gallery of scripted runs: four tabs show every kit part, the list, paging, layout and
// text widgets, buttons that fire each toast, the confirmation dialog, each transition, three
// queued dialogs, a loading that fails at once, the music switch, the coin sound and a fly of
// coins onto its counter, and every text and picture effect, with a switch that blurs the
// screen. Only the test pack's templates use these classes.
#pragma once
#include "game/ui/BaseDialog.h"
#include "game/ui/GuiForm.h"
#include "game/ui/widgets/BetterScrollList.h"

#include "engine/render/RenderTexture.h"

#include <vector>

namespace brindle {

class Label;

// A row of the gallery's list: the item's number in words.
class UIGalleryCell : public Component, public IBetterScrollListItem<int> {
public:
    Ref<Label> caption;
    void SetData(const int& data) override;
    std::string_view TypeName() const override { return "UIGalleryCell"; }
};

class UIGalleryList : public BetterScrollList<UIGalleryCell, int> {
public:
    float spacing() const override { return 10.f; }
    ListMargin margin() const override { return {4.f, 4.f, 4.f, 4.f}; }
    std::string_view TypeName() const override { return "UIGalleryList"; }
};

class UIGalleryForm : public GuiForm {
public:
    static constexpr int FormId = 19001;
    // The queue dialogs, mutex: each opens when the one before it closes.
    static constexpr int QueueFormIds[] = {19002, 19003, 19004};
    static constexpr int CoinsPerFly = 50;
    UIGalleryForm();

protected:
    void OnOpen(const UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void ShowPage(int page);
    // The sprite outline sample: a world sprite drawn by a camera of its own into a picture.
    void BuildCapture();
    // Draws the interface through a camera with a blur, or back as it was.
    void SetBlur(bool on);
    void ChangeVisibleLetters(int by);
    void StartTyping();
    void FlyCoins();
    std::vector<int> m_items;
    int m_coins = 1250;
    RenderTexturePtr m_capture;
    Ref<Node> m_captureRig;
    Ref<Node> m_blurCamera;
    bool m_blurred = false;
};

// A queued dialog of the gallery: its title names its place in the queue; OK and the close
// button close it.
class UIGalleryQueue : public BaseDialog {
public:
    UIGalleryQueue();
    std::string_view TypeName() const override { return "UIGalleryQueue"; }

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
