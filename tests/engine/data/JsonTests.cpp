// Records travel to JSON and back through their field lists.
#include "DataTestTypes.h"

#include "engine/io/Json.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

// The text is checked for a few fragments and then parsed back. The last line serialises the
// parsed copy and compares it with the first text, which also covers values that no single check
// names.
TEST(DataJson, RecordsRoundTripWithNullMembersLeftOut) {
    DataProfile profile;
    profile.name = "Ana \"the\" Baker";
    // Five billion does not fit in 32 bits, so the round trip fails if the coins pass through a
    // 32-bit integer on the way.
    profile.coins = 5'000'000'000;
    profile.rating = 0.1;
    profile.mood = Mood::Eager;
    profile.slots = {{"coins", 5, {}}, {"gems", 2, {}}};
    auto shake = std::make_unique<DataShake>();
    shake->strength = 0.3f;
    profile.effects.push_back(std::move(shake));
    profile.effects.push_back(std::make_unique<DataFlash>());

    const std::string text = ToJson(profile);
    EXPECT_EQ(text.find("nickname"), std::string::npos);
    EXPECT_NE(text.find("\"mood\":\"Eager\""), std::string::npos);
    // The closing brace is part of the search: 0.3f widened to a double would print as
    // 0.30000001..., which "0.3}" does not match.
    EXPECT_NE(text.find("\"strength\":0.3}"), std::string::npos) << text;   // a float written by its shortest text

    DataProfile back;
    std::string error;
    ASSERT_TRUE(FromJson(text, back, error)) << error;
    EXPECT_EQ(back.name, profile.name);
    EXPECT_EQ(back.coins, profile.coins);
    EXPECT_EQ(back.rating, 0.1);
    EXPECT_FALSE(back.nickname.has_value());
    EXPECT_EQ(back.mood, Mood::Eager);
    ASSERT_EQ(back.slots.size(), 2u);
    EXPECT_EQ(back.slots[1].item, "gems");
    EXPECT_EQ(back.slots[1].count, 2);
    ASSERT_EQ(back.effects.size(), 2u);
    // The effects are held through a base pointer, so the cast shows that the concrete type came
    // back and that the list kept its order.
    auto* backShake = dynamic_cast<DataShake*>(back.effects[0].get());
    ASSERT_NE(backShake, nullptr);
    EXPECT_EQ(backShake->strength, 0.3f);
    EXPECT_NE(dynamic_cast<DataFlash*>(back.effects[1].get()), nullptr);
    EXPECT_EQ(ToJson(back), text);
}

TEST(DataJson, MalformedValuesAreRefusedNamingTheMember) {
    struct Case { const char* json; const char* where; };
    // The expected path grows with the depth of the fault: a bad count in the first slot is
    // "slots[0].count", while an effect whose type cannot be settled is named by its element
    // alone. The last text ends after the colon, so it fails as JSON before any member is reached.
    const Case kCases[] = {
        {R"({"coins":"many"})", "coins"},
        {R"({"mood":"Sleepy"})", "mood"},
        {R"({"slots":[{"count":1.5}]})", "slots[0].count"},
        {R"({"effects":[{"delay":1}]})", "effects[0]"},
        {R"({"effects":[{"$type":"DataSlot"}]})", "effects[0]"},
        {R"({"name":)", "not valid JSON"},
    };
    for (const Case& c : kCases) {
        DataProfile profile;
        std::string error;
        EXPECT_FALSE(FromJson(c.json, profile, error)) << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " -> " << error;
    }
}

} // namespace
} // namespace brindle::test
