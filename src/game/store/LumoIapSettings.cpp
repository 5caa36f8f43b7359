/*
 * Turns a JSON settings text into a list of product items and answers lookups in it by product id.
 * Load fetches the shipped file and hands its text to LoadFrom; either kind of failure ends in a
 * warning and an empty list, not an error for the caller.
 */
#include "game/store/LumoIapSettings.h"

#include "game/core/CUtility.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace brindle {

LumoIapSettings LumoIapSettings::Load() {
    LumoIapSettings settings;
    const std::string text = CUtility::LoadFile::GetFileStr(std::string(AssetPath));
    std::string error;
    if (text.empty()) Log::Warning("the purchase settings '{}' are missing", AssetPath);
    else if (!settings.LoadFrom(text, error)) Log::Warning("the purchase settings '{}' do not read: {}", AssetPath, error);
    return settings;
}

bool LumoIapSettings::LoadFrom(std::string_view text, std::string& error) {
    // The last argument turns parse exceptions off: malformed text yields a discarded value, which
    // is no object and so fails the check below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        error = "the settings are not a JSON object";
        return false;
    }
    const auto items = root.find("ipaItems");
    if (items == root.end() || !items->is_array()) {
        error = "\"ipaItems\" is not a list";
        return false;
    }
    // Items gather here first, so a bad one halfway leaves ipaItems as it was, and a second read
    // replaces the list instead of adding to it.
    std::vector<LumoIapItem> read;
    for (const nlohmann::json& item : *items) {
        if (!item.is_object()) {
            error = "an item of \"ipaItems\" is not an object";
            return false;
        }
        LumoIapItem out;
        // A missing key or a value of another type keeps the field's default: "productId": 5
        // leaves productId empty and the item is still accepted.
        auto text = [&item](const char* key, std::string& field) {
            if (const auto found = item.find(key); found != item.end() && found->is_string()) field = found->get<std::string>();
        };
        text("productId", out.productId);
        text("productIdAndroid", out.productIdAndroid);
        text("productIdiOS", out.productIdiOS);
        if (const auto type = item.find("productType"); type != item.end() && type->is_number_integer())
            out.productType = type->get<int>();
        read.push_back(std::move(out));
    }
    ipaItems = std::move(read);
    return true;
}

// The result is a copy, so it stays valid when the list is read again.
std::optional<LumoIapItem> LumoIapSettings::GetIpaItemByProductId(std::string_view productId) const {
    for (const LumoIapItem& item : ipaItems)
        if (item.productId == productId) return item;
    return std::nullopt;
}

} // namespace brindle
