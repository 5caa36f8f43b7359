// The words of one command after its first word, read left to right by the command's parser.
// Every reader throws DriveError naming what it expected, so a command's parse step is also its
// validation: a script is checked whole before it runs.
#pragma once

#include "engine/drive/DriveScript.h"
#include "engine/drive/DriveTarget.h"

#include <optional>
#include <string>
#include <vector>

namespace brindle {

class DriveArgs {
public:
    DriveArgs(std::string command, std::vector<DriveWord> words)
        : m_command(std::move(command)), m_words(std::move(words)) {}

    const std::string& Command() const { return m_command; }
    bool AtEnd() const { return m_next >= m_words.size(); }
    size_t Remaining() const { return m_words.size() - m_next; }
    // The next word, unread.
    const DriveWord* Peek() const { return AtEnd() ? nullptr : &m_words[m_next]; }
    bool PeekIs(std::string_view word) const { return Peek() && !Peek()->quoted && Peek()->text == word; }

    // Any next word; `what` names it in the error.
    std::string Word(std::string_view what);
    // A plain word that must be one of `choices`.
    std::string Choice(std::initializer_list<std::string_view> choices);
    // The keyword must come next.
    void Expect(std::string_view keyword);
    // A quoted word.
    std::string Quoted(std::string_view what);
    float Number(std::string_view what);
    int Integer(std::string_view what);
    float Seconds(std::string_view what);
    Vec2 Pair(std::string_view what);
    TargetSpec Target();
    // The remaining words as one condition: its first word and its own arguments.
    DriveArgs RestAsCommand(std::string_view what);
    // When the last two words are `keyword VALUE`, removes them and gives VALUE
    // ("until COND within S" reads its limit first, then the condition).
    std::optional<std::string> TakeTrailing(std::string_view keyword);
    // The unread words as a script would write them, for messages.
    std::string RestText() const { return DriveScript::JoinWords(m_words, m_next); }
    // Fails when words are left over.
    void End();

    [[noreturn]] void Fail(const std::string& message) const;

private:
    std::string m_command;
    std::vector<DriveWord> m_words;
    size_t m_next = 0;
};

} // namespace brindle
