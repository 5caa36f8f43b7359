/*
 * Checks relative paths part by part, and cuts the last path part out of an address.
 */
#include "engine/pack/PackNames.h"

namespace brindle::packs {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Running while start equals the length lets a trailing slash show up as an empty part: "a/"
    // leaves start at 2, the part is empty and the path is refused. After a normal last part,
    // start is one past the length and the loop ends.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string FileNameFromUrl(std::string_view url) {
    // A missing mark gives npos, the largest value, so the earlier of the two marks wins and an
    // address with neither is kept whole.
    url = url.substr(0, std::min(url.find('?'), url.find('#')));
    // "scheme://host" carries no file part; only what follows the host's slash counts.
    if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        const size_t path = url.find('/', scheme + 3);
        if (path == std::string_view::npos) return {};
        url = url.substr(path);
    }
    const size_t slash = url.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (last.empty() || last == "." || last == ".." || last.find('\\') != std::string_view::npos) return {};
    return std::string(last);
}

} // namespace brindle::packs
