/*
 * The gift box is driven by its rig: `OnOpen` reads the boosters, dresses the pictures and plays
 * the fly-in, whose named events bring the contents into view through `OnBoxNotice`. When the
 * fly-in completes, the box idles while the `HandOver` routine passes the gifts to the opener's
 * "AddBooster" delegate, then plays the fly-out, whose completion closes the form. `m_boosters`
 * and `boosterNum` are set on opening and read by the later steps. The information dialog is
 * independent of all this and takes the streak count from `MatchProxy` when it opens.
 */
#include "game/match3/flow/ContinueWinDialogs.h"

#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigTrackEntry.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ContinueWinAnimationDialog, "ContinueWinAnimationDialog", [](FieldList<ContinueWinAnimationDialog>& f) {
    f.Add("feiru", &ContinueWinAnimationDialog::feiru).Add("idle", &ContinueWinAnimationDialog::idle).Add("feichu", &ContinueWinAnimationDialog::feichu);
});
BRINDLE_REGISTER_COMPONENT(ContinueWinInfoDialog, "ContinueWinInfoDialog", [](FieldList<ContinueWinInfoDialog>&) {});

namespace {
// Indexed by booster count minus one, so a caller must pass a count of 1 to 3. With two boosters
// the second picture is "Two/B2".
constexpr const char* kLayouts[] = {"One", "Two", "Three"};

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}
} // namespace

// ---- The gift box -----------------------------------------------------------------------------

std::string ContinueWinAnimationDialog::PictureTag(int count, int index) { return fmt::format("{}/B{}", kLayouts[count - 1], index + 1); }

// Any type without its own case is drawn as the bomb, so a picture always gets a sprite name.
std::string ContinueWinAnimationDialog::SpriteOf(PuzzleBoosterType type) {
    switch (type) {
        case PuzzleBoosterType::BoardRainbow: return "PuzzleTile/Rainbow";
        case PuzzleBoosterType::BoardHorizontalBomb: return "PuzzleTile/RocketHorizontal";
        case PuzzleBoosterType::BoardVerticalBomb: return "PuzzleTile/RocketVertical";
        case PuzzleBoosterType::BoardFirework: return "PuzzleTile/Firework";
        default: return "PuzzleTile/Bomb";
    }
}

void ContinueWinAnimationDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    m_boosters = m_Params ? m_Params->GetAnyParams<std::vector<PuzzleBoosterType>>("Boosters") : std::vector<PuzzleBoosterType>{};
    // There are layouts for at most three gifts, so of a longer list only the first three are
    // shown and handed over.
    boosterNum = std::clamp(int(m_boosters.size()), 0, 3);
    // Everything starts hidden; the rig's events decide when the contents appear.
    for (const char* tag : {"One", "Two", "Three", "Hezi", "Gaizi"}) Show(GetRef(tag), false);
    Node* box = GetRef("Box");
    // All three layouts are dressed, although only the one matching `boosterNum` is shown later. A
    // slot past the end of the list keeps its sprite: with two boosters, "Three/B3" is left as it
    // was.
    for (int count = 1; count <= 3; ++count)
        for (int i = 0; i < count; ++i)
            if (Node* picture = box ? box->Find("Hezi/" + PictureTag(count, i)) : nullptr) {
                picture->SetActive(true);
                if (i < int(m_boosters.size()))
                    if (Image* image = picture->GetComponent<Image>()) image->SetSprite(Sprites::Find(SpriteOf(m_boosters[size_t(i)])));
            }
    RigRenderer* rig = GetRef<RigRenderer>("BoxAnim");
    if (!rig) return;
    if (!rig->Data() && !rig->rigAsset.IsEmpty()) rig->SetData(RigLibrary::Get(rig->rigAsset.path));
    if (!rig->Data()) return;
    rig->SetSkin("default");   // the set-up pose, every track cleared
    Ref<ContinueWinAnimationDialog> self(*this);
    if (RigState* state = rig->State()) {
        if (m_boxListener >= 0) state->listeners.Remove(m_boxListener);
        // This listener sits on the rig's state, not on one track entry, so its id is kept to
        // remove it by; otherwise opening again would handle each event twice. The lambda holds a
        // `Ref` because a notice may come after the dialog is gone.
        m_boxListener = state->listeners.Add(*this, [self](const RigNotice& notice) {
            if (ContinueWinAnimationDialog* dialog = self.TryGet()) dialog->OnBoxNotice(notice);
        });
    }
    auto flyIn = rig->Play(feiru, false);
    // This one sits on the fly-in's own entry, so the looping idle that follows cannot start the
    // hand-over again.
    flyIn->listeners.Add(*this, [self](const RigNotice& notice) {
        if (notice.kind != RigNoticeKind::Complete) return;
        ContinueWinAnimationDialog* dialog = self.TryGet();
        RigRenderer* box = dialog ? dialog->GetRef<RigRenderer>("BoxAnim") : nullptr;
        if (!box) return;
        box->Play(dialog->idle, true);
        dialog->ReplaceRoutine("handOver", dialog->HandOver());
    });
}

void ContinueWinAnimationDialog::OnBoxNotice(const RigNotice& notice) {
    if (notice.kind != RigNoticeKind::Event || !notice.event) return;
    if (notice.event->name == "chuxiangaizi") {
        Show(GetRef("Hezi"), true);
        // With no boosters there is no layout to pick, and `boosterNum - 1` would index before the
        // array.
        if (boosterNum >= 1) Show(GetRef(kLayouts[boosterNum - 1]), true);
        Show(GetRef("Gaizi"), true);
    } else if (notice.event->name == "yincanggaizi") {
        Show(GetRef("Gaizi"), false);
    }
}

void ContinueWinAnimationDialog::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    if (RigRenderer* rig = GetRef<RigRenderer>("BoxAnim")) {
        if (RigState* state = rig->State(); state && m_boxListener >= 0) state->listeners.Remove(m_boxListener);
        if (rig->Data()) rig->SetSkin("default");
    }
    // Back to "no listener", so the next `OnOpen` does not try to remove an id that is already
    // gone.
    m_boxListener = -1;
}

// Each gift goes to its candy on the board, a second apart; then the box flies away and the form closes.
Routine ContinueWinAnimationDialog::HandOver() {
    // With three gifts the delegate is called about 0.2, 1.2 and 2.2 s after the box starts
    // idling, and the fly-out starts at about 3.2 s, since the pause also follows the last gift.
    co_await Wait(kHandOverWait);
    const GuiParamsDelegate add = m_Params ? m_Params->GetDelegage("AddBooster") : GuiParamsDelegate{};
    Node* box = GetRef("Box");
    for (int i = 0; i < boosterNum; ++i) {
        Node* picture = box ? box->Find("Hezi/" + PictureTag(boosterNum, i)) : nullptr;
        // The gift's flight starts where its picture stands; without a picture the box's own place
        // serves, and without a box the origin.
        const Vec3 at = picture ? picture->WorldPosition() : (box ? box->WorldPosition() : Vec3(0.f));
        // The delegate gets the gift's index as an `int` and its world position as a `Vec3`, in
        // that order and as those types. The index counts in the "Boosters" list the opener
        // passed.
        if (add) add({std::any(i), std::any(at)});
        Show(picture, false);
        if (i == boosterNum - 1) Show(GetRef("Hezi"), false);
        co_await Wait(kBetweenBoosters);
    }
    RigRenderer* rig = GetRef<RigRenderer>("BoxAnim");
    // Without a rig there is no fly-out whose completion could close the form, so it closes here.
    if (!rig) {
        Close(true);
        co_return;
    }
    Ref<ContinueWinAnimationDialog> self(*this);
    auto flyOut = rig->Play(feichu, false);
    flyOut->listeners.Add(*this, [self](const RigNotice& notice) {
        if (notice.kind != RigNoticeKind::Complete) return;
        if (ContinueWinAnimationDialog* dialog = self.TryGet()) dialog->Close(true);
    });
}

// ---- The information dialog -------------------------------------------------------------------

ContinueWinInfoDialog::ContinueWinInfoDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("PlayBtn", [this](Node*) { Close(); });
}

void ContinueWinInfoDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const MatchProxy* match = ProxyManager::matchProxy();
    const int count = match ? match->Model().ContinueWinCnt : 0;
    // Without a streak, or without a proxy to ask, there is nothing to mark and the dialog closes
    // as soon as it opens.
    if (count < 1) {
        Close(true);
        return;
    }
    for (int i = 1; i <= 3; ++i) Show(GetRef(fmt::format("Toggle{}", i)), count == i);
}

} // namespace brindle
