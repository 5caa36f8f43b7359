/*
 * Runs the developer panel as a form: the constructor binds the fixed controls, and OnOpen fills
 * the two button grids, the read-out and the item palette afresh. Presses end in the DebugActions
 * methods, which come back through the protected hooks for the input line, the palette, the
 * archive list and closing. The read-out is taken in two steps, Gather collecting plain values
 * from the game's managers and Text formatting them. Nodes are looked up by tag at each use, and
 * one that is absent is passed over.
 */
#include "game/debug/DebugDialog.h"

#include "game/debug/ArchiveSaveHelper.h"
#include "game/debug/DebugLinks.h"

#include "game/core/GameManager.h"
#include "game/core/TestConfig.h"
#include "game/ui/FormAssets.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "game/core/TimeUtils.h"
#include "game/core/boot/BuiltinDataComponent.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/merge/MergeModel.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/BaseURL.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/ABTestManager.h"
#include "game/services/Utility.h"
#include "game/store/LumoIAPManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextInput.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(DebugDialog, "DebugDialog", [](FieldList<DebugDialog>&) {});

namespace {

// Cast to ADStrategyType in Gather, where they select the energy and the merge advert limit.
constexpr int kEnergyAdverts = 1;
constexpr int kMergeAdverts = 2;
constexpr std::string_view kTransactionIds = "IapTransactionID";
constexpr std::string_view kElementAtlas = "MergeElement/";

// Asks whether the proxy is registered before calling its getter, so a proxy that is not there yet
// comes back as null and the caller can leave its fields at their defaults.
template <class Proxy> Proxy* Find(std::string_view name, Proxy* (*get)()) {
    return ProxyManager::Instance().HasProxy(name) ? get() : nullptr;
}

const char* YesNo(bool value) { return value ? "True" : "False"; }

// One order on one line, its item ids joined by commas: order 7 of type 1 with items 101 and 102
// and 30 coins reads "Order 7 type 1: 101,102 (30 coins)".
std::string OrderText(const MergeOrderData& order) {
    std::string items;
    for (int id : order.orderItems) items += (items.empty() ? "" : ",") + std::to_string(id);
    return fmt::format("Order {} type {}: {} ({} coins)", order.orderID, order.orderType, items, order.totalCoins);
}

} // namespace

// ---- Read-out -------------------------------------------------------------------------------------

DebugReadOut DebugReadOut::Gather() {
    // Starts from the struct's default values and overwrites what can be found. The panel can
    // therefore open before the player's data or the activities exist; their lines then show the
    // defaults, such as 0 login days.
    DebugReadOut out;
    const TaskManager& tasks = TaskManager::Instance();
    // Story and task facts both depend on a loaded chapter config, because the section id is read
    // from it. Without one both flags stay false and Text leaves those lines out.
    if (tasks.curJsonModel) {
        out.hasStory = true;
        out.partId = LegendManager::Instance().Model().PartID;
        out.sectionId = tasks.curJsonModel->sectionId;
        out.downloadedChapter = ResAutoDownloadManager::GetDownloadedChapter();
        out.hasTasks = true;
        out.taskGroupId = tasks.taskModel.TaskGroupID;
    }
    const MergeProxy* merge = Find(MergeProxy::kName, &ProxyManager::Merge);
    if (merge) {
        out.guideStep = merge->TutorialStep();
        // The order list may hold empty places, which are skipped before the order is
        // dereferenced.
        for (const auto& order : merge->Model().orders)
            if (order) out.orders.push_back(OrderText(*order));
    }
    out.officialServer = BaseURL::IsOffical();
    const ResUpdateManager& updates = ResUpdateManager::Instance();
    out.hotUpdate = updates.Enable();
    out.officialResources = GameEntry::BuiltinData().GetBuildInfo().Official;
    out.resourceVersion = updates.LastInnernalVersion;
    out.serverTime = GameManager::Instance().UseServiceTime();
    out.lifetimeAdverts = Utility::GetTotalAdCount();
    if (const CommonProxy* common = Find(CommonProxy::kName, &ProxyManager::common)) {
        out.advertsToday = common->Model().AdsOneDay;
        out.countryCode = common->Model().countryCode;
    }
    if (const ADStrategyActivity* ads = ActivityManager::ADStrategy()) {
        out.advertLimit = ads->GetADLimit();
        out.energyAdvertLimit = ads->GetADLimitCount(static_cast<ADStrategyType>(kEnergyAdverts));
        out.mergeAdvertLimit = ads->GetADLimitCount(static_cast<ADStrategyType>(kMergeAdverts));
    }
    out.deviceModel = Device::Model();
    out.purchaseLevel = UserProxy::UserRLevel();
    out.legendPlayer = UserProxy::IsLegendPlayer();
    out.corePlayer = UserProxy::IsCorePlayer();
    if (const ActivityProxy* activity = Find(ActivityProxy::kName, &ProxyManager::activity)) out.loginDays = activity->Model().TotalLogin;
    if (const UserProxy* user = Find(UserProxy::kName, &ProxyManager::userProxy))
        out.activated = TimeUtils::GetFormatDateTime(user->Model().ActivateTimeStamp);
    // Pairs the experiment's diversion name with the value ABTestManager gives for its group at
    // this moment, turned into text for the read-out.
    for (const auto& [group, data] : ABTestManager::Experiments())
        out.experiments.emplace_back(data.diversion, std::to_string(ABTestManager::GetValue(group)));
    out.buyTimeout = LumoIAPManager::TIME_OUT_BUY;
    // The stored list is optional: when nothing is saved under the key, transactionIds stays empty
    // and Text drops its line.
    if (const auto ids = PrefsUtils::GetObject<std::vector<std::string>>(kTransactionIds)) out.transactionIds = *ids;
    return out;
}

// Works from the gathered fields alone and asks no manager, so the same values give the same text.
// Line breaks are the label's rich-text "<br>" tags, not newline characters.
std::string DebugReadOut::Text() const {
    std::string text;
    if (hasStory) text += fmt::format("Chapter Id = {}, SelectionId = {}, Downloaded = {}<br>", partId, sectionId, downloadedChapter);
    if (hasTasks) text += fmt::format("Task ID = {}<br>", taskGroupId);
    text += fmt::format("Guide Step = {}<br>", guideStep);
    text += fmt::format("Server Type = {}<br>", officialServer ? "Offical" : "Test server");
    // The resource server and version are printed only while hot update is enabled; otherwise both
    // lines are left out.
    if (hotUpdate) {
        text += fmt::format("Res Server= {}<br>", officialResources ? "Offical" : "Test");
        text += fmt::format("Res Version= {}<br>", resourceVersion);
    }
    text += fmt::format("DateTime Type = {}<br>", serverTime ? "Server Time" : "Local Time");
    text += fmt::format("Lifetime adverts = {} <br>", lifetimeAdverts);
    text += fmt::format("Adverts today: {}, daily limit: {}, energy limit: {}, merge limit: {} Code={} <br> ", advertsToday,
                        advertLimit, energyAdvertLimit, mergeAdvertLimit, countryCode);
    text += fmt::format("DeviceModel: {}<br>", deviceModel);
    text += fmt::format("Purchase level: {}<br>", purchaseLevel);
    text += fmt::format("R11 player: {}<br>", YesNo(legendPlayer));
    text += fmt::format("R21 player: {}<br>", YesNo(corePlayer));
    text += fmt::format("Login days: {} Activated: {} ", loginDays, activated);
    for (const auto& [key, value] : experiments) text += fmt::format("Test: Key={},Value={}<br>", key, value);
    text += fmt::format("BuyTimeOut: {}<br>", buyTimeout);
    for (const std::string& order : orders) text += order + "<br>";
    if (!transactionIds.empty()) {
        std::string ids;
        for (const std::string& id : transactionIds) ids += id + ",";
        text += fmt::format("TransactionIDs: {}<br>", ids);
    }
    return text;
}

// ---- The form -------------------------------------------------------------------------------------

DebugDialog::DebugDialog() {
    // Handlers are bound once per dialog object here, not in OnOpen, which runs at each opening.
    // They capture this and read the input line at the moment of the press, so they need no
    // refreshing.
    HandleClick("CloseBtn", [this](Node*) { OnClickClose(); });
    HandleClick("RunBtn", [this](Node*) { ParseCommandWithParm(); });
    HandleClick("TabMain", [this](Node*) { ControlInterface(0); });
    HandleClick("TabTools", [this](Node*) { ControlInterface(1); });
    HandleClick("PaletteClose", [this](Node*) { OnClick_PnlElement(); });
    BindTools();
}

// Gives the tools page its controls. Those in the first two lists send the same numbers as the
// panel's numbered buttons through OnButtonClick and OnButtonCmdClick, so one operation has one
// implementation however it is reached.
void DebugDialog::BindTools() {
    const std::pair<const char*, int> switches[] = {{"ToolRemote", 0}, {"ToolFlipBoosters", 13}, {"ToolEndlessBoosters", 14}};
    // The init-capture copies the number into the lambda: a structured binding cannot be captured
    // by plain name in C++17, and a reference would outlive this local array.
    for (const auto& [tag, index] : switches) HandleClick(tag, [this, index = index](Node*) { OnButtonClick(index); });
    const std::pair<const char*, int> commands[] = {{"ToolSkipLevel", 4}, {"ToolMoves", 5},      {"ToolExp", 9},
                                                    {"ToolRushLevel", 10}, {"ToolCollect", 11},  {"ToolEndlessScore", 16},
                                                    {"ToolGreen", 17}};
    for (const auto& [tag, index] : commands) HandleClick(tag, [this, index = index](Node*) { OnButtonCmdClick(index); });
    // The table holds pointers to DebugActions methods that take no argument and return nothing,
    // so a new tool of that shape needs just a row with its node tag. OpenCommonReward takes the
    // text to parse and is therefore bound separately below the loop.
    const std::pair<const char*, void (DebugActions::*)()> tools[] = {
        {"ToolRainbow", &DebugActions::AddBoardRainbow},
        {"ToolFirework", &DebugActions::AddBoardCrossBomb},
        {"ToolColumn", &DebugActions::AddBoardVerticalBomb},
        {"ToolRow", &DebugActions::AddBoardHorizontalBomb},
        {"ToolBomb", &DebugActions::AddBoardRoundBomb},
        {"ToolGrade", &DebugActions::SetUserGrade},
        {"ToolRestart", &DebugActions::JumpLevel},
        {"ToolBoosters99", &DebugActions::AddBoosterbyInput},
        {"ToolBoosters5", &DebugActions::AddBooster},
        {"ToolTimed", &DebugActions::AddOutsideBooster},
        {"ToolBoardBoosters", &DebugActions::AddBoardBooster},
        {"ToolClearBoosters", &DebugActions::ClearBooster},
        {"ToolClearBoard", &DebugActions::ClearBoardBooster},
        {"ToolClearTimed", &DebugActions::ClearBoosterTime},
        {"ToolDownloadAll", &DebugActions::OnClickDownloadAllRes},
        {"ToolEndPart", &DebugActions::SkipLegend},
        {"ToolSkipGuides", &DebugActions::SkipGiudeAndLegend},
        {"ToolOneTask", &DebugActions::OnClickDoOneTask},
        {"ToolTaskGroup", &DebugActions::OnClickSwitchTaskGroup},
        {"ToolAllTasks", &DebugActions::OnClickDoAllTask},
        {"ToolVersion", &DebugActions::OnClickSetUserDataVersion},
        {"ToolOpenForm", &DebugActions::OpenDialog},
        {"ToolFinishKnockout", &DebugActions::DebugFinishPVP},
    };
    for (const auto& [tag, action] : tools) HandleClick(tag, [this, action = action](Node*) { (this->*action)(); });
    HandleClick("ToolRewards", [this](Node*) { OpenCommonReward(InputLine()); });
}

// Fills everything while the form is opening, then hides the palette and the archive list, so they
// appear only when ShowPalette or ShowArchives asks for them. The closing RebuildLayouts has to
// come last, since the buttons, the read-out text and the hidden nodes all change what is to be
// laid out.
void DebugDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    RebuildLayouts();
    ControlInterface(0);
    MakeButtons("SwitchGrid", SwitchLabels(), false);
    MakeButtons("CommandGrid", CommandLabels(), true);
    RefreshReadOut();
    MakePalette();
    if (Node* palette = GetRef("PnlElement")) palette->SetActive(false);
    if (Node* archives = GetRef("ArchiveSaveHelper")) archives->SetActive(false);
    RebuildLayouts();
}

void DebugDialog::RebuildLayouts() { LayoutGroup::ForceRebuild(GetNode()); }

// Fills one grid from a label table. The copy's node name carries the button number, which the
// click handler reads back, so the name must stay a plain whole number; the caption is for show
// only.
void DebugDialog::MakeButtons(const std::string& gridTag, const LabelTable& labels, bool commands) {
    Node* grid = GetRef(gridTag);
    // The cell templates are no bound controls: only their copies are pressed.
    Node* cell = GetNode().Find("CellTemplate");
    if (!grid || !cell) return;
    // Clears the buttons of the previous opening; without this each opening would add a second
    // set.
    grid->DestroyChildren(true);
    for (const auto& [number, caption] : labels) {
        Node& button = Instantiate(*cell, grid);
        button.SetName(std::to_string(number));
        button.SetActive(true);
        if (Label* label = button.GetComponentInChildren<Label>(true)) label->SetText(caption);
        Button* click = button.GetComponent<Button>();
        if (!click) continue;
        // Held as a Ref rather than a raw pointer, so the handler can find out through TryGet that
        // the node is gone and do nothing.
        Ref<Node> self(button);
        click->onClick.Add(button, [this, self, commands] {
            const Node* pressed = self.TryGet();
            const auto number = pressed ? ReadNumber(pressed->Name()) : std::nullopt;
            if (!number) return;
            // The same number means different things in the two groups: 4 in the command group is
            // not switch 4. The flag captured when the grid was made decides which group the press
            // belongs to.
            if (commands) OnButtonCmdClick(*number);
            else OnButtonClick(*number);
        });
    }
}

// Makes one palette cell for each row of the merge cell table, replacing the cells of an earlier
// opening. If the root node, the cell template or the table is missing it returns before
// destroying anything.
void DebugDialog::MakePalette() {
    Node* root = GetRef("ElementRoot");
    Node* cell = GetNode().Find("MergeCell");
    const auto* table = DataTables::Main().GetDataTable<DRMergeCell>();
    if (!root || !cell || !table) return;
    root->DestroyChildren(true);
    for (const auto& row : table->GetAllDataRows()) {
        Node& item = Instantiate(*cell, root);
        item.SetName(std::to_string(row->Id()));
        item.SetActive(true);
        if (Node* level = item.Find("Lv"))
            if (Label* label = level->GetComponent<Label>()) label->SetText(fmt::format("Lv {}", row->Level()));
        // The sprite is looked up by the atlas prefix plus the row's icon name, so an icon "a1" is
        // sought as "MergeElement/a1".
        if (Node* icon = item.Find("Icon"))
            if (Image* image = icon->GetComponent<Image>()) image->SetSprite(Sprites::Find(std::string(kElementAtlas) + row->Icon()));
        Button* click = item.GetComponent<Button>();
        if (!click) continue;
        // Copies the id out so that the handler does not depend on the table row still being there
        // when the cell is pressed.
        const int id = row->Id();
        click->onClick.Add(item, [this, id] {
            DebugLinks& links = Links();
            // The board is checked at press time, as it may have opened or closed since the cells
            // were made. With no board nothing is placed, but the palette and the panel still
            // close.
            if (links.MergeBoardOpen()) links.PlaceMergeItem(id);
            OnClick_PnlElement();
            OnClickClose();
        });
    }
}

// A missing input field reads as an empty line, which ReadNumber treats as no number, so actions
// that need one take their no-number path.
std::string DebugDialog::InputLine() const {
    const TextInput* input = GetRef<TextInput>("InputField");
    return input ? input->Text() : std::string();
}

// Gathers everything anew on each call and keeps no copy, so it has to be called again after an
// action whose result should show.
void DebugDialog::RefreshReadOut() {
    if (Label* readOut = GetRef<Label>("ReadOut")) readOut->SetText(DebugReadOut::Gather().Text());
}

void DebugDialog::ShowPalette() {
    if (Node* palette = GetRef("PnlElement")) palette->SetActive(true);
    RebuildLayouts();
}

// The node is shown only when it carries the ArchiveSaveHelper component, and it is made active
// before its OnOpen runs.
void DebugDialog::ShowArchives() {
    Node* node = GetRef("ArchiveSaveHelper");
    ArchiveSaveHelper* archives = node ? node->GetComponent<ArchiveSaveHelper>() : nullptr;
    if (!archives) return;
    node->SetActive(true);
    archives->OnOpen();
}

void DebugDialog::OnClick_PnlElement() {
    if (Node* palette = GetRef("PnlElement")) palette->SetActive(false);
}

// Page 0 is the main page and any other number the tools page. Each page and its tab highlight are
// set from the same test, so exactly one side is on; the layouts are rebuilt because the visible
// nodes have changed.
void DebugDialog::ControlInterface(int page) {
    if (Node* main = GetRef("MainPage")) main->SetActive(page == 0);
    if (Node* tools = GetRef("ToolsPage")) tools->SetActive(page != 0);
    if (Node* on = GetRef("TabMainOn")) on->SetActive(page == 0);
    if (Node* on = GetRef("TabToolsOn")) on->SetActive(page != 0);
    RebuildLayouts();
}

void DebugDialog::ClickToMainInterface() { ControlInterface(0); }

void DebugDialog::OnClickClose() { Close(); }

// Static, because the callers hold no dialog: it finds the open panel through the form's asset
// path. If the path is unknown, the form is not open or the label is missing, the text is dropped
// silently.
void DebugDialog::ShowStatus(const std::string& text) {
    const auto path = FormAssets::PathOf(FormId);
    const auto form = path ? GameFramework::Instance().UI().GetUIForm(*path) : nullptr;
    DebugDialog* panel = form ? form->LogicAs<DebugDialog>() : nullptr;
    if (Label* status = panel ? panel->GetRef<Label>("Status") : nullptr) status->SetText(text);
}

// The switch is asked at each press, not just when the button is shown, so a button still on
// screen after test buttons were turned off opens nothing.
void DebugDialog::OpenFromTestButton() {
    if (!TestConfig::ShowTestButton()) return;
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), FormId, UserData{}, true, false);
}

} // namespace brindle
