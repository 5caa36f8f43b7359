// The interface form manager: named groups of forms at set depths, forms opened from template
// paths with a serial id and the caller's user data, paused and covered as forms open above
// them, refocused, closed, and updated once a frame. Opening takes effect on the next update and
// is reported by OpenUIFormSuccess or OpenUIFormFailure; closing runs inside the call and is
// reported by CloseUIFormComplete.
#pragma once
#include "framework/GameEventArgs.h"
#include "framework/UIForm.h"
#include "framework/UIGroup.h"

#include "engine/object/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class BuiltState;
class EventComponent;
class Node;
class Template;

// A form id with the user data of its opening: an entry of the pop-up queue or of the list of
// forms shown. `count` is how many openings of the id are shown at once (multi-instance forms).
struct SingleUIInfo {
    int uiType = 0;
    UserData userData;
    int count = 1;
};

class UIComponent {
public:
    explicit UIComponent(EventComponent& events);
    ~UIComponent();

    // "{name}-{resolution}", the name of a group of forms made for one resolution class.
    static std::string UIGroupName(std::string_view name, int resolution);

    // The canvas nodes that hold the forms; the first is the main one. Without any, a root
    // "UI Form Instances" is made in the launcher scene on first use.
    void AddMainCanvas(Node& canvas);
    Node* MainCanvas() const;

    bool AddUIGroup(std::string name, int depth);
    bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(std::string_view name) const;
    size_t UIGroupCount() const { return m_groups.size(); }

    int OpenUIForm(std::string assetName, std::string groupName, bool pauseCoveredUIForm = false, UserData userData = {});
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(std::string_view assetName) const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
    std::shared_ptr<UIForm> GetUIForm(int serialId) const;
    // The first open form of a template, groups in depth order, top first.
    std::shared_ptr<UIForm> GetUIForm(std::string_view assetName) const;
    std::vector<std::shared_ptr<UIForm>> GetUIForms(std::string_view assetName) const;
    std::vector<std::shared_ptr<UIForm>> GetAllLoadedUIForms() const;

    // Drops an opening still loading and hands back its user data; none when the id is not loading.
    std::optional<UserData> CancelLoading(int serialId);
    // Closes an open form, or drops one still loading. False when the id is neither.
    bool CloseUIForm(int serialId, UserData userData = {});
    void CloseAllLoadedUIForms(UserData userData = {});
    void CloseAllLoadingUIForms();
    // Moves an open form to the top of its group.
    bool RefocusUIForm(int serialId, UserData userData = {});

    // Openings asked for and not yet built, in all groups.
    size_t LoadingCount() const { return m_pending.size(); }
    // Serial ids of the openings of a template still loading, oldest first.
    std::vector<int> LoadingSerialIds(std::string_view assetName) const;

    // The game's pop-up queue (head first) and the ids of forms asked for and not yet closed,
    // loading ones included. Both live as long as the component.
    std::vector<SingleUIInfo> CacheUIInfo;
    std::vector<SingleUIInfo> ShowedUIInfo;
    SingleUIInfo* GetUIInfoFromCache(int uiType);
    SingleUIInfo* GetUIInfo(int uiType);
    // A second opening of a shown id counts it again instead of adding an entry.
    void AddUIInfo(int uiType, UserData userData);
    // Takes one opening off the id's count; the entry goes with the last.
    void RemoveUIInfo(int uiType);
    bool IsExist(int uiType) const;

    // Closed forms whose trees wait for their template's next opening.
    size_t KeptFormCount() const { return m_kept.size(); }

    void Update(float elapsedSeconds, float realElapsedSeconds);
    // Destroys every form without its close hook (the game is ending) and forgets the groups.
    void Shutdown();

private:
    struct Pending {
        int serialId;
        std::string assetName;
        std::string groupName;
        bool pauseCovered;
        UserData userData;
    };
    // A closed form's tree, inactive under its group, kept for the next opening of its template:
    // the prototype it was copied from, so a template loaded anew since is copied afresh.
    struct Kept {
        std::string assetName;
        std::shared_ptr<const Template> prototype;
        Ref<Node> node;
        Ref<UIFormLogic> logic;
        std::shared_ptr<const BuiltState> built;
    };
    void Open(Pending& request);
    void FailOpen(Pending& request, const std::string& error);
    // The kept tree of the template when it may open again; any other kept copy of it goes.
    std::optional<Kept> TakeKept(const std::string& assetName, const std::shared_ptr<const Template>& prototype);
    // Keeps a closing form's tree, or destroys it.
    Node& InstanceRoot();
    void OrderGroups();
    void KeepOrDestroy(UIForm& form);

    EventComponent& m_events;
    std::vector<Ref<Node>> m_canvases;
    Ref<Node> m_ownRoot;
    std::vector<std::unique_ptr<UIGroup>> m_groups;
    std::vector<Pending> m_pending;
    std::vector<Kept> m_kept;
    int m_nextSerial = 0;
};

} // namespace brindle
