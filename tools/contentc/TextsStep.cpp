/*
 * Builds one dictionary per language from the features' text files and the story's inline texts.
 * Collect parses the lines, keeps the texts in m_texts, records in context.texts where each key
 * was defined and asks for the emoji the texts name; it ends with AddStoryTexts, which adds to the
 * same maps. A rejected text puts its language in m_failed, and reading goes on so that one run
 * can report many mistakes. Run then writes a file for each language that is not in m_failed.
 */
#include "TextsStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"
#include "EmojiCodes.h"
#include "StoryStep.h"

#include "game/story/assets/LegendPartLoader.h"
#include "game/story/foregrounds/ShowOffEmoji.h"
#include "game/ui/widgets/EmojiManager.h"

#include "engine/io/FileIo.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

namespace brindle {

namespace fs = std::filesystem;

namespace {

// Cuts carriage returns too, because std::getline leaves them on lines with Windows line ends. The
// result is a view into s and lives no longer than the text behind it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole text must be the number: "12" gives 12, while "", "12a", "+5", "0", "-5" and a number
// too large for long long give nothing. Leading zeros are accepted, so "007" is key 7.
std::optional<long long> ParseKey(std::string_view text) {
    long long key = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || key <= 0) return std::nullopt;
    return key;
}

constexpr char32_t kInlineSprite = U'\uFFFC';   // where RichText puts a <sprite>

} // namespace

std::vector<fs::path> TextsStep::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    for (const fs::path& feature : ContentFiles::Features(contentRoot))
        for (fs::path& file : ContentFiles::Find(feature / "texts", {".txt"}, false)) files.push_back(std::move(file));
    return files;
}

void TextsStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    inputs.files = Sources(context.ContentRoot());
    // The story files hold texts of their own.
    for (const std::string& file : StoryStep::Files(context.ContentRoot())) inputs.files.push_back(context.ContentRoot() / "story" / file);
    for (fs::path& file : EmojiCodes::Sources(context.ContentRoot())) inputs.files.push_back(std::move(file));
    // Every character must be in the font.
    if (!inputs.files.empty()) inputs.files.push_back(context.PackagesRoot() / BuildContext::kFontFile);
}

void TextsStep::Collect(BuildContext& context) {
    m_texts.clear();
    m_failed.clear();
    for (const fs::path& file : Sources(context.ContentRoot())) {
        // The file name is the language, so the English.txt files of several features fill one
        // dictionary and share its keys.
        const std::string language = file.stem().string();
        const std::string shown = context.Show(file);
        // Indexing creates the entry even for a file without texts. The language then still counts
        // as a dictionary for checks that read context.texts, and Run writes it with just its
        // header.
        auto& origins = context.texts[language];
        auto& texts = m_texts[language];
        const std::optional<std::string> content = FileIo::Read(file.string());
        if (!content) {
            context.Error(file, 0, "cannot read the file");
            m_failed.insert(language);
            continue;
        }
        std::istringstream lines(*content);
        std::string raw;
        // The count also rises for blank and comment lines, since the loop's step runs after
        // continue, so errors name the true line.
        for (int number = 1; std::getline(lines, raw); ++number) {
            const std::string_view line = Trim(raw);
            if (line.empty() || line.front() == '#') continue;
            const Origin here{shown, number};
            // "12|Hello" splits into the key 12 and the text Hello. "12|" is accepted and gives an
            // empty text.
            const size_t bar = line.find('|');
            if (bar == std::string_view::npos) {
                context.Error(here, "a text line is \"key|text\"; this one has no '|'");
                m_failed.insert(language);
                continue;
            }
            const std::string_view keyText = Trim(line.substr(0, bar));
            const std::string_view text = Trim(line.substr(bar + 1));
            const std::optional<long long> key = ParseKey(keyText);
            if (!key) {
                context.Error(here, fmt::format("the text key '{}' is not a positive whole number", keyText));
                m_failed.insert(language);
                continue;
            }
            if (text.find('|') != std::string_view::npos) {
                context.Error(here, fmt::format("the text of key {} holds a second '|', where the game would cut it", *key));
                m_failed.insert(language);
                continue;
            }
            // emplace keeps the first definition, and the message points to it. The map covers all
            // files of the language, so a repeat in another feature is found as well.
            if (auto [at, added] = origins.emplace(*key, here); !added) {
                context.Error(here, fmt::format("text key {} is repeated: it is already defined at {}:{}", *key,
                                                at->second.file, at->second.line));
                m_failed.insert(language);
                continue;
            }
            // text is a view into raw, which the next getline overwrites, so a copy is stored.
            texts.emplace(*key, std::string(text));
            const RichText rich = RichText::Parse(text);
            for (const InlineSpriteRef& sprite : rich.sprites)
                if (!sprite.name.empty()) context.WantEmoji(sprite.name, here);
            if (const Font* font = context.GameFont())
                for (const char32_t c : rich.text)
                    if (c != U'\n' && c != kInlineSprite && !font->HasGlyph(c)) {
                        context.Error(here, fmt::format("the font has no glyph for U+{:04X} (an emoji is written <sprite name=NAME>)",
                                                        static_cast<uint32_t>(c)));
                        m_failed.insert(language);
                        break;
                    }
        }
    }
    // Comes after the files, so a story key that is already taken is reported at the story's line.
    AddStoryTexts(context);
}

void TextsStep::AddStoryTexts(BuildContext& context) {
    // Story texts are written inline in both languages; the story loader gives each its key.
    constexpr std::pair<const char*, bool> kLanguages[] = {{"English", true}, {"Spanish", false}};
    // A chat may write an emoji as its character (or an escape): the game draws those from the
    // emoji map, so they need no glyph, only a code the map knows.
    context.emojiCodes.clear();
    // The rectangles stay empty, as only the keys matter for finding emoji here. nameOfKey leads
    // from such a key back to the name that WantEmoji takes.
    std::map<std::string, Rect> emojiKeys;
    std::map<std::string, std::string> nameOfKey;
    for (const EmojiCode& code : EmojiCodes::Load(context)) {
        context.emojiCodes[code.code] = code.name;
        const std::string key = EmojiManager::GetConvertedString(code.code);
        emojiKeys[key] = Rect{};
        nameOfKey[key] = code.name;
    }
    for (const LegendText& text : StoryTexts::Collect(context.ContentRoot())) {
        const Origin here{text.file, text.line};
        // Each language is judged by itself: a '|' in the Spanish words fails Spanish and leaves
        // English to be written. The language names must match the stems of the text files, or the
        // story's texts would land in a separate dictionary.
        for (const auto& [language, english] : kLanguages) {
            const std::string& words = english ? text.english : text.spanish;
            if (auto [at, added] = context.texts[language].emplace(text.key, here); !added) {
                context.Error(here, fmt::format("the story text key {} clashes with the text at {}:{}", text.key, at->second.file, at->second.line));
                m_failed.insert(language);
                continue;
            }
            if (words.find('|') != std::string::npos) {
                context.Error(here, "a story text holds '|', where the game would cut it");
                m_failed.insert(language);
                continue;
            }
            // The dictionary is a line a text: a line break is written as "\\n", as in the text files.
            std::string escaped;
            for (const char c : words) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
            m_texts[language].emplace(text.key, std::move(escaped));
            // Scans the words with their real line breaks, not the escaped copy. The sprite and
            // glyph checks below then work on the text that Scan hands back.
            const ShowOffEmoji::Written scanned = ShowOffEmoji::Scan(ShowOffEmoji::UnicodeRegexToString(words), emojiKeys, "");
            for (const ShowOffEmoji::PosStringTuple& emoji : scanned.emoji) context.WantEmoji(nameOfKey[emoji.emoji], here);
            const RichText rich = RichText::Parse(scanned.text);
            for (const InlineSpriteRef& sprite : rich.sprites)
                if (!sprite.name.empty()) context.WantEmoji(sprite.name, here);
            if (const Font* font = context.GameFont())
                for (const char32_t c : rich.text)
                    if (c != U'\n' && c != kInlineSprite && !font->HasGlyph(c)) {
                        context.Error(here, fmt::format("the font has no glyph for U+{:04X} (an emoji of a chat is listed in an EmojiCodes.txt)",
                                                        static_cast<uint32_t>(c)));
                        m_failed.insert(language);
                        break;
                    }
        }
    }
}

void TextsStep::Run(BuildContext& context) {
    for (const auto& [language, texts] : m_texts) {
        // One bad text holds back its whole language, so a dictionary with gaps is not written.
        if (m_failed.contains(language)) continue;
        std::string out = "Key|Text\n";
        // Key 12 with the text Hello becomes the row "12|Hello". Texts with a '|' of their own
        // were refused before they were stored, so a row has exactly one.
        for (const auto& [key, text] : texts) out += fmt::format("{}|{}\n", key, text);
        context.Write(fmt::format("Localization/uiText_{}.csv", language), out, context.ContentRoot());
    }
}

} // namespace brindle
