// Which names from outside (a downloaded list, an address, an entry inside a pack) may become a
// file name. Anything else is refused before a byte is written.
#pragma once

#include <string>
#include <string_view>

namespace brindle::packs {

// A relative path with forward slashes whose every part is a real name: not absolute, no back
// slash or NUL, no empty, "." or ".." part.
bool IsSafeRelativePath(std::string_view path);

// The last path part of an address (query and fragment dropped), or empty when that part is
// empty, ".", "..", or holds a back slash.
std::string FileNameFromUrl(std::string_view url);

} // namespace brindle::packs
