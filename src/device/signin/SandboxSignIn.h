// The desktop stand-in for the platform sign-in: a sheet marked as a sandbox, one per platform,
// listing the two accounts the loopback game server's identity service keeps, with "Continue",
// "Cancel" and "Fail". "Continue" asks that service for a single-use token of the chosen account.
// Every answer comes on a later frame than the press. The driver reaches it as
// `device signin success|cancel|error` (presses the open sheet's button, or the next sheet's as
// soon as it lists its accounts) and `device apple-unsupported on` (a device without the Apple
// sign-in).
#pragma once

#include "device/signin/SignInService.h"

#include "engine/object/Ref.h"

#include <optional>
#include <vector>

namespace brindle {

class Node;

class SandboxSignIn final : public SignInService {
public:
    struct Account {
        std::string id, name, email;
    };

    static constexpr std::string_view kSheetTemplate = "playerdata/device/SandboxSignInSheet";
    static constexpr std::string_view kAppleUnsupported = "apple-unsupported";

    static SandboxSignIn& Instance();

    bool Supports(std::string_view platform) const override;
    void SignIn(std::string platform, std::string serverBase, Done done) override;
    void SignOut(std::string_view platform) override {}

    // The open sheet (a sign-in waiting for the player's choice).
    bool SheetOpen() const { return m_pending.has_value() && !m_pending->answered; }
    const std::vector<Account>& Accounts() const;
    void Choose(size_t index);
    void Continue();
    void Cancel();
    void Fail();

    // Presses "Continue", "Cancel" or "Fail" ("success", "cancel", "error") on the open sheet, or
    // on the next one once it is ready.
    void Press(const std::string& word);

    // Declares the driver's knobs and puts the answer pump in the world's systems.
    static void Attach();

private:
    struct Pending {
        std::string platform;
        std::string serverBase;
        Done done;
        std::vector<Account> accounts;
        size_t chosen = 0;
        bool answered = false;   // a press was taken; the answer is on its way
    };

    void LoadAccounts();
    void ShowSheet();
    void CloseSheet();
    // Ends the sign-in with this answer on the next frame.
    void Answer(SignInResult result);

    std::optional<Pending> m_pending;
    std::string m_nextPress;
    Ref<Node> m_sheet;
};

} // namespace brindle
