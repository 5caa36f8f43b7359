// The activities of features still to come. Each is registered under its kind so that the
// registry's order and getters stand as they will, and answers "no event running" until its
// feature replaces it with the real class.
#pragma once

#include "game/liveops/AbstractActivity.h"

namespace brindle {

class CollectActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::Collect; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

class NewbieGiftActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::Newbie; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

// The win streak (activity row 8): switched on from a level; the count lives in the match save.
class ContinueWinActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 8;
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::ContinueWin; }
    // Row 8 enabled and the saved current level at or above its floor.
    bool IsEnabled() const override;
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    // Enabled and a saved streak above 0.
    bool HasReward() const;
};

class UserLayerActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::UserLayer; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

class BundlePackActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::BundlePack; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

class PiggyBankActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::PiggyBank; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

class GamePassActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::GamePass; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    // PENDING(store): whether the running pass started with this run (its guide then takes over).
    bool IsNewPass() const { return false; }
    // PENDING(store): starts the pass's guide when it is due; answers whether it started.
    bool _CheckForGuide() { return false; }
    // PENDING(store): starts the pass's guide when it is due.
    void CheckForGuide() {}
};

class AddStepActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::AddStep; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

class OperatingGiftActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::OperatingGift; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

class VIPActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::VIP; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

class OpR21Activity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::OpR21; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

class NPCGiftActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::NPCGift; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

class MatchActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::Match; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    // PENDING(competitions): shows the match event's tussle dialog when a round waits for the player.
    void CheckTussleDialog() {}
};

class RecommendPackActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::IAPPack; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
};

} // namespace brindle
