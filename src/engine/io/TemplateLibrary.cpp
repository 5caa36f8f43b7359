/*
 * Turns XML text into detached node trees and keeps parsed documents, finished trees and style
 * values in maps keyed by path. A load returns a finished tree if there is one; otherwise it
 * fetches the parsed document, from a registered source before a file, and a builder walks it
 * recursively. Elements become nodes and components, attributes become field values, and a nested
 * use starts another builder one level deeper. References are filled last, once the document's
 * whole tree stands. Building goes on past most errors, collecting them in one shared list, but a
 * load that added an error returns null and keeps no tree.
 */
#include "engine/io/TemplateLibrary.h"
#include "engine/io/PackageFiles.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace brindle {

// A parsed file, kept so that each <Use> builds the nested tree afresh with its own parameters.
struct TemplateLibrary::Document {
    std::string file;
    std::string text;
    // Byte offsets at which the lines begin, ascending from 0, so that a binary search can turn an
    // offset into a line.
    std::vector<size_t> lineStarts;
    pugi::xml_document xml;

    int LineOf(const pugi::xml_node& node) const {
        const ptrdiff_t offset = node.offset_debug();
        if (offset < 0) return 0;
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<size_t>(offset));
        return static_cast<int>(it - lineStarts.begin());
    }
};

namespace {

// The loaded template has depth 0, so documents are built down to depth 16 and a <Use> found there
// is refused. This is what stops a template that uses itself from recursing without end.
constexpr int kMaxNesting = 16;

// Decides which attributes a <Node> may carry and which ones on a <Use> go to the nested root
// instead of becoming parameters. It must hold the same names as kOrder in ApplyNodeAttributes: a
// name listed only here would be accepted and then silently not applied.
bool IsNodeAttribute(std::string_view name) {
    static constexpr std::string_view kNames[] = {"name", "tag", "layer", "active", "rect", "anchorMin", "anchorMax",
                                                  "pivot", "pos", "size", "scale", "rotation"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Leaves `out` untouched when the read fails.
bool ReadFile(const std::string& file, std::string& out) {
    auto bytes = PackageFiles::Read(file);
    if (!bytes) return false;
    out = std::move(*bytes);
    return true;
}

} // namespace

// Builds one template document into a detached node tree. Each document (the top one and every
// nested <Use>) gets a scope of its own: its parameters and the references it resolves by path.
class TemplateBuilder {
public:
    TemplateBuilder(TemplateLibrary& library, std::vector<TemplateError>& errors) : m_library(library), m_errors(errors) {}

    using Params = std::map<std::string, std::string, std::less<>>;

    // Null means that the root element itself could not be built. Other errors still give a
    // partial tree, so a caller must also check whether the error list grew.
    std::unique_ptr<Node> Build(const TemplateLibrary::Document& doc, const Params& overrides, int depth) {
        pugi::xml_node root = doc.xml.document_element();
        Scope scope{&doc, {}, {}, nullptr};
        // Declared parameters and their defaults, then the caller's values.
        for (pugi::xml_node p : root.children("Param")) {
            const std::string name = p.attribute("name").value();
            if (name.empty()) Error(scope, p, "a <Param> needs a name");
            else scope.params[name] = p.attribute("value").value();
        }
        // An override has to match a declared <Param>, so a misspelt attribute on a <Use> or in a
        // style surfaces here as an error instead of being ignored.
        for (const auto& [name, value] : overrides) {
            if (!scope.params.contains(name)) Error(scope, root, fmt::format("no parameter '{}' in this template", name));
            else scope.params[name] = value;
        }
        // The top node has no parent to inherit from, so it starts as a rect node on the default
        // layer, and its own attributes may change both.
        auto node = BuildElement(root, scope, true, Layer::Default, depth);
        if (!node) return nullptr;
        scope.root = node.get();
        ResolveReferences(scope);
        return node;
    }

private:
    struct PendingRef {
        const Field* field;
        // Address of the component or list element that holds the field; it must not move before
        // ResolveReferences has run.
        void* object;
        std::string path;
        pugi::xml_node element;
    };
    struct Scope {
        const TemplateLibrary::Document* doc;
        Params params;
        std::vector<PendingRef> refs;
        // Null until the whole tree is built; ResolveReferences is its only reader.
        Node* root;
    };

    void Error(const Scope& scope, const pugi::xml_node& at, std::string message) {
        m_errors.push_back({scope.doc->file, scope.doc->LineOf(at), std::move(message)});
    }

    // An attribute's value after parameter substitution; false when it names an unknown parameter.
    bool Value(Scope& scope, const pugi::xml_node& at, std::string_view raw, std::string& out) {
        // Only a value that starts with '$' is replaced, and then as a whole: "$title" gives the
        // parameter, "Buy $title" stays as written. The result is not looked up again, so a
        // parameter whose value is itself "$x" yields the text "$x".
        if (!raw.starts_with('$')) {
            out = raw;
            return true;
        }
        auto it = scope.params.find(raw.substr(1));
        if (it == scope.params.end()) {
            Error(scope, at, fmt::format("'{}' names no parameter of this template", raw));
            return false;
        }
        out = it->second;
        return true;
    }

    // Reads exactly `count` numbers, 1 to 3, and sets the remaining components to 0. On failure
    // the error is recorded and `out` keeps its value, so callers apply the result only when this
    // returns true.
    bool ParseVec(Scope& scope, const pugi::xml_node& at, std::string_view attr, std::string_view text, int count, Vec3& out) {
        float v[3] = {0, 0, 0};
        std::string_view rest = text;
        for (int i = 0; i < count; ++i) {
            const size_t comma = rest.find(',');
            // The last part takes all that is left, which is how surplus numbers are caught:
            // "1,2,3" read as two numbers leaves "2,3", strtof stops at the comma, and the end
            // test below fails.
            std::string part(i + 1 < count ? rest.substr(0, comma) : rest);
            const bool missing = i + 1 < count && comma == std::string_view::npos;
            char* end = nullptr;
            if (!missing && !part.empty()) v[i] = std::strtof(part.c_str(), &end);
            // `end` is still null when strtof was not called; the two tests before the dereference
            // cover exactly those cases, so their order matters.
            if (missing || part.empty() || *end != '\0') {
                Error(scope, at, fmt::format("{}=\"{}\" is not {} numbers separated by commas", attr, text, count));
                return false;
            }
            if (i + 1 < count) rest.remove_prefix(comma + 1);
        }
        out = {v[0], v[1], v[2]};
        return true;
    }

    // A value that cannot be used is reported and leaves that property of the node as it was.
    void ApplyNodeAttribute(Scope& scope, const pugi::xml_node& at, Node& node, std::string_view name, const std::string& value) {
        Vec3 v{0.f};
        if (name == "name") node.SetName(value);
        else if (name == "tag") node.SetTag(value);
        else if (name == "layer") {
            const int layer = Layer::NameToLayer(value);
            if (layer < 0) Error(scope, at, fmt::format("unknown layer '{}'", value));
            else node.SetLayer(layer);
        } else if (name == "active" || name == "rect") {
            if (value != "true" && value != "false") {
                Error(scope, at, fmt::format("{}=\"{}\" is not true or false", name, value));
                return;
            }
            if (name == "active") node.SetActive(value == "true");
            else node.SetRect(value == "true");
        } else if (name == "anchorMin") { if (ParseVec(scope, at, name, value, 2, v)) node.SetAnchorMin(Vec2(v)); }
        else if (name == "anchorMax") { if (ParseVec(scope, at, name, value, 2, v)) node.SetAnchorMax(Vec2(v)); }
        else if (name == "pivot") { if (ParseVec(scope, at, name, value, 2, v)) node.SetPivot(Vec2(v)); }
        else if (name == "size") { if (ParseVec(scope, at, name, value, 2, v)) node.SetSizeDelta(Vec2(v)); }
        else if (name == "pos") {
            // A rect node takes exactly two numbers. For a world node the commas decide: "1,2,3"
            // has two, hence three numbers, while "1,2" leaves z at 0 and "5" is refused.
            const int count = node.IsRect() ? 2 : static_cast<int>(std::count(value.begin(), value.end(), ',')) + 1;
            if (count < 2 || count > 3) Error(scope, at, fmt::format("pos=\"{}\" is not 2 or 3 numbers", value));
            else if (ParseVec(scope, at, name, value, count, v)) {
                if (node.IsRect()) node.SetAnchoredPosition(Vec2(v));
                else node.SetLocalPosition(v);
            }
        } else if (name == "scale") {
            // One number scales all axes and two leave z at 1: "2" gives (2, 2, 2) and "2,3" gives
            // (2, 3, 1). The branches exclude each other by count, so a failed ParseVec is not
            // reported a second time.
            const int count = static_cast<int>(std::count(value.begin(), value.end(), ',')) + 1;
            if (count == 1 && ParseVec(scope, at, name, value, 1, v)) node.SetLocalScale(Vec3(v.x));
            else if (count == 2 && ParseVec(scope, at, name, value, 2, v)) node.SetLocalScale({v.x, v.y, 1.f});
            else if (count == 3 && ParseVec(scope, at, name, value, 3, v)) node.SetLocalScale(v);
            else if (count > 3) Error(scope, at, fmt::format("scale=\"{}\" is not 1 to 3 numbers", value));
        } else if (name == "rotation") {
            if (ParseVec(scope, at, name, value, 1, v)) node.SetLocalEuler({0.f, 0.f, v.x});
        }
    }

    // Node attributes first in a fixed order, so "rect" is known before "pos" is read.
    void ApplyNodeAttributes(Scope& scope, const pugi::xml_node& el, Node& node, bool skipUseKeys) {
        static constexpr std::string_view kOrder[] = {"rect", "name", "tag", "layer", "anchorMin", "anchorMax",
                                                      "pivot", "size", "pos", "scale", "rotation", "active"};
        // Walks the fixed list and not the element's own attributes, so the order in which the
        // file writes them has no effect.
        for (std::string_view key : kOrder) {
            pugi::xml_attribute a = el.attribute(std::string(key).c_str());
            if (!a) continue;
            std::string value;
            // An attribute naming an unknown parameter is reported by Value and then left
            // unapplied.
            if (Value(scope, el, a.value(), value)) ApplyNodeAttribute(scope, el, node, key, value);
        }
        // On a <Use> the remaining names are its template, style and parameters, which BuildUse
        // has dealt with, so they must not be reported as unknown.
        if (skipUseKeys) return;
        for (pugi::xml_attribute a : el.attributes())
            if (!IsNodeAttribute(a.name())) Error(scope, el, fmt::format("unknown node attribute '{}'", a.name()));
    }

    // A node takes its parent's rect-ness and layer unless it says otherwise.
    std::unique_ptr<Node> BuildElement(const pugi::xml_node& el, Scope& scope, bool rect, int layer, int depth) {
        const std::string_view kind = el.name();
        if (kind == "Use") return BuildUse(el, scope, rect, depth);
        if (kind != "Node") {
            Error(scope, el, fmt::format("expected <Node> or <Use>, found <{}>", kind));
            return nullptr;
        }
        auto node = std::make_unique<Node>();
        // The inherited values go in before the attributes so that the attributes can override
        // them. Content is built last because children inherit the node's final values.
        node->SetRect(rect);
        node->SetLayer(layer);
        ApplyNodeAttributes(scope, el, *node, false);
        BuildContent(el, scope, *node, depth);
        return node;
    }

    // Children of a node element: components, child nodes and nested templates, in order.
    void BuildContent(const pugi::xml_node& el, Scope& scope, Node& node, int depth) {
        for (pugi::xml_node child : el.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view kind = child.name();
            // Build has read the root's parameters before the first node was made.
            if (kind == "Param") continue;
            if (kind == "Node" || kind == "Use") {
                // A child that fails is left out and its siblings are still built, so one load can
                // report several mistakes.
                if (auto built = BuildElement(child, scope, node.IsRect(), node.GetLayer(), depth)) node.AdoptChild(std::move(built));
                continue;
            }
            BuildComponent(child, scope, node);
        }
    }

    // Builds the nested document in a scope of its own, then applies this element's node
    // attributes and content to the nested root. That content belongs to the using template: its
    // parameters and reference paths are those of the outer scope, and its nodes are adopted after
    // the nested root's own children.
    std::unique_ptr<Node> BuildUse(const pugi::xml_node& el, Scope& scope, bool rect, int depth) {
        std::string path;
        if (!Value(scope, el, el.attribute("template").value(), path)) return nullptr;
        if (path.empty()) {
            Error(scope, el, "<Use> needs a template");
            return nullptr;
        }
        // Tested before the document is fetched and built, since each nested Build can come back
        // here with a greater depth.
        if (depth >= kMaxNesting) {
            Error(scope, el, fmt::format("templates nest deeper than {} (a template that uses itself?)", kMaxNesting));
            return nullptr;
        }
        const size_t before = m_errors.size();
        const TemplateLibrary::Document* doc = m_library.FindDocument(path, m_errors);
        if (!doc) {
            // Say where the missing template was asked for, too.
            if (m_errors.size() == before) Error(scope, el, fmt::format("no template '{}'", path));
            else Error(scope, el, fmt::format("template '{}' cannot be used", path));
            return nullptr;
        }
        Params values;
        if (pugi::xml_attribute style = el.attribute("style")) {
            std::string name;
            if (Value(scope, el, style.value(), name)) {
                // Style values are passed on as written; a '$' in them is not replaced from this
                // template's parameters.
                if (const auto* set = m_library.FindStyle(path, name)) values.insert(set->begin(), set->end());
                else Error(scope, el, fmt::format("no style '{}' for template '{}'", name, path));
            }
        }
        for (pugi::xml_attribute a : el.attributes()) {
            const std::string_view key = a.name();
            if (key == "template" || key == "style" || IsNodeAttribute(key)) continue;
            std::string value;
            // Assignment overwrites what the style put in: a style with text="Go" on a <Use> with
            // text="Buy" passes "Buy". The value is resolved against this template's parameters
            // first, so text="$title" hands down the title and not the name.
            if (Value(scope, el, a.value(), value)) values[std::string(key)] = value;
        }
        const size_t nestedBefore = m_errors.size();
        auto node = TemplateBuilder(m_library, m_errors).Build(*doc, values, depth + 1);
        // The nested errors name the nested file, and this entry adds the place that used it. Each
        // level adds its own, so the list leads from the innermost mistake outwards.
        if (m_errors.size() > nestedBefore)
            Error(scope, el, fmt::format("used here: '{}'", path));
        if (!node) return nullptr;
        // Unless the <Use> sets "rect" itself, the nested root stays a rect node only if its
        // template made it one and the parent passes rect-ness down. A rect template used under a
        // world node thus gets a world node as its root.
        if (el.attribute("rect").empty()) node->SetRect(node->IsRect() && rect);
        ApplyNodeAttributes(scope, el, *node, true);
        BuildContent(el, scope, *node, depth);
        return node;
    }

    void BuildComponent(const pugi::xml_node& el, Scope& scope, Node& node) {
        const TypeInfo* type = TypeRegistry::Find(el.name());
        if (!type || !type->IsComponent()) {
            Error(scope, el, fmt::format("<{}> is no registered component type", el.name()));
            return;
        }
        Component* component = type->AddTo(node);
        // A dynamic_cast to void* yields the start of the most derived object, which may differ
        // from the Component address under multiple inheritance. Field::Of gets this same kind of
        // address in ResolveTexts.
        void* object = dynamic_cast<void*>(component);
        for (pugi::xml_attribute a : el.attributes()) {
            const std::string_view key = a.name();
            std::string value;
            if (!Value(scope, el, a.value(), value)) continue;
            const Field* field = type->FindField(key);
            // A field that the type itself calls "enabled" takes precedence. Otherwise the
            // attribute switches the component, and only the exact text "false" turns it off.
            if (!field && key == "enabled") {
                component->SetEnabled(value != "false");
                continue;
            }
            if (!field) {
                Error(scope, el, fmt::format("{} has no field '{}'", type->Name(), key));
                continue;
            }
            SetField(scope, el, *field, object, value);
        }
        for (pugi::xml_node list : el.children()) {
            if (list.type() == pugi::node_element) BuildList(scope, list, *type, object);
        }
    }

    void SetField(Scope& scope, const pugi::xml_node& el, const Field& field, void* object, std::string value) {
        const FieldKind kind = field.Kind();
        // References wait until the tree is complete, because the target may stand further down in
        // the file than the component naming it. An empty value records nothing and leaves the
        // member as it is.
        if (kind == FieldKind::NodeRef || kind == FieldKind::ComponentRef) {
            if (!value.empty()) scope.refs.push_back({&field, object, std::move(value), el});
            return;
        }
        if (kind == FieldKind::RecordList || kind == FieldKind::PolyList) {
            Error(scope, el, fmt::format("'{}' is a list: write it as a <{}> child element", field.name, field.name));
            return;
        }
        std::string why;
        if (!FieldFromText(field, object, value, why)) Error(scope, el, fmt::format("{}: {}", field.name, why));
    }

    // <slots><Slot item="coins"/>...</slots>: one element per entry, named by type in a polymorphic list.
    void BuildList(Scope& scope, const pugi::xml_node& list, const TypeInfo& owner, void* object) {
        const Field* field = owner.FindField(list.name());
        if (!field || (field->Kind() != FieldKind::RecordList && field->Kind() != FieldKind::PolyList)) {
            Error(scope, list, fmt::format("{} has no list field '{}'", owner.Name(), list.name()));
            return;
        }
        void* member = field->Of(object);
        // Every entry is appended before any is filled: a later append may move the earlier
        // elements, and a filled element's references are remembered by address.
        std::vector<std::pair<pugi::xml_node, size_t>> added;
        for (pugi::xml_node entry : list.children()) {
            if (entry.type() != pugi::node_element) continue;
            // Stays null for a record list, whose entry names are not looked up; only a
            // polymorphic list chooses the type by element name.
            const TypeInfo* type = nullptr;
            if (field->Kind() == FieldKind::PolyList) {
                type = TypeRegistry::Find(entry.name());
                if (!type) {
                    Error(scope, entry, fmt::format("<{}> is no registered type", entry.name()));
                    continue;
                }
            }
            if (!field->type->Append(member, type)) {
                Error(scope, entry, fmt::format("<{}> does not belong in '{}'", entry.name(), field->name));
                continue;
            }
            // The index comes from the list's size and not from the position in the file, as
            // refused entries take no place. In a list that starts empty, if the second of three
            // entries is refused, the third gets index 1.
            added.emplace_back(entry, field->type->Size(member) - 1);
        }
        for (const auto& [entry, index] : added) {
            // The address is taken only now, after this call's last append, because SetField may
            // store it in a pending reference.
            void* element = field->type->At(member, index);
            const TypeInfo& elementType = *field->type->ElementType(member, index);
            for (pugi::xml_attribute a : entry.attributes()) {
                std::string value;
                if (!Value(scope, entry, a.value(), value)) continue;
                const Field* f = elementType.FindField(a.name());
                if (!f) Error(scope, entry, fmt::format("<{}> has no field '{}'", entry.name(), a.name()));
                else SetField(scope, entry, *f, element, value);
            }
            // An element can own lists too; the recursion treats it as the owner, just as
            // BuildComponent does with a component.
            for (pugi::xml_node inner : entry.children())
                if (inner.type() == pugi::node_element) BuildList(scope, inner, elementType, element);
        }
    }

    // Paths are read from the template's root ("." is the root itself), once the whole tree stands.
    void ResolveReferences(Scope& scope) {
        // Nested templates have already resolved their own references against their own root,
        // before the using document renamed that root or added to it. A reference that fails is
        // reported and its member left unset here, and the loop goes on.
        for (const PendingRef& ref : scope.refs) {
            Node* target = ref.path == "." ? scope.root : scope.root->Find(ref.path);
            if (!target) {
                Error(scope, ref.element, fmt::format("{}=\"{}\": no such node in this template", ref.field->name, ref.path));
                continue;
            }
            void* member = ref.field->Of(ref.object);
            if (ref.field->Kind() == FieldKind::NodeRef) {
                ref.field->type->SetNode(member, target);
                continue;
            }
            // The path names only a node; the field's type picks the component on it.
            Component* component = ref.field->type->FindOn(*target);
            if (!component)
                Error(scope, ref.element, fmt::format("{}=\"{}\": that node has no component of the referenced type", ref.field->name, ref.path));
            else
                ref.field->type->SetComponent(member, component);
        }
    }

    TemplateLibrary& m_library;
    // Shared with nested builders and possibly holding older entries, so code here compares sizes
    // before and after instead of testing for empty.
    std::vector<TemplateError>& m_errors;
};

// ---- Library ------------------------------------------------------------------------------------

TemplateLibrary& TemplateLibrary::Instance() {
    // Template::Instantiate resolves texts through this instance, whichever library loaded the
    // template.
    static TemplateLibrary library;
    return library;
}

// Constructor and destructor are defined here because the map of unique_ptr<Document> needs the
// complete type, which the header only declares.
TemplateLibrary::TemplateLibrary() = default;
TemplateLibrary::~TemplateLibrary() = default;

std::string TemplateLibrary::ResolveText(std::string_view text) const {
    if (!m_resolver || !text.starts_with('@')) return std::string(text);
    return m_resolver(text.substr(1));
}

namespace {

// Replaces the '@' key with the resolved text in place, so it belongs on a copy: run on a
// prototype, it would lose the key and fix the language for every later copy.
void ResolveFields(const TemplateLibrary& library, const TypeInfo& type, void* object) {
    for (const Field& field : type.Fields()) {
        const FieldType& t = *field.type;
        void* m = field.Of(object);
        if (t.Kind() == FieldKind::Text) {
            const std::string text = t.GetText(m);
            if (text.starts_with('@')) t.SetText(m, library.ResolveText(text));
        } else if (t.Kind() == FieldKind::RecordList || t.Kind() == FieldKind::PolyList) {
            // List elements without type information or without an object are passed over; the
            // others are searched like a component, at any depth of lists.
            for (size_t i = 0; i < t.Size(m); ++i)
                if (const TypeInfo* element = t.ElementType(m, i); element && t.At(m, i)) ResolveFields(library, *element, t.At(m, i));
        }
    }
}

} // namespace

void TemplateLibrary::ResolveTexts(Node& root) const {
    if (!m_resolver) return;
    for (size_t i = 0; i < root.ComponentCount(); ++i) {
        Component& component = root.ComponentAt(i);
        // Components whose type is not registered have no known fields and are skipped.
        if (const TypeInfo* type = TypeRegistry::Of(component)) ResolveFields(*this, *type, dynamic_cast<void*>(&component));
    }
    for (const auto& child : root.Children()) ResolveTexts(*child);
}

// Drops whatever was parsed or built under the old folder. Sources and styles stay, and sources
// are parsed again when next asked for.
void TemplateLibrary::SetRoot(std::string folder) {
    m_root = std::move(folder);
    m_documents.clear();
    m_templates.clear();
}

void TemplateLibrary::AddSource(std::string path, std::string text) {
    // Without this, FindDocument would go on returning the document parsed from the earlier text.
    // It must also come before `path` is moved from below.
    m_documents.erase(path);
    m_templates.clear();   // a template using this one must be rebuilt too
    m_sources[std::move(path)] = std::move(text);
}

// True says only that something is there; a file with broken XML counts as well. Outside the maps,
// a path containing ".." is treated as absent, the same rule FindDocument applies to files.
bool TemplateLibrary::Exists(std::string_view path) const {
    if (m_sources.contains(path) || m_documents.contains(path)) return true;
    return path.find("..") == std::string_view::npos && PackageFiles::Exists(m_root + "/" + std::string(path) + ".xml");
}

// The root folder and the text resolver are kept. Templates already handed out live on with their
// holders through the shared pointer.
void TemplateLibrary::Clear() {
    m_sources.clear();
    m_documents.clear();
    m_templates.clear();
    m_styles.clear();
}

namespace {

std::unique_ptr<TemplateLibrary::Document> ParseDocument(std::string file, std::string text, std::vector<TemplateError>& errors) {
    auto doc = std::make_unique<TemplateLibrary::Document>();
    doc->file = std::move(file);
    doc->text = std::move(text);
    doc->lineStarts.push_back(0);
    for (size_t i = 0; i < doc->text.size(); ++i)
        if (doc->text[i] == '\n') doc->lineStarts.push_back(i + 1);
    const pugi::xml_parse_result result = doc->xml.load_buffer(doc->text.data(), doc->text.size());
    if (!result) {
        auto it = std::upper_bound(doc->lineStarts.begin(), doc->lineStarts.end(), static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)));
        errors.push_back({doc->file, static_cast<int>(it - doc->lineStarts.begin()), result.description()});
        return nullptr;
    }
    if (!doc->xml.document_element()) {
        errors.push_back({doc->file, 1, "empty template"});
        return nullptr;
    }
    return doc;
}

} // namespace

// Only documents that parsed are stored, so a missing or broken one is tried again, and reported
// again, at the next call.
const TemplateLibrary::Document* TemplateLibrary::FindDocument(std::string_view path, std::vector<TemplateError>& errors) {
    if (auto it = m_documents.find(path); it != m_documents.end()) return it->second.get();
    std::string text;
    std::string file;
    if (auto source = m_sources.find(path); source != m_sources.end()) {
        file = std::string(path) + ".xml";
        text = source->second;
    } else {
        file = m_root + "/" + std::string(path) + ".xml";
        if (path.find("..") != std::string_view::npos || !ReadFile(file, text)) {
            // No text was read, so there is no line to name and 0 is given.
            errors.push_back({file, 0, fmt::format("no template '{}'", path)});
            return nullptr;
        }
    }
    auto doc = ParseDocument(file, std::move(text), errors);
    if (!doc) return nullptr;
    // The map owns the document through a unique_ptr, so the returned pointer survives later
    // insertions while nested templates load. It ends when AddSource replaces the path, or with
    // SetRoot or Clear.
    return m_documents.emplace(std::string(path), std::move(doc)).first->second.get();
}

// The key joins both names, as in "kit/Button|go", so equal style names of different templates do
// not clash.
const std::map<std::string, std::string>* TemplateLibrary::FindStyle(std::string_view templatePath, std::string_view style) const {
    auto it = m_styles.find(fmt::format("{}|{}", templatePath, style));
    return it == m_styles.end() ? nullptr : &it->second;
}

// A false result does not mean that nothing was loaded: faulty entries are skipped and the sound
// ones still take effect.
bool TemplateLibrary::LoadStyles(std::string_view path, std::vector<TemplateError>& errors) {
    const size_t before = errors.size();
    const Document* doc = FindDocument(path, errors);
    if (!doc) return false;
    const pugi::xml_node root = doc->xml.document_element();
    if (std::string_view(root.name()) != "Styles") {
        errors.push_back({doc->file, doc->LineOf(root), "a style sheet is a <Styles> element"});
        return false;
    }
    for (pugi::xml_node style : root.children("Style")) {
        const std::string name = style.attribute("name").value();
        const std::string of = style.attribute("template").value();
        if (name.empty() || of.empty()) {
            errors.push_back({doc->file, doc->LineOf(style), "a <Style> needs a name and a template"});
            continue;
        }
        std::map<std::string, std::string> values;
        for (pugi::xml_attribute a : style.attributes()) {
            const std::string_view key = a.name();
            if (key != "name" && key != "template") values[std::string(key)] = a.value();
        }
        // The whole set is replaced, not merged: if the earlier style set color and text and the
        // later one only color, text falls back to the template's default.
        m_styles[of + "|" + name] = std::move(values);
    }
    // Finished trees have the old style values built in, so they must be built anew.
    m_templates.clear();
    return errors.size() == before;
}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view path, std::vector<TemplateError>& errors) {
    if (auto it = m_templates.find(path); it != m_templates.end()) return it->second;
    const size_t before = errors.size();
    const Document* doc = FindDocument(path, errors);
    if (!doc) return nullptr;
    auto root = TemplateBuilder(*this, errors).Build(*doc, {}, 0);
    // Compared with the earlier size because `errors` may arrive with entries from other calls. A
    // tree with errors is dropped here and not kept, so the next Load builds it again.
    if (!root || errors.size() != before) return nullptr;
    auto loaded = std::make_shared<const Template>(std::string(path), std::move(root));
    m_templates.emplace(std::string(path), loaded);
    return loaded;
}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view path) {
    std::vector<TemplateError> errors;
    auto loaded = Load(path, errors);
    // The caller sees only null; the reasons go to the log.
    for (const TemplateError& e : errors) Log::Error("{}", e.Text());
    return loaded;
}

} // namespace brindle
