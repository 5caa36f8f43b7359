// A pool of loaded templates by asset id, emptied on every scene change, with loads by id at once
// or over frames, and the small copy and destroy helpers that go with them.
#pragma once

#include "game/core/GameJsonHelper.h"
#include "game/core/Singleton.h"

#include "engine/asset/Assets.h"
#include "engine/io/Template.h"
#include "engine/render/Graphic.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brindle {

class Node;

class AssetManager : public Singleton<AssetManager> {
public:
    using TemplatePtr = std::shared_ptr<const Template>;
    using ObjectCallback = std::function<void(TemplatePtr)>;
    // Gives up on a load that has not finished after this long (wall clock).
    static constexpr int64_t kLoadTimeoutMs = 10'000;

    TemplatePtr GetObjectInPool(int assetID) const;
    // Keeps the first object stored for an id.
    void AddObjectToPool(int assetID, TemplatePtr obj);
    void ClearPool() { m_objectPool.clear(); }

    // The pooled object; else none for an id the table does not know; else loads, pools and answers it.
    TemplatePtr LoadObject(int iAssetID, bool isPrintError = true);
    // Calls back at once with the pooled object (none for an unknown id), else after a load over
    // frames, whose result is not pooled.
    void LoadObjectSync(int iAssetID, ObjectCallback iCallBack, bool isPrintError = true);
    static Routine loadWorker(std::string path, ObjectCallback iCallBack);

    // A sprite over the whole texture with its pivot at the centre.
    static SpritePtr ChangeTexture2DToSprite(const TexturePtr& texture);
    static Node* InstantiateGameObject(const TemplatePtr& baseGameObj, Node* parent = nullptr);
    static Node* InstantiateGameObject(const TemplatePtr& baseGameObj, Node* parent, Vec3 position, Quat rotation);
    // Deactivates, detaches and destroys; nothing for none.
    static void DestroyGameObject(Node* gameObject);

    template <class T> static std::optional<T> LoadJsonFromFile(const std::string& path) {
        const auto text = Assets::Instance().LoadText(path);
        return GameJsonHelper::ToObject<T>(text.get());
    }

private:
    std::map<int, TemplatePtr> m_objectPool;
};

} // namespace brindle
