// Loads XML templates by path and keeps them. A template file is a node tree:
//
//   <Node name="Shop" layer="UI" anchorMin="0,0" anchorMax="1,1">
//     <Param name="title" value="@1"/>                       parameters with defaults
//     <Image color="#FFC23CFF" sprite="General/panel"/>       components by registered name
//     <Node name="Body" pos="0,-40" size="600,900">
//       <Use template="kit/Button" name="Buy" style="go" text="$title"/>
//     </Node>
//     <Panel target="Body/Buy"/>                              references by path from the root
//   </Node>
//
// Node attributes: name, tag, layer, active, rect (false: a world node), anchorMin, anchorMax,
// pivot, pos, size, scale, rotation (degrees about z). A component element's attributes are its
// fields; a list field is a child element named after it, holding one element per entry (named by
// type for a polymorphic list). `<Use template=..>` nests another template: node attributes on it
// override the nested root's, a `style` brings a named set of parameter values from the style sheet,
// and every other attribute sets a parameter (Use attributes win over the style, the style over
// the defaults). A parameter is used as a whole attribute value "$name". A text field starting
// with '@' keeps its key in the prototype and goes through the installed text resolver each time
// the template is instantiated, so a change of language shows in the next copy. Errors name file
// and line.
#pragma once

#include "engine/io/Template.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class TemplateLibrary {
public:
    using TextResolver = std::function<std::string(std::string_view key)>;

    static TemplateLibrary& Instance();
    TemplateLibrary();
    ~TemplateLibrary();

    // "@22" -> resolver("22"), the text of key 22; installed by the localization layer. Unset:
    // texts stay as written.
    void SetTextResolver(TextResolver resolver) { m_resolver = std::move(resolver); }
    std::string ResolveText(std::string_view text) const;
    // Resolves every '@' text field of the components below a node (lists included).
    void ResolveTexts(Node& root) const;

    // The folder template files are read from: "kit/Button" is <folder>/kit/Button.xml.
    void SetRoot(std::string folder);
    const std::string& Root() const { return m_root; }
    // A template given as text under a path, found before any file (tools, tests).
    void AddSource(std::string path, std::string text);

    // Whether a template is there (as a source or a file), without loading it.
    bool Exists(std::string_view path) const;

    // Style sheet: <Styles><Style name="go" template="kit/Button" color="#7ED957FF"/>...</Styles>;
    // a later sheet's style replaces an earlier one of the same template and name.
    bool LoadStyles(std::string_view path, std::vector<TemplateError>& errors);

    // The prototype of the template at `path` (without ".xml"), loaded on first use and kept.
    // Null when it is missing or has errors, which are appended to `errors`.
    std::shared_ptr<const Template> Load(std::string_view path, std::vector<TemplateError>& errors);
    // Load, logging every error.
    std::shared_ptr<const Template> Load(std::string_view path);

    // Forgets loaded templates, sources and styles (content reload).
    void Clear();

    struct Document;

private:
    friend class TemplateBuilder;
    const Document* FindDocument(std::string_view path, std::vector<TemplateError>& errors);
    const std::map<std::string, std::string>* FindStyle(std::string_view templatePath, std::string_view style) const;

    TextResolver m_resolver;
    std::string m_root = "build/content/templates";
    std::map<std::string, std::string, std::less<>> m_sources;
    std::map<std::string, std::unique_ptr<Document>, std::less<>> m_documents;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> m_templates;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> m_styles;   // "template|style"
};

} // namespace brindle
