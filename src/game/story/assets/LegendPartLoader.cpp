/*
 * Loads story parts and hero files from JSON into the game's story records, listing each problem
 * found with its file and line. LegendPartLoader::Load reads the text and hands it to a Loading,
 * which walks the file from part to scenes to speeches and their foregrounds, dialogs and
 * components, while small Object wrappers read the fields and report unread ones. Problems do not
 * stop the walk, so one run can list many, but a part is handed out only when there were none.
 * Jumps between speeches are noted by name on the way and connected at the end, once all speeches
 * exist. Besides the part, the result gathers the texts in both languages and a tally of the
 * features used.
 */
#include "game/story/assets/LegendPartLoader.h"

#include "game/story/assets/StoryJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

namespace brindle {

namespace {

// Pairs the exact, case-sensitive word of the file with its enum value. Because the value stands
// beside the word, rows can be reordered freely; the order shows only in the list of words that
// Object::Enum puts in its error.
template <class E> struct EnumName {
    const char* name;
    E value;
};

constexpr EnumName<LegendTransitionType> kTransitions[] = {
    {"None", LegendTransitionType::None}, {"BlackFade", LegendTransitionType::BlackFade}, {"WhiteFade", LegendTransitionType::WhiteFade}};
constexpr EnumName<LegendSceneBackgroundPosition> kSceneBgPositions[] = {
    {"Left", LegendSceneBackgroundPosition::Left}, {"Right", LegendSceneBackgroundPosition::Right}, {"Middle", LegendSceneBackgroundPosition::Middle}};
constexpr EnumName<LegendSpeechPosition> kPositions[] = {{"Left", LegendSpeechPosition::Left}, {"Right", LegendSpeechPosition::Right}};
constexpr EnumName<LegendSpeechBackgroundPosition> kSpeechBgPositions[] = {
    {"Follow", LegendSpeechBackgroundPosition::Follow}, {"Left", LegendSpeechBackgroundPosition::Left},
    {"Right", LegendSpeechBackgroundPosition::Right}, {"Middle", LegendSpeechBackgroundPosition::Middle}};
constexpr EnumName<LegendDialogType> kDialogTypes[] = {
    {"Speaking", LegendDialogType::Speaking}, {"Thinking", LegendDialogType::Thinking}, {"Narration", LegendDialogType::Narration},
    {"None", LegendDialogType::None}, {"PhoneCall", LegendDialogType::PhoneCall}};
constexpr EnumName<LegendTapTipsType> kTipTypes[] = {
    {"TapToContinueTipsTypeIcon", LegendTapTipsType::TapToContinueTipsTypeIcon},
    {"TapToContinueTipsTypeText", LegendTapTipsType::TapToContinueTipsTypeText}};
constexpr EnumName<LegendForegroundType> kForegroundTypes[] = {
    {"Hero", LegendForegroundType::Hero}, {"Prefab", LegendForegroundType::Prefab}, {"CloseUp", LegendForegroundType::CloseUp},
    {"Video", LegendForegroundType::Video}, {"GIF", LegendForegroundType::GIF}};
constexpr EnumName<LegendCloseUpEnterType> kCloseUpEnters[] = {
    {"FadeIn", LegendCloseUpEnterType::FadeIn}, {"MoveIn", LegendCloseUpEnterType::MoveIn}, {"ScaleIn", LegendCloseUpEnterType::ScaleIn}};
constexpr EnumName<LegendRegionalEnterExitType> kRegionalTypes[] = {
    {"AlwaysExist", LegendRegionalEnterExitType::AlwaysExist}, {"ExpandShrink", LegendRegionalEnterExitType::ExpandShrink}};
constexpr EnumName<LegendMsgSpeechStyle> kMsgStyles[] = {{"blue", LegendMsgSpeechStyle::blue}, {"gray", LegendMsgSpeechStyle::gray}};
constexpr EnumName<LegendMsgSpeechStatus> kMsgStatuses[] = {
    {"None", LegendMsgSpeechStatus::None}, {"Read", LegendMsgSpeechStatus::Read},
    {"SendFailed", LegendMsgSpeechStatus::SendFailed}, {"NotDelivered", LegendMsgSpeechStatus::NotDelivered}};
// Unlike the tables above, this one is tied to its order: a name's index is cast straight to
// LegendHeroStatus, and a status is cast back to an index for an error message. "normal" is index
// 0 and "angry" index 7, so the enumerators must have the same values. A name added in the middle
// here must be added at the same place in the enum.
constexpr const char* kStatusNames[] = {
    "normal", "laugh", "serious", "shy", "surprised", "threat", "worry", "angry", "blushes", "slightAngry", "winks", "giggles", "shock",
    "smile", "wry", "grin", "sad", "happy", "scare", "guilt", "angryHit1", "angryHit2", "angryHit3", "angryHit1_0", "angryHit2_0",
    "angryHit3_0"};

// A template path with the kind of data that goes with it. Several paths may share one kind, and
// searches by kind take the first row, so the order of rows sharing a kind decides which template
// is the default. The views point at string literals and so stay valid for the whole run.
struct TemplateKind {
    std::string_view templatePath;
    std::string_view kind;
};
// The makeover's heroine ids (her rigs and their looks); story characters have ids of their own.
constexpr int kFirstHeroineId = 6000;
// Both ends belong to the range: 6000 and 6199 are refused as the hero of an outfit choice, while
// 5999 and 6200 are accepted.
constexpr int kLastHeroineId = 6199;

// The Prefab templates and the data they take ("" takes none: the template holds its own).
constexpr TemplateKind kTemplateKinds[] = {
    {"story/prefabs/LegendTransition", "LegendTransition"},
    {"story/prefabs/LegendMail", "LegendMail"},
    {"story/prefabs/LegendMsg", "LegendMsg"},
    {"story/prefabs/LegendMsg4Group", "LegendMsg"},
    {"story/prefabs/LegendPhoneShake", ""},
    {"story/prefabs/LegendMsgTalkMarket", ""},
    {"story/prefabs/LegendDress", "LegendDress"},
    {"story/prefabs/LegendDressRig", "LegendDress"},
    {"story/prefabs/LegendDressChange", "LegendDressChange"},
    {"story/prefabs/LegendShow", "LegendShow"},
};

// The component templates and the record each takes; a component without "obj" shows its kind's
// first template.
constexpr TemplateKind kComponentKinds[] = {
    {"story/components/LegendPhoneCall", "LegendPhoneCall"},
    {"story/components/LegendPhoneCall4Group", "LegendPhoneCall4Group"},
    {"story/components/LegendSkeletonMask", "LegendSkeletonMask"},
    {"story/components/LegendFxMask", "LegendFxMask"},
    {"story/components/LegendImageMask", "LegendImageMask"},
    {"story/components/LegendGuideMask", "LegendGuideMask"},
    {"story/components/LegendTipsMask", "LegendTipsMask"},
    {"story/components/LegendSubtitle", "LegendSubtitle"},
};
constexpr EnumName<LegendInheritBgType> kInheritBgTypes[] = {{"Sprite", LegendInheritBgType::Sprite}, {"Skeleton", LegendInheritBgType::Skeleton}};
constexpr EnumName<LegendPhoneCall::PhoneCallType> kCallTypes[] = {
    {"ReceiveCall", LegendPhoneCall::PhoneCallType::ReceiveCall}, {"GiveCall", LegendPhoneCall::PhoneCallType::GiveCall}};

// 32-bit FNV-1a, with the multiplication wrapping on purpose. Text keys are derived from it, so
// any change to the steps or constants gives every text a new key.
uint32_t Fnv1a(std::string_view text) {
    uint32_t h = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would make the hash differ between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// The file name without folder and last extension: "heroes/mia.json" gives "mia", and "a.b.json"
// gives "a.b". The stem serves as a hero's id and goes into text keys, so renaming a file changes
// both, while moving it to another folder changes neither.
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

// A speech reference waiting for the whole file: where it was written and where it lands.
struct PendingRef {
    // The target as written, either "scene/speech" or a bare speech id; it is looked up when the
    // whole file has been read.
    std::string target;
    int line = 0;
    // One of the two slots is set: this one for a field that wants just the speech, pairSlot for
    // the end of a skip area, which wants its scene as well. Both are plain pointers into records
    // under construction, so those records must not move before ResolveReferences has written
    // through them.
    std::weak_ptr<LegendSpeech>* speechSlot = nullptr;
    LegendSceneAndSpeech* pairSlot = nullptr;
    std::string scope;   // the scene the reference was written in
};

// The state of reading one file. A hero named by a part gets a Loading of its own, so that its
// errors, ids and text keys are counted under the hero's file and not under the part's.
class Loading {
public:
    // The path is moved into m_path first, so the shown name and the stem are built from the
    // member and not from the emptied parameter.
    Loading(const LegendLoadEnv& env, std::string path, LegendLoadResult& result)
        : m_env(env), m_path(std::move(path)), m_shown(env.shownPrefix + m_path), m_stem(Stem(m_path)), m_result(result) {}

    // Only records the problem and lets the reading go on. Callers therefore leave a usable
    // default or a null behind and must cope with it afterwards.
    void Error(int line, std::string message) { m_result.errors.push_back({m_shown, line, std::move(message)}); }
    // Files a place such as "ch1.json:12" under the name of a feature, so the result tells which
    // features the story uses and where.
    void Kind(std::string kind, int line) { m_result.kinds[std::move(kind)].push_back(fmt::format("{}:{}", m_shown, line)); }

    // ---- Members of one object -------------------------------------------------------------
    class Object {
    public:
        // A value of the wrong kind is reported once, here. After that the readers find nothing
        // and the destructor keeps quiet, so callers need no check of their own before reading
        // fields.
        Object(Loading& l, const StoryJson& json, std::string what) : m_l(l), m_json(json), m_what(std::move(what)) {
            if (json.kind != StoryJson::Kind::Object) l.Error(json.line, fmt::format("{} must be an object", m_what));
        }
        // Reports the fields nobody asked for, which catches misspelt names and fields that belong
        // to another kind of record. It runs at the end of the scope, so all reads must be done by
        // then. Where a record's "kind" is unknown, only "kind" has been read, and its other
        // fields are listed as well.
        ~Object() {
            if (m_json.kind != StoryJson::Kind::Object) return;
            for (const auto& [name, value] : m_json.members)
                if (!m_used.contains(name)) m_l.Error(value.line, fmt::format("{} has no field \"{}\"", m_what, name));
        }
        int Line() const { return m_json.line; }
        const StoryJson* Get(std::string_view name) {
            // Marked as used even when the field is absent or of the wrong type; the name is a
            // known one, and a wrong type gets its own message.
            m_used.insert(std::string(name));
            return m_json.kind == StoryJson::Kind::Object ? m_json.Member(name) : nullptr;
        }
        // Does not mark the field as used. A field tested with Has alone would be reported as
        // unknown by the destructor, so it must be read through Get or one of the readers too.
        bool Has(std::string_view name) const { return m_json.kind == StoryJson::Kind::Object && m_json.Member(name); }
        // Also called for the entries of an array, in which case the message carries the list's
        // name with the line of the entry.
        bool Type(const StoryJson& v, StoryJson::Kind kind, std::string_view name) {
            if (v.kind == kind) return true;
            m_l.Error(v.line, fmt::format("\"{}\" must be {}, not {}", name, StoryJson::KindName(kind), StoryJson::KindName(v.kind)));
            return false;
        }
        // Like the readers after it, this leaves the target alone when the field is absent or
        // wrong, so the default set in the record stands. Absence is no error here; callers that
        // need a field check for it themselves.
        void Bool(std::string_view name, bool& out) {
            if (const StoryJson* v = Get(name); v && Type(*v, StoryJson::Kind::Bool, name)) out = v->boolean;
        }
        void Float(std::string_view name, float& out) {
            if (const StoryJson* v = Get(name); v && Type(*v, StoryJson::Kind::Number, name)) out = static_cast<float>(v->number);
        }
        void Int(std::string_view name, int& out) {
            const StoryJson* v = Get(name);
            if (!v || !Type(*v, StoryJson::Kind::Number, name)) return;
            // A fraction is refused instead of cut off: 2.5 is reported and the old value stays,
            // where a bare cast would have given 2.
            if (!v->IsInteger()) m_l.Error(v->line, fmt::format("\"{}\" must be a whole number", name));
            else out = static_cast<int>(v->number);
        }
        void String(std::string_view name, std::string& out) {
            if (const StoryJson* v = Get(name); v && Type(*v, StoryJson::Kind::String, name)) out = v->text;
        }
        void Vec(std::string_view name, Vec2& out) {
            const StoryJson* v = Get(name);
            if (!v || !Type(*v, StoryJson::Kind::Array, name)) return;
            // The size is tested first, which is what makes it valid to look at items 0 and 1 in
            // the rest of the condition.
            if (v->items.size() != 2 || v->items[0].kind != StoryJson::Kind::Number || v->items[1].kind != StoryJson::Kind::Number) {
                m_l.Error(v->line, fmt::format("\"{}\" must be two numbers [x, y]", name));
                return;
            }
            out = Vec2(static_cast<float>(v->items[0].number), static_cast<float>(v->items[1].number));
        }
        void Vec3(std::string_view name, brindle::Vec3& out) {
            const StoryJson* v = Get(name);
            if (!v || !Type(*v, StoryJson::Kind::Array, name)) return;
            if (v->items.size() != 3 || std::any_of(v->items.begin(), v->items.end(), [](const StoryJson& i) { return i.kind != StoryJson::Kind::Number; })) {
                m_l.Error(v->line, fmt::format("\"{}\" must be three numbers [x, y, z]", name));
                return;
            }
            out = brindle::Vec3(static_cast<float>(v->items[0].number), static_cast<float>(v->items[1].number), static_cast<float>(v->items[2].number));
        }
        void Colour(std::string_view name, Color& out) {
            std::string text;
            // The line is fetched before reading because Member gives null for a missing field.
            // The 0 stands for "no line", which LegendLoadIssue::Text leaves out of the message.
            const int line = Has(name) ? m_json.Member(name)->line : 0;
            String(name, text);
            // A text that does not parse is reported; a field left out skips the parse, and the
            // colour keeps its default.
            if (!text.empty() && !Color::Parse(text, out)) m_l.Error(line, fmt::format("\"{}\" must be a colour \"#RRGGBB[AA]\"", name));
        }
        void Strings(std::string_view name, std::vector<std::string>& out) {
            const StoryJson* v = Get(name);
            if (!v || !Type(*v, StoryJson::Kind::Array, name)) return;
            for (const StoryJson& item : v->items)
                if (Type(item, StoryJson::Kind::String, name)) out.push_back(item.text);
        }
        void Ints(std::string_view name, std::vector<int>& out) {
            const StoryJson* v = Get(name);
            if (!v || !Type(*v, StoryJson::Kind::Array, name)) return;
            for (const StoryJson& item : v->items) {
                // A wrong entry is reported and passed over, and the later entries are still
                // checked, so one load shows all the bad ones.
                if (!Type(item, StoryJson::Kind::Number, name)) continue;
                if (!item.IsInteger()) m_l.Error(item.line, fmt::format("\"{}\" holds whole numbers only", name));
                else out.push_back(static_cast<int>(item.number));
            }
        }
        // A list of sprite names.
        void Sprites(std::string_view name, std::vector<std::string>& out) {
            Strings(name, out);
            // The check is optional: without a spriteExists callback the names are taken as
            // written. The template, rig and single-sprite readers do the same with their
            // callbacks.
            if (!m_l.m_env.spriteExists) return;
            for (const std::string& sprite : out)
                if (!m_l.m_env.spriteExists(sprite))
                    m_l.Error(m_json.Member(name)->line, fmt::format("\"{}\" names the picture \"{}\", which the art does not have", name, sprite));
        }
        // A template path, checked when the surroundings can say.
        void Template(std::string_view name, std::string& out) {
            const int line = Has(name) ? m_json.Member(name)->line : 0;
            String(name, out);
            if (!out.empty() && m_l.m_env.templateExists && !m_l.m_env.templateExists(out))
                m_l.Error(line, fmt::format("\"{}\" names the template \"{}\", which does not exist", name, out));
        }
        // A rig path, checked when the surroundings can say.
        void Rig(std::string_view name, std::string& out) {
            const int line = Has(name) ? m_json.Member(name)->line : 0;
            String(name, out);
            if (!out.empty() && m_l.m_env.rigExists && !m_l.m_env.rigExists(out))
                m_l.Error(line, fmt::format("\"{}\" names the rig \"{}\", which does not exist", name, out));
        }
        // A sprite name, checked against the art when the surroundings can say.
        void Sprite(std::string_view name, std::string& out) {
            const int line = Has(name) ? m_json.Member(name)->line : 0;
            String(name, out);
            if (!out.empty() && m_l.m_env.spriteExists && !m_l.m_env.spriteExists(out))
                m_l.Error(line, fmt::format("\"{}\" names the picture \"{}\", which the art does not have", name, out));
        }
        // Gives true only when the field is present, is a string and matches a row. Callers lean
        // on that: after a true they read the member's text for Kind without testing for null. On
        // false the target keeps its default, whether the field was absent or wrong.
        template <class E, size_t N> bool Enum(std::string_view name, E& out, const EnumName<E> (&table)[N]) {
            const StoryJson* v = Get(name);
            if (!v || !Type(*v, StoryJson::Kind::String, name)) return false;
            for (const auto& entry : table)
                if (v->text == entry.name) {
                    out = entry.value;
                    return true;
                }
            // The allowed words are built from the table itself, so a new row appears in the
            // message without further work.
            std::string names;
            for (const auto& entry : table) names += fmt::format("{}{}", names.empty() ? "" : ", ", entry.name);
            m_l.Error(v->line, fmt::format("\"{}\" is \"{}\", which is none of {}", name, v->text, names));
            return false;
        }
        // A text in both languages under a stable key.
        void Text(std::string_view name, std::string_view record, std::string& text, int& key) {
            // Reads an object like {"en": "...", "es": "..."}. Both languages are required and any
            // other is an error. The English text and the key go into the record, while the
            // Spanish one goes only into the result's text list. On a problem neither text nor key
            // is touched.
            const StoryJson* v = Get(name);
            if (!v || !Type(*v, StoryJson::Kind::Object, name)) return;
            const StoryJson* en = v->Member("en");
            const StoryJson* es = v->Member("es");
            for (const auto& [language, value] : v->members)
                if (language != "en" && language != "es") m_l.Error(value.line, fmt::format("\"{}\" has no language \"{}\"", name, language));
            if (!en || !es) {
                m_l.Error(v->line, fmt::format("\"{}\" misses its {} text", name, !en ? "English (\"en\")" : "Spanish (\"es\")"));
                return;
            }
            if (en->kind != StoryJson::Kind::String || es->kind != StoryJson::Kind::String) {
                m_l.Error(v->line, fmt::format("the languages of \"{}\" must be texts", name));
                return;
            }
            text = en->text;
            // The key comes from where the text stands, not from its wording. For the dialog text
            // of speech "s3" in "ch1.json" the hashed string is "ch1|s3/text|text". Rewording
            // keeps the key, while renaming the file, the speech or the field gives a new one.
            key = LegendPartLoader::TextKey(m_l.m_stem, record, name);
            m_l.m_result.texts.push_back({m_l.m_shown, v->line, key, en->text, es->text});
        }

    private:
        Loading& m_l;
        const StoryJson& m_json;
        std::string m_what;
        std::set<std::string> m_used;
    };

    // ---- Records -----------------------------------------------------------------------------
    std::shared_ptr<const LegendHero> HeroRef(const StoryJson& v, std::string_view name) {
        // The size test demands at least one character after the '@', so a lone "@" is refused
        // here and does not turn into a search for "heroes/.json".
        if (v.kind != StoryJson::Kind::String || v.text.size() < 2 || v.text[0] != '@') {
            Error(v.line, fmt::format("\"{}\" must name a hero as \"@id\"", name));
            return nullptr;
        }
        const std::string id = v.text.substr(1);
        // Each hero file is read once per Loading, and later references share the same object. The
        // check of inheritHeroList compares these pointers, so it depends on this cache. A cached
        // null means the hero failed before, and it is returned without repeating the message.
        if (auto it = m_heroes.find(id); it != m_heroes.end()) return it->second;
        const std::string file = "heroes/" + id + ".json";
        // When no read callback is set, the file counts as missing.
        std::optional<std::string> text = m_env.read ? m_env.read(file) : std::nullopt;
        if (!text) {
            Error(v.line, fmt::format("\"{}\" names the hero \"@{}\", but there is no {}{}", name, id, m_env.shownPrefix, file));
            m_heroes[id] = nullptr;
            return nullptr;
        }
        // The hero's errors, texts and kinds land in this local result and are dropped, apart from
        // the one error below. The texts of a hero reach a caller through LoadHeroFile.
        LegendLoadResult heroResult;
        Loading heroLoading(m_env, file, heroResult);
        auto hero = heroLoading.HeroFile(*text);
        // A hero's own problems are the hero file's, reported once by its own check.
        if (!heroResult.errors.empty()) Error(v.line, fmt::format("the hero \"@{}\" does not load", id));
        // A hero with errors may still be a filled object, and it is cached and returned so that
        // the checks on the speech can go on. The error just recorded keeps the part from being
        // handed out anyway.
        m_heroes[id] = hero;
        return hero;
    }

    // Null comes back only when the text does not parse. With any other problem the hero is
    // returned as far as it could be read, and the caller has to look at the errors.
    std::shared_ptr<const LegendHero> HeroFile(const std::string& source) {
        StoryJson root;
        if (!ParseRoot(source, root)) return nullptr;
        auto hero = std::make_shared<LegendHero>();
        hero->id = m_stem;
        Object o(*this, root, "a hero");
        o.Int("heroID", hero->heroID);
        o.Text("heroName", "hero", hero->heroName, hero->heroNameLocalizationId);
        o.Sprite("avatarBg", hero->avatarBg);
        // Must be read before "statusList": the check on each status asks whether the hero has an
        // inheritPrefab to decide if a picture is required.
        o.Template("inheritPrefab", hero->inheritPrefab);
        o.Vec3("inheritPrefabOffset", hero->inheritPrefabOffset);
        o.Float("inheritScale", hero->inheritScale);
        o.Vec("inheritMaskSize", hero->inheritMaskSize);
        o.Bool("preferStatusConfig", hero->preferStatusConfig);
        if (const StoryJson* list = o.Get("statusList"); list && o.Type(*list, StoryJson::Kind::Array, "statusList")) {
            // Set by the presence of the list, even an empty one, so "no list" and "a list with
            // nothing in it" can be told apart later.
            hero->hasStatusList = true;
            for (const StoryJson& entry : list->items) {
                LegendHero::Status status;
                Object s(*this, entry, "a hero status");
                // A status without a "statusName" is the normal one. Two such entries in a hero
                // therefore clash, and the second is reported as repeated.
                std::string statusName = "normal";
                s.String("statusName", statusName);
                // The index found here becomes the enum value, which is why kStatusNames must keep
                // the enum's order. For an unknown name the status keeps its default value and the
                // load fails through the error.
                const auto found = std::find(std::begin(kStatusNames), std::end(kStatusNames), statusName);
                if (found == std::end(kStatusNames)) Error(entry.line, fmt::format("\"{}\" is no status of a hero", statusName));
                else status.statusName = static_cast<LegendHeroStatus>(found - std::begin(kStatusNames));
                s.Sprite("statusSprite", status.statusSprite);
                s.String("inheritBaseSkin", status.inheritBaseSkin);
                if (const StoryJson* swaps = s.Get("inheritReplaceSkins"); swaps && s.Type(*swaps, StoryJson::Kind::Array, "inheritReplaceSkins"))
                    for (const StoryJson& swap : swaps->items) {
                        Object r(*this, swap, "a skin swap");
                        LegendInheritReplaceSkin& made = status.inheritReplaceSkins.emplace_back();
                        r.String("originSkin", made.originSkin);
                        r.String("replaceSkin", made.replaceSkin);
                    }
                s.Strings("inheritAdditionalSkins", status.inheritAdditionalSkins);
                s.Strings("inheritRemoveBodyTypes", status.inheritRemoveBodyTypes);
                s.Strings("limitedKeyWords", status.limitedKeyWords);
                // A hero without a rig is drawn from her pictures: each status is a picture.
                if (status.statusSprite.empty() && hero->inheritPrefab.empty())
                    Error(entry.line, fmt::format("the status \"{}\" of a picture-only hero has no \"statusSprite\"", statusName));
                // Looked up before the entry is added, otherwise every status would find itself
                // and count as repeated.
                if (hero->FindStatus(status.statusName)) Error(entry.line, fmt::format("the status \"{}\" is repeated", statusName));
                hero->statusList.push_back(status);
            }
        }
        if (hero->HasRig() && !hero->FindStatus(LegendHeroStatus::normal))
            Error(root.line, "a hero with a rig needs her \"normal\" status, which every other status falls back to");
        // The feature is counted only if no error has been recorded up to this point. A hero with
        // a rig and one drawn from pictures are tallied apart.
        if (m_result.errors.empty()) Kind(hero->HasRig() ? "hero inherited look" : "hero picture-only", root.line);
        return hero;
    }

    // The record name is the path of this message inside its speech, for instance "s3/msg0" or
    // "s3/highlight". It keeps the keys of the messages in one chat apart.
    void MsgSpeech(const StoryJson& json, const std::string& record, LegendMsgSpeech& msg) {
        Object o(*this, json, "a chat message");
        o.Text("name", record + "/name", msg.name, msg.nameLocalizationId);
        o.Sprite("avatar", msg.avatar);
        o.Sprite("avatarBg", msg.avatarBg);
        o.Bool("isSelf", msg.isSelf);
        o.Enum("msgStyle", msg.msgStyle, kMsgStyles);
        o.String("time", msg.time);
        o.Text("content", record + "/content", msg.content, msg.contentLocalizationId);
        o.Sprite("image", msg.image);
        o.Float("contentHeight", msg.contentHeight);
        o.Float("contentWidth", msg.contentWidth);
        o.Float("scrollOffset", msg.scrollOffset);
        o.Float("interval", msg.interval);
        // The status "None" may be written out, but it is not tallied as a feature.
        if (o.Enum("status", msg.status, kMsgStatuses) && msg.status != LegendMsgSpeechStatus::None)
            Kind(fmt::format("chat status {}", json.Member("status")->text), json.line);
        if (!msg.image.empty()) Kind("chat image", json.line);
        // Emoji are recognised by a sprite tag, or by a backslash and a "u" still standing in the
        // text as two characters. The search runs over the English text, the one that Text stores
        // in the message.
        if (msg.content.find("<sprite") != std::string::npos || msg.content.find("\\u") != std::string::npos) Kind("chat emoji", json.line);
    }

    void Dialog(const StoryJson& json, LegendSpeech& speech) {
        auto dialog = std::make_unique<LegendDialog>();
        Object o(*this, json, "a dialog");
        // Enum has just proved that "type" is present and a string, so its text can be read
        // without a test.
        if (o.Enum("type", dialog->type, kDialogTypes)) Kind(fmt::format("dialog {}", json.Member("type")->text), json.line);
        o.Text("text", speech.id + "/text", dialog->text, dialog->textLocalizationId);
        o.Text("heroName", speech.id + "/heroName", dialog->heroName, dialog->heroNameLocalizationId);
        o.Bool("changeDialogBackground", dialog->changeDialogBackground);
        o.Sprite("dialogBackgroundSprite", dialog->dialogBackgroundSprite);
        o.Sprite("dialogNameBgSprite", dialog->dialogNameBgSprite);
        o.Float("delay", dialog->delay);
        o.Float("positionVerticalOffset", dialog->positionVerticalOffset);
        o.Enum("tapToContinueTipsType", dialog->tapToContinueTipsType, kTipTypes);
        o.Bool("tapToContinue2NextLine", dialog->tapToContinue2NextLine);
        o.Bool("showAvatar", dialog->showAvatar);
        o.Bool("hideArrow", dialog->hideArrow);
        o.Bool("hideName", dialog->hideName);
        // Thinking, Narration and PhoneCall must have a text; Speaking may go without one, and
        // None shows no box. Only the presence of the field is asked for here, since its contents
        // were checked by Text.
        if (dialog->type != LegendDialogType::None && !o.Has("text") && dialog->type != LegendDialogType::Speaking)
            Error(json.line, "a dialog with a box needs its \"text\"");
        speech.dialog = std::move(dialog);
    }

    // Reads the record that a Prefab template is filled from. Its "kind" decides which fields are
    // read, so a field of another kind is reported as unknown. The prefab path is passed in
    // because the template must fit the kind.
    std::shared_ptr<const LegendPrefabData> PrefabData(const StoryJson& json, std::string_view record, const std::string& prefab) {
        Object o(*this, json, "the prefab data");
        std::string kind;
        o.String("kind", kind);
        if (!prefab.empty()) {
            // Finds the kind the template takes: "story/prefabs/LegendMsg4Group" takes
            // "LegendMsg". The result is empty both for a template that takes no data and for a
            // path not in the table, and IsPrefabTemplate tells the two apart for the message.
            const std::string_view takes = [&]() -> std::string_view {
                for (const auto& entry : kTemplateKinds)
                    if (entry.templatePath == prefab) return entry.kind;
                return {};
            }();
            // After a mismatch the data is still read by its own kind, so faults in its fields
            // show up in the same load.
            if (takes != kind)
                Error(json.line, takes.empty() && IsPrefabTemplate(prefab)
                                     ? fmt::format("the template \"{}\" holds its own content and takes no \"prefabData\"", prefab)
                                     : fmt::format("the template \"{}\" takes no data of kind \"{}\"", prefab, kind));
        }
        Kind("prefab " + kind, json.line);
        if (kind == "LegendTransition") {
            auto data = std::make_shared<LegendTransition>();
            o.Text("content", std::string(record) + "/content", data->content, data->contentLocalizationId);
            o.Bool("showContentBg", data->showContentBg);
            return data;
        }
        if (kind == "LegendMail") {
            auto data = std::make_shared<LegendMail>();
            o.Text("text", std::string(record) + "/text", data->text, data->textLocalizationId);
            o.Text("signName", std::string(record) + "/signName", data->signName, data->signNameLocalizationId);
            return data;
        }
        if (kind == "LegendMsg") {
            auto data = std::make_shared<LegendMsg>();
            o.Bool("clickToShowSpeech", data->clickToShowSpeech);
            o.Bool("skipReceiveMsgPart", data->skipReceiveMsgPart);
            if (const StoryJson* v = o.Get("highlightSpeech")) MsgSpeech(*v, std::string(record) + "/highlight", data->highlightSpeech);
            o.Bool("showReceiveMsgButton", data->showReceiveMsgButton);
            o.Text("receiveMessageButtonText", std::string(record) + "/receive", data->receiveMessageButtonText,
                   data->receiveMsgBtnTextLocalizationId);
            if (const StoryJson* list = o.Get("speechList"); list && o.Type(*list, StoryJson::Kind::Array, "speechList")) {
                data->speechList.resize(list->items.size());
                // The index is part of each message's text keys. Putting a new message at the
                // front turns "msg0" into "msg1" and so on, which gives all the later messages new
                // keys.
                for (size_t i = 0; i < list->items.size(); ++i)
                    MsgSpeech(list->items[i], fmt::format("{}/msg{}", record, i), data->speechList[i]);
            }
            o.Int("defaultShownMsgNum", data->defaultShownMsgNum);
            o.Bool("showButton", data->showButton);
            o.Text("buttonText", std::string(record) + "/button", data->buttonText, data->buttonTextLocalizationId);
            // Tallied when the chat begins with its receive part, that is, when
            // "skipReceiveMsgPart" is not true.
            if (!data->skipReceiveMsgPart) Kind("chat notification", json.line);
            return data;
        }
        if (kind == "LegendDress") {
            auto data = std::make_shared<LegendDress>();
            o.Int("heroId", data->heroId);
            o.Bool("isSkeleton", data->isSkeleton);
            o.Rig("skelData", data->skelData);
            o.Float("skelScale", data->skelScale);
            if (const StoryJson* list = o.Get("selections"); list && o.Type(*list, StoryJson::Kind::Array, "selections")) {
                // Needed, not a mere saving: Reference keeps a pointer to each selection's
                // nextSpeech, and growing the vector later would move the selections and leave
                // those pointers dangling. The reserve covers all the entries added in the loop.
                data->selections.reserve(list->items.size());
                for (size_t i = 0; i < list->items.size(); ++i) {
                    LegendDressSelection& selection = data->selections.emplace_back();
                    Object s(*this, list->items[i], "an outfit");
                    const std::string at = fmt::format("{}/outfit{}", record, i);
                    s.Text("text", at, selection.text, selection.textLocalizationId);
                    s.Int("itemIapId", selection.itemIapId);
                    Reference(s.Get("nextSpeech"), "nextSpeech", &selection.nextSpeech, nullptr);
                    s.Ints("skinList", selection.skinList);
                    s.Sprite("imgData", selection.imgData);
                    s.Int("gemsNum", selection.gemsNum);
                    s.Text("prize", at + "/prize", selection.prize, selection.prizeLocalizationId);
                    s.Sprite("skinIcon", selection.skinIcon);
                    if (selection.itemIapId > 0) Kind("outfit paid", list->items[i].line);
                }
            }
            // Two is the least; more selections pass. An absent or mistyped list ends up here as
            // well, because it leaves the vector empty.
            if (data->selections.size() < 2) Error(json.line, "an outfit choice needs two \"selections\" (the offer and the other way)");
            if (data->heroId < 1) Error(json.line, "an outfit choice needs the \"heroId\" whose look it changes");
            // Confirming replaces the whole look of that hero: a makeover heroine's would lose her tasks' work.
            if (data->heroId >= kFirstHeroineId && data->heroId <= kLastHeroineId)
                Error(json.line, fmt::format("\"heroId\" {} is a heroine of the makeover; an outfit choice takes a story character's own id", data->heroId));
            if (data->isSkeleton && data->skelData.empty()) Error(json.line, "a rig outfit choice needs its \"skelData\"");
            Kind(data->isSkeleton ? "outfit choice rig" : "outfit choice picture", json.line);
            return data;
        }
        if (kind == "LegendShow") {
            auto data = std::make_shared<LegendShow>();
            o.Int("heroId", data->heroId);
            o.Vec3("skelOffset", data->skelOffset);
            o.Float("skelScale", data->skelScale);
            o.String("skelAnim", data->skelAnim);
            if (data->skelAnim.empty()) Error(json.line, "a show needs the \"skelAnim\" its showcase plays");
            return data;
        }
        if (kind == "LegendDressChange") {
            auto data = std::make_shared<LegendDressChange>();
            if (const StoryJson* v = o.Get("heroBefore")) data->heroBefore = HeroRef(*v, "heroBefore");
            if (const StoryJson* v = o.Get("heroAfter")) data->heroAfter = HeroRef(*v, "heroAfter");
            o.Int("inheritHeroId", data->inheritHeroId);
            // A hero that failed to load is null here, so this message can follow the one that
            // HeroRef has already recorded.
            if (!data->heroBefore || !data->heroAfter) Error(json.line, "an outfit-change reveal needs its \"heroBefore\" and \"heroAfter\"");
            if (data->inheritHeroId < 1) Error(json.line, "an outfit-change reveal needs the \"inheritHeroId\" whose rig and look it shows");
            return data;
        }
        // Reached for an unknown kind and also for a missing one, which leaves the name empty. The
        // null result leaves the foreground without data, and the error keeps the part back.
        Error(json.line, fmt::format("\"{}\" is no kind of prefab data", kind));
        return nullptr;
    }

    // Asks only whether the path is in the table, whatever data it takes. That is what separates
    // "takes no data" from "unknown template" in the message of PrefabData.
    static bool IsPrefabTemplate(std::string_view prefab) {
        return std::any_of(std::begin(kTemplateKinds), std::end(kTemplateKinds), [&](const TemplateKind& e) { return e.templatePath == prefab; });
    }

    // One record of a speech's "componentList".
    std::shared_ptr<const LegendComponent> Component(const StoryJson& json, const std::string& record) {
        Object o(*this, json, "a component");
        std::string kind;
        // Taken from the "kind" field if there is one, so an unknown kind is reported where it was
        // written and a missing one at the start of the component.
        const int kindLine = o.Has("kind") ? json.Member("kind")->line : json.line;
        o.String("kind", kind);
        std::shared_ptr<LegendComponent> made;
        if (kind == "LegendPhoneCall" || kind == "LegendPhoneCall4Group") {
            // A group call is a phone call with extra heads. The shared pointer to the base lets
            // both be filled by the same lines, and the dynamic_cast in CheckCanEnd recognises
            // both.
            std::shared_ptr<LegendPhoneCall> call;
            if (kind == "LegendPhoneCall4Group") {
                auto group = std::make_shared<LegendPhoneCall4Group>();
                o.Sprites("otherHeroHead", group->otherHeroHead);
                call = group;
            } else {
                call = std::make_shared<LegendPhoneCall>();
            }
            o.String("heroName", call->heroName);
            o.Sprite("heroHead", call->heroHead);
            o.Enum("phoneCallType", call->phoneCallType, kCallTypes);
            o.Int("speechNum", call->speechNum);
            o.Bool("firstSpeechClickable", call->firstSpeechClickable);
            o.Rig("npcSkelData", call->npcSkelData);
            o.Float("npcOffsetX", call->npcOffsetX);
            o.Strings("npcSkinData", call->npcSkinData);
            // A speechNum of zero or less is refused, and so is a field left out whose default
            // lies below 1.
            if (call->speechNum < 1) Error(json.line, "a phone call needs its \"speechNum\" (1 or more)");
            Kind(fmt::format("phone call {}{}", call->phoneCallType == LegendPhoneCall::PhoneCallType::GiveCall ? "GiveCall" : "ReceiveCall",
                             kind == "LegendPhoneCall4Group" ? " group" : ""), json.line);
            made = call;
        } else if (kind == "LegendSkeletonMask") {
            auto mask = std::make_shared<LegendSkeletonMask>();
            o.Rig("skelData", mask->skelData);
            o.String("anim", mask->anim);
            o.String("animIdle", mask->animIdle);
            o.Int("speechNum", mask->speechNum);
            if (const StoryJson* list = o.Get("speechAnim"); list && o.Type(*list, StoryJson::Kind::Array, "speechAnim"))
                for (const StoryJson& entry : list->items) {
                    LegendSpeechAnim& anim = mask->speechAnim.emplace_back();
                    Object a(*this, entry, "a speech animation");
                    a.Int("speechIdx", anim.speechIdx);
                    a.String("anim", anim.anim);
                    a.String("animIdle", anim.animIdle);
                }
            made = mask;
        } else if (kind == "LegendFxMask") {
            auto mask = std::make_shared<LegendFxMask>();
            o.Template("fx", mask->fx);
            o.Int("speechNum", mask->speechNum);
            made = mask;
        } else if (kind == "LegendImageMask") {
            auto mask = std::make_shared<LegendImageMask>();
            o.Sprite("imgMask", mask->imgMask);
            if (mask->imgMask.empty()) Error(json.line, "a picture overlay needs its \"imgMask\"");
            made = mask;
        } else if (kind == "LegendGuideMask") {
            made = std::make_shared<LegendGuideMask>();
        } else if (kind == "LegendTipsMask") {
            auto mask = std::make_shared<LegendTipsMask>();
            o.Bool("showTips", mask->showTips);
            o.Text("text", record + "/tips", mask->text, mask->textLocalizationId);
            o.String("heroAnim", mask->heroAnim);
            o.Strings("heroSkins", mask->heroSkins);
            o.String("voice", mask->voice);
            o.Float("voiceDelayTime", mask->voiceDelayTime);
            if (mask->showTips && !o.Has("text")) Error(json.line, "a tap prompt with \"showTips\" needs its \"text\"");
            made = mask;
        } else if (kind == "LegendSubtitle") {
            auto subtitles = std::make_shared<LegendSubtitle>();
            // The subtitle's position in the list goes into its text key, as with chat messages,
            // so moving a line changes its key.
            if (const StoryJson* list = o.Get("SubtitleList"); list && o.Type(*list, StoryJson::Kind::Array, "SubtitleList"))
                for (size_t i = 0; i < list->items.size(); ++i) {
                    Subtitle& line = subtitles->SubtitleList.emplace_back();
                    Object l(*this, list->items[i], "a subtitle");
                    l.Text("text", fmt::format("{}/subtitle{}", record, i), line.text, line.textLocalizationId);
                    l.Float("delayTime", line.delayTime);
                    l.Float("duration", line.duration);
                }
            made = subtitles;
        } else {
            std::string names;
            for (const auto& entry : kComponentKinds) names += fmt::format("{}{}", names.empty() ? "" : ", ", entry.kind);
            Error(kindLine, kind.empty() ? fmt::format("a component needs its \"kind\" ({})", names)
                                         : fmt::format("\"{}\" is no kind of component ({})", kind, names));
            // Speech leaves out a null component, so no half-made one enters the list. "obj",
            // "pos" and "delay" have not been read at this point.
            return nullptr;
        }
        // Phone calls were tallied above under their call type, and counting them here again would
        // list them twice.
        if (kind != "LegendPhoneCall" && kind != "LegendPhoneCall4Group") Kind("component " + kind, json.line);
        const int objLine = o.Has("obj") ? json.Member("obj")->line : json.line;
        // Read before the default is filled in, so the emptiness test below shows whether the file
        // named a template.
        o.Template("obj", made->obj);
        if (made->obj.empty()) {
            for (const auto& entry : kComponentKinds)
                if (entry.kind == kind) {
                    // The first row of the kind wins. A LegendFxMask without "obj", for example,
                    // gets "story/components/LegendFxMask".
                    made->obj = entry.templatePath;
                    break;
                }
        } else {
            const auto takes = std::find_if(std::begin(kComponentKinds), std::end(kComponentKinds),
                                            [&](const TemplateKind& e) { return e.templatePath == made->obj; });
            // The template must be in the table and belong to exactly this kind. A LegendPhoneCall
            // with the LegendPhoneCall4Group template is refused, although one type builds on the
            // other.
            if (takes == std::end(kComponentKinds) || takes->kind != kind)
                Error(objLine, fmt::format("the template \"{}\" takes no component of kind \"{}\"", made->obj, kind));
        }
        // Position and delay are shared by all kinds, so they are read once here, after the branch
        // that made the component.
        o.Vec("pos", made->pos);
        o.Float("delay", made->delay);
        return made;
    }

    // Reads the fields of all foreground types whatever the type is, then checks at the end what
    // the chosen type needs. A field of another type is thus read and kept and not reported as
    // unknown.
    void Foreground(const StoryJson& json, LegendSpeech& speech) {
        auto fg = std::make_unique<LegendForeground>();
        Object o(*this, json, "a foreground");
        // A written type is tallied under its name and an omitted one as Hero. A wrong type is
        // already an error and is not tallied.
        if (o.Enum("type", fg->type, kForegroundTypes)) Kind(fmt::format("foreground {}", json.Member("type")->text), json.line);
        else if (!o.Has("type")) Kind("foreground Hero", json.line);
        if (const StoryJson* v = o.Get("hero")) fg->hero = HeroRef(*v, "hero");
        if (const StoryJson* v = o.Get("heroV2")) fg->heroV2 = HeroRef(*v, "heroV2");
        o.Bool("needInherit", fg->needInherit);
        o.Int("inheritHeroId", fg->inheritHeroId);
        o.Float("positionVerticalOffset", fg->positionVerticalOffset);
        o.Float("positionHorizontalOffset", fg->positionHorizontalOffset);
        o.Vec("inheritMaskHorizontal", fg->inheritMaskHorizontal);
        o.Vec("inheritMaskVertical", fg->inheritMaskVertical);
        o.Bool("hideSkipBtn", fg->hideSkipBtn);
        if (const StoryJson* v = o.Get("status"); v && o.Type(*v, StoryJson::Kind::String, "status")) {
            const auto found = std::find(std::begin(kStatusNames), std::end(kStatusNames), v->text);
            if (found == std::end(kStatusNames)) Error(v->line, fmt::format("\"{}\" is no status of a hero", v->text));
            else fg->status = static_cast<LegendHeroStatus>(found - std::begin(kStatusNames));
        }
        const int prefabLine = o.Has("prefab") ? json.Member("prefab")->line : json.line;
        // Must come before "prefabData", whose check compares the template read here with the
        // data's kind.
        o.String("prefab", fg->prefab);
        if (!fg->prefab.empty() && m_env.templateExists && !m_env.templateExists(fg->prefab))
            Error(prefabLine, fmt::format("\"prefab\" names the template \"{}\", which does not exist", fg->prefab));
        o.Sprite("closeUp", fg->closeUp);
        o.Float("closeUpWidth", fg->closeUpWidth);
        o.Vec("closeUpOffset", fg->closeUpOffset);
        if (o.Enum("closeUpEnterType", fg->closeUpEnterType, kCloseUpEnters))
            Kind(fmt::format("close-up {}", json.Member("closeUpEnterType")->text), json.line);
        o.Vec("closeUpStartOffset", fg->closeUpStartOffset);
        o.Float("closeUpStartScale", fg->closeUpStartScale);
        o.Bool("hasCustomEnterTime", fg->hasCustomEnterTime);
        o.Float("customCloseUpEnterTime", fg->customCloseUpEnterTime);
        o.Float("closeUpEnterDelay", fg->closeUpEnterDelay);
        o.Bool("closeUpExitAnim", fg->closeUpExitAnim);
        o.Int("closeUpLiveTime", fg->closeUpLiveTime);
        o.Int("closeUpOrder", fg->closeUpOrder);
        if (const StoryJson* v = o.Get("prefabData")) {
            fg->prefabData = PrefabData(*v, speech.id, fg->prefab);
        } else if (fg->type == LegendForegroundType::Prefab) {
            // A Prefab foreground without data. If its template takes data, the missing
            // "prefabData" is an error; if not, the template is tallied by its last path part,
            // such as "prefab LegendPhoneShake". A path outside the table passes through this loop
            // without a message.
            for (const auto& entry : kTemplateKinds)
                if (entry.templatePath == fg->prefab) {
                    if (!entry.kind.empty())
                        Error(prefabLine, fmt::format("the template \"{}\" needs its \"prefabData\" of kind \"{}\"", fg->prefab, entry.kind));
                    else
                        Kind("prefab " + fg->prefab.substr(fg->prefab.rfind('/') + 1), json.line);
                }
        }
        o.String("videoClipPath", fg->videoClipPath);
        o.String("gifPath", fg->gifPath);
        o.Float("delay", fg->delay);
        o.String("skeletonAnim", fg->skeletonAnim);
        o.String("skeletonIdleAnim", fg->skeletonIdleAnim);

        // A hero drawn from her pictures shows a picture per status: the one asked for must be there.
        const bool wearsLook = fg->hero && fg->hero->HasRig() && fg->needInherit;
        if (fg->hero && fg->type == LegendForegroundType::Hero && !wearsLook) {
            // The status must have its own entry with a picture, whatever other statuses the hero
            // has. A rig hero shown without "needInherit" has to pass this too.
            const LegendHero::Status* status = fg->hero->FindStatus(fg->status);
            if (!status || status->statusSprite.empty())
                Error(json.line, fmt::format("the hero \"@{}\" has no picture for the status \"{}\"", fg->hero->id,
                                             kStatusNames[static_cast<int>(fg->status)]));
        }
        if (fg->hero && fg->needInherit && !fg->hero->HasRig())
            Error(json.line, fmt::format("the hero \"@{}\" is picture-only, so its speeches need \"needInherit\": false", fg->hero->id));
        if (wearsLook) {
            Kind("inherited look", json.line);
            // Only noted, because "inheritHeroList" is read after the scenes; Part compares the
            // two when both are complete.
            m_wearers.push_back({fg->hero, json.line});
        }
        if (fg->type == LegendForegroundType::Video && fg->videoClipPath.empty()) Error(json.line, "a Video foreground needs its \"videoClipPath\"");
        if (fg->type == LegendForegroundType::GIF && fg->gifPath.empty()) Error(json.line, "a GIF foreground needs its \"gifPath\"");
        if (fg->type == LegendForegroundType::Prefab && fg->prefab.empty()) Error(json.line, "a Prefab foreground needs its \"prefab\"");
        // The picture may be left out only if the hero's rig and look fill the close-up. The next
        // check demands a hero for every CloseUp, so a picture without a hero is not enough.
        if (fg->type == LegendForegroundType::CloseUp && fg->closeUp.empty() && !wearsLook)
            Error(json.line, "a CloseUp foreground needs its \"closeUp\" picture, unless its hero wears the look");
        if (fg->type == LegendForegroundType::CloseUp && fg->hero == nullptr)
            Error(json.line, "a CloseUp foreground needs its \"hero\" (the close-up's key)");
        speech.foreground = std::move(fg);
    }

    void Reference(const StoryJson* v, std::string_view name, std::weak_ptr<LegendSpeech>* slot, LegendSceneAndSpeech* pair) {
        // An absent field is no error: the slot stays empty, which means that no target was given.
        // Callers that need the reference test for it themselves.
        if (!v) return;
        if (v->kind != StoryJson::Kind::String || v->text.empty()) {
            Error(v->line, fmt::format("\"{}\" must name a speech as \"scene/speech\"", name));
            return;
        }
        // Nothing is looked up yet, since the target may stand further down in the file. The
        // current scene is stored too, so that jumps leaving it can be recognised later.
        m_refs.push_back({v->text, v->line, slot, pair, m_sceneId});
    }

    // Builds one speech. The id comes first because the texts of its foreground, dialog,
    // components, selections and button are keyed under it.
    std::shared_ptr<LegendSpeech> Speech(const StoryJson& json) {
        auto speech = std::make_shared<LegendSpeech>();
        Object o(*this, json, "a speech");
        const int idLine = o.Has("id") ? json.Member("id")->line : json.line;
        o.String("id", speech->id);
        // Ids must be unique in the whole file, not just in their scene: a jump may name a speech
        // by its id alone, and text keys start from the id without the scene. The '/' is refused
        // because it separates scene and speech in references.
        if (speech->id.empty()) Error(json.line, "a speech needs its \"id\"");
        else if (speech->id.find('/') != std::string::npos) Error(idLine, "a speech id holds no '/'");
        else if (!m_speechIds.insert(speech->id).second) Error(idLine, fmt::format("the speech id \"{}\" is repeated", speech->id));
        o.Float("autoPlayInterval", speech->autoPlayInterval);
        if (const StoryJson* v = o.Get("foreground")) Foreground(*v, *speech);
        if (const StoryJson* v = o.Get("dialog")) Dialog(*v, *speech);
        if (const StoryJson* list = o.Get("componentList"); list && o.Type(*list, StoryJson::Kind::Array, "componentList"))
            for (size_t i = 0; i < list->items.size(); ++i)
                if (auto component = Component(list->items[i], fmt::format("{}/component{}", speech->id, i)))
                    speech->componentList.push_back(std::move(component));
        o.Bool("hasSelection", speech->hasSelection);
        if (const StoryJson* list = o.Get("selections"); list && o.Type(*list, StoryJson::Kind::Array, "selections")) {
            // Keeps the selections in place while the loop fills the vector, because the
            // references noted below point at their nextSpeech members.
            speech->selections.reserve(list->items.size());
            int index = 0;
            for (const StoryJson& entry : list->items) {
                LegendSelection& selection = speech->selections.emplace_back();
                Object s(*this, entry, "a selection");
                s.Int("id", selection.id);
                s.Text("text", fmt::format("{}/selection{}", speech->id, index++), selection.text, selection.textLocalizationId);
                s.Float("width", selection.width);
                Reference(s.Get("nextSpeech"), "nextSpeech", &selection.nextSpeech, nullptr);
                s.Bool("forVip", selection.forVip);
                s.Bool("skipToEnd", selection.skipToEnd);
                if (selection.forVip) Kind("selection forVip", entry.line);
                if (selection.skipToEnd) Kind("selection skipToEnd", entry.line);
            }
            // An empty list is not tallied as a selection; whether the speech can do without one
            // is judged in CheckCanEnd.
            if (!speech->selections.empty()) Kind("selection", list->line);
        }
        o.Float("selectionsOffsetY", speech->selectionsOffsetY);
        o.Enum("position", speech->position, kPositions);
        if (const StoryJson* v = o.Get("regionalLook")) {
            // Set because the object is there, even if "showRegionalLook" inside it is false. The
            // button below works the same way, but is tallied only when it is shown.
            speech->hasRegionalLook = true;
            Object r(*this, *v, "a regional look");
            r.Bool("showRegionalLook", speech->regionalLook.showRegionalLook);
            r.Float("verticalOffset", speech->regionalLook.verticalOffset);
            r.Float("height", speech->regionalLook.height);
            r.Enum("enterType", speech->regionalLook.enterType, kRegionalTypes);
            r.Enum("exitType", speech->regionalLook.exitType, kRegionalTypes);
            Kind("regional look", v->line);
        }
        o.Bool("surroundBeforeSpeech", speech->surroundBeforeSpeech);
        if (speech->surroundBeforeSpeech) Kind("background pan", json.line);
        o.Enum("backgroundPosition", speech->backgroundPosition, kSpeechBgPositions);
        o.Float("backgroundOffsetRatio", speech->backgroundOffsetRatio);
        o.Float("backgroundScale", speech->backgroundScale);
        o.Vec("backgroundPivot", speech->backgroundPivot);
        o.Bool("hasCustomBackgroundMoveDuration", speech->hasCustomBackgroundMoveDuration);
        o.Float("backgroundMoveDuration", speech->backgroundMoveDuration);
        o.Float("backgroundMoveDelay", speech->backgroundMoveDelay);
        if (const StoryJson* v = o.Get("button")) {
            speech->hasButton = true;
            Object b(*this, *v, "a story button");
            b.Bool("show", speech->button.show);
            b.Text("buttonText", speech->id + "/button", speech->button.buttonText, speech->button.btnTextLocalizationId);
            b.Float("buttonWidth", speech->button.buttonWidth);
            b.Int("buttonTextSize", speech->button.buttonTextSize);
            b.Float("buttonOffsetY", speech->button.buttonOffsetY);
            b.Float("showDelay", speech->button.showDelay);
            if (speech->button.show) Kind("story button", v->line);
        }
        o.Bool("isAutoEnd", speech->isAutoEnd);
        o.Float("autoEndTime", speech->autoEndTime);
        Reference(o.Get("nextSpeech"), "nextSpeech", &speech->nextSpeech, nullptr);
        o.Bool("isPreviewForNewPlot", speech->isPreviewForNewPlot);
        o.Float("skipToEndButtonDelayToShow", speech->skipToEndButtonDelayToShow);
        Reference(o.Get("skipToSpeech"), "skipToSpeech", &speech->skipToSpeech, nullptr);
        if (o.Has("skipToSpeech")) Kind("skip to speech", json.line);

        // Has to come last, as it weighs the foreground, dialog, components, selections, button
        // and automatic end together.
        CheckCanEnd(*speech, json.line);
        return speech;
    }

    // A speech nobody can leave would hold the player for ever.
    void CheckCanEnd(const LegendSpeech& speech, int line) {
        const LegendForeground* fg = speech.foreground.get();
        // A tap needs a Hero or CloseUp foreground and a dialog of a type other than None. A Hero
        // without a dialog offers nothing to tap, and neither does a video with one.
        const bool tappable = fg && (fg->type == LegendForegroundType::Hero || fg->type == LegendForegroundType::CloseUp) &&
                              speech.dialog && speech.dialog->type != LegendDialogType::None;
        // A Prefab foreground is accepted without looking at which template it shows or what data
        // it has.
        const bool endsItself = fg && fg->type == LegendForegroundType::Prefab;
        // A ringing or dialling call ends its first speech on a tap.
        const bool calls = std::any_of(speech.componentList.begin(), speech.componentList.end(), [](const auto& c) {
            return dynamic_cast<const LegendPhoneCall*>(c.get()) != nullptr;
        });
        const bool chooses = speech.hasSelection && !speech.selections.empty();
        if (tappable || endsItself || calls || chooses || speech.isAutoEnd || speech.button.show || !speech.skipToSpeech.expired() ||
            m_hasSkipTo.contains(&speech))
            return;
        // Reached only when the speech has no other way out. With a button or an automatic end, an
        // empty "selections" passes without this message.
        if (speech.hasSelection && speech.selections.empty()) {
            Error(line, "a speech with \"hasSelection\" needs its \"selections\"");
            return;
        }
        // Names the reason in order: no foreground, then video, then GIF. What is left is a Hero
        // or CloseUp without a usable dialog, since a Prefab has already returned above.
        const char* why = !fg ? "has no foreground" : fg->type == LegendForegroundType::Video ? "shows a video"
                          : fg->type == LegendForegroundType::GIF ? "shows a GIF" : "has no box to tap";
        Error(line, fmt::format("the speech \"{}\" {} and cannot end: give it \"isAutoEnd\", a button or a skip", speech.id, why));
    }

    std::shared_ptr<LegendScene> Scene(const StoryJson& json) {
        auto scene = std::make_shared<LegendScene>();
        Object o(*this, json, "a scene");
        const int idLine = o.Has("id") ? json.Member("id")->line : json.line;
        o.String("id", scene->id);
        // Set before the speeches are read, so that each reference inside them carries the scene
        // it was written in.
        m_sceneId = scene->id;
        if (scene->id.empty()) Error(json.line, "a scene needs its \"id\"");
        else if (!m_sceneIds.insert(scene->id).second) Error(idLine, fmt::format("the scene id \"{}\" is repeated", scene->id));
        o.Bool("autoPlay", scene->autoPlay);
        if (scene->autoPlay) Kind("automatic scene", json.line);
        o.Sprite("background", scene->background);
        o.Colour("backgroundColor", scene->backgroundColor);
        if (o.Enum("transition", scene->transition, kTransitions)) Kind(fmt::format("transition {}", json.Member("transition")->text), json.line);
        o.Bool("hasCustomFirstSpeechDelay", scene->hasCustomFirstSpeechDelay);
        o.Float("customFirstSpeechDelay", scene->customFirstSpeechDelay);
        o.Int("bgmId", scene->bgmId);
        o.Enum("backgroundPosition", scene->backgroundPosition, kSceneBgPositions);
        o.Float("backgroundOffsetRatio", scene->backgroundOffsetRatio);
        o.Float("backgroundScale", scene->backgroundScale);
        o.Vec("backgroundPivot", scene->backgroundPivot);
        o.Bool("isPreviewForNewPlot", scene->isPreviewForNewPlot);
        o.Bool("needInheritBackground", scene->needInheritBackground);
        o.Enum("inheritBgType", scene->inheritBgType, kInheritBgTypes);
        o.Int("inheritBgAssetId", scene->inheritBgAssetId);
        o.Template("inheritBgPrefab", scene->inheritBgPrefab);
        o.Vec("backgroundCoordinatePosition", scene->backgroundCoordinatePosition);
        o.Bool("blurBackground", scene->blurBackground);
        // Two ways to inherit a background: a Sprite needs the id of the look it shows, 1 or
        // higher, and a Skeleton needs its prefab. Without "needInheritBackground" neither is
        // asked for.
        if (scene->needInheritBackground && scene->inheritBgType == LegendInheritBgType::Sprite) {
            Kind("captured-look background", json.line);
            if (scene->inheritBgAssetId < 1) Error(json.line, "a captured-look background needs the \"inheritBgAssetId\" whose look it shows");
        } else if (scene->needInheritBackground) {
            Kind(scene->blurBackground ? "rig background blurred" : "rig background", json.line);
            if (scene->inheritBgPrefab.empty()) Error(json.line, "a rig background needs its \"inheritBgPrefab\"");
        }
        if (const StoryJson* list = o.Get("speechs"); list && o.Type(*list, StoryJson::Kind::Array, "speechs"))
            for (const StoryJson& entry : list->items) scene->speechs.push_back(Speech(entry));
        return scene;
    }

    // Turns a parse failure into an ordinary issue with the parser's own message and line. On
    // false the root must not be used, and callers stop there.
    bool ParseRoot(const std::string& source, StoryJson& root) {
        std::string error;
        int line = 0;
        if (StoryJson::Parse(source, root, error, line)) return true;
        Error(line, error);
        return false;
    }

    // Reads a whole story file. A part is returned even if errors were recorded on the way, and it
    // is Load that decides whether anyone gets it; null is returned for a blank or unparsable
    // file.
    std::shared_ptr<LegendPart> Part(const std::string& source) {
        StoryJson root;
        if (source.find_first_not_of(" \t\r\n") == std::string::npos) {
            Error(0, "the story file is empty");
            return nullptr;
        }
        if (!ParseRoot(source, root)) return nullptr;
        auto part = std::make_shared<LegendPart>();
        part->path = m_path;
        {
            // Lives in a block of its own so that its destructor, and with it the report of
            // unknown top-level fields, runs before the checks below look at the errors.
            Object o(*this, root, "a story file");
            // Skip targets are read first so a speech that only a skip ends counts as one that ends.
            const StoryJson* skips = o.Get("skipAreaList");
            if (const StoryJson* list = o.Get("scenes"); list && o.Type(*list, StoryJson::Kind::Array, "scenes"))
                for (const StoryJson& entry : list->items) part->scenes.push_back(Scene(entry));
            else if (!list) Error(root.line, "a story file needs its \"scenes\"");
            if (skips && o.Type(*skips, StoryJson::Kind::Array, "skipAreaList")) {
                // Sized once before the loop, because the references point into the elements and a
                // growing vector would move them.
                part->skipAreaList.resize(skips->items.size());
                for (size_t i = 0; i < skips->items.size(); ++i) {
                    Object s(*this, skips->items[i], "a skip area");
                    // Skip areas belong to no scene. With an empty scope their ends are not
                    // tallied as jumps to another scene, which would happen if the last scene's id
                    // were still set.
                    m_sceneId.clear();
                    Reference(s.Get("start"), "start", nullptr, &part->skipAreaList[i].start);
                    Reference(s.Get("end"), "end", nullptr, &part->skipAreaList[i].end);
                    // Reference accepts an absent field silently, so the need for both ends is
                    // checked here, once per area.
                    if (!s.Has("start") || !s.Has("end")) Error(skips->items[i].line, "a skip area needs its \"start\" and \"end\"");
                    Kind("skip area", skips->items[i].line);
                }
            }
            if (const StoryJson* list = o.Get("inheritHeroList"); list && o.Type(*list, StoryJson::Kind::Array, "inheritHeroList"))
                for (const StoryJson& entry : list->items)
                    if (auto hero = HeroRef(entry, "inheritHeroList")) part->inheritHeroList.push_back(hero);
        }
        // Compares pointers, not ids. This works because HeroRef gives one shared object per hero
        // in this file, both to the speeches and to the list. The message comes once for each
        // speech that wears the look, at that speech's foreground.
        for (const auto& [hero, line] : m_wearers)
            if (std::find(part->inheritHeroList.begin(), part->inheritHeroList.end(), hero) == part->inheritHeroList.end())
                Error(line, fmt::format("the hero \"@{}\" wears the inherited look here, so the part's \"inheritHeroList\" must name her", hero->id));
        // Said only when nothing else went wrong. A missing or mistyped "scenes" also leaves the
        // list empty, but it already has its own message.
        if (part->scenes.empty() && m_result.errors.empty()) Error(root.line, "a story file needs at least one scene");
        // Runs after all scenes are in the part, so a jump may lead forward as well as back. It
        // also runs after errors, so wrong targets are listed in the same load.
        ResolveReferences(*part);
        return part;
    }

    // Looks up the noted references and writes the results through their slots. It builds two
    // indexes over the finished part, one by "scene/speech" and one by speech id alone.
    void ResolveReferences(LegendPart& part) {
        std::map<std::string, std::pair<std::shared_ptr<LegendScene>, std::shared_ptr<LegendSpeech>>> byName;
        std::map<std::string, std::pair<std::shared_ptr<LegendScene>, std::shared_ptr<LegendSpeech>>> bySpeech;
        for (const auto& scene : part.scenes)
            for (const auto& speech : scene->speechs) {
                byName[scene->id + "/" + speech->id] = {scene, speech};
                bySpeech[speech->id] = {scene, speech};
            }
        for (const PendingRef& ref : m_refs) {
            // The full name is tried first. Only a target without '/' is then searched by id: "s2"
            // finds that speech in any scene, while "intro/s2" fails if s2 stands in another
            // scene. The pointer refers into the two maps, which no longer change.
            const auto* found = [&]() -> const std::pair<std::shared_ptr<LegendScene>, std::shared_ptr<LegendSpeech>>* {
                if (auto it = byName.find(ref.target); it != byName.end()) return &it->second;
                if (ref.target.find('/') == std::string::npos)
                    if (auto it = bySpeech.find(ref.target); it != bySpeech.end()) return &it->second;
                return nullptr;
            }();
            if (!found) {
                // This decides only the wording. A target such as "other.json#a/s1" gets the
                // message about leaving the file, and any other unknown name gets the plain one.
                const bool elsewhere = ref.target.find('#') != std::string::npos || ref.target.find(".json") != std::string::npos;
                Error(ref.line, elsewhere ? fmt::format("\"{}\" jumps outside this file; a jump stays inside its part", ref.target)
                                          : fmt::format("\"{}\" names no speech of this file", ref.target));
                continue;
            }
            // The slot is a weak pointer and does not keep the speech alive; the scenes in the
            // part do. Speeches can therefore jump back to each other without an ownership loop
            // that would never be freed.
            if (ref.speechSlot) *ref.speechSlot = found->second;
            if (ref.pairSlot) {
                ref.pairSlot->scene = found->first;
                ref.pairSlot->speech = found->second;
            }
            // A jump inside its own scene is not tallied, and neither is the end of a skip area,
            // whose scope is empty.
            if (!ref.scope.empty() && found->first->id != ref.scope) Kind("jump to another scene", ref.line);
        }
    }

private:
    // Held by reference, like m_result, so the surroundings and the result must outlive the
    // loading.
    const LegendLoadEnv& m_env;
    // Must stay declared before m_shown and m_stem: members are initialised in the order of
    // declaration, and both are built from this one.
    std::string m_path;
    std::string m_shown;
    std::string m_stem;
    LegendLoadResult& m_result;
    std::string m_sceneId;
    std::set<std::string> m_sceneIds;
    // Filled across all scenes and not cleared between them, which is what makes a speech id
    // unique in the file.
    std::set<std::string> m_speechIds;
    std::set<const LegendSpeech*> m_hasSkipTo;
    std::vector<PendingRef> m_refs;
    // Heroes already asked for, by id without the '@'. A null entry is a hero that could not be
    // read.
    std::map<std::string, std::shared_ptr<const LegendHero>> m_heroes;
    // Each hero shown in the inherited look, with the line of the foreground that does so, waiting
    // for the check against "inheritHeroList".
    std::vector<std::pair<std::shared_ptr<const LegendHero>, int>> m_wearers;
};

} // namespace

std::string LegendLoadIssue::Text() const {
    // Gives "ch1.json:12: message", or "ch1.json: message" when the line is 0 and the problem
    // concerns the whole file.
    return line > 0 ? fmt::format("{}:{}: {}", file, line, message) : fmt::format("{}: {}", file, message);
}

int LegendPartLoader::TextKey(std::string_view file, std::string_view record, std::string_view field) {
    const uint32_t h = Fnv1a(fmt::format("{}|{}|{}", file, record, field));
    // The remainder is taken while the hash is unsigned; casting a large hash to int first could
    // give a negative offset. The key lies from kFirstTextKey up to, but not including,
    // kFirstTextKey + kTextKeySpan. With a span of 1000, for example, a hash of 2500 would give
    // the offset 500.
    return kFirstTextKey + static_cast<int>(h % static_cast<uint32_t>(kTextKeySpan));
}

// Gives the first template of a kind: "LegendMsg" leads to the plain LegendMsg and not to
// LegendMsg4Group. Component kinds are not in this table and give an empty view, as does any
// unknown name.
std::string_view LegendPartLoader::TemplateOfKind(std::string_view kind) {
    for (const auto& entry : kTemplateKinds)
        if (entry.kind == kind) return entry.templatePath;
    return {};
}

LegendLoadResult LegendPartLoader::Load(const std::string& path) {
    // Declared before the Loading, which writes into it by reference until the function ends.
    LegendLoadResult result;
    Loading loading(m_env, path, result);
    const std::optional<std::string> text = m_env.read ? m_env.read(path) : std::nullopt;
    if (!text) {
        loading.Error(0, "the story file is missing");
        return result;
    }
    auto part = loading.Part(*text);
    // All or nothing: one error is enough to leave the part empty. The errors, texts and kinds
    // gathered so far are returned in either case, so callers should test the part or the errors
    // before using the rest.
    if (result.errors.empty()) result.part = std::move(part);
    return result;
}

// Checks a hero file by itself. The hero that was built is thrown away and result.part stays
// empty, so success shows in the empty error list. The hero's texts and kinds are returned too,
// which loading a part that names the hero does not provide.
LegendLoadResult LegendPartLoader::LoadHeroFile(const std::string& path) {
    LegendLoadResult result;
    Loading loading(m_env, path, result);
    const std::optional<std::string> text = m_env.read ? m_env.read(path) : std::nullopt;
    if (!text) loading.Error(0, "the hero file is missing");
    else loading.HeroFile(*text);
    return result;
}

} // namespace brindle
