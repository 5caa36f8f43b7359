#include "game/merge/screen/MergeUI.h"

#include "game/core/TestConfig.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace brindle {

void MergeUI::Describe(FieldList<MergeUI>& f) {
    f.Add("btnBag", &MergeUI::btnBag)
        .Add("btnBackHome", &MergeUI::btnBackHome)
        .Add("btnBooster", &MergeUI::btnBooster)
        .Add("taskBtn", &MergeUI::taskBtn)
        .Add("taskBtnHome", &MergeUI::taskBtnHome)
        .Add("testBtn", &MergeUI::testBtn)
        .Add("homeRedPoint", &MergeUI::homeRedPoint)
        .Add("MergeOrderBtm", &MergeUI::MergeOrderBtm)
        .Add("mainOrderContent", &MergeUI::mainOrderContent)
        .Add("infoBar", &MergeUI::infoBar)
        .Add("infoIcon", &MergeUI::infoIcon)
        .Add("infoTitle", &MergeUI::infoTitle)
        .Add("infoDesc", &MergeUI::infoDesc);
}
BRINDLE_REGISTER_COMPONENT(MergeUI, "MergeUI");

namespace {
constexpr int kClickSound = 2001;
constexpr std::string_view kTapToProduce = "12801";
constexpr std::string_view kMergeToLevelUp = "12802";
constexpr std::string_view kMaxLevel = "12803";
constexpr std::string_view kPickPrompt = "12800";
constexpr std::string_view kLevelFormat = "12804";

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }
void Click() { SoundExtension::PlaySound(GameFramework::Instance().Sound(), kClickSound); }
} // namespace

void MergeUI::OnStart() {
    if (Button* test = testBtn.TryGet()) test->GetNode().SetActive(TestConfig::ShowTestButton());
    if (Button* home = btnBackHome.TryGet()) home->onClick.Add(*this, [this] { OnClickBackHome(); });
    if (Button* bag = btnBag.TryGet()) bag->onClick.Add(*this, [this] { OnClickBag(); });
    if (MergeGame* game = MergeGame::Instance()) game->mergeUI = Ref<MergeUI>(*this);
}

Vec3 MergeUI::OrderBottomPosition() const {
    const Node* bottom = MergeOrderBtm.TryGet();
    return bottom ? bottom->WorldPosition() : Vec3(0, 0, 0);
}

Vec3 MergeUI::BagButtonPosition() const {
    const Button* bag = btnBag.TryGet();
    return bag ? bag->GetNode().WorldPosition() : Vec3(0, 0, 0);
}

void MergeUI::ShowTileInfo(TileMovable* tile, int delId) {
    (void)delId;
    const auto row = tile ? tile->Row() : nullptr;
    if (Label* title = infoTitle.TryGet()) {
        if (!row) title->SetText(Text(kPickPrompt));
        else title->SetText(Text(row->Name()) + "  " + Format(Text(kLevelFormat), row->Level()));
    }
    if (Label* desc = infoDesc.TryGet()) {
        std::string line;
        if (row) {
            if (tile->IsMaxLv()) line = Text(kMaxLevel);
            else if (tile->CanBuild()) line = Text(kTapToProduce);
            else line = Text(kMergeToLevelUp);
        }
        desc->SetText(line);
    }
    if (Image* icon = infoIcon.TryGet()) {
        icon->GetNode().SetActive(row != nullptr);
        if (row) icon->SetSprite(Sprites::Find("MergeElement/" + row->Icon()));
    }
}

bool MergeUI::RefreshOrder(bool sort) {
    (void)sort;
    return false;
}

void MergeUI::OnClickBackHome() {
    Click();
    BackToMain();
}

void MergeUI::OnClickBag() { Click(); }

void MergeUI::BackToMain() {
    UIManager::PerformMergeTransition(std::string(Constant::Config::SceneHome), 0.f, [](const std::string& sceneKey) {
        if (ProcedureBase* current = ProcedureBase::Current())
            current->SwitchScene(sceneKey, true, false, Constant::Config::SceneMerge, false, -1, -1, -1, false);
        if (MergeGame* game = MergeGame::Instance()) game->ReleaseScene();
    });
}

} // namespace brindle
