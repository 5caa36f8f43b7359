/*
 * Turns asset ids into templates and templates into nodes. Both loaders look in the pool first,
 * then ask AssetTable for the project path and load by that. LoadObject returns the template and
 * pools it, while LoadObjectSync delivers through a callback, by way of a coroutine when the pool
 * has no entry.
 */
#include "game/core/AssetManager.h"

#include "game/core/AssetTable.h"

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace brindle {

AssetManager::TemplatePtr AssetManager::GetObjectInPool(int assetID) const {
    auto it = m_objectPool.find(assetID);
    return it == m_objectPool.end() ? nullptr : it->second;
}

// emplace keeps an existing entry, so adding an id twice leaves the first template in place.
void AssetManager::AddObjectToPool(int assetID, TemplatePtr obj) { m_objectPool.emplace(assetID, std::move(obj)); }

AssetManager::TemplatePtr AssetManager::LoadObject(int iAssetID, bool) {
    if (TemplatePtr pooled = GetObjectInPool(iAssetID)) return pooled;
    const auto info = AssetTable::AssetInfoByAssetID(iAssetID);
    if (!info) return nullptr;
    TemplatePtr loaded = Assets::Instance().LoadTemplate(info->ProjectPath());
    // A failed load is not pooled, so the next call tries again.
    if (loaded) AddObjectToPool(iAssetID, loaded);
    return loaded;
}

void AssetManager::LoadObjectSync(int iAssetID, ObjectCallback iCallBack, bool) {
    if (!iCallBack) return;
    // For a pooled or unknown id the callback runs before this returns; otherwise it may come
    // frames later.
    if (TemplatePtr pooled = GetObjectInPool(iAssetID)) return iCallBack(pooled);
    const auto info = AssetTable::AssetInfoByAssetID(iAssetID);
    if (!info) return iCallBack(nullptr);
    Routines::StartGlobal(loadWorker(info->ProjectPath(), std::move(iCallBack)));
}

// Both parameters are taken by value so that they live in the coroutine's frame across its
// suspensions.
Routine AssetManager::loadWorker(std::string path, ObjectCallback iCallBack) {
    struct Result {
        bool done = false;
        TemplatePtr asset;
    };
    // Shared with the load's callback, which may still arrive after a timeout has ended this
    // coroutine; it then writes here and the late asset is dropped. The done flag is separate
    // because a finished load can deliver null.
    auto result = std::make_shared<Result>();
    Assets::Instance().LoadTemplateAsync(path, nullptr, [result](TemplatePtr asset, const std::string&) {
        result->done = true;
        result->asset = std::move(asset);
    });
    const int64_t started = Clock::Instance().UtcMilliseconds();
    while (!result->done && Clock::Instance().UtcMilliseconds() - started < kLoadTimeoutMs) co_await NextFrame();
    iCallBack(result->done ? result->asset : nullptr);
}

SpritePtr AssetManager::ChangeTexture2DToSprite(const TexturePtr& texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    // The sprite covers the whole texture: 256 by 128 gives the rectangle 0, 0, 256, 128, with the
    // pivot at its centre.
    sprite->pixelRect = Rect{0.f, 0.f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->pivot = Vec2(0.5f);
    return sprite;
}

Node* AssetManager::InstantiateGameObject(const TemplatePtr& baseGameObj, Node* parent) {
    return baseGameObj ? &baseGameObj->Instantiate(parent) : nullptr;
}

Node* AssetManager::InstantiateGameObject(const TemplatePtr& baseGameObj, Node* parent, Vec3 position, Quat rotation) {
    Node* node = InstantiateGameObject(baseGameObj, parent);
    if (node) {
        node->SetWorldPosition(position);
        // Unlike the position, the rotation is relative to the parent, so a turned parent turns
        // the node further.
        node->SetLocalRotation(rotation);
    }
    return node;
}

void AssetManager::DestroyGameObject(Node* gameObject) {
    if (!gameObject) return;
    gameObject->SetActive(false);
    gameObject->Destroy();
}

} // namespace brindle
