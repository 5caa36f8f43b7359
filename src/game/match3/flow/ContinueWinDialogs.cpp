#include "game/match3/flow/ContinueWinDialogs.h"

#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ContinueWinAnimationDialog, "ContinueWinAnimationDialog", [](FieldList<ContinueWinAnimationDialog>&) {});
BRINDLE_REGISTER_COMPONENT(ContinueWinInfoDialog, "ContinueWinInfoDialog", [](FieldList<ContinueWinInfoDialog>&) {});

namespace {
constexpr const char* kLayouts[] = {"One", "Two", "Three"};
constexpr float kBoxFrom = 900.f;   // the box comes down from above the screen and leaves up again

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}
} // namespace

// ---- The gift box -----------------------------------------------------------------------------

std::string ContinueWinAnimationDialog::PictureTag(int count, int index) { return fmt::format("{}/B{}", kLayouts[count - 1], index + 1); }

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
    boosterNum = std::clamp(int(m_boosters.size()), 0, 3);
    for (const char* layout : kLayouts) Show(GetRef(layout), false);
    Show(GetRef("Hezi"), false);
    Show(GetRef("Gaizi"), false);
    for (int count = 1; count <= 3; ++count)
        for (int i = 0; i < count; ++i)
            if (Node* picture = GetRef("Box") ? GetRef("Box")->Find(PictureTag(count, i)) : nullptr) {
                picture->SetActive(true);
                if (i < int(m_boosters.size()))
                    if (Image* image = picture->GetComponent<Image>()) image->SetSprite(Sprites::Find(SpriteOf(m_boosters[size_t(i)])));
            }
    ReplaceRoutine("play", Play());
}

void ContinueWinAnimationDialog::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    if (Node* box = GetRef("Box")) box->SetAnchoredPosition({0.f, kBoxFrom});
}

Routine ContinueWinAnimationDialog::Play() {
    Node* box = GetRef("Box");
    if (!box) co_return;
    // Fly in, then the lid comes off and the gifts show.
    box->SetAnchoredPosition({0.f, kBoxFrom});
    Tween::MoveAnchored(Ref<Node>(*box), {0.f, 0.f}, kFlyIn).SetEase(Ease::OutBack);
    Show(GetRef("Hezi"), true);
    Show(GetRef("Gaizi"), true);
    co_await Wait(kFlyIn);
    if (boosterNum >= 1) Show(GetRef(kLayouts[boosterNum - 1]), true);
    if (Node* lid = GetRef("Gaizi")) Tween::MoveAnchored(Ref<Node>(*lid), lid->AnchoredPosition() + Vec2(0.f, 160.f), kLidOpen).SetEase(Ease::OutQuad);
    co_await Wait(kLidOpen);
    Show(GetRef("Gaizi"), false);
    // Hand over: each gift to its candy on the board, a second apart.
    co_await Wait(kHandOverWait);
    const GuiParamsDelegate add = m_Params ? m_Params->GetDelegage("AddBooster") : GuiParamsDelegate{};
    for (int i = 0; i < boosterNum; ++i) {
        Node* picture = box->Find(PictureTag(boosterNum, i));
        const Vec3 at = picture ? picture->WorldPosition() : box->WorldPosition();
        if (add) add({std::any(i), std::any(at)});
        Show(picture, false);
        if (i == boosterNum - 1) Show(GetRef("Hezi"), false);
        co_await Wait(kBetweenBoosters);
    }
    Tween::MoveAnchored(Ref<Node>(*box), {0.f, kBoxFrom}, kFlyOut).SetEase(Ease::InBack);
    co_await Wait(kFlyOut);
    Close(true);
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
    if (count < 1) {
        Close(true);
        return;
    }
    for (int i = 1; i <= 3; ++i) Show(GetRef(fmt::format("Toggle{}", i)), count == i);
}

} // namespace brindle
