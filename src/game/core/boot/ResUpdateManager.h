// The shared state of the content-update chain: why a resource check runs, whether it covers every
// chapter, the last version record, and the update form. Content updates are switched off in this
// build (the game ships its whole content), so Enable() answers false and the start-up goes from
// the splash straight to the preload; the chain's own steps arrive with the content-update work.
#pragma once
#include "game/core/boot/VersionInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct ChangeSectionData;

enum class BootType : int32_t { Cold = 0, Recheck = 1, NextStage = 2, LastChapter = 3 };

class ResUpdateManager {
public:
    static constexpr std::string_view hot_update_config = "/hot-update/versions";
    static ResUpdateManager& Instance();

    // Content updates run only over updatable resource packs, which this build does not use.
    bool Enable() const { return false; }
    // The player's current chapter (1 until the save proxies tell otherwise).
    int32_t ChapterId() const;

    // Sends the version request. PENDING(core): the request to URL + hot_update_config; until the
    // update chain exists no request is sent and the splash never waits for one (Enable is false).
    void RequestVersion() {}
    // Sets or lifts the chapter filter. PENDING(core): restricts the next resource check to the
    // chapters the player needs; with the filter lifted, every resource is checked.
    void CheckFilter() { HasCheckAll = true; }
    // PENDING(core): instantiates the update progress form from the built-in template.
    void CheckOpenLoadingForm() {}
    // PENDING(core): hides and destroys the update progress form when one is shown.
    void CloseLoadingForm() {}
    // PENDING(core): forwards the progress to the update form.
    void SetProgress(float progress, std::string_view desc) {}
    // Chapter bookkeeping run on every entry to the home screen after a chapter download.
    void OnStageResourcesDownloadFinish();

    std::optional<VersionInfo> Version;
    BootType Boot = BootType::Cold;
    bool HasCheckAll = false;
    bool VersionListLoaded = false;
    int32_t LastInnernalVersion = 0;
    float BeginDownloadTime = 0.f;
    std::vector<std::string> UpdatedResourceNames;
    // The makeover task section waiting for its chapter (opaque here); set by the chapter dialog.
    bool HasSectionModel = false;
    // The to-be-continued task that waited for its chapter.
    std::shared_ptr<ChangeSectionData> SectionModel;
};

} // namespace brindle
