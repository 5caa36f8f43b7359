/*
 * Checks that component fields can be set from text and written back as text through their
 * registered descriptions. The probe lists its private members in Describe, the registration makes
 * the type known by name, and the test looks up each field there before converting. Malformed text
 * must be refused with an error and leave the old value in place.
 */
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

enum class Fill { Simple, Sliced, Tiled };
// Text is matched against these names, and the numbers must follow the order of the enumerators:
// "Tiled" stands for 2.
constexpr EnumName kFillNames[] = {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}};

// A record used as a list element carries its own static Describe, through which the rewards field
// of the probe gets at its members.
struct Reward {
    std::string item;
    int count = 0;
    Ref<Node> target;
    static void Describe(FieldList<Reward>& f) { f.Add("item", &Reward::item).Add("count", &Reward::count).Add("target", &Reward::target); }
};

class FieldsProbe : public Component {
public:
    BRINDLE_FIELDS(FieldsProbe);
    float Speed() const { return m_speed; }
private:
    float m_speed = 1.f;
    Fill m_fill = Fill::Simple;
    Color m_color;
    Vec2 m_offset{0.f};
    std::optional<int> m_limit;
    AssetRef m_sprite;
    std::vector<Reward> m_rewards;
};

// Being a member of the class, this function can name the private fields. The registration below
// therefore needs no field list of its own.
void FieldsProbe::Describe(FieldList<FieldsProbe>& f) {
    f.Add("speed", &FieldsProbe::m_speed)
        .Add("fill", &FieldsProbe::m_fill, kFillNames)
        .Add("color", &FieldsProbe::m_color)
        .Add("offset", &FieldsProbe::m_offset)
        .Add("limit", &FieldsProbe::m_limit)
        .Add("sprite", &FieldsProbe::m_sprite)
        .Add("rewards", &FieldsProbe::m_rewards);
}
BRINDLE_REGISTER_COMPONENT(FieldsProbe, "FieldsProbe");

TEST(DataFields, TextFormsReadBackAndRejectMalformedInput) {
    const TypeInfo* type = TypeRegistry::Find("FieldsProbe");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->IsComponent());
    // The probe is attached to no node, and all rows work on this one object, so a value set by
    // one row is still there for the next.
    FieldsProbe probe;
    struct Case { const char* field; const char* text; const char* readBack; bool ok; };
    // The third column is the form written back, not the text given: "1e3" returns as "1000", and
    // "-2.5, 4" loses its space. It stays empty for refused rows, where it is not compared.
    const Case kCases[] = {
        {"speed", "0.1", "0.1", true},
        {"speed", "1e3", "1000", true},
        {"speed", "fast", "", false},
        {"fill", "Tiled", "Tiled", true},
        {"fill", "Stretched", "", false},
        {"color", "#FFC23CFF", "#FFC23CFF", true},
        {"color", "red", "", false},
        {"offset", "-2.5, 4", "-2.5,4", true},
        {"offset", "1", "", false},
        {"limit", "7", "7", true},
        {"sprite", "General/btn", "General/btn", true},
    };
    for (const Case& c : kCases) {
        const Field* f = type->FindField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        std::string error;
        EXPECT_EQ(FieldFromText(*f, &probe, c.text, error), c.ok) << c.field << " " << c.text;
        if (c.ok) EXPECT_EQ(FieldToText(*f, &probe), c.readBack) << c.field;
        else EXPECT_FALSE(error.empty());
    }
    // The speed rows set 0.1, then 1000, then try "fast". Finding 1000 shows that the refused text
    // did not touch the field.
    EXPECT_EQ(probe.Speed(), 1000.f);
}

} // namespace
} // namespace brindle
