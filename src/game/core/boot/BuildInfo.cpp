/*
 * Registers the build record's fields under their JSON keys and reads such a record from text,
 * handing it over only when the whole parse succeeds.
 */
#include "game/core/boot/BuildInfo.h"

#include "engine/io/Json.h"

namespace brindle {

BRINDLE_REGISTER_RECORD(BuildInfo, "BuildInfo", [](FieldList<BuildInfo>& f) {
    f.Add("Official", &BuildInfo::Official)
        .Add("BuildCode", &BuildInfo::BuildCode)
        .Add("BuildInChapters", &BuildInfo::BuildInChapters)
        .Add("TriggerUpdateChapterId", &BuildInfo::TriggerUpdateChapterId)
        .Add("BuildInTaskId", &BuildInfo::BuildInTaskId)
        .Add("TriggerTaskId", &BuildInfo::TriggerTaskId)
        .Add("TriggerTaskId2", &BuildInfo::TriggerTaskId2);
});

bool BuildInfo::Parse(std::string_view json, BuildInfo& info) {
    // Reading into a copy keeps a half-read record away from the caller when parsing fails midway.
    BuildInfo read = info;
    std::string error;
    if (json.empty() || !FromJson(json, read, error)) return false;
    info = read;
    return true;
}

} // namespace brindle
