/*
 * Shows and hides a form through its root node: opening and resuming activate it, closing and
 * pausing deactivate it, while only opening and closing change m_open, so a paused form still
 * counts as open.
 */
#include "framework/UIFormLogic.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include "engine/scene/Node.h"

namespace brindle {

void UIFormLogic::CloseSelf(UserData userData) { GameFramework::Instance().UI().CloseUIForm(m_serialId, std::move(userData)); }

void UIFormLogic::OnOpen(const UserData&) {
    m_open = true;
    GetNode().SetActive(true);
}

void UIFormLogic::OnClose(bool, const UserData&) {
    m_open = false;
    GetNode().SetActive(false);
}

void UIFormLogic::OnPause() { GetNode().SetActive(false); }

void UIFormLogic::OnResume() { GetNode().SetActive(true); }

} // namespace brindle
