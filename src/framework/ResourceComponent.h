// The framework's way to the engine's assets by path. A load is answered on the framework's
// next update (never inside the call), through the success or failure callback with the
// requester's user data; a missing asset is a failure the requester handles, not a logged error.
// Loaded assets are held here until unloaded, so they stay in the engine's cache.
#pragma once
#include "engine/asset/Assets.h"
#include "framework/GameEventArgs.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Template;

enum class LoadResourceStatus { Success, NotExist, NotReady, AssetError };

// One loaded asset: bytes for Bytes and Text, the prototype for Template.
struct LoadedAsset {
    AssetKind kind = AssetKind::Bytes;
    std::shared_ptr<const std::string> bytes;
    std::shared_ptr<const Template> prototype;
};

struct LoadAssetCallbacks {
    std::function<void(const std::string& assetName, const LoadedAsset& asset, float duration, const UserData& userData)> success;
    std::function<void(const std::string& assetName, LoadResourceStatus status, const std::string& error, const UserData& userData)> failure;
};

class ResourceComponent {
public:
    // Answers on the next Update.
    void LoadAsset(std::string assetName, AssetKind kind, LoadAssetCallbacks callbacks, UserData userData = {});
    // At once; null when missing (no error logged).
    std::shared_ptr<const std::string> LoadBytesNow(std::string_view assetName);
    bool HasAsset(std::string_view assetName, AssetKind kind = AssetKind::Bytes) const;
    // Releases what this component holds of the asset; the engine frees it when no one else holds it.
    void UnloadAsset(std::string_view assetName);
    bool IsHeld(std::string_view assetName) const { return m_held.find(assetName) != m_held.end(); }
    // Loads still waiting for the next update.
    size_t LoadingCount() const { return m_queue.size(); }

    void Update();
    void Shutdown();

private:
    struct Request {
        std::string assetName;
        AssetKind kind;
        LoadAssetCallbacks callbacks;
        UserData userData;
    };
    void Serve(Request& request);

    std::vector<Request> m_queue;
    std::map<std::string, LoadedAsset, std::less<>> m_held;
};

} // namespace brindle
