/*
 * Shows the exchange event's screen: the character, the list of pieces bought with tokens, and a
 * progress bar with milestone boxes. A tap on a cell pays through NPCGiftActivity; the cell then
 * plays its animation, dresses her through a callback and asks the form to refresh. The refresh
 * redraws the list and the bar, and the end of the bar's animation decides what follows: a due
 * milestone's reward first, otherwise the completion with its reveal. isExchanging, shared by the
 * form's cells, keeps exchanges from overlapping. OnOpen must build the top bar and the stage
 * before the cells, which keep references to both.
 */
#include "game/liveops/NpcGiftMainForm.h"

#include "game/core/AssetTable.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameManager.h"
#include "game/core/TimeUtils.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/home/UnlockFlowManager.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/NpcGiftViews.h"
#include "game/liveops/NpcRevealHelper.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/tables/rows/DRNPCGift.h"
#include "game/tables/rows/DROp9Info.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/ui/EffectManager.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NpcGiftItem, "NpcGiftItem", [](FieldList<NpcGiftItem>&) {});
BRINDLE_REGISTER_COMPONENT(NpcGiftMainForm, "NpcGiftMainForm", [](FieldList<NpcGiftMainForm>&) {});

namespace {

// The price tag's resting scale. SetData puts it back because the exchange animation shrinks the
// tag to zero.
constexpr float kPriceScale = 0.89f;
constexpr float kMarkSeconds = 0.2f;
constexpr float kMarkHold = 0.5f;
constexpr float kCellShrinkSeconds = 0.5f;
constexpr float kBarSeconds = 0.2f;
// Turns a fill amount of 0 to 1 into a position along the bar.
constexpr float kEffectX = NpcGiftMainForm::kBarWidth;
constexpr int kDeruGuideStart = 0;

void SetText(Node* node, const std::string& text) {
    if (!node) return;
    if (Label* label = node->GetComponent<Label>()) label->SetText(text);
}
void ShowNode(Node* node, bool on) {
    if (node) node->SetActive(on);
}
// An empty name or a sprite that is not found keeps the picture already there, so a gap in the
// tables does not blank the node.
void SetAtlasSprite(Node* node, const std::string& name) {
    if (!node || name.empty()) return;
    if (Image* image = node->GetComponent<Image>())
        if (SpritePtr sprite = Sprites::Find(name)) image->SetSprite(std::move(sprite));
}
// A piece shows its skin's icon, anything else its item icon.
std::string IconOf(int itemId) { return ItemIcons::SpriteName(itemId); }

} // namespace

// ---- Cells --------------------------------------------------------------------------------------

void NpcGiftItem::AttachParent(NpcGiftMainForm& form, CasualCurrencyGroup* topbar, Node* hero, NpcPosHelper* posHelper,
                               std::shared_ptr<const DRChangeNpcGift> npcInfo) {
    // Call this before SetData, which reads m_NpcInfo for the cell's backgrounds. The neighbours
    // are held as Refs, and a null argument clears the Ref left from an earlier binding.
    m_Form = Ref<NpcGiftMainForm>(form);
    m_CasualCurrency = topbar ? Ref<CasualCurrencyGroup>(*topbar) : Ref<CasualCurrencyGroup>();
    m_HeroTf = hero ? Ref<Node>(*hero) : Ref<Node>();
    m_PosHelper = posHelper ? Ref<NpcPosHelper>(*posHelper) : Ref<NpcPosHelper>();
    m_NpcInfo = std::move(npcInfo);
}

void NpcGiftItem::SetData(std::shared_ptr<const DRNPCGift> info, std::function<void(const ItemData&)> exchange,
                          std::function<void()> updateRightBar) {
    // The arguments are taken by value and then moved in, so OnTap can pass this cell's own fields
    // back to redraw it.
    m_info = std::move(info);
    m_exchange = std::move(exchange);
    m_updateRightBar = std::move(updateRightBar);
    if (!m_info) return;
    Node& root = GetNode();
    // The exchange animation folds the cell to zero, and the same cell is later bound to a row
    // again; without this it would stay invisible.
    root.SetLocalScale(Vec3(1.f));
    Node* price = root.Find("Price");
    Node* done = root.Find("Done");
    if (price) price->SetLocalScale(Vec3(kPriceScale));
    SetText(root.Find("Price/Value"), std::to_string(m_info->TokenValue()));
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    SetAtlasSprite(root.Find("Price/Token"), IconOf(m_info->CurrentyId()));
    if (m_NpcInfo) {
        SetAtlasSprite(root.Find("Bg"), "NpcGift/" + m_NpcInfo->ActItemBg());
        SetAtlasSprite(root.Find("Fg"), "NpcGift/" + m_NpcInfo->ActItemFg());
    }
    SetAtlasSprite(root.Find("Icon"), IconOf(m_info->ItemId()));
    const bool exchanged = gift && gift->IsExchange(m_info->ItemId());
    const bool enough = gift && gift->CurrencyNum() >= m_info->TokenValue();
    // True when the tokens fall short or a piece this one depends on is still missing. At a price
    // of 30, 25 tokens give true, and so do 40 with a dependency locked. Without an activity
    // enough is false, so it is true as well.
    m_cannot = !enough || (gift && gift->HasDependencyItemsLock(m_info->DependencyItems()));
    if (done) {
        done->SetActive(exchanged);
        done->SetLocalScale(Vec3(1.f));
    }
    ShowNode(price, !exchanged);
    // The grey cover sits inside the price tag, so it disappears with it once the piece is
    // exchanged.
    ShowNode(root.Find("Price/Grey"), m_cannot);
    // The lock means a missing dependency and not a lack of tokens, which the grey price alone
    // shows.
    ShowNode(root.Find("Lock"), gift && gift->HasDependencyItemsLock(m_info->DependencyItems()) && !exchanged);
    if (Button* button = root.GetComponent<Button>()) {
        // SetData runs again on each refresh. Without the clear the handlers would pile up and one
        // tap would call OnTap several times.
        button->onClick.Clear();
        button->onClick.Add(*this, [this] { OnTap(); });
    }
}

void NpcGiftItem::OnTap() {
    NpcGiftMainForm* form = m_Form.TryGet();
    NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (!form || !gift || !m_info || gift->IsExchange(m_info->ItemId())) return;
    // The flag lives on the form, so while one cell's exchange is playing the other cells refuse
    // to start theirs.
    if (!m_cannot && !form->isExchanging) {
        // Raised before ExchangeItem, so that if the callback runs during the call and lowers it,
        // it is not raised again afterwards.
        form->isExchanging = true;
        CasualCurrencyGroup* bar = m_CasualCurrency.TryGet();
        Node* from = bar ? bar->GetItemTransform(m_info->CurrentyId()) : nullptr;
        // The price's token picture is where the payment is shown arriving; a layout without one
        // uses the cell itself.
        Node* to = GetNode().Find("Price/Token");
        Ref<NpcGiftItem> self(*this);
        // Copied because a refresh from the callback may bind this cell to another row, and the
        // check after the call must ask about the item that was tapped.
        const int itemId = m_info->ItemId();
        gift->ExchangeItem(m_info, from, to ? to : &GetNode(), [self](int type) {
            if (NpcGiftItem* cell = self.TryGet()) cell->OnExchanged(type);
        });
        // A refused payment plays nothing and leaves the screen free.
        if (!gift->IsExchange(itemId) && !NPCGiftActivity::IsChest(itemId)) form->isExchanging = false;
        // Redraws at once with the new balance. After a successful exchange the flag stays up
        // until OnExchanged lowers it; a chest also keeps it, since the check above leaves chests
        // out.
        SetData(m_info, m_exchange, m_updateRightBar);
        return;
    }
    // From here on the tokens are known to fall short, so the dialog also opens for a locked piece
    // the player could not pay for.
    if (gift->CurrencyNum() >= m_info->TokenValue()) return;   // locked, or another exchange plays
    auto bag = GuiParams::Create();
    Ref<NpcGiftMainForm> owner(*form);
    // NotEnoughDialog4Npc calls this when the player chooses to play. It closes the form by its id
    // and captures nothing, so it does not matter whether this cell still exists.
    bag->AddDelegage("PlayCB", [](const std::vector<std::any>&) {
        UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), NpcGiftMainForm::FormId);
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), NpcGiftMainForm::kNotEnoughForm, GuiParams::AsUserData(bag), true, false);
}

void NpcGiftItem::OnExchanged(int type) {
    NpcGiftMainForm* form = m_Form.TryGet();
    if (!form || !m_info) return;
    GLog::main_page("item_exchange", m_info->ItemId());
    // Built before the refresh below, which may give the cell another row.
    const ItemData item(m_info->ItemId(), 1);
    // Type 1 has no animation: the list and bar are refreshed, the callback gets the item and the
    // screen is free again at once. Other types go through the sequence below and free it when the
    // effect lands.
    if (type == 1) {
        if (m_updateRightBar) m_updateRightBar();
        if (m_exchange) m_exchange(item);
        form->isExchanging = false;
        return;
    }
    Node& root = GetNode();
    Ref<Node> price = root.Find("Price") ? Ref<Node>(*root.Find("Price")) : Ref<Node>();
    Ref<Node> done = root.Find("Done") ? Ref<Node>(*root.Find("Done")) : Ref<Node>();
    Ref<Node> cell(root);
    if (Node* mark = done.TryGet()) {
        // SetData has already shown the mark at full size; it is hidden and shrunk to zero so that
        // it can pop up in its turn.
        mark->SetActive(false);
        mark->SetLocalScale(Vec3(0.f));
    }
    Ref<NpcGiftItem> self(*this);
    // The steps add up to 1.4 seconds: 0.2 for the price to shrink, 0.2 for the mark to grow, 0.5
    // of hold, then 0.5 for the fold. The piece takes off when the hold ends, 0.9 seconds in,
    // while its icon still has its size.
    auto sequence = Tween::Sequence();
    if (price.IsValid()) sequence.Append(Tween::Scale(price, 0.f, kMarkSeconds));
    sequence.AppendCallback([price, done] {
        if (Node* p = price.TryGet()) p->SetActive(false);
        if (Node* d = done.TryGet()) d->SetActive(true);
    });
    if (done.IsValid()) sequence.Append(Tween::Scale(done, 1.f, kMarkSeconds));
    sequence.AppendInterval(kMarkHold);
    sequence.AppendCallback([self] {
        NpcGiftItem* me = self.TryGet();
        if (!me) return;
        // The piece leaves the cell for her as the cell folds away.
        Node* target = nullptr;
        if (NpcPosHelper* pos = me->m_PosHelper.TryGet()) target = pos->Target(*me->m_info);
        // Without a stage position for this piece it flies to the character's node as a whole.
        if (!target) target = me->m_HeroTf.TryGet();
        // An effect id of 0 or less means the row names none, so the default arrival effect is
        // played.
        const int fx = me->m_info->FxId() < 1 ? NPCGiftActivity::kDefaultArrivalFx : me->m_info->FxId();
        const ItemData piece(me->m_info->ItemId(), 1);
        // Copied for the effect's callback: the refresh after the fold may rebind this cell before
        // the piece arrives, and the fields would then belong to another row.
        auto exchange = me->m_exchange;
        Ref<NpcGiftMainForm> owner = me->m_Form;
        EffectManager::Instance().ShowItemConsumeB(me->m_info->ItemId(), fx, me->m_info->FxScale(), me->GetNode().Find("Icon"), target,
                                                   [exchange, piece, owner] {
                                                       if (exchange) exchange(piece);
                                                       // The screen is freed on arrival and not when the
                                                       // cell has folded, so the next exchange waits until
                                                       // she wears this piece.
                                                       if (NpcGiftMainForm* f = owner.TryGet()) f->isExchanging = false;
                                                   });
    });
    sequence.Append(Tween::Scale(cell, 0.f, kCellShrinkSeconds));
    // Refreshing after the fold sorts the list out of sight of the animation and restores the
    // cell's scale through SetData. It also starts the bar's animation, whose end looks for
    // milestones and completion.
    sequence.AppendCallback([self] {
        if (NpcGiftItem* me = self.TryGet(); me && me->m_updateRightBar) me->m_updateRightBar();
    });
    // Tied to the form and not to the cell, as the sequence also acts on the form's list and bar.
    sequence.SetOwner(*form);
}

// ---- The screen ---------------------------------------------------------------------------------

NpcGiftMainForm::NpcGiftMainForm() {
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
    HandleClick("QuestionBtn", [](Node*) {
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kExplainForm, GuiParams::AsUserData(GuiParams::Create()), true, false);
        GLog::main_page("info_check", 0);
    });
}

// Searched on each call and not stored, because UpdateUI destroys the stage under NpcShow and
// creates another.
NpcHeroHelper* NpcGiftMainForm::heroHelper() const {
    Node* show = GetRef("NpcShow");
    return show ? show->GetComponentInChildren<NpcHeroHelper>(true) : nullptr;
}

NpcRevealHelper* NpcGiftMainForm::revealHelper() const { return GetRef<NpcRevealHelper>("Reveal"); }

void NpcGiftMainForm::OnInit(const UserData& userData) {
    GuiForm::OnInit(userData);
    // The cell template is a button of its own; it is found by its place, not bound by tag.
    Node* content = GetRef("Content");
    Node* cell = content ? content->Find("NpcGiftItem") : nullptr;
    if (NpcGiftItem* temp = cell ? cell->GetComponent<NpcGiftItem>() : nullptr) m_SlotNpcgift.Init(temp, content, true, true);
}

void NpcGiftMainForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    // Both flags may be left from an earlier opening: a raised isExchanging would block the cells,
    // and a raised m_completing would block the completion.
    isExchanging = false;
    m_completing = false;
    heroPosHelper = Ref<NpcPosHelper>();
    ShowNode(GetRef("NpcOrigin"), false);
    ShowNode(GetRef("NpcFinal"), false);
    // Undoes the swap IPlayReveal makes, so a form opened again starts with the playable character
    // and not with the reveal's figures.
    ShowNode(GetRef("NpcShow"), true);
    ShowNode(GetRef("Eff"), false);
    activityId = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    NPCGiftActivity* gift = ActivityManager::NPCGift();
    npcInfo = gift ? gift->NpcInfo : nullptr;
    op9Info = gift ? gift->Op9Info : nullptr;
    if (op9Info) StartRoutine(IPlayBgm(op9Info->BgmId()));
    // Reads activityId, so it must follow the parameters above. The boxes have to exist before the
    // bar's first refresh looks for a due milestone.
    GetTaskSlotReward();
    FitMiddle();
    // Must come before UpdateRightBar, which hands the bar to the cells as the place tokens fly
    // from.
    UpdateTopBar();
    // Creates the stage that holds her figure, so it has to run before heroHelper() is asked for
    // it.
    UpdateUI();
    if (NpcHeroHelper* hero = heroHelper(); hero && npcInfo && gift)
        hero->Init(npcInfo->ActHeroId(), npcInfo->ActBaseSkin(), gift->GetExchangedItems(activityId), {});
    if (NpcRevealHelper* reveal = revealHelper()) reveal->Init(activityId);
    UpdateRightBar(activityId);
    // On opening this also picks up what was left undone: if a milestone is unclaimed, or the
    // pieces were all exchanged before the form was closed, the end of the bar's animation goes on
    // from there.
    UpdateProcessBar(activityId);
    StartRoutine(RefreshEverySecond());
    RefreshTime();
    if (op9Info) SetText(GetRef("Desc"), LocalizationUtils::GetString(op9Info->NpcDescLocalId2(), ""));
    GLog::main_page("page_open", 0);
    if (gift && gift->isFirstDeruGuide) {
        TutorialManager::Instance().SetVariableValue("DeruGiftStep", kDeruGuideStart);
        // Lowered once used, so opening the form again does not restart the guide.
        gift->isFirstDeruGuide = false;
    }
    if (Image* fill = GetRef<Image>("NextFill")) {
        fill->SetColor(Color(1.f, 1.f, 1.f, 0.3f));
        nextFillPulse.Kill();
        // Fades the marker of the next step between 0.3 and 0.7, one second each way, without end.
        // The old pulse is killed first, or two would drive the same picture.
        nextFillPulse = Tween::Fade(Ref<Graphic>(*fill), 0.7f, 1.f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
        nextFillPulse.SetOwner(*this);
    }
}

Routine NpcGiftMainForm::IPlayBgm(int bgmId) {
    co_await EndOfFrame();
    // Must be read before PlayBgm; otherwise OnClose would restore this form's own music instead
    // of what was playing before.
    originBgmId = GameManager::Instance().CurrentBgmId();
    GameManager::Instance().PlayBgm(bgmId);
}

Routine NpcGiftMainForm::RefreshEverySecond() {
    while (true) {
        // Waits before the first refresh, which is why OnOpen also calls RefreshTime itself.
        co_await Wait(1.f);
        RefreshTime();
    }
}

void NpcGiftMainForm::FitMiddle() {
    // The character fills what the top and bottom bands leave, whatever the screen's shape.
    Node* middle = GetRef("Middle");
    if (!middle) return;
    const float height = GetNode().Size().y;
    const float free = height - kTopBand - kBottomBand;
    // The scale is the free height over the stage's design height, kept within limits: a free
    // height of 0.9 stages gives 0.9 if the limits allow it. The limits also take care of a screen
    // so short that the bands leave nothing.
    const float scale = std::clamp(free / kStageHeight, kMinStageScale, kMaxStageScale);
    middle->SetLocalScale(Vec3(scale, scale, 1.f));
    // Moves the stage from the screen's centre to the centre of the free strip. With a bottom band
    // of 300 and a top band of 200 it would go up by 50.
    middle->SetAnchoredPosition({0.f, (kBottomBand - kTopBand) * 0.5f});
}

void NpcGiftMainForm::UpdateTopBar() {
    PoolManager* pools = PoolManager::Instance();
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (!pools || !gift) return;
    // Borrowed from a pool and given back in OnClose. If it cannot be had, the cells get no bar
    // and pass a null starting point for the payment.
    CasualCurrencyGroup* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyPool);
    if (!bar) return;
    m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
    bar->InitialCurrency(GetRef("Panel"), std::vector<int>{gift->CurrencyId()}, true);
    bar->GetNode().SetName("CasualCurrency");
    bar->SetDepth(4);
    bar->GetNode().SetActive(true);
}

void NpcGiftMainForm::UpdateUI() {
    if (!npcInfo) return;
    if (Image* bg = GetRef<Image>("Bg")) {
        // The backdrop by its asset id, found as templates find their pictures.
        const auto info = AssetTable::AssetInfoByAssetID(npcInfo->ActBg());
        SpritePtr sprite = info ? Sprites::Find(info->ResourceDir() + "/" + info->NameWithoutExtension()) : nullptr;
        // Second attempt, loading the asset itself when the sprite lookup by path finds nothing.
        // If this fails too, the layout's backdrop stays.
        if (!sprite) sprite = AssetUtility::LoadSpriteSync(npcInfo->ActBg(), Vec2(0.5f));
        if (sprite) bg->SetSprite(std::move(sprite));
    }
    // The two layouts use the same two pictures differently: type 1 puts the title on RightBar1
    // and the line on a node of its own, type 2 puts the line on RightBar2 and the title on
    // RightBarTitle2. Any other type hides both bars.
    const int titleType = npcInfo->ActTitleType();
    ShowNode(GetRef("RightBar1"), titleType == 1);
    ShowNode(GetRef("RightBar2"), titleType == 2);
    if (titleType == 1) {
        SetAtlasSprite(GetRef("RightBar1"), "NpcGift/" + npcInfo->ActTitle());
        SetAtlasSprite(GetRef("RightBarLine"), "NpcGift/" + npcInfo->ActLine());
    } else if (titleType == 2) {
        SetAtlasSprite(GetRef("RightBarTitle2"), "NpcGift/" + npcInfo->ActTitle());
        SetAtlasSprite(GetRef("RightBar2"), "NpcGift/" + npcInfo->ActLine());
    }
    // Without a stage id the layout's own figure stays, heroPosHelper is empty, and pieces fly to
    // NpcShow.
    if (npcInfo->ActPosId() < 1) return;
    Node* show = GetRef("NpcShow");
    const auto stage = AssetUtility::LoadGameobjecSync(npcInfo->ActPosId());
    if (!show || !stage) return;
    // Done after the new stage has loaded, so a failed load leaves the old one in place. The old
    // figure must go first, or heroHelper() could find it instead of the new one.
    show->DestroyChildren(true);
    Node& instance = stage->Instantiate(show);
    if (NpcPosHelper* pos = instance.GetComponent<NpcPosHelper>()) heroPosHelper = Ref<NpcPosHelper>(*pos);
}

void NpcGiftMainForm::UpdateRightBar(int actId) {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (!gift) return;
    const auto rows = gift->GetNPCGifts(actId);
    m_SlotNpcgift.SetCount(static_cast<int>(rows.size()));
    // The cells keep these closures, and effects can call them late, so they hold a Ref to the
    // form.
    Ref<NpcGiftMainForm> self(*this);
    auto exchange = [self](const ItemData& item) {
        NpcGiftMainForm* form = self.TryGet();
        NpcHeroHelper* hero = form ? form->heroHelper() : nullptr;
        // A chest or another item that is not a skin changes nothing on her.
        if (!hero || !item.IsSkinItem()) return;
        hero->AddSkin(item.id);
        hero->RefreshSkins();
    };
    auto refresh = [self] {
        if (NpcGiftMainForm* form = self.TryGet()) {
            // Rebinds the cells while refreshing, so the callbacks they hold are replaced by new
            // ones. The id is read from the form at the time of the call.
            form->UpdateRightBar(form->activityId);
            form->UpdateProcessBar(form->activityId);
        }
    };
    Node* hero = GetRef("NpcShow");
    for (size_t i = 0; i < rows.size(); ++i) {
        NpcGiftItem* cell = m_SlotNpcgift.GetSlot(static_cast<int>(i));
        if (!cell) continue;
        cell->GetNode().SetName(fmt::format("NpcGiftItem_{}", i));
        cell->AttachParent(*this, m_CasualCurrency.TryGet(), hero, heroPosHelper.TryGet(), npcInfo);
        cell->SetData(rows[i], exchange, refresh);
    }
}

// Finds the cell by the item it shows now, since a refresh can change which row a cell holds; null
// if the item is not in the list.
NpcGiftItem* NpcGiftMainForm::CellOf(int itemId) const {
    for (int i = 0; i < m_SlotNpcgift.Count(); ++i)
        if (NpcGiftItem* cell = m_SlotNpcgift.GetSlot(i); cell && cell->Info() && cell->Info()->ItemId() == itemId) return cell;
    return nullptr;
}

void NpcGiftMainForm::UpdateProcessBar(int actId) {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (!gift) return;
    const int total = static_cast<int>(gift->GetNPCGifts(actId).size());
    const auto record = gift->NpcGiftModel();
    const int done = record ? static_cast<int>(record->ExchangeIds.size()) : 0;
    // Looks for a due milestone again before the animation, because the callback at its end goes
    // by CanClaimReward().
    GetCurTaskSlotReward();
    // A refresh can come while the last one is still animating; the old sequence is stopped so
    // that its ending does not run as well.
    sequence.Kill();
    SetText(GetRef("ProcessRate"), fmt::format("{}/{}", done, total));
    Node* eff = GetRef("Eff");
    ShowNode(eff, true);
    const float share = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.f;
    // The paler bar shows where one more piece would lead. With 3 of 8 done, share is 0.375 and
    // next is 0.5; with 8 of 8, 9/8 is cut to 1. An empty list gives 0 for both and avoids the
    // division.
    const float next = total > 0 ? std::min(1.f, static_cast<float>(done + 1) / static_cast<float>(total)) : 0.f;
    Image* process = GetRef<Image>("Process");
    Image* nextFill = GetRef<Image>("NextFill");
    sequence = Tween::Sequence();
    if (process) {
        Ref<Image> bar(*process);
        Ref<Node> effRef = eff ? Ref<Node>(*eff) : Ref<Node>();
        sequence.Append(Tween::Fill(bar, share, kBarSeconds).OnUpdate([bar, effRef] {
            Image* image = bar.TryGet();
            Node* e = effRef.TryGet();
            // The glow rides on the end of the bar: at a fill of 0.5 it stands at half the bar's
            // width, keeping its own height.
            if (image && e) e->SetAnchoredPosition({image->FillAmount() * kEffectX, e->AnchoredPosition().y});
        }));
    }
    if (nextFill) sequence.Append(Tween::Fill(Ref<Image>(*nextFill), next, kBarSeconds));
    Ref<NpcGiftMainForm> self(*this);
    sequence.AppendCallback([self, actId] {
        NpcGiftMainForm* form = self.TryGet();
        if (!form) return;
        ShowNode(form->GetRef("Eff"), false);
        // The milestone goes first. If the last piece also reaches one, Complete() waits for the
        // callback in ShowRewardDialog, so the reveal does not start under the claim dialog.
        if (form->CanClaimReward()) form->ShowRewardDialog();
        else if (const NPCGiftActivity* g = ActivityManager::NPCGift(); g && g->HasExchangedAll(actId)) form->Complete();
    });
    sequence.SetOwner(*this);
}

void NpcGiftMainForm::RefreshTime() {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    // A missing activity or a deadline already past shows as zero time.
    const int seconds = gift ? std::max(0, gift->RemainTime()) : 0;
    SetText(GetRef("SubTitle"), TimeUtils::TimeFormat(seconds, TimeFormatType::DD_HH, "{0}d {1}h", false, true));
}

// ---- Milestones --------------------------------------------------------------------------------

void NpcGiftMainForm::GetTaskSlotReward() {
    taskRewards.clear();
    if (const auto rewards = TaskManager::Instance().GetTaskReward(activityId + NPCGiftActivity::kMilestoneRowBase))
        taskRewards = *rewards;
    Node* slides = GetRef("SlideParent");
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    const int total = gift ? static_cast<int>(gift->GetNPCGifts(activityId).size()) : 0;
    Node* boxTemplate = GetRef("TaskRewardCell");
    Node* slideTemplate = GetRef("TaskSlide");
    if (!slides || !boxTemplate || !slideTemplate) return;
    // The templates are hidden before the early return below, so an event without milestones does
    // not show them as stray boxes.
    boxTemplate->SetActive(false);
    slideTemplate->SetActive(false);
    // Rebuilt from the templates: the dividers between pieces, then a box at each milestone.
    for (size_t i = slides->ChildCount(); i-- > 0;) {
        // Walks backwards so that removing a child does not shift those still to be visited. The
        // templates live among the children and must be kept for the next rebuild.
        Node& child = slides->Child(i);
        if (&child != boxTemplate && &child != slideTemplate) child.Destroy();
    }
    if (taskRewards.empty() || total <= 0) return;
    for (int i = 0; i + 1 < total; ++i) {
        Node& slide = Instantiate(*slideTemplate, slides);
        slide.SetName(fmt::format("TaskSlide_{}", i));
        slide.SetActive(true);
        // One divider fewer than there are pieces: 4 pieces give three, at 1/4, 1/2 and 3/4 of the
        // bar.
        slide.SetAnchoredPosition({kBarWidth * static_cast<float>(i + 1) / static_cast<float>(total), 0.f});
    }
    for (const auto& [key, items] : taskRewards) {
        Node& box = Instantiate(*boxTemplate, slides);
        box.SetName(fmt::format("TaskReward_{}", key));
        box.SetActive(true);
        // The key is the number of pieces the milestone asks for, placed on the same scale as the
        // bar's fill. Key 6 of 8 stands at 0.75, where the fill arrives with the sixth piece.
        box.SetAnchoredPosition({kBarWidth * static_cast<float>(key) / static_cast<float>(total), boxTemplate->AnchoredPosition().y});
        // The box pictures the first reward of its list, while the claim hands over the whole
        // list.
        if (!items.empty()) {
            SetAtlasSprite(box.Find("Icon"), IconOf(items.front().id));
            SetText(box.Find("Count"), std::to_string(items.front().num));
        }
        ShowNode(box.Find("Claimed"), gift && gift->HasActitvityTaskSlotId(key));
    }
    GetCurTaskSlotReward();
}

void NpcGiftMainForm::GetCurTaskSlotReward() {
    // Set back first, so that finding nothing leaves no milestone from an earlier call to be
    // claimed twice.
    taskIndex = -1;
    curTaskSlotReward.reset();
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    const auto record = gift ? gift->NpcGiftModel() : nullptr;
    const int done = record ? static_cast<int>(record->ExchangeIds.size()) : 0;
    // Takes the first milestone that is reached and unclaimed, in the table's order. With 5 pieces
    // done and keys 2, 4 and 6, where 2 is claimed, it picks 4.
    for (const auto& [key, items] : taskRewards)
        if (key <= done && !gift->HasActitvityTaskSlotId(key)) {
            taskIndex = key;
            curTaskSlotReward = items;
            return;
        }
}

void NpcGiftMainForm::ShowRewardDialog() {
    NPCGiftActivity* gift = ActivityManager::NPCGift();
    if (!gift || !CanClaimReward()) return;
    // Recorded and owed in one commit; the claim dialog pays the owe it is handed.
    const GrantId grant = gift->ClaimMilestone(taskIndex, *curTaskSlotReward);
    // No grant means nothing was recorded or owed, so neither the dialog nor the claimed mark may
    // appear.
    if (grant == Grants::kNone) return;
    const int actId = activityId;
    const std::string route = RouterManger::GetDlgClaimRewardsURL(StoreUtils::GetItems4RewardStr(*curTaskSlotReward), ClaimRewardType::Reward,
                                                                  true, SceneType::OTHER, false, 200, "npc_gift_box", taskIndex,
                                                                  std::to_string(grant));
    // Marks the box by hand, as the boxes are not rebuilt until the form is opened again.
    if (Node* box = GetRef("SlideParent") ? GetRef("SlideParent")->Find(fmt::format("TaskReward_{}", taskIndex)) : nullptr)
        ShowNode(box->Find("Claimed"), true);
    Ref<NpcGiftMainForm> self(*this);
    RouterManger::Instance().Goto(route, [self, actId] {
        NpcGiftMainForm* form = self.TryGet();
        const NPCGiftActivity* g = ActivityManager::NPCGift();
        // The completion that the bar's callback held back in favour of the reward happens here,
        // if the event is still there and its pieces are all exchanged.
        if (form && g && g->HasExchangedAll(actId)) form->Complete();
    });
}

// ---- Completion --------------------------------------------------------------------------------

void NpcGiftMainForm::Complete() {
    // Both the bar's callback and the reward dialog's can arrive here; the flag lets the first
    // through and holds until the form is opened again.
    if (m_completing || !npcInfo) return;
    m_completing = true;
    // Granted before the reveal, so leaving during the animation does not cost the player the
    // outfit.
    NPCGiftActivity::GrantOutfit(*npcInfo);
    StartRoutine(IPlayReveal());
}

Routine NpcGiftMainForm::IPlayReveal() {
    co_await Wait(kRevealDelay);
    ShowNode(GetRef("NpcOrigin"), true);
    ShowNode(GetRef("NpcFinal"), true);
    ShowNode(GetRef("NpcShow"), false);
    // Shared between the routine and the helper's callback, so the callback still has something
    // valid to write to if it outlives the routine. Without a helper it is set at once and the
    // wait below ends immediately.
    auto finished = std::make_shared<bool>(false);
    if (NpcRevealHelper* reveal = revealHelper()) reveal->PlayReveal(npcInfo, [finished] { *finished = true; });
    else *finished = true;
    co_await Until([finished] { return *finished; });
    auto bag = GuiParams::Create();
    bag->AddValue("ActivityId", activityId);
    // NpcGiftFinishDialog calls this in place of closing itself. It captures nothing from the
    // form, which may be gone by then.
    bag->AddDelegage("CloseDelay", [](const std::vector<std::any>&) {
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageUpdate, {std::any(3)});
        NPCGiftActivity* gift = ActivityManager::NPCGift();
        auto closeBoth = [] {
            UIComponent& ui = GameFramework::Instance().UI();
            // The plot can take a while and either form may have closed in the meantime, so each
            // is looked up first.
            if (UIComponentExtend::HasUIForm(ui, FormId)) UIComponentExtend::CloseUIForm(ui, FormId);
            if (UIComponentExtend::HasUIForm(ui, kFinishForm)) UIComponentExtend::CloseUIForm(ui, kFinishForm);
        };
        // The forms stay open until the plot calls back; without an activity there is no plot and
        // they close at once.
        if (gift) gift->PlayEndPlot(closeBoth);
        else closeBoth();
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kFinishForm, GuiParams::AsUserData(bag), true, false);
}

// ---- Closing -----------------------------------------------------------------------------------

void NpcGiftMainForm::OnClick_CloseBtn() {
    const ProcedureBase* procedure = ProcedureBase::Current();
    const int merge = GameFramework::Instance().Config().GetInt(Constant::Config::SceneMerge, 0);
    // On the merge board the form simply closes. Anywhere else a transition covers the change, and
    // the form closes inside it through a Ref, as it may be gone by then.
    if (procedure && procedure->CurrentSceneId == merge) {
        Close();
        return;
    }
    Ref<NpcGiftMainForm> self(*this);
    UIManager::PerformActivityTransition4UI(0.1f, [self] {
        if (NpcGiftMainForm* form = self.TryGet()) form->Close(true);
    });
}

void NpcGiftMainForm::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    // Stopped so that its last callback cannot open a reward or start the completion on a closed
    // form.
    sequence.Kill();
    nextFillPulse.Kill();
    GameManager::Instance().PlayBgm(originBgmId);
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    // Once back in the pool the bar can be lent to someone else, so the reference is dropped and a
    // later close cannot return it a second time.
    m_CasualCurrency = Ref<CasualCurrencyGroup>();
    // The manager is tested first, because on shutdown it may already have gone.
    if (AbstractActivity* pass = ActivityManager::HasInstance() ? ActivityManager::Instance().GetActivity(ActivityType::GamePass) : nullptr;
        pass && pass->IsEnabled())
        pass->CheckActivity();
    UnlockFlowManager::Instance().OnLegendEndUnlockFunction();
    // Sent after the music and the top bar have been given back, so that whatever pop-up follows
    // finds the screen already released.
    EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
    EventManager::Instance().NotifyEvent(Constant::Event::MergeUIEntranceRefresh, {});
}

} // namespace brindle
