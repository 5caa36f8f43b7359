// A start point for scripts: the game's data folder and the script server's state as a script
// left them, kept in tests/saves/NAME/ (`data/`, `server/`, the billing sandbox's `billing/`
// beside the data folder, and `fixture.txt` with the device calendar, its zone, the server's
// clock offset and the script that wrote it). `fixture NAME`
// writes one (with --write-fixtures) or finds the same saves in the kept one; the header
// `#! from NAME` starts a run on a copy of it.
#pragma once

#include <cstdint>
#include <string>

namespace brindle {

struct FixtureState {
    int64_t calendarMs = 0;
    std::string zone;
    double serverClockSeconds = 0;
    std::string script;
};

class Fixture {
public:
    // The folder of fixture NAME under `root`.
    static std::string Folder(const std::string& root, const std::string& name);
    // A fixture name is a plain folder name: letters, digits, '-' and '_'.
    static bool ValidName(const std::string& name);

    // Replaces the fixture with copies of the two folders (`serverDir` may be empty: no server).
    static std::string Write(const std::string& folder, const std::string& dataDir, const std::string& serverDir,
                             const FixtureState& state);
    // Empty when the kept fixture holds the same saves as `dataDir` (every key and value of the
    // settings store, and the same files of the server's folder), else the first difference.
    static std::string Compare(const std::string& folder, const std::string& dataDir, const std::string& serverDir,
                               const FixtureState& state);
    // Copies the fixture's folders over the (emptied) run folders and reads its state.
    static std::string Load(const std::string& folder, const std::string& dataDir, const std::string& serverDir, FixtureState& state);
};

} // namespace brindle
