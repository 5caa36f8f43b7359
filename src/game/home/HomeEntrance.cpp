/*
 * Binds one activity's row to an entrance and keeps its title, icon, tag, badge and bubble in step
 * with it. SetData stores the row and the flags first, because the sizing, icon, tag and badge
 * steps after it read them, and runs the minute update once so that a countdown shows at once.
 * Later minute updates touch the title and the Winner Share bar alone. The badge registry is keyed
 * by badge type and activity id, and the same pair serves to register, repaint and unregister.
 * Despawning stops the bubble and undoes what a use may have left on the parts.
 */
#include "game/home/HomeEntrance.h"

#include "game/playerdata/AsyncImage.h"
#include "game/core/TimeUtils.h"
#include "game/home/EntranceBubble.h"
#include "game/home/HomeLinks.h"
#include "game/competitions/MatchActivity.h"
#include "game/competitions/MatchModel.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/ui/UIProcess.h"
#include "game/home/RedDotManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityModel.h"
#include "game/store/StoreUtils.h"
#include "game/store/packs/RecommendPackActivity.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/RouterManger.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/ClipAnimator.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <regex>
#include <string>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HomeEntrance, "HomeEntrance", [](FieldList<HomeEntrance>& f) { HomeEntrance::DescribeParts(f); });

namespace {

// Activity kinds whose countdown the title shows.
constexpr int kNewbie = 2;
constexpr int kNewbieLastChanceKey = 5719;
constexpr int kUserLayer = 4;
constexpr int kBundlePack = 5;
constexpr int kPiggyBank = 6;
constexpr int kGamePass = 8;
constexpr int kOperatingGift = 10;
constexpr int kNpcGift = 15;
constexpr int kMatch = 19;
constexpr int kIAPPack = 20;
constexpr int kVipActivityId = 12;
constexpr int kSoonTextKey = 558;

struct Placement {
    Vec2 entrance, iconSize, iconPos, tbgSize, tbg1Pos, tbg2Pos;
    float badgeY;
    Vec2 titleSize;   // the title's box, grown or shrunk from its ribbon
};
constexpr Placement kHome{{120.f, 120.f}, {120.f, 120.f}, {0.f, 60.f}, {132.f, 48.f}, {0.f, 0.f}, {0.f, 24.f}, 41.f, {22.f, -8.f}};
// On the merge strip the ribbon is tall enough for a title on two lines, and the entrance no
// wider than at home, so three of them stand whole beside an order on the strip; a long title
// breaks inside its ribbon instead of running into the next one.
constexpr Placement kMerge{{120.f, 120.f}, {120.f, 120.f}, {0.f, 66.f}, {124.f, 62.f}, {0.f, -6.f}, {0.f, 24.f}, 58.8f, {-12.f, -8.f}};
constexpr float kLeftDotX = 44.f;
constexpr float kRightDotX = -40.f;
constexpr float kNumberX = 44.f;

std::string Days(int seconds, bool rounding = true) {
    return TimeUtils::TimeFormat(std::max(0, seconds), TimeFormatType::DD_HH, "{0}d {1}h", false, rounding);
}

// The tag text without its rich-text size marks.
std::string WithoutSizeMarks(const std::string& text) {
    // Matches an opening mark, with or without a value, and the closing one; the text between them
    // stays. Static, since building a regex is costly and the pattern never changes.
    static const std::regex marks("</?size(=[^>]*)?>");
    return std::regex_replace(text, marks, "");
}

} // namespace

void HomeEntrance::OnInit(PoolManager& ppm) {
    BaseEntrance::OnInit(ppm);
    // The entrance's own button when the template names none.
    if (!btn.TryGet())
        if (Button* own = GetNode().GetComponent<Button>()) btn = Ref<Button>(*own);
    if (Node* dot = redot.TryGet()) m_numberGo = Ref<Node>(dot->Find("Number"));
}

void HomeEntrance::OnSpawn(PoolManager& ppm) {
    BaseEntrance::OnSpawn(ppm);
    if (Node* dot = redot.TryGet()) dot->SetActive(true);
}

void HomeEntrance::OnDeSpawn(PoolManager& ppm) {
    BaseEntrance::OnDeSpawn(ppm);
    // A bubble still growing or waiting to hide never shows on the next use.
    m_bubbleSeq.Kill();
    if (Node* center = Center.TryGet()) center->SetActive(true);
    if (Node* number = m_numberGo.TryGet()) number->SetActive(false);
    HideBubbles();
    if (Image* image = icon.TryGet()) image->GetNode().SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    // A copy can carry the same type and id as the entrance it mirrors, so unregistering for it
    // would take away the real entrance's badge.
    if (m_info && !m_isCopy) RedDotManager::Instance().Unregister(m_redDotType, m_info->Id());
}

void HomeEntrance::OnEnable() {
    BaseEntrance::OnEnable();
    // A re-shown entrance shows its badge at once instead of at the next pass.
    if (!m_info) return;
    if (const RedDotData* data = RedDotManager::Instance().GetRedDotData(m_redDotType, m_info->Id()))
        RedDotManager::Instance().UpdateRedDot(*data);
}

void HomeEntrance::SetData(std::shared_ptr<const DRActivityInfo> info, bool isLeft, bool isCopyComponent,
                           RedDotType redDotType) {
    if (!info) return;
    m_info = std::move(info);
    m_actId = m_info->Id();
    m_redDotType = redDotType;
    m_isLeft = isLeft;
    m_isCopy = isCopyComponent;
    HideBubbles();
    const bool merge = redDotType == RedDotType::MergeHomeEntrance;
    SizeFor(merge);
    if (Label* text = title.TryGet())
        text->SetText(m_info->NameLocalId() < 1 ? m_info->Name()
                                                : LocalizationUtils::GetString(m_info->NameLocalId(), m_info->Name()));
    // Comes after the name, because a countdown overwrites it; a kind with no live time keeps the
    // name.
    OnOneMinuteEvent(nullptr);
    UpdateIcon();
    if (Button* button = btn.TryGet()) {
        // An entrance can be bound more than once; without the Clear one tap would also open the
        // activities it showed before.
        button->onClick.Clear();
        // The handler holds the row weakly, so the button does not keep it alive, and a tap after
        // the row is gone does nothing.
        std::weak_ptr<const DRActivityInfo> row = m_info;
        button->onClick.Add(*this, [row] {
            // The one-shot vibration of a tap does nothing on this device.
            if (auto locked = row.lock()) RouterManger::Instance().Goto(RouterManger::GetHomeEntryURL(*locked));
        });
    }
    UpdateTag();
    ShowDifferences();
    if (!m_isCopy && GetNode().ActiveInHierarchy())
        if (Node* dot = redot.TryGet()) RedDotManager::Instance().Register(m_redDotType, m_info->Id(), dot);
    if (Node* number = numberPoint.TryGet())
        if (ClipAnimator* animator = number->GetComponent<ClipAnimator>()) animator->SetEnabled(!merge);
    PlaceBadge(merge);
}

void HomeEntrance::RegisterBadge() {
    if (m_isCopy || !m_info || !IsSpawned()) return;
    RedDotManager& dots = RedDotManager::Instance();
    // An entry already there ends the call, so calling twice registers once. The data is looked up
    // afresh after Register because this lookup gave null.
    if (dots.GetRedDotData(m_redDotType, m_info->Id())) return;
    Node* dot = redot.TryGet();
    if (!dot) return;
    dots.Register(m_redDotType, m_info->Id(), dot);
    if (const RedDotData* data = dots.GetRedDotData(m_redDotType, m_info->Id())) dots.UpdateRedDot(*data);
}

void HomeEntrance::SizeFor(bool merge) {
    const Placement& p = merge ? kMerge : kHome;
    GetNode().SetSizeDelta(p.entrance);
    if (Image* image = icon.TryGet()) {
        image->GetNode().SetSizeDelta(p.iconSize);
        image->GetNode().SetAnchoredPosition(p.iconPos);
    }
    if (Node* bg = tbg1.TryGet()) {
        bg->SetSizeDelta(p.tbgSize);
        bg->SetAnchoredPosition(p.tbg1Pos);
    }
    if (Node* bg = tbg2.TryGet()) {
        bg->SetSizeDelta(p.tbgSize);
        bg->SetAnchoredPosition(p.tbg2Pos);
    }
    // With the title stretched to its ribbon this size is a difference: at home 132 by 48 becomes
    // 154 by 40, on the strip 124 by 62 becomes 112 by 54.
    if (Label* text = title.TryGet()) text->GetNode().SetSizeDelta(p.titleSize);
}

void HomeEntrance::PlaceBadge(bool merge) {
    const float y = (merge ? kMerge : kHome).badgeY;
    // Reads m_isLeft, so it must run after SetData has stored the side. A left entrance has its
    // dot at x 44 and a right one at -40, toward the middle of the screen; the number stays at 44
    // on both.
    if (Node* dot = redotPoint.TryGet()) dot->SetAnchoredPosition({m_isLeft ? kLeftDotX : kRightDotX, y});
    if (Node* number = numberPoint.TryGet()) number->SetAnchoredPosition({kNumberX, y});
}

void HomeEntrance::UpdateIcon() {
    const DRActivityInfo& row = *m_info;
    if (Image* image = icon.TryGet()) {
        if (!row.IconRemote().empty()) {
            AsyncImage::Instance().SetAsyncImage(*image, row.IconRemote(), true);
        } else if (!row.IconLocal().empty()) {
            std::string name = "Entrance/" + row.IconLocal();
            // The recommended pack shows the icon of its look.
            if (row.ActivityType() == kIAPPack) {
                const RecommendPackActivity* pack = ActivityManager::IAPPack();
                const auto record = pack ? pack->PackModel() : nullptr;
                // No pack or no record gives 0, which matches no case, so the row's own icon name
                // stands.
                switch (record ? record->skinId : 0) {
                    case 10661: name = "Entrance/icon_iap_thanks"; break;
                    case 10662: name = "Entrance/icon_iap_christ"; break;
                    case 10663: name = "Entrance/icon_iap_shop"; break;
                    default: break;
                }
            }
            // A Winner Share round past the first shows its number on the icon.
            if (row.Id() == MatchActivity::kWinnerShareId)
                if (MatchActivity* match = ActivityManager::Match(); match && match->IsWinnerShare() && match->MatchData())
                    if (const int rounds = match->MatchData()->Rounds; rounds > 0 && Sprites::Exists(name + std::to_string(rounds)))
                        name += std::to_string(rounds);
            // The lookup may find nothing; the icon then keeps its picture instead of being
            // blanked. For a Winner Share row in round 3 the name ends in 3, but only if such a
            // sprite exists.
            if (SpritePtr sprite = Sprites::Find(name)) image->SetSprite(std::move(sprite));
        }
    }
    // Ribbon sprites come in pairs: style 2 gives he_blue_1 and he_blue_2, and a style outside 1
    // to 3 gives the purple pair.
    const char* colour = "purple";
    switch (row.StyleColor()) {
        case 1: colour = "red"; break;
        case 2: colour = "blue"; break;
        case 3: colour = "pink"; break;
        default: break;
    }
    if (Image* bg = titleBg1.TryGet()) bg->SetSprite(Sprites::Find(std::string("HomeUI/he_") + colour + "_1"));
    if (Image* bg = titleBg2.TryGet()) bg->SetSprite(Sprites::Find(std::string("HomeUI/he_") + colour + "_2"));
}

void HomeEntrance::UpdateTag() {
    Node* tag = Tag.TryGet();
    if (!tag) return;
    const std::vector<int> products = DRExcelExtend::GetIAPProductID(*m_info);
    // A lone -1 counts as no product, like an empty list. With several products the first alone
    // decides the tag.
    if (products.empty() || (products.size() == 1 && products[0] == -1)) {
        tag->SetActive(false);
        return;
    }
    const auto iap = StoreUtils::GetItemIAP(products[0]);
    if (!iap || DRExcelExtend::IsTableEmpty(iap->Tag2())) {
        tag->SetActive(false);
        return;
    }
    const auto activity = HomeLinks::Instance().Activity(m_info->ActivityType());
    tag->SetActive(!(activity && activity->hasPurchase));
    if (Label* text = TagContent.TryGet()) text->SetText(WithoutSizeMarks(iap->Tag2()));
    if (Image* image = tag->GetComponent<Image>())
        image->SetSprite(Sprites::Find(m_info->StyleColor() == 3 ? "HomeUI/purchase_tag1" : "HomeUI/purchase_tag2"));
}

void HomeEntrance::ShowDifferences() {
    Node* parent = differences.TryGet();
    if (!parent) return;
    // Children are matched by full name, so activity 7 shows Activity_7 and not Activity_71; with
    // no match they are all switched off.
    const std::string mine = "Activity_" + std::to_string(m_info->Id());
    for (size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i).SetActive(parent->Child(i).Name() == mine);
}

// The callback is either called before the method returns or handed to the progress bar, so a
// caller still gets its answer when there is no title or the entrance is a clone.
void HomeEntrance::OnOneMinuteEvent(std::function<void()> onComplete) {
    Label* text = title.TryGet();
    if (!m_info || !text || m_isClone) {
        if (onComplete) onComplete();
        return;
    }
    const DRActivityInfo& row = *m_info;
    const HomeLinks& links = HomeLinks::Instance();
    const auto state = links.Activity(row.ActivityType());
    switch (row.ActivityType()) {
        case kNewbie:
            // Its offer day over and still unbought, the gift waits in its last chance: the ribbon
            // says so instead of a countdown standing at nothing.
            if (state)
                text->SetText(state->remainSeconds < 1 ? LocalizationUtils::GetString(kNewbieLastChanceKey, "Last chance")
                                                       : Days(state->remainSeconds));
            break;
        // Running beats announced: a pass with both flags shows its countdown. A match asks the
        // other way round, so one waiting for its next round says Soon even while enabled.
        case kGamePass:
        case kNpcGift:
            if (state && state->enabled) text->SetText(Days(state->remainSeconds));
            else if (state && state->previewEnabled) text->SetText(LocalizationUtils::GetString(kSoonTextKey, "Soon"));
            break;
        case kOperatingGift:
            if (const auto pack = links.OperatingGiftPack(row.Id())) text->SetText(Days(*pack, false));
            break;
        case kMatch:
            if (state && (state->previewEnabled || state->waitingRound))
                text->SetText(LocalizationUtils::GetString(kSoonTextKey, "Soon"));
            else if (state && state->enabled) text->SetText(Days(state->remainSeconds));
            break;
        case kIAPPack:
            if (state)
                text->SetText(TimeUtils::TimeFormat(std::max(0, state->remainSeconds), TimeFormatType::HH_MM, "{0}h {1}m", false, true));
            break;
        default: break;
    }
    // Later rules overwrite earlier ones.
    if (row.UnlockByLayer0() && row.Id() != kVipActivityId)
        if (const auto layer = links.Activity(kUserLayer)) text->SetText(Days(layer->remainSeconds));
    // The bundle pack's time goes on its own rows only: a server bundle's row, also marked as
    // the server's, shows that bundle's time above, never the bundle pack's "no end".
    if (row.UnlockByBackend() && row.ActivityType() == kBundlePack)
        if (const auto pack = links.Activity(kBundlePack)) text->SetText(Days(pack->remainSeconds));
    // Matched by link, not by kind. Only a full piggy bank changes the title: to the time left, or
    // to the plain name once less than a second remains.
    if (row.Deeplink() == "act/piggy_bank")
        if (const auto piggy = links.Activity(kPiggyBank); piggy && piggy->full)
            text->SetText(piggy->remainSeconds < 1 ? row.Name() : Days(piggy->remainSeconds));
    // A true answer means the bar took the callback, so it must not be called again below.
    if (row.Id() == MatchActivity::kWinnerShareId && ShowWinnerShareProgress(onComplete)) return;
    if (onComplete) onComplete();
}

// Shows orders done against the goal as text and as a bar. It takes the callback by reference and
// moves from it only in the last step; each earlier return leaves it whole for the caller to run.
bool HomeEntrance::ShowWinnerShareProgress(std::function<void()>& onComplete) {
    Node* parent = differences.TryGet();
    Node* bar = parent ? parent->Find("Activity_" + std::to_string(MatchActivity::kWinnerShareId)) : nullptr;
    if (!bar) return false;
    MatchActivity* match = ActivityManager::Match();
    if (!match || !match->GetInWinnerActivity() || !match->MatchData()) {
        bar->SetActive(false);
        return false;
    }
    bar->SetActive(true);
    const auto data = match->MatchData();
    const auto variant = data->activity();
    const int goal = variant ? variant->GoalNum() : 0;
    const MergeProxy* merge = ProxyManager::Merge();
    // The start value is taken off the running order count: 17 finished with a start of 12 makes
    // 5, and a goal of 10 gives the text 5/10 and a value of 0.5. No Winner record means a start
    // of 0.
    const int done = (merge ? merge->Model().finishActivityOrderCount : 0) - (data->Winner ? data->Winner->StartStage : 0);
    if (Label* text = bar->GetComponentInChildren<Label>(true)) text->SetText(std::to_string(done) + "/" + std::to_string(goal));
    UIProcess* process = bar->GetComponentInChildren<UIProcess>(true);
    if (!process) return false;
    // A goal of 0 would divide by zero; the bar is shown full instead.
    const float value = goal > 0 ? static_cast<float>(done) / static_cast<float>(goal) : 1.f;
    if (!onComplete) {
        process->SetValue(value, false, nullptr);
        return false;
    }
    process->SetValue(value, true, std::move(onComplete));
    return true;
}

// Grows the square's box by each visible ribbon and writes it back in the same corner order. With
// the square from 0 to 120 in height and a ribbon from -24 to 38, the result runs from -24 to 120.
// Depth stays that of the square's own corners.
void HomeEntrance::FramedWorldCorners(Vec3 out[4]) const {
    GetNode().WorldCorners(out);
    Vec3 low = glm::min(out[0], out[2]), high = glm::max(out[0], out[2]);
    for (const Ref<Node>& ribbon : {tbg1, tbg2}) {
        const Node* part = ribbon.TryGet();
        if (!part || !part->ActiveInHierarchy()) continue;
        Vec3 corners[4];
        part->WorldCorners(corners);
        low = glm::min(low, glm::min(corners[0], corners[2]));
        high = glm::max(high, glm::max(corners[0], corners[2]));
    }
    out[0] = {low.x, low.y, out[0].z};
    out[1] = {low.x, high.y, out[1].z};
    out[2] = {high.x, high.y, out[2].z};
    out[3] = {high.x, low.y, out[3].z};
}

void HomeEntrance::PlayBubbleAni() {
    if (!m_info) return;
    EntranceBubble* bubble = (m_isLeft ? LeftBubble : RightBubble).TryGet();
    if (!bubble) return;
    Node& node = bubble->GetNode();
    // Scaled to nothing before it is switched on, so it does not flash at full size before
    // growing.
    node.SetLocalScale(Vec3(0.f));
    bubble->SetData(*m_info);
    node.SetActive(true);
    // An earlier run is stopped first, or its hiding step would switch off the bubble just shown.
    m_bubbleSeq.Kill();
    // The steps hold a Ref, not the node itself, so a bubble destroyed in the meantime is skipped.
    // Growing and holding take 0.3 + 1.1 = 1.4 s before it hides.
    Ref<Node> ref(node);
    m_bubbleSeq = Tween::Sequence();
    m_bubbleSeq.Append(Tween::Scale(ref, 1.f, kBubbleGrowSeconds).SetEase(Ease::OutQuart))
        .AppendInterval(kBubbleHoldSeconds)
        .AppendCallback([ref] {
            if (Node* n = ref.TryGet()) n->SetActive(false);
        });
    m_bubbleSeq.SetOwner(*this);
}

// Sets the row and the clone flag and touches no part on screen. From then on a minute update only
// runs its callback, so the title stays as it was.
void HomeEntrance::SetTopEntrance(std::shared_ptr<const DRActivityInfo> info) {
    m_info = std::move(info);
    m_isClone = true;
}

void HomeEntrance::HideBubbles() {
    for (const auto& bubble : {LeftBubble, RightBubble})
        if (EntranceBubble* b = bubble.TryGet()) b->GetNode().SetActive(false);
}

} // namespace brindle
