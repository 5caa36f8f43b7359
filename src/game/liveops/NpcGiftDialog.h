// The store's paged dialog of the NPCs' outfit packs (form 10632): one page per pack, its picture,
// price and bonus gems, arrows that wrap, and dots for the pages. A buy grants the pack's gems
// through the purchase claim and, in the purchase's own commit, the outfit: her look, the pack
// owned and pending, so that her exchange event is never offered afterwards.
#pragma once

#include "game/ui/BaseDialog.h"

#include <functional>
#include <memory>

namespace brindle {

class DRChangeNpcGift;
class PageView2;

class NpcGiftPanel : public Component {
public:
    std::string_view TypeName() const override { return "NpcGiftPanel"; }
    void SetData(int idx, int total, const DRChangeNpcGift& row);
    void SetConfirmClicked(std::function<void()> click);
    void UpdateDot(int idx, int total);
};

class NpcGiftDialog : public BaseDialog {
public:
    static constexpr int FormId = 10632;
    NpcGiftDialog();
    std::string_view TypeName() const override { return "NpcGiftDialog"; }
    // The whole outfit as her look.
    static void AddHeroData(const DRChangeNpcGift& row);
    PageView2* Pages() const;

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void UpdateUI(const std::vector<int>& items, int pageIdx);
    void Buy(std::shared_ptr<const DRChangeNpcGift> row);
};

} // namespace brindle
