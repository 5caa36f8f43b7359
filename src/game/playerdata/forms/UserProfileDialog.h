// The profile dialog (form 10610): the player's own profile (editable name, grade and experience,
// photo or avatar, three statistics, the way to the settings) or another player's public profile
// from the game server.
#pragma once
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"

#include <string>

namespace brindle {

class Image;
class Label;

class UserProfileDialog : public BaseDialog {
public:
    static constexpr std::string_view kProfilePath = "/user/profile?userId=";
    static constexpr size_t kNameLength = 12;

    UserProfileDialog();

    Ref<Image> m_ProfileImg, m_ProfileImgDefault, m_ProfileImgBg, m_ProfileImgFg, m_ExpProgress;
    Ref<Label> m_Level;

    // At most 12 characters, else the first 12 and "...".
    static std::string GetName(const std::string& name);
    void OnNameEditEnd(const std::string& userName);
    void UpdateStats(int episodes, int level, int order);
    void OnUpdateSettingRedotBtn(const EventArgs& args);

    const std::string& ShownName() const { return m_UserName; }
    bool IsSelf() const { return isSelf; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClickMask(Node& obj) override {}

private:
    void BuildSelf();
    void BuildOther();

    std::string m_UserName;
    bool isSelf = false;
    std::string userId;
};

} // namespace brindle
