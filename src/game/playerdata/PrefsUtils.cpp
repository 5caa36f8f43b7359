/*
 * Keeps typed preferences in one KeyValueStore: ints, bools and floats through its number entries,
 * 64-bit integers, big integers and lists as text. The text-based integer methods treat an empty
 * text like a missing key. Big integers go through AddDecimal, which parses both texts into sign
 * and digits, works on the digit strings and joins the result; adding "0" is how a single text is
 * brought to canonical form. An Add call that finds nothing stored returns false and leaves its
 * number unapplied.
 */
#include "game/playerdata/PrefsUtils.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

KeyValueStore& Store() { return KeyValueStore::Instance(); }

// Takes the text only when the whole of it is one number that fits 64 bits: "12a" stops before the
// end and gives none, as do an empty text, a leading "+" and a value out of range.
std::optional<int64_t> ParseLong(std::string_view text) {
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A decimal integer split into sign and digits without leading zeros ("0" for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
};

// Accepts one optional sign and then digits only, of any length. "-007" becomes negative with
// digits "7"; a lone "-" or a space anywhere gives none.
std::optional<Decimal> ParseDecimal(std::string_view text) {
    Decimal d;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        d.negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    while (text.size() > 1 && text[0] == '0') text.remove_prefix(1);
    d.digits = std::string(text);
    // Zero carries no sign, so "-0" and "0" parse to the same value.
    if (d.digits == "0") d.negative = false;
    return d;
}

// Relies on both texts having no leading zeros: then the longer one is larger ("100" over "99"),
// and equal lengths compare correctly as plain text.
int CompareMagnitude(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string AddMagnitudes(const std::string& a, const std::string& b) {
    std::string out;
    int carry = 0;
    // Works from the last digit and runs once more while a carry is left. For "95" and "7" it
    // pushes 2, then 0, then the carry 1, and the reversal below gives "102".
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int sum = carry;
        if (i < a.size()) sum += a[a.size() - 1 - i] - '0';
        if (i < b.size()) sum += b[b.size() - 1 - i] - '0';
        out.push_back(static_cast<char>('0' + sum % 10));
        carry = sum / 10;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// a - b for |a| >= |b|.
std::string SubtractMagnitudes(const std::string& a, const std::string& b) {
    std::string out;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // The borrow from the previous place is taken off first. For "100" minus "1" the digits
        // come out as 9, 9, 0; the trailing 0 is a leading zero once reversed, so it is dropped
        // and "99" remains.
        int digit = a[a.size() - 1 - i] - '0' - borrow;
        if (i < b.size()) digit -= b[b.size() - 1 - i] - '0';
        borrow = digit < 0 ? 1 : 0;
        out.push_back(static_cast<char>('0' + digit + borrow * 10));
    }
    while (out.size() > 1 && out.back() == '0') out.pop_back();
    std::reverse(out.begin(), out.end());
    return out;
}

// Subtracting equal magnitudes leaves "0" with the sign of the first operand, so the sign is
// dropped here: -5 plus 5 prints "0", not "-0".
std::string ToText(const Decimal& d) { return (d.negative && d.digits != "0" ? "-" : "") + d.digits; }

} // namespace

bool PrefsUtils::IsExist(std::string_view key) { return Store().Has(key); }
void PrefsUtils::DeleteKey(std::string_view key) { Store().Delete(key); }

std::string PrefsUtils::GetString(std::string_view key, std::string_view defaultValue) {
    // The default is written only under a missing key; an empty text that is already stored counts
    // as present and is returned as it is.
    if (!Store().Has(key)) Store().SetText(key, std::string(defaultValue));
    return Store().GetText(key, defaultValue);
}
void PrefsUtils::SetString(std::string_view key, std::string value) { Store().SetText(key, std::move(value)); }

int PrefsUtils::GetInt(std::string_view key, int defaultValue) {
    if (!Store().Has(key)) Store().SetInt(key, defaultValue);
    return static_cast<int>(Store().GetInt(key, defaultValue));
}
void PrefsUtils::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

// Returns whether the key existed. Under a missing key the default itself is stored, without the
// number: AddInt(key, 5, 10) leaves 10, and with kNoDefault the key stays missing.
bool PrefsUtils::AddInt(std::string_view key, int number, int defaultValue) {
    if (Store().Has(key)) {
        Store().SetInt(key, static_cast<int>(Store().GetInt(key, 0) + number));
        return true;
    }
    if (defaultValue != kNoDefault) Store().SetInt(key, defaultValue);
    return false;
}

bool PrefsUtils::GetBool(std::string_view key, bool defaultValue) {
    if (!Store().Has(key)) Store().SetInt(key, defaultValue ? 1 : 0);
    // The default was written just above when the key was missing, so the 0 here does not replace
    // it.
    return Store().GetInt(key, 0) == 1;
}
void PrefsUtils::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

float PrefsUtils::GetFloat(std::string_view key, float defaultValue) {
    if (!Store().Has(key)) Store().SetFloat(key, defaultValue);
    return static_cast<float>(Store().GetFloat(key, defaultValue));
}
void PrefsUtils::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

int64_t PrefsUtils::GetLong(std::string_view key, int64_t defaultValue) {
    // Tests the text rather than Has, so a key holding an empty text is given the default too.
    const std::string stored = Store().GetText(key, "");
    if (stored.empty()) {
        Store().SetText(key, std::to_string(defaultValue));
        return defaultValue;
    }
    // A stored text that is no 64-bit number reads as 0, not as the default, and is left in the
    // store unchanged.
    return ParseLong(stored).value_or(0);
}
void PrefsUtils::SetLong(std::string_view key, int64_t value) { Store().SetText(key, std::to_string(value)); }

// The first call on an empty key only stores the default and returns false; later calls add to the
// stored number, counting an unreadable text as 0.
bool PrefsUtils::AddLong(std::string_view key, int64_t number, int64_t defaultValue) {
    const std::string stored = Store().GetText(key, "");
    if (stored.empty()) {
        Store().SetText(key, std::to_string(defaultValue));
        return false;
    }
    Store().SetText(key, std::to_string(ParseLong(stored).value_or(0) + number));
    return true;
}

// Equal signs add the magnitudes and keep the sign. Otherwise the smaller magnitude is taken from
// the larger, whose sign wins: "5" and "-12" take the last branch and give "-7".
// SubtractMagnitudes needs its larger operand first, which the comparison ensures.
std::optional<std::string> PrefsUtils::AddDecimal(std::string_view a, std::string_view b) {
    auto x = ParseDecimal(a);
    auto y = ParseDecimal(b);
    if (!x || !y) return std::nullopt;
    Decimal sum;
    if (x->negative == y->negative) {
        sum.negative = x->negative;
        sum.digits = AddMagnitudes(x->digits, y->digits);
    } else if (CompareMagnitude(x->digits, y->digits) >= 0) {
        sum.negative = x->negative;
        sum.digits = SubtractMagnitudes(x->digits, y->digits);
    } else {
        sum.negative = y->negative;
        sum.digits = SubtractMagnitudes(y->digits, x->digits);
    }
    return ToText(sum);
}

std::string PrefsUtils::GetBigInteger(std::string_view key, std::string_view defaultValue) {
    const std::string stored = Store().GetText(key, "");
    if (stored.empty()) {
        Store().SetText(key, std::string(defaultValue));
        // The caller gets the default in canonical form, "+007" as "7", or "0" when it is no
        // decimal integer.
        return AddDecimal(defaultValue, "0").value_or("0");
    }
    return AddDecimal(stored, "0").value_or("0");
}

bool PrefsUtils::SetBigInteger(std::string_view key, std::string_view number, std::string_view) {
    // A number that does not parse is stored as "0", replacing what was there; the result is true
    // in that case as well.
    Store().SetText(key, AddDecimal(number, "0").value_or("0"));
    return true;
}

bool PrefsUtils::AddBigInteger(std::string_view key, std::string_view number, std::string_view defaultValue) {
    const std::string stored = Store().GetText(key, "");
    if (stored.empty()) {
        Store().SetText(key, std::string(defaultValue));
        return false;
    }
    // When either text is no decimal integer the sum is none and the stored text is written back,
    // so a bad number cannot wipe the balance; the result is still true.
    Store().SetText(key, AddDecimal(stored, number).value_or(stored));
    return true;
}

template <> void PrefsUtils::SetObject(std::string_view key, const std::vector<std::string>& value) {
    // Written as a JSON array of strings, the form GetObject accepts.
    Store().SetText(key, nlohmann::json(value).dump());
}

template <> std::optional<std::vector<std::string>> PrefsUtils::GetObject(std::string_view key) {
    const std::string text = GetString(key, "");
    if (text.empty()) return std::nullopt;
    // Parsing without exceptions yields a discarded value for broken text, which fails the array
    // test below. A stored "[]" passes and gives an empty list, distinct from none.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    // The elements are checked before the conversion, which would throw on one that is no string.
    if (!json.is_array() || !std::all_of(json.begin(), json.end(), [](const auto& e) { return e.is_string(); })) {
        Log::Warning("==> preference {} holds no list of texts", key);
        return std::nullopt;
    }
    return json.get<std::vector<std::string>>();
}

} // namespace brindle
