// The dictionary texts of sign-in, server events, network errors, the profile and the data reset,
// each with the English shown when the dictionary lacks it.
#pragma once

#include <string>
#include <string_view>

namespace brindle::AccountTexts {

// The fallback is only a view and owns no characters, so it has to point at text that outlives it.
// String literals, as used below, last for the whole run.
struct Text {
    int key;
    std::string_view fallback;
};

inline constexpr Text SignInApple{330, "Sign in with Apple"};
inline constexpr Text SignInFacebook{709, "Sign in with Facebook"};
inline constexpr Text SignedInApple{711, "Signed in with Apple!"};
inline constexpr Text SignedInFacebook{712, "Signed in with Facebook!"};
inline constexpr Text FailedApple{717, "Failed to connect to Apple! Please retry!"};
inline constexpr Text FailedFacebook{718, "Failed to connect to Facebook! Please retry!"};
inline constexpr Text SignedInRestart{904, "You've signed in successfully! Please restart the game to download the resources!"};
inline constexpr Text SignedInAlready{917, "Signed in already"};

inline constexpr Text Successful{50601, "Successful!"};
inline constexpr Text Fail{50602, "Fail!"};
inline constexpr Text LogoutSuccess{50603, "Logout success"};
inline constexpr Text LogoutFail{50604, "Logout fail"};
// Toast and title have separate keys although their English differs only in a capital letter, so
// the dictionary can word them apart.
inline constexpr Text NetworkErrorToast{50605, "Network error"};
inline constexpr Text NetworkErrorTitle{50606, "Network Error"};
inline constexpr Text NetworkErrorMessage{50607, "Please check the mobile network!"};
inline constexpr Text Retry{50608, "Retry"};
inline constexpr Text GemsOfferLoading{50609, "Gems offer is loading, try later"};

// Looks the text up anew on each call and returns a string of its own, which the caller may keep
// or change.
std::string Get(const Text& text);

} // namespace brindle::AccountTexts
