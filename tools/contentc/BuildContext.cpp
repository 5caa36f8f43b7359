/*
 * Holds the state that the steps of a run share and guards the error, output and font state with
 * one mutex. Messages from worker tasks all end in RawError, and the compiler sorts each step's
 * share with SortErrorsFrom. Write and Record gather the output names that TakeWritten hands over
 * for the manifest. The emoji set and the font are loaded at most once, on first request.
 */
#include "BuildContext.h"

#include "EmojiSource.h"

#include "engine/io/FileIo.h"
#include "engine/text/Font.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace brindle {

namespace fs = std::filesystem;

BuildContext::BuildContext(fs::path content, fs::path out, fs::path packages, ThreadPool& pool)
    : m_content(std::move(content)), m_out(std::move(out)), m_packages(std::move(packages)), m_pool(pool) {
    std::error_code ec;
    m_cwd = fs::current_path(ec);
}

// Defined here because the unique_ptr member needs the complete EmojiSource, which the header only
// declares.
BuildContext::~BuildContext() = default;

std::string BuildContext::Show(const fs::path& path) const {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec).lexically_normal();
    const fs::path relative = absolute.lexically_relative(m_cwd);
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    return absolute.generic_string();
}

void BuildContext::Error(const fs::path& file, int line, std::string_view message) {
    Error(Origin{Show(file), line}, message);
}

void BuildContext::Error(const Origin& where, std::string_view message) {
    RawError(where.line > 0 ? fmt::format("{}:{}: {}", where.file, where.line, message)
                            : fmt::format("{}: {}", where.file, message));
}

// The mutex is not recursive and is taken here, so code that already holds it must not report an
// error.
void BuildContext::RawError(std::string message) {
    std::lock_guard lock(m_mutex);
    m_errors.push_back(std::move(message));
}

size_t BuildContext::ErrorCount() const {
    std::lock_guard lock(m_mutex);
    return m_errors.size();
}

std::vector<std::string> BuildContext::TakeErrors() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_errors, {});
}

// The caller passes an ErrorCount taken before the work; messages before that index keep their
// place.
void BuildContext::SortErrorsFrom(size_t first) {
    std::lock_guard lock(m_mutex);
    if (first >= m_errors.size()) return;
    // By file, then by line as a number, then by text.
    auto split = [](const std::string& m) {
        const size_t colon = m.find(':');
        const std::string file = m.substr(0, colon);
        long line = 0;
        if (colon != std::string::npos) line = std::strtol(m.c_str() + colon + 1, nullptr, 10);
        return std::tuple(file, line, std::string_view(m));
    };
    std::stable_sort(m_errors.begin() + static_cast<long>(first), m_errors.end(),
                     [&](const std::string& a, const std::string& b) { return split(a) < split(b); });
    // The full text is the last sort key, so identical messages are neighbours and one of them
    // remains.
    m_errors.erase(std::unique(m_errors.begin() + static_cast<long>(first), m_errors.end()), m_errors.end());
}

bool BuildContext::Write(const std::string& relative, std::string_view bytes, const fs::path& source) {
    const fs::path target = m_out / relative;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Skip rewriting a file that already holds these bytes, so its time stamp stays.
    if (const auto existing = FileIo::Read(target.string()); !existing || *existing != bytes) {
        if (ec || !FileIo::WriteAtomic(target.string(), bytes, 0644)) {
            Error(source, 0, fmt::format("cannot write {}", Show(target)));
            return false;
        }
    }
    // Unchanged files are recorded too: the compiler removes a previous output that is missing
    // from this list.
    Record(relative);
    return true;
}

void BuildContext::Record(const std::string& relative) {
    std::lock_guard lock(m_mutex);
    m_written.push_back(relative);
}

std::vector<std::string> BuildContext::TakeWritten() {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> written = std::exchange(m_written, {});
    // The compiler looks names up with a binary search, which needs this order.
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    return written;
}

void BuildContext::WantEmoji(std::string name, Origin where) {
    std::lock_guard lock(m_mutex);
    m_emoji[std::move(name)].push_back(std::move(where));
}

const EmojiSource* BuildContext::Emoji() {
    if (!m_emojiTried) {
        // Set before loading, so a failed load is neither repeated nor reported again.
        m_emojiTried = true;
        std::string error;
        std::set<std::string> wanted;
        // Only names gathered before the first call take part in the load.
        for (const auto& [name, places] : m_emoji) wanted.insert(name);
        m_emojiSource = EmojiSource::Load(m_packages / EmojiSource::kIconsFile, wanted, error);
        if (!m_emojiSource) Error(m_packages / EmojiSource::kIconsFile, 0, error);
    }
    return m_emojiSource.get();
}

const Font* BuildContext::GameFont() {
    // Held through the load, so parallel callers wait for the one load and then get its result.
    std::lock_guard lock(m_mutex);
    if (!m_fontTried) {
        m_fontTried = true;
        if (const std::optional<std::string> bytes = FileIo::Read((m_packages / kFontFile).string()))
            m_font = Font::FromBytes(std::vector<uint8_t>(bytes->begin(), bytes->end()), "Nunito ExtraBold");
    }
    return m_font.get();
}

} // namespace brindle
