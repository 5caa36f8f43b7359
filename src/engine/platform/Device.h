// Facts about the device and the app: a stable device id, model, name, kind, OS text, memory,
// package id, version and build number, screen size and safe area. The device id is kept outside
// the save store, beside the data folder, so a data reset keeps it; --device-id overrides it.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string>

namespace brindle {

class Device {
public:
    // Read from (or first written to) the device file; the override wins when set.
    static std::string Id();
    static void SetIdOverride(std::string id);
    // Where the id is kept: "brindle-device-id" in the data folder's parent.
    static std::string IdFile();

    static std::string Model();          // the machine's product name, or "Desktop"
    static std::string Name();           // host name
    static std::string Kind() { return "Desktop"; }
    static std::string OsText();         // "Linux 6.1.0-18-amd64"
    static int64_t MemoryMegabytes();

    static std::string PackageId();
    static std::string Version();        // "0.1.0"
    static int BuildNumber();            // the build's BRINDLE_BUILD_NUMBER

    // The window in pixels and the part of it not covered by notches or bars (y up, in pixels).
    // The app sets both; the safe area defaults to the whole screen.
    static Vec2 ScreenSize();
    static void SetScreenSize(Vec2 pixels);
    static Rect SafeArea();
    static void SetSafeArea(Rect pixels);
};

} // namespace brindle
