/*
 * Turns the text of a behaviour tree into an immutable asset and makes runnable node trees from
 * it. Reader flattens the main text and its includes into one list of lines with absolute indents,
 * Build nests those lines into BtNodeSpecs, and BtCreateNode turns specs into nodes through the
 * registry. Parse runs these steps in that order, with all of them adding to the caller's one
 * error list, and gives back an asset only if the list has not grown. Instantiate later repeats
 * just the last step for each run.
 */
#include "framework/BehaviourTreeAsset.h"

#include <charconv>
#include <fmt/format.h>
#include <set>

namespace brindle {

// ---- Registry -------------------------------------------------------------------------------------

BtNodeRegistry& BtNodeRegistry::Instance() {
    // A function-local static is built on first use, so BRINDLE_REGISTER_BT_NODE can register from
    // static initialisers in other source files whatever order those run in.
    static BtNodeRegistry registry;
    return registry;
}

// The constant true exists so that the registration macro can initialise a static bool with the
// call. A name registered a second time replaces the earlier factory.
bool BtNodeRegistry::Register(std::string name, Factory factory) {
    m_factories[std::move(name)] = std::move(factory);
    return true;
}

std::unique_ptr<BtNode> BtNodeRegistry::Create(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = m_factories.find(name);
    if (it == m_factories.end()) return nullptr;
    std::unique_ptr<BtNode> node = it->second();
    // The name is set here, from the registered key, so a factory need not know the name its type
    // goes by in tree files.
    if (node) node->m_typeName = it->first;
    return node;
}

bool BtNodeRegistry::Has(std::string_view name) const { return m_factories.find(name) != m_factories.end(); }

// ---- Making nodes ---------------------------------------------------------------------------------

namespace {

// Keeps the parameters that a node's Describe hands to Visit, in the order given, so they can be
// searched by name afterwards.
class ParamCollector final : public BtParams {
public:
    void Visit(const BtParam& param) override { params.push_back(param); }
    std::vector<BtParam> params;
};

// The pointer leads into `params`, so it holds only while that vector is neither changed nor
// destroyed. Names must match exactly, and an unknown one gives null.
const BtParam* FindParam(const std::vector<BtParam>& params, std::string_view name) {
    for (const BtParam& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

std::string Where(const BtNodeSpec& spec) { return fmt::format("{}:{}", spec.file, spec.line); }

} // namespace

std::vector<BtParam> BtListParams(BtNode& node) {
    ParamCollector collector;
    node.Describe(collector);
    return collector.params;
}

// Works depth first and carries on after most faults, so one call reports as many as it can. An
// unknown type ends its branch at once, since there is no node to check parameters or children
// against. Any fault that clears `ok` makes the result null, and a null child clears it in the
// parent too, so such a fault deep down drops the whole tree. With `errors` null the messages are
// dropped and the null result is the only sign.
std::unique_ptr<BtNode> BtCreateNode(const BtNodeSpec& spec, std::vector<std::string>* errors) {
    auto fail = [&](std::string message) {
        if (errors) errors->push_back(fmt::format("{}: {}", Where(spec), message));
    };
    std::unique_ptr<BtNode> node = BtNodeRegistry::Instance().Create(spec.type);
    if (!node) {
        fail(fmt::format("unknown node '{}'", spec.type));
        return nullptr;
    }
    node->m_origin = Where(spec);
    auto* condition = dynamic_cast<BtCondition*>(node.get());
    if (spec.invert) {
        if (condition) condition->invert = true;
        else fail(fmt::format("'!' inverts conditions only; {} is not one", spec.type));
    }
    // The list is taken once from this very node. BtParamFromText is given only the BtParam and
    // the text, so the BtParam is the sole way for a value to reach the node.
    const std::vector<BtParam> params = BtListParams(*node);
    bool ok = true;
    for (const auto& [name, text] : spec.values) {
        const BtParam* param = FindParam(params, name);
        if (!param) {
            fail(fmt::format("{} has no parameter '{}'", spec.type, name));
            ok = false;
            continue;
        }
        std::string why;
        if (!BtParamFromText(*param, text, why)) {
            fail(fmt::format("{}.{}: {}", spec.type, name, why));
            ok = false;
        }
    }
    for (const auto& [name, variable] : spec.bindings) {
        const BtParam* param = FindParam(params, name);
        BtValueType type;
        if (!param) {
            fail(fmt::format("{} has no parameter '{}'", spec.type, name));
            ok = false;
        } else if (!BtParamBindable(*param, type)) {
            fail(fmt::format("{}.{} cannot be bound to a variable", spec.type, name));
            ok = false;
        } else {
            // Only the pair of names is kept. No variable is looked up here, because its value is
            // wanted when the node starts or is asked, not when it is made.
            node->m_bindings.emplace_back(name, variable);
        }
    }
    // Counts the children in the spec, not the nodes made from them, so a child that fails below
    // does not also cause a message about a wrong number of children.
    const size_t count = spec.children.size();
    if (count < node->MinChildren() || count > node->MaxChildren()) {
        if (node->MaxChildren() == 0) fail(fmt::format("{} takes no children", spec.type));
        else if (node->MinChildren() == node->MaxChildren())
            fail(fmt::format("{} takes {} child{}", spec.type, node->MinChildren(), node->MinChildren() == 1 ? "" : "ren"));
        else fail(fmt::format("{} takes at least {} child{}", spec.type, node->MinChildren(), node->MinChildren() == 1 ? "" : "ren"));
        ok = false;
    }
    for (const BtNodeSpec& childSpec : spec.children) {
        std::unique_ptr<BtNode> child = BtCreateNode(childSpec, errors);
        if (!child) {
            ok = false;
            continue;
        }
        node->m_children.push_back(std::move(child));
    }
    return ok ? std::move(node) : nullptr;
}

// ---- Reading the text -----------------------------------------------------------------------------

namespace {

// One line that holds a node, after includes are resolved. `indent` already contains the indent of
// the include lines above it, while `file` and `number` still name the place where the text
// stands.
struct Line {
    int indent = 0;
    std::vector<std::string> words;
    std::string file;
    int number = 0;
};

// Splits a line into words; '#' at the start of a word outside quotes ends the line.
bool SplitWords(std::string_view text, std::vector<std::string>& words, std::string& error) {
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) word += text[++i];
            else if (c == '"') quoted = false;
            else word += c;
            continue;
        }
        // Counting '\r' as a blank lets files with Windows line ends read the same as others.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        // Inside a word '#' is an ordinary character: a#b stays one word, while a #b ends after a.
        if (c == '#' && !inWord) break;
        // Quotes may open in the middle of a word and are dropped, so text="a b" becomes the one
        // word text=a b. Setting inWord below also lets "" count as an empty word.
        if (c == '"') quoted = true;
        else word += c;
        inWord = true;
    }
    if (quoted) {
        error = "a quoted value is not closed";
        return false;
    }
    if (inWord) words.push_back(std::move(word));
    return true;
}

// Gathers the node lines, variables and tree name of the main file and everything it includes. One
// Reader serves one Parse, because the include count and the set of open files run over the whole
// read.
class Reader {
public:
    Reader(const BehaviourTreeAsset::IncludeReader& includes, std::vector<std::string>& errors)
        : m_includes(includes), m_errors(errors) {}

    // Reads one file and calls itself through Include for nested ones, so `lines` ends up in the
    // order the text would have if each include were pasted in. A faulty line is reported and
    // skipped, and reading goes on to find further faults.
    void Read(std::string_view text, const std::string& file, int baseIndent, int depth) {
        int number = 0;
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = text.find('\n', start);
            const std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            // After the last line `start` goes one past the size, which ends the loop. The text
            // "a\n" gives two lines, "a" and an empty one, and the empty one is skipped further
            // down.
            start = end == std::string_view::npos ? text.size() + 1 : end + 1;
            ++number;
            size_t indent = 0;
            while (indent < raw.size() && raw[indent] == ' ') ++indent;
            if (indent < raw.size() && raw[indent] == '\t') {
                Error(file, number, "indent with blanks, not tabs");
                continue;
            }
            // Adding baseIndent sets an included file's lines under the place of its include line.
            // With the include at 4 blanks, a node at 2 blanks in that file counts as 6.
            Line line{static_cast<int>(indent) + baseIndent, {}, file, number};
            std::string why;
            if (!SplitWords(raw, line.words, why)) {
                Error(file, number, why);
                continue;
            }
            if (line.words.empty()) continue;
            const std::string& head = line.words[0];
            if (head == "include") {
                if (line.words.size() != 2) {
                    Error(file, number, "include names one file");
                    continue;
                }
                Include(line, depth);
                continue;
            }
            if (head == "tree") {
                if (depth > 0 || line.words.size() != 2) Error(file, number, "'tree NAME' stands once, in the main file");
                else name = line.words[1];
                continue;
            }
            if (head == "var") {
                Variable(line);
                continue;
            }
            lines.push_back(std::move(line));
        }
    }

    void Error(const std::string& file, int line, std::string_view message) {
        m_errors.push_back(fmt::format("{}:{}: {}", file, line, message));
    }

    std::string name;
    std::vector<Line> lines;
    std::vector<BtVariableSpec> vars;

private:
    void Include(const Line& line, int depth) {
        const std::string& target = line.words[1];
        // m_open catches a file that is still being read further up. The depth limit stops chains
        // that never repeat a name: includes may nest 16 deep, and the next is refused.
        if (depth >= 16 || m_open.count(target)) {
            Error(line.file, line.number, fmt::format("'{}' includes itself", target));
            return;
        }
        // Files that include several others again and again would be read over and over (a
        // damaged pack could hold the start for minutes): a tree reads a bounded number in all.
        if (++m_included > kMaxIncludedFiles) {
            Error(line.file, line.number, fmt::format("more than {} files are included", kMaxIncludedFiles));
            return;
        }
        const std::optional<BehaviourTreeAsset::Source> source = m_includes ? m_includes(target) : std::nullopt;
        if (!source) {
            Error(line.file, line.number, fmt::format("cannot read the included file '{}'", target));
            return;
        }
        // The name is held only while its file is being read, so a file may be included twice side
        // by side but not from within itself. `source` must live until Read returns, as Read works
        // on a view of its text.
        m_open.insert(target);
        Read(source->text, source->shownName, line.indent, depth + 1);
        m_open.erase(target);
    }

    void Variable(const Line& line) {
        if (line.words.size() != 4) {
            Error(line.file, line.number, "a variable is 'var int|float|text NAME VALUE'");
            return;
        }
        const std::string& type = line.words[1];
        const std::string& text = line.words[3];
        BtVariableSpec var{line.words[2], 0, line.file, line.number};
        if (type == "int") {
            int v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole word must be used up: "12x" stops at the x and is refused, as is a number
            // too large for an int.
            if (ec != std::errc() || end != text.data() + text.size()) {
                Error(line.file, line.number, fmt::format("'{}' is not a whole number", text));
                return;
            }
            var.value = v;
        } else if (type == "float") {
            float v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size()) {
                Error(line.file, line.number, fmt::format("'{}' is not a number", text));
                return;
            }
            var.value = v;
        } else if (type == "text") {
            var.value = text;
        } else {
            Error(line.file, line.number, fmt::format("unknown variable type '{}'", type));
            return;
        }
        // All files share one list of variables, so a name declared in an included file clashes
        // with the same name in the main one. Including a file that declares variables twice is
        // therefore reported.
        for (const BtVariableSpec& other : vars)
            if (other.name == var.name) {
                Error(line.file, line.number, fmt::format("the variable '{}' is declared at {}:{} already", var.name, other.file, other.line));
                return;
            }
        vars.push_back(std::move(var));
    }

    const BehaviourTreeAsset::IncludeReader& m_includes;
    std::vector<std::string>& m_errors;
    std::set<std::string> m_open;
    static constexpr int kMaxIncludedFiles = 256;
    int m_included = 0;
};

// Turns one line into a node spec (without children).
bool SpecOf(const Line& line, BtNodeSpec& spec, Reader& reader) {
    std::string type = line.words[0];
    spec.file = line.file;
    spec.line = line.number;
    // A quoted empty word can stand first on a line, so the type may be empty here.
    if (!type.empty() && type[0] == '!') {
        spec.invert = true;
        type.erase(0, 1);
    }
    spec.type = std::move(type);
    bool ok = true;
    for (size_t i = 1; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        // Only the first '=' divides, so a=b=c gives the parameter a the value b=c. An empty
        // value, as in a=, is allowed, but an empty name is not.
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) {
            reader.Error(line.file, line.number, fmt::format("'{}' is not name=value", word));
            ok = false;
            continue;
        }
        std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        bool twice = false;
        // Values and bindings are both searched, as a parameter may be given either a value or a
        // variable but not both.
        for (const auto& [seen, text] : spec.values) twice = twice || seen == key;
        for (const auto& [seen, var] : spec.bindings) twice = twice || seen == key;
        if (twice) {
            ok = false;
            reader.Error(line.file, line.number, fmt::format("the parameter '{}' is given twice", key));
            continue;
        }
        if (!value.empty() && value[0] == '&') spec.bindings.emplace_back(std::move(key), value.substr(1));
        else spec.values.emplace_back(std::move(key), std::move(value));
    }
    return ok;
}

// Builds the children of the line at `index` from the lines indented deeper below it.
size_t Build(const std::vector<Line>& lines, size_t index, BtNodeSpec& spec, Reader& reader) {
    SpecOf(lines[index], spec, reader);
    const int indent = lines[index].indent;
    size_t next = index + 1;
    int childIndent = -1;
    while (next < lines.size() && lines[next].indent > indent) {
        if (childIndent < 0) childIndent = lines[next].indent;
        // The first child sets the indent for its siblings. With indents 0, 4, 2 the last line is
        // deeper than the root but level with no child, so it is reported. It is still built, so
        // that faults below it are found as well.
        if (lines[next].indent != childIndent)
            reader.Error(lines[next].file, lines[next].number, "this line's indent matches no node above it");
        spec.children.emplace_back();
        // The reference to the new child stays valid, because the call adds only to that child's
        // own children and not to this vector.
        next = Build(lines, next, spec.children.back(), reader);
    }
    return next;
}

} // namespace

std::shared_ptr<const BehaviourTreeAsset> BehaviourTreeAsset::Parse(std::string_view text, std::string shownName,
                                                                    const IncludeReader& includes,
                                                                    std::vector<std::string>& errors) {
    // The caller's list may already hold messages from other trees, so success is judged by
    // whether it grows, not by whether it is empty.
    const size_t firstError = errors.size();
    Reader reader(includes, errors);
    reader.Read(text, shownName, 0, 0);
    auto asset = std::make_shared<BehaviourTreeAsset>();
    asset->m_name = reader.name.empty() ? shownName : reader.name;
    asset->m_vars = std::move(reader.vars);
    if (reader.lines.empty()) {
        reader.Error(shownName, 1, "the tree has no node");
        return nullptr;
    }
    const int rootIndent = reader.lines.front().indent;
    size_t next = Build(reader.lines, 0, asset->m_root, reader);
    // Surplus roots are built into a spec that is thrown away, so that faults in their lines are
    // reported in the same pass.
    while (next < reader.lines.size()) {
        const Line& extra = reader.lines[next];
        if (extra.indent <= rootIndent) reader.Error(extra.file, extra.number, "a tree has one root node; put the nodes under a Sequence or a Selector");
        BtNodeSpec ignored;
        next = Build(reader.lines, next, ignored, reader);
    }
    // A trial copy reports unknown nodes, parameters and values.
    if (errors.size() == firstError) BtCreateNode(asset->m_root, &errors);
    if (errors.size() != firstError) return nullptr;
    return asset;
}

std::unique_ptr<BehaviourTree> BehaviourTreeAsset::Instantiate() const {
    // No error list is needed, as Parse has already made this same spec once without a fault. Each
    // call makes new nodes and hands over the variables' declared values, so runs do not share
    // nodes.
    std::unique_ptr<BtNode> root = BtCreateNode(m_root, nullptr);
    if (!root) return nullptr;
    std::vector<std::pair<std::string, BtValue>> vars;
    for (const BtVariableSpec& var : m_vars) vars.emplace_back(var.name, var.value);
    return std::make_unique<BehaviourTree>(std::move(root), std::move(vars), m_name);
}

// Visits a parent before its children, and siblings in file order. An explicit stack stands in for
// recursion, and children are pushed last to first so that the first is popped next.
void BehaviourTreeAsset::ForEachSpec(const std::function<void(const BtNodeSpec&)>& visit) const {
    std::vector<const BtNodeSpec*> stack{&m_root};
    while (!stack.empty()) {
        const BtNodeSpec* spec = stack.back();
        stack.pop_back();
        visit(*spec);
        for (auto it = spec->children.rbegin(); it != spec->children.rend(); ++it) stack.push_back(&*it);
    }
}

} // namespace brindle
