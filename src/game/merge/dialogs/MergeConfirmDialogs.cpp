/*
 * Opens the three confirm dialogs and passes the player's answer back to whoever asked. Each
 * static Open packs its arguments into a parameter bag and hands that to the UI as user data;
 * OnOpen reads the values back from m_Params, so both sides must use the same string keys and
 * types. The item dialog records the choice and runs its action from OnClose, while the gem and
 * sell dialogs take their delegate out of the bag, close, and then call it.
 */
#include "game/merge/dialogs/MergeConfirmDialogs.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

namespace {
std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }

void SetText(GuiForm& form, const std::string& tag, const std::string& text) {
    if (Label* label = form.GetRef<Label>(tag)) label->SetText(text);
}

// An id without a table row, or a missing image, leaves the sprite as it was.
void SetItemIcon(Image* image, int itemId) {
    const auto row = DataTables::Main().GetDataRow<DRMergeCell>(itemId);
    if (image && row) image->SetSprite(Sprites::Find("MergeElement/" + row->Icon()));
}

// The confirm dialog's question and side-button labels by kind: question, left, right.
struct TipsTexts {
    const char* question;
    const char* left;
    const char* right;
};
// The sides must agree with LeftConfirms: "1019" on the right confirms an order and "1041" on the
// left confirms a bubble, so "975" sits on the declining button in both sets.
constexpr TipsTexts kOrderTexts{"1017", "975", "1019"};
constexpr TipsTexts kBrokenTexts{"1016", "1041", "975"};
} // namespace

void MergeConfirmCell::Describe(FieldList<MergeConfirmCell>& f) {
    f.Add("icon", &MergeConfirmCell::icon).Add("bubble", &MergeConfirmCell::bubble);
}
BRINDLE_REGISTER_COMPONENT(MergeConfirmCell, "MergeConfirmCell");
// The three dialogs register no fields, because they look their nodes up by tag through GetRef.
BRINDLE_REGISTER_COMPONENT(UIMergeConfirmDialog, "UIMergeConfirmDialog", [](FieldList<UIMergeConfirmDialog>&) {});
BRINDLE_REGISTER_COMPONENT(UIDoubleConfirmGemDialog, "UIDoubleConfirmGemDialog", [](FieldList<UIDoubleConfirmGemDialog>&) {});
BRINDLE_REGISTER_COMPONENT(UIMergeSellConfirmDialog, "UIMergeSellConfirmDialog", [](FieldList<UIMergeSellConfirmDialog>&) {});

void MergeConfirmCell::Show(int itemId, bool inBubble) {
    SetItemIcon(icon.TryGet(), itemId);
    if (Node* b = bubble.TryGet()) b->SetActive(inBubble);
}

// ---- Confirm (11004) ---------------------------------------------------------------------------

UIMergeConfirmDialog::UIMergeConfirmDialog() {
    // Closing here leaves clickConfirm at the false set in OnOpen, so OnClose drops the click
    // action.
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("LeftBtn", [this](Node*) { OnSideButton(true); });
    HandleClick("RightBtn", [this](Node*) { OnSideButton(false); });
}

void UIMergeConfirmDialog::Open(std::vector<int> cellIds, UIMergeTipsType type, std::function<void()> close,
                                std::function<void(const std::string&)> click) {
    GuiParamsRef bag = GuiParams::Create(std::move(close), std::move(click));
    // The enum travels as an int because OnOpen reads it with GetIntParams.
    bag->AddValue("type", static_cast<int>(type));
    bag->AddValue("cellIds", std::move(cellIds));
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), FormId, GuiParams::AsUserData(bag), true);
}

void UIMergeConfirmDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // The list needs its template and parent before OnOpen sets the count.
    m_cells.Init(GetRef<MergeConfirmCell>("Cell"), GetRef("Cells"), true, false);
}

void UIMergeConfirmDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    clickConfirm = false;
    // A missing bag or any value other than BrokenTips falls back to the order question.
    uIMergeTipsType = m_Params && m_Params->GetIntParams("type") == static_cast<int>(UIMergeTipsType::BrokenTips)
                          ? UIMergeTipsType::BrokenTips
                          : UIMergeTipsType::OrderTips;
    // The bag's click action is kept here: it must run only after a confirmation.
    m_click = m_Params ? std::move(m_Params->OnClickCallback) : nullptr;
    // A moved-from std::function has an unspecified state, so the bag's copy is emptied
    // explicitly.
    if (m_Params) m_Params->OnClickCallback = nullptr;
    const TipsTexts& texts = uIMergeTipsType == UIMergeTipsType::OrderTips ? kOrderTexts : kBrokenTexts;
    SetText(*this, "Detail", Text(texts.question));
    SetText(*this, "LeftText", Text(texts.left));
    SetText(*this, "RightText", Text(texts.right));
    const auto ids = m_Params ? m_Params->GetAnyParams<std::vector<int>>("cellIds") : std::vector<int>{};
    m_cells.SetCount(static_cast<int>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        if (MergeConfirmCell* cell = m_cells[static_cast<int>(i)]) {
            cell->GetNode().SetName(Format("Cell{0}", i));
            cell->Show(ids[i], uIMergeTipsType == UIMergeTipsType::BrokenTips);
        }
}

void UIMergeConfirmDialog::OnSideButton(bool left) {
    // Confirms when the pressed side is the confirming side. The right button on an order compares
    // false with false and confirms; the same button on a bubble compares false with true and
    // declines.
    clickConfirm = left == LeftConfirms(uIMergeTipsType);
    Close();
}

void UIMergeConfirmDialog::OnClose(bool isShutdown, const UserData& userData) {
    // The action moves to a local and the member is cleared before the call, so it can't run a
    // second time from here. It runs ahead of the base close, and a shutdown skips it even after a
    // confirmation.
    auto click = std::move(m_click);
    m_click = nullptr;
    if (clickConfirm && click && !isShutdown) click(std::string());
    clickConfirm = false;
    BaseDialog::OnClose(isShutdown, userData);
}

// ---- Gem confirm (11005) -----------------------------------------------------------------------

UIDoubleConfirmGemDialog::UIDoubleConfirmGemDialog() {
    HandleClick("CloseBtn", [this](Node*) { Answer("close"); });
    HandleClick("CancleBtn", [this](Node*) { Answer("close"); });
    HandleClick("ConfirmBtn", [this](Node*) { Answer("confirm"); });
}

void UIDoubleConfirmGemDialog::Open(int price, UIDoubleConfirmGemDialogType type, int itemId, std::function<void()> confirm,
                                    std::function<void()> close) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("price", price);
    bag->AddValue("type", static_cast<int>(type));
    bag->AddValue("itemId", itemId);
    // A delegate is added only for a callback that exists, which lets Answer use HasKey to tell
    // whether there is one to run. The lambda holds its own copy, so it stays valid after Open
    // returns.
    if (confirm) bag->AddDelegage("confirm", [confirm](const std::vector<std::any>&) { confirm(); });
    if (close) bag->AddDelegage("close", [close](const std::vector<std::any>&) { close(); });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), FormId, GuiParams::AsUserData(bag), true);
}

void UIDoubleConfirmGemDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const int price = m_Params ? m_Params->GetIntParams("price") : 0;
    // Without a bag the type is -1, which matches no case: the question text stays as it was and
    // the bubble is hidden.
    const int type = m_Params ? m_Params->GetIntParams("type") : -1;
    const char* question = nullptr;
    switch (static_cast<UIDoubleConfirmGemDialogType>(type)) {
        case UIDoubleConfirmGemDialogType::Bubble: question = "1023"; break;
        case UIDoubleConfirmGemDialogType::CoolDown: question = "1024"; break;
        case UIDoubleConfirmGemDialogType::Openning: question = "1025"; break;
    }
    if (Node* bubble = GetRef("Bubble")) bubble->SetActive(type == static_cast<int>(UIDoubleConfirmGemDialogType::Bubble));
    if (question) SetText(*this, "Desc", Format(Text(question), price));
    SetText(*this, "GemText", Format("{0}", price));
    if (m_Params) SetItemIcon(GetRef<Image>("ItemImage"), m_Params->GetIntParams("itemId"));
}

void UIDoubleConfirmGemDialog::Answer(const char* key) {
    // The delegate is fetched before Close, so the call below doesn't depend on m_Params surviving
    // the close. A key that was never added gives an empty delegate, and the dialog just closes.
    GuiParamsDelegate answer = m_Params && m_Params->HasKey(key) ? m_Params->GetDelegage(key) : GuiParamsDelegate{};
    Close();
    if (answer) answer({});
}

// ---- Sell confirm (11008) ----------------------------------------------------------------------

UIMergeSellConfirmDialog::UIMergeSellConfirmDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("Cancel", [this](Node*) { Close(); });
    HandleClick("SellBtn", [this](Node*) {
        // Same order as Answer: take the delegate, close, then run it, using only the local after
        // Close. The other two buttons close without touching it.
        GuiParamsDelegate execute = m_Params && m_Params->HasKey("OnSellCallBack") ? m_Params->GetDelegage("OnSellCallBack") : GuiParamsDelegate{};
        Close();
        if (execute) execute({});
    });
}

void UIMergeSellConfirmDialog::Open(int sellId, const std::string& buttonKey, const std::string& contentKey, std::function<void()> execute) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("sellId", sellId);
    bag->AddValue("leftBntKey", buttonKey);
    bag->AddValue("ContentKey", contentKey);
    // This wrapper is added even for an empty execute, so the check happens inside it when the
    // sale is confirmed.
    bag->AddDelegage("OnSellCallBack", [execute](const std::vector<std::any>&) {
        if (execute) execute();
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), FormId, GuiParams::AsUserData(bag), true);
}

void UIMergeSellConfirmDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Without a bag the icon and both texts keep what they had.
    if (!m_Params) return;
    SetItemIcon(GetRef<Image>("SellIcon"), m_Params->GetIntParams("sellId"));
    SetText(*this, "ExecuteTxt", Text(m_Params->GetStringParams("leftBntKey")));
    SetText(*this, "Detail", Text(m_Params->GetStringParams("ContentKey")));
}

} // namespace brindle
