/*
 * Fills the participants' cells from their MatchPlayerData and moves them, and runs the meter that
 * counts red candies towards a booster. UpdateUI binds a participant in the base cell; the
 * knockout and co-op cells call that first, then overwrite what they show differently, and later
 * refreshes reread the same shared record. Parts are looked up by node path at each use, and a
 * missing one is skipped. The meter needs InitBtn before SetRedCandy, because the charge it
 * divides by comes from the match data. Its animated and immediate paths both draw through Place.
 */
#include "game/competitions/pvp/MatchPlayerCell.h"

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/core/SpriteAtlasManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/hud/GameUi.h"
#include "game/ui/widgets/UIGrayGroup.h"

#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace brindle {

// The field lists are empty because these components find their parts by path at run time.
// Renaming a node in a layout therefore raises no error here: that part just stops updating.
BRINDLE_REGISTER_COMPONENT(MatchPlayerCell, "MatchPlayerCell", [](FieldList<MatchPlayerCell>&) {});
BRINDLE_REGISTER_COMPONENT(PVPPlayerCell, "PVPPlayerCell", [](FieldList<PVPPlayerCell>&) {});
BRINDLE_REGISTER_COMPONENT(CoOpPlayerCell, "CoOpPlayerCell", [](FieldList<CoOpPlayerCell>&) {});
BRINDLE_REGISTER_COMPONENT(PVPBoosterBtn, "PVPBoosterBtn", [](FieldList<PVPBoosterBtn>&) {});

namespace {
// The cut length plus the two dots comes to 7, so a shortened name is no longer than the longest
// one shown whole.
constexpr size_t kLongestName = 7, kCutName = 5;
constexpr float kChargedPunch = 1.15f, kPunchSeconds = 0.12f;
constexpr float kSparkFrom = 0.1f;

// The head colours of the cells, by the participant's frame colour 1 to 8.
const Color kHeads[8] = {
    Color::FromRgb(0xF25C93), Color::FromRgb(0x7B4BB7), Color::FromRgb(0x3CC9A0), Color::FromRgb(0xFFC23C),
    Color::FromRgb(0x52B6F2), Color::FromRgb(0xFF6B5E), Color::FromRgb(0xFFD9E4), Color::FromRgb(0x4A2545),
};

// The code points of a UTF-8 text, so a name is cut between characters.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so that character takes 2
        // bytes. Whatever matches no shorter form counts as 4, and substr stops at the end of the
        // text, so a sequence broken off there is not read past.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}
template <class T> T* Child(const Node& root, std::string_view path) {
    Node* node = root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}
} // namespace

std::string ShortPlayerName(const std::string& name) {
    const std::vector<std::string> chars = CodePoints(name);
    // Counts characters, not bytes: "Brindle" has 7 and stays whole, "Brindles" has 8 and becomes
    // "Brind..".
    if (chars.size() <= kLongestName) return name;
    std::string cut;
    for (size_t i = 0; i < kCutName; ++i) cut += chars[i];
    return cut + "..";
}

// ---- The base cell --------------------------------------------------------------------------------

template <class T> T* MatchPlayerCell::Part(std::string_view path) const {
    Node* node = GetNode().Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

void MatchPlayerCell::SetPartText(std::string_view path, const std::string& text) const {
    if (Label* label = Part<Label>(path)) label->SetText(text);
}

void MatchPlayerCell::SetNameText(const std::string& name) const {
    if (Label* label = Part<Label>("PlayerName")) {
        label->SetRichTextEnabled(false);
        label->SetText(name);
    }
}

// Id 0 is the player, so an unbound cell answers -1 instead.
int MatchPlayerCell::PlayerId() const { return m_PlayerData ? m_PlayerData->PlayerId : -1; }

Node* MatchPlayerCell::ExPoint() const { return GetNode().Find("ExPoint"); }

void MatchPlayerCell::UpdateUI(std::shared_ptr<MatchPlayerData> player) {
    m_PlayerData = std::move(player);
    // A null participant unbinds the cell but leaves the old name, picture and score on screen.
    if (!m_PlayerData) return;
    GetNode().SetName(fmt::format("Player_{}", m_PlayerData->PlayerId));
    SetNameText(m_PlayerData->PlayerName);
    if (Image* icon = Part<Image>("Head/PlayerIcon"))
        if (SpritePtr sprite = SpriteAtlasManager::Instance().GetAvatarSprite(m_PlayerData->IconId)) icon->SetSprite(std::move(sprite));
    // Colours count from 1 and wrap in both directions: 1 and 9 give entry 0, while 0 gives -1,
    // then 7. The added 8 keeps a negative remainder from becoming a huge index.
    if (Image* head = Part<Image>("Head")) head->SetColor(kHeads[static_cast<size_t>(((m_PlayerData->RndColorId - 1) % 8 + 8) % 8)]);
    SetPartText("PlayerGrade", Format(LocalizationUtils::GetString(24101, "Level {0}"), m_PlayerData->level));
    SetPartText("PlayerScore", std::to_string(m_PlayerData->Score));
}

// ---- The knockout's cell --------------------------------------------------------------------------

void PVPPlayerCell::UpdateUI(std::shared_ptr<MatchPlayerData> player) {
    MatchPlayerCell::UpdateUI(std::move(player));
    // The base has already stored the pointer, and the overrides below read it, so a null
    // participant has to stop here.
    if (!m_PlayerData) return;
    UpdatePlayer();
    int index = 0;
    GetNode().SetAnchoredPosition(PuzzleMatchData::GetPlayerAnchoredPos(*m_PlayerData, index));
    // Keeps the index that went through the position lookup, so the record and the cell's place
    // agree.
    m_PlayerData->IndexOf = index;
    // The base call wrote the full name; this replaces it with the shortened one.
    SetNameText(ShortPlayerName(m_PlayerData->PlayerName));
    // Must follow UpdatePlayer, which may have just shown the tag: RemainMoves starts at 0, so
    // Done() is true until a round has been loaded.
    if (Node* done = GetNode().Find("DoneTag")) done->SetActive(false);
}

void PVPPlayerCell::UpdatePlayer() {
    if (!m_PlayerData) return;
    // Being knocked out outranks being done: the score is blanked and the done tag stays hidden
    // even with no moves left.
    const bool out = m_PlayerData->Eliminate;
    if (Node* mark = GetNode().Find("Eliminate")) mark->SetActive(out);
    SetPartText("PlayerScore", out ? std::string() : std::to_string(m_PlayerData->Score));
    if (Node* done = GetNode().Find("DoneTag")) done->SetActive(!out && m_PlayerData->Done());
    SetGrey(out);
}

void PVPPlayerCell::SetGrey(bool grey) {
    if (UIGrayGroup* group = GetNode().GetComponent<UIGrayGroup>()) group->SetGray(grey);
}

// Plays the knocked-out look without touching the participant's Eliminate flag, which must be set
// separately or the next UpdatePlayer undoes the mark and the grey. Unlike UpdatePlayer it also
// clears the name.
void PVPPlayerCell::DoEliminate() {
    if (Node* mark = GetNode().Find("Eliminate")) mark->SetActive(true);
    SetPartText("PlayerScore", "");
    SetNameText("");
    if (Node* done = GetNode().Find("DoneTag")) done->SetActive(false);
    SetGrey(true);
    const Vec2 at = GetNode().AnchoredPosition();
    Tween::MoveAnchored(Ref<Node>(GetNode()), Vec2{at.x, kEliminateDrop}, kEliminateSeconds).SetOwner(*this);
}

void PVPPlayerCell::DoPath(Vec2 target, std::function<void()> done) {
    MoveFinish = false;
    // Constant speed, so the time follows the distance: 325 units at 650 a second take half a
    // second.
    const float seconds = glm::length(target - GetNode().AnchoredPosition()) / MoveSpeed;
    Tween::MoveAnchored(Ref<Node>(GetNode()), target, seconds)
        .SetOwner(*this)
        .OnComplete([self = Ref<PVPPlayerCell>(*this), target, done = std::move(done)] {
            // The cell may be gone by the time the slide completes, so it is looked up again. The
            // caller's callback runs either way, which lets a caller that counts arrivals finish
            // its count.
            if (PVPPlayerCell* cell = self.TryGet()) {
                cell->MoveFinish = true;
                cell->GetNode().SetAnchoredPosition(target);
            }
            if (done) done();
        });
}

// ---- The co-op cell ---------------------------------------------------------------------------------

void CoOpPlayerCell::UpdateUI(std::shared_ptr<MatchPlayerData> player) {
    MatchPlayerCell::UpdateUI(std::move(player));
    if (!m_PlayerData) return;
    SetNameText(ShortPlayerName(m_PlayerData->PlayerName));
    UpdateScore();
}

void CoOpPlayerCell::UpdateScore() {
    if (m_PlayerData) SetPartText("PlayerScore", std::to_string(m_PlayerData->Score));
}

// ---- The red-candy meter ------------------------------------------------------------------------------

void PVPBoosterBtn::OnCreate() {
    // The handler reads onClick at the moment of the tap, so onClick may be set or replaced after
    // creation, and a tap with none set does nothing.
    if (AnimatedButton* button = GetNode().GetComponent<AnimatedButton>())
        button->onClick = [self = Ref<PVPBoosterBtn>(*this)] {
            if (PVPBoosterBtn* btn = self.TryGet(); btn && btn->onClick) btn->onClick();
        };
}

void PVPBoosterBtn::InitBtn(std::shared_ptr<PuzzleMatchData> data) {
    m_PVPMatchData = std::move(data);
    // Without match data, or with no boosters picked, the count is 0 and every icon group is
    // hidden.
    const size_t count = m_PVPMatchData ? m_PVPMatchData->SelectedBoostersWithDefault.size() : 0;
    // Group i holds i + 1 icons; only the group the size of the picked boosters shows.
    if (Node* groups = GetNode().Find("Boosters"))
        for (size_t g = 0; g < groups->ChildCount(); ++g) {
            Node& group = groups->Child(g);
            const bool shown = g + 1 == count;
            group.SetActive(shown);
            if (!shown) continue;
            for (size_t i = 0; i < group.ChildCount() && i < count; ++i)
                if (Image* icon = group.Child(i).GetComponent<Image>()) {
                    const std::string sprite = "Item/" + BoosterHelper::GetSpriteByBooster(m_PVPMatchData->SelectedBoostersWithDefault[i]).name;
                    if (Sprites::Exists(sprite)) icon->SetSprite(Sprites::Find(sprite));
                }
        }
    for (const char* fx : {"Spark", "FullPower"})
        if (Node* node = GetNode().Find(fx)) node->SetActive(false);
    m_fill = 0.f;
    if (Image* meter = Child<Image>(GetNode(), "Meter/Fill")) meter->SetFillAmount(0.f);
}

void PVPBoosterBtn::SetRedCandy(int candyNum, bool animate, std::function<void()> done) {
    const int charge = m_PVPMatchData ? m_PVPMatchData->PVPRedCandy2Booster : 0;
    // A charge of 0 leaves the meter empty instead of dividing by zero; 3 candies of 12 give 0.25.
    const float target = charge > 0 ? static_cast<float>(candyNum) / static_cast<float>(charge) : 0.f;
    if (Label* count = Child<Label>(GetNode(), "Count")) count->SetText(fmt::format("{}/{}", candyNum, charge));
    // Only growth is animated. A falling meter, as when the count goes back to 0, jumps straight
    // to its new fill.
    if (target > m_fill && animate) {
        // Ends the earlier fill first, or two tweens would write the meter in turn. The new one
        // starts from m_fill, wherever the old one had got to, and a rise from 0.25 to 0.75 takes
        // 0.6 seconds.
        m_tween.Kill();
        const Ref<PVPBoosterBtn> self(*this);
        m_tween = Tween::Fill([self] { const PVPBoosterBtn* b = self.TryGet(); return b ? b->m_fill : 0.f; },
                              [self](float v) { if (PVPBoosterBtn* b = self.TryGet()) b->Place(v, false, false); }, target,
                              (target - m_fill) * kFillSeconds)
                      .SetOwner(*this)
                      .OnComplete([self, target, done] {
                          if (PVPBoosterBtn* b = self.TryGet()) b->Place(target, target >= 1.f, target >= 1.f);
                          if (done) done();
                      });
        return;
    }
    m_tween.Kill();
    // m_fill still holds the old fill while the arguments are worked out, so a meter that was
    // already full does not bounce again.
    Place(target, target >= 1.f, target > m_fill && target >= 1.f);
    if (done) done();
}

void PVPBoosterBtn::Place(float fill, bool charged, bool trigger) {
    m_fill = fill;
    Image* meter = nullptr;
    if (Node* node = GetNode().Find("Meter/Fill")) meter = node->GetComponent<Image>();
    if (meter) meter->SetFillAmount(fill);
    if (Node* spark = GetNode().Find("Spark")) {
        const float width = meter ? meter->GetNode().GetRect().width : 0.f;
        // The spark follows the edge of the fill with a fixed offset: on a meter 216 wide, half
        // full, x is 108 - 108 = 0. It is hidden below a tenth and at full.
        spark->SetAnchoredPosition(Vec2{width * fill + kSparkOffset, 1.f});
        spark->SetActive(fill >= kSparkFrom && fill < 1.f);
    }
    if (Node* full = GetNode().Find("FullPower")) full->SetActive(fill >= 1.f);
    // Replaces the "n/N" text that SetRedCandy wrote. The animated steps pass false, so the
    // numbers stay readable until the fill arrives.
    if (charged)
        if (Label* count = Child<Label>(GetNode(), "Count")) count->SetText(LocalizationUtils::GetString(kChargedKey, "Ready!"));
    if (trigger) {
        // The charged button answers with a bounce.
        const Ref<Node> node(GetNode());
        SequenceHandle punch = Tween::Sequence();
        punch.Append(Tween::Scale(node, kChargedPunch, kPunchSeconds)).Append(Tween::Scale(node, 1.f, kPunchSeconds));
        punch.SetOwner(*this);
    }
}

} // namespace brindle
