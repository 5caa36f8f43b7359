// The 32-bit hash that names and checks every content pack: the first four bytes of the SHA-256
// digest, read little-endian. The pack builder and the game use this one function, so a list the
// builder wrote always matches the bytes the game reads back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brindle::packs {

uint32_t Hash32(std::string_view bytes);

// A binary pack is kept with every byte combined by exclusive or with the four bytes of its key
// (little-endian) in turn; applying it twice gives the bytes back.
void XorWithKey(std::string& bytes, uint32_t key);

// "name.0a1b2c3d.ext": the file name under which a hashed copy of "name.ext" is served and shipped.
std::string HashedFileName(std::string_view nameWithoutExtension, std::string_view extension, uint32_t hash);

} // namespace brindle::packs
