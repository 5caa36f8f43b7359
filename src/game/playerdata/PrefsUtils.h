// Typed access to the local preferences (the settings store's one key space): booleans, ints,
// 64-bit and arbitrary-precision integers kept as decimal text, floats, texts and JSON objects.
// A getter stores its default under a missing key, so a key exists once it has been read.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class PrefsUtils {
public:
    // AddInt's default that means: do not create the key.
    static constexpr int kNoDefault = std::numeric_limits<int>::lowest();

    static bool IsExist(std::string_view key);
    static void DeleteKey(std::string_view key);

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool AddInt(std::string_view key, int number, int defaultValue = 0);
    // Stored as 1 or 0; any other stored value reads as false.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);

    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static void SetLong(std::string_view key, int64_t value);
    static bool AddLong(std::string_view key, int64_t number, int64_t defaultValue = 0);

    // Arbitrary-precision integers as canonical decimal text ("-120", "0").
    static std::string GetBigInteger(std::string_view key, std::string_view defaultValue = "0");
    static bool SetBigInteger(std::string_view key, std::string_view number, std::string_view defaultValue = "0");
    static bool AddBigInteger(std::string_view key, std::string_view number, std::string_view defaultValue = "0");
    // The sum of two decimal integers; none when either is not one.
    static std::optional<std::string> AddDecimal(std::string_view a, std::string_view b);

    // Objects as their JSON text (null members written). Defined for the types the game keeps
    // this way: lists of texts.
    template <class T> static void SetObject(std::string_view key, const T& value);
    // Reads GetString(key) (so a missing key is stored empty); none for an empty or unreadable text.
    template <class T> static std::optional<T> GetObject(std::string_view key);
};

} // namespace brindle
