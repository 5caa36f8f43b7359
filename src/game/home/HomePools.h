// The pools the home screen spawns from: the currency bar every dialog takes and the entrance
// templates the activity rows name. Registered with the pool manager on first need, each once.
#pragma once

namespace brindle {

class HomePools {
public:
    static constexpr int kCurrencyBar = 12004;
    static constexpr int kPoolSize = 4;

    // Adds the pools the manager does not list yet: the currency bar and every EntrancePrefab
    // (and MergeEntrancePrefab) of the activity table.
    static void Register();
    // Pooled templates load by their asset-table entry (the start installs this).
    static void InstallTemplateLoader();
};

} // namespace brindle
