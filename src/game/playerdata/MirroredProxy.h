// A debounced save proxy whose every write is also posted to the game server, so that progress
// survives a new device. Each write marks the save unsent in the same commit as its text; the
// mark is cleared only when the server acknowledged that very text, and a marked save is
// uploaded at the next start instead of being downloaded over.
#pragma once

#include "game/playerdata/BaseProxy.h"

namespace brindle {

class MirroredProxy : public BaseProxy {
public:
    // `successKey` not empty: a preference that is 0 from each write until its upload arrived.
    explicit MirroredProxy(std::string proxyName, std::string successKey = {})
        : BaseProxy(std::move(proxyName)), m_successKey(std::move(successKey)) {}

protected:
    bool HasUnsentText() const override;
    void BeforeCommit(const std::string& text) override;
    void AfterDebouncedWrite(const std::string& text) override;

private:
    std::string m_successKey;
};

} // namespace brindle
