/*
 * Loads pictures from the web or the data folder into an Image or a SpriteRenderer. A web picture
 * is sought in memory if the caller allows it, then on disk, then downloaded, with the placeholder
 * shown meanwhile; a local one is sought in memory, then read from its file. Sprites in memory are
 * keyed by the address the caller gave, files on disk by a hash of it. Init has to run first,
 * since it makes the cache folder and finds the placeholder. Each load holds a ticket on a shared
 * count while it is under way.
 */
#include "game/playerdata/AsyncImage.h"

#include "game/makeover/rig/CameraHelper.h"

#include "engine/asset/Picture.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/net/Http.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Graphic.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(AsyncImage, "AsyncImage", [](FieldList<AsyncImage>&) {});

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr float kDownloadTimeOut = 30.f;

// The product is meant to wrap at 32 bits. Reading the text as unsigned char keeps bytes above 127
// positive, so the hash is the same on every platform. It names the cache files, so a change here
// means files already saved are no longer found.
uint32_t Fnv1a(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A picture that cannot be decoded is no error of the game: the placeholder stays.
TexturePtr Decode(const std::string& bytes, const std::string& name, Picture* picture = nullptr) {
    Picture decoded;
    std::string why;
    if (!Picture::Decode(bytes, decoded, why)) {
        Log::Warning("image {}: not a picture ({})", name, why);
        return nullptr;
    }
    // The texture is made before the picture is moved out below, because the move takes the pixels
    // with it.
    TexturePtr texture = Texture::FromStraightRgba(decoded.width, decoded.height, decoded.rgba.data(), name);
    if (picture) *picture = std::move(decoded);
    return texture;
}

// Counts one load from its start until it ends or is dropped.
class LoadTicket {
public:
    // The count is shared rather than pointed to, so a ticket that outlives the loader still has a
    // valid number to lower.
    explicit LoadTicket(std::shared_ptr<int> count) : m_count(std::move(count)) { ++*m_count; }
    ~LoadTicket() {
        // A moved-from ticket holds no count, so one load is subtracted only once.
        if (m_count) --*m_count;
    }
    LoadTicket(LoadTicket&& other) noexcept : m_count(std::move(other.m_count)) {}
    LoadTicket(const LoadTicket&) = delete;
    LoadTicket& operator=(const LoadTicket&) = delete;
    LoadTicket& operator=(LoadTicket&&) = delete;

private:
    std::shared_ptr<int> m_count;
};

} // namespace

void AsyncImage::OnCreate() { Init(); }

// The trailing slash is needed because CacheFile simply appends the file name.
std::string AsyncImage::PATH() { return (fs::path(DataFolder::Path()) / "ImageCache").string() + "/"; }

bool AsyncImage::Init() {
    std::error_code ec;
    // The error code version does not throw, and a folder that already exists is no error.
    fs::create_directories(PATH(), ec);
    // Without the picture (a build without content) loads show nothing until they finish.
    if (!placeholder && Sprites::Exists(kPlaceholderSprite)) placeholder = Sprites::Find(kPlaceholderSprite);
    if (!placeholder) Log::Warning("image loader: no {} picture", kPlaceholderSprite);
    CameraHelper::CreateCaptureDirectory();
    m_inited = true;
    return true;
}

std::string AsyncImage::CacheFile(std::string_view url) { return PATH() + std::to_string(Fnv1a(url)); }

bool AsyncImage::IsAllowedWebAddress(std::string_view url) {
    // Searching backwards from position 0 can only match at the start, so a scheme later in the
    // address does not count.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    return web && Http::IsAllowedUrl(url);
}

std::optional<std::string> AsyncImage::DataFolderFile(std::string_view address) {
    std::string path(address);
    if (path.rfind(kFileScheme, 0) == 0) path = path.substr(kFileScheme.size());
    else if (path.find("://") != std::string::npos) return std::nullopt;
    std::error_code ec;
    // Links are resolved first, so a link inside the folder to a file outside it is refused.
    const fs::path file = fs::canonical(path, ec);
    // A file that does not exist ends here too, as canonical fails on it.
    if (ec) return std::nullopt;
    // The root is resolved as well; if the data folder were itself reached through a link, the two
    // paths would not match.
    const fs::path root = fs::canonical(DataFolder::Path(), ec);
    if (ec) return std::nullopt;
    const auto rel = file.lexically_relative(root);
    // The comparison goes by path parts, not by letters: with root /data, /data/a.png becomes
    // a.png and passes, while /data2/a.png becomes ../data2/a.png and is refused.
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return file.string();
}

namespace {

SpritePtr WholeSprite(TexturePtr texture, Vec2 pivot) {
    // Passes a failed decode on as a null sprite, so callers have one thing to test.
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->pixelRect = Rect{0.f, 0.f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->pivot = pivot;
    return sprite;
}

} // namespace

SpritePtr AsyncImage::SpriteOf(const std::string& path, Vec2 pivot) {
    const auto bytes = ReadBytes(path);
    if (!bytes) return nullptr;
    return WholeSprite(Decode(*bytes, fs::path(path).filename().string()), pivot);
}

void AsyncImage::SetAsyncImage(Image& image, const std::string& url, bool cache) {
    if (cache)
        if (auto it = cacheSprite.find(url); it != cacheSprite.end()) {
            image.SetSprite(it->second);
            return;
        }
    // Set before the address is checked, so an image used again does not keep its former picture
    // when the load is refused or fails.
    image.SetSprite(placeholder);
    if (!IsAllowedWebAddress(url)) {
        Log::Warning("image address refused: only HTTPS (HTTP on loopback) is read");
        return;
    }
    const std::string file = CacheFile(url);
    // The image may be destroyed before the load ends, so it is held by Ref and looked up again
    // when the sprite is ready.
    Ref<Image> target(image);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        StartRoutine(ShowFile(file, target, Vec2(0.f, 0.f), url, cache));
        return;
    }
    Download(url, file, [this, target, url, cache](SpritePtr sprite) {
        if (!sprite) return;
        if (Image* shown = target.TryGet()) shown->SetSprite(sprite);
        if (cache && !cacheSprite.contains(url)) cacheSprite.emplace(url, sprite);
    });
}

void AsyncImage::LoadLocalImage(const std::string& filePath, Image& image, Vec2 pivot, bool cache) {
    // Memory is consulted whatever the cache flag says; here the flag only decides whether a newly
    // read sprite is kept. In SetAsyncImage it governs both.
    if (auto it = cacheSprite.find(filePath); it != cacheSprite.end()) {
        image.SetSprite(it->second);
        return;
    }
    const auto file = DataFolderFile(filePath);
    if (!file) {
        Log::Warning("image file refused: only files inside the data folder are read");
        return;
    }
    StartRoutine(ShowFile(*file, Ref<Image>(image), pivot, filePath, cache));
}

void AsyncImage::LoadLocalImage(const std::string& filePath, SpriteRenderer& spriteRenderer, bool cache) {
    if (auto it = cacheSprite.find(filePath); it != cacheSprite.end()) {
        spriteRenderer.SetSprite(it->second);
        return;
    }
    const auto file = DataFolderFile(filePath);
    if (!file) {
        Log::Warning("image file refused: only files inside the data folder are read");
        return;
    }
    StartRoutine(ShowFileOnRenderer(*file, Ref<SpriteRenderer>(spriteRenderer), filePath, cache));
}

void AsyncImage::CacheLocalImage(const std::string& filePath) {
    if (cacheSprite.contains(filePath)) return;
    const auto file = DataFolderFile(filePath);
    if (!file) return;
    // With an empty Ref there is nothing to show, so ShowFile only reads the sprite and stores it
    // under the path as given.
    StartRoutine(ShowFile(*file, Ref<Image>(), Vec2(0.f, 0.f), filePath, true));
}

void AsyncImage::CacheImage(const std::string& url, const std::string& filePath) {
    std::error_code ec;
    if (fs::exists(filePath, ec) || !IsAllowedWebAddress(url)) return;
    // The sprite is dropped: this call only puts the file on disk, and an existing file is not
    // fetched again.
    Download(url, filePath, [](SpritePtr) {});
}

// The parameters are taken by value because they have to survive the wait for the next frame, when
// the caller's own strings may be gone.
Routine AsyncImage::ShowFile(std::string path, Ref<Image> image, Vec2 pivot, std::string cacheKey, bool cache) {
    // Taken before the wait, so a load still waiting for its frame is counted; every way out of
    // the routine gives it back.
    LoadTicket ticket(m_loading);
    co_await NextFrame();
    SpritePtr sprite = SpriteOf(path, pivot);
    if (!sprite) co_return;
    if (Image* target = image.TryGet()) target->SetSprite(sprite);
    if (cache && !cacheSprite.contains(cacheKey)) cacheSprite.emplace(cacheKey, sprite);
}

Routine AsyncImage::ShowFileOnRenderer(std::string path, Ref<SpriteRenderer> renderer, std::string cacheKey, bool cache) {
    LoadTicket ticket(m_loading);
    co_await NextFrame();
    // Pictures on a renderer are centred, while SetAsyncImage and CacheLocalImage use the corner
    // pivot (0, 0).
    SpritePtr sprite = SpriteOf(path, Vec2(0.5f, 0.5f));
    if (!sprite) co_return;
    if (SpriteRenderer* target = renderer.TryGet()) target->SetSprite(sprite);
    if (cache && !cacheSprite.contains(cacheKey)) cacheSprite.emplace(cacheKey, sprite);
}

void AsyncImage::Download(std::string url, std::string file, std::function<void(SpritePtr sprite)> done) {
    // A LoadTicket cannot be copied, but a shared pointer to it can, so the callback may be copied
    // freely. The count drops when the last copy goes.
    auto ticket = std::make_shared<LoadTicket>(m_loading);
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = kDownloadTimeOut;
    Http::Send(std::move(request), this, [ticket, file = std::move(file), done = std::move(done)](const HttpResponse& response) {
        SpritePtr sprite;
        if (response.Ok()) {
            // Kept as PNG whatever the server sent, and only when it is a picture at all. The
            // folder may have gone since the loader started (a data reset): it is made again.
            Picture picture;
            if (TexturePtr texture = Decode(response.body, fs::path(file).filename().string(), &picture)) {
                sprite = WholeSprite(texture, Vec2(0.f, 0.f));
                std::error_code ec;
                fs::create_directories(fs::path(file).parent_path(), ec);
                std::string why;
                // A failed save is only logged: the sprite already exists and is still handed to
                // done.
                if (!Picture::SavePng(picture, file, why))
                    Log::Warning("image cache: {} not written ({})", fs::path(file).filename().string(), why);
            }
        } else {
            Log::Warning("image download failed (HTTP {})", response.status);
        }
        // Called after failures too, with a null sprite, so the receiver has to test for it.
        if (done) done(sprite);
    });
}

} // namespace brindle
