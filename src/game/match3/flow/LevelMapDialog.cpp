/*
 * Turns the saved level into a filled, scrolled trail and leads from there into a match. Opening
 * counts the pages first, then fills them and hangs the marker on the current stage's button; two
 * routines then scroll the trail and make the offer, since both have to wait between steps. The
 * offer may pass through the prize wheel, then the goal dialog, whose callback creates the match
 * data and enters the level. The saved level is read afresh at each of these stages, and the
 * marker compares it with its button every frame. Callbacks hold a Ref to the map, not a bare
 * pointer, because the map can close before they run.
 */
#include "game/match3/flow/LevelMapDialog.h"

#include "game/competitions/MatchActivity.h"
#include "game/core/EventManager.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/core/procedures/ScenePlayProcedures.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "framework/GameFramework.h"
#include "game/core/SpriteAtlasManager.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace brindle {

// Registers no fields: the dialog finds its nodes by name through GetRef ("Content", "PagePrefab",
// "ScrollView", "Avatar"), so those names must stay in step with the form.
BRINDLE_REGISTER_COMPONENT(LevelMapDialog, "LevelMapDialog", [](FieldList<LevelMapDialog>&) {});
BRINDLE_REGISTER_COMPONENT(LevelButton, "LevelButton");
BRINDLE_REGISTER_COMPONENT(LevelMapPage, "LevelMapPage");
BRINDLE_REGISTER_COMPONENT(RotateAvatar, "RotateAvatar");

void LevelButton::Describe(FieldList<LevelButton>& f) {
    f.Add("mapImg", &LevelButton::mapImg);
    f.Add("numberText", &LevelButton::numberText);
    f.Add("stars", &LevelButton::stars);
    f.Add("lockedImg", &LevelButton::lockedImg);
    f.Add("highlight", &LevelButton::highlight);
}

void LevelMapPage::Describe(FieldList<LevelMapPage>& f) {
    f.Add("pageBg", &LevelMapPage::pageBg);
    f.Add("nodes", &LevelMapPage::nodes);
}

void RotateAvatar::Describe(FieldList<RotateAvatar>& f) {
    f.Add("userImg", &RotateAvatar::userImg);
    f.Add("userImgDefault", &RotateAvatar::userImgDefault);
    f.Add("maskRect", &RotateAvatar::maskRect);
}

namespace {
// The four page pictures (asset ids 41101-41104) repeat up the trail.
constexpr const char* kPagePictures[] = {"Art/match3/map/levelmap-1#41101", "Art/match3/map/levelmap-2#41102",
                                         "Art/match3/map/levelmap-3#41103", "Art/match3/map/levelmap-4#41104"};
constexpr Color kStarWon{1.f, 1.f, 1.f, 1.f}, kStarGrey{0.45f, 0.42f, 0.5f, 0.85f};
// The sway is kSwayDegrees * sin(kSwaySpeed * time): 5 degrees to either side, one full swing in
// about 3.14 seconds.
constexpr float kSwayDegrees = 5.f, kSwaySpeed = 2.f;
// Counted in the content's height, in each page's position and in Centre's scroll limit; leaving
// it out of one would shift the trail or cut off its top.
constexpr float kBottomMargin = 80.f;
// How many stages stay in view below the current one. Levels 1 and 2 have too few below them, so
// they keep the plain foot of the first page.
constexpr int kNodeOffset = 2;

// Falls back to level 1 without a match proxy, so the map still opens, with only the first stage
// unlocked.
int SavedCurrentLevel() {
    const MatchProxy* match = ProxyManager::matchProxy();
    return match ? match->Model().CurrentLevel : 1;
}
} // namespace

// ---- Stage button -----------------------------------------------------------------------------

void LevelButton::SetLevel(int level, int current) {
    // The field holds the level this button shows, while the parameter `current` is the player's
    // level. GetLevelButton and the marker both look buttons up by this field.
    currentLevel = level;
    m_current = level == current;
    const bool locked = level > current;
    if (Image* picture = mapImg.TryGet())
        picture->SetSprite(Sprites::Find(locked ? "Match/lv_locked" : "Match/hard_0"));
    if (Label* number = numberText.TryGet()) number->SetText(locked ? std::string() : std::to_string(level));
    if (Node* lock = lockedImg.TryGet()) lock->SetActive(locked);
    if (Node* glow = highlight.TryGet()) glow->SetActive(m_current);
    const MatchProxy* match = ProxyManager::matchProxy();
    const int won = match ? match->GetLevelStar(level) : 0;
    if (Node* row = stars.TryGet()) {
        // Only levels below the current one show stars. With the player at 20, button 19 has its
        // star row, 20 has the glow and 21 has the lock and no number.
        row->SetActive(!locked && !m_current);
        int j = 0;
        for (const auto& star : row->Children()) {
            if (Image* image = star->GetComponent<Image>()) image->SetColor(j < won ? kStarWon : kStarGrey);
            // Counts every child, with or without an Image, so a star's place in the row decides
            // its colour: with 2 won, places 0 and 1 are white and place 2 is grey.
            ++j;
        }
    }
}

// ---- Page -------------------------------------------------------------------------------------

void LevelMapPage::ScrollCellIndex(int idx, int current) {
    PageIndex = idx;
    // The divisor must equal the number of page pictures. Pages 0 and 4 share the first one.
    if (Image* picture = pageBg.TryGet()) picture->SetSprite(Sprites::Find(kPagePictures[idx % 4]));
    Node* anchors = nodes.TryGet();
    if (!anchors) return;
    // The numbering uses the anchors really present, while the paging sums use pageCount, so the
    // prefab needs exactly 18 anchors. Page 1 then starts at 1 * 18 + 0 + 1 = 19.
    const int count = int(anchors->Children().size());
    for (int i = 0; i < count; ++i) {
        Node& anchor = *anchors->Children()[size_t(i)];
        LevelButton* button = anchor.GetComponentInChildren<LevelButton>(true);
        if (!button) continue;
        // The buttons are remembered on the first fill; a reopened map refills the same page and
        // only renumbers them.
        if (size_t(i) >= levelButtons.size()) levelButtons.emplace_back(*button);
        button->SetLevel(idx * count + i + 1, current);
        if (button->IsCurrent()) EventManager::Instance().NotifyEvent(Constant::Event::UILevelMapCurrent, {Ref<LevelButton>(*button)});
    }
}

// For a picture stretched over its page with a centred pivot, growing by `foot` and sinking by
// half of it keeps the top edge still: 80 makes it 80 taller and 40 lower. A foot of 0 restores
// the plain fit.
void LevelMapPage::ReachDown(float foot) {
    Image* picture = pageBg.TryGet();
    if (!picture) return;
    picture->GetNode().SetSizeDelta({0.f, foot});
    picture->GetNode().SetAnchoredPosition({0.f, -foot * 0.5f});
}

// Searches by the level shown, so it finds nothing until ScrollCellIndex has numbered the page.
// Null means the stage is on another page.
LevelButton* LevelMapPage::GetLevelButton(int stage) const {
    for (const auto& ref : levelButtons)
        if (LevelButton* button = ref.TryGet(); button && button->currentLevel == stage) return button;
    return nullptr;
}

// ---- Avatar marker ----------------------------------------------------------------------------

void RotateAvatar::OnCreate() {
    const bool hasRemote = !UserProxy::UserImageRemote.empty();
    std::error_code error;
    // A remote picture wins over a local file. With the error_code overload a file system error
    // counts as no file and brings up the default picture instead of throwing.
    const bool hasFile = !hasRemote && std::filesystem::exists(UserProxy::UserImage(), error);
    if (Image* picture = userImg.TryGet()) {
        picture->GetNode().SetActive(hasRemote || hasFile);
        if (hasRemote) picture->SetSprite(SpriteAtlasManager::Instance().GetAvatarSprite(UserProxy::UserImageRemote));
    }
    if (Node* fallback = userImgDefault.TryGet()) fallback->SetActive(!hasRemote && !hasFile);
}

void RotateAvatar::Update() {
    const float dt = Clock::Instance().DeltaTime();
    m_time += dt;
    LevelButton* button = activeButton.TryGet();
    Node& marker = GetNode();
    // Also hides the marker once the saved level has moved past the one its button was numbered
    // for, until BuildPages hands it a new button.
    if (!button || button->currentLevel != SavedCurrentLevel()) {
        marker.SetAnchoredPosition({10000.f, 10000.f});   // out of sight until a page shows the current level
        return;
    }
    // The marker rides over its button as the trail scrolls; in the screen's top half it turns
    // round and hangs under it, so it never slips under the title.
    const float before = marker.LocalEuler().z;
    marker.SetWorldPosition(button->GetNode().WorldPosition());
    // Must follow the move above, as it reads the new position. Zero counts as mid-screen, so the
    // marker has to be anchored at the middle of its parent's height.
    topHalf = marker.AnchoredPosition().y > 0.f;
    // Covers a share of the remaining angle each frame, so the turn starts fast and eases out: at
    // 60 frames a second the share is 1/30, and the first step from 0 towards 180 is 6 degrees.
    groupAngleZ = LerpAngle(groupAngleZ, topHalf ? 180.f : 0.f, 2.f * dt);
    if (Node* window = maskRect.TryGet()) window->SetLocalEuler(Vec3(0.f, 0.f, -before));
    marker.SetLocalEuler(Vec3(0.f, 0.f, groupAngleZ + kSwayDegrees * std::sin(kSwaySpeed * m_time)));
}

// fmod keeps the sign of the difference, so the two corrections bring it into -180 to 180. From
// 350 to 10 the difference is -340, which becomes 20, and half way gives 360: the result is not
// wrapped back. Clamping t stops a long frame from overshooting.
float RotateAvatar::LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    return from + delta * std::clamp(t, 0.f, 1.f);
}

// ---- The map ----------------------------------------------------------------------------------

LevelMapDialog::LevelMapDialog() {
    HandleClick("CloseBtn", [this](Node*) {
        Close(true);
        if (dynamic_cast<ProcedurePuzzle*>(ProcedureBase::Current())) {
            // Leaving the puzzle from here must not route back to this map.
            if (const auto data = PuzzleMatchData::MatchData()) data->LevelSuccess = true;
            ThreeMatchUtils::BackToMain(false);
        }
        // Sent on both ways out, whether or not a puzzle was running.
        EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
    });
}

// Adding 1 before rounding up gives the spare page even when the levels fill their pages exactly:
// 36 levels make 3 pages, 100 levels make 7.
int LevelMapDialog::TotalPages(int maxLevel, int currentLevel) {
    return int(std::ceil(float(std::max(maxLevel, currentLevel)) / float(pageCount) + 1.f));
}

void LevelMapDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    m_status = m_Params && m_Params->HasKey("Status") ? m_Params->GetIntParams("Status") : 0;
    const int from = m_Params ? m_Params->GetIntParams("From") : 0;
    const int current = SavedCurrentLevel();
    // Has to be set before BuildPages and Centre, which both read it.
    totalPage = TotalPages(StaticDataManager::Instance().MaxLevel(), current);
    BuildPages(current);
    // An inactive form still gets its pages, but neither scrolls nor offers a level.
    if (GetNode().ActiveInHierarchy()) {
        StartRoutine(Centre(current), "centre");
        if (from != 0) StartRoutine(Offer(), "offer");
    }
    GLog::page_open("match3_map");
    AddEventListener(Constant::Event::OnNextZidorSlot, &LevelMapDialog::OnNextZidorSlot, "");
}

void LevelMapDialog::OnClose(bool isShutdown, const UserData& userData) { GuiForm::OnClose(isShutdown, userData); }

void LevelMapDialog::BuildPages(int current) {
    Node* content = GetRef("Content");
    Node* prefab = GetRef("PagePrefab");
    if (!content || !prefab) return;
    // A reopened map keeps its pages and adds what a longer ladder needs.
    std::vector<LevelMapPage*> pages;
    for (const auto& child : content->Children())
        if (auto* page = child->GetComponent<LevelMapPage>()) pages.push_back(page);
    // Counts entries, including a null one for a prefab without the page component, so the loop
    // ends in that case too; the later loops skip such entries.
    while (int(pages.size()) < totalPage) {
        Node& page = Instantiate(*prefab, content);
        page.SetActive(true);
        pages.push_back(page.GetComponent<LevelMapPage>());
    }
    // A strip under the first page, so its first stage stands whole above the screen's edge; the
    // first page's picture reaches down over it, so the beach runs on to the edge.
    content->SetSizeDelta({content->SizeDelta().x, kBottomMargin + kPageHeight * float(totalPage)});
    for (int i = 0; i < int(pages.size()); ++i) {
        if (!pages[size_t(i)]) continue;
        Node& node = pages[size_t(i)]->GetNode();
        // Pages beyond the present count are hidden rather than destroyed, ready for a later
        // opening.
        node.SetActive(i < totalPage);
        node.SetAnchoredPosition({0.f, kBottomMargin + kPageHeight * float(i)});   // page 0 at the bottom
        pages[size_t(i)]->ScrollCellIndex(i, current);
        pages[size_t(i)]->ReachDown(i == 0 ? kBottomMargin : 0.f);
    }
    // The avatar marks the button of the current level.
    if (RotateAvatar* avatar = GetRef<RotateAvatar>("Avatar"))
        for (LevelMapPage* page : pages)
            if (LevelButton* button = page ? page->GetLevelButton(current) : nullptr) avatar->activeButton = Ref<LevelButton>(*button);
}

// Levels 1 to 18 give page 1 and level 19 gives page 2. The result counts from 1, whereas
// ScrollCellIndex counts pages from 0.
int LevelMapDialog::PageOf(int current) { return int(std::ceil(float(current) / float(pageCount))); }

// Level 25 is on page 2, which starts at 1624; (25 - 2 - 18) * 1624 / 18 adds about 451, giving
// 2075. Level 19 yields -1 stage, about 90 below its page's start, so the end of the previous page
// stays in view.
float LevelMapDialog::TrailFoot(int current) {
    const int page = PageOf(current);
    const float start = kPageHeight * float(page - 1);
    if (current <= kNodeOffset) return start;
    // Up the page until the stage two below the current one stands at the foot.
    return start + float((current - kNodeOffset - pageCount * (page - 1)) * int(kPageHeight)) / float(pageCount);
}

Routine LevelMapDialog::Centre(int current) {
    co_await EndOfFrame();
    Node* content = GetRef("Content");
    Node* view = GetRef("ScrollView");
    if (!content || !view) co_return;
    // The furthest the content can move before its top edge would drop below the view's top. The
    // floor of 0 keeps a trail shorter than the view at rest and gives clamp a valid range.
    const float most = std::max(0.f, kBottomMargin + kPageHeight * float(totalPage) - view->Size().y);
    // First the current level's page at the foot of the screen, then, a frame later, the current
    // stage near the foot so the stages to come fill the screen.
    content->SetAnchoredPosition({0.f, -std::clamp(kPageHeight * float(PageOf(current) - 1), 0.f, most)});
    if (current <= kNodeOffset) co_return;
    co_await EndOfFrame();
    content->SetAnchoredPosition({0.f, -std::clamp(TrailFoot(current), 0.f, most)});
}

Routine LevelMapDialog::Offer() {
    const int level = SavedCurrentLevel();
    StaticDataManager::Instance().GetLevelInfo(level);   // settles a replay stage past the table
    const MatchActivity* match = ActivityManager::Match();
    if (!match || !match->IsZidor()) {
        co_await Wait(kOfferDelay);
        OpenLevelGoal(level);
        co_return;
    }
    // With the match event's slot variant the prize wheel comes first, by how the map was reached.
    const Ref<LevelMapDialog> self(*this);
    switch (static_cast<LevelStatus>(m_status)) {
        case LevelStatus::Success:
            // A success that does not unlock the wheel leaves the switch and gets the goal dialog
            // after the usual delay.
            if (match->IsUnlockSlot(level)) {
                OpenSlot(0, [self, level] {
                    if (LevelMapDialog* map = self.TryGet()) map->OpenLevelGoal(level);
                });
                co_return;
            }
            break;
        // This case and the next end the routine once the wheel is opened, so no goal dialog
        // follows from here.
        case LevelStatus::OpenFunc: OpenSlot(1, {}); co_return;
        case LevelStatus::Fail: OpenSlot(3, [] {}); co_return;
        default: break;
    }
    co_await Wait(kOfferDelay);
    OpenLevelGoal(level);
}

// The callback is moved into the parameter bag, which carries it to the wheel's form together with
// the guide type; `onClose` must not be used after that.
void LevelMapDialog::OpenSlot(int guideType, std::function<void()> onClose) {
    GuiParamsRef bag = GuiParams::Create(std::move(onClose));
    bag->AddValue("GuideType", guideType);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), static_cast<int>(UIFormType::ZidorSlotDialog), GuiParams::AsUserData(bag));
}

// The callback runs on Play, possibly long after this returns. The entry cost is therefore worked
// out inside it, at the moment of entering, and not when the dialog is offered.
void LevelMapDialog::OpenLevelGoal(int currentLevel) {
    Ref<LevelMapDialog> self(*this);
    ThreeMatchUtils::OpenLevelGoalWithActivity(
        currentLevel,
        [self, currentLevel](const std::vector<std::any>&) {
            if (LevelMapDialog* map = self.TryGet()) map->EnterMatch(currentLevel);
            else {
                // The map closed under the dialog: enter all the same.
                const auto cost = ThreeMatchUtils::LevelEntryCost();
                PuzzleMatchData::CreateLevelMatchData(currentLevel, cost.empty() ? 0 : 1, false);
                ThreeMatchUtils::EnterMatch(cost, nullptr, true);
            }
        },
        {});
    GLog::match3_normal_popup(currentLevel, 2);
}

// One reading of the cost serves both the match data and the entry itself, so the two agree. The
// data records 0 for a free entry and 1 otherwise, and is created before the level is tried.
void LevelMapDialog::EnterMatch(int currentLevel) {
    const auto cost = ThreeMatchUtils::LevelEntryCost();
    PuzzleMatchData::CreateLevelMatchData(currentLevel, cost.empty() ? 0 : 1, false);
    // A level whose file does not load is refused before anything is charged; the map stays.
    if (ThreeMatchUtils::EnterMatch(cost, nullptr, true)) Close(true);
}

void LevelMapDialog::OnNextZidorSlot(const EventArgs&) {
    // The wheel's opening guide, then the level the ladder stands at.
    const int level = SavedCurrentLevel();
    // The level is captured before the wheel opens, so the goal dialog shows that level even if
    // progress changes meanwhile. If the map is gone when the wheel closes, nothing opens.
    const Ref<LevelMapDialog> self(*this);
    OpenSlot(1, [self, level] {
        if (LevelMapDialog* map = self.TryGet()) map->OpenLevelGoal(level);
    });
}

} // namespace brindle
