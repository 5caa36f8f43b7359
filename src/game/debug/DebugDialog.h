// The developers' panel (form 10998), opened only by the developer test buttons: a read-out of the
// player's state, the numbered switch and command buttons made from the two label tables at each
// opening, one input line that is both their argument and a command line, a tools page for the
// operations the tables leave without a button, the merge item palette and the archive list.
// English only: it is a developer tool and never shown to players.
#pragma once

#include "game/debug/DebugActions.h"
#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

namespace brindle {

class ArchiveSaveHelper;

// The facts the read-out shows, gathered from their owners when the panel opens.
struct DebugReadOut {
    bool hasStory = false;
    int partId = 0, sectionId = 0, downloadedChapter = 0;
    bool hasTasks = false;
    int taskGroupId = 0;
    int guideStep = 0;
    bool officialServer = true;
    bool hotUpdate = false, officialResources = true;
    int resourceVersion = 0;
    bool serverTime = true;
    int lifetimeAdverts = 0;
    int advertsToday = 0, advertLimit = 0, energyAdvertLimit = 0, mergeAdvertLimit = 0;
    std::string countryCode;
    std::string deviceModel;
    int purchaseLevel = 0;
    bool legendPlayer = false, corePlayer = false;
    int loginDays = 0;
    std::string activated;
    std::vector<std::pair<std::string, std::string>> experiments;
    int buyTimeout = 0;
    std::vector<std::string> orders;
    std::vector<std::string> transactionIds;

    static DebugReadOut Gather();
    // The rich text of the read-out, lines in order.
    std::string Text() const;
};

class DebugDialog : public BaseDialog, public DebugActions {
public:
    static constexpr int FormId = 10998;

    DebugDialog();

    // What every developer test button does: opens the panel while test buttons may show.
    static void OpenFromTestButton();
    // The panel's own line repeats each message it toasts, since the panel covers the toasts.
    static void ShowStatus(const std::string& text);

    void OnClick_PnlElement();
    void ControlInterface(int page);
    void ClickToMainInterface();
    void OnClickClose();

protected:
    void OnOpen(const UserData& userData) override;

    std::string InputLine() const override;
    void ClosePanel() override { OnClickClose(); }
    void ShowPalette() override;
    void ShowArchives() override;
    void RefreshReadOut() override;

private:
    void MakeButtons(const std::string& gridTag, const LabelTable& labels, bool commands);
    void MakePalette();
    void RebuildLayouts();
    void BindTools();
};

} // namespace brindle
