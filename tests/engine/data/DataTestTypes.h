// Component and record types registered for the data tests: every field kind, inner references,
// a record list and a polymorphic list.
#pragma once

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle::test {

enum class Mood { Calm, Eager, Grumpy };

struct DataSlot {
    std::string item;
    int count = 0;
    Ref<Node> anchor;
};

struct DataEffect {
    virtual ~DataEffect() = default;
    float delay = 0.f;
};
struct DataFlash : DataEffect {
    Color color = Color::White();
};
struct DataShake : DataEffect {
    float strength = 1.f;
};

class DataBadge : public Component {
public:
    int level = 0;
};

class DataPanel : public Component {
public:
    std::string title;
    int count = 0;
    bool open = false;
    Mood mood = Mood::Calm;
    Color tint = Color::White();
    Vec3 offset{0.f};
    AssetRef sprite;
    std::optional<float> limit;
    Ref<Node> target;
    Ref<DataBadge> badge;
    std::vector<DataSlot> slots;
    std::vector<std::unique_ptr<DataEffect>> effects;

    std::string titleAtCreate;   // what the create hook saw: fields are set before it runs

protected:
    void OnCreate() override { titleAtCreate = title; }
};

// A record for JSON alone (a save-like shape).
struct DataProfile {
    std::string name;
    int64_t coins = 0;
    double rating = 0;
    std::optional<std::string> nickname;
    Mood mood = Mood::Calm;
    std::vector<DataSlot> slots;
    std::vector<std::unique_ptr<DataEffect>> effects;
};

} // namespace brindle::test
