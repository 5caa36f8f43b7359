// The two activities that follow the game server: `OperatingGiftActivity` keeps the bundles the
// server switches on and off (each tied to an activity row of kind 10, counting its own time on
// the device clock from the answer), and `OpR21Activity` fetches the player's standing and inbox
// (spending tier, core and top player, messages) and posts what the player did with them. A
// failed call changes nothing.
#pragma once

#include "game/competitions/inbox/CorePlayerMsg.h"
#include "game/liveops/AbstractActivity.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

// One server bundle; `ActivityInfo` is attached here and never stored or sent.
struct BundlePack {
    int id = 0;
    bool enabled = false;
    int remainingTimeInSeconds = 0;
    bool purchased = false;
    std::shared_ptr<const DRActivityInfo> ActivityInfo;
};

class OperatingGiftActivity final : public AbstractActivity {
public:
    static constexpr std::string_view kPath = "/activities/op5/dynamic";
    static constexpr int kRetries = 5;

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::OperatingGift; }
    bool IsEnabled() const override;
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    void CheckActivity() override;
    void OnNotifyPurchase(const std::string& productId) override;

    void UpdateActivityData();
    void BundleActivityInfo();
    // The home's lookup: none when disabled, or bought on a row that sells once.
    const BundlePack* FindActivity(int activityId) const;
    // Marks the bundle of that row bought, here and in the common save.
    void MarkPurchased(int activityId);
    // The pop-up's lookups keep a bought bundle whose row sells any number of times.
    const BundlePack* GetEnableActivity(int activityId) const;
    const BundlePack* GetAnyEnableActivity() const;
    int GetRemainTime(const BundlePack* pack) const;
    const std::vector<BundlePack>& DataOP5() const { return m_DataOP5s; }
    // Replaces the bundles from an answer's data (a JSON array) and keeps them in the common save.
    bool SetFromAnswer(const std::string& dataJson);
    // The bundles an answer's data lists, in order; none when it is no list.
    static std::optional<std::vector<BundlePack>> ReadBundles(std::string_view dataJson);

    int openGrade = 0;
    int64_t requestTimeStamp = 0;

private:
    void LoadSaved();
    std::vector<BundlePack> m_DataOP5s;
    std::vector<std::shared_ptr<const DRActivityInfo>> m_GiftInfos;
};


class OpR21Activity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 33;
    static constexpr std::string_view kPath = "/messages";
    static constexpr std::string_view kInteractionPath = "/messages/user-interaction";
    static constexpr int kRetries = 5;

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::OpR21; }
    bool NeedBubble() const override { return true; }
    int GetRedPointNum() const override { return newMsgNum; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    void CheckActivity() override { UpdateMessages(); }

    void UpdateMessages();
    // What an answer's data says: the spending tier (0 leaves the stored one), the player's
    // standing and, when it lists any, the messages in order.
    struct Answer {
        int iapLevel = 0;
        bool isCorePlayer = false;
        bool isLegendPlayer = false;
        std::optional<std::vector<CorePlayerMsgData>> messages;
    };
    // None when the data is no object.
    static std::optional<Answer> ReadAnswer(std::string_view dataJson);
    // Applies an answer's data; false when it does not read (nothing changes then).
    bool ApplyAnswer(const std::string& dataJson);
    void CheckNewMsg();
    // Posts one interaction per message, together; the answer is not used.
    void HandleMessages(const std::vector<std::pair<std::string, std::string>>& actions);
    void HandleMessages(const std::vector<CorePlayerMsgData>& datas, const std::string& action);
    void HandleMessages(const CorePlayerMsgData& data, const std::string& action);

    std::vector<CorePlayerMsgData> msgList;
    int newMsgNum = 0;
};

} // namespace brindle
