// A live rig: one pose of a RigData. It holds each bone's local transform and world matrix,
// each slot's attachment and colour, the draw order and the root skin that attachments are
// looked up in. Animations write the pose; RigRenderer turns it into a mesh.
#pragma once

#include "engine/rig/RigData.h"
#include "engine/rig/RigSkin.h"

#include <glm/mat3x3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class MeshBuffer;

// A bone's local matrix: translate, then rotate (degrees), then scale.
glm::mat3 RigBoneMatrix(Vec2 position, float rotation, Vec2 scale);

struct RigBone {
    Vec2 position{0.f};
    float rotation = 0.f;
    Vec2 scale{1.f};
    glm::mat3 world{1.f};       // rig space, computed by UpdateWorld
};

struct RigSlot {
    std::string attachmentName;
    std::shared_ptr<const RigAttachment> attachment;   // null: nothing shown
    Color color;
};

class Rig {
public:
    explicit Rig(RigDataPtr data);

    const RigData& Data() const { return *m_data; }
    const RigDataPtr& DataPtr() const { return m_data; }

    std::vector<RigBone>& Bones() { return m_bones; }
    const std::vector<RigBone>& Bones() const { return m_bones; }
    std::vector<RigSlot>& Slots() { return m_slots; }
    const std::vector<RigSlot>& Slots() const { return m_slots; }
    std::vector<int>& DrawOrder() { return m_drawOrder; }
    const std::vector<int>& DrawOrder() const { return m_drawOrder; }

    int FindBone(std::string_view name) const { return m_data->FindBone(name); }
    int FindSlot(std::string_view name) const { return m_data->FindSlot(name); }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Attachments, colours and draw order back to the setup pose (attachments from the root skin).
    void SetSlotsToSetupPose();
    void SetSlotToSetupPose(int slot);

    // The root skin, which callers may build up entry by entry; call RefreshAttachments after.
    RigSkin& Skin() { return m_skin; }
    const RigSkin& Skin() const { return m_skin; }
    // Replaces the root skin by a copy of the named one; a missing skin logs an error, leaves
    // the rig bare (an empty skin) and answers false.
    bool SetSkin(std::string_view name);
    void SetSkin(const RigSkin& skin);
    // Adds the named skin's entries to the root skin; a missing skin logs an error.
    bool AddSkin(std::string_view name);
    // Looks every slot's attachment name up again in the root skin.
    void RefreshAttachments();

    // Shows the named attachment of the root skin in the slot; an empty name hides it. A name
    // the skin lacks hides the slot too (a skin without a bow shows no bow).
    void SetAttachment(int slot, std::string_view name);

    void UpdateWorld();
    Vec2 BoneWorldPosition(int bone) const;
    float BoneWorldRotation(int bone) const;   // degrees
    Vec2 BoneWorldScale(int bone) const;

    // Appends the visible attachments in draw order, positions scaled by `scale`, tinted. A slot
    // whose colour has a red channel of 0 is flagged (extra.x = 1) to be drawn in greys.
    void BuildMesh(MeshBuffer& mesh, Color tint, float scale) const;

private:
    RigDataPtr m_data;
    std::vector<RigBone> m_bones;
    std::vector<RigSlot> m_slots;
    std::vector<int> m_drawOrder;
    RigSkin m_skin;
};

} // namespace brindle
