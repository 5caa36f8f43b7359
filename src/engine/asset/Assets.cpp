/*
 * Turns asset paths into files, loads and decodes them, and shares the results through one cache
 * keyed by kind and path. The immediate loaders check the cache, find the file, read it, decode it
 * if needed and keep the result. The async loaders for bytes and pictures do the reading on the
 * worker pool and fill the cache from the delivered answer, while templates go to TemplateLibrary
 * instead of this cache. A separate path decodes pictures ahead: PreparePicture stores texels by
 * file name and TakePrepared hands them out once. One mutex guards the cache and the
 * prepared-picture sets, and it is not held while files are read or decoded.
 */
#include "engine/asset/Assets.h"
#include "engine/io/PackageFiles.h"

#include "engine/asset/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Ref.h"

#include <fmt/format.h>

namespace brindle {

namespace {

constexpr std::string_view kDataPrefix = "data:";
// Tried in order. The empty one comes first, so a path that already names its extension matches as
// it stands.
constexpr std::string_view kPictureExtensions[] = {"", ".png", ".jpg", ".jpeg"};

// These names begin the cache keys, so they must stay distinct: the loaders cast a cached pointer
// back to a type by its kind alone.
const char* KindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Bytes: return "bytes";
    case AssetKind::Text: return "text";
    case AssetKind::Picture: return "picture";
    case AssetKind::Template: return "template";
    case AssetKind::Texture: return "texture";
    }
    return "?";
}

// Compares whole segments between slashes, so "a/../b" is refused while "a..b" passes. An empty
// path and a leading slash are refused too.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        // With no slash left, find gives npos and min cuts it to the path's length. The last
        // segment is then checked and start moves past the end, which stops the loop.
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// An answer that is dropped when its owner is gone by the time it is delivered.
template <class T>
std::function<void()> OwnedAnswer(const Object* owner, Assets::Answer<T> answer, std::shared_ptr<const T> asset, std::string error) {
    // The answer holds the life token and not the owner, so it can ask whether the owner is alive
    // after the owner's memory is gone. With a null owner there is no token and the answer is
    // delivered regardless.
    std::shared_ptr<LifeToken> life = owner ? owner->Life() : nullptr;
    return [life = std::move(life), answer = std::move(answer), asset = std::move(asset), error = std::move(error)] {
        if (life && !life->alive) return;
        answer(asset, error);
    };
}

} // namespace

Assets& Assets::Instance() {
    static Assets assets;
    return assets;
}

void Assets::Attach() { WorkerPool::Attach(); }

void Assets::SetPackageRoot(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    m_root = std::move(folder);
    // Templates are found through their own library, whose root has to move together with this
    // one.
    TemplateLibrary::Instance().SetRoot(m_root + "/templates");
}

std::string Assets::Resolve(std::string_view path) const {
    const bool data = path.starts_with(kDataPrefix);
    const std::string_view rest = data ? path.substr(kDataPrefix.size()) : path;
    // Checked after the prefix is removed, so "data:../x" is refused just like "../x".
    if (!IsSafeRelative(rest)) return {};
    return (data ? DataFolder::Path() : m_root) + "/" + std::string(rest);
}

// Gives the full file name, or empty when the path is refused or nothing is there. For pictures
// and textures "ui/logo" tries ui/logo, then ui/logo.png, ui/logo.jpg and ui/logo.jpeg, and the
// first that exists wins.
std::string Assets::FindFile(std::string_view path, AssetKind kind) const {
    const std::string file = Resolve(path);
    if (file.empty()) return {};
    if (kind != AssetKind::Picture && kind != AssetKind::Texture) return PackageFiles::Exists(file) ? file : std::string();
    for (std::string_view ext : kPictureExtensions)
        if (PackageFiles::Exists(file + std::string(ext))) return file + std::string(ext);
    return {};
}

bool Assets::Exists(std::string_view path, AssetKind kind) const {
    if (kind == AssetKind::Template) return TemplateLibrary::Instance().Exists(path);
    return !FindFile(path, kind).empty();
}

// For example "picture|ui/logo". The path is used as written, so "ui/logo" and "ui/logo.png" are
// cached as two entries even when they lead to one file.
std::string Assets::Key(AssetKind kind, std::string_view path) { return fmt::format("{}|{}", KindName(kind), path); }

// The returned pointer is a holder of its own, taken under the lock, so the asset stays valid if
// the entry is unloaded right after. The type is erased; the caller casts it back according to the
// kind.
std::shared_ptr<const void> Assets::Cached(AssetKind kind, std::string_view path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_cache.find(Key(kind, path));
    return it == m_cache.end() ? nullptr : it->second;
}

void Assets::Keep(AssetKind kind, std::string_view path, std::shared_ptr<const void> asset) {
    // Keep, Cached and the other locking methods must not be called with this mutex already held,
    // since std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(m_mutex);
    m_cache.emplace(Key(kind, path), std::move(asset));   // a copy loaded meanwhile stays the shared one
}

size_t Assets::CachedCount() const {
    std::lock_guard lock(m_mutex);
    return m_cache.size();
}

long Assets::UseCount(AssetKind kind, std::string_view path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_cache.find(Key(kind, path));
    // One holder is the cache itself and is taken off. A result of 0 therefore means either no
    // entry or an entry nobody else holds.
    return it == m_cache.end() ? 0 : it->second.use_count() - 1;
}

size_t Assets::UnloadUnused() {
    std::lock_guard lock(m_mutex);
    // A count of 1 means the cache is the last holder. Cached hands out pointers under the same
    // lock, so an entry cannot gain a holder through it between this test and the erase.
    return std::erase_if(m_cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Assets::Forget(std::string_view path) {
    std::lock_guard lock(m_mutex);
    // Template is left out because templates are not stored in this cache.
    for (AssetKind kind : {AssetKind::Bytes, AssetKind::Text, AssetKind::Picture, AssetKind::Texture}) m_cache.erase(Key(kind, path));
}

// ---- At once ------------------------------------------------------------------------------------

std::shared_ptr<const std::string> Assets::LoadBytes(std::string_view path) {
    if (auto cached = Cached(AssetKind::Bytes, path)) return std::static_pointer_cast<const std::string>(cached);
    const std::string file = FindFile(path, AssetKind::Bytes);
    // A path that names no file and a file that cannot be read end in the same error. Failures are
    // not cached, so the next call looks at the disk again.
    auto bytes = file.empty() ? std::nullopt : PackageFiles::Read(file);
    if (!bytes) {
        Log::Error("no asset '{}'", path);
        return nullptr;
    }
    auto asset = std::make_shared<const std::string>(std::move(*bytes));
    Keep(AssetKind::Bytes, path, asset);
    return asset;
}

// Text is cached apart from bytes because the two can differ: LoadBytes keeps a leading byte-order
// mark and this drops it.
std::shared_ptr<const std::string> Assets::LoadText(std::string_view path) {
    if (auto cached = Cached(AssetKind::Text, path)) return std::static_pointer_cast<const std::string>(cached);
    const std::string file = FindFile(path, AssetKind::Text);
    auto bytes = file.empty() ? std::nullopt : PackageFiles::Read(file);
    if (!bytes) {
        Log::Error("no text asset '{}'", path);
        return nullptr;
    }
    // A byte-order mark is not part of the text.
    if (bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);
    auto asset = std::make_shared<const std::string>(std::move(*bytes));
    Keep(AssetKind::Text, path, asset);
    return asset;
}

std::shared_ptr<const Picture> Assets::LoadPicture(std::string_view path) {
    if (auto cached = Cached(AssetKind::Picture, path)) return std::static_pointer_cast<const Picture>(cached);
    const std::string file = FindFile(path, AssetKind::Picture);
    auto bytes = file.empty() ? std::nullopt : PackageFiles::Read(file);
    if (!bytes) {
        Log::Error("no picture '{}'", path);
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    std::string error;
    // A picture that fails to decode returns before Keep, so a half-filled one is never shared.
    if (!Picture::Decode(*bytes, *picture, error)) {
        Log::Error("picture '{}': {}", path, error);
        return nullptr;
    }
    std::shared_ptr<const Picture> asset = std::move(picture);
    Keep(AssetKind::Picture, path, asset);
    return asset;
}

std::shared_ptr<const Template> Assets::LoadTemplate(std::string_view path) { return TemplateLibrary::Instance().Load(path); }

std::shared_ptr<Texture> Assets::LoadTexture(std::string_view path) {
    // The cache stores pointers to const, but the texture was handed to Keep as a non-const
    // object, so casting the const away again is valid.
    if (auto cached = Cached(AssetKind::Texture, path)) return std::static_pointer_cast<Texture>(std::const_pointer_cast<void>(cached));
    if (!m_textureMaker) return nullptr;
    // This also leaves the decoded picture in the cache under its own key, where it stays until
    // UnloadUnused or Forget removes it.
    auto picture = LoadPicture(path);
    if (!picture) return nullptr;
    auto texture = m_textureMaker(*picture, path);
    // A null from the hook is not kept, so a later call tries again.
    if (texture) Keep(AssetKind::Texture, path, texture);
    return texture;
}

// ---- On the worker pool -------------------------------------------------------------------------

void Assets::LoadBytesAsync(std::string path, const Object* owner, Answer<std::string> answer) {
    if (auto cached = Cached(AssetKind::Bytes, path)) {
        // A cached asset also goes through Deliver and is not answered on the spot, so the caller
        // meets the same timing whether or not the asset was loaded before.
        WorkerPool::Instance().Deliver(OwnedAnswer<std::string>(owner, std::move(answer), std::static_pointer_cast<const std::string>(cached), {}));
        return;
    }
    const std::string file = FindFile(path, AssetKind::Bytes);
    // Shared by the two functions below: the worker fills it and the answer reads it, both after
    // this method may have returned.
    auto result = std::make_shared<std::optional<std::string>>();
    WorkerPool::Instance().Run([file, result] { if (!file.empty()) *result = PackageFiles::Read(file); },
                               [this, path, result, life = owner ? owner->Life() : nullptr, answer = std::move(answer)] {
                                   // When the owner is gone the bytes are discarded as well,
                                   // without entering the cache.
                                   if (life && !life->alive) return;
                                   if (!*result) {
                                       answer(nullptr, fmt::format("no asset '{}'", path));
                                       return;
                                   }
                                   auto asset = std::make_shared<const std::string>(std::move(**result));
                                   Keep(AssetKind::Bytes, path, asset);
                                   answer(asset, {});
                               });
}

void Assets::LoadPictureAsync(std::string path, const Object* owner, Answer<Picture> answer) {
    if (auto cached = Cached(AssetKind::Picture, path)) {
        WorkerPool::Instance().Deliver(OwnedAnswer<Picture>(owner, std::move(answer), std::static_pointer_cast<const Picture>(cached), {}));
        return;
    }
    // A null picture means failure, and error then says why.
    struct Result {
        std::shared_ptr<Picture> picture;
        std::string error;
    };
    const std::string file = FindFile(path, AssetKind::Picture);
    auto result = std::make_shared<Result>();
    WorkerPool::Instance().Run(
        [file, path, result] {
            auto bytes = file.empty() ? std::nullopt : PackageFiles::Read(file);
            if (!bytes) {
                result->error = fmt::format("no picture '{}'", path);
                return;
            }
            auto picture = std::make_shared<Picture>();
            // Decoding happens on the worker, and the picture is published in result only if it
            // succeeds. On failure the decoder's message is wrapped with the path for the answer.
            if (Picture::Decode(*bytes, *picture, result->error)) result->picture = std::move(picture);
            else result->error = fmt::format("picture '{}': {}", path, result->error);
        },
        [this, path, result, life = owner ? owner->Life() : nullptr, answer = std::move(answer)] {
            if (life && !life->alive) return;
            std::shared_ptr<const Picture> asset = result->picture;
            // Only a decoded picture is cached, but the answer is called either way, with null and
            // the error on failure.
            if (asset) Keep(AssetKind::Picture, path, asset);
            answer(asset, result->error);
        });
}

void Assets::LoadTemplateAsync(std::string path, const Object* owner, Answer<Template> answer) {
    WorkerPool::Instance().Deliver([path, life = owner ? owner->Life() : nullptr, answer = std::move(answer)] {
        if (life && !life->alive) return;
        std::vector<TemplateError> errors;
        auto loaded = TemplateLibrary::Instance().Load(path, errors);
        // Only the first error is passed on. The loaded pointer is handed over as it is, so the
        // receiver should look at both arguments.
        answer(loaded, errors.empty() ? std::string() : errors.front().Text());
    });
}

// ---- Loading ahead ------------------------------------------------------------------------------

namespace {

// The texture's own layout of a decoded picture: rows from the bottom up, colours premultiplied
// by alpha rounded to nearest (an opaque texel keeps its exact value).
PreparedTexels TexelsOf(const Picture& picture, bool filePremultiplied) {
    PreparedTexels out{picture.width, picture.height, std::vector<uint8_t>(picture.rgba.size())};
    const size_t row = static_cast<size_t>(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        // Output row 0 is taken from the picture's last row, which turns the top-down rows
        // bottom-up.
        const uint8_t* src = picture.rgba.data() + static_cast<size_t>(picture.height - 1 - y) * row;
        uint8_t* dst = out.texels.data() + static_cast<size_t>(y) * row;
        for (size_t x = 0; x < row; x += 4) {
            // Using 255 for colours that are premultiplied already makes the next line return them
            // unchanged, since (c * 255 + 127) / 255 is c.
            const unsigned a = filePremultiplied ? 255u : src[x + 3];
            // Adding 127 before dividing rounds to nearest: colour 200 at alpha 128 gives (25600 +
            // 127) / 255 = 100.
            for (size_t c = 0; c < 3; ++c) dst[x + c] = static_cast<uint8_t>((src[x + c] * a + 127u) / 255u);
            dst[x + 3] = src[x + 3];
        }
    }
    return out;
}

} // namespace

void Assets::PreparePicture(std::string_view path, bool filePremultiplied) {
    const std::string file = FindFile(path, AssetKind::Picture);
    if (file.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        // Skips a file the texture loader has asked for, one being decoded and one that is
        // waiting. The key is the resolved file name, so "ui/logo" and "ui/logo.png" count as one
        // picture.
        if (m_textureFiles.contains(file) || m_preparing.contains(file) || m_prepared.contains(file)) return;
        // Inserted under the same lock as the test, so two callers cannot both start decoding one
        // file. The lock is released before the pool is used.
        m_preparing.insert(file);
    }
    auto decoded = std::make_shared<std::optional<PreparedTexels>>();
    WorkerPool::Attach();   // the answer must come even where nothing else asked for the pool
    WorkerPool::Instance().Run(
        [file, decoded, filePremultiplied] {
            // The worker touches no member of Assets, only its own copies and decoded; the shared
            // sets change in the answer below.
            auto bytes = PackageFiles::Read(file);
            Picture picture;
            std::string error;
            if (bytes && Picture::Decode(*bytes, picture, error)) *decoded = TexelsOf(picture, filePremultiplied);
        },
        [this, file, decoded, filePremultiplied] {
            std::lock_guard lock(m_mutex);
            // Removed whether or not decoding worked, so PreparingCount returns to zero even after
            // a bad file.
            m_preparing.erase(file);
            // A loader that came first decoded the file itself; this copy is of no use then. A file
            // that did not decode is left to the loader, which reports it.
            if (*decoded && !m_textureFiles.contains(file)) m_prepared.emplace(file, Prepared{filePremultiplied, std::move(**decoded)});
        });
}

std::optional<PreparedTexels> Assets::TakePrepared(const std::string& file, bool filePremultiplied) {
    std::lock_guard lock(m_mutex);
    // Recorded before the lookup, so a miss counts too: later PreparePicture calls skip this file,
    // and a decode still under way is thrown away when its answer arrives.
    m_textureFiles.insert(file);
    auto it = m_prepared.find(file);
    if (it == m_prepared.end()) return std::nullopt;
    Prepared prepared = std::move(it->second);
    // Erased before the alpha check, so texels laid out for the other alpha are released and do
    // not linger unused.
    m_prepared.erase(it);
    if (prepared.filePremultiplied != filePremultiplied) return std::nullopt;
    return std::move(prepared.texels);
}

int Assets::PreparingCount() const {
    std::lock_guard lock(m_mutex);
    // A file counts until its answer has been delivered, which is later than the end of its
    // decoding.
    return static_cast<int>(m_preparing.size());
}

size_t Assets::DropPrepared() {
    std::lock_guard lock(m_mutex);
    const size_t dropped = m_prepared.size();
    // Decodes still under way are not cancelled; their texels can appear here after this call.
    m_prepared.clear();
    return dropped;
}

} // namespace brindle
