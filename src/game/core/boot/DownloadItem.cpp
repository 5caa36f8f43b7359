/*
 * Turns an address and a folder into one target path, then runs an HTTP request that writes to it.
 * The constructor settles the path and signals refusal only by leaving it empty, which
 * StartDownload checks before touching the disk. The request's lambdas hold a bare this, so the
 * request must be cancelled before the item goes away; the destructor does so through Destroy.
 */
#include "game/core/boot/DownloadItem.h"

#include "engine/core/Log.h"
#include "engine/pack/PackNames.h"

#include <filesystem>

namespace brindle {

DownloadItem::DownloadItem(std::string srcUrl, std::string savePath) : m_srcUrl(std::move(srcUrl)), m_savePath(std::move(savePath)) {
    const std::string name = packs::FileNameFromUrl(m_srcUrl);
    if (name.empty()) return;
    const size_t dot = name.rfind('.');
    // Splits at the last dot: pack.v2.dat gives pack.v2 and .dat. A name whose only dot comes
    // first, such as .dat, has no extension.
    m_fileNameWithoutExt = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    m_fileExt = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    if (!m_savePath.empty()) m_saveFilePath = m_savePath + "/" + m_fileNameWithoutExt + m_fileExt;
}

void WebRequestDownloadItem::StartDownload(StringCallBack callback) {
    if (m_srcUrl.empty() || m_savePath.empty() || m_saveFilePath.empty()) {
        Log::Warning("Download Error: the address '{}' names no file to save in '{}'", m_srcUrl, m_savePath);
        if (callback) callback({});
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_savePath, ec);
    HttpRequest request;
    request.url = m_srcUrl;
    request.downloadTo = m_saveFilePath;
    request.timeoutSeconds = TimeoutSeconds;
    request.progress = [this](int64_t received, int64_t total) {
        m_received = received;
        m_total = total;
    };
    m_isStartDownload = true;
    m_webRequest = Http::Send(std::move(request), nullptr, [this, callback = std::move(callback)](const HttpResponse& response) {
        // Cleared before the callback runs, so the callback already finds the item idle.
        m_isStartDownload = false;
        m_webRequest = 0;
        if (!response.Ok()) {
            // Only network failures used to count; an error answer is a failure too, and its body is
            // never saved.
            Log::Warning("Download Error:{} ({})", response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error,
                         m_srcUrl);
            if (callback) callback({});
            return;
        }
        if (callback) callback(m_saveFilePath);
    });
}

float WebRequestDownloadItem::GetProcess() const {
    // Zero also stands for an unknown length and for a finished download, whose id is already
    // cleared. While running, 512 of 2048 bytes gives 0.25.
    if (!m_webRequest || m_total <= 0) return 0.f;
    return static_cast<float>(static_cast<double>(m_received) / static_cast<double>(m_total));
}

void WebRequestDownloadItem::Destroy() {
    if (m_webRequest) Http::Cancel(m_webRequest);
    // With the id cleared, the destructor's call after an explicit Destroy cancels nothing a
    // second time.
    m_webRequest = 0;
    m_isStartDownload = false;
}

} // namespace brindle
