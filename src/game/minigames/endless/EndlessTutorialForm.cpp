/*
 * Turns a guide step's board indexes into places on this form, then shows them as holes in the
 * veil, a looping paw and a hint. Control comes from the tree, started by StartGraph and ticked in
 * OnUpdate, and from ExecuteSwipGuide, which stores the step that CreateHoles, StartFinger and
 * ShowHint then read. Board cells go through the board's camera and the tray through the UI
 * camera, so both end up in the form's own rectangle. The size taken in OnOpen is the divisor for
 * the holes, so the form must be open before a step is shown.
 */
#include "game/minigames/endless/EndlessTutorialForm.h"

#include "game/core/TransformUtility.h"
#include "game/home/tutorial/GuideMask.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/minigames/endless/EndlessMatchForm.h"
#include "game/tables/config/LocalizationUtils.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "framework/BehaviourTree.h"

#include <algorithm>
#include <cmath>

namespace brindle {

// The field list is empty: the child nodes are reached by their GetRef tags instead.
BRINDLE_REGISTER_COMPONENT(EndlessTutorialForm, "EndlessTutorialForm", [](FieldList<EndlessTutorialForm>&) {});

namespace {
constexpr float kTrayHoleSize = 300.f;   // canvas units around the piece's tray
} // namespace

void EndlessTutorialForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    // Read once per opening; the holes are scaled by this size and do not follow a later resize.
    const Vec2 size = GetNode().Size();
    totalwidth = size.x;
    totalheight = size.y;
}

void EndlessTutorialForm::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    // The routine and its current tween have separate handles, so both are ended here; stopping
    // only the loop would not cancel the move through m_move.
    m_finger.Stop();
    m_move.Kill();
    if (bhTree) BehaviourTree::Dispose(std::move(bhTree));
}

void EndlessTutorialForm::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    GuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (bhTree) bhTree->Update(elapsedSeconds, realElapsedSeconds);
}

void EndlessTutorialForm::StartGraph(Blackboard* newParentBlackboard) {
    // The form passes itself to the tree as a reference; without a tree the call does nothing.
    if (bhTree) bhTree->Start(Ref<Object>(*this), newParentBlackboard);
}

// Hides the guide's nodes and ends the paw's motion, but keeps m_stepData, so StepData still
// returns the step afterwards.
void EndlessTutorialForm::CleanAll() {
    for (const char* tag : {"Empty4Raycast", "CandyGuide", "Description", "Finger"})
        if (Node* node = GetRef(tag)) node->SetActive(false);
    m_finger.Stop();
    m_move.Kill();
}

void EndlessTutorialForm::ExecuteSwipGuide(std::shared_ptr<EndTuStepData> stepData) {
    // Stored first, because the three calls below take no arguments and read the step from here.
    m_stepData = std::move(stepData);
    CreateHoles();
    StartFinger();
    ShowHint();
}

void EndlessTutorialForm::ChessboardHandle() {
    // Unlike a plain CleanAll, this also lets go of the step, so StepData returns null from here
    // on.
    m_stepData.reset();
    CleanAll();
}

// ---- Holes --------------------------------------------------------------------------------------

Vec2 EndlessTutorialForm::BoardToForm(Vec3 world) const {
    // Without a board or its camera a null camera is passed on to the conversion.
    const EndlessManager* board = EndlessManager::Instance();
    const Camera* camera = board ? board->mainCamera.TryGet() : nullptr;
    return TransformUtility::WorldToScreenPointsDiffrentCamera(camera, TransformUtility::UICamera(), GetNode(), world);
}

// The tray is drawn by the UI camera, so that camera stands on both sides of the conversion.
Vec2 EndlessTutorialForm::UiToForm(Vec3 uiWorld) const {
    return TransformUtility::WorldToScreenPointsDiffrentCamera(TransformUtility::UICamera(), TransformUtility::UICamera(), GetNode(), uiWorld);
}

// The positions count from the form's centre, the holes from its corner, hence the added 0.5. With
// p0 (-200, 100), p1 (-100, 100), a form of 1000 by 2000 and 5 columns, the pitch is 100, a hole
// is 0.1 by 0.05 and cell 0 starts at (0.25, 0.525). Cell 7 is column 2, row 1, so its hole starts
// at (0.45, 0.475): rows go down as the index grows.
std::vector<brindle::Rect> EndlessTutorialForm::CellHoles(const std::vector<int>& cells, Vec2 p0, Vec2 p1, Vec2 formSize, int width) {
    std::vector<brindle::Rect> holes;
    if (cells.empty() || formSize.x <= 0.f || formSize.y <= 0.f || width <= 0) return holes;
    // The larger of the two distances, so the pitch comes out whether cells 0 and 1 lie side by
    // side or one above the other.
    const float a = std::max(std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y));
    const float w = a / formSize.x, h = a / formSize.y;
    const float x0 = (p0.x - a / 2.f) / formSize.x + 0.5f, y0 = (p0.y - a / 2.f) / formSize.y + 0.5f;
    for (int t : cells)
        if (t >= 0) holes.push_back({x0 + static_cast<float>(t % width) * w, y0 - static_cast<float>(t / width) * h, w, h});
    return holes;
}

void EndlessTutorialForm::CreateHoles() {
    if (Node* root = GetRef("CandyGuide")) root->SetActive(true);
    MultiRect* veil = GetRef<MultiRect>("MultiRect");
    const EndlessManager* board = EndlessManager::Instance();
    if (!veil) return;
    veil->Clear();
    // Off while its rectangles are replaced, and on again at the end, even when no hole was added
    // for want of a board or a step.
    veil->SetEnabled(false);
    // Two cells are the least that give a pitch: cells 0 and 1 are measured below.
    if (board && m_stepData && board->tilePositions.size() >= 2) {
        const Node* root = board->tileRoot.TryGet();
        auto world = [&](int i) { return root ? root->TransformPoint(board->tilePositions[static_cast<size_t>(i)]) : board->tilePositions[static_cast<size_t>(i)]; };
        for (const brindle::Rect& hole : CellHoles(m_stepData->highlightTiles, BoardToForm(world(0)), BoardToForm(world(1)),
                                                   {totalwidth, totalheight}, board->Width()))
            veil->AddRect(hole);
        // The piece waits in its tray, under the veil: the tray stays open so it can be picked up.
        if (!m_stepData->onlyHighligh)
            if (const EndlessMatchForm* form = board->UIForm.TryGet())
                if (const Node* tray = form->ShapeContainer()) {
                    const Vec2 at = UiToForm(tray->WorldPosition());
                    veil->AddRect({(at.x - kTrayHoleSize / 2.f) / totalwidth + 0.5f, (at.y - kTrayHoleSize / 2.f) / totalheight + 0.5f,
                                   kTrayHoleSize / totalwidth, kTrayHoleSize / totalheight});
                }
    }
    veil->SetEnabled(true);
}

// ---- The paw ------------------------------------------------------------------------------------

void EndlessTutorialForm::StartFinger() {
    // The old loop and tween are ended before any check, so a step without a paw does not inherit
    // the last one's motion.
    Node* finger = GetRef("Finger");
    m_finger.Stop();
    m_move.Kill();
    const EndlessManager* board = EndlessManager::Instance();
    if (!finger || !m_stepData || m_stepData->onlyHighligh || !board || board->tilePositions.size() < 2) {
        if (finger) finger->SetActive(false);
        return;
    }
    const int count = static_cast<int>(board->tilePositions.size());
    const int a = m_stepData->swapTileIndexA, b = m_stepData->swapTileIndexB;
    if (a < 0 || b < 0 || a >= count || b >= count) return;
    const Node* root = board->tileRoot.TryGet();
    auto world = [&](int i) { return root ? root->TransformPoint(board->tilePositions[static_cast<size_t>(i)]) : board->tilePositions[static_cast<size_t>(i)]; };
    // Halfway between the two cells, then lowered by kFingerDrop: cells at (-100, 0) and (0, 0)
    // give the goal (-50, -150).
    const Vec2 goal = (BoardToForm(world(a)) + BoardToForm(world(b))) * 0.5f - Vec2(0.f, kFingerDrop);
    // With no tray to start from, the paw begins at its goal and stays there.
    Vec2 from = goal;
    if (const EndlessMatchForm* form = board->UIForm.TryGet())
        if (const Node* tray = form->ShapeContainer()) from = UiToForm(tray->WorldPosition()) - Vec2(0.f, kFingerDrop);
    finger->SetActive(true);
    m_finger = StartRoutine(FingerLoop(Ref<EndlessTutorialForm>(*this), from, goal));
}

// Static and handed a Ref, so the loop holds no bare pointer to the form across its waits: form
// and finger are looked up afresh on each pass, and the loop ends once either is gone.
Routine EndlessTutorialForm::FingerLoop(Ref<EndlessTutorialForm> self, Vec2 from, Vec2 to) {
    while (true) {
        EndlessTutorialForm* form = self.TryGet();
        Node* finger = form ? form->GetRef("Finger") : nullptr;
        if (!finger) co_return;
        finger->SetLocalPosition(Vec3(from, 0.f));
        if (RigRenderer* rig = form->GetRef<RigRenderer>("FingerRig")) rig->Play("Idle_Hand", true);
        // Kept in m_move so that CleanAll, OnClose or a new step can cut the move short.
        form->m_move = Tween::MoveLocal(Ref<Node>(*finger), Vec3(to, 0.f), kFingerMoveSeconds).SetEase(Ease::InOutQuad).SetOwner(*form);
        // Counts from the start of the move: 1.2 seconds of travel and 0.3 of rest, then the paw
        // jumps back to its start.
        co_await Wait(kFingerMoveSeconds + kFingerPauseSeconds);
    }
}

void EndlessTutorialForm::ShowHint() {
    Node* box = GetRef("Description");
    if (!box || !m_stepData) return;
    // A step without a localization key shows guideTips as written; with a key, guideTips goes
    // along as the second argument of the lookup.
    const std::string text = m_stepData->localizationKey.empty() ? m_stepData->guideTips
                                                                 : LocalizationUtils::GetString(m_stepData->localizationKey, m_stepData->guideTips);
    if (text.empty()) {
        box->SetActive(false);
        return;
    }
    box->SetAnchoredPosition(m_stepData->anchoredPosition);
    box->SetActive(true);
    if (Label* tips = GetRef<Label>("Tips")) tips->SetText(text);
}

} // namespace brindle
