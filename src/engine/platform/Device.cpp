/*
 * Keeps the screen size, safe area and device id in one mutex-guarded state, and asks the system
 * afresh for model, host name, OS text and memory on each call. The id is settled once per run:
 * the first Id() call without an override reads or creates it, and later calls return the kept
 * copy. System queries that fail fall back to a fixed text or 0.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/io/Hash.h"
#include "engine/random/Random.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <mutex>
#include <random>

#ifndef BRINDLE_BUILD_NUMBER
#define BRINDLE_BUILD_NUMBER 0
#endif

namespace brindle {

namespace {

constexpr const char* kIdFileName = "brindle-device-id";
constexpr const char* kPackageId = "com.brindle.game";
constexpr const char* kVersion = "0.1.0";

struct State {
    std::mutex mutex;
    std::string idOverride;
    std::string id;
    Vec2 screen{750.f, 1624.f};
    std::optional<Rect> safeArea;
};

State& TheState() {
    static State state;
    return state;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// A new id must differ between devices, so it comes from the system's entropy, never from the
// seeded game streams (two devices run with one seed would share it).
std::string FreshId() {
    std::random_device entropy;
    // Two 32-bit draws fill the 64-bit seed, one in each half.
    RandomStream random((uint64_t(entropy()) << 32) ^ entropy());
    return NewUuid(random);
}

} // namespace

std::string Device::IdFile() { return DataFolder::Parent() + "/" + kIdFileName; }

// The lock is held through the file work, so two threads asking first cannot each make an id. An
// override is returned before the file is touched, and setting it back to empty brings the stored
// id back.
std::string Device::Id() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!s.idOverride.empty()) return s.idOverride;
    if (!s.id.empty()) return s.id;
    const std::string file = IdFile();
    if (auto stored = FileIo::Read(file)) s.id = Trimmed(*stored);
    // A file that cannot be read and one holding only spaces or line ends both count as no id.
    if (s.id.empty()) {
        s.id = FreshId();
        // Kept for this run even when it cannot be written.
        if (!FileIo::WriteAtomic(file, s.id + "\n")) Log::Warning("device id not kept: {} cannot be written", file);
    }
    return s.id;
}

void Device::SetIdOverride(std::string id) {
    std::lock_guard lock(TheState().mutex);
    TheState().idOverride = std::move(id);
}

std::string Device::Model() {
    auto product = FileIo::Read("/sys/devices/virtual/dmi/id/product_name");
    const std::string model = product ? Trimmed(*product) : "";
    return model.empty() ? "Desktop" : model;
}

std::string Device::Name() {
    char host[256] = {};
    // The call is offered one byte less than the buffer, so the zeroed last byte still ends the
    // text if the name fills the rest.
    if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) return "Desktop";
    return host;
}

std::string Device::OsText() {
    utsname info{};
    if (::uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

int64_t Device::MemoryMegabytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    // Widened before multiplying: 4194304 pages of 4096 bytes give 16384, but the byte count on
    // the way does not fit in 32 bits.
    return pages > 0 && size > 0 ? int64_t(pages) * size / (1024 * 1024) : 0;
}

std::string Device::PackageId() { return kPackageId; }
std::string Device::Version() { return kVersion; }
int Device::BuildNumber() { return BRINDLE_BUILD_NUMBER; }

Vec2 Device::ScreenSize() {
    std::lock_guard lock(TheState().mutex);
    return TheState().screen;
}

void Device::SetScreenSize(Vec2 pixels) {
    std::lock_guard lock(TheState().mutex);
    TheState().screen = pixels;
}

Rect Device::SafeArea() {
    std::lock_guard lock(TheState().mutex);
    const State& s = TheState();
    // Until SetSafeArea is called this follows the screen size; after that a resize leaves it as
    // set.
    return s.safeArea ? *s.safeArea : Rect{0.f, 0.f, s.screen.x, s.screen.y};
}

void Device::SetSafeArea(Rect pixels) {
    std::lock_guard lock(TheState().mutex);
    TheState().safeArea = pixels;
}

} // namespace brindle
