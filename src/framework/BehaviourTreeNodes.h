// The nodes every tree may use besides the game's own: Sequence (children in order, until one
// fails), Selector (children in order, until one succeeds), Repeat (a child a given number of
// times, for ever, or until it succeeds), Wait (scaled seconds), WaitUntil (a condition child
// asked every frame), and the variable nodes SetVariable and CompareVariable (int, float, text).
#pragma once

#include "framework/BehaviourTree.h"

#include <optional>

namespace brindle {

class BtComposite : public BtNode {
public:
    explicit BtComposite(bool sequence) : m_sequence(sequence) {}
    bool TakesChildren() const override { return true; }
    size_t MinChildren() const override { return 1; }

protected:
    BtStatus OnStart(BtContext& context) override;
    BtStatus OnUpdate(BtContext& context) override;
    void OnEnd(BtContext& context, bool success, bool stopped) override;

private:
    BtStatus Run(BtContext& context);
    bool m_sequence;
    size_t m_current = 0;
};

class BtSequence final : public BtComposite {
public:
    BtSequence() : BtComposite(true) {}
};

class BtSelector final : public BtComposite {
public:
    BtSelector() : BtComposite(false) {}
};

class BtRepeat final : public BtNode {
public:
    enum class Mode { Count = 0, Forever = 1, UntilSuccess = 2 };
    Mode mode = Mode::Count;
    int count = 1;

    void Describe(BtParams& params) override;
    std::string Label() const override;
    bool TakesChildren() const override { return true; }
    size_t MinChildren() const override { return 1; }
    size_t MaxChildren() const override { return 1; }

protected:
    BtStatus OnStart(BtContext& context) override;
    BtStatus OnUpdate(BtContext& context) override;

private:
    BtStatus Iterate(BtContext& context);
    int m_done = 0;
    bool m_waitFrame = false;
};

class BtWait final : public BtNode {
public:
    float seconds = 1.f;
    void Describe(BtParams& params) override;
    std::string Label() const override;

protected:
    BtStatus OnStart(BtContext& context) override;
    BtStatus OnUpdate(BtContext& context) override;

private:
    float m_elapsed = 0.f;
};

class BtWaitUntil final : public BtNode {
public:
    bool TakesChildren() const override { return true; }
    size_t MinChildren() const override { return 1; }
    size_t MaxChildren() const override { return 1; }

protected:
    BtStatus OnStart(BtContext& context) override;
    BtStatus OnUpdate(BtContext& context) override;

private:
    BtStatus Ask(BtContext& context);
};

class BtSetVariable final : public BtNode {
public:
    std::string name;
    BtValueType type = BtValueType::Int;
    std::string value;
    void Describe(BtParams& params) override;
    std::string Label() const override;

protected:
    BtStatus OnStart(BtContext& context) override;
};

class BtCompareVariable final : public BtCondition {
public:
    std::string name;
    BtValueType type = BtValueType::Int;
    std::string value;
    BtCompareMethod checkType = BtCompareMethod::Equal;
    void Describe(BtParams& params) override;
    std::string Label() const override;

protected:
    bool Check(BtContext& context) override;
};

} // namespace brindle
