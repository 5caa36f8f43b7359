// Puts pictures from the web or from the data folder into the interface without blocking: a
// placeholder shows while a picture loads, a disk cache under the data folder's "ImageCache/"
// keeps each downloaded picture, and a memory cache keeps ready sprites when asked. Only HTTPS
// addresses (plain HTTP to a loopback host) and files inside the data folder are read; any other
// address is refused and the placeholder stays.
#pragma once

#include "game/core/SceneSingleton.h"

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprites.h"
#include "engine/routine/Routine.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

class Image;
class SpriteRenderer;

class AsyncImage : public SceneSingleton<AsyncImage> {
public:
    static constexpr std::string_view kNodeName = "AsyncImageDownload";
    static constexpr std::string_view kPlaceholderSprite = "Sprites/img_loading_UI_TEX";

    SpritePtr placeholder;
    std::map<std::string, SpritePtr> cacheSprite;

    static AsyncImage& GetInstance() { return Instance(); }
    bool Init();
    static std::string PATH();

    void SetAsyncImage(Image& image, const std::string& url, bool cache);
    void LoadLocalImage(const std::string& filePath, Image& image, Vec2 pivot, bool cache);
    void LoadLocalImage(const std::string& filePath, SpriteRenderer& spriteRenderer, bool cache);
    void CacheLocalImage(const std::string& filePath);
    void CacheImage(const std::string& url, const std::string& filePath);

    // The disk cache file of an address: a stable 32-bit hash of it, in decimal.
    static std::string CacheFile(std::string_view url);
    // Whether a web address may be read (HTTPS, or HTTP to a loopback host).
    static bool IsAllowedWebAddress(std::string_view url);
    // The file a "file://" address (or a plain path) names when it lies inside the data folder.
    static std::optional<std::string> DataFolderFile(std::string_view address);

    // Loads started and not yet finished.
    int LoadingCount() const { return *m_loading; }

protected:
    void OnCreate() override;

private:
    static SpritePtr SpriteOf(const std::string& path, Vec2 pivot);
    Routine ShowFile(std::string path, Ref<Image> image, Vec2 pivot, std::string cacheKey, bool cache);
    Routine ShowFileOnRenderer(std::string path, Ref<SpriteRenderer> renderer, std::string cacheKey, bool cache);
    // Fetches the address and keeps it as the PNG `file`; `done` gets the picture (none on failure).
    void Download(std::string url, std::string file, std::function<void(SpritePtr sprite)> done);

    bool m_inited = false;
    // Shared with the loads themselves, which count down as they end or are dropped, whether or
    // not the loader still exists then.
    std::shared_ptr<int> m_loading = std::make_shared<int>(0);
};

} // namespace brindle
