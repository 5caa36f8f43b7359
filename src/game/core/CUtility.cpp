/*
 * Gathers small stateless helpers for stored numbers, files, angles, nodes, text parsing, screen
 * bounds and the texts of times and amounts. Most parsers fall back to a default on bad input,
 * while reading a file directly and splitting integers throw, so callers must know which kind they
 * use. The time texts are put together from shared hour, minute and second pieces, and both amount
 * formats take their endings from one suffix table.
 */
#include "game/core/CUtility.h"

#include "game/core/TimeUtils.h"
#include "game/tables/Constant.h"

#include "engine/asset/Assets.h"
#include "engine/core/Format.h"
#include "engine/io/FileIo.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/platform/Device.h"
#include "engine/time/Clock.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace brindle {

namespace {

// Adds a single zero when told to and does not look at the width itself: 7 gives "07", but 12 with
// pad set would give "012". The caller's condition must be true only for one-digit values.
std::string Padded(int64_t value, bool pad) { return pad ? "0" + std::to_string(value) : std::to_string(value); }

// Entry i stands for the power i + 1 of a thousand, so the order is the meaning; GetSuffixOfPower
// has the length 21 written into its range check and must change with it.
constexpr std::array<std::string_view, 21> kSuffixes = {"K", "M",  "B",  "T",  "q",  "Q",  "s",  "S",  "o",  "n", "d",
                                                         "u", "du", "tr", "qu", "Qu", "se", "Se", "oc", "no", "vi"};

std::string RemoveMatches(std::string_view text, const std::regex& pattern) {
    return std::regex_replace(std::string(text), pattern, "");
}

} // namespace

// ---- Preferences -----------------------------------------------------------------------------------

int64_t CUtility::GetLong(std::string_view settingName, int64_t defaultValue) {
    // The default goes in as text and takes the same way back through the parser. Text that is not
    // entirely one 64-bit integer also gives the default.
    const std::string text = KeyValueStore::Instance().GetText(settingName, std::to_string(defaultValue));
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : defaultValue;
}

void CUtility::SetLong(std::string_view settingName, int64_t value) { KeyValueStore::Instance().SetText(settingName, std::to_string(value)); }

// ---- App -------------------------------------------------------------------------------------------

int32_t CUtility::App::VersionCode(std::string_view version) {
    // Drops the dots and reads the rest as one number: "1.12.3" becomes 1123. Anything left that
    // is not a digit, as in "1.2b", or a value beyond 32 bits gives 0.
    std::string digits(version);
    std::erase(digits, '.');
    int32_t code = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? code : 0;
}

int32_t CUtility::App::GetAppVersionCode() { return VersionCode(Device::Version()); }

float CUtility::App::GetScreenMarginTop(float canvasHeight) {
    const Vec2 screen = Device::ScreenSize();
    const Rect safe = Device::SafeArea();
    // Guards the division below when no screen height is known.
    if (screen.y <= 0.f) return 0.f;
    // The share of the screen above the safe area, with y counted from the bottom, scaled to the
    // canvas. Screen height 2400, safe y 100 and safe height 2200 leave 100; on a canvas 1200 high
    // that is 50.
    return (screen.y - safe.height - safe.y) / screen.y * canvasHeight;
}

// ---- Files -----------------------------------------------------------------------------------------

void CUtility::FileUtil::CreateDirectoryIfNecessary(const std::string& path) {
    // Makes the folders leading to the path, not the path itself: "save/a/b.txt" creates "save/a".
    // Errors land in the error code and are not reported, so the caller sees them only through a
    // later write.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
}

// Replaces any earlier content. The folder must exist already, as opening a stream does not create
// it.
bool CUtility::FileUtil::CreatFile(const std::string& filePath, std::string_view bytes) {
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool CUtility::FileUtil::IsFileExist(const std::string& path) {
    std::error_code ec;
    // A folder of that name answers false, and so does a path that cannot be queried.
    return std::filesystem::is_regular_file(path, ec);
}

// A file that cannot be read gives empty text, the same as an empty file; FileRead throws instead.
std::string CUtility::LoadFile::GetStreamingPathStr(const std::string& path) {
    // Files shipped with the game are reached through the asset layer; others are read directly.
    if (Assets::Instance().Exists(path)) {
        const auto bytes = Assets::Instance().LoadBytes(path);
        return bytes ? *bytes : std::string();
    }
    return FileIo::Read(path).value_or(std::string());
}

std::string CUtility::LoadFile::FileRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- Math ------------------------------------------------------------------------------------------

int32_t CUtility::Math::GetDirection(float angle) {
    // Eight sectors of 45 degrees, each centred on a multiple of 45 and including its lower edge:
    // 100 lies in 67.5 to 112.5 and gives 3. Sector 1 takes whatever remains, both sides of 0 as
    // well as values outside 0 to 360, so bring the angle into that range first; Angle answers
    // negative values for downward directions.
    if (angle >= 22.5f && angle < 67.5f) return 2;
    if (angle >= 67.5f && angle < 112.5f) return 3;
    if (angle >= 112.5f && angle < 157.5f) return 4;
    if (angle >= 157.5f && angle < 202.5f) return 5;
    if (angle >= 202.5f && angle < 247.5f) return 6;
    if (angle >= 247.5f && angle < 292.5f) return 7;
    if (angle >= 292.5f && angle < 337.5f) return 8;
    return 1;
}

// Degrees from -180 to 180, counted from the positive x axis: from (0, 0) to (0, 1) is 90.
float CUtility::Math::Angle(Vec2 from, Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f; }

int32_t CUtility::Math::PowInt(int32_t f, int32_t p) {
    // Unsigned, so the wrap-around is defined.
    uint32_t result = 1;
    // A power of zero or less skips the loop and gives 1. PowInt(2, 31) wraps to -2147483648.
    for (int32_t i = 0; i < p; ++i) result *= static_cast<uint32_t>(f);
    return static_cast<int32_t>(result);
}

std::vector<int32_t> CUtility::Math::GetRandomArray(int32_t min, int32_t max, RandomStream& random) {
    std::vector<int32_t> values;
    // Both ends are included, and min above max gives an empty list. The counter has 64 bits
    // because a 32-bit one could never pass a max of 2147483647.
    for (int64_t v = min; v <= max; ++v) values.push_back(static_cast<int32_t>(v));
    ShuffleList(values, random);
    return values;
}

// ---- Nodes -----------------------------------------------------------------------------------------

void CUtility::Nodes::SetIdentity(Node& trans) {
    trans.SetLocalPosition(Vec3(0.f));
    trans.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    trans.SetLocalScale(Vec3(1.f));
    trans.SetActive(true);
}

void CUtility::Nodes::Destroy(Node* go) {
    if (go) go->Destroy();
}

// The pose stored in the template's root is overwritten and the copy is switched on, as
// SetIdentity does both. Null gives null.
Node* CUtility::Nodes::Instantiate(const std::shared_ptr<const Template>& t, Node* parent) {
    if (!t) return nullptr;
    Node& copy = t->Instantiate(parent);
    SetIdentity(copy);
    return &copy;
}

// Equal values keep their order because the sort is stable. An axis other than 0, 1 or 2 leaves
// the list untouched.
void CUtility::Nodes::SortVector3(std::vector<Vec3>& collect, int axis, bool ascending) {
    if (axis < 0 || axis > 2) return;
    std::stable_sort(collect.begin(), collect.end(), [axis, ascending](const Vec3& a, const Vec3& b) {
        const float d = a[axis] - b[axis];
        return ascending ? d < 0.f : d > 0.f;
    });
}

void CUtility::Nodes::SetUILayerRecursively(Node& go, int layer) {
    // A node already on the layer ends the descent, so nothing below it is visited.
    if (go.GetLayer() == layer) return;
    // Only nodes on these two layers are moved; a node on another layer keeps it, yet its children
    // are still visited.
    if (go.GetLayer() == Constant::Layer::HideLayerId() || go.GetLayer() == Constant::Layer::BaseUILayerId()) go.SetLayer(layer);
    for (size_t i = 0; i < go.ChildCount(); ++i) SetUILayerRecursively(go.Child(i), layer);
}

// Looks at direct children only, not at deeper descendants.
int32_t CUtility::Nodes::GetChildActiviteCount(const Node& trans) {
    int32_t count = 0;
    for (size_t i = 0; i < trans.ChildCount(); ++i)
        if (trans.Child(i).ActiveInHierarchy()) ++count;
    return count;
}

bool CUtility::Net::NetReady() { return Http::IsReachable(); }

// ---- Text ------------------------------------------------------------------------------------------

std::string CUtility::StringHelper::RemoveRichSymbol(std::string_view richText) {
    // The shortest match is needed: "<b>Hi</b>" becomes "Hi", where a greedy pattern would remove
    // it all. Being static, the pattern is compiled once.
    static const std::regex pattern("<.*?>");
    return RemoveMatches(richText, pattern);
}

std::string CUtility::StringHelper::RemoveRichSizeSymbol(std::string_view richText) {
    static const std::regex pattern("<size=.*?>");
    return RemoveMatches(richText, pattern);
}

std::string CUtility::StringHelper::GetRomanNum(int num) {
    static constexpr std::array<std::string_view, 10> kRoman = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    // The table ends at ten, so other numbers give empty text; 4 gives "<b>IV</b>".
    if (num < 1 || num > 10) return {};
    return "<b>" + std::string(kRoman[static_cast<size_t>(num - 1)]) + "</b>";
}

std::vector<int32_t> CUtility::Tools::SplitStringToInt(std::string_view source, std::string_view separator) {
    std::vector<int32_t> values;
    size_t start = 0;
    while (true) {
        // Each character of the separator splits by itself: "1, 2;3" with ",;" gives 1, 2 and 3.
        // An empty separator never matches, so the source is read as one number.
        const size_t at = source.find_first_of(separator, start);
        std::string_view piece = source.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
        // from_chars refuses a leading plus, so one is taken off first.
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        int32_t value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // An empty piece throws too, which means an empty source or a trailing separator fails
        // instead of being skipped.
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
            throw std::invalid_argument("not an integer: '" + std::string(piece) + "'");
        values.push_back(value);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return values;
}

// ---- Interface -------------------------------------------------------------------------------------

bool CUtility::GuiTools::UIInScreen(const Node& target, Rect area, const Node& root, Vec2& offset) {
    // The target's bounds in root's space.
    Vec3 corners[4];
    target.WorldCorners(corners);
    // Starting from the infinities lets the first corner set both bounds.
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const Vec3& c : corners) {
        const Vec3 local = root.InverseTransformPoint(c);
        lo = glm::min(lo, Vec2(local));
        hi = glm::max(hi, Vec2(local));
    }
    offset = Vec2(0.f);
    // The far limit is half the width, so area is expected to be centred on root's origin, with x
    // at minus half its width. With x -500 and width 1000, a target from 450 to 550 gets the
    // offset -50. The near edge is tested first, so a target sticking out on both sides is aligned
    // to that edge.
    if (lo.x < area.x) offset.x = area.x - lo.x;
    else if (hi.x > area.width * 0.5f) offset.x = area.width * 0.5f - hi.x;
    if (lo.y < area.y) offset.y = area.y - lo.y;
    else if (hi.y > area.height * 0.5f) offset.y = area.height * 0.5f - hi.y;
    // True means no shift is needed; the squared length is compared, so shifts shorter than
    // 0.00001 count as none.
    return offset.x * offset.x + offset.y * offset.y < 1e-10f;
}

// ---- Clock and amount texts ------------------------------------------------------------------------

int64_t CUtility::TimerUtil::GetCurrentUnixTime() {
    const LocalDateTime now = Clock::Instance().LocalNow();
    const int64_t wall = TimeUtils::ConvertDateTimeLong(now) + now.utcOffsetSeconds;
    // Takes the wall clock as UTC+8 whatever the device's zone. With an offset of 28800 the two
    // terms cancel; with 0 the answer is 28800 below that of ConvertDateTimeLong.
    return wall - 8 * 3600;
}

std::string CUtility::TimerUtil::FormatTwoWithUnit(int32_t totalSeconds) {
    // From one hour on the seconds are dropped: 3725 gives "1时2分", while 125 gives "2分5秒".
    if (totalSeconds >= 3600) return Format("{0}时{1}分", totalSeconds / 3600, totalSeconds % 3600 / 60);
    return Format("{0}分{1}秒", totalSeconds % 3600 / 60, totalSeconds % 60);
}

std::string CUtility::TimerUtil::FormatSeconds(int32_t totalSeconds, bool forceThree) {
    // Exactly 3600 still takes the two-part form and reads "60:00"; 3601 reads "01:00:01".
    return totalSeconds > 3600 || forceThree ? FormatTime(totalSeconds) : FormatTwoTime(totalSeconds);
}

std::string CUtility::TimerUtil::FormatTime(int32_t totalSeconds) {
    return FormatTimeH(totalSeconds) + ":" + FormatTimeM(totalSeconds) + ":" + FormatTimeS(totalSeconds);
}

std::string CUtility::TimerUtil::FormatTwoTime(int32_t totalSeconds) {
    // Minutes run on past the hour: 4000 gives "66:40". 599 is 9:59, the last value with a
    // one-digit minute.
    return Padded(totalSeconds / 60, totalSeconds <= 599) + ":" + FormatTimeS(totalSeconds);
}

// 35999 is 9:59:59, the last value whose hour has one digit.
std::string CUtility::TimerUtil::FormatTimeH(int32_t totalSeconds) { return Padded(totalSeconds / 3600, totalSeconds <= 35999); }
std::string CUtility::TimerUtil::FormatTimeM(int32_t totalSeconds) {
    const int32_t pastHour = totalSeconds % 3600;
    return Padded(pastHour / 60, pastHour <= 599);
}
std::string CUtility::TimerUtil::FormatTimeS(int32_t totalSeconds) {
    const int32_t s = totalSeconds % 60;
    return Padded(s, s <= 9);
}

std::string CUtility::TimerUtil::FormatDayTime(int32_t totalSeconds) {
    const int32_t days = totalSeconds / 86400, hours = totalSeconds % 86400 / 3600, minutes = totalSeconds % 3600 / 60,
                  seconds = totalSeconds % 60;
    // 863999 is the last second of day count 9, so days are padded up to there. 93784 gives
    // "01:02:03:04".
    return Padded(days, totalSeconds <= 863999) + ":" + Padded(hours, hours < 10) + ":" + Padded(minutes, minutes < 10) + ":" +
           Padded(seconds, seconds < 10);
}

std::string CUtility::TimerUtil::GetSuffixOfPower(int power) {
    return power >= 1 && power <= 21 ? std::string(kSuffixes[static_cast<size_t>(power - 1)]) : std::string();
}

std::string CUtility::TimerUtil::GetSuffix(int64_t num) {
    // Negative amounts leave here too, written in full.
    if (num < 1000) return std::to_string(num);
    const std::string s = std::to_string(num);
    const size_t n = s.size();
    // Counts the full groups of three digits below the leading one: 12345 has five digits, giving
    // power 1 and "12.3K"; 1234567 has seven, giving power 2 and "1.23M".
    const std::string suffix = GetSuffixOfPower(static_cast<int>((n - 1) / 3));
    // The first three digits, the rest dropped rather than rounded.
    switch (n % 3) {
    case 0: return s.substr(0, 3) + suffix;
    case 2: return s.substr(0, 2) + "." + s.substr(2, 1) + suffix;
    default: return s.substr(0, 1) + "." + s.substr(1, 2) + suffix;
    }
}

std::string CUtility::TimerUtil::FormatCoin(double num) {
    if (num < 1) return "0";
    if (num < 100'000'000) return Format("{0:N0}", num);
    float b = static_cast<float>(num);
    // Starts at 1 because the last three digits of the scaled number become the fraction, which is
    // itself a division by a thousand.
    int power = 1;
    // Amounts arrive here at 100 million or more, so the loop leaves b from 1000 up to just under
    // a million. 2500000000 is divided twice to 2500 with power 3 and reads "2.500B".
    while (b >= 1'000'000.f) {
        ++power;
        b /= 1000.f;
    }
    const std::string t = std::to_string(static_cast<int64_t>(b));
    const size_t whole = t.size() - 3;   // 4 to 6 digits: 1 to 3 before the point
    return t.substr(0, whole) + "." + t.substr(whole) + GetSuffixOfPower(power);
}

} // namespace brindle
