// Reads a story piece from our story file format into its records, and is the format's checker:
// the content compiler runs the same loader over every file, so whatever the game would refuse is
// reported with file and line before it ships.
//
// A story file is one JSON object: {"scenes": [...], "skipAreaList": [...]}. Every scene and speech
// has an "id"; a speech is referred to as "scene/speech" (or "speech" alone, ids being unique in
// the file), after the whole file is read, so loops work. Heroes live one a file in heroes/ and are
// named "@id". Texts are written inline in both languages, {"en": ..., "es": ...}; the loader gives
// each a stable dictionary key, and the compiler writes them into the dictionaries.
//
// Polymorphic records carry "kind": a Prefab foreground's "prefabData" (the kind its template
// takes; templates that hold their own content take none) and each entry of a speech's
// "componentList" (LegendPhoneCall, LegendPhoneCall4Group, LegendSkeletonMask, LegendFxMask,
// LegendImageMask, LegendGuideMask, LegendTipsMask, LegendSubtitle). A component's "obj" names its
// template; left out, the kind's own template under story/components/ is used.
#pragma once

#include "game/story/assets/LegendRecords.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

struct StoryJson;

// One problem, named by file (as given to the loader) and line.
struct LegendLoadIssue {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const;
};

// One authored text and the key it goes under.
struct LegendText {
    std::string file;
    int line = 0;
    int key = 0;
    std::string english;
    std::string spanish;
};

// What the loader may ask of its surroundings. Checks whose question has no answer are skipped
// (the game trusts what the compiler checked).
struct LegendLoadEnv {
    // A file's text by its path inside the story folder ("parts/e1s1.json"), or none.
    std::function<std::optional<std::string>(const std::string& path)> read;
    std::function<bool(const std::string& sprite)> spriteExists;
    std::function<bool(const std::string& templatePath)> templateExists;
    // A rig by its package path ("rigs/pippa/pippa.rig").
    std::function<bool(const std::string& rigPath)> rigExists;
    // How messages name a file: prefix + path.
    std::string shownPrefix;
};

struct LegendLoadResult {
    std::shared_ptr<LegendPart> part;   // null when any error was found
    std::vector<LegendLoadIssue> errors;
    std::vector<LegendText> texts;
    // Where each kind of the format is used ("dialog Thinking", "transition BlackFade" ...): file:line.
    std::map<std::string, std::vector<std::string>> kinds;
};

class LegendPartLoader {
public:
    static constexpr int kFirstTextKey = 100000000;
    static constexpr int kTextKeySpan = 900000000;

    explicit LegendPartLoader(LegendLoadEnv env) : m_env(std::move(env)) {}

    // Loads "parts/NAME.json" (a path inside the story folder).
    LegendLoadResult Load(const std::string& path);
    // Loads a hero file on its own ("heroes/NAME.json"), for its texts and checks.
    LegendLoadResult LoadHeroFile(const std::string& path);

    // The dictionary key of a text: stable for a file, a record and a field.
    static int TextKey(std::string_view file, std::string_view record, std::string_view field);
    // The object template that shows a Prefab foreground's data of a kind.
    static std::string_view TemplateOfKind(std::string_view kind);

private:
    LegendLoadEnv m_env;
};

} // namespace brindle
