/*
 * Keeps the pose of a rig and turns it into triangles. Callers write local bone transforms,
 * UpdateWorld multiplies them down the hierarchy, and the world getters and BuildMesh read the
 * result, so UpdateWorld must run after bones change and before either is used. A slot stores the
 * name it was asked to show apart from the attachment found for it, which lets a change of skin
 * look the same names up again.
 */
#include "engine/rig/Rig.h"

#include "engine/core/Log.h"
#include "engine/render/Graphic.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace brindle {

namespace {

// Radians per degree: multiply to go to radians, divide to come back.
constexpr float kDegrees = 3.14159265358979f / 180.f;

glm::mat3 LocalMatrix(const RigBone& b) { return RigBoneMatrix(b.position, b.rotation, b.scale); }

Vec2 Transform(const glm::mat3& m, Vec2 p) {
    // The third coordinate of 1 makes the matrix's translation count.
    const Vec3 r = m * Vec3(p, 1.f);
    return {r.x, r.y};
}

} // namespace

// With position (5, 0), rotation 90 and scale (2, 1), the point (1, 0) is scaled to (2, 0), turned
// to (0, 2) and moved to (5, 2).
glm::mat3 RigBoneMatrix(Vec2 position, float rotation, Vec2 scale) {
    const float c = std::cos(rotation * kDegrees), s = std::sin(rotation * kDegrees);
    // Columns: x axis, y axis, translation.
    return glm::mat3(c * scale.x, s * scale.x, 0.f, -s * scale.y, c * scale.y, 0.f, position.x, position.y, 1.f);
}

Rig::Rig(RigDataPtr data) : m_data(std::move(data)) {
    m_bones.resize(m_data->bones.size());
    m_slots.resize(m_data->slots.size());
    // The skin must be filled before the setup pose, which looks its attachments up there. The
    // data must not be null.
    if (const RigSkin* skin = m_data->FindSkin("default")) m_skin.AddSkin(*skin);
    SetToSetupPose();
    UpdateWorld();
}

void Rig::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

// Only the local transforms change; world matrices keep the old pose until UpdateWorld.
void Rig::SetBonesToSetupPose() {
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const BoneData& d = m_data->bones[i];
        m_bones[i].position = d.position;
        m_bones[i].rotation = d.rotation;
        m_bones[i].scale = d.scale;
    }
}

void Rig::SetSlotsToSetupPose() {
    m_drawOrder.resize(m_slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_drawOrder[i] = static_cast<int>(i);
        SetSlotToSetupPose(static_cast<int>(i));
    }
}

void Rig::SetSlotToSetupPose(int slot) {
    const SlotData& d = At(m_data->slots, slot);
    m_slots[static_cast<size_t>(slot)].color = d.color;
    SetAttachment(slot, d.attachment);
}

bool Rig::SetSkin(std::string_view name) {
    const RigSkin* skin = m_data->FindSkin(name);
    // The root skin is a fresh one that entries are copied into, so later additions do not alter
    // the skin held in the shared data.
    m_skin = RigSkin(std::string(name));
    if (!skin) {
        Log::Error("Rig '{}' has no skin '{}'", m_data->name, name);
        RefreshAttachments();
        return false;
    }
    m_skin.AddSkin(*skin);
    RefreshAttachments();
    return true;
}

void Rig::SetSkin(const RigSkin& skin) {
    m_skin = skin;
    RefreshAttachments();
}

bool Rig::AddSkin(std::string_view name) {
    const RigSkin* skin = m_data->FindSkin(name);
    if (!skin) {
        Log::Error("Rig '{}' has no skin '{}'", m_data->name, name);
        return false;
    }
    m_skin.AddSkin(*skin);
    RefreshAttachments();
    return true;
}

void Rig::RefreshAttachments() {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        // A copy is needed because SetAttachment assigns to this very string and goes on reading
        // the name it was given.
        const std::string name = m_slots[i].attachmentName;
        SetAttachment(static_cast<int>(i), name);
    }
}

void Rig::SetAttachment(int slot, std::string_view name) {
    RigSlot& s = At(m_slots, slot);
    // The name is kept even if the skin lacks it, so the attachment appears once a skin that has
    // it is set and the slots are refreshed.
    s.attachmentName = std::string(name);
    s.attachment.reset();
    if (name.empty()) return;
    for (const auto& e : m_skin.Entries())
        if (e.slot == slot && e.name == name) {
            s.attachment = e.attachment;
            return;
        }
}

void Rig::UpdateWorld() {
    // Bones are stored parents first, so one pass suffices.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const int parent = m_data->bones[i].parent;
        const glm::mat3 local = LocalMatrix(m_bones[i]);
        // A negative parent marks a root. For a parent at (10, 0) turned by 90 degrees, a child at
        // local (5, 0) lands at (10, 5).
        m_bones[i].world = parent < 0 ? local : m_bones[static_cast<size_t>(parent)].world * local;
    }
}

Vec2 Rig::BoneWorldPosition(int bone) const {
    const glm::mat3& m = At(m_bones, bone).world;
    return {m[2][0], m[2][1]};
}

float Rig::BoneWorldRotation(int bone) const {
    const glm::mat3& m = At(m_bones, bone).world;
    // Reads the angle of the bone's x axis, between -180 and 180, so 270 comes back as -90. A
    // negative x scale shows up as a half turn.
    return std::atan2(m[0][1], m[0][0]) / kDegrees;
}

Vec2 Rig::BoneWorldScale(int bone) const {
    const glm::mat3& m = At(m_bones, bone).world;
    // These are the lengths of the two axes, so a mirrored bone still gives positive values.
    return {std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]), std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1])};
}

void Rig::BuildMesh(MeshBuffer& mesh, Color tint, float scale) const {
    // Without an atlas a size of 1 keeps the divisions below defined.
    const Vec2 atlasSize = m_data->atlas ? m_data->atlas->Size() : Vec2(1.f);
    for (int slotIndex : m_drawOrder) {
        const RigSlot& slot = m_slots[static_cast<size_t>(slotIndex)];
        const RigAttachment* a = slot.attachment.get();
        if (!a || slot.color.a <= 0.f) continue;
        const int regionIndex = m_data->FindRegion(a->picture);
        // A picture that failed to load has no region, and its slot is left out while the rest
        // still draws.
        if (regionIndex < 0) continue;
        const RigRegion& region = m_data->regions[static_cast<size_t>(regionIndex)];
        const bool grey = slot.color.r <= 0.f;
        // For a grey slot only the alpha is kept. Its red of 0 would otherwise multiply the red
        // out of the tint.
        Color c = tint * (grey ? Color(1.f, 1.f, 1.f, slot.color.a) : slot.color);
        const Vec4 extra(grey ? 1.f : 0.f, 0.f, 0.f, 0.f);
        // A region at (2, 2) of size (100, 50) in a 200 by 100 atlas starts at uv (0.01, 0.02) and
        // spans (0.5, 0.5).
        const Vec2 uv0 = region.pixels.Min() / atlasSize, uvSize = region.pixels.Size() / atlasSize;

        // The mesh may already hold vertices, from earlier slots or from the caller, so indices
        // are offset by their count.
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        if (a->kind == RigAttachment::Kind::Region) {
            const int bone = m_data->slots[static_cast<size_t>(slotIndex)].bone;
            RigBone placement;
            placement.position = a->position;
            placement.rotation = a->rotation;
            placement.scale = a->scale;
            // The attachment's own placement acts like a child bone of the slot's bone.
            const glm::mat3 m = m_bones[static_cast<size_t>(bone)].world * LocalMatrix(placement);
            const Vec2 half = a->size * 0.5f;
            const Vec2 corners[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
            const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int i = 0; i < 4; ++i) {
                Vertex v;
                v.position = Vec3(Transform(m, corners[i]) * scale, 0.f);
                v.uv = uv0 + uvs[i] * uvSize;
                v.color = c;
                v.extra = extra;
                mesh.vertices.push_back(v);
            }
            mesh.AddTriangle(base, base + 1, base + 2);
            mesh.AddTriangle(base, base + 2, base + 3);
            continue;
        }
        for (const auto& mv : a->vertices) {
            Vec2 p(0.f);
            // Each weight has its own offset in its bone's space, and the results are summed. Two
            // weights of 0.5 that land on (10, 0) and (10, 4) give (10, 2). Weights are used as
            // stored, not normalised.
            for (const auto& w : mv.weights)
                p += Transform(m_bones[static_cast<size_t>(w.bone)].world, w.offset) * w.weight;
            Vertex v;
            v.position = Vec3(p * scale, 0.f);
            v.uv = uv0 + mv.uv * uvSize;
            v.color = c;
            v.extra = extra;
            mesh.vertices.push_back(v);
        }
        for (uint32_t t : a->triangles) mesh.indices.push_back(base + t);
    }
}

} // namespace brindle
