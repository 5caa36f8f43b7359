/*
 * Runs behaviour trees and the typed variables that feed them. Update ticks the root, and
 * BtNode::Tick copies bound variables into a node's parameters as it starts, then drives its
 * start, update and end hooks by its running flag. Lookups try the tree's own blackboard, then its
 * parent. Parameters are reached through a kind and an untyped member pointer, so asset text and
 * variable values each go through one switch. Stopping runs from the children up, and a tree
 * disposed during its own tick is parked in a shared list until that tick has unwound.
 */
#include "framework/BehaviourTree.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace brindle {

namespace {

// The numbers must match the values of BtCompareMethod, since ParseEnum stores them straight into
// the enum's member.
constexpr EnumName kCompareNames[] = {
    {"equal", 0}, {"greater", 1}, {"less", 2}, {"greaterOrEqual", 3}, {"lessOrEqual", 4},
};

std::unique_ptr<Blackboard>& GlobalSlot() {
    static std::unique_ptr<Blackboard> global;
    return global;
}

// Accepts the text only when the number fills it: " 12 " gives 12, "12abc" fails. On failure `out`
// may already hold the leading number, so callers must go by the result.
template <class T> bool ParseNumber(std::string_view text, T& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Empty text gives no parts, while an empty stretch between separators counts as one: "1,,2" gives
// "1", "" and "2". The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Names win over numbers; with the comparison table "greater" and "1" both give 1.
bool ParseEnum(EnumTable names, std::string_view text, int& out) {
    if (const EnumName* byName = FindEnumName(names, text)) {
        out = byName->value;
        return true;
    }
    return ParseNumber(text, out);
}

} // namespace

// ---- Comparisons ----------------------------------------------------------------------------------

EnumTable BtCompareMethodNames() { return kCompareNames; }

bool BtCompare(BtCompareMethod method, int left, int right) {
    switch (method) {
    case BtCompareMethod::Equal: return left == right;
    case BtCompareMethod::Greater: return left > right;
    case BtCompareMethod::Less: return left < right;
    case BtCompareMethod::GreaterOrEqual: return left >= right;
    case BtCompareMethod::LessOrEqual: return left <= right;
    }
    // Reached only by a value outside the enum, which a number in an asset can produce.
    return false;
}

bool BtCompare(BtCompareMethod method, float left, float right, float tolerance) {
    const bool equal = std::fabs(left - right) <= tolerance;
    switch (method) {
    case BtCompareMethod::Equal: return equal;
    case BtCompareMethod::Greater: return !equal && left > right;
    case BtCompareMethod::Less: return !equal && left < right;
    case BtCompareMethod::GreaterOrEqual: return equal || left > right;
    case BtCompareMethod::LessOrEqual: return equal || left < right;
    }
    return false;
}

// Orders texts by character, not by numeric value, so "10" is less than "9". The order is reduced
// to -1, 0 or 1 and compared with 0 by the int overload.
bool BtCompare(BtCompareMethod method, const std::string& left, const std::string& right) {
    const int order = left.compare(right);
    return BtCompare(method, order < 0 ? -1 : (order > 0 ? 1 : 0), 0);
}

std::string_view BtCompareSign(BtCompareMethod method) {
    switch (method) {
    case BtCompareMethod::Equal: return "==";
    case BtCompareMethod::Greater: return ">";
    case BtCompareMethod::Less: return "<";
    case BtCompareMethod::GreaterOrEqual: return ">=";
    case BtCompareMethod::LessOrEqual: return "<=";
    }
    return "?";
}

// ---- Blackboards ----------------------------------------------------------------------------------

Blackboard* Blackboard::Global() { return GlobalSlot().get(); }

// The old blackboard is destroyed here, so pointers to it or to its variables dangle afterwards.
Blackboard& Blackboard::CreateGlobal() {
    GlobalSlot() = std::make_unique<Blackboard>();
    return *GlobalSlot();
}

void Blackboard::DestroyGlobal() { GlobalSlot().reset(); }

BtValueType BtTypeOf(const BtValue& value) {
    if (std::holds_alternative<int>(value)) return BtValueType::Int;
    if (std::holds_alternative<float>(value)) return BtValueType::Float;
    return BtValueType::Text;
}

std::string BtValueText(const BtValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
    return std::get<std::string>(value);
}

void Blackboard::Add(std::string name, BtValue value) {
    // The type is read before the value is moved away.
    const BtValueType type = BtTypeOf(value);
    m_vars[std::move(name)] = Variable{type, std::move(value)};
}

bool Blackboard::Has(std::string_view name) const { return m_vars.find(name) != m_vars.end(); }

const Blackboard::Variable* Blackboard::Find(std::string_view name) const {
    const auto it = m_vars.find(name);
    return it == m_vars.end() ? nullptr : &it->second;
}

// Keeps the variable's type for life: each case writes the alternative that matches var.type,
// whatever kind comes in. Text is parsed into a local first, so "2.5" sent to an Int variable
// fails and leaves the old value in place.
bool Blackboard::Set(std::string_view name, const BtValue& value) {
    const auto it = m_vars.find(name);
    if (it == m_vars.end()) return false;
    Variable& var = it->second;
    switch (var.type) {
    case BtValueType::Int:
        if (const int* i = std::get_if<int>(&value)) var.value = *i;
        else if (const float* f = std::get_if<float>(&value)) var.value = static_cast<int>(*f);
        else {
            int parsed = 0;
            if (!ParseNumber(std::get<std::string>(value), parsed)) return false;
            var.value = parsed;
        }
        return true;
    case BtValueType::Float:
        if (const float* f = std::get_if<float>(&value)) var.value = *f;
        else if (const int* i = std::get_if<int>(&value)) var.value = static_cast<float>(*i);
        else {
            float parsed = 0.f;
            if (!ParseNumber(std::get<std::string>(value), parsed)) return false;
            var.value = parsed;
        }
        return true;
    case BtValueType::Text:
        var.value = BtValueText(value);
        return true;
    }
    return false;
}

// A float variable of 2.5 reads as 2, but a text variable "2.5" gives the fallback, because text
// has to be a whole number.
int Blackboard::GetInt(std::string_view name, int fallback) const {
    const Variable* var = Find(name);
    if (!var) return fallback;
    if (const int* i = std::get_if<int>(&var->value)) return *i;
    if (const float* f = std::get_if<float>(&var->value)) return static_cast<int>(*f);
    int parsed = fallback;
    // `parsed` cannot be returned on failure: for "12abc" it already holds 12.
    return ParseNumber(std::get<std::string>(var->value), parsed) ? parsed : fallback;
}

float Blackboard::GetFloat(std::string_view name, float fallback) const {
    const Variable* var = Find(name);
    if (!var) return fallback;
    if (const float* f = std::get_if<float>(&var->value)) return *f;
    if (const int* i = std::get_if<int>(&var->value)) return static_cast<float>(*i);
    float parsed = fallback;
    return ParseNumber(std::get<std::string>(var->value), parsed) ? parsed : fallback;
}

std::string Blackboard::GetText(std::string_view name, std::string fallback) const {
    const Variable* var = Find(name);
    return var ? BtValueText(var->value) : fallback;
}

// ---- Parameters -----------------------------------------------------------------------------------

bool BtParamFromText(const BtParam& param, std::string_view text, std::string& error) {
    // The casts below rely on `kind` naming the real type behind `member`, as the BtParams helpers
    // set it up. Enum members are written as ints, which is why those helpers check the size.
    switch (param.kind) {
    case BtParamKind::Int:
        if (ParseNumber(text, *static_cast<int*>(param.member))) return true;
        error = fmt::format("'{}' is not a whole number", text);
        return false;
    case BtParamKind::Float:
        if (ParseNumber(text, *static_cast<float*>(param.member))) return true;
        error = fmt::format("'{}' is not a number", text);
        return false;
    case BtParamKind::Bool:
        // Unlike numbers, these words are matched without trimming, so " true" is refused.
        if (text == "true" || text == "1") *static_cast<bool*>(param.member) = true;
        else if (text == "false" || text == "0") *static_cast<bool*>(param.member) = false;
        else {
            error = fmt::format("'{}' is not true or false", text);
            return false;
        }
        return true;
    case BtParamKind::Text:
        *static_cast<std::string*>(param.member) = std::string(text);
        return true;
    case BtParamKind::Enum:
        if (ParseEnum(param.names, text, *static_cast<int*>(param.member))) return true;
        error = fmt::format("'{}' is not one of the names of {}", text, param.name);
        return false;
    case BtParamKind::Vec2: {
        const auto parts = Split(text, ',');
        Vec2& v = *static_cast<Vec2*>(param.member);
        // Exactly two parts are needed; "1, 2.5" works because ParseNumber trims each. x is
        // written before y is parsed, so a bad y leaves the new x behind.
        if (parts.size() == 2 && ParseNumber(parts[0], v.x) && ParseNumber(parts[1], v.y)) return true;
        error = fmt::format("'{}' is not a point x,y", text);
        return false;
    }
    case BtParamKind::IntList:
    case BtParamKind::EnumList: {
        auto& list = *static_cast<std::vector<int>*>(param.member);
        // The asset's text replaces any default entries, and empty text succeeds with an empty
        // list. A bad entry ends the read with the earlier ones kept: "1,x,3" leaves 1.
        list.clear();
        for (std::string_view part : Split(text, ',')) {
            int value = 0;
            const bool ok = param.kind == BtParamKind::IntList ? ParseNumber(part, value) : ParseEnum(param.names, part, value);
            if (!ok) {
                error = fmt::format("'{}' in the list of {} is not a {}", part, param.name,
                                    param.kind == BtParamKind::IntList ? "whole number" : "known name");
                return false;
            }
            list.push_back(value);
        }
        return true;
    }
    case BtParamKind::TextList: {
        auto& list = *static_cast<std::vector<std::string>*>(param.member);
        list.clear();
        // Splitting on '|' lets an entry contain commas: "a,b|c" gives "a,b" and "c".
        for (std::string_view part : Split(text, '|')) list.emplace_back(part);
        return true;
    }
    }
    return false;
}

bool BtParamBindable(const BtParam& param, BtValueType& type) {
    switch (param.kind) {
    case BtParamKind::Int:
    case BtParamKind::Bool:
    case BtParamKind::Enum: type = BtValueType::Int; return true;
    case BtParamKind::Float: type = BtValueType::Float; return true;
    case BtParamKind::Text: type = BtValueType::Text; return true;
    // Points and lists have no matching variable type; `type` is left untouched.
    default: return false;
    }
}

// Numbers convert between int and float, so 0.7 bound to an Int gives 0, but a Bool takes ints
// alone. Text is never parsed into a number here, while a Text parameter accepts any value.
bool BtParamFromValue(const BtParam& param, const BtValue& value) {
    switch (param.kind) {
    case BtParamKind::Int:
    case BtParamKind::Enum:
        if (const int* i = std::get_if<int>(&value)) *static_cast<int*>(param.member) = *i;
        else if (const float* f = std::get_if<float>(&value)) *static_cast<int*>(param.member) = static_cast<int>(*f);
        else return false;
        return true;
    case BtParamKind::Bool:
        if (const int* i = std::get_if<int>(&value)) *static_cast<bool*>(param.member) = *i != 0;
        else return false;
        return true;
    case BtParamKind::Float:
        if (const float* f = std::get_if<float>(&value)) *static_cast<float*>(param.member) = *f;
        else if (const int* i = std::get_if<int>(&value)) *static_cast<float*>(param.member) = static_cast<float>(*i);
        else return false;
        return true;
    case BtParamKind::Text: *static_cast<std::string*>(param.member) = BtValueText(value); return true;
    default: return false;
    }
}

// ---- Nodes ----------------------------------------------------------------------------------------

namespace {
// Finds one parameter of a node by name.
class ParamFinder final : public BtParams {
public:
    explicit ParamFinder(std::string_view name) : m_name(name) {}
    void Visit(const BtParam& param) override {
        // The copy in `found` still points at the node's own member, so writing through it changes
        // the node.
        if (param.name == m_name) found = param;
    }
    std::optional<BtParam> found;

private:
    std::string_view m_name;
};
} // namespace

// Runs when a node starts or a condition is evaluated, not on later frames, so a running node
// keeps the values it began with. Describe is walked again for each binding to find the member by
// name.
void BtNode::ApplyBindings(BehaviourTree& tree) {
    for (const auto& [param, variable] : m_bindings) {
        ParamFinder finder(param);
        Describe(finder);
        const Blackboard::Variable* var = tree.FindVariable(variable);
        if (!finder.found || !var) {
            // A missing name costs only this binding: the parameter keeps its present value and
            // the rest are still applied.
            Log::Warning("[Guide] {}: the variable '{}' bound to {} is missing", m_origin, variable, param);
            continue;
        }
        BtParamFromValue(*finder.found, var->value);
    }
}

BtStatus BtNode::Tick(BtContext& context) {
    BtStatus status;
    if (!m_running) {
        ApplyBindings(context.tree);
        // Set before OnStart so that a Stop from inside the start hook finds the node running and
        // ends it.
        m_running = true;
        status = OnStart(context);
    } else {
        status = OnUpdate(context);
    }
    // A node may have been stopped from inside its own tick (its tree stopped).
    if (!m_running) return status == BtStatus::Running ? BtStatus::Failure : status;
    if (status != BtStatus::Running) {
        // Cleared before OnEnd, so a Stop made from within the hook returns early and the hook
        // cannot run twice.
        m_running = false;
        OnEnd(context, status == BtStatus::Success, false);
    }
    return status;
}

// Does nothing on a node that is not running, so a parent can call it on all its children and each
// end hook still runs once per run.
void BtNode::Stop(BtContext& context, bool success) {
    if (!m_running) return;
    for (auto& child : m_children) child->Stop(context, success);
    m_running = false;
    OnEnd(context, success, true);
}

// Only records the result; OnStart or OnUpdate turns it into a status. If called again before
// that, the last call wins.
void BtAction::EndAction(bool success) {
    m_ended = true;
    m_success = success;
}

BtStatus BtAction::OnStart(BtContext& context) {
    // Drops a result left by a late callback after the previous run, which would otherwise end
    // this run at once.
    m_ended = false;
    m_success = true;
    OnExecute(context);
    return m_ended ? Result() : BtStatus::Running;
}

BtStatus BtAction::OnUpdate(BtContext& context) {
    // When a callback ended the action between frames, the result is returned without another
    // OnFrame.
    if (m_ended) return Result();
    OnFrame(context);
    return m_ended ? Result() : BtStatus::Running;
}

void BtAction::OnEnd(BtContext& context, bool, bool stopped) {
    // OnStop is for interruption; an action that ended through EndAction does not get it.
    if (stopped) OnStop(context);
    m_ended = false;
}

// Answers without going through Tick, so it applies the bindings itself and leaves the running
// flag alone.
bool BtCondition::Evaluate(BtContext& context) {
    ApplyBindings(context.tree);
    return Check(context) != invert;
}

BtStatus BtCondition::OnStart(BtContext& context) {
    // Tick has already applied the bindings. With `invert` set, a false Check gives Success.
    return Check(context) != invert ? BtStatus::Success : BtStatus::Failure;
}

// ---- Trees ----------------------------------------------------------------------------------------

BehaviourTree::BehaviourTree(std::unique_ptr<BtNode> root, std::vector<std::pair<std::string, BtValue>> variables,
                             std::string name)
    : m_root(std::move(root)), m_name(std::move(name)) {
    // A name listed twice keeps its last value.
    for (auto& [var, value] : variables) m_own.Add(var, value);
}

BehaviourTree::~BehaviourTree() {
    // A tree destroyed while it runs still ends its running nodes, so none keeps a callback.
    if (m_running) Stop(true);
}

void BehaviourTree::Start(Ref<Object> agent, Blackboard* parent) {
    // Stopped before the agent and parent change, so the end hooks still see those of the old run.
    if (m_running) Stop(true);
    m_agent = std::move(agent);
    m_parent = parent;
    m_running = true;
}

void BehaviourTree::Stop(bool success) {
    if (!m_running) return;
    // Cleared first, so an end hook that stops the tree again returns at once.
    m_running = false;
    if (m_root) {
        // End hooks run from here see both frame times as 0.
        BtContext context{*this};
        m_root->Stop(context, success);
    }
}

void BehaviourTree::Update(float deltaTime, float realDeltaTime) {
    // The m_ticking test refuses an Update made from inside one of this tree's own nodes.
    if (!m_running || !m_root || m_ticking) return;
    m_ticking = true;
    BtContext context{*this, deltaTime, realDeltaTime};
    try {
        if (m_root->Tick(context) != BtStatus::Running) m_running = false;
    } catch (...) {
        // Without this reset an exception would leave the tree refusing every later Update, and a
        // disposed one would never be freed.
        m_ticking = false;
        if (m_disposed) FreeDisposed();
        throw;
    }
    m_ticking = false;
    // Frees this tree too when one of its nodes disposed of it: nothing below touches a member.
    if (m_disposed) FreeDisposed();
}

std::vector<std::unique_ptr<BehaviourTree>>& BehaviourTree::Disposed() {
    static std::vector<std::unique_ptr<BehaviourTree>> trees;
    return trees;
}

// Trees still in a tick, such as an outer tree whose node updated this one, stay listed until
// their own Update returns.
void BehaviourTree::FreeDisposed() {
    auto& trees = Disposed();
    std::vector<std::unique_ptr<BehaviourTree>> free;
    for (auto it = trees.begin(); it != trees.end();) {
        if ((*it)->m_ticking) {
            ++it;
            continue;
        }
        // Moved out rather than destroyed here: a tree's destructor could dispose of another tree
        // and change the list during the loop. They die with the local vector at the end.
        free.push_back(std::move(*it));
        it = trees.erase(it);
    }
}

void BehaviourTree::Dispose(std::unique_ptr<BehaviourTree> tree) {
    if (!tree) return;
    tree->Stop(true);
    // Outside a tick, returning destroys the tree with the parameter. Inside one, its nodes are
    // still on the call stack, so ownership moves to the list and Update frees it.
    if (!tree->m_ticking) return;
    tree->m_disposed = true;
    Disposed().push_back(std::move(tree));
}

// Resolved at each call, so a tree started without a parent follows a replaced global blackboard.
// A parent given to Start is held as a bare pointer and must outlive its use.
Blackboard* BehaviourTree::Parent() const { return m_parent ? m_parent : Blackboard::Global(); }

const Blackboard::Variable* BehaviourTree::FindVariable(std::string_view name) const {
    if (const Blackboard::Variable* own = m_own.Find(name)) return own;
    const Blackboard* parent = Parent();
    return parent ? parent->Find(name) : nullptr;
}

bool BehaviourTree::SetVariable(std::string_view name, const BtValue& value) {
    // An own variable settles the matter: if the value does not convert, the parent is not tried.
    if (m_own.Has(name)) return m_own.Set(name, value);
    Blackboard* parent = Parent();
    return parent && parent->Set(name, value);
}

void BehaviourTree::ForEachNode(const std::function<void(BtNode&)>& visit) {
    std::vector<BtNode*> stack;
    if (m_root) stack.push_back(m_root.get());
    while (!stack.empty()) {
        BtNode* node = stack.back();
        stack.pop_back();
        visit(*node);
        // Pushed in reverse so that the first child is popped first: a root with children A and B
        // is visited as root, A, all below A, then B.
        for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(it->get());
    }
}

} // namespace brindle
