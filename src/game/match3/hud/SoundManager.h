// The board's sound player: plays a board sound by name ("Sounds/puzzle-<name>"), at most two
// plays of one name at a time, so a cascade of twenty candies does not stack twenty pops. Board
// sounds follow the player's sound setting.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brindle {

class SoundManager {
public:
    static constexpr int playingLimit = 2;
    static SoundManager& Instance();

    // False when nothing was started: sounds off, or two of that name still running.
    bool PlaySound(const std::string& soundName, float volume = 1.f);
    bool CanPlay(const std::string& soundName);

    // How a play starts (its serial id) and whether a started one still runs; the sound
    // component's by default.
    std::function<int(const std::string& soundName, float volume)> start;
    std::function<bool(int serialId)> running;
    std::function<bool()> muted;

private:
    SoundManager();
    std::map<std::string, std::vector<int>> playingDic;
};

} // namespace brindle
