// One card of the card game (pooled, asset 31011): a back face and a front face with the card's
// picture, turned about the vertical axis in two half turns. The game form decides whether a
// tapped card may turn up and hears when a vanished card has left the board.
#pragma once

#include "game/minigames/flip/CasualGameManager.h"
#include "game/ui/pool/PoolPrefabBase.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace brindle {

class Image;
class Label;

class BrandCell final : public ActivatablePoolPrefabBase {
public:
    static constexpr int kAssetId = 31011;
    static constexpr float duration = 0.1f;   // one half turn
    static constexpr float kVanishSeconds = 0.2f;
    static constexpr int kVanishEffect = 31012;
    BRINDLE_FIELDS(BrandCell);
    std::string_view TypeName() const override { return "BrandCell"; }

    Ref<Node> back;
    Ref<Node> reward;
    Ref<Image> rewardIcon;
    Ref<Label> brandIdText;

    BrandCellType m_brandCellType = BrandCellType::Task;
    bool isFront = false;
    bool isDestorying = false;
    int currentIndex = -1;
    int brandId = -1;

    // May the card turn up? Asked on every tap.
    std::function<bool(BrandCell&)> _OnPreClickAction;
    // The card has left the board.
    std::function<void(BrandCell&)> _OnFinishAction;

    void Init(BrandCellType kind, int pairIndex, int id, std::function<bool(BrandCell&)> preClick, std::function<void(BrandCell&)> finish);
    void OnFlipCell(bool front);
    void OnFliBackCell();
    void OnDespawnFlipCell();
    // A tap (the card's button).
    void OnClick();
    // Shrinks away with the vanish effect, pays its reward, then leaves the board.
    void Vanish(int rewardNum);
    bool IsIdle() const { return currentIndex < 0; }

    void OnInit(PoolManager& ppm) override;
    void OnSpawn(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;

private:
    static Routine VanishRoutine(Ref<BrandCell> self, int rewardNum);
    void Turn(Node* out, Node* in);
    SequenceHandle m_Seq;
};

} // namespace brindle
