/*
 * Registers the records and components of the data tests by giving each member a field name, so
 * that cloning and other code driven by fields can reach them without knowing the types. The two
 * effects are registered under their shared base, which lets a list of base pointers tell a
 * "Flash" from a "Shake". A member left out of these lists is not seen by such code.
 */
#include "DataTestTypes.h"

namespace brindle::test {

namespace {
// The numbers must follow the order of the Mood enumerators. The panel and the profile both use
// this table, so a new mood needs one entry here.
constexpr EnumName kMoodNames[] = {{"Calm", 0}, {"Eager", 1}, {"Grumpy", 2}};
}

BRINDLE_REGISTER_RECORD(DataSlot, "DataSlot", [](FieldList<DataSlot>& f) {
    f.Add("item", &DataSlot::item).Add("count", &DataSlot::count).Add("anchor", &DataSlot::anchor);
});
// The delay belongs to the base, which has no field list here, so each effect lists it along with
// its own member.
BRINDLE_REGISTER_RECORD_AS(DataFlash, DataEffect, "Flash", [](FieldList<DataFlash>& f) {
    f.Add("delay", &DataEffect::delay).Add("color", &DataFlash::color);
});
BRINDLE_REGISTER_RECORD_AS(DataShake, DataEffect, "Shake", [](FieldList<DataShake>& f) {
    f.Add("delay", &DataEffect::delay).Add("strength", &DataShake::strength);
});
BRINDLE_REGISTER_COMPONENT(DataBadge, "DataBadge", [](FieldList<DataBadge>& f) { f.Add("level", &DataBadge::level); });
// titleAtCreate is left out on purpose of the clone test, which relies on only the create hook
// ever setting it.
BRINDLE_REGISTER_COMPONENT(DataPanel, "DataPanel", [](FieldList<DataPanel>& f) {
    f.Add("title", &DataPanel::title)
        .Add("count", &DataPanel::count)
        .Add("open", &DataPanel::open)
        .Add("mood", &DataPanel::mood, kMoodNames)
        .Add("tint", &DataPanel::tint)
        .Add("offset", &DataPanel::offset)
        .Add("sprite", &DataPanel::sprite)
        .Add("limit", &DataPanel::limit)
        .Add("target", &DataPanel::target)
        .Add("badge", &DataPanel::badge)
        .Add("slots", &DataPanel::slots)
        .Add("effects", &DataPanel::effects);
});
BRINDLE_REGISTER_RECORD(DataProfile, "DataProfile", [](FieldList<DataProfile>& f) {
    f.Add("name", &DataProfile::name)
        .Add("coins", &DataProfile::coins)
        .Add("rating", &DataProfile::rating)
        .Add("nickname", &DataProfile::nickname)
        .Add("mood", &DataProfile::mood, kMoodNames)
        .Add("slots", &DataProfile::slots)
        .Add("effects", &DataProfile::effects);
});

} // namespace brindle::test
