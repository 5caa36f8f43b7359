/*
 * Reads a command's words through one cursor, m_next, which moves forward as words are accepted
 * and is never moved back. The typed readers take a word with Word and leave the conversion to
 * DriveScript. A refused word ends in Fail, which throws, so a parser can call one reader after
 * another without checking results. End refuses leftover words and therefore comes last.
 */
#include "engine/drive/DriveArgs.h"

namespace brindle {

void DriveArgs::Fail(const std::string& message) const { throw DriveError(m_command + ": " + message); }

std::string DriveArgs::Word(std::string_view what) {
    if (AtEnd()) Fail(std::string(what) + " is missing");
    return m_words[m_next++].text;
}

std::string DriveArgs::Choice(std::initializer_list<std::string_view> choices) {
    std::string list;
    // Built before the tests because both errors below quote it, for example "on|off".
    for (auto c : choices) list += (list.empty() ? "" : "|") + std::string(c);
    if (AtEnd()) Fail("expected " + list);
    const DriveWord& w = m_words[m_next];
    for (auto c : choices)
        if (!w.quoted && w.text == c) {
            ++m_next;
            return w.text;
        }
    Fail("expected " + list + ", not '" + w.text + "'");
}

void DriveArgs::Expect(std::string_view keyword) {
    if (!PeekIs(keyword)) Fail("expected '" + std::string(keyword) + "'");
    ++m_next;
}

std::string DriveArgs::Quoted(std::string_view what) {
    if (AtEnd() || !m_words[m_next].quoted) Fail(std::string(what) + " in quotes is missing");
    return m_words[m_next++].text;
}

float DriveArgs::Number(std::string_view what) {
    const std::string w = Word(what);
    const auto n = DriveScript::ParseNumber(w);
    if (!n) Fail("'" + w + "' is not a number (" + std::string(what) + ")");
    return *n;
}

int DriveArgs::Integer(std::string_view what) {
    const std::string w = Word(what);
    const auto n = DriveScript::ParseInteger(w);
    if (!n) Fail("'" + w + "' is not a whole number (" + std::string(what) + ")");
    return *n;
}

float DriveArgs::Seconds(std::string_view what) {
    const std::string w = Word(what);
    try {
        return DriveScript::ParseSeconds(w);
    } catch (const DriveError& e) {
        // ParseSeconds throws by itself; going through Fail puts the command's name in front of
        // its message.
        Fail(e.what());
    }
}

Vec2 DriveArgs::Pair(std::string_view what) {
    const std::string w = Word(what);
    const auto p = DriveScript::ParsePair(w);
    if (!p) Fail("'" + w + "' is not X,Y (" + std::string(what) + ")");
    return *p;
}

TargetSpec DriveArgs::Target() {
    try {
        return DriveTarget::Parse(m_words, m_next);
    } catch (const DriveError& e) {
        Fail(e.what());
    }
}

DriveArgs DriveArgs::RestAsCommand(std::string_view what) {
    if (AtEnd()) Fail(std::string(what) + " is missing");
    std::string first = m_words[m_next].text;
    // The + 1 skips the word that becomes the new command: `text "Play"` gives the command `text`
    // with one argument.
    std::vector<DriveWord> rest(m_words.begin() + static_cast<long>(m_next) + 1, m_words.end());
    // Counts the handed-over words as read, so End() on this object passes.
    m_next = m_words.size();
    return DriveArgs(std::move(first), std::move(rest));
}

std::optional<std::string> DriveArgs::TakeTrailing(std::string_view keyword) {
    const size_t n = m_words.size();
    // Two unread words are needed, keyword and value, and a quoted keyword does not count. From
    // `text "Play" within 5` this returns 5 and leaves `text "Play"`.
    if (n < m_next + 2 || m_words[n - 2].quoted || m_words[n - 2].text != keyword) return std::nullopt;
    std::string value = m_words[n - 1].text;
    m_words.resize(n - 2);
    return value;
}

void DriveArgs::End() {
    if (!AtEnd()) Fail("unexpected '" + m_words[m_next].text + "'");
}

} // namespace brindle
