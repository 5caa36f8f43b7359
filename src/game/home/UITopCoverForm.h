// The form that stands above every dialog and holds the landing points of reward flies: a copy
// of the home top bar, the bars for copies of the home entrances and a few named targets, each
// where the real home control sits. Its bar copy is switched off, so it shows the fly-target
// icons and follows no events: counts that could go stale over the live bar never show.
//
// Instance() asks for the form when it is not open and answers null until it has opened; every
// caller accepts that.
#pragma once

#include "framework/UIFormLogic.h"

#include "engine/core/OrderedMap.h"
#include "engine/object/Ref.h"

#include <vector>

namespace brindle {

class HomeEntrance;
class HomeTopBar;
class Node;

class UITopCoverForm : public UIFormLogic {
public:
    static constexpr int kFormId = 10502;
    static constexpr std::string_view kTemplate = "home/UITopCoverForm#10502";

    std::string_view TypeName() const override { return "UITopCoverForm"; }

    // The open cover form, asking for it when none is open or on its way; null until it opens.
    static UITopCoverForm* Instance();
    // The open one only, never asking.
    static UITopCoverForm* Current() { return s_instance.TryGet(); }

    HomeTopBar* TopBar() const { return m_topBar.TryGet(); }
    Node* BtnNormal() const { return m_btnNormal.TryGet(); }
    Node* LeftBar() const { return m_leftBar.TryGet(); }
    Node* RightBar() const { return m_rightBar.TryGet(); }
    Node* Legend() const { return m_legend.TryGet(); }
    Node* Album() const { return m_album.TryGet(); }
    Node* Home() const { return m_home.TryGet(); }

    // Rebuilds the passive copies of the home form's entrances, one per activity, each under the
    // bar of its original, with its body hidden and its animations off until a fly shows it.
    void CopyHomeEntrance(const std::vector<Ref<HomeEntrance>>& entrances);
    // The copy standing for an activity, or null.
    HomeEntrance* GetEntry(int activityId) const;
    size_t EntryCount() const { return m_HomeEntrys.Size(); }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    static void KeepTargetsOnly(Node& bar);

    static inline Ref<UITopCoverForm> s_instance;

    OrderedMap<int, Ref<HomeEntrance>> m_HomeEntrys;
    Ref<HomeTopBar> m_topBar;
    Ref<Node> m_btnNormal, m_leftBar, m_rightBar, m_legend, m_album, m_home;
};

} // namespace brindle
