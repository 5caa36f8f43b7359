// The version record: its chapter resources, and which answers count as a record at all.
#include "game/core/boot/VersionInfo.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

// Checks how a version record lists the resources a player needs, and that it survives being
// written to JSON and read back. Resources come from the packed list first and then from the
// chapters up to the target, with repeats removed. The parsing test reuses one good record's JSON
// inside several answers, so that it is the wrapping code or a badly typed member that decides
// whether the answer is refused.
TEST(VersionInfoRecord, TargetResourcesArePackedThenEachChapterInTurnOnce) {
    VersionInfo info;
    info.PackedResources = {"a", "b"};
    info.ChapterResources = {{"1", {"b", "c"}}, {"3", {"d"}}};
    // Chapter 2 has no entry and is skipped; b is both packed and in chapter 1 but is listed once.
    EXPECT_EQ(info.GetTargetResources(2), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(info.GetTargetResources(3), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(info.GetTargetResources(0), (std::vector<std::string>{"a", "b"}));
}

TEST(VersionInfoRecord, ParsesAllMembersAndRefusesBadAnswers) {
    VersionInfo info;
    info.ForceUpdateGame = true;
    info.LatestGameVersion = "0.1.0";
    info.InternalGameVersion = 3;
    info.InternalResourceVersion = 2;
    info.UpdatePrefixUri = "http://127.0.0.1:9/content/2";
    info.VersionListLength = 10;
    info.VersionListHashCode = -5;
    info.VersionListCompressedLength = 7;
    info.VersionListCompressedHashCode = 99;
    info.PackedResources = {"art"};
    info.ChapterResources = {{"2", {"chapter02"}}};
    const auto back = VersionInfo::Parse(info.ToJson());
    // An assertion, because the lines below dereference the result.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), info.ToJson());
    // Read directly, since comparing two JSON texts would not show a sign lost while writing.
    EXPECT_EQ(back->VersionListHashCode, -5);

    const std::string data = info.ToJson();
    EXPECT_TRUE(VersionInfo::ParseEnvelope(R"({"code":0,"message":"","data":)" + data + "}"));
    // The first answer carries a complete record and is refused for its code alone. Others have a
    // number given as text, or a chapter holding a plain string where a list belongs.
    const std::string refused[] = {
        R"({"code":1,"data":)" + data + "}",
        R"({"code":0,"data":null})",
        R"({"code":0})",
        R"({"code":0,"data":{"InternalResourceVersion":2}})",   // no PackedResources
        R"({"code":0,"data":{"PackedResources":["a"],"VersionListLength":"10"}})",
        R"({"code":0,"data":{"PackedResources":["a"],"ChapterResources":{"1":"a"}}})",
        R"(<html>bad gateway</html>)",
    };
    for (const std::string& text : refused) EXPECT_FALSE(VersionInfo::ParseEnvelope(text)) << text;
}

} // namespace
} // namespace brindle::test
