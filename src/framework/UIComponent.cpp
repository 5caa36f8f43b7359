/*
 * Opens and closes UI forms, which live in named groups drawn in order of depth. OpenUIForm only
 * queues a request; Update later runs it through Open, which builds the form from its template or
 * reuses a tree kept from an earlier close. CloseUIForm takes the form out of its group, runs its
 * close hook and hands the tree to KeepOrDestroy, which may store it in m_kept for TakeKept to
 * find at the next open. Outcomes of opens and closes are reported as events. A separate counted
 * list records which UI types are shown.
 */
#include "framework/UIComponent.h"

#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/BuiltState.h"

#include <algorithm>

#include <fmt/format.h>

namespace brindle {
namespace {

// Anchors on the parent's corners with zero offset and zero size delta make the node fill its
// parent and follow its size.
void Stretch(Node& node) {
    node.SetRect(true);
    node.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    node.SetAnchoredPosition({0.f, 0.f});
    node.SetSizeDelta({0.f, 0.f});
}

} // namespace

UIComponent::UIComponent(EventComponent& events) : m_events(events) {}

UIComponent::~UIComponent() = default;

// For example "Main" and 5 give "Main-5".
std::string UIComponent::UIGroupName(std::string_view name, int resolution) { return fmt::format("{}-{}", name, resolution); }

void UIComponent::AddMainCanvas(Node& canvas) { m_canvases.emplace_back(canvas); }

// Canvases are tried in the order they were added, and those whose node is gone are passed over.
Node* UIComponent::MainCanvas() const {
    for (const auto& canvas : m_canvases)
        if (Node* node = canvas.TryGet()) return node;
    return nullptr;
}

// A live main canvas wins; otherwise one root is created in the launcher scene and reused while it
// lives. A canvas added later does not move groups already placed under that root.
Node& UIComponent::InstanceRoot() {
    if (Node* canvas = MainCanvas()) return *canvas;
    if (Node* own = m_ownRoot.TryGet()) return *own;
    Node& root = World::Instance().Launcher().CreateRoot("UI Form Instances");
    Stretch(root);
    m_ownRoot = Ref<Node>(root);
    return root;
}

bool UIComponent::AddUIGroup(std::string name, int depth) {
    if (name.empty() || HasUIGroup(name)) return false;
    // The name is still needed here, so it is moved into the group only afterwards.
    Node& node = InstanceRoot().AddChild("UI Group - " + name);
    Stretch(node);
    m_groups.push_back(std::make_unique<UIGroup>(std::move(name), depth, node));
    OrderGroups();
    return true;
}

void UIComponent::OrderGroups() {
    // Deeper groups draw later; equal depths keep the order they were added in.
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const auto& a, const auto& b) { return a->Depth() < b->Depth(); });
    // Moving each node to the end in sorted order leaves the siblings in that order: depths 5, 0,
    // 5 become 0, first 5, second 5.
    for (const auto& group : m_groups)
        if (Node* node = group->m_node.TryGet()) node->SetAsLastSibling();
}

// The pointer survives sorting and adding groups, because the vector holds unique_ptrs; it ends
// with Shutdown.
UIGroup* UIComponent::GetUIGroup(std::string_view name) const {
    for (const auto& group : m_groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

// Nothing is checked yet: an unknown group or template still yields a serial id, and the failure
// event follows when Update handles the request.
int UIComponent::OpenUIForm(std::string assetName, std::string groupName, bool pauseCoveredUIForm, UserData userData) {
    const int serial = ++m_nextSerial;
    m_pending.push_back({serial, std::move(assetName), std::move(groupName), pauseCoveredUIForm, std::move(userData)});
    return serial;
}

bool UIComponent::IsLoadingUIForm(int serialId) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.serialId == serialId; });
}

bool UIComponent::IsLoadingUIForm(std::string_view assetName) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.assetName == assetName; });
}

std::shared_ptr<UIForm> UIComponent::GetUIForm(int serialId) const {
    for (const auto& group : m_groups)
        for (const auto& form : group->Forms())
            if (form->SerialId() == serialId) return form;
    return nullptr;
}

// Groups are searched from the lowest depth up, so with several open forms of one asset the lowest
// group's form is found.
std::shared_ptr<UIForm> UIComponent::GetUIForm(std::string_view assetName) const {
    for (const auto& group : m_groups)
        for (const auto& form : group->Forms())
            if (form->AssetName() == assetName) return form;
    return nullptr;
}

std::vector<std::shared_ptr<UIForm>> UIComponent::GetUIForms(std::string_view assetName) const {
    std::vector<std::shared_ptr<UIForm>> found;
    for (const auto& group : m_groups)
        for (const auto& form : group->Forms())
            if (form->AssetName() == assetName) found.push_back(form);
    return found;
}

// Returns a copy that shares ownership, so callers may close forms while walking it.
std::vector<std::shared_ptr<UIForm>> UIComponent::GetAllLoadedUIForms() const {
    std::vector<std::shared_ptr<UIForm>> all;
    for (const auto& group : m_groups) all.insert(all.end(), group->Forms().begin(), group->Forms().end());
    return all;
}

// Moves the user data out of the request, so this must be the last use of it.
void UIComponent::FailOpen(Pending& request, const std::string& error) {
    Log::Warning("form '{}' did not open: {}", request.assetName, error);
    auto args = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
    args->serialId = request.serialId;
    args->assetName = request.assetName;
    args->groupName = request.groupName;
    args->errorMessage = error;
    args->userData = std::move(request.userData);
    m_events.Fire(std::move(args));
}

// All checks that need no tree come first, so those failures leave nothing to clean up. The user
// data is moved only into the final event, because the hooks before it read it too.
void UIComponent::Open(Pending& request) {
    UIGroup* group = GetUIGroup(request.groupName);
    if (!group) return FailOpen(request, "no UI group '" + request.groupName + "'");
    Node* groupNode = group->m_node.TryGet();
    if (!groupNode) return FailOpen(request, "the UI group's node is gone");
    if (!TemplateLibrary::Instance().Exists(request.assetName)) return FailOpen(request, "no template '" + request.assetName + "'");
    auto prototype = TemplateLibrary::Instance().Load(request.assetName);
    if (!prototype) return FailOpen(request, "template '" + request.assetName + "' has errors");

    std::optional<Kept> kept = TakeKept(request.assetName, prototype);
    Node* built = kept ? kept->node.TryGet() : nullptr;
    // TakeKept returns only entries whose node and logic are alive, so built is not null here.
    // Restore undoes what the previous opening changed, back to the captured state.
    if (kept) {
        if (built->Parent() != groupNode) built->SetParent(groupNode, false);
        kept->built->Restore();
    } else {
        built = &prototype->Instantiate(groupNode);
    }
    Node& node = *built;
    UIFormLogic* logic = node.GetComponent<UIFormLogic>();
    if (!logic) {
        // The new tree already hangs under the group and no form owns it yet, so it has to be
        // destroyed before failing.
        node.Destroy();
        return FailOpen(request, "template '" + request.assetName + "' has no form logic on its root");
    }

    auto form = std::make_shared<UIForm>();
    form->m_serialId = request.serialId;
    form->m_assetName = request.assetName;
    form->m_groupName = request.groupName;
    form->m_pauseCovered = request.pauseCovered;
    form->m_node = Ref<Node>(node);
    form->m_logic = Ref<UIFormLogic>(logic);
    form->m_open = true;
    // Set before any hook runs, so OnInit and OnOpen can already rely on the logic's id and asset
    // name.
    logic->m_serialId = request.serialId;
    logic->m_assetName = request.assetName;

    group->AddOnTop(form);
    // A reused tree skips OnInit: its captured state was taken after the first OnInit and already
    // contains that work.
    if (kept) {
        form->m_built = std::move(kept->built);
    } else {
        Guarded("form init", [&] { logic->OnInit(request.userData); });
        // As built and initialised, before any opening moved anything.
        if (logic->KeepsTreeWhenClosed()) form->m_built = std::make_shared<const BuiltState>(BuiltState::Capture(node));
    }
    // Kept beside the captured state so that TakeKept can tell whether the template is still the
    // one this tree was built from.
    if (form->m_built) form->m_prototype = prototype;
    Guarded("form open", [&] { logic->OnOpen(request.userData); });
    group->Refresh();

    auto args = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
    args->form = form;
    args->userData = std::move(request.userData);
    m_events.Fire(std::move(args));
}

// Hands the request's user data back to the caller and fires no event. An empty optional means
// that no such request was waiting.
std::optional<UserData> UIComponent::CancelLoading(int serialId) {
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.serialId == serialId; });
    if (it == m_pending.end()) return std::nullopt;
    UserData data = std::move(it->userData);
    m_pending.erase(it);
    return data;
}

bool UIComponent::CloseUIForm(int serialId, UserData userData) {
    // A request still in the queue is just dropped: neither a hook nor an event runs, and the
    // result is true.
    if (auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.serialId == serialId; });
        it != m_pending.end()) {
        m_pending.erase(it);
        return true;
    }
    std::shared_ptr<UIForm> form = GetUIForm(serialId);
    if (!form) return false;
    UIGroup* group = GetUIGroup(form->GroupName());
    // Removed from the group before OnClose, so the hook no longer meets the form among the open
    // ones. The local shared_ptr keeps the form alive for the steps below, and the event fires
    // only after the tree was kept or destroyed.
    group->Remove(serialId);
    form->m_open = false;
    if (UIFormLogic* logic = form->m_logic.TryGet()) Guarded("form close", [&] { logic->OnClose(false, userData); });
    group->Refresh();
    KeepOrDestroy(*form);

    auto args = ReferencePool::Acquire<CloseUIFormCompleteEventArgs>();
    args->serialId = serialId;
    args->assetName = form->AssetName();
    args->groupName = form->GroupName();
    args->userData = std::move(userData);
    m_events.Fire(std::move(args));
    return true;
}

void UIComponent::KeepOrDestroy(UIForm& form) {
    Node* node = form.m_node.TryGet();
    if (!node) return;
    UIFormLogic* logic = form.m_logic.TryGet();
    // At most one tree is kept per asset: when two forms of the same asset are closed, the first
    // may be kept and the second is destroyed.
    const bool alreadyKept = std::any_of(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.assetName == form.m_assetName; });
    if (!logic || !form.m_built || alreadyKept || !logic->KeepsTreeWhenClosed()) {
        node->Destroy();
        return;
    }
    // Its close hook has hidden it, which stops its routines and timers; its tweens end here, as
    // they would with the tree.
    if (node->ActiveSelf()) node->SetActive(false);
    BuiltState::KillTweens(*node);
    // The captured state and the prototype move to the kept entry, leaving the closed form without
    // them; the asset name is copied because the close event still reads it.
    m_kept.push_back({form.m_assetName, std::move(form.m_prototype), form.m_node, form.m_logic, std::move(form.m_built)});
}

std::optional<UIComponent::Kept> UIComponent::TakeKept(const std::string& assetName,
                                                      const std::shared_ptr<const Template>& prototype) {
    auto it = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.assetName == assetName; });
    if (it == m_kept.end()) return std::nullopt;
    Kept kept = std::move(*it);
    // The entry leaves the list whether or not it can be used, so a stale tree is destroyed once
    // and never offered again.
    m_kept.erase(it);
    UIFormLogic* logic = kept.logic.TryGet();
    // Prototypes are compared by address. The entry's own shared_ptr keeps the old template alive,
    // so a newly loaded one cannot share its address and be mistaken for it.
    if (kept.node.TryGet() && logic && kept.built && kept.prototype == prototype && logic->KeepsTreeWhenClosed()) return kept;
    if (Node* node = kept.node.TryGet()) node->Destroy();
    return std::nullopt;
}

void UIComponent::CloseAllLoadedUIForms(UserData userData) {
    // Walks a copy, since each close changes the group's list. A form already closed by another
    // form's hook is simply not found, and each close gets its own copy of the user data.
    for (const auto& form : GetAllLoadedUIForms()) CloseUIForm(form->SerialId(), userData);
}

// The requests are dropped without events.
void UIComponent::CloseAllLoadingUIForms() { m_pending.clear(); }

bool UIComponent::RefocusUIForm(int serialId, UserData userData) {
    std::shared_ptr<UIForm> form = GetUIForm(serialId);
    if (!form) return false;
    UIGroup* group = GetUIGroup(form->GroupName());
    // The order and the refresh are settled before OnRefocus, so the hook runs with the form
    // already on top. A request still in the queue is not an open form and gives false.
    group->MoveToTop(serialId);
    group->Refresh();
    if (UIFormLogic* logic = form->m_logic.TryGet()) Guarded("form refocus", [&] { logic->OnRefocus(userData); });
    return true;
}

void UIComponent::Update(float elapsedSeconds, float realElapsedSeconds) {
    // Opens asked for before this update; a form that opens another in its open hook sees it
    // open on the next update.
    std::vector<Pending> batch;
    batch.swap(m_pending);
    for (Pending& request : batch) Open(request);
    // Goes by index and reads the size anew at each step, so a group added meanwhile cannot leave
    // the loop with an invalid iterator.
    for (size_t i = 0; i < m_groups.size(); ++i) m_groups[i]->Update(elapsedSeconds, realElapsedSeconds);
}

// Tears down without calling close hooks or firing close events itself. Canvases are only
// forgotten, as their nodes were handed in from outside, while the component's own root is
// destroyed. The serial counter is not reset, so later ids do not repeat earlier ones.
void UIComponent::Shutdown() {
    m_pending.clear();
    m_kept.clear();   // their nodes go with the groups'
    CacheUIInfo.clear();
    ShowedUIInfo.clear();
    for (const auto& group : m_groups)
        if (Node* node = group->m_node.TryGet()) node->Destroy();
    m_groups.clear();
    if (Node* own = m_ownRoot.TryGet()) own->Destroy();
    m_ownRoot.Reset();
    m_canvases.clear();
}

// Ids come in the order of the requests; one asset can be waiting more than once.
std::vector<int> UIComponent::LoadingSerialIds(std::string_view assetName) const {
    std::vector<int> ids;
    for (const auto& p : m_pending)
        if (p.assetName == assetName) ids.push_back(p.serialId);
    return ids;
}

SingleUIInfo* UIComponent::GetUIInfoFromCache(int uiType) {
    for (auto& info : CacheUIInfo)
        if (info.uiType == uiType) return &info;
    return nullptr;
}

// The pointer leads into ShowedUIInfo itself, so it must not be used after RemoveUIInfo has erased
// the entry.
SingleUIInfo* UIComponent::GetUIInfo(int uiType) {
    for (auto& info : ShowedUIInfo)
        if (info.uiType == uiType) return &info;
    return nullptr;
}

void UIComponent::AddUIInfo(int uiType, UserData userData) {
    if (SingleUIInfo* shown = GetUIInfo(uiType)) {
        // A repeated add only raises the count; the user data of the first add stays and the new
        // data is dropped.
        ++shown->count;
        return;
    }
    ShowedUIInfo.push_back({uiType, std::move(userData), 1});
}

void UIComponent::RemoveUIInfo(int uiType) {
    auto it = std::find_if(ShowedUIInfo.begin(), ShowedUIInfo.end(), [&](const SingleUIInfo& i) { return i.uiType == uiType; });
    if (it == ShowedUIInfo.end()) return;
    // Each add needs its own remove: after two adds the first remove leaves a count of 1 and
    // IsExist stays true, and the second erases the entry.
    if (--it->count <= 0) ShowedUIInfo.erase(it);
}

bool UIComponent::IsExist(int uiType) const {
    return std::any_of(ShowedUIInfo.begin(), ShowedUIInfo.end(), [&](const SingleUIInfo& i) { return i.uiType == uiType; });
}

} // namespace brindle
