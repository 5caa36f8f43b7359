// A particle system: emits small pictures from a shape, moves them on the game clock and draws
// them as one mesh, in the world or in a canvas, sorted with every other graphic by sorting layer
// then order. Its settings are fields, so an effect is authored as a template; its state (the
// particles, the play time, the random stream) is never copied or saved.
//
// It advances in the world's particle system step whether drawing is on or off, and draws its
// randomness from a stream of its own seeded from the effects stream, so the rules' draws never
// move because an effect played.
#pragma once

#include "engine/fx/FxCurve.h"
#include "engine/object/Fields.h"
#include "engine/random/Random.h"
#include "engine/render/Graphic.h"

#include <functional>
#include <vector>

namespace brindle {

// Where particles are born and which way they first fly (in the system's own x-y plane, y up):
//   Point   at the centre, in a direction within `arc`
//   Circle  inside the disc of `radius` (on its rim with `emitFromEdge`), outwards
//   Edge    along a segment of length 2 `radius` on x, upwards
//   Cone    along the same segment, upwards, spread up to `angle` degrees either side
//   Box     inside a `size` rectangle, upwards
//   Rect    on the outline of a `size` rectangle, outwards (a frame of sparkles)
enum class EmitShape { Point, Circle, Edge, Cone, Box, Rect };

// Local: particles live in the system's space and travel with it (an effect on a moving tile).
// World: they are left behind where they were born.
enum class SimulationSpace { Local, World };

// Hierarchy: the scale of every ancestor applies. Local: only the system node's own scale does.
enum class ScalingMode { Hierarchy, Local };

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    BRINDLE_FIELDS(ParticleBurst);
    float time = 0.f;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
};

struct Particle {
    Vec2 position{0.f};      // in the simulation space
    Vec2 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    float rotation = 0.f;    // degrees
    float spin = 0.f;        // degrees per second
    Color color;
    int frame = 0;           // sheet frame chosen at birth (random-frame sheets)
};

class ParticleSystem : public Graphic {
public:
    BRINDLE_FIELDS(ParticleSystem);
    // Particles are drawn over what they celebrate and never take its touches.
    ParticleSystem() { SetRaycastTarget(false); }

    // ---- Settings (fields) -------------------------------------------------------------------
    float duration = 1.f;
    bool loop = false;
    bool playOnAwake = true;             // plays when enabled
    Vec2 startDelay{0.f};                // seconds, drawn between the two bounds
    int maxParticles = 200;
    int seed = 0;                        // 0: drawn from the effects stream at each play

    Vec2 startLifetime{1.f};
    Vec2 startSpeed{100.f};              // units per second
    Vec2 startSize{32.f};                // units
    Vec2 startRotation{0.f};             // degrees
    Vec2 rotationSpeed{0.f};             // degrees per second
    Color startColor;                    // a colour between startColor and startColor2 when given
    std::optional<Color> startColor2;
    float gravity = 0.f;                 // units per second squared, towards -y of the space

    float rateOverTime = 0.f;            // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    EmitShape shape = EmitShape::Point;
    float radius = 0.f;
    float arc = 360.f;                   // Point and Circle: degrees from +x, counter-clockwise
    float angle = 25.f;                  // Cone: half the spread
    Vec2 size{100.f};                    // Box and Rect
    bool emitFromEdge = false;

    SimulationSpace simulationSpace = SimulationSpace::Local;
    ScalingMode scalingMode = ScalingMode::Hierarchy;

    std::vector<FloatKey> sizeOverLife;      // multiplies the start size
    std::vector<ColorKey> colorOverLife;     // multiplies the start colour, alpha included
    std::vector<FloatKey> speedOverLife;     // multiplies the particle's own velocity
    Vec2 velocityOverLife{0.f};              // added, units per second

    AssetRef sprite;                     // a loose picture ("Art/fx/glow"), or SetTexture
    int sheetColumns = 1;                // texture sheet: frames left to right, top row first
    int sheetRows = 1;
    float sheetCycles = 1.f;             // times the sheet plays over a life
    bool sheetRandomFrame = false;       // one random frame for the whole life instead

    // Runs once when the system has stopped (by Stop or at the end of a non-looping play) and
    // its last particle died; moved out before it runs, so it may play the system again.
    std::function<void()> onStopped;

    // ---- Playing -----------------------------------------------------------------------------
    // Starts emitting from the beginning (after the start delay); resumes when paused. Particles
    // still alive are kept.
    void Play();
    // Stops emitting; with clear, every particle goes too.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    // Clear, then play from the beginning.
    void Restart();

    bool IsPlaying() const { return m_state == State::Playing; }
    bool IsEmitting() const { return m_state == State::Playing && !m_finishedEmitting; }
    bool IsPaused() const { return m_paused; }
    // Emitting, waiting for its delay or with a particle alive.
    bool IsAlive() const { return IsEmitting() || !m_particles.empty(); }
    size_t ParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    float PlayTime() const { return m_time; }

    // Moves the system on by seconds; the world's particle step calls it with the frame's
    // scaled time. Tests may call it directly.
    void Simulate(float seconds);

    // Draws this picture whole instead of the sprite's.
    void SetTexture(TexturePtr texture);
    // The sprite's picture comes from the shared effect sheet (FxTextures.h).
    TexturePtr MainTexture() const override;

protected:
    void PopulateMesh(MeshBuffer& mesh) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing };

    void Begin();
    void Emit(int count);
    void SpawnOne(const Mat4& world, Vec2 comp);
    void EmitUpTo(float from, float to);
    void Age(float seconds);
    void CheckStopped();
    float Draw(Vec2 range) { return range.x == range.y ? range.x : m_random.Range(range.x, range.y); }
    Vec2 ScaleCompensation() const;

    State m_state = State::Stopped;
    bool m_paused = false;
    bool m_finishedEmitting = false;
    bool m_stopPending = false;       // the stop notice is owed once the last particle dies
    float m_delayLeft = 0.f;
    float m_time = 0.f;               // within the current cycle
    float m_rateCarry = 0.f;
    std::vector<Particle> m_particles;
    RandomStream m_random;
    mutable TexturePtr m_texture;
    mutable std::string m_texturePath;
    mutable Vec2 m_uvLo{0.f}, m_uvHi{1.f};   // the picture's place in its texture
    mutable Vec2 m_pictureSize{0.f};          // its own size in pixels
};

} // namespace brindle
