/*
 * Runs the cache through three static containers that share entries: a map by address, a download
 * queue and a list of finished entries. Load and Preload put new entries in the map and the queue;
 * Step starts their downloads, Finished records each outcome, and a later Step moves finished
 * entries to the list. SaveCachedImages writes that list to disk and Init reads it back, so Init
 * belongs before the first Load.
 */
#include "game/playerdata/WebImageManager.h"

#include "game/core/TransformUtility.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/FileOps.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/WebImageLoader.h"

#include "engine/asset/Picture.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/net/Http.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace brindle {

// Members are initialised in the order they are declared, so the hash reads the member Url, not
// the moved-from parameter, and the path can use the finished hash.
CachedImage::CachedImage(std::string url)
    : Url(std::move(url)), EncryptedUrl(CryptoUtils::Sha1(Url)), CacheFilePath(WebImageManager::CacheFolder() + "/" + EncryptedUrl) {}

void CachedImage::StartDownload() {
    if (Downloading) return;
    if (!AsyncImage::IsAllowedWebAddress(Url)) {
        // A refused address ends at once as FormatNotSupported, without a request, and Step then
        // drops it instead of retrying.
        Finished(-1, {});
        return;
    }
    Downloading = true;
    // Taken from the map, so the entry must be registered there before its download starts. Being
    // weak, it doesn't keep the entry alive: an answer arriving after Clear is ignored.
    std::weak_ptr<CachedImage> self = WebImageManager::Find(Url);
    HttpRequest request;
    request.url = Url;
    Http::Send(std::move(request), nullptr, [self](const HttpResponse& response) {
        if (auto entry = self.lock()) entry->Finished(response.Ok() ? response.status : 0, response.body);
    });
}

// A negative status means refused, 0 a failed request and anything else a successful answer. A
// 404, for instance, arrives as 0 and becomes Error, which Step retries; GIF data and bytes that
// can't be decoded become FormatNotSupported, which it doesn't.
void CachedImage::Finished(int status, const std::string& body) {
    Downloading = false;
    auto fail = [&](DownloadStatus why) {
        Status = why;
        ErrorTimer = FailErrorTime;
        if (OnTextureErrorLoading) OnTextureErrorLoading(*this, why);
    };
    if (status < 0 || body.rfind("GIF", 0) == 0) return fail(DownloadStatus::FormatNotSupported);
    if (status == 0) return fail(DownloadStatus::Error);
    Bytes = body;
    if (!DecodeBytes()) return fail(DownloadStatus::FormatNotSupported);
    Status = DownloadStatus::Done;
    // A callback takes the place of the automatic display, so it must call ShowOnLoaders itself if
    // attached loaders are to get the texture.
    if (OnTextureDownloaded) OnTextureDownloaded(*this);
    else ShowOnLoaders();
}

// Because Bytes stay after decoding, a texture dropped by UnloadTextures can be rebuilt without
// another download.
bool CachedImage::DecodeBytes() {
    if (Texture) return true;
    Picture picture;
    std::string why;
    if (Bytes.empty() || !Picture::Decode(Bytes, picture, why)) return false;
    Texture = Texture::FromStraightRgba(picture.width, picture.height, picture.rgba.data(), EncryptedUrl);
    return true;
}

void CachedImage::ShowOnLoaders() {
    // Iterates over a copy, since a loader's SetTexture could detach loaders and change the list
    // during the loop.
    for (const auto& loader : std::vector(WebImageLoaders))
        if (WebImageLoader* l = loader.TryGet()) l->SetTexture(Texture);
}

std::string WebImageManager::CacheFolder() { return (std::filesystem::path(DataFolder::Path()) / "ImageCache").string(); }

std::deque<std::shared_ptr<CachedImage>>& WebImageManager::LoadingImages() {
    static std::deque<std::shared_ptr<CachedImage>> queue;
    return queue;
}
std::map<std::string, std::shared_ptr<CachedImage>>& WebImageManager::UrlCachedImages() {
    static std::map<std::string, std::shared_ptr<CachedImage>> entries;
    return entries;
}
std::vector<std::shared_ptr<CachedImage>>& WebImageManager::CachedImages() {
    static std::vector<std::shared_ptr<CachedImage>> done;
    return done;
}

std::shared_ptr<CachedImage> WebImageManager::Find(const std::string& url) {
    const auto it = UrlCachedImages().find(url);
    return it == UrlCachedImages().end() ? nullptr : it->second;
}

// Reads only the bytes; decoding waits for the first Load. An address whose file can't be read
// gets no entry, so a later request downloads it afresh.
void WebImageManager::Init(int actionLimit) {
    ActionLimit = actionLimit;
    DirectoryOps::Create(CacheFolder());
    const auto urls = PrefsUtils::GetObject<std::vector<std::string>>(UrlsPref).value_or(std::vector<std::string>{});
    for (const std::string& url : urls) {
        if (UrlCachedImages().contains(url)) continue;
        auto entry = std::make_shared<CachedImage>(url);
        const auto bytes = FileOps::ReadAllBytes(entry->CacheFilePath);
        if (!bytes) continue;
        entry->Bytes = *bytes;
        entry->Status = CachedImage::DownloadStatus::Done;
        UrlCachedImages().emplace(url, entry);
        CachedImages().push_back(entry);
    }
}

void WebImageManager::Preload(const std::string& url, std::function<void(CachedImage&)> onTextureDownloaded) {
    if (auto known = Find(url)) {
        // A known address answers immediately, even while its download is still running, so the
        // callback must be ready for an entry without a texture.
        if (onTextureDownloaded) onTextureDownloaded(*known);
        return;
    }
    auto entry = std::make_shared<CachedImage>(url);
    entry->OnTextureDownloaded = std::move(onTextureDownloaded);
    UrlCachedImages().emplace(url, entry);
    LoadingImages().push_back(entry);
}

// Returns true if the texture was shown at once and false if the loader must wait for the queue.
// Callbacks belong to the shared entry, so passing new ones replaces those of earlier callers.
bool WebImageManager::Load(WebImageLoader& loader, std::function<void(CachedImage&)> onTextureDownloaded,
                           std::function<void(CachedImage&, CachedImage::DownloadStatus)> onTextureErrorLoading) {
    auto entry = Find(loader.Url());
    if (!entry) {
        entry = std::make_shared<CachedImage>(loader.Url());
        UrlCachedImages().emplace(loader.Url(), entry);
    }
    entry->WebImageLoaders.emplace_back(loader);
    if (onTextureDownloaded) entry->OnTextureDownloaded = std::move(onTextureDownloaded);
    if (onTextureErrorLoading) entry->OnTextureErrorLoading = std::move(onTextureErrorLoading);
    if (entry->Texture || entry->DecodeBytes()) {
        loader.SetTexture(entry->Texture);
        return true;
    }
    if (std::find(LoadingImages().begin(), LoadingImages().end(), entry) == LoadingImages().end()) {
        // Resets an earlier outcome; otherwise Step would treat the entry as finished or refused
        // and never download it.
        entry->Status = CachedImage::DownloadStatus::NotDone;
        LoadingImages().push_back(entry);
    }
    return false;
}

void WebImageManager::Remove(WebImageLoader& loader) {
    if (auto entry = Find(loader.Url()))
        std::erase_if(entry->WebImageLoaders, [&](const Ref<WebImageLoader>& l) { return !l.IsValid() || l.TryGet() == &loader; });
}

// Entries that stay are collected in kept and put back after the loop; pushing them straight back
// would make the loop meet them again without end. If A is downloading and B is waiting out a
// delay, the queue A, B, C becomes B, C, A.
void WebImageManager::Step(float deltaSeconds) {
    auto& queue = LoadingImages();
    int actions = 0;
    std::deque<std::shared_ptr<CachedImage>> kept;
    while (!queue.empty()) {
        auto entry = queue.front();
        if (entry->ErrorTimer > 0.f) {
            entry->ErrorTimer -= deltaSeconds;
            break;   // the pass stops at an entry still waiting out its error delay
        }
        queue.pop_front();
        using Status = CachedImage::DownloadStatus;
        if (entry->Status == Status::Done) {
            CachedImages().push_back(entry);
        } else if (entry->Status == Status::FormatNotSupported) {
            // Refused: it leaves the queue.
        } else if (entry->Status == Status::Error) {
            // The retry starts on a later pass. Alone in the queue with a 0.5 second delay and
            // steps of 0.25, an entry counts down in two passes, is reset in the third and
            // downloads in the fourth.
            entry->Status = Status::NotDone;
            kept.push_back(entry);
        } else {
            // The limit counts starts per pass, not running downloads: with a limit of 3 and five
            // new entries, one pass starts three and the next the other two.
            if (!entry->Downloading && actions < ActionLimit) {
                entry->StartDownload();
                ++actions;
            }
            kept.push_back(entry);
        }
    }
    for (auto& entry : kept) queue.push_back(std::move(entry));
}

void WebImageManager::SaveCachedImages() {
    DirectoryOps::Create(CacheFolder());
    const int64_t now = Clock::Instance().UtcSeconds();
    std::vector<std::string> urls;
    // Works on a copy because expired entries are erased from the list itself.
    for (const auto& entry : std::vector(CachedImages())) {
        const auto written = FileOps::LastWriteTime(entry->CacheFilePath);
        if (written && now - *written > CachedImage::CacheExpiry) {
            FileOps::Delete(entry->CacheFilePath);
            UrlCachedImages().erase(entry->Url);
            std::erase(CachedImages(), entry);
            continue;
        }
        // Writes only missing files, so an entry's age runs from its first writing and later saves
        // don't extend its 604800 seconds.
        if (!written && !entry->Bytes.empty()) FileOps::WriteAllBytes(entry->CacheFilePath, entry->Bytes);
        urls.push_back(entry->Url);
    }
    PrefsUtils::SetObject(UrlsPref, urls);
}

void WebImageManager::UnloadTextures() {
    for (auto& [url, entry] : UrlCachedImages()) {
        // Dead references go first, or they would keep a texture nobody shows.
        std::erase_if(entry->WebImageLoaders, [](const Ref<WebImageLoader>& l) { return !l.IsValid(); });
        if (entry->WebImageLoaders.empty()) entry->Texture = nullptr;
    }
}

// Builds a temporary entry just to get the file path; an entry in memory stays.
void WebImageManager::Delete(const std::string& url) { FileOps::Delete(CachedImage(url).CacheFilePath); }

void WebImageManager::Clear() {
    LoadingImages().clear();
    UrlCachedImages().clear();
    CachedImages().clear();
}

} // namespace brindle
