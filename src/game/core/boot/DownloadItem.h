// One file downloaded by address into a folder. The file is named after the address's last path
// part; an address whose last part is empty, "." or ".." is refused before anything is written.
// Only a whole, successful answer becomes the file (the network layer writes a ".part" file and
// renames it), and the callback hears the saved path, or empty text when nothing was saved.
#pragma once
#include "engine/net/Http.h"

#include <cstdint>
#include <functional>
#include <string>

namespace brindle {

using StringCallBack = std::function<void(const std::string& text)>;

class DownloadItem {
public:
    DownloadItem(std::string srcUrl, std::string savePath);
    virtual ~DownloadItem() = default;

    virtual void StartDownload(StringCallBack callback) = 0;
    virtual float GetProcess() const = 0;
    virtual int64_t GetCurrentLength() const = 0;
    virtual int64_t GetLength() const = 0;
    virtual void Destroy() = 0;

    bool isStartDownload() const { return m_isStartDownload; }
    // The file the download goes to; empty when the address names no safe file.
    const std::string& SaveFilePath() const { return m_saveFilePath; }

protected:
    std::string m_srcUrl;
    std::string m_savePath;
    std::string m_fileNameWithoutExt;
    std::string m_fileExt;
    std::string m_saveFilePath;
    int64_t m_fileLength = 0;
    int64_t m_currentLength = 0;
    bool m_isStartDownload = false;
};

class WebRequestDownloadItem : public DownloadItem {
public:
    static constexpr float TimeoutSeconds = 30.f;

    WebRequestDownloadItem(std::string srcUrl, std::string savePath) : DownloadItem(std::move(srcUrl), std::move(savePath)) {}
    ~WebRequestDownloadItem() override { Destroy(); }

    void StartDownload(StringCallBack callback) override;
    float GetProcess() const override;
    int64_t GetCurrentLength() const override { return m_received; }
    int64_t GetLength() const override { return 0; }
    void Destroy() override;

private:
    Http::RequestId m_webRequest = 0;
    int64_t m_received = 0;
    int64_t m_total = -1;
};

} // namespace brindle
