// A Graphic is a component that draws a mesh: images, text, rig parts and particles all fill one
// through PopulateMesh. A graphic is drawn when its node is active and on a layer a camera sees;
// whether drawing is on or off, the mesh and its placement are computed the same way, so
// layout, hit tests and metrics never depend on the back end.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Texture;
class Material;
using TexturePtr = std::shared_ptr<Texture>;
using MaterialPtr = std::shared_ptr<Material>;

struct Vertex {
    Vec3 position{0.f};   // in the graphic node's local space
    Vec2 uv{0.f};
    Color color;
    Vec4 extra{0.f};      // per-vertex data for shaders (e.g. text outline, fill ring)
};

class MeshBuffer {
public:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() { vertices.clear(); indices.clear(); }
    // A quad from four corners given lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const Vertex& ll, const Vertex& ul, const Vertex& ur, const Vertex& lr);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    uint32_t AddVertex(const Vertex& v) { vertices.push_back(v); return static_cast<uint32_t>(vertices.size() - 1); }
};

// A picture inside a texture: the rectangle in pixels, pivot, nine-slice border (left, bottom,
// right, top in pixels), padding trimmed by the atlas, and pixels per unit.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect pixelRect;             // within the texture, y up from the bottom
    Vec2 pivot{0.5f};
    Vec4 border{0.f};
    Vec4 padding{0.f};
    float pixelsPerUnit = 100.f;
    Vec2 NativeSize() const { return {pixelRect.width, pixelRect.height}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A further piece of a graphic drawn right after its own mesh with a texture of its own (a
// label's inline pictures), in the same local space, with the plain material.
struct SubMesh {
    TexturePtr texture;
    MeshBuffer mesh;
};

// What a vertex modifier reads besides the mesh it is handed, so a graphic knows whether the mesh
// it kept still holds: state of its own that nothing announces (the graphic rebuilds on every
// draw), or only settings whose every change marks the graphic dirty (it keeps its mesh until one
// does, or until what the graphic itself tracks changes).
enum class ModifierInputs { Unannounced, Announced };

class Graphic : public Component {
public:
    using VertexModifier = std::function<void(MeshBuffer&)>;

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; SetDirty(); }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; SetDirty(); }

    // Whether pointer hits land on this graphic (hit routing), and an optional filter that can
    // refuse a hit by point (the guides' holes let taps through).
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    std::function<bool(Vec2 localPoint)> hitFilter;

    const MaterialPtr& GetMaterial() const { return m_material; }
    void SetMaterial(MaterialPtr m) { m_material = std::move(m); SetDirty(); }
    virtual TexturePtr MainTexture() const { return nullptr; }
    // Pieces with other textures, valid after Mesh(); most graphics have none.
    virtual const std::vector<SubMesh>& SubMeshes() {
        static const std::vector<SubMesh> none;
        return none;
    }

    // Hooks that rewrite vertices after the mesh is filled (gradients, text effects), in order.
    int AddVertexModifier(VertexModifier modifier, ModifierInputs inputs = ModifierInputs::Unannounced);
    void RemoveVertexModifier(int handle);

    void SetDirty() { m_dirty = true; }
    // Rebuilds the mesh when dirty or outdated; the renderer and hit tests call this.
    const MeshBuffer& Mesh();
    // How many times the mesh was built: a graphic that keeps its mesh counts one build until
    // it changes, one that rebuilds counts every frame.
    uint32_t MeshBuilds() const { return m_builds; }

    // Drawn only where the innermost mask above does not let its children show (outer masks still
    // apply): the reverse of a mask, for a picture around a round hole.
    bool drawOutsideMask = false;

    // Sorting among graphics of the same canvas or world: sorting layer, then order, then tree order.
    int sortingLayer = 0;
    int sortingOrder = 0;

protected:
    virtual void PopulateMesh(MeshBuffer& mesh) = 0;
    // Whether the mesh kept from the last build may no longer be what PopulateMesh would fill,
    // though nothing called SetDirty. A graphic on a rect node rebuilds on every call unless it
    // tracks everything its mesh reads (its rect among them) and answers for itself.
    virtual bool MeshOutdated() const;
    // Whether a modifier reads state that no SetDirty announces: the kept mesh cannot be trusted.
    bool HasUnannouncedModifiers() const { return m_unannouncedModifiers > 0; }
    void OnEnable() override { SetDirty(); }

    Color m_color;
    bool m_raycastTarget = true;
    MaterialPtr m_material;

private:
    MeshBuffer m_mesh;
    bool m_dirty = true;
    uint32_t m_builds = 0;
    int m_nextModifier = 1;
    struct Modifier {
        int handle = 0;
        VertexModifier modify;
        ModifierInputs inputs = ModifierInputs::Unannounced;
    };
    std::vector<Modifier> m_modifiers;
    int m_unannouncedModifiers = 0;
};

} // namespace brindle
