// What the lucky ladder's screens share: their timings, sounds and picture names, and small
// readers of the match event, the ladder, the player's slot coins and the slot tables.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRZidorSlot;
class DRZidorSlotGuide;
class Image;
class MatchActivity;
class UserProxy;

namespace slotui {

inline constexpr const char* kAtlas = "ZidorSlot/";
inline constexpr int kSoundTickA = 2026, kSoundTickB = 2025, kSoundTarget = 2027, kSoundCoins = 2028;
inline constexpr float kCellFadeSeconds = 0.2f;
inline constexpr float kFastStep = 0.08f;
inline constexpr int kFastLaps = 3;
inline constexpr float kTargetHold = 1.f;
inline constexpr float kCoinGap = 0.1f;
inline constexpr float kGoHandDelay = 2.f, kCloseHandDelay = 3.f;
inline constexpr float kBarSeconds = 0.3f, kBarWait = 0.5f, kBarSame = 0.1f;
inline constexpr float kContinueDelay = 1.f, kFirstRowDelay = 2.f, kDemoRepeat = 2.f;
inline constexpr int kGuideRowsFirst = 1, kGuideRowsLater = 2, kGuideRowsFail = 4, kGuideRowsSuccess = 5;
inline constexpr int kStyleSilent = 1;
inline constexpr int kNormalWheel = 1, kFinalWheel = 2;
inline constexpr const char* kTimePattern = "{0}d {1}h";

MatchActivity* Match();
UserProxy* User();
int Coins();                 // slot coins held
int CurrentLevel();          // the match-3 ladder's current level
int Offset();                // the current level's offset on the running ladder
void PlaySound(int id);
std::vector<std::shared_ptr<const DRZidorSlot>> SlotRows();
std::vector<std::shared_ptr<const DRZidorSlotGuide>> GuideRows(int type);
void SetSprite(Image* image, const std::string& name, bool nativeSize = false);
void SetActive(const Ref<Node>& node, bool active);
// The round's picture of the ladder: "zidor_slot_1" for the first round and on.
std::string RoundPicture(int round);
std::string ActivityName();
void Analytics(const char* eventType);

// The components of a kind on the children of `parent`, in child order.
template <class T> void CollectComponents(Node* parent, std::vector<Ref<T>>& into) {
    if (!parent) return;
    for (const auto& child : parent->Children())
        if (T* component = child->GetComponent<T>()) into.emplace_back(*component);
}

} // namespace slotui
} // namespace brindle
