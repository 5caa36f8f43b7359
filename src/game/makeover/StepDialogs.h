// The small forms of a makeover task: the feedback bubble after a task (10600, closed by the
// next tap anywhere), buying one outfit piece that has a price (10614), offering missing outfit
// coins for gems (10650) and the gift-box animation (10605).
#pragma once

#include "game/makeover/TaskFeedbackData.h"
#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/GuiForm.h"

#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;

class TaskFeedbackDialog : public GuiForm {
public:
    static constexpr int kFormId = 10600;
    std::string_view TypeName() const override { return "TaskFeedbackDialog"; }
    std::shared_ptr<TaskFeedbackData> m_Data;

protected:
    void OnOpen(const UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    uint64_t m_openFrame = 0;
};

class BuySkinDialog : public BaseDialog {
public:
    static constexpr int kFormId = 10614;
    BuySkinDialog();
    std::string_view TypeName() const override { return "BuySkinDialog"; }
    std::vector<ItemData> costItems;
    std::function<void()> buySkinCB;

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_DiamondBtn();
    int m_skinId = 0;
    bool m_buying = false;
};

class ExchangeOutfitDialog : public BaseDialog {
public:
    static constexpr int kFormId = 10650;
    static constexpr int kOutfitCoin = 27;
    static constexpr int kGems = 2;
    static constexpr int kCoinsPerGem = 2;
    ExchangeOutfitDialog();
    std::string_view TypeName() const override { return "ExchangeOutfitDialog"; }

    Ref<CasualCurrencyGroup> m_CasualCurrency;
    std::optional<ItemData> itemData;
    int skinId = 0;
    std::function<void()> buySkinCB;
    bool isExchanging = false;

    // Gems for the missing outfit coins: two coins a gem, rounded down.
    static int GemsFor(int missing) { return missing > 0 ? missing / kCoinsPerGem : 0; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnClick_ConfirmBtn();
};

class PartFinishDialog : public BaseDialog {
public:
    static constexpr int kFormId = 10605;
    PartFinishDialog();
    std::string_view TypeName() const override { return "PartFinishDialog"; }
    bool m_ClickDisable = true;

protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine ShowTap();
};

} // namespace brindle
