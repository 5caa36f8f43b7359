#include "game/playerdata/TextProxy.h"

#include <nlohmann/json.hpp>

namespace brindle {

TextProxy::TextProxy(std::string proxyName, Write write, bool mirrored)
    : MirroredProxy(std::move(proxyName)), m_write(write), m_mirrored(mirrored) {
    Load();
}

void TextProxy::Load() {
    m_text = "{}";
    LoadStored([this](const std::string& text, std::string& why) {
        if (!nlohmann::json::accept(text) || !nlohmann::json::parse(text).is_object()) {
            why = "not a JSON object";
            return false;
        }
        m_text = text;
        return true;
    });
}

void TextProxy::SetText(std::string json) {
    m_text = std::move(json);
    Save();
}

void TextProxy::Save() {
    if (m_write == Write::Immediate) WriteNow();
    else RequestDebouncedSave();
}

void TextProxy::OnReset() { Load(); }

void TextProxy::BeforeCommit(const std::string& text) {
    if (m_mirrored) MirroredProxy::BeforeCommit(text);
}

void TextProxy::AfterDebouncedWrite(const std::string& text) {
    if (m_mirrored) MirroredProxy::AfterDebouncedWrite(text);
}

} // namespace brindle
