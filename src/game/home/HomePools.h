// How the home screen's pooled templates load: the pools themselves (the currency bar and the
// entrance templates the activity rows name) are rows of the home feature's pool file.
#pragma once

namespace brindle {

class HomePools {
public:
    static constexpr int kCurrencyBar = 12004;
    static constexpr int kHomeEntrance = 12010;

    // Pooled templates load by their asset-table entry ("home/HomeEntrance#12010"), the kit's
    // effects by "ui/effects/<id>" as before (the start installs this).
    static void InstallTemplateLoader();
};

} // namespace brindle
