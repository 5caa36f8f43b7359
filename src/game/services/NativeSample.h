// The bridge from the game to the app's own native layer for the few things done natively: a
// system toast, the native loading indicator and a vibration pulse of a given length and
// strength. On the desktop each call is a log line, and pulses are counted so the vibration
// rules can be checked without a motor.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace brindle {

// Callback shapes of the native layer's answers.
using BoolCallBack = std::function<void(bool)>;
using IntCallBack = std::function<void(int32_t)>;
using BigIntCallBack = std::function<void(int64_t)>;
using ObjCallBack = std::function<void(const std::any&)>;

class NativeSample {
public:
    static NativeSample& Instance();

    void showNativeToast(const std::string& msg);
    void showNativeLoading();
    void dismissNativeLoading();
    static void Vibrate(int64_t milliseconds, int32_t amplitude);

    // The native layer has nothing to do for these.
    void recordIfNotificationIsOn() {}
    void SendiOSRecordImmediately() {}
    void RecordIosPurchase(double price, const std::string& currencyCode, const std::string& id) {}
    bool ShowNativeFiveStarDialog() { return false; }

    // The pulses sent this run and the last one's strength.
    static int PulsesSent() { return s_pulses; }
    static int32_t LastAmplitude() { return s_lastAmplitude; }

private:
    static inline int s_pulses = 0;
    static inline int32_t s_lastAmplitude = 0;
};

} // namespace brindle
