/*
 * Runs the overlay for one guided move on the merge board. ExecuteSwipGuide stores the step, then
 * cuts the holes, starts the paw and shows the text, all three reading the stored step. Board
 * points reach the form through BoardToForm, so holes and paw share one space measured from the
 * form's centre. The paw is either a drag loop, run by a routine that plays rig clips and a move
 * tween, or a looping tap clip, and KillFinger stops both. The form also ticks its guide tree
 * while it is open.
 */
#include "game/home/tutorial/PuzzleTutorialForm.h"

#include "game/core/TransformUtility.h"
#include "game/home/tutorial/GuideMask.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/GuiEventListener.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/rig/RigRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "framework/BehaviourTree.h"

#include <cmath>
#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(PuzzleTutorialForm, "PuzzleTutorialForm", [](FieldList<PuzzleTutorialForm>&) {});

void PuzzleTutorialForm::OnInit(const UserData& userData) {
    GuiForm::OnInit(userData);
    // Keeps the mask's own colour before a step touches it: CreateMultiRect sets the alpha to 0
    // for its fade, so the tint must come from this copy.
    if (Image* mask = GetRef<Image>("RevertMask")) m_MaskColor = mask->GetColor();
}

void PuzzleTutorialForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    // The holes are fractions of this size. Until it is known TileHoles gets a zero size and
    // returns no holes.
    const Vec2 size = GetNode().Size();
    totalwidth = size.x;
    totalheight = size.y;
}

void PuzzleTutorialForm::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    KillFinger();
    if (bhTree) BehaviourTree::Dispose(std::move(bhTree));
}

void PuzzleTutorialForm::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    GuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (bhTree) bhTree->Update(elapsedSeconds, realElapsedSeconds);
}

void PuzzleTutorialForm::StartGraph(Blackboard* newParentBlackboard) {
    if (bhTree) bhTree->Start(Ref<Object>(*this), newParentBlackboard);
}

void PuzzleTutorialForm::ExecuteSwipGuide(std::shared_ptr<PzTuStepData> stepData) {
    // The old paw stops first, while its routine still belongs to the step being replaced. The
    // three calls after the assignment read m_stepData, so it has to be set before them.
    KillFinger();
    m_stepData = std::move(stepData);
    CreateMultiRect();
    StartFingerAnim();
    ShowDescription();
}

void PuzzleTutorialForm::ChessboardHandle() {
    // Dropping the step makes StepData() null, which tells callers that no move is being guided.
    m_stepData.reset();
    CleanAll();
}

void PuzzleTutorialForm::CleanAll() {
    for (const char* tag : {"Empty4Raycast", "CandyGuide", "Description", "Finger"})
        if (Node* node = GetRef(tag)) node->SetActive(false);
    KillFinger();
}

void PuzzleTutorialForm::KillFinger() {
    // Nothing to undo before the first paw has started. The callers therefore set m_fingerStarted
    // before they start a loop or a tap clip, or a later call would leave it running.
    if (!m_fingerStarted) return;
    if (RigRenderer* rig = GetRef<RigRenderer>("FingerRig")) {
        // Clearing the tracks alone leaves the bones where the last clip put them, so the rig also
        // goes back to its setup pose and the next clip starts from there.
        if (RigState* state = rig->State()) state->ClearTracks();
        if (Rig* body = rig->GetRig()) body->SetToSetupPose();
    }
    // The loop goes first, as it is the one that creates new sequences; then the move still in
    // flight is killed.
    m_fingerLoop.Stop();
    m_sequence.Kill();
}

// ---- Holes --------------------------------------------------------------------------------------

namespace {
// A board position in the world: the board keeps them in its tile root's space.
Vec3 TileWorld(const MergeGame& game, int index) {
    // The index is not checked here. AddTiles makes sure that positions 0 and 1 exist, and
    // StartFingerAnim compares its indices with the count.
    const Vec3 local = game.tilePositions[static_cast<size_t>(index)];
    const Node* root = game.tileRoot.TryGet();
    return root ? root->TransformPoint(local) : local;
}
} // namespace

Vec2 PuzzleTutorialForm::BoardToForm(Vec3 world) const {
    const MergeGame* game = MergeGame::Instance();
    const Camera* boardCamera = game ? game->mainCamera.TryGet() : nullptr;
    // Goes from the board camera's view to the UI camera's and into this form's rectangle. The
    // origin is the form's centre, which is why TileHoles adds 0.5 to get fractions.
    return TransformUtility::WorldToScreenPointsDiffrentCamera(boardCamera, TransformUtility::UICamera(), GetNode(), world);
}

void PuzzleTutorialForm::CreateMultiRect() {
    if (Image* mask = GetRef<Image>("RevertMask")) {
        Color start = m_MaskColor;
        start.a = 0.f;
        mask->SetColor(start);
        // The step gives the dim as 0 to 255: the default 230 becomes about 0.9. The fade starts
        // from a clear mask, so each step darkens anew.
        const float alpha = static_cast<float>(m_stepData ? m_stepData->MaskAlpha : 230) / 255.f;
        Tween::Fade(Ref<Graphic>(*mask), alpha, kMaskFadeSeconds).SetOwner(*this);
    }
    if (Node* group = GetRef("CandyGuide")) group->SetActive(true);
    MultiRect* veil = GetRef<MultiRect>("MultiRect");
    if (!veil) return;
    // Off while its holes are rebuilt, on again: the mask takes the new mesh at once.
    veil->Clear();
    veil->SetEnabled(false);
    if (m_stepData) AddTiles(m_stepData->highlightTiles);
    veil->SetEnabled(true);
}

std::vector<brindle::Rect> PuzzleTutorialForm::TileHoles(const std::vector<int>& tiles, Vec2 p0, Vec2 p1, Vec2 bag, Vec2 formSize, int width) {
    std::vector<brindle::Rect> holes;
    if (tiles.empty() || formSize.x <= 0.f || formSize.y <= 0.f || width <= 0) return holes;
    // One cell is the distance between the first two positions. Taking the larger of the two
    // differences, without sign, works whichever way they are laid out.
    const float cell = std::max(std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y));
    const float cw = cell / formSize.x, ch = cell / formSize.y;
    // The lower left corner of tile 0's cell. With a form of 1000 x 2000, p0 (-300, 400) and p1
    // (-200, 400), the cell is 100, cw 0.1, ch 0.05, and the corner is (0.15, 0.675).
    const float ox = (p0.x - cell / 2.f) / formSize.x + 0.5f, oy = (p0.y - cell / 2.f) / formSize.y + 0.5f;
    for (int t : tiles) {
        if (t >= 0) {
            // Columns go right and rows go down, while y grows upwards, hence the minus. In the
            // example above with 7 columns, tile 9 is column 2, row 1, and its hole starts at
            // (0.35, 0.625).
            holes.push_back({ox + cw * static_cast<float>(t % width), oy - ch * static_cast<float>(t / width), cw, ch});
        } else {
            // A negative entry is the bag. Its hole is 1.2 cells wide, so stepping back 0.6 cells
            // centres it on the button; change kBagHoleCells and this 0.6 together.
            holes.push_back({bag.x / formSize.x + 0.5f - 0.6f * cw, bag.y / formSize.y + 0.5f - 0.6f * ch, kBagHoleCells * cw,
                             kBagHoleCells * ch});
        }
    }
    return holes;
}

void PuzzleTutorialForm::AddTiles(const std::vector<int>& tiles) {
    MergeGame* game = MergeGame::Instance();
    MultiRect* veil = GetRef<MultiRect>("MultiRect");
    if (!game || !veil || tiles.empty() || game->tilePositions.size() < 2) return;
    const Vec2 p0 = BoardToForm(TileWorld(*game, 0));
    const Vec2 p1 = BoardToForm(TileWorld(*game, 1));
    Vec2 bag{0.f};
    if (MergeUI* ui = game->mergeUI.TryGet())
        if (Button* button = ui->btnBag.TryGet()) {
            // The bag button belongs to the merge UI, so its position is read through the game's
            // UI camera and not through BoardToForm, which uses the board's camera.
            bag = TransformUtility::WorldToScreenPointsDiffrentCamera(game->uiCamera, TransformUtility::UICamera(), GetNode(),
                                                                      button->GetNode().WorldPosition());
        }
    for (const brindle::Rect& hole : TileHoles(tiles, p0, p1, bag, {totalwidth, totalheight}, MergeGame::Width())) veil->AddRect(hole);
}

// ---- The paw ------------------------------------------------------------------------------------

void PuzzleTutorialForm::StartFingerAnim() {
    Node* finger = GetRef("Finger");
    Node* veilNode = GetRef("MultiRect");
    const std::shared_ptr<PzTuStepData> step = m_stepData;
    if (!step) return;
    const int a = step->swapTileIndexA, b = step->swapTileIndexB;
    // A highlight step, or one without a start tile, has no paw. The veil listens for clicks
    // instead, and the handler asks the manager for the step at the time of the tap, so it acts
    // only if that step is a highlight.
    if (step->onlyHighligh || a < 0) {
        if (finger) finger->SetActive(false);
        if (veilNode)
            GuiEventListener::Get(*veilNode).onClick = [](Node&) {
                TutorialManager& manager = TutorialManager::Instance();
                if (manager.currentStepData && manager.currentStepData->onlyHighligh) manager.ChessboardHandle();
            };
        return;
    }
    // A step with a paw removes the listener that an earlier highlight step may have left on the
    // veil.
    if (veilNode)
        if (GuiEventListener* listener = veilNode->GetComponent<GuiEventListener>()) listener->Destroy();
    if (!finger) return;
    finger->SetActive(true);
    m_sequence.Kill();
    MergeGame* game = MergeGame::Instance();
    if (!game) return;
    const auto count = static_cast<int>(game->tilePositions.size());
    // Different tiles mean a drag, equal ones a tap. Only the upper bound is tested: a negative
    // `a` has returned above, and a negative `b` means the bag.
    if (a != b) {
        if (a >= count || b >= count) return;
        const Vec2 s = BoardToForm(TileWorld(*game, a));
        Vec3 endWorld = b >= 0 ? TileWorld(*game, b) : Vec3(0.f);
        if (b < 0)
            if (Node* bag = game->coliderBag.TryGet()) endWorld = bag->WorldPosition();
        const Vec2 e = BoardToForm(endWorld);
        // The offset shifts the paw's node so that it points at the tile: a tile at (110, 450)
        // puts the node at (100, 300). Start and end get the same shift, so the path keeps its
        // direction.
        finger->SetLocalPosition(Vec3(s - m_offset, 0.f));
        // Stops the previous loop before the new one replaces its handle, so one loop runs at a
        // time.
        KillFinger();
        m_fingerStarted = true;
        ++m_loopsStarted;
        m_fingerLoop = StartRoutine(ShowEnterFingerAnimation(Ref<PuzzleTutorialForm>(*this), s - m_offset, e - m_offset));
        return;
    }
    if (a != 0 && a < count) {
        finger->SetLocalPosition(Vec3(BoardToForm(TileWorld(*game, a)) - m_offset, 0.f));
        KillFinger();
        m_fingerStarted = true;
        if (RigRenderer* rig = GetRef<RigRenderer>("FingerRig")) rig->Play("Click_Loop", true);
    }
}

// One pass is a 0.1 s pause, the press clip, the 0.5 s move, the release clip and a 0.2 s pause.
// It is static and holds a Ref, so it can find out after a wait that the form is gone and end
// itself.
Routine PuzzleTutorialForm::ShowEnterFingerAnimation(Ref<PuzzleTutorialForm> self, Vec2 startPos, Vec2 endPos) {
    while (true) {
        PuzzleTutorialForm* form = self.TryGet();
        Node* finger = form ? form->GetRef("Finger") : nullptr;
        RigRenderer* rig = form ? form->GetRef<RigRenderer>("FingerRig") : nullptr;
        if (!finger) co_return;
        finger->SetLocalPosition(Vec3(startPos, 0.f));
        co_await Wait(0.1f);
        if (rig) {
            RigTrackEntryPtr enter = rig->Play("Click_Enter", false);
            // A missing entry ends the wait at once, so a rig without this clip does not hold up
            // the loop. HasEnded covers a clip that is cut off before it completes.
            co_await Until([enter] { return !enter || enter->CompletedLoops() > 0 || enter->HasEnded(); });
            rig->Play("Idle_Hand", true);
        }
        if (!(form = self.TryGet())) co_return;
        form->m_sequence = Tween::Sequence();
        form->m_sequence.Append(Tween::MoveLocal(Ref<Node>(*finger), Vec3(endPos, 0.f), moveTime)).SetOwner(*form);
        // Waits by time and not on the sequence, so the pass goes on even if the sequence was
        // killed.
        co_await Wait(moveTime);
        if (rig) {
            RigTrackEntryPtr exit = rig->Play("Click_Exit", false);
            co_await Until([exit] { return !exit || exit->CompletedLoops() > 0 || exit->HasEnded(); });
        }
        co_await Wait(0.2f);
    }
}

void PuzzleTutorialForm::ShowDescription() {
    Node* box = GetRef("Description");
    if (!box || !m_stepData) return;
    // Without a key the step's plain text is shown as it is.
    const std::string text = m_stepData->localizationKey.empty() ? m_stepData->guideTips
                                                                 : LocalizationUtils::GetString(m_stepData->localizationKey, m_stepData->guideTips);
    if (text.empty()) {
        box->SetActive(false);
        return;
    }
    box->SetAnchoredPosition(m_stepData->anchoredPosition);
    box->SetActive(true);
    // Starts small and grows to full size in 0.3 s; OutBack overshoots a little before it settles.
    box->SetLocalScale(Vec3(0.3f));
    Tween::Scale(Ref<Node>(*box), 1.f, 0.3f).SetEase(Ease::OutBack).SetOwner(*this);
    if (Label* tips = GetRef<Label>("Tips")) tips->SetText(text);
}

} // namespace brindle
