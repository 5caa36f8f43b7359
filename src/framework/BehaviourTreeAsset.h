// Behaviour-tree assets: the text form of a tree, read once and copied for every run.
//
//   # The guide's own variables come first; a node per line, children indented below it.
//   tree MainGuide
//   var int GamePassStep -1
//   var float ClickTimeStamp 0
//   Repeat mode=forever
//     Selector
//       include home/welcome.tree          # another file's nodes stand here
//       Sequence
//         CheckProcedure valueA=1
//         !CheckUIForm formType=10004      # '!' inverts a condition
//         ExecuteTalk Name=@500 ActorId=&ToffeeId talkPosition=0,-300
//
// A parameter is `name=value`; a value in double quotes may hold blanks (\" and \\ inside). A
// value starting with '&' binds the parameter to the variable of that name, read each time the
// node starts (or, for a condition, each time it is asked). Included files hold nodes and `var`
// lines only. Every fault is reported as "FILE:LINE: message".
#pragma once

#include "framework/BehaviourTree.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

// Node types by their asset name.
class BtNodeRegistry {
public:
    using Factory = std::function<std::unique_ptr<BtNode>()>;
    static BtNodeRegistry& Instance();
    bool Register(std::string name, Factory factory);
    std::unique_ptr<BtNode> Create(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

#define BRINDLE_REGISTER_BT_NODE(Type, Name)                                                         \
    [[maybe_unused]] static const bool BRINDLE_CONCAT(brindleBtNode_, __LINE__) =                    \
        ::brindle::BtNodeRegistry::Instance().Register(Name, [] { return std::make_unique<Type>(); })

// One node as the asset gives it.
struct BtNodeSpec {
    std::string type;
    bool invert = false;
    std::vector<std::pair<std::string, std::string>> values;     // parameter -> text
    std::vector<std::pair<std::string, std::string>> bindings;   // parameter -> variable
    std::vector<BtNodeSpec> children;
    std::string file;
    int line = 0;
};

struct BtVariableSpec {
    std::string name;
    BtValue value;
    std::string file;
    int line = 0;
};

class BehaviourTreeAsset {
public:
    // Reads an included file by the name the include line gives, relative to nothing: the
    // caller's root of tree files. Answers the text and the name messages show, or none.
    struct Source {
        std::string text;
        std::string shownName;
    };
    using IncludeReader = std::function<std::optional<Source>(std::string_view name)>;

    // Reads a tree. Every fault goes to `errors` ("FILE:LINE: message"); none answers a tree only
    // when there is no fault at all.
    static std::shared_ptr<const BehaviourTreeAsset> Parse(std::string_view text, std::string shownName,
                                                           const IncludeReader& includes,
                                                           std::vector<std::string>& errors);

    const std::string& Name() const { return m_name; }
    const BtNodeSpec& Root() const { return m_root; }
    const std::vector<BtVariableSpec>& Variables() const { return m_vars; }

    // A fresh copy to run.
    std::unique_ptr<BehaviourTree> Instantiate() const;
    // Every node spec, depth first.
    void ForEachSpec(const std::function<void(const BtNodeSpec&)>& visit) const;

private:
    std::string m_name;
    BtNodeSpec m_root;
    std::vector<BtVariableSpec> m_vars;
};

// Makes a node from its spec (parameters applied); messages for unknown types, parameters and
// malformed values go to `errors` when given.
std::unique_ptr<BtNode> BtCreateNode(const BtNodeSpec& spec, std::vector<std::string>* errors);

// Every parameter of a node, for checks and tools.
std::vector<BtParam> BtListParams(BtNode& node);

} // namespace brindle
