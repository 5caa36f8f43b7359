/*
 * Reads the combo test values and the analytics flag from the key-value store at each call, with a
 * default for unset keys; enableDebug, by contrast, is a static that lasts only as long as the
 * process.
 */
#include "game/core/TestConfig.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"

namespace brindle {

namespace {
KeyValueStore& Store() { return KeyValueStore::Instance(); }
} // namespace

void TestConfig::EnableDebug() {
    enableDebug = true;
    Log::Info("==> Enable Debug Mode");
}

void TestConfig::EnableAnalyticsDebugMode() {
    SetEnableAnalyticsDebug(true);
    Log::Info("Enable Analytics Debug Mode");
}

bool TestConfig::EnableAnalyticsDebug() { return Store().GetInt("EnableAnalyticsDebug", 0) != 0; }
void TestConfig::SetEnableAnalyticsDebug(bool on) { Store().SetInt("EnableAnalyticsDebug", on ? 1 : 0); }
// Only values above 0 switch the combo tests on, whereas the analytics flag takes any non-zero
// value, negative ones included.
bool TestConfig::UseInhibitionCombo() { return Store().GetInt("InhibitionCombo_ForTest", 0) > 0; }
int TestConfig::InhibitionComboMoves() { return static_cast<int>(Store().GetInt("InhibitionCombo_Moves_ForTest", 3)); }
int TestConfig::InhibitionComboPercent() { return static_cast<int>(Store().GetInt("InhibitionCombo_Percent_ForTest", 75)); }
bool TestConfig::UsePromoteCombo() { return Store().GetInt("PromoteCombo_ForTest", 0) > 0; }
float TestConfig::PromoteComboWeight() { return static_cast<float>(Store().GetFloat("PromoteCombo_Weight_ForTest", 3.0)); }

} // namespace brindle
