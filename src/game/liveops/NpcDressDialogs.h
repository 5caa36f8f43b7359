// The story events' dialogs: the join that starts the first story part, the preview with the time
// until the event starts, the last chance that sells one more day, the close and the completion
// that end the event, and the finish shown over the dressed character before the story goes on.
// Each is one class; the event row names the forms whose layouts draw them for its character.
#pragma once

#include "game/ui/BaseDialog.h"

#include <memory>
#include <string_view>

namespace brindle {

class ChangeJsonConfigModel;
class DRActivityInfo;
class DRItemIAP;
class DROp9Info;

// What the like dialogs share: the event row of the bag's "ActivityId", the character playing her
// start and idling, and the row's text in "Desc".
class NpcDressDialog : public BaseDialog {
public:
    static constexpr std::string_view kStart = "wink";
    static constexpr std::string_view kIdle = "Idle";

protected:
    void OnOpen(const UserData& userData) override;
    // The row's text for "Desc"; 0 writes nothing.
    virtual int DescKey(const DROp9Info& row) const = 0;
    // The close and the completion end the event and let the next one be previewed.
    void EndEvent();

    std::shared_ptr<const DROp9Info> m_op9;
    int m_activityId = 0;
};

class NpcDressJoinDialog : public NpcDressDialog {
public:
    NpcDressJoinDialog();
    std::string_view TypeName() const override { return "NpcDressJoinDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    int DescKey(const DROp9Info& row) const override;

private:
    void OnJoin();
    bool m_joining = false;
};

class NpcDressPreviewDialog : public NpcDressDialog {
public:
    NpcDressPreviewDialog();
    std::string_view TypeName() const override { return "NpcDressPreviewDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    int DescKey(const DROp9Info& row) const override;
};

class NpcDressCloseDialog : public NpcDressDialog {
public:
    NpcDressCloseDialog();
    std::string_view TypeName() const override { return "NpcDressCloseDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    int DescKey(const DROp9Info& row) const override;
};

class NpcDressCompleteDialog : public NpcDressDialog {
public:
    NpcDressCompleteDialog();
    std::string_view TypeName() const override { return "NpcDressCompleteDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    int DescKey(const DROp9Info& row) const override;
};

class NpcDressLastChanceDialog : public NpcDressDialog {
public:
    static constexpr int kDescKey = 587;
    NpcDressLastChanceDialog();
    std::string_view TypeName() const override { return "NpcDressLastChanceDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    int DescKey(const DROp9Info&) const override { return kDescKey; }

private:
    void OnClick_DelayBtn();
    void OnClick_LoseItBtn();
    std::shared_ptr<const DRActivityInfo> m_Info;
    std::shared_ptr<const DRItemIAP> m_Iap;
};

class NpcDressFinishDialog : public BaseDialog {
public:
    static constexpr int FormId = 10639;
    static constexpr std::string_view kShow = "wink";
    std::string_view TypeName() const override { return "NpcDressFinishDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClickMask(Node& obj) override;

private:
    int activityId = 0;
    std::shared_ptr<const ChangeJsonConfigModel> jsonModel;
    std::shared_ptr<const DROp9Info> op9Info;
};

} // namespace brindle
