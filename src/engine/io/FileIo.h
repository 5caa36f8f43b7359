// Whole files read and written. A write goes to a temporary file beside the target, is synced,
// renamed over the target and the folder synced, so after a crash the file is wholly old or
// wholly new.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brindle {

namespace FileIo {

std::optional<std::string> Read(const std::string& path);
// Owner-only (0600) unless `mode` says otherwise. Logs and returns false on failure.
bool WriteAtomic(const std::string& path, std::string_view bytes, unsigned mode = 0600);
bool Exists(const std::string& path);
bool Remove(const std::string& path);

// A test switch: while on, every whole-file write and every download to a file fails as it
// does on a full disk (ENOSPC), so scripts can prove nothing is left half-written.
void SetDiskFull(bool full);
bool DiskFull();

} // namespace FileIo

} // namespace brindle
