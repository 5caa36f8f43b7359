/*
 * Gathers the XML templates and style sheets under the content root, checks them and copies them
 * to the package. Collect reads each file into m_sources and asks the context for the emoji the
 * file names; Run loads those kept texts through the engine's TemplateLibrary and adds checks of
 * its own for sprite names and text ids. Run reads no template file itself, so Collect has to come
 * first. The added checks compare against context.sprites and context.texts, which must be filled
 * before Run starts. An error found during Run keeps the whole set from being written.
 */
#include "TemplatesStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"
#include "EmojiSource.h"
#include "TextsStep.h"

#include "engine/io/FileIo.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/text/RichText.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>

namespace brindle {

namespace fs = std::filesystem;

namespace {

// Line starts of a text, to turn pugixml's offsets into lines.
std::vector<size_t> LineStarts(const std::string& text) {
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(i + 1);
    return starts;
}

int LineOf(const std::vector<size_t>& starts, ptrdiff_t offset) {
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0))) -
                            starts.begin());
}

// Goes by the field's kind and name: an Asset field named "pressedSprite" counts, one named "font"
// does not. A new sprite field whose name lacks the word "sprite" gets no check of its picture
// name.
bool IsSpriteField(const Field& field) {
    if (field.Kind() != FieldKind::Asset) return false;
    std::string lower = field.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("sprite") != std::string::npos;
}

constexpr std::string_view kEmojiPrefix = "emoji:";

// Visits the elements below the node, parents before children, and passes over text and comments.
// The node itself is not visited, so callers hand in the document to reach the root element.
template <class Visit> void Walk(const pugi::xml_node& node, Visit& visit) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) {
            visit(child);
            Walk(child, visit);
        }
}

} // namespace

// A file content/kit/templates/Button.xml becomes "kit/Button", and files under ui/ share the same
// names. When two files give one path, emplace keeps the first; Collect goes through the folders
// in the same order and reports the second.
std::map<std::string, fs::path> TemplatesStep::Files(const fs::path& contentRoot) {
    std::map<std::string, fs::path> files;
    for (const fs::path& feature : ContentFiles::Features(contentRoot))
        for (const char* folder : {"templates", "ui"})
            for (const fs::path& file : ContentFiles::Find(feature / folder, {".xml"})) {
                fs::path relative = file.lexically_relative(feature / folder);
                relative.replace_extension();
                files.emplace((feature.filename() / relative).generic_string(), file);
            }
    return files;
}

void TemplatesStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    // The checks read the dictionaries, the art's names and the emoji set as well.
    for (const auto& [path, file] : Files(context.ContentRoot())) inputs.files.push_back(file);
    // Without templates there is nothing to check, so the dictionaries, the art and the emoji
    // version stay out of the inputs.
    if (inputs.files.empty()) return;
    for (fs::path& file : TextsStep::Sources(context.ContentRoot())) inputs.files.push_back(std::move(file));
    // The sprite check needs names, not pixels, so art goes in as paths relative to the content
    // root and not among inputs.files.
    for (const fs::path& feature : ContentFiles::Features(context.ContentRoot()))
        for (const fs::path& art : ContentFiles::Find(feature / "art"))
            inputs.extra.push_back(art.lexically_relative(context.ContentRoot()).generic_string());
    inputs.extra.push_back("emoji " + EmojiSource::Version(context.PackagesRoot()));
}

void TemplatesStep::Collect(BuildContext& context) {
    m_sources.clear();
    std::map<std::string, fs::path> seen;
    for (const fs::path& feature : ContentFiles::Features(context.ContentRoot()))
        for (const char* folder : {"templates", "ui"})
            for (const fs::path& file : ContentFiles::Find(feature / folder, {".xml"})) {
                fs::path relative = file.lexically_relative(feature / folder);
                relative.replace_extension();
                const std::string path = (feature.filename() / relative).generic_string();
                if (auto [at, added] = seen.emplace(path, file); !added) {
                    context.Error(file, 0, fmt::format("template '{}' is also defined by {}", path, context.Show(at->second)));
                    continue;
                }
                Source source{file, FileIo::Read(file.string()).value_or("")};
                // load_buffer parses a copy, so source.text stays as read for the loader and the
                // output. A file that does not parse keeps styles false and is still stored, which
                // lets the loader in Run say what is wrong with it.
                pugi::xml_document doc;
                if (doc.load_buffer(source.text.data(), source.text.size()))
                    source.styles = std::string_view(doc.document_element().name()) == "Styles";
                // Emoji named by templates: "emoji:NAME" values and <sprite name=X> inside texts.
                const std::vector<size_t> starts = LineStarts(source.text);
                auto visit = [&](const pugi::xml_node& el) {
                    for (pugi::xml_attribute a : el.attributes()) {
                        const std::string_view value = a.value();
                        const Origin here{context.Show(file), LineOf(starts, el.offset_debug())};
                        if (value.starts_with(kEmojiPrefix)) context.WantEmoji(std::string(value.substr(kEmojiPrefix.size())), here);
                        if (value.find("<sprite") != std::string_view::npos)
                            for (const InlineSpriteRef& sprite : RichText::Parse(value).sprites)
                                if (!sprite.name.empty()) context.WantEmoji(sprite.name, here);
                    }
                };
                Walk(doc, visit);
                m_sources.emplace(path, std::move(source));
            }
}

// Repeats its passes until one adds nothing, because a parameter can reach a sprite field through
// several nested templates. Say kit/Icon puts $icon in a sprite field and kit/Button uses it with
// icon="$picture". Pass one visits kit/Button first and learns only Icon's "icon"; pass two adds
// "picture" to Button; pass three adds nothing and ends the loop. The sets only grow and the files
// hold a limited number of names, so templates that use each other come to an end too.
void TemplatesStep::FindSpriteParams() {
    m_spriteParams.clear();
    std::map<std::string, pugi::xml_document> docs;
    for (const auto& [path, source] : m_sources)
        if (!source.styles) docs[path].load_buffer(source.text.data(), source.text.size());
    for (bool grew = true; grew;) {
        grew = false;
        for (auto& [path, doc] : docs) {
            std::set<std::string>& own = m_spriteParams[path];
            auto visit = [&](const pugi::xml_node& el) {
                const std::string_view kind = el.name();
                const TypeInfo* type = TypeRegistry::Find(kind);
                const std::set<std::string>* nested = nullptr;
                if (kind == "Use")
                    if (auto it = m_spriteParams.find(el.attribute("template").value()); it != m_spriteParams.end())
                        nested = &it->second;
                for (pugi::xml_attribute a : el.attributes()) {
                    const std::string_view value = a.value();
                    // A value passes a parameter on when it opens with '$'; the rest is taken as
                    // the name, so "$icon" gives "icon".
                    if (!value.starts_with('$')) continue;
                    const Field* field = type && type->IsComponent() ? type->FindField(a.name()) : nullptr;
                    if ((field && IsSpriteField(*field)) || (nested && nested->contains(a.name())))
                        grew |= own.insert(std::string(value.substr(1))).second;
                }
            };
            Walk(doc, visit);
        }
    }
}

void TemplatesStep::CheckValues(BuildContext& context, const std::string& path, const Source& source) {
    pugi::xml_document doc;
    if (!doc.load_buffer(source.text.data(), source.text.size())) return;   // the loader has said why
    const std::vector<size_t> starts = LineStarts(source.text);
    // paramsOf answers a reference, so the empty set it gives for a path without an entry, such as
    // a style sheet's, must live as long as the walk.
    const std::set<std::string> none;
    auto paramsOf = [&](std::string_view templatePath) -> const std::set<std::string>& {
        auto it = m_spriteParams.find(std::string(templatePath));
        return it == m_spriteParams.end() ? none : it->second;
    };
    auto visit = [&](const pugi::xml_node& el) {
        const Origin here{context.Show(source.file), LineOf(starts, el.offset_debug())};
        const std::string_view kind = el.name();
        const TypeInfo* type = TypeRegistry::Find(kind);
        for (pugi::xml_attribute a : el.attributes()) {
            const std::string_view value = a.value();
            // A sprite by name: in a sprite field, in a parameter's default that feeds one, or
            // in a <Use> attribute that sets such a parameter of the nested template.
            bool sprite = false;
            if (type && type->IsComponent())
                if (const Field* field = type->FindField(a.name())) sprite = IsSpriteField(*field);
            // For <Param name="picture" value="arrow"/> the name is looked up in this template's
            // own set. For a <Use> it is the attribute's name, looked up in the nested template's
            // set.
            if (kind == "Param" && std::string_view(a.name()) == "value") sprite = paramsOf(path).contains(el.attribute("name").value());
            if (kind == "Use") sprite = paramsOf(el.attribute("template").value()).contains(a.name());
            // An empty value names no picture, a '$' value is checked where the parameter is given
            // its value, and an emoji was asked for in Collect, so these three pass.
            if (sprite && !value.empty() && value[0] != '$' && !value.starts_with(kEmojiPrefix) &&
                !context.sprites.contains(std::string(value)))
                context.Error(here, fmt::format("{}=\"{}\": no atlas frame or picture of that name", a.name(), value));
            // "@N" goes through the dictionary wherever it stands (a field, a parameter, a use).
            if (value.size() > 1 && value[0] == '@') {
                const std::string_view keyText = value.substr(1);
                // "@12" gives 12. "@12a" stops before the end, "@0" and "@-3" are not positive,
                // and a number too large for long long sets error, so all of these are refused. A
                // lone "@" does not get here and counts as plain text.
                long long key = 0;
                const auto [end, error] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
                if (error != std::errc() || end != keyText.data() + keyText.size() || key <= 0) {
                    context.Error(here, fmt::format("{}=\"{}\": a text id is '@' and a positive whole number", a.name(), value));
                    continue;
                }
                // With no dictionary the loop below has nothing to go through, so this is the only
                // message; otherwise each language that lacks the key gets its own.
                if (context.texts.empty())
                    context.Error(here, fmt::format("{}=\"{}\": there is no dictionary for the text", a.name(), value));
                for (const auto& [language, keys] : context.texts)
                    if (!keys.contains(key))
                        context.Error(here, fmt::format("{}=\"{}\": no text {} in the {} dictionary", a.name(), value, key, language));
            }
        }
    };
    Walk(doc, visit);
}

void TemplatesStep::Run(BuildContext& context) {
    const size_t before = context.ErrorCount();
    TemplateLibrary library;
    library.SetRoot((context.OutRoot() / "templates").string());
    // Messages of the loader name "<path>.xml"; show the content file instead.
    std::map<std::string, std::string> shownFile;
    // All sources are added before the first load, so a template can nest one that comes later in
    // path order.
    for (const auto& [path, source] : m_sources) {
        library.AddSource(path, source.text);
        shownFile[path + ".xml"] = context.Show(source.file);
    }
    std::vector<TemplateError> errors;
    for (const auto& [path, source] : m_sources)
        if (source.styles) library.LoadStyles(path, errors);
    for (const auto& [path, source] : m_sources) {
        if (source.styles) continue;
        std::vector<TemplateError> own;
        library.Load(path, own);
        errors.insert(errors.end(), own.begin(), own.end());
    }
    std::string missing;   // a nested template that is not there, said once at the <Use>
    // A missing nested template shows up as two errors: "no template" without a line, then "cannot
    // be used" at the <Use>. The first is held back and its text replaces the second's, which
    // gives one message with a useful line. This leans on the loader's wording and on the errors
    // staying in the order they arose.
    for (const TemplateError& error : errors) {
        if (error.line == 0 && error.message.starts_with("no template")) {
            missing = error.message;
            continue;
        }
        std::string message = error.message;
        if (!missing.empty() && message.find("cannot be used") != std::string::npos) message = std::exchange(missing, {});
        auto shown = shownFile.find(error.file);
        context.Error(Origin{shown != shownFile.end() ? shown->second : error.file, error.line}, message);
    }
    // Has to finish for all templates before the first check, because a <Use> looks into another
    // template's set.
    FindSpriteParams();
    for (const auto& [path, source] : m_sources) CheckValues(context, path, source);
    if (context.ErrorCount() != before) return;
    // The text goes out as it was read, not rebuilt from the parsed tree, so comments and layout
    // survive.
    for (const auto& [path, source] : m_sources) context.Write("templates/" + path + ".xml", source.text, source.file);
}

} // namespace brindle
