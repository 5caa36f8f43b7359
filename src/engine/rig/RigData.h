// The shared, read-only description of a cut-out rig: its bones, slots, attachments, skins,
// animations and event names, as loaded from one rig file. Many live rigs share one RigData;
// each keeps its own pose (see Rig).
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Graphic.h"
#include "engine/rig/RigAnimation.h"
#include "engine/rig/RigSkin.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct BoneData {
    std::string name;
    int parent = -1;            // index of the parent bone; -1 for the root
    Vec2 position{0.f};         // setup pose, in the parent's space
    float rotation = 0.f;       // degrees, counter-clockwise
    Vec2 scale{1.f};
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;                // setup colour; a red channel of 0 draws the slot in greys
    std::string attachment;     // shown in the setup pose; empty for none
};

// Where one picture sits in the rig's atlas.
struct RigRegion {
    std::string name;
    Rect pixels;                // within the atlas texture, y up
    Vec2 size{0.f};             // in rig units
};

// What a slot shows. A picture (region) sits in its slot's bone space; a mesh bends its picture
// over several bones by per-vertex weights.
struct RigAttachment {
    enum class Kind { Region, Mesh };
    struct Weight {
        int bone = 0;
        float weight = 1.f;
        Vec2 offset{0.f};       // the vertex in that bone's setup space
    };
    struct MeshVertex {
        Vec2 uv{0.f};           // 0..1 over the picture, y up
        std::vector<Weight> weights;
    };

    std::string name;
    std::string picture;        // the part's picture name
    Kind kind = Kind::Region;
    // Region placement in the slot bone's space.
    Vec2 position{0.f};
    float rotation = 0.f;
    Vec2 scale{1.f};
    Vec2 size{0.f};             // rig units; from the picture when not given
    // Mesh data.
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> triangles;
};
using RigAttachmentPtr = std::shared_ptr<const RigAttachment>;

class RigData {
public:
    std::string name;
    std::string sourcePath;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;                  // in setup draw order
    std::vector<std::shared_ptr<RigSkin>> skins;  // "default" first when present
    std::vector<std::shared_ptr<RigAnimation>> animations;
    std::vector<std::string> events;              // every event name the animations key

    // Pictures, once loaded (RigAtlas); a rig without them still animates and fires events.
    TexturePtr atlas;
    std::vector<RigRegion> regions;
    // The region of a picture name, or -1; a skin merged from another rig draws the pictures
    // of the same names from this rig's atlas.
    int FindRegion(std::string_view picture) const;

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const RigSkin* FindSkin(std::string_view skinName) const;
    const RigAnimation* FindAnimation(std::string_view animationName) const;
    bool HasEvent(std::string_view eventName) const;
};
using RigDataPtr = std::shared_ptr<const RigData>;

} // namespace brindle
