// Where the game's log goes: "current.log" in the data folder, the previous run's file kept as
// "previous.log". The engine's log writes the entries ("[local time][type] message", then the
// stack trace or "<Empty StackTrace>"); this names the two files and starts the rotation once
// per run.
#pragma once

#include <string>

namespace brindle {

class FileLogHelper {
public:
    // Rotates the files in `folder` (the data folder when empty) and sends every log line to the new one.
    explicit FileLogHelper(std::string folder = {});

    const std::string& CurrentLogPath() const { return m_current; }
    const std::string& PreviousLogPath() const { return m_previous; }

private:
    std::string m_current, m_previous;
};

} // namespace brindle
