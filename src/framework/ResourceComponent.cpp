/*
 * Queues load requests and answers them in order on Update. Serve checks that the asset exists,
 * loads it by kind, records it in m_held and then calls back; the shared pointers there keep the
 * asset alive until UnloadAsset or Shutdown.
 */
#include "framework/ResourceComponent.h"

#include "engine/core/Errors.h"
#include "engine/io/TemplateLibrary.h"

namespace brindle {

void ResourceComponent::LoadAsset(std::string assetName, AssetKind kind, LoadAssetCallbacks callbacks, UserData userData) {
    m_queue.push_back({std::move(assetName), kind, std::move(callbacks), std::move(userData)});
}

bool ResourceComponent::HasAsset(std::string_view assetName, AssetKind kind) const {
    return Assets::Instance().Exists(assetName, kind);
}

// Skips the queue and m_held, so the returned pointer is the caller's own hold on the bytes.
std::shared_ptr<const std::string> ResourceComponent::LoadBytesNow(std::string_view assetName) {
    if (!HasAsset(assetName)) return nullptr;
    return Assets::Instance().LoadBytes(assetName);
}

void ResourceComponent::UnloadAsset(std::string_view assetName) {
    if (auto it = m_held.find(assetName); it != m_held.end()) m_held.erase(it);
}

void ResourceComponent::Update() {
    // Only the loads asked for before this update; a callback's own loads wait for the next.
    std::vector<Request> batch;
    // The swap leaves m_queue empty, so a callback can add to it without disturbing the loop.
    batch.swap(m_queue);
    for (Request& request : batch) Serve(request);
}

void ResourceComponent::Serve(Request& request) {
    auto fail = [&](LoadResourceStatus status, const std::string& error) {
        if (request.callbacks.failure)
            Guarded("asset load failure callback", [&] { request.callbacks.failure(request.assetName, status, error, request.userData); });
    };
    if (!HasAsset(request.assetName, request.kind)) return fail(LoadResourceStatus::NotExist, "no asset '" + request.assetName + "'");

    LoadedAsset asset;
    asset.kind = request.kind;
    switch (request.kind) {
    case AssetKind::Template: asset.prototype = TemplateLibrary::Instance().Load(request.assetName); break;
    case AssetKind::Text: asset.bytes = Assets::Instance().LoadText(request.assetName); break;
    default: asset.bytes = Assets::Instance().LoadBytes(request.assetName); break;
    }
    // Each kind fills one of the two pointers, so both null means the load failed.
    if (!asset.bytes && !asset.prototype) return fail(LoadResourceStatus::AssetError, "asset '" + request.assetName + "' did not load");

    // Held before the callback runs, so the callback may unload the asset by name; the local copy
    // keeps the data alive until it returns. A repeated name replaces the earlier entry, whatever
    // its kind.
    m_held.insert_or_assign(request.assetName, asset);
    if (request.callbacks.success)
        Guarded("asset load callback", [&] { request.callbacks.success(request.assetName, asset, 0.f, request.userData); });
}

void ResourceComponent::Shutdown() {
    // Waiting requests are dropped without either callback.
    m_queue.clear();
    m_held.clear();
}

} // namespace brindle
