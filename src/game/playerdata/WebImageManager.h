// A second, queue-driven web image cache: each address is one CachedImage entry, downloaded at
// most ActionLimit at a time by the queue step, its bytes kept in the data folder's "ImageCache"
// under the SHA-1 of the address and the list of cached addresses kept as a preference. Loader
// components attach to an entry and show its texture when it arrives. Only HTTPS addresses (plain
// HTTP to a loopback host) are fetched. The game does not start it yet.
#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class WebImageLoader;

class CachedImage {
public:
    enum class DownloadStatus : int { Done = 0, NotDone = 1, Error = 2, FormatNotSupported = 3 };
    static constexpr int64_t CacheExpiry = 7 * 24 * 3600;   // seconds
    static inline float FailErrorTime = 0.5f;

    explicit CachedImage(std::string url);

    std::string Url;
    std::string EncryptedUrl;
    std::string CacheFilePath;
    TexturePtr Texture;
    std::string Bytes;
    bool Downloading = false;
    DownloadStatus Status = DownloadStatus::NotDone;
    std::vector<Ref<WebImageLoader>> WebImageLoaders;
    float ErrorTimer = 0.f;
    std::function<void(CachedImage&)> OnTextureDownloaded;
    std::function<void(CachedImage&, DownloadStatus)> OnTextureErrorLoading;

    // Starts the download; the answer comes on a later frame.
    void StartDownload();
    // Decodes the kept bytes into a texture when there is none yet; false when they are no picture.
    bool DecodeBytes();
    void ShowOnLoaders();

private:
    void Finished(int status, const std::string& body);
};

class WebImageManager {
public:
    static constexpr std::string_view UrlsPref = "WebImageManagerUrls";
    static inline int ActionLimit = 3;

    static std::string CacheFolder();
    static void Init(int actionLimit);
    static void Preload(const std::string& url, std::function<void(CachedImage&)> onTextureDownloaded);
    static bool Load(WebImageLoader& loader, std::function<void(CachedImage&)> onTextureDownloaded = {},
                     std::function<void(CachedImage&, CachedImage::DownloadStatus)> onTextureErrorLoading = {});
    static void Remove(WebImageLoader& loader);
    // One pass over the queue; `deltaSeconds` counts down the error delays.
    static void Step(float deltaSeconds);
    static void SaveCachedImages();
    static void UnloadTextures();
    static void Delete(const std::string& url);

    static std::shared_ptr<CachedImage> Find(const std::string& url);
    static size_t QueueLength() { return LoadingImages().size(); }
    // Forgets every entry (tests).
    static void Clear();

private:
    static std::deque<std::shared_ptr<CachedImage>>& LoadingImages();
    static std::map<std::string, std::shared_ptr<CachedImage>>& UrlCachedImages();
    static std::vector<std::shared_ptr<CachedImage>>& CachedImages();
};

} // namespace brindle
