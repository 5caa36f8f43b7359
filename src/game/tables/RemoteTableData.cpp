/*
 * Parses the server's JSON into plain records, matching each record's fields to JSON keys by
 * column name. The overload chosen by a field's type does the conversion, and a value of the wrong
 * JSON type leaves the field as it was.
 */
#include "game/tables/RemoteTableData.h"

#include "game/core/JsonNumbers.h"
#include "game/tables/rows/RecordFields.h"

#include <nlohmann/json.hpp>

namespace brindle {

namespace {

using Json = nlohmann::json;

void ReadValue(const Json& in, int& out) {
    if (const auto n = WholeNumber<int>(in)) out = *n;
}
void ReadValue(const Json& in, float& out) { if (in.is_number()) out = in.get<float>(); }
void ReadValue(const Json& in, bool& out) { if (in.is_boolean()) out = in.get<bool>(); }
void ReadValue(const Json& in, std::string& out) { if (in.is_string()) out = in.get<std::string>(); }
void ReadValue(const Json& in, std::vector<int>& out) {
    if (!in.is_array()) return;
    // Elements that are not whole numbers are skipped, so the list can be shorter than the array
    // and later elements move up.
    for (const Json& item : in)
        if (const auto n = WholeNumber<int>(item)) out.push_back(*n);
}
void ReadValue(const Json& in, RowVector3& out) {
    if (!in.is_object()) return;
    // A missing axis is read as JSON null, which no number overload accepts, so it keeps its
    // value. The object check above must come first, since value() throws on other types.
    ReadValue(in.value("x", Json()), out.x);
    ReadValue(in.value("y", Json()), out.y);
    ReadValue(in.value("z", Json()), out.z);
}

template <class Record>
std::vector<Record> ReadRecords(const Json& root, const char* key) {
    std::vector<Record> records;
    const auto found = root.find(key);
    if (found == root.end() || !found->is_array()) return records;
    for (const Json& item : *found) {
        Record record;
        if (item.is_object())
            VisitFields(record, [&item](const char* column, auto& field) {
                if (const auto cell = item.find(column); cell != item.end()) ReadValue(*cell, field);
            });
        // An element that is no object still adds an empty record, so records keep the positions
        // of the array.
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace

RemoteTableData RemoteTableData::FromJson(std::string_view json) {
    RemoteTableData data;
    // With exceptions turned off, bad text gives a discarded value, which fails the object test
    // below.
    const Json root = Json::parse(json, nullptr, false);
    if (!root.is_object()) return data;
    data.ActivityInfo = ReadRecords<DRActivityInfo::RMActivityInfo>(root, "ActivityInfo");
    data.ActivityShow = ReadRecords<DRActivityShow::RMActivityShow>(root, "ActivityShow");
    data.GamePass = ReadRecords<DRGamePass::RMGamePass>(root, "GamePass");
    data.ItemIAP = ReadRecords<DRItemIAP::RMItemIAP>(root, "ItemIAP");
    return data;
}

} // namespace brindle
