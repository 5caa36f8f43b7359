// Wipes the player's progress from the device once the server has emptied its copy: every
// preference in one commit, then everything inside the data folder. Links are removed, never
// followed, so a file outside the folder that a link points to survives. The open settings store
// and the log files go last and start again empty.
#pragma once

#include <string>
#include <vector>

namespace brindle::DataReset {

// Deletes everything inside `folder` but the paths in `keep`; the folder itself stays. False when
// something could not be removed (logged as a warning, the rest still goes).
bool EmptyFolder(const std::string& folder, const std::vector<std::string>& keep);

// Every preference, then the data folder, then the store's and the log's own files.
bool WipeDevice();

// The mirrored saves count as unsent again (a reset that failed after "{}" may have been sent).
void MarkSavesUnsent();

} // namespace brindle::DataReset
