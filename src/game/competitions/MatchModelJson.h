// How the match event's record is written into the activity save and read back; for the
// implementation files that store it (it brings in the JSON library).
#pragma once

#include "game/competitions/MatchModel.h"
#include "game/playerdata/SaveJson.h"

namespace brindle {

void to_json(SaveJson::Json& j, const MatchModel& record);
void from_json(const SaveJson::Json& j, MatchModel& record);

} // namespace brindle
