// The purchase service's built-in product settings ("Lumo/IapSettings" in the content): one item
// per product with its store ids for each platform and its kind. The purchase service registers
// its products from the "ItemIAP" rows, not from here; this answers what a product is called in
// each store. The content check refuses an item whose productId is no "ItemIAP" ProductId.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct LumoIapItem {
    std::string productId;
    std::string productIdAndroid;
    std::string productIdiOS;
    int productType = 0;
};

class LumoIapSettings {
public:
    static constexpr std::string_view AssetPath = "Lumo/IapSettings.json";

    std::vector<LumoIapItem> ipaItems;

    // The shipped settings; empty (with a warning) when the file is missing or does not read.
    static LumoIapSettings Load();
    // Reads a settings text: {"ipaItems": [{productId, productIdAndroid, productIdiOS, productType}]}.
    // False with a reason for a text that is no such object.
    bool LoadFrom(std::string_view text, std::string& error);

    // The first item whose productId is exactly the text; none otherwise.
    std::optional<LumoIapItem> GetIpaItemByProductId(std::string_view productId) const;
};

} // namespace brindle
