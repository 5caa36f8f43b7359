// The developer panel's two wipes of the player: clearing all data, and loading a save archive.
// Both freeze every save first, so that no running proxy writes its old state back (neither a
// debounced save nor the quit's flush), empty the player's mirrored saves on the game server and
// ask it to forget the purchase and game-pass records, then wipe the device.
//
// Clearing keeps the game server choice and the app running: the panel stays open, the store
// takes no further write for the rest of the run, and the next start is a first run. Loading waits for the server's answers (or the client's time-out) before
// it wipes, writes the archive's preferences, marks the saves unsent so that the next start
// uploads them over the server's emptied copies, commits, freezes the store and quits.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle {

class DebugWipe {
public:
    static constexpr std::string_view kResetPath = "/backdoor/reset?content=purchase,gamepass";
    static constexpr std::string_view kClearedToast = "Data cleared: restart the game";

    // Preference values as an archive holds them, key and text.
    using Preferences = std::vector<std::pair<std::string, std::string>>;

    static void ClearAll();
    // `modelJson` is stored under "ArchiveSaveKey" with the archive.
    static void LoadArchive(Preferences preferences, std::string modelJson);

    // Writes one archive value: as text, then again as a decimal and as a whole number when it
    // reads as one, so that the last store decides the preference's type.
    static void WriteArchiveValue(const std::string& key, const std::string& value);

private:
    // The "{}" uploads and the server reset; `onAnswered` runs once all have answered.
    static void SendServerWipe(std::function<void()> onAnswered);
};

} // namespace brindle
