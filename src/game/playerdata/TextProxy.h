// A save proxy that keeps its stored text whole without reading its members: the merge, match,
// advert and activity saves, whose models belong to their own features. It loads, keeps and
// writes back exactly what is stored, so those saves survive, sync and reset untouched until
// their features build on them.
#pragma once

#include "game/playerdata/MirroredProxy.h"

namespace brindle {

class TextProxy final : public MirroredProxy {
public:
    enum class Write { Debounced, Immediate };
    TextProxy(std::string proxyName, Write write, bool mirrored);

    const std::string& Text() const { return m_text; }
    // Replaces the whole text (a JSON object) and saves it.
    void SetText(std::string json);

    void OnRegister() override {}
    void OnReloadTable() override {}
    void Save() override;
    void OnReset() override;

protected:
    std::string Serialize() const override { return m_text; }
    bool HasUnsentText() const override { return m_mirrored && MirroredProxy::HasUnsentText(); }
    void BeforeCommit(const std::string& text) override;
    void AfterDebouncedWrite(const std::string& text) override;

private:
    void Load();

    Write m_write;
    bool m_mirrored;
    std::string m_text = "{}";
};

} // namespace brindle
