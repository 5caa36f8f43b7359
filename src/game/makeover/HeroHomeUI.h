// The makeover screen inside the home form's home page: it owns the heroine of the current story
// step on a stage of her own (rig, background, camera drawing into the page's picture), the
// skin choice bar with its paid confirmation, the redo bar and the coin bar. The home form asks
// it to play the task the player bought in the chapter task list, or to redo a finished skin
// task; it plays the task on the heroine and marks it done in TaskManager.
#pragma once

#include "game/makeover/TaskManager.h"
#include "game/tables/ItemData.h"

#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class DRSkinInfo;
class DRTaskInfo;
class HeroHelper;
class HeroHomeSkinContent;
class Image;
class Label;
class RawImage;
class ReChangeItemCell;

enum class ChangeTaskState : int { Chapter = 0, ChapterSelected = 1, FreeChange = 2 };

// One cell of the skin choice bar.
class HeroHomeSkinContent : public Component {
public:
    std::string_view TypeName() const override { return "HeroHomeSkinContent"; }

    std::shared_ptr<const DRSkinInfo> info;
    Ref<Image> skinImg, skinBg, skinBg1, skinBg2, medalImg;
    Ref<Node> btn, btnDiamond;
    Ref<Label> txtDiamond, txtReduceDiamond;
    Ref<Node> lockGo, diamondGo, medalGo, effect;
    std::function<void()> OnChooseClick;
    std::function<void(std::vector<ItemData>, Node*)> OnChooseDiamondClick;
    std::vector<ItemData> costItems;
    std::function<void()> OnTapped;

    virtual void ShowSkin(std::shared_ptr<const DRSkinInfo> skinInfo, std::function<void()> onChooseClick,
                          std::function<void(std::vector<ItemData>, Node*)> onChooseDiamondClick);
    void UpdateDiamond(const DRSkinInfo& skinInfo);
    void ShowSelected(const DRSkinInfo& skinInfo);
    void UpdateBtns(const DRSkinInfo& skinInfo, bool selected);
    void ShowSelectedFx();

protected:
    void OnCreate() override;
};

// One cell of the redo bar.
class ReChangeItemCell : public Component {
public:
    std::string_view TypeName() const override { return "ReChangeItemCell"; }
    Ref<Node> btn;
    Ref<Image> icon;
    void SetData(std::shared_ptr<const DRTaskInfo> info, std::function<void()> onClicked);
};

class HeroHomeUI : public Component {
public:
    std::string_view TypeName() const override { return "HeroHomeUI"; }

    static constexpr int kOutfitCoin = 27;
    static constexpr int kGems = 2;
    static constexpr int kCoins = 3;
    static constexpr int kSelectSound = 2005;
    static constexpr int kClickSound = 2001;
    static constexpr int kBuySkinForm = 10614;
    static constexpr int kExchangeForm = 10650;
    static constexpr int kCashStoreForm = 10652;
    static constexpr int kOutfitBarPool = 12005;
    static constexpr int kStageAssetId = 6090;
    static constexpr float kGemShortageDelay = 0.8f;
    static constexpr float kFirstFramingSeconds = 0.05f;

    // The screen of the open home form, or null.
    static HeroHomeUI* Current();

    bool isNpcHero = false;
    bool useOutfitCoin = true;
    Ref<HeroHelper> heroHelper;
    Ref<RawImage> heroView;
    Ref<Node> skinCellTemplate;
    Ref<Node> bottomBarGo;
    Ref<Node> selectBarTF;
    Ref<Node> closeBtn, confirmBtn;
    Ref<Node> reChangeBar;
    Ref<Node> reChangeBarParent;
    Ref<Node> reChangeCellTemplate;
    Ref<HeroHelper> heroHelper4Dec;
    Ref<RawImage> heroForeground;
    // The screen's parts the rig's actions show: the hold area, the paint tip and the switch of
    // automatic dressing.
    Ref<Node> holdArea, tipsGo, autoDressGo;
    bool showHeroFg = false;
    Ref<CasualCurrencyGroup> m_OutfitTopbar;

    std::shared_ptr<ChangeSectionData> curSectionModel;
    std::shared_ptr<const DRTaskInfo> selectedTaskInfo;
    std::shared_ptr<const DRSkinInfo> selectedSkinInfo;
    int selectedSkinIdx = 0;
    std::function<void()> showTaskCompleteAction, showTaskCancelAction, showTaskSelectedAction;
    bool hasConfirmClick = false;
    bool hasConfirmDiamondClick = false;

    void InitHeroWithCamera(bool forceInit);
    void InitHero(std::function<void()> complete, bool forceInit);
    void InitHeroBackground();
    // NPC mode: the rig of the NPC gift event's current task file, framed for dressing.
    void InitNpcHeroWithCamera(bool forceInit);
    void InitNpcHero(std::function<void()> complete, bool forceInit);
    void InitNpcHeroBackground(const ChangeJsonConfigModel& curJsonModel);
    void InitHeroForeground(bool forceInit);
    void HideHeroForeground();
    void ShowHeroForeground();
    void PreHideHeroForeground();
    void DestroyHeroForeground();

    void ShowTaskUI(std::shared_ptr<ChangeSectionData> model, std::function<void()> complete, std::function<void()> cancel,
                    std::function<void()> selected, ChangeTaskState changeTaskState);
    void ShowBottomBar(std::shared_ptr<const DRTaskInfo> taskInfo, ChangeTaskState changeTaskState);
    void HideBottomBar();
    bool BottomBarShowing() const;
    void OnConfirmClick();
    void OnConfirmDiamondClick(std::vector<ItemData> costItems, Node* diamondTf);
    void OnCloseClick();
    void RemoveTask(std::shared_ptr<ChangeSectionData> task);

    void InitReChangeBar();
    void UpdateReChangeBar(std::function<void(std::shared_ptr<const DRTaskInfo>)> onCellClicked);
    void ShowTaskUI4ReChange(std::shared_ptr<const DRTaskInfo> taskInfo, std::function<void()> complete,
                             std::function<void()> cancel, std::function<void()> selected, ChangeTaskState changeTaskState);
    void ShowBottomBar4ReChange(std::shared_ptr<const DRTaskInfo> taskInfo, ChangeTaskState changeTaskState);
    void OnConfirmClick4ReChange();
    void OnConfirmDiamondClick4ReChange(std::vector<ItemData> costItems, Node* diamondTf);
    void OnBackFromReChange(std::function<void()> complete);

    void InitOutfitTopBar();
    void ShowOutfitTopBar(bool show);
    void DestroyOutfitTopBar();

    void OnSwitchLegendPart(const std::vector<std::any>& args);
    void OnSwitchLegendPart4Npc(const std::vector<std::any>& args);
    void OnUpdateHero(const std::vector<std::any>& args);
    bool CheckAndClearHeroData(const std::vector<std::any>& args);
    bool CheckAndClearNpcHeroData(const std::vector<std::any>& args);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildStage();
    void InitBackgroundOf(const ChangeJsonConfigModel& file);
    void FrameForDressing();
    void SwitchNpcPart(const std::vector<std::any>& args);
    void FillBar(const DRTaskInfo& task, ChangeTaskState state, bool redo);
    void ShowBarButtons(ChangeTaskState state);
    void OnCellTapped(std::shared_ptr<const DRTaskInfo> task, std::shared_ptr<const DRSkinInfo> skin, int index);
    void ConfirmChoice(bool redo);
    void ConfirmPaid(std::vector<ItemData> costItems, Node* diamondTf, bool redo);
    void ForgetCallbacks();

    ChangeTaskState m_barState = ChangeTaskState::Chapter;
    std::vector<Ref<HeroHomeSkinContent>> m_cells;
    RenderTexturePtr m_heroTexture;
    Ref<Node> m_stage;
    static inline Ref<HeroHomeUI> s_current;
};

} // namespace brindle
