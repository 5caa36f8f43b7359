// Typed loaders by path: bytes, text, pictures and templates, at once or on the worker pool with
// the answer on the main thread a frame later. Paths are relative to the read-only package root
// (build/content by default); "data:NAME" reads from the data folder instead (downloaded content).
// Loaded assets are cached and shared; an entry held by nobody but the cache goes at UnloadUnused.
#pragma once

#include "engine/asset/Picture.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Object;
class Template;
class Texture;   // the renderer's

enum class AssetKind { Bytes, Text, Picture, Template, Texture };

// A picture decoded ahead and laid out as a texture holds it: premultiplied RGBA, rows from the
// bottom up.
struct PreparedTexels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> texels;
};

class Assets {
public:
    using TextureMaker = std::function<std::shared_ptr<Texture>(const Picture& picture, std::string_view path)>;
    template <class T> using Answer = std::function<void(std::shared_ptr<const T> asset, const std::string& error)>;

    static Assets& Instance();
    // Puts the delivery of answers in the world's systems.
    static void Attach();

    void SetPackageRoot(std::string folder);
    const std::string& PackageRoot() const { return m_root; }
    // The file a path names, or empty when the path is unsafe (absolute, or climbing with "..").
    std::string Resolve(std::string_view path) const;
    // Whether a file is there; a picture path may leave out ".png" or ".jpg".
    bool Exists(std::string_view path, AssetKind kind = AssetKind::Bytes) const;

    // At once. Null on failure, which is logged (a missing asset is a content error).
    std::shared_ptr<const std::string> LoadBytes(std::string_view path);
    std::shared_ptr<const std::string> LoadText(std::string_view path);
    std::shared_ptr<const Picture> LoadPicture(std::string_view path);
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // A picture made into a texture by the renderer's hook; null without a hook.
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    void SetTextureMaker(TextureMaker maker) { m_textureMaker = std::move(maker); }

    // On the worker pool; the answer comes on the main thread a frame later or after, unless the
    // owner (null: the application) was destroyed meanwhile, in which case it is dropped.
    void LoadBytesAsync(std::string path, const Object* owner, Answer<std::string> answer);
    void LoadPictureAsync(std::string path, const Object* owner, Answer<Picture> answer);
    // Templates build nodes, so they are read and built on the main thread, a frame later.
    void LoadTemplateAsync(std::string path, const Object* owner, Answer<Template> answer);

    // Cache entries and how many holders each has beside the cache.
    size_t CachedCount() const;
    long UseCount(AssetKind kind, std::string_view path) const;
    // Drops every entry nobody else holds; returns how many went.
    size_t UnloadUnused();
    // Drops the cached copies of one path (a newer one came); holders keep theirs.
    void Forget(std::string_view path);

    // Loading ahead: a picture file decoded on the worker pool before its first use, laid out as
    // its texture will hold it (`filePremultiplied`: its colours are premultiplied already, as in
    // an atlas) and kept until the texture loader takes it, so that first use neither decodes nor
    // converts on the main thread. A file the texture loader has asked for already (its texture
    // is made) is not prepared again.
    void PreparePicture(std::string_view path, bool filePremultiplied = false);
    // The texture loader's side, with the file name it reads: the texels prepared for it, once
    // (none when none are ready, or when they were laid out for the other alpha). The file counts
    // as loaded from then on.
    std::optional<PreparedTexels> TakePrepared(const std::string& file, bool filePremultiplied);
    // Prepared pictures still being decoded.
    int PreparingCount() const;
    // Lets go of the prepared pictures nobody took; returns how many went.
    size_t DropPrepared();

private:
    std::string FindFile(std::string_view path, AssetKind kind) const;
    std::shared_ptr<const void> Cached(AssetKind kind, std::string_view path) const;
    void Keep(AssetKind kind, std::string_view path, std::shared_ptr<const void> asset);
    static std::string Key(AssetKind kind, std::string_view path);

    std::string m_root = "build/content";
    TextureMaker m_textureMaker;
    mutable std::mutex m_mutex;   // the cache is filled from answers, read anywhere
    std::map<std::string, std::shared_ptr<const void>, std::less<>> m_cache;
    // Loading ahead, by file name: decoded and waiting, being decoded, and asked for by the loader.
    struct Prepared {
        bool filePremultiplied = false;
        PreparedTexels texels;
    };
    std::map<std::string, Prepared, std::less<>> m_prepared;
    std::set<std::string, std::less<>> m_preparing, m_textureFiles;
};

} // namespace brindle
