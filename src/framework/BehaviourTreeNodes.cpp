// The runtime's own nodes: composites, waits and the variable nodes.
#include "framework/BehaviourTreeNodes.h"

#include "framework/BehaviourTreeAsset.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace brindle {

namespace {

// The words a tree file may use, each with the enum value it selects. The numbers must stay in
// step with BtRepeat::Mode here and BtValueType below.
constexpr EnumName kRepeatModes[] = {{"count", 0}, {"forever", 1}, {"untilSuccess", 2}};
constexpr EnumName kValueTypes[] = {{"int", 0}, {"float", 1}, {"text", 2}};

// A parameter's text as a value of the given type; none when it does not convert.
std::optional<BtValue> ValueOf(BtValueType type, const std::string& text) {
    // Borrows the conversion of Blackboard::Set: a scratch variable of the wanted type is made,
    // the text is set on it, and the converted value is read back.
    Blackboard scratch;
    // Each branch is wrapped in BtValue because the branches need one common type; the literal
    // inside decides whether the variable is an int, a float or a text.
    scratch.Add("v", type == BtValueType::Int ? BtValue(0) : type == BtValueType::Float ? BtValue(0.f) : BtValue(std::string()));
    if (!scratch.Set("v", text)) return std::nullopt;
    return scratch.Find("v")->value;
}

} // namespace

// ---- Composites -----------------------------------------------------------------------------------

BtStatus BtComposite::OnStart(BtContext& context) {
    m_current = 0;
    return Run(context);
}

BtStatus BtComposite::OnUpdate(BtContext& context) { return Run(context); }

void BtComposite::OnEnd(BtContext&, bool, bool) { m_current = 0; }

// Children that end at once run in the same frame; the first that runs on holds the composite.
BtStatus BtComposite::Run(BtContext& context) {
    const BtStatus goOn = m_sequence ? BtStatus::Success : BtStatus::Failure;
    while (m_current < Children().size()) {
        const BtStatus status = Children()[m_current]->Tick(context);
        // The child's tick may have stopped the tree or ended this composite, and OnEnd has then
        // already reset m_current. Leaving at once keeps the loop from moving the index or
        // starting another child.
        if (!context.tree.IsRunning() || !IsRunning()) return BtStatus::Failure;
        if (status == BtStatus::Running) return BtStatus::Running;
        if (status != goOn) return status;
        ++m_current;
    }
    return goOn;
}

void BtRepeat::Describe(BtParams& params) {
    params.Enum("mode", mode, kRepeatModes).Int("count", count);
}

BtStatus BtRepeat::OnStart(BtContext& context) {
    m_done = 0;
    m_waitFrame = false;
    return Iterate(context);
}

BtStatus BtRepeat::OnUpdate(BtContext& context) {
    m_waitFrame = false;
    return Iterate(context);
}

// One pass of the child at most per frame, so a child that ends at once never spins a frame.
BtStatus BtRepeat::Iterate(BtContext& context) {
    // A count of zero or less succeeds here without the child being ticked at all.
    if (mode == Mode::Count && m_done >= count) return BtStatus::Success;
    BtNode& child = *Children().front();
    const BtStatus status = child.Tick(context);
    // As in BtComposite::Run, the tick may have ended this node or the tree, so the pass is not
    // counted.
    if (!context.tree.IsRunning() || !IsRunning()) return BtStatus::Failure;
    if (status == BtStatus::Running) return BtStatus::Running;
    ++m_done;
    if (mode == Mode::UntilSuccess && status == BtStatus::Success) return BtStatus::Success;
    // Checked again after the pass, so the last one ends the node in the same frame instead of one
    // frame later.
    if (mode == Mode::Count && m_done >= count) return BtStatus::Success;
    return BtStatus::Running;
}

std::string BtRepeat::Label() const {
    switch (mode) {
    case Mode::Forever: return "Repeat forever";
    case Mode::UntilSuccess: return "Repeat until success";
    default: return fmt::format("Repeat {} times", count);
    }
}

// ---- Waits ----------------------------------------------------------------------------------------

void BtWait::Describe(BtParams& params) { params.Float("seconds", seconds); }

BtStatus BtWait::OnStart(BtContext&) {
    // Time is counted from the first update, not from the start itself. With seconds=0.5 and
    // frames of 0.2 the sum runs 0.2, 0.4, 0.6, and the third update ends the wait.
    m_elapsed = 0.f;
    return seconds <= 0.f ? BtStatus::Success : BtStatus::Running;
}

BtStatus BtWait::OnUpdate(BtContext& context) {
    m_elapsed += context.deltaTime;
    return m_elapsed >= seconds ? BtStatus::Success : BtStatus::Running;
}

std::string BtWait::Label() const { return fmt::format("Wait {}s", seconds); }

BtStatus BtWaitUntil::OnStart(BtContext& context) { return Ask(context); }
BtStatus BtWaitUntil::OnUpdate(BtContext& context) { return Ask(context); }

// A failing child counts as not yet, so Failure becomes Running and the child is ticked again at
// the next update. Failure comes out only when the tick ended this node or the tree.
BtStatus BtWaitUntil::Ask(BtContext& context) {
    const BtStatus status = Children().front()->Tick(context);
    if (!context.tree.IsRunning() || !IsRunning()) return BtStatus::Failure;
    return status == BtStatus::Success ? BtStatus::Success : BtStatus::Running;
}

// ---- Variables ------------------------------------------------------------------------------------

void BtSetVariable::Describe(BtParams& params) {
    params.Text("name", name).Enum("type", type, kValueTypes).Text("value", value);
}

BtStatus BtSetVariable::OnStart(BtContext& context) {
    // Converted at each start and not once at load, because a bound parameter can hold another
    // text by then. Text that does not convert and a variable the tree refuses to set both end in
    // the warning below.
    const std::optional<BtValue> parsed = ValueOf(type, value);
    if (!parsed || !context.tree.SetVariable(name, *parsed)) {
        Log::Warning("[Guide] {}: cannot set the variable '{}' to '{}'", Origin(), name, value);
        return BtStatus::Failure;
    }
    return BtStatus::Success;
}

std::string BtSetVariable::Label() const { return fmt::format("{} = {}", name, value); }

void BtCompareVariable::Describe(BtParams& params) {
    params.Text("name", name).Enum("type", type, kValueTypes).Text("value", value).Enum("checkType", checkType,
                                                                                          BtCompareMethodNames());
}

// Compares in the type the node names, not the one the variable was declared with. A missing
// variable, or a side that does not convert to that type, answers false.
bool BtCompareVariable::Check(BtContext& context) {
    const Blackboard::Variable* var = context.tree.FindVariable(name);
    const std::optional<BtValue> right = ValueOf(type, value);
    if (!var || !right) return false;
    Blackboard left;
    // Seeding `left` with the right-hand value only fixes its type; Set then converts the variable
    // into it. Both sides thus hold the same alternative, which the std::get calls below rely on,
    // as they throw on any other.
    left.Add("v", *right);
    if (!left.Set("v", var->value)) return false;
    const BtValue& l = left.Find("v")->value;
    switch (type) {
    case BtValueType::Int: return BtCompare(checkType, std::get<int>(l), std::get<int>(*right));
    case BtValueType::Float: return BtCompare(checkType, std::get<float>(l), std::get<float>(*right));
    case BtValueType::Text: return BtCompare(checkType, std::get<std::string>(l), std::get<std::string>(*right));
    }
    return false;
}

std::string BtCompareVariable::Label() const { return fmt::format("{} {} {}", name, BtCompareSign(checkType), value); }

// These names are what tree files write, matched exactly, so renaming one breaks the files that
// use it. Each registration needs a source line of its own, since __LINE__ is part of the variable
// the macro declares.
BRINDLE_REGISTER_BT_NODE(BtSequence, "Sequence");
BRINDLE_REGISTER_BT_NODE(BtSelector, "Selector");
BRINDLE_REGISTER_BT_NODE(BtRepeat, "Repeat");
BRINDLE_REGISTER_BT_NODE(BtWait, "Wait");
BRINDLE_REGISTER_BT_NODE(BtWaitUntil, "WaitUntil");
BRINDLE_REGISTER_BT_NODE(BtSetVariable, "SetVariable");
BRINDLE_REGISTER_BT_NODE(BtCompareVariable, "CompareVariable");

} // namespace brindle
