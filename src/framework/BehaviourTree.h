// A small behaviour-tree runtime for data-driven guides. A tree is a hierarchy of nodes read from a
// text asset (BehaviourTreeAsset.h); every run works on its own copy. Each frame the tree ticks its
// root once; a node answers Running, Success or Failure. Leaves are the game's own action and
// condition nodes; the runtime adds the composites and the variable nodes that any tree needs.
//
// Variables live on blackboards: each tree has its own, and one global blackboard is shared by
// every tree and by any code that wants to advance a guide. A tree looks its own variables up
// first; the asset check makes sure an own variable never shadows a global one.
#pragma once

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brindle {

class BehaviourTree;
class Blackboard;
class BtNodeRegistry;
struct BtNodeSpec;

enum class BtStatus { Running, Success, Failure };

enum class BtValueType { Int, Float, Text };
using BtValue = std::variant<int, float, std::string>;

// The comparison of a condition: the game value (left) against the parameter (right).
enum class BtCompareMethod { Equal = 0, Greater = 1, Less = 2, GreaterOrEqual = 3, LessOrEqual = 4 };
EnumTable BtCompareMethodNames();
bool BtCompare(BtCompareMethod method, int left, int right);
// Floats are equal within `tolerance`; the order tests honour it too (a >= b holds at a = b - tolerance/2).
bool BtCompare(BtCompareMethod method, float left, float right, float tolerance = 0.001f);
bool BtCompare(BtCompareMethod method, const std::string& left, const std::string& right);
// "==", ">", "<", ">=", "<=".
std::string_view BtCompareSign(BtCompareMethod method);

// Named int, float and text variables.
class Blackboard {
public:
    struct Variable {
        BtValueType type = BtValueType::Int;
        BtValue value;
    };

    // The global blackboard, or null before one is made. Code reads it here each time and never
    // keeps the pointer: a new game start builds a new one.
    static Blackboard* Global();
    // Replaces the global blackboard by an empty one and answers it.
    static Blackboard& CreateGlobal();
    static void DestroyGlobal();

    // Adds a variable, or resets an existing one to this type and value.
    void Add(std::string name, BtValue value);
    bool Has(std::string_view name) const;
    const Variable* Find(std::string_view name) const;
    // Writes an existing variable, converted to its type (int from float truncates; text from a
    // number writes its locale-free text). False when there is no such variable or a text does not
    // convert to a number.
    bool Set(std::string_view name, const BtValue& value);
    // The value converted to T; `fallback` when the variable is missing or does not convert.
    int GetInt(std::string_view name, int fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    std::string GetText(std::string_view name, std::string fallback = {}) const;
    const std::map<std::string, Variable, std::less<>>& Variables() const { return m_vars; }

private:
    std::map<std::string, Variable, std::less<>> m_vars;
};

std::string BtValueText(const BtValue& value);
BtValueType BtTypeOf(const BtValue& value);

// What a node sees while it runs: its tree (agent, blackboards) and the frame's time.
struct BtContext {
    BehaviourTree& tree;
    float deltaTime = 0.f;       // scaled seconds of this frame
    float realDeltaTime = 0.f;   // unscaled seconds of this frame
};

// One parameter of a node as the asset names it. The node describes each of its parameters by
// pointing at the member that holds it; the runtime reads asset text and bound variables into it.
enum class BtParamKind { Int, Float, Bool, Text, Enum, Vec2, IntList, TextList, EnumList };
struct BtParam {
    std::string_view name;
    BtParamKind kind;
    void* member;
    EnumTable names{};   // Enum and EnumList: the member is an int (or a list of ints)
};

// Visits the parameters of a node.
class BtParams {
public:
    virtual ~BtParams() = default;
    virtual void Visit(const BtParam& param) = 0;

    BtParams& Int(std::string_view name, int& member) { return Add({name, BtParamKind::Int, &member}); }
    BtParams& Float(std::string_view name, float& member) { return Add({name, BtParamKind::Float, &member}); }
    BtParams& Bool(std::string_view name, bool& member) { return Add({name, BtParamKind::Bool, &member}); }
    BtParams& Text(std::string_view name, std::string& member) { return Add({name, BtParamKind::Text, &member}); }
    BtParams& Point(std::string_view name, Vec2& member) { return Add({name, BtParamKind::Vec2, &member}); }
    BtParams& Ints(std::string_view name, std::vector<int>& member) { return Add({name, BtParamKind::IntList, &member}); }
    BtParams& Texts(std::string_view name, std::vector<std::string>& member) { return Add({name, BtParamKind::TextList, &member}); }
    template <class E> BtParams& Enum(std::string_view name, E& member, EnumTable names) {
        static_assert(sizeof(E) == sizeof(int));
        return Add({name, BtParamKind::Enum, &member, names});
    }
    template <class E> BtParams& Enums(std::string_view name, std::vector<E>& member, EnumTable names) {
        static_assert(sizeof(E) == sizeof(int));
        return Add({name, BtParamKind::EnumList, &member, names});
    }

private:
    BtParams& Add(const BtParam& param) {
        Visit(param);
        return *this;
    }
};

// Reads a parameter from its asset text; false with a reason when malformed. Numbers are
// locale-free; bools are true/false/1/0; enums by name or number; lists comma separated (texts
// separated by '|'); points "x,y".
bool BtParamFromText(const BtParam& param, std::string_view text, std::string& error);
// Writes a bound variable into a scalar parameter; false when the kinds do not meet.
bool BtParamFromValue(const BtParam& param, const BtValue& value);
// The type a variable bound to this parameter must have (Bool and Enum bind to ints).
bool BtParamBindable(const BtParam& param, BtValueType& type);

class BtNode {
public:
    virtual ~BtNode() = default;

    // The name the asset gives the node type (set by the registry when the node is made).
    const std::string& TypeName() const { return m_typeName; }
    // The parameters, in the asset's names.
    virtual void Describe(BtParams& params) {}
    // A line that says what the node does with its parameters, for logs.
    virtual std::string Label() const { return m_typeName; }

    // Starts the node when it is not running, then runs it for this frame.
    BtStatus Tick(BtContext& context);
    // Stops a running node: its end hook runs (children first) and it is no longer running.
    void Stop(BtContext& context, bool success);
    bool IsRunning() const { return m_running; }

    std::vector<std::unique_ptr<BtNode>>& Children() { return m_children; }
    const std::vector<std::unique_ptr<BtNode>>& Children() const { return m_children; }
    // Composites take children; leaves refuse them in the asset.
    virtual bool TakesChildren() const { return false; }
    // The fewest and most children the node needs (checked by the asset reader).
    virtual size_t MinChildren() const { return 0; }
    virtual size_t MaxChildren() const { return TakesChildren() ? SIZE_MAX : 0; }

    // Where the node stands in its asset, for messages.
    const std::string& Origin() const { return m_origin; }

protected:
    // The first frame: answer Running to go on next frame, or a result to end now.
    virtual BtStatus OnStart(BtContext& context) { return BtStatus::Running; }
    // Every later frame while running.
    virtual BtStatus OnUpdate(BtContext& context) { return BtStatus::Running; }
    // The end hook: after a result, or when the node is stopped while running (`stopped`).
    virtual void OnEnd(BtContext& context, bool success, bool stopped) {}

private:
    friend class BehaviourTreeAsset;
    friend class BehaviourTree;
    friend class BtNodeRegistry;
    friend class BtCondition;
    friend std::unique_ptr<BtNode> BtCreateNode(const BtNodeSpec& spec, std::vector<std::string>* errors);
    void ApplyBindings(BehaviourTree& tree);

    std::string m_typeName;
    std::string m_origin;
    std::vector<std::unique_ptr<BtNode>> m_children;
    // Parameters bound to variables: parameter name -> variable name.
    std::vector<std::pair<std::string, std::string>> m_bindings;
    bool m_running = false;
};

// A leaf that acts. It ends itself through EndAction, from its start, its update or a callback;
// the result is taken on the next tick (or at once when ended inside OnExecute).
class BtAction : public BtNode {
public:
    // Ends the action with this result; its end hook runs on the tree's next look at it.
    void EndAction(bool success);
    bool HasEnded() const { return m_ended; }

protected:
    virtual void OnExecute(BtContext& context) {}
    virtual void OnFrame(BtContext& context) {}
    virtual void OnStop(BtContext& context) {}

private:
    BtStatus OnStart(BtContext& context) final;
    BtStatus OnUpdate(BtContext& context) final;
    void OnEnd(BtContext& context, bool success, bool stopped) final;
    BtStatus Result() const { return m_success ? BtStatus::Success : BtStatus::Failure; }
    bool m_ended = false;
    bool m_success = true;
};

// A leaf that answers a question at once; the asset may invert the answer.
class BtCondition : public BtNode {
public:
    bool invert = false;
    // The answer with the invert flag applied.
    bool Evaluate(BtContext& context);

protected:
    virtual bool Check(BtContext& context) = 0;

private:
    BtStatus OnStart(BtContext& context) final;
};

// One running copy of a tree asset.
class BehaviourTree {
public:
    BehaviourTree(std::unique_ptr<BtNode> root, std::vector<std::pair<std::string, BtValue>> variables, std::string name);
    ~BehaviourTree();

    const std::string& Name() const { return m_name; }
    BtNode* Root() const { return m_root.get(); }

    // Starts the tree: the root begins on the next Update. Restarting a running tree stops it first.
    void Start(Ref<Object> agent, Blackboard* parent = nullptr);
    // Stops the running node and its ancestors through their end hooks.
    void Stop(bool success = true);
    // One frame: ticks the root. When the root ends, the tree has finished and stops running.
    void Update(float deltaTime, float realDeltaTime);
    bool IsRunning() const { return m_running; }
    // Stopped from inside one of its own nodes: the tick in progress ends cleanly.
    bool IsTicking() const { return m_ticking; }

    Object* Agent() const { return m_agent.TryGet(); }
    Blackboard& Own() { return m_own; }
    const Blackboard& Own() const { return m_own; }
    // The parent given at start, or the global blackboard.
    Blackboard* Parent() const;

    // Variables by name: own first, then the parent (global) blackboard.
    const Blackboard::Variable* FindVariable(std::string_view name) const;
    bool SetVariable(std::string_view name, const BtValue& value);

    // Every node of the tree, depth first (for tests and checks).
    void ForEachNode(const std::function<void(BtNode&)>& visit);

    // Stops a tree and frees it. A tree disposed from inside one of its own nodes (a node that
    // ends the guide running it) is freed once that frame's tick has unwound.
    static void Dispose(std::unique_ptr<BehaviourTree> tree);

private:
    static std::vector<std::unique_ptr<BehaviourTree>>& Disposed();
    static void FreeDisposed();

    std::unique_ptr<BtNode> m_root;
    Blackboard m_own;
    std::string m_name;
    Ref<Object> m_agent;
    Blackboard* m_parent = nullptr;
    bool m_running = false;
    bool m_ticking = false;
    bool m_disposed = false;
};

} // namespace brindle
