// What the steps of one compiler run share: the folders, the worker pool, the diagnostics, the
// files written, and the facts that one step gathers and another checks against (the text keys
// of every language, the sprites the art provides, the emoji the content names).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class ThreadPool;
class EmojiSource;
class Font;

// A place in a content file, for messages.
struct Origin {
    std::string file;   // as shown: relative to the working folder when inside it
    int line = 0;
};

class BuildContext {
public:
    BuildContext(std::filesystem::path content, std::filesystem::path out, std::filesystem::path packages,
                 ThreadPool& pool);
    ~BuildContext();

    const std::filesystem::path& ContentRoot() const { return m_content; }
    const std::filesystem::path& OutRoot() const { return m_out; }
    const std::filesystem::path& PackagesRoot() const { return m_packages; }
    ThreadPool& Pool() { return m_pool; }

    // A path as messages show it.
    std::string Show(const std::filesystem::path& path) const;

    // "FILE:LINE: message" (thread-safe). A line of 0 leaves the line out.
    void Error(const std::filesystem::path& file, int line, std::string_view message);
    void Error(const Origin& where, std::string_view message);
    // A message already in "FILE:LINE: message" form (from a loader of the game's own).
    void RawError(std::string message);
    size_t ErrorCount() const;
    // Every message so far, in the order of the steps; within a step, by file and line.
    std::vector<std::string> TakeErrors();
    // Sorts the messages added since `first` (parallel work adds them in any order).
    void SortErrorsFrom(size_t first);

    // Writes one output file (relative to the output folder) and records it for the manifest.
    // Thread-safe. False, with an error naming `source`, when it cannot be written.
    bool Write(const std::string& relative, std::string_view bytes, const std::filesystem::path& source);
    // Records a file a step wrote by other means.
    void Record(const std::string& relative);
    std::vector<std::string> TakeWritten();

    // This build's number, for the build information the game shows and reports.
    int buildNumber = 0;

    // ---- Facts ---------------------------------------------------------------------------
    // Text keys by language; every language's dictionary must hold every key the content uses.
    std::map<std::string, std::map<long long, Origin>> texts;
    // Sprites the art provides: "<Atlas>/<frame>" and "Art/<feature>/<picture>".
    std::set<std::string> sprites;
    // Emoji the content names, with every place that names them.
    void WantEmoji(std::string name, Origin where);
    const std::map<std::string, std::vector<Origin>>& WantedEmoji() const { return m_emoji; }
    // Emoji that texts write as characters: code ("1f44d") -> name (EmojiCodes.txt files).
    std::map<std::string, std::string> emojiCodes;
    // The installed emoji set (loaded on first use; null with an error when it is not installed).
    const EmojiSource* Emoji();
    // The game's font from the packages (loaded on first use; null when it is not installed,
    // which the font step reports).
    const Font* GameFont();
    static constexpr const char* kFontFile = "@expo-google-fonts/nunito/800ExtraBold/Nunito_800ExtraBold.ttf";

private:
    std::filesystem::path m_content, m_out, m_packages, m_cwd;
    ThreadPool& m_pool;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_written;
    std::map<std::string, std::vector<Origin>> m_emoji;
    std::unique_ptr<EmojiSource> m_emojiSource;
    bool m_emojiTried = false;
    std::shared_ptr<Font> m_font;
    bool m_fontTried = false;
};

} // namespace brindle
