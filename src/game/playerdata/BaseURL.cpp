/*
 * Keeps one pair of server addresses for the whole process and chooses between them by a stored
 * preference that is read again on every call, so a switch shows in the next URL() without a
 * restart.
 */
#include "game/playerdata/BaseURL.h"

#include "engine/io/KeyValueStore.h"

#include <cstdlib>

namespace brindle {

namespace {

struct Addresses {
    std::string official;
    std::string test;
    Addresses() {
        if (const char* url = std::getenv("BRINDLE_SERVER_URL")) official = url;
        const char* testUrl = std::getenv("BRINDLE_TEST_SERVER_URL");
        // With only BRINDLE_SERVER_URL set, both addresses are equal; with neither variable set,
        // both stay empty.
        test = testUrl ? testUrl : official;
    }
};

Addresses& Current() {
    static Addresses addresses;
    return addresses;
}

} // namespace

const std::string& BaseURL::OFFICAL_URL() { return Current().official; }
const std::string& BaseURL::TEST_URL() { return Current().test; }

void BaseURL::SetAddresses(std::string official, std::string test) {
    Current().official = std::move(official);
    Current().test = std::move(test);
}

bool BaseURL::IsOffical() { return KeyValueStore::Instance().GetInt(KEY_SELECT_SERVER, 0) == 0; }
void BaseURL::SetIsOffical(bool official) { KeyValueStore::Instance().SetInt(KEY_SELECT_SERVER, official ? 0 : 1); }
std::string BaseURL::URL() { return IsOffical() ? OFFICAL_URL() : TEST_URL(); }

} // namespace brindle
