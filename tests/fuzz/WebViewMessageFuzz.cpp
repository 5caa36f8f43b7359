// Feeds arbitrary text to the page bridge's readers: the message parser (path and arguments),
// the "dic" parameter map and the script name check, and writes a parsed map back. Any crash,
// leak or undefined behaviour is a bug.
#include "device/webview/WebViewMessage.h"
#include "game/services/webview/WebViewManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using brindle::WebViewManager;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto message = brindle::WebViewMessage::Parse(text)) {
        for (const auto& [key, value] : message->args) {
            (void)WebViewManager::IsScriptIdentifier(value);
            if (const auto map = WebViewManager::DeserializeStringToDictionary(value)) {
                const std::string json = WebViewManager::SerializeDictionaryToJsonString(*map);
                const auto again = WebViewManager::DeserializeStringToDictionary(json);
                if (!again || again->Size() != map->Size()) __builtin_trap();
            }
        }
    }
    (void)WebViewManager::DeserializeStringToDictionary(text);
    (void)WebViewManager::OnTrustedDomain(text, "http://127.0.0.1:8080");
    return 0;
}
