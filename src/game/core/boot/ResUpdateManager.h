// The shared state of the content-update chain: why a resource check runs, whether it covers every
// chapter, the current version record, and the update form. Content updates run only over
// updatable content packs (the AssetPack load mode with a content server); otherwise Enable()
// answers false and the start-up goes from the splash straight to the preload.
#pragma once
#include "game/core/boot/VersionInfo.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct ChangeSectionData;
class UpdateResourceForm;

enum class BootType : int32_t { Cold = 0, Recheck = 1, NextStage = 2, LastChapter = 3 };

// The resource stage of a story line; kept per line, filled by no step of the chain yet.
struct StageResourcesInfo {
    int32_t LineId = 0;
    int32_t StageId = 0;
    std::vector<int32_t> Chapters;
    static bool SortStage(const StageResourcesInfo& a, const StageResourcesInfo& b) { return a.LineId < b.LineId; }
};

class ResUpdateManager {
public:
    static constexpr std::string_view hot_update_config = "/hot-update/versions";
    // The tag of the version request; its answers carry the manager as user data.
    static constexpr std::string_view HotUpdateTag = "HotUpdate";
    static ResUpdateManager& Instance();

    // True when the game reads content packs and the resource component may update them.
    bool Enable() const;
    // Whether the resource component may update its packs (a content server is configured).
    static void SetUpdatable(bool updatable);
    static bool Updatable();
    // The player's current chapter (1 until something is saved).
    int32_t ChapterId() const;
    // The base address of the version request, the app version as an integer, the package name.
    std::string URL() const;
    static int32_t AppVersion();
    static int32_t AppVersionOf(std::string_view dotted);
    static std::string AppName();
    // "{LatestGameVersion with _}_{InternalResourceVersion}", empty without a record.
    std::string ResourcesVersionFull() const;
    int32_t UserDataAppVersion() const;

    // Sends the version request to URL + hot_update_config.
    void RequestVersion();
    // Whether an answer of the framework's web requests is the version request's.
    static bool IsVersionAnswer(const std::any& userData);
    // Restricts the next check to the chapters the player needs, or lifts the restriction when the
    // player is past the downloaded chapter (or when the debug switch asks for every pack).
    void CheckFilter();
    // Shows the update progress form when none is shown.
    void CheckOpenLoadingForm();
    // Hides and destroys the update progress form.
    void CloseLoadingForm();
    // The form's slider and status text.
    void SetProgress(float progress, std::string_view desc);
    UpdateResourceForm* LoadingForm() const;
    // Chapter bookkeeping run on every entry to the home screen.
    void OnStageResourcesDownloadFinish();

    std::optional<VersionInfo> Version;
    BootType Boot = BootType::Cold;
    bool HasCheckAll = false;
    bool VersionListLoaded = false;
    int32_t LastInnernalVersion = 0;
    double BeginDownloadTime = 0.0;
    std::vector<std::string> UpdatedResourceNames;
    // The to-be-continued task that waited for its chapter; set by the chapter dialog.
    bool HasSectionModel = false;
    std::shared_ptr<ChangeSectionData> SectionModel;
    std::map<int32_t, std::vector<StageResourcesInfo>> StageResources;
    // The debug panel's switch: every check covers every pack.
    static inline bool DEBUG_UpdateAllRes = false;
};

} // namespace brindle
