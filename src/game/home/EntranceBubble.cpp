/*
 * Picks the bubble's picture from the activity type of the row: the pass shows its newest reward,
 * three other kinds a fixed sprite, and the rest change nothing.
 */
#include "game/home/EntranceBubble.h"

#include "game/liveops/ActivityManager.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/ItemIcons.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(EntranceBubble, "EntranceBubble", [](FieldList<EntranceBubble>& f) {
    f.Add("bubble", &EntranceBubble::m_bubble);
});

namespace {
constexpr int kGamePass = 8;
constexpr int kDailyTasks = 11;
constexpr int kInbox = 13;
constexpr int kNpcGift = 15;
} // namespace

void EntranceBubble::SetData(const DRActivityInfo& info) {
    Image* image = m_bubble.TryGet();
    if (!image) return;
    switch (info.ActivityType()) {
        case kGamePass:
            // The pass is reached through the activity manager, so the manager's existence is
            // asked first. Without a manager, a pass or a reward the picture stays as it was; it
            // is not cleared.
            if (const GamePassActivity* pass = ActivityManager::HasInstance() ? ActivityManager::GamePass() : nullptr)
                if (const auto reward = pass->GetNewestReward()) ItemIcons::Show(*image, reward->id);
            break;
        case kDailyTasks: image->SetSprite(Sprites::Find("General/icon_gem")); break;
        case kInbox: image->SetSprite(Sprites::Find("HomeUI/icon_message")); break;
        case kNpcGift: image->SetSprite(Sprites::Find("HomeUI/iconTaskCoat")); break;
        default: break;
    }
}

} // namespace brindle
