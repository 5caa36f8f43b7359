// The content packs at start: the pack check a start runs over the shipped store, quick (over the
// lists already read) and full (reading the lists again), in milliseconds a check, the median of
// several. The start itself over packs is the start case run with PACKS set (see StartBench).
#include "FrameRun.h"

#include "engine/asset/ResourcePacks.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/pack/PackHash.h"
#include "engine/pack/VersionList.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace brindle::bench {

namespace {

constexpr int kChecks = 25;
constexpr const char* kStore = "build/packs";

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

FrameStats RunCheck(bool full) {
    const std::string name = full ? "pack-check-full (ms a check)" : "pack-check-quick (ms a check)";
    FrameStats empty;
    empty.name = name;
    TempFolder data;
    ResourcePacks& packs = ResourcePacks::Instance();
    packs.Reset();
    packs.SetReadOnlyPath(kStore);
    packs.SetReadWritePath(data.Path() + "/packs");
    if (!packs.InitResources()) {
        Log::Error("{}: no pack store at {} (build it with ./play --build-only)", name, kStore);
        return empty;
    }
    // The shipped list installed, as the first start does.
    const auto record = FileIo::Read(std::string(kStore) + "/Version.json");
    const nlohmann::json json = record ? nlohmann::json::parse(*record, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        Log::Error("{}: the store has no readable Version.json", name);
        return empty;
    }
    const auto hash = static_cast<uint32_t>(json.value("VersionListHashCode", 0));
    const auto list = FileIo::Read(std::string(kStore) + "/" + packs::HashedFileName("GameFrameworkVersion", "dat", hash));
    if (!list || !packs.InstallVersionList(*list, json.value("VersionListLength", 0), hash, json.value("VersionListCompressedLength", 0),
                                           static_cast<uint32_t>(json.value("VersionListCompressedHashCode", 0)))) {
        Log::Error("{}: the shipped version list does not install", name);
        return empty;
    }
    packs.CheckResources({});
    std::vector<double> samples;
    for (int i = 0; i < kChecks; ++i) {
        const double start = NowMs();
        if (full) packs.CheckResources({});
        else packs.CheckResourcesHotBoot({});
        samples.push_back(NowMs() - start);
    }
    packs.Reset();
    return FrameStats::FromSamples(name, std::move(samples));
}

FrameStats RunQuickCheck() { return RunCheck(false); }
FrameStats RunFullCheck() { return RunCheck(true); }

const RegisterFrameCase kQuick{"pack-check-quick", &RunQuickCheck, 8};
const RegisterFrameCase kFull{"pack-check-full", &RunFullCheck, 8};

} // namespace

} // namespace brindle::bench
