/*
 * Listens for error lines in the log and, when one names a damaged pack, stores the name, shows
 * the loading form and starts a download alongside a timed wait. Both share IsErrResDownloading:
 * the one that ends first lowers it, closes the loading form and logs the result, and the other
 * finds it down and does nothing.
 */
#include "game/core/ExceptionHelper.h"

#include "game/core/boot/NetworkErrorUI.h"
#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/services/EngineErrorReporter.h"
#include "game/services/GLog.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/object/Fields.h"

#include <limits>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ExceptionHelper, "ExceptionHelper", [](FieldList<ExceptionHelper>&) {});

namespace {

void EraseAll(std::string& text, std::string_view part) {
    // The search resumes where the text was cut, since what followed has moved up to that place.
    // `part` must not be empty: an empty one matches without shortening the text, and the loop
    // would not end.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

std::string Trimmed(std::string text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

} // namespace

std::string ExceptionHelper::DamagedResourceName(std::string_view message) {
    if (message.find(DamagedPackMessage) == std::string_view::npos) return {};
    std::string name(message);
    // For "Failed to read data for the AssetPack 'ui.main.dat'." the steps leave "
    // 'ui.main.dat'.", " ui.main.dat.", " ui.main." and " uimain", trimmed to "uimain". ".dat" has
    // to go before the single dots, or "dat" would stay in the name.
    EraseAll(name, DamagedPackMessage);
    EraseAll(name, "'");
    EraseAll(name, ".dat");
    EraseAll(name, ".");
    return Trimmed(std::move(name));
}

void ExceptionHelper::OnCreate() {
    // Errors and exceptions reach analytics; the reporter never reports its own lines.
    EngineErrorReporter::Install();
    // The callback holds a Ref and asks it for the helper on each error, so a line logged after
    // the helper is gone is ignored.
    Ref<ExceptionHelper> self(*this);
    m_logHandle = Log::AddCallback([self](LogLevel level, std::string_view message, std::string_view) {
        if (level != LogLevel::Error) return;
        if (ExceptionHelper* helper = self.TryGet()) helper->OnErrorMessage(message);
    });
}

void ExceptionHelper::OnDestroy() {
    // 0 stands for no callback registered.
    if (m_logHandle) Log::RemoveCallback(m_logHandle);
    m_logHandle = 0;
}

void ExceptionHelper::OnErrorMessage(std::string_view message) {
    const std::string name = DamagedResourceName(message);
    if (name.empty()) return;
    KeyValueStore::Instance().SetText(ErrResKey, name);
    UIManager::ShowLoading(false, std::numeric_limits<float>::max());
    // Raised before the download starts, so that even an answer given at once finds it up and is
    // handled.
    IsErrResDownloading = true;
    GLog::engine_error_res(name, "Start");
    Ref<ExceptionHelper> self(*this);
    ResAutoDownloadManager::StartDownload4Err([self, name](bool ok) {
        ExceptionHelper* helper = self.TryGet();
        // The time-out, which stops the download, has given up already and said so.
        if (!helper || !helper->IsErrResDownloading) return;
        helper->IsErrResDownloading = false;
        UIManager::CloseLoading();
        if (ok) {
            GLog::engine_error_res(name, "End");
            return;
        }
        // The pack did not come: the name stays for the next try, and the player hears of it
        // now rather than when the time-out runs out.
        GLog::engine_error_res(name, "TimeOut");
        ShowRepairFailed();
    });
    StartRoutine(WaitForRepair(TimeOut));
}

Routine ExceptionHelper::WaitForRepair(int seconds) {
    Log::Info("==> DownloadResErr TimeOut : {}", seconds);
    co_await Wait(static_cast<float>(seconds));
    // The flag is already down when the download answered first, with success or failure.
    if (!IsErrResDownloading) co_return;
    // Lowered before StopDownload, so an answer set off by stopping is dropped and the player gets
    // one window, not two.
    IsErrResDownloading = false;
    UIManager::CloseLoading();
    GLog::engine_error_res(KeyValueStore::Instance().GetText(ErrResKey, ""), "TimeOut");
    ResAutoDownloadManager::StopDownload();
    // Only a time-out lengthens the next wait: 20 seconds, then 40, then 60. A download that fails
    // by itself leaves it unchanged.
    TimeOut += TimeOutStep;
    ShowRepairFailed();
}

void ExceptionHelper::ShowRepairFailed() {
    DialogParams params;
    params.Mode = 1;
    params.Title = LocalizationUtils::GetString("NetworkError.Title", "Connection problem");
    params.Message = LocalizationUtils::GetString("NetworkError.Message", "Something went wrong. Please try again.");
    params.ConfirmText = "OK";
    NetworkErrorUI::OpenDialog(std::move(params));
}

} // namespace brindle
