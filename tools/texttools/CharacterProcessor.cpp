/*
 * Works out which characters one text uses that a group of others lacks, and writes them to a file
 * as UTF-8. Build decodes the texts to code points, drops the known ones, adds case partners,
 * sorts and encodes again. Sets make a character appear once however often the text repeats it.
 * Nothing is filtered by kind, so spaces and line breaks of the origin take part like letters.
 */
#include "CharacterProcessor.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace brindle {

namespace {

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);   // a stray byte counts as one unreadable character
            ++i;
            continue;
        }
        // The mask strips the length bits of the lead byte. For E2 82 AC, extra is 2, E2 & 0x0F
        // gives 2, and the two following bytes make it 0x82 and then 0x20AC.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Case pairs of the Latin letters the game's languages use (ASCII and Latin-1).
bool IsLatin1Lower(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7); }
// Partners lie 0x20 apart, as 0xC9 and 0xE9 do. 0xD7 and 0xF7 are the multiplication and division
// signs, and 0xDF and 0xFF are left out because they are not a case pair.
bool IsLatin1Upper(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }

// UTF-16 code order: characters beyond the basic plane sort by their high surrogate.
uint32_t Utf16Key(char32_t c) { return c < 0x10000 ? static_cast<uint32_t>(c) << 16 : ((0xD800 + ((c - 0x10000) >> 10)) << 16) | (0xDC00 + ((c - 0x10000) & 0x3FF)); }

} // namespace

std::string CharacterProcessor::Build(std::string_view originText, const std::vector<std::string>& bluePrintTexts, bool autoGenerateUpLowCase) {
    std::set<char32_t> known;
    for (const std::string& blueprint : bluePrintTexts)
        for (char32_t c : Decode(blueprint)) known.insert(c);
    std::set<char32_t> kept;
    for (char32_t c : Decode(originText))
        if (!known.count(c)) kept.insert(c);
    if (autoGenerateUpLowCase) {
        // Loops over a copy, so partners added here are not visited themselves. They are not
        // compared with the blueprints: a kept "a" brings in "A" even when a blueprint holds it.
        for (char32_t c : std::set<char32_t>(kept)) {
            if (IsLatin1Lower(c)) kept.insert(c - 0x20);
            if (IsLatin1Upper(c)) kept.insert(c + 0x20);
        }
    }
    std::vector<char32_t> ordered(kept.begin(), kept.end());
    // The set is in code point order, which differs: U+1F600 has the key 0xD83DDE00 and so moves
    // ahead of U+FF01 with 0xFF010000.
    std::stable_sort(ordered.begin(), ordered.end(), [](char32_t a, char32_t b) { return Utf16Key(a) < Utf16Key(b); });
    std::string out;
    for (char32_t c : ordered) Encode(c, out);
    return out;
}

bool CharacterProcessor::Write(const std::string& folder, const std::string& originName, const std::string& characters) {
    std::error_code ec;
    // The error code is not read: when the folder cannot be made, opening the file fails and the
    // result is false.
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(std::filesystem::path(folder) / (originName + "_output.txt"), std::ios::binary | std::ios::trunc);
    out << characters;
    return static_cast<bool>(out);
}

} // namespace brindle
