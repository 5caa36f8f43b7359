// The heavy advert watchers' pack dialog: the packs of the group of the highest advert threshold
// reached, listed by the store's list view once the frame that opens the dialog has ended.
#pragma once

#include "game/ui/BaseDialog.h"

#include <memory>
#include <vector>

namespace brindle {

class DRADUserPack;

class DepthADUserDialog : public BaseDialog {
public:
    static constexpr int FormId = 10641;

    DepthADUserDialog();
    std::string_view TypeName() const override { return "DepthADUserDialog"; }
    // The packs of the record's group, in table order.
    static std::vector<std::shared_ptr<const DRADUserPack>> GetStoreList();

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    Routine BuildList();
};

} // namespace brindle
