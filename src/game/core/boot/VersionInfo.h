// The content server's version record: what the newest content is, where its packs are, the
// figures of its version list, and which packs every player and each chapter needs. Its JSON
// form uses the member names as keys, in the server's answer and in "Version.json".
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct VersionInfo {
    bool ForceUpdateGame = false;
    std::string LatestGameVersion;
    int32_t InternalGameVersion = 0;
    int32_t InternalResourceVersion = 0;
    std::string UpdatePrefixUri;
    int32_t VersionListLength = 0;
    int32_t VersionListHashCode = 0;
    int32_t VersionListCompressedLength = 0;
    int32_t VersionListCompressedHashCode = 0;
    std::vector<std::string> PackedResources;
    std::map<std::string, std::vector<std::string>> ChapterResources;

    // Every packed resource, then chapter 1's, 2's ... up to `targetChapter`'s, each name once.
    std::vector<std::string> GetTargetResources(int32_t targetChapter) const;

    // The record of a JSON text; null when it does not parse, a member has the wrong type, or
    // PackedResources is missing (the chapter filter starts from it, so such a record is refused
    // like a bad answer).
    static std::optional<VersionInfo> Parse(std::string_view json);
    // The envelope {data, code, message, time_unix}: the record of `data` when `code` is 0.
    static std::optional<VersionInfo> ParseEnvelope(std::string_view json);
    // Compact JSON, members in declaration order.
    std::string ToJson() const;
};

} // namespace brindle
