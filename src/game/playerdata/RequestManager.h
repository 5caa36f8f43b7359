// Every exchange of the game with its own server: JSON to the selected base address with the
// device's token in "Authorization" (bare, as activation gave it), every answer inside the
// envelope {data, code, message, time_unix}, 5 s per attempt, retries 1 s apart, and exactly one
// of the two callbacks per call, on the main thread. Device activation yields the token; until it
// has ended every other request waits. Uploads to one address go one at a time, and a newer text
// of the same save replaces one still waiting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace brindle {

// Why a call failed: a fixed text ("Network is NotReachable", "Active failed", "data is null")
// or the transport's error, with the HTTP status when an answer came (0 otherwise).
struct RequestError {
    std::string message;
    int64_t statusCode = 0;
};

// The device and player record exchanged at activation and sign-in, fields in wire order.
struct ReqActive {
    std::string id, deviceId, taId, deviceModel, deviceName, deviceType, deviceSystem;
    int deviceMemoryInMB = 0;
    std::string pkgName, currentVersion, channel, lang, country, nickname, email, avatar;
    int iapLevel = 0;
    bool whitelist = false, isCorePlayer = false, isLegendPlayer = false;
    int matchStage = 0, pvpWins = 0, endlessHighest = 0, coopLevel = 0, shopaholicWins = 0;

    std::string ToJson() const;
    // Reads the members present; false for a text that is no object of these members.
    bool FromJson(std::string_view json);
};

// The competition results that activation and sign-in report, so the server's leaderboards read
// the player's own values. The feature that keeps them installs the source.
struct MatchResults {
    int matchStage = 0, pvpWins = 0, coopLevel = 0, endlessHighest = 0;
};

class RequestManager {
public:
    static void SetMatchResultsSource(std::function<MatchResults()> source);
    static MatchResults CurrentMatchResults();

    // The payload (`data` of the envelope) as compact JSON text.
    using OnResolved = std::function<void(const std::string& dataJson)>;
    using OnRejected = std::function<void(const RequestError& error)>;
    using OnActiveSuccess = std::function<void(const ReqActive& user)>;
    using OnActiveFail = std::function<void(int errorCode, int64_t statusCode)>;

    enum class Status : int { NotFinished = 0, Activated = 1, Failed = 2 };

    static constexpr std::string_view kAuthorization = "Authorization";
    static constexpr std::string_view ACTIVE_URL = "/activation";
    static constexpr int REQ_TIME_OUT = 5;
    static constexpr int kUploadTimeOut = 60;
    static constexpr double kRetryDelaySeconds = 1.0;
    // Activation failure codes: an answer without an envelope, a failed exchange.
    static constexpr int kNoEnvelope = 1001;
    static constexpr int kExchangeFailed = 1002;

    // `url` is the path and query under BaseURL::URL().
    static void Get(std::string url, OnResolved onResolved, OnRejected onRejected, int retries = 0);
    // `saveKey` not empty: the body is that save's text, and a waiting upload of the same key to
    // the same address is replaced by this one (the replaced call is rejected).
    static void Post(std::string url, std::string bodyJson, OnResolved onResolved, OnRejected onRejected,
                     int retries = 0, std::string saveKey = {});
    // The file whole as the one multipart part "image".
    static void Upload(std::string url, std::string fileName, std::string filePath, OnResolved onResolved,
                       OnRejected onRejected, int retries = 0);

    // PUT /activation under `baseUrl` with the device record; sets the token on success.
    static void Active(std::string baseUrl, std::string devId, std::string taId, std::string lang, std::string channel,
                       std::string country, std::string nickname, std::string email, OnActiveSuccess onSuccess,
                       OnActiveFail onFail);

    static std::string GetToken();
    static void SetToken(std::string token);
    static bool HasToken();        // the header of this run is set
    static bool HasLocalToken();   // a token is stored
    static Status ActiveStatus();

    // Percent-encodes a value for a query (RFC 3986 unreserved characters kept).
    static std::string Escape(std::string_view value);

    // Calls made but not yet answered (waiting, in flight or between retries).
    static int PendingCount();

    // Save uploads ("/client-custom-data" posts). While held, none that is waiting leaves; those
    // already sent finish. A sign-in holds them so that no upload of the old player's progress
    // can reach the server after the device moved to another player.
    static void HoldSaveUploads(bool hold);
    static int SaveUploadsInFlight();
    // Rejects every save upload that has not left yet.
    static void DropWaitingSaveUploads();

    // Puts the request pump in the world's systems (after the network pump).
    static void Attach();
    // Forgets every call, the header and the activation state (tests only).
    static void ResetForTests();
};

} // namespace brindle
