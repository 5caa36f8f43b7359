// Writes the preferences a play run left in its store as one debug save archive:
//
//   build/release/bin/archivedump build/play/NAME/data/settings.db "02 episode 3" content/debug/archives/02.json
//
// Left out: the device's token (a secret, and the loading device activates afresh), the player
// id the server gave that run, the saves' unsent marks (the load marks every save unsent itself),
// the sync flag, set-aside damaged saves and the archive list itself.
// Whole numbers and decimals are written as their locale-free text; the load reads them back as
// the same kinds.
#include "game/debug/ArchiveAsset.h"

#include "engine/io/FileIo.h"
#include "engine/io/KeyValueStore.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

using namespace brindle;

namespace {

bool LeftOut(std::string_view key) {
    static constexpr std::string_view kExact[] = {"Authorization", "ArchiveSaveKey", "USER_HasSyncSuccess", "USER_ID"};
    for (std::string_view exact : kExact)
        if (key == exact) return true;
    return key.starts_with("SaveUnsent.") || key.ends_with(".damaged");
}

std::string ValueText(const KeyValueStore& store, const std::string& key) {
    if (const auto text = store.GetText(key)) return *text;
    const double value = store.GetFloat(key).value_or(0.0);
    if (std::floor(value) == value && std::fabs(value) < 9.0e15) return fmt::format("{}", static_cast<int64_t>(value));
    return fmt::format("{}", value);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes a play run's preferences as a debug save archive"};
    std::string storeFile, name, out;
    app.add_option("store", storeFile, "the run's settings.db")->required();
    app.add_option("name", name, "the archive's shown name")->required();
    app.add_option("out", out, "the archive file to write")->required();
    CLI11_PARSE(app, argc, argv);

    KeyValueStore store;
    if (!store.Open(storeFile)) {
        std::fprintf(stderr, "archivedump: cannot open %s\n", storeFile.c_str());
        return 1;
    }
    ArchiveAsset archive;
    archive.fileName = name;
    for (const std::string& key : store.KeysWithPrefix("")) {
        if (LeftOut(key)) continue;
        archive.dataName.push_back(key);
        archive.data.push_back(ValueText(store, key));
    }
    if (!FileIo::WriteAtomic(out, archive.ToJson() + "\n")) {
        std::fprintf(stderr, "archivedump: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu preferences\n", out.c_str(), archive.dataName.size());
    return 0;
}
