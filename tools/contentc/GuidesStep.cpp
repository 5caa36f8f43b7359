/*
 * Checks the features' guide trees against the rest of the content and copies them into the
 * package. Run indexes the trees for includes, collects the picture ids, and parses each numbered
 * tree. TreeCheck then compares its nodes with the blackboard variables, text dictionaries,
 * pictures and form templates, the last built on demand by FormTemplates. Files are written only
 * after all trees have passed, so the package never gets part of a faulty set. The dictionaries in
 * the context must be filled before Run.
 */
#include "GuidesStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"
#include "PicturesStep.h"
#include "TemplatesStep.h"

#include "game/core/AssetTable.h"
#include "game/home/tutorial/GuideAssets.h"
#include "game/home/tutorial/TutorialActionNodes.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/ui/UIConfigComponent.h"

#include "engine/io/FileIo.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <set>

namespace brindle {

namespace fs = std::filesystem;

namespace {

struct Tree {
    fs::path file;
    std::string feature, name;   // name: the file name inside the feature's guides folder
};

std::vector<Tree> Trees(const fs::path& contentRoot) {
    std::vector<Tree> out;
    for (const fs::path& file : GuidesStep::Sources(contentRoot)) {
        // The first part of the path below the root is the feature: home/guides/intro.tree gives
        // "home" and "intro.tree".
        const fs::path relative = file.lexically_relative(contentRoot);
        out.push_back({file, relative.begin()->string(), file.filename().string()});
    }
    return out;
}

// Gives the first value of that name, or null when the node does not set it. The pointer is into
// the spec and lasts as long as the spec.
const std::string* Value(const BtNodeSpec& spec, std::string_view name) {
    for (const auto& [key, text] : spec.values)
        if (key == name) return &text;
    return nullptr;
}

// The whole text must be a number: "12x" and an empty text fail, as does a leading '+'. A failed
// call may still have changed `out`, as "12x" leaves 12 there, so callers must not use it after
// false.
bool IsNumber(const std::string& text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Empty parts are kept, so "a||b" gives three parts and "a|" two, but an empty text gives none.
std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// The forms' templates, built with the game's loader, found by the asset id in their names.
class FormTemplates {
public:
    // All sources are added before the first style file is loaded, so styles do not depend on the
    // order of the files.
    explicit FormTemplates(const fs::path& contentRoot) {
        for (const auto& [path, file] : TemplatesStep::Files(contentRoot)) {
            const std::optional<std::string> text = FileIo::Read(file.string());
            if (!text) continue;
            m_library.AddSource(path, *text);
            if (text->find("<Styles") != std::string::npos) m_styles.push_back(path);
            // A template without an id can still serve the library as a source but cannot be asked
            // for as a form. If two share an id, the first one stays.
            const int32_t id = AssetTable::GetAssetId(path);
            if (id >= 0) m_byId.emplace(id, path);
        }
        std::vector<TemplateError> ignored;
        for (const std::string& path : m_styles) m_library.LoadStyles(path, ignored);
    }
    // The form's prototype, or null when no template has that id (or it does not load; the
    // template step reports why).
    const Node* Form(int id) {
        const auto it = m_byId.find(id);
        if (it == m_byId.end()) return nullptr;
        // A loaded form is kept for later nodes, and holding it also keeps the returned prototype
        // alive. A failed load leaves null here and is tried again at the next request.
        auto& loaded = m_loaded[id];
        if (!loaded) {
            std::vector<TemplateError> errors;
            loaded = m_library.Load(it->second, errors);
        }
        return loaded ? &loaded->Prototype() : nullptr;
    }

private:
    TemplateLibrary m_library;
    std::vector<std::string> m_styles;
    std::map<int, std::string> m_byId;
    std::map<int, std::shared_ptr<const Template>> m_loaded;
};

// Goes down one level of direct children for each name and takes the first child that matches:
// "Panel/Close" looks for Panel under the root, then Close under Panel. An empty path gives the
// root itself.
const Node* FindPath(const Node& root, const std::string& path) {
    const Node* node = &root;
    for (const std::string& name : SplitList(path, '/')) {
        const Node* next = nullptr;
        for (size_t i = 0; i < node->ChildCount() && !next; ++i)
            if (node->Child(i).Name() == name) next = &node->Child(i);
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

// Tags are read from the form's root component; a form without that component has none.
bool HasTag(const Node& form, const std::string& tag) {
    const UIConfigComponent* config = form.GetComponent<UIConfigComponent>();
    if (!config) return false;
    for (const UIBindObject& bound : config->bindObjectList)
        if (bound.tag == tag) return true;
    return false;
}

// Checks of one tree beyond its reader's.
class TreeCheck {
public:
    TreeCheck(BuildContext& context, FormTemplates& forms, std::set<int> pictures)
        : m_context(context), m_forms(forms), m_pictures(std::move(pictures)) {}

    void Check(const BehaviourTreeAsset& asset) {
        // The tree's own variables are all gathered before any node is checked, so a node may use
        // a variable wherever it is declared.
        std::set<std::string> own;
        const std::set<std::string> global(std::begin(BlackboardKey::kAll), std::end(BlackboardKey::kAll));
        for (const BtVariableSpec& var : asset.Variables()) {
            if (global.contains(var.name))
                m_context.Error(Origin{var.file, var.line}, fmt::format("the variable '{}' shadows the global blackboard's", var.name));
            own.insert(var.name);
        }
        asset.ForEachSpec([&](const BtNodeSpec& spec) { CheckNode(spec, own, global); });
    }

private:
    void Fail(const BtNodeSpec& spec, std::string message) { m_context.Error(Origin{spec.file, spec.line}, message); }

    void Variable(const BtNodeSpec& spec, const std::string& name, const std::set<std::string>& own,
                  const std::set<std::string>& global) {
        if (!own.contains(name) && !global.contains(name))
            Fail(spec, fmt::format("'{}' is neither a global blackboard variable nor the tree's own", name));
    }

    // An empty key means no text, and a leading '@' is dropped, so "@120" and "120" both ask for
    // text 120. The key must be in every loaded dictionary; each language that lacks it gives an
    // error of its own.
    void TextKey(const BtNodeSpec& spec, const std::string& param, std::string key) {
        if (key.empty()) return;
        if (key.starts_with("@")) key.erase(0, 1);
        long long number = 0;
        if (!IsNumber(key, number)) {
            Fail(spec, fmt::format("{}={}: a text key is a number", param, key));
            return;
        }
        for (const auto& [language, keys] : m_context.texts)
            if (!keys.contains(number)) Fail(spec, fmt::format("{}={}: no text {} in the {} dictionary", param, key, number, language));
    }

    void Form(const BtNodeSpec& spec, int formId, const std::string* path, bool useTag, bool runTime) {
        // Zero stands for no form, so there is nothing to check.
        if (formId == 0) return;
        const Node* form = m_forms.Form(formId);
        if (!form) {
            Fail(spec, fmt::format("no form template has the id {}", formId));
            return;
        }
        // Without a path, or with one marked as run-time, only the form's existence is checked,
        // since the template cannot show nodes that are made later.
        if (!path || runTime) return;
        if (useTag ? !HasTag(*form, *path) : !FindPath(*form, *path))
            Fail(spec, fmt::format("form {} has no {} '{}'", formId, useTag ? "tag" : "path", *path));
    }

    void CheckNode(const BtNodeSpec& spec, const std::set<std::string>& own, const std::set<std::string>& global) {
        // A binding ties a parameter to a variable, so the variable's name is checked whatever the
        // node's type.
        for (const auto& [param, variable] : spec.bindings) Variable(spec, variable, own, global);
        // These two types also give a variable's name as a plain value, which the bindings do not
        // cover.
        if (spec.type == "SetVariable" || spec.type == "CompareVariable")
            if (const std::string* name = Value(spec, "name")) Variable(spec, *name, own, global);
        if (const std::string* key = Value(spec, "localizationKey")) TextKey(spec, "localizationKey", *key);
        if (spec.type == "ExecuteTalk") {
            // Only a name that starts with '@' is a text key; any other is left unchecked.
            if (const std::string* name = Value(spec, "Name"); name && name->starts_with("@")) TextKey(spec, "Name", *name);
            long long actor = 0;
            const std::string* id = Value(spec, "ActorId");
            // The order matters: the id is tested for null before it is read, and `actor` is used
            // only if the parse succeeded. A node without ActorId fails too and is reported as 0.
            if (!id || !IsNumber(*id, actor) || !m_pictures.contains(static_cast<int>(actor)))
                Fail(spec, fmt::format("ActorId {} names no picture", id ? *id : std::string("0")));
        }
        long long formId = 0;
        const std::string* formText = Value(spec, "formType");
        // Reset because a failed parse can leave the leading digits in formId.
        if (formText && !IsNumber(*formText, formId)) formId = 0;
        const bool runTime = RunTime(spec);
        if (spec.type == "ExecuteTutorial") {
            const std::string* parent = Value(spec, "parentType");
            // The value may be written as a name or as its number.
            const bool mergeCanvas = parent && (*parent == "MergeCanvas" || *parent == "1");
            const std::string* useTag = Value(spec, "useTagFindPath");
            // Tag lookup is the default: the path is followed by node names only when
            // useTagFindPath is present and is neither "true" nor "1".
            if (!mergeCanvas)
                Form(spec, static_cast<int>(formId), Value(spec, "btnPath"), !useTag || *useTag == "true" || *useTag == "1", runTime);
        } else if (spec.type == "ExecuteShowTips") {
            long long anchorForm = 0;
            const std::string* anchorText = Value(spec, "anchorForm");
            // The anchor is optional here: a form that is absent, not a number or zero skips the
            // check.
            if (anchorText && IsNumber(*anchorText, anchorForm) && anchorForm != 0) {
                const std::string* useTag = Value(spec, "anchorUseTag");
                Form(spec, static_cast<int>(anchorForm), Value(spec, "anchorPath"), !useTag || *useTag == "true" || *useTag == "1", runTime);
            }
        } else if (spec.type == "OpenUIForm" || spec.type == "CloseUIForm" || spec.type == "CheckUIForm") {
            // These nodes have no path to look up, so only the form's id is checked.
            Form(spec, static_cast<int>(formId), nullptr, false, runTime);
        }
        if (spec.type == "OpenUIForm") OpenValues(spec);
    }

    // Pairs the two lists by position: types "int,text" with values "5|hello" checks 5 as an int
    // and hello as a text. Entries without a partner in the other list are not checked.
    void OpenValues(const BtNodeSpec& spec) {
        const std::string* types = Value(spec, "types");
        const std::string* values = Value(spec, "values");
        if (!types || !values) return;
        const auto typeList = SplitList(*types, ',');
        const auto valueList = SplitList(*values, '|');
        for (size_t i = 0; i < typeList.size() && i < valueList.size(); ++i) {
            // The position in this array is cast to GuideValueType, so its order must match the
            // enum's.
            static constexpr const char* kNames[] = {"int", "bool", "float", "text"};
            const auto it = std::find(std::begin(kNames), std::end(kNames), typeList[i]);
            // A type name outside the array is passed over without an error.
            if (it == std::end(kNames)) continue;
            std::any parsed;
            if (!OpenUIFormNode::ParseValue(static_cast<GuideValueType>(it - std::begin(kNames)), valueList[i], parsed))
                Fail(spec, fmt::format("OpenUIForm value '{}' is not a {}", valueList[i], typeList[i]));
        }
    }

    // The line's comment marks a path into content made at run time.
    bool RunTime(const BtNodeSpec& spec) {
        auto& lines = m_lines[spec.file];
        // Each file is read once and its lines kept, as many nodes may come from the same one. The
        // key is the node's own file, so nodes from an included tree look at that tree's lines.
        if (lines.empty()) {
            const std::optional<std::string> text = FileIo::Read(spec.file);
            lines = SplitList(text ? *text : std::string(), '\n');
        }
        // Lines count from 1, so a node without a usable line number counts as not marked.
        if (spec.line < 1 || spec.line > static_cast<int>(lines.size())) return false;
        const std::string& line = lines[static_cast<size_t>(spec.line - 1)];
        // The space before '#' tells a comment from a '#' inside a value, and the mark must stand
        // after it.
        const size_t comment = line.find(" #");
        return comment != std::string::npos && line.find("run-time", comment) != std::string::npos;
    }

    BuildContext& m_context;
    FormTemplates& m_forms;
    std::set<int> m_pictures;
    std::map<std::string, std::vector<std::string>> m_lines;
};

} // namespace

std::vector<fs::path> GuidesStep::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::path& feature : ContentFiles::Features(contentRoot)) {
        const fs::path folder = feature / "guides";
        // A feature without a guides folder is normal and adds nothing.
        if (!fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".tree") files.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting makes the checks, messages and output the
    // same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

void GuidesStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    inputs.files = Sources(context.ContentRoot());
    // Without trees there is nothing to check, so the templates, pictures and dictionaries are not
    // inputs either.
    if (inputs.files.empty()) return;
    // The checks read the forms' templates, the pictures' names and the dictionaries.
    for (const auto& [path, file] : TemplatesStep::Files(context.ContentRoot())) inputs.files.push_back(file);
    // Only the file names matter, because the check takes ids from them; a changed drawing with
    // the same name does not touch this input.
    for (const fs::path& file : PicturesStep::Sources(context.ContentRoot())) inputs.extra.push_back(file.filename().string());
    for (const fs::path& feature : ContentFiles::Features(context.ContentRoot())) {
        std::error_code ec;
        if (fs::is_directory(feature / "texts", ec))
            for (const auto& entry : fs::directory_iterator(feature / "texts", ec)) inputs.files.push_back(entry.path());
    }
}

void GuidesStep::Run(BuildContext& context) {
    const size_t before = context.ErrorCount();
    const fs::path root = context.ContentRoot();
    const std::vector<Tree> trees = Trees(root);
    // The pointers lead into `trees`, which is const and outlives the map.
    std::map<std::string, const Tree*> byInclude;   // "<feature>/<file>"
    for (const Tree& tree : trees) byInclude[tree.feature + "/" + tree.name] = &tree;

    std::set<int> pictures;
    for (const fs::path& file : PicturesStep::Sources(root)) {
        const std::string stem = file.stem().string();
        // Only a name with '#' carries an asset id; other pictures cannot be named by ActorId.
        if (stem.find('#') == std::string::npos) continue;
        const int32_t id = AssetTable::GetAssetId(stem);
        if (id >= 0) pictures.insert(id);
    }
    FormTemplates forms(root);
    TreeCheck check(context, forms, pictures);
    auto includes = [&](std::string_view name) -> std::optional<BehaviourTreeAsset::Source> {
        const auto it = byInclude.find(std::string(name));
        if (it == byInclude.end()) return std::nullopt;
        const std::optional<std::string> text = FileIo::Read(it->second->file.string());
        if (!text) return std::nullopt;
        return BehaviourTreeAsset::Source{*text, context.Show(it->second->file)};
    };

    std::set<int> found;
    for (const Tree& tree : trees) {
        const std::string stem = fs::path(tree.name).stem().string();
        // A tree without '#' is not parsed on its own; it is checked as part of the trees that
        // include it.
        if (stem.find('#') == std::string::npos) continue;
        const int32_t id = AssetTable::GetAssetId(stem);
        // Noted before the file is read, so an unreadable tree is not reported as missing as well.
        found.insert(id);
        const std::optional<std::string> text = FileIo::Read(tree.file.string());
        if (!text) {
            context.Error(tree.file, 0, "cannot read the guide tree");
            continue;
        }
        std::vector<std::string> errors;
        const auto asset = GuideAssets::Parse(*text, context.Show(tree.file), includes, errors);
        for (std::string& error : errors) context.RawError(std::move(error));
        // Without an asset there are no nodes to check; the parser's errors have already been
        // passed on.
        if (asset) check.Check(*asset);
    }
    // Content with guides must carry the two the game starts (a content without any has none).
    if (!trees.empty())
        for (int id : kRequired)
            if (!found.contains(id)) context.Error(root, 0, fmt::format("no guide tree has the asset id {}; the game needs it", id));
    // All trees are checked before this point, so one run reports the faults of all of them.
    if (context.ErrorCount() != before) return;
    for (const Tree& tree : trees) {
        const std::optional<std::string> text = FileIo::Read(tree.file.string());
        if (!text) continue;
        // Numbered trees change their ending and the others keep their full name, the one includes
        // use: "7#Start.tree" of home becomes "home/7#Start.txt" under the package folder, while
        // "common.tree" stays "home/common.tree".
        const bool numbered = tree.name.find('#') != std::string::npos;
        const std::string out = std::string(kPackageFolder) + tree.feature + "/" +
                                (numbered ? fs::path(tree.name).stem().string() + ".txt" : tree.name);
        context.Write(out, *text, tree.file);
    }
}

} // namespace brindle
