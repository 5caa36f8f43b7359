/*
 * Runs a pooled two-faced card from dealing to removal. Init sets its kind, id, picture and
 * callbacks; a click asks the pre-click callback and then turns the card up; OnFlipCell(false)
 * turns it back; Vanish shrinks it, hands out any reward and calls the finish callback. The flags
 * isFront and isDestorying steer this path, and OnDespawnFlipCell clears them with the callbacks
 * so that the next use starts afresh.
 */
#include "game/minigames/flip/BrandCell.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/ui/UIExtension.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/EffectManager.h"

#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace brindle {

void BrandCell::Describe(FieldList<BrandCell>& f) {
    f.Add("AssetId", &BrandCell::AssetId)
        .Add("back", &BrandCell::back)
        .Add("reward", &BrandCell::reward)
        .Add("rewardIcon", &BrandCell::rewardIcon)
        .Add("brandIdText", &BrandCell::brandIdText);
}
BRINDLE_REGISTER_COMPONENT(BrandCell, "BrandCell");

namespace {
// At a quarter turn a flat face stands edge-on and cannot be seen; this is the hidden pose of
// either side.
constexpr float kQuarter = 90.f;
constexpr float kTaskPicture = 120.f, kItemPicture = 100.f;
const std::string kTaskAtlas = "ChapterTask/";

Quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0.f, 1.f, 0.f)); }
void Face(Node* node, float degrees) {
    if (node) node->SetLocalRotation(AboutY(degrees));
}
} // namespace

void BrandCell::OnInit(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnInit(ppm);
    if (Button* button = GetNode().GetComponent<Button>()) {
        // Cleared before adding, so a repeated OnInit still leaves one handler and one flip per
        // click.
        button->onClick.Clear();
        button->onClick.Add(*this, [this] { OnClick(); });
    }
}

void BrandCell::OnSpawn(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnSpawn(ppm);
    m_Seq.Kill();
}

void BrandCell::OnDeSpawn(PoolManager& ppm) {
    // The card's own state is reset before the base class takes it back.
    OnDespawnFlipCell();
    ActivatablePoolPrefabBase::OnDeSpawn(ppm);
}

void BrandCell::OnDespawnFlipCell() {
    m_Seq.Kill();
    // A vanish still waiting is cut off here, so its finish callback is not reached.
    StopAllRoutines();
    isFront = false;
    isDestorying = false;
    currentIndex = brandId = -1;
    // Dropping the callbacks also releases whatever they captured while the card lies in the pool.
    _OnPreClickAction = nullptr;
    _OnFinishAction = nullptr;
}

void BrandCell::Init(BrandCellType kind, int pairIndex, int id, std::function<bool(BrandCell&)> preClick, std::function<void(BrandCell&)> finish) {
    m_brandCellType = kind;
    currentIndex = pairIndex;
    brandId = id;
    _OnPreClickAction = std::move(preClick);
    _OnFinishAction = std::move(finish);
    isFront = false;
    isDestorying = false;
    Face(back.TryGet(), 0.f);
    Face(reward.TryGet(), kQuarter);
    // Width and height start at zero, so the card stays unseen until something scales it up.
    GetNode().SetLocalScale(Vec3(0.f, 0.f, 1.f));
    if (Label* text = brandIdText.TryGet()) text->SetText("");
    Image* icon = rewardIcon.TryGet();
    if (!icon) return;
    // The id's meaning depends on the kind: for a task it looks up an icon name, otherwise it is
    // an item id.
    if (kind == BrandCellType::Task) {
        const CommonProxy* common = ProxyManager::common();
        icon->SetSprite(Sprites::Find(kTaskAtlas + (common ? common->GetFlipIconName(id) : std::string())));
        icon->GetNode().SetSizeDelta({kTaskPicture, kTaskPicture});
    } else {
        UIExtension::SetItemSprite(*icon, id);
        icon->GetNode().SetSizeDelta({kItemPicture, kItemPicture});
    }
}

void BrandCell::OnClick() {
    if (isDestorying || IsIdle() || isFront) return;
    // Asked only after the card's own checks pass; returning false leaves the card as it is, and
    // an empty callback lets the click through.
    if (_OnPreClickAction && !_OnPreClickAction(*this)) return;
    OnFlipCell(true);
}

// The tweens run one after the other: `out` turns edge-on, then `in` turns flat, so the whole flip
// takes twice `duration` and the two faces are not seen together. The previous sequence is killed
// first, or both would drive the same nodes.
void BrandCell::Turn(Node* out, Node* in) {
    m_Seq.Kill();
    m_Seq = Tween::Sequence();
    if (out) m_Seq.Append(Tween::Rotate(Ref<Node>(*out), Vec3(0.f, kQuarter, 0.f), duration));
    if (in) m_Seq.Append(Tween::Rotate(Ref<Node>(*in), Vec3(0.f, 0.f, 0.f), duration));
    m_Seq.SetOwner(*this);
}

void BrandCell::OnFlipCell(bool front) {
    if (front) {
        // Set before the turn starts, so a second click during it is refused. The faces are then
        // put in their starting pose, since a turn cut short may have left them at any angle.
        isFront = true;
        Face(back.TryGet(), 0.f);
        Face(reward.TryGet(), kQuarter);
        Turn(back.TryGet(), reward.TryGet());
    } else {
        OnFliBackCell();
    }
}

void BrandCell::OnFliBackCell() {
    // The card counts as face down from the start of the turn back, not from its end.
    isFront = false;
    Face(back.TryGet(), kQuarter);
    Face(reward.TryGet(), 0.f);
    Turn(reward.TryGet(), back.TryGet());
}

void BrandCell::Vanish(int rewardNum) {
    // A second call does nothing, so one removal pays one reward; the flag also blocks clicks
    // until Init or a despawn clears it.
    if (isDestorying) return;
    isDestorying = true;
    StartRoutine(VanishRoutine(Ref<BrandCell>(*this), rewardNum), "vanish");
}

Routine BrandCell::VanishRoutine(Ref<BrandCell> self, int rewardNum) {
    BrandCell* card = self.TryGet();
    if (!card) co_return;
    Tween::Scale(Ref<Node>(card->GetNode()), 0.f, kVanishSeconds).SetEase(Ease::InBack).SetOwner(*card);
    // The burst goes back to its pool by itself (its template's auto-destroy).
    if (PoolManager* pools = PoolManager::Check())
        if (PoolPrefabBase* burst = pools->Spawn(kVanishEffect)) {
            // The burst hangs two levels above the card, so it does not shrink along with it; its
            // world position is set after the new parent is in place.
            Node* board = card->GetNode().Parent() ? card->GetNode().Parent()->Parent() : nullptr;
            burst->GetNode().SetParent(board, false);
            burst->GetNode().SetWorldPosition(card->GetNode().WorldPosition());
        }
    co_await Wait(kVanishSeconds);
    // Looked up again, since the card may have been destroyed during the wait.
    if (!(card = self.TryGet())) co_return;
    // Copied, because a despawn clears the member while the reward's callback may still be
    // pending.
    auto finish = card->_OnFinishAction;
    Node* at = &card->GetNode();
    // Task cards carry no item: with rewardNum 5, a task card gets item 0 and finishes at once,
    // while another card with brandId 12 adds 5 of item 12.
    const int item = card->m_brandCellType == BrandCellType::Task ? 0 : card->brandId;
    if (rewardNum > 0 && item > 0) {
        // The card stays out of the pool until its icon has landed, so the form hears it once.
        Ref<BrandCell> ref = self;
        CasualGameManager::Instance().AddReward(item, rewardNum, at, [ref, finish] {
            // If the card is gone by the time the icon lands, the finish callback is skipped.
            BrandCell* c = ref.TryGet();
            if (c && finish) finish(*c);
        });
    } else if (finish) {
        finish(*card);
    }
}

} // namespace brindle
