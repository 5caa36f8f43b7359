// The build's own facts, read from "BuildInfo.txt" in the package: which servers it talks to,
// its build number, the chapters whose resources ship inside it and the task sections at which
// the next chapters are needed. The member names are the file's JSON keys.
#pragma once
#include <cstdint>
#include <string_view>

namespace brindle {

struct BuildInfo {
    bool Official = false;
    int32_t BuildCode = 0;
    int32_t BuildInChapters = 6;
    int32_t TriggerUpdateChapterId = 6;
    int32_t BuildInTaskId = 0;
    int32_t TriggerTaskId = -1;
    int32_t TriggerTaskId2 = -1;

    // The record of a file's text; false (and the record left as it was) when it does not parse.
    static bool Parse(std::string_view json, BuildInfo& info);
};

} // namespace brindle
