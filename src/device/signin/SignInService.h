// The platform sign-in (the social account a player keeps progress under): shows the platform's
// own sheet and answers, once and on a later frame, with a single-use token the game sends to its
// server, or with a cancel or a failure. The desktop stand-in is SandboxSignIn.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace brindle {

struct SignInResult {
    enum class Outcome { Success, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    std::string platform;         // "FACEBOOK" or "APPLE"
    std::string token;            // single use; never logged
    std::string userIdentifier;
    std::string authorizationCode;
    std::string name;
    std::string email;
    std::string error;            // why it failed
};

class SignInService {
public:
    using Done = std::function<void(const SignInResult&)>;

    static SignInService& Instance();
    virtual ~SignInService() = default;

    // Whether this device offers the platform's sign-in at all.
    virtual bool Supports(std::string_view platform) const = 0;
    // `serverBase`: the game server whose identity service issues the platform tokens.
    virtual void SignIn(std::string platform, std::string serverBase, Done done) = 0;
    virtual void SignOut(std::string_view platform) = 0;
};

} // namespace brindle
