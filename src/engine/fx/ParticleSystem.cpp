/*
 * Emits, moves and draws the particles of one effect. Play or Restart begins a run with a fresh
 * clock and seed; Simulate, called by FxSystem while the component is enabled, ages the living
 * particles, emits the new ones due in that step and reports once when the run is over.
 * PopulateMesh turns the remaining particles into quads in the node's local space. Particles are
 * stored in local or world space according to simulationSpace, and emission, ageing and drawing
 * must all agree on which.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/Errors.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/FxTextures.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.f;
constexpr float kShortestCycle = 0.01f;   // a zero duration would loop for ever within one frame

Vec2 Direction(float degrees) { return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)}; }

// Turns counter-clockwise with y up: (0, 1) by 90 degrees becomes (-1, 0).
Vec2 Rotated(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// How much the system's space is scaled in the world, along its y axis.
float SpaceScale(const Mat4& world) { return glm::length(Vec3(world[1])); }

} // namespace

// ---- Playing ---------------------------------------------------------------------------------

void ParticleSystem::Play() {
    // On a paused run, Play only lets it go on, with its clock and particles as they were.
    if (m_state == State::Playing && m_paused) {
        m_paused = false;
        return;
    }
    // A run that is still emitting is left alone, so repeated calls do not start it over.
    // Otherwise a new run begins over whatever particles remain; Restart is the one that clears
    // them first.
    if (m_state == State::Playing && !m_finishedEmitting) return;
    m_paused = false;
    Begin();
}

void ParticleSystem::Begin() {
    m_state = State::Playing;
    m_finishedEmitting = false;
    m_time = 0.f;
    m_rateCarry = 0.f;
    // Each play takes a fresh seed from the effects stream (or the authored one), so two copies of
    // an effect differ while a run of the game stays the same run.
    uint64_t s = static_cast<uint32_t>(seed);
    if (seed == 0) s = (static_cast<uint64_t>(Random::Effects().NextU32()) << 32) | Random::Effects().NextU32();
    m_random.Seed(s);
    m_delayLeft = std::max(0.f, Draw(startDelay));
    // Arms one onStopped call for this run; CheckStopped uses it up.
    m_stopPending = true;
}

// Without `clear`, emission ends but the living particles play out. The stop notice is not sent
// from here; it comes from a later Simulate, once nothing is alive.
void ParticleSystem::Stop(bool clear) {
    // Left paused, the remaining particles would freeze, since Simulate returns early.
    m_paused = false;
    m_state = State::Stopped;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (IsAlive()) m_paused = true;
}

void ParticleSystem::Clear() {
    m_particles.clear();
    SetDirty();
}

void ParticleSystem::Restart() {
    Clear();
    m_paused = false;
    Begin();
}

// ---- Simulation ------------------------------------------------------------------------------

void ParticleSystem::Simulate(float seconds) {
    // While time stands still nothing happens, not even the stop notice.
    if (m_paused || seconds <= 0.f) return;
    // Noted before Age, so the step in which the last particle dies still rebuilds the mesh and
    // its quad disappears.
    const bool hadParticles = !m_particles.empty();
    // Ageing comes before emission, so a new particle is first drawn at age zero in its birth
    // place.
    Age(seconds);
    if (IsEmitting()) {
        float step = seconds;
        // Only the part of the step left after the delay emits: with 0.25 s to wait and a step of
        // 1 s, m_delayLeft goes to -0.75, step becomes 0.75 and the delay ends at 0.
        if (m_delayLeft > 0.f) {
            m_delayLeft -= step;
            step = m_delayLeft < 0.f ? -m_delayLeft : 0.f;
            m_delayLeft = std::max(0.f, m_delayLeft);
        }
        if (m_delayLeft <= 0.f && step > 0.f) EmitUpTo(m_time, m_time + step);
    }
    if (hadParticles || !m_particles.empty()) SetDirty();   // an idle system keeps its empty mesh
    CheckStopped();
}

// Moves the cycle clock on, cutting the span at each cycle's end. With a duration of 1 and loop
// on, 0.75 to 1.25 emits for [0.75, 1), then for [0, 0.25), and leaves m_time at 0.25. Without
// loop the rest of the cycle is emitted and the run stops, while its particles live on.
void ParticleSystem::EmitUpTo(float from, float to) {
    const float cycle = std::max(duration, kShortestCycle);
    auto emitRange = [&](float a, float b) {
        for (const ParticleBurst& burst : bursts)
            for (int k = 0; k < std::max(burst.cycles, 1); ++k) {
                // Three cycles from 0.1 at an interval of 0.2 fall at 0.1, 0.3 and 0.5.
                const float at = burst.time + k * burst.interval;
                // The range includes its start but not its end, so a burst at 0.5 fires in the
                // step beginning there and not also in the one ending there. A burst at or past
                // the cycle's end never fires.
                if (at >= a && at < b && at < cycle) Emit(burst.count);
            }
        // The fraction of a particle is carried over, so slow rates work at any frame rate: 6 a
        // second over 0.25 s is 1.5, which emits 1 and keeps 0.5; the next such step reaches 2 and
        // emits 2.
        m_rateCarry += rateOverTime * (b - a);
        const int due = static_cast<int>(std::floor(m_rateCarry));
        m_rateCarry -= static_cast<float>(due);
        Emit(due);
    };
    while (true) {
        if (to < cycle) {
            emitRange(from, to);
            m_time = to;
            return;
        }
        emitRange(from, cycle);
        if (!loop) {
            m_time = cycle;
            m_finishedEmitting = true;
            m_state = State::Stopped;
            return;
        }
        to -= cycle;
        from = 0.f;
    }
}

void ParticleSystem::Emit(int count) {
    // The cap drops the surplus for good: with room for 100 and 95 alive, a burst of 20 makes 5.
    // The inner max covers a limit lowered below the number alive.
    const int n = std::min(count, std::max(0, maxParticles - static_cast<int>(m_particles.size())));
    if (n <= 0) return;
    // World-space particles are placed through the system's placement at this moment.
    const Mat4 world = simulationSpace == SimulationSpace::World ? GetNode().WorldMatrix() : Mat4(1.f);
    const Vec2 comp = ScaleCompensation();
    for (int i = 0; i < n; ++i) SpawnOne(world, comp);
}

void ParticleSystem::SpawnOne(const Mat4& world, Vec2 comp) {
    // Birth place and heading in the system's own plane. The draws always come in this order,
    // so a seed gives the same effect whatever the frame rate of drawing.
    Vec2 position(0.f), heading(0.f, 1.f);
    switch (shape) {
    case EmitShape::Point: heading = Direction(m_random.Range(0.f, arc)); break;
    case EmitShape::Circle: {
        heading = Direction(m_random.Range(0.f, arc));
        // The square root spreads births evenly over the area; a plain draw would crowd the
        // centre. A draw of 0.25 lands at half the radius.
        const float r = emitFromEdge ? radius : radius * std::sqrt(m_random.Value01());
        position = heading * r;
        break;
    }
    case EmitShape::Edge: position = {m_random.Range(-radius, radius), 0.f}; break;
    case EmitShape::Cone:
        position = {m_random.Range(-radius, radius), 0.f};
        // The angle opens to both sides of straight up, so 25 gives a fan 50 degrees wide.
        heading = Rotated({0.f, 1.f}, m_random.Range(-angle, angle));
        break;
    case EmitShape::Box: position = {m_random.Range(-0.5f, 0.5f) * size.x, m_random.Range(-0.5f, 0.5f) * size.y}; break;
    case EmitShape::Rect: {
        // A point along the outline, measured from the lower-left corner counter-clockwise.
        const float w = size.x, h = size.y;
        // Each failed test below takes its side off `along`, so their order matters. For a 4 by 2
        // outline, 5 passes the bottom side, leaves 1 on the right one and gives (2, 0), heading
        // right. Headings point outwards on each side.
        float along = m_random.Range(0.f, 2.f * (w + h));
        if (along < w) position = {along - w * 0.5f, -h * 0.5f}, heading = {0.f, -1.f};
        else if ((along -= w) < h) position = {w * 0.5f, along - h * 0.5f}, heading = {1.f, 0.f};
        else if ((along -= h) < w) position = {w * 0.5f - along, h * 0.5f}, heading = {0.f, 1.f};
        else position = {-w * 0.5f, h * 0.5f - (along - w)}, heading = {-1.f, 0.f};
        break;
    }
    }

    Particle p;
    Vec2 velocity = heading * Draw(startSpeed);
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(Draw(startLifetime), 0.001f);
    p.size = Draw(startSize);
    p.rotation = Draw(startRotation);
    p.spin = Draw(rotationSpeed);
    p.color = startColor;
    // One draw serves all four channels, so the result lies on the straight blend between the two
    // colours. It is taken only when a second colour is set, so setting one shifts the later draws
    // of the same seed.
    if (startColor2) {
        const float t = m_random.Value01();
        const Color& b = *startColor2;
        p.color = {FxCurve::Mix(startColor.r, b.r, t), FxCurve::Mix(startColor.g, b.g, t),
                   FxCurve::Mix(startColor.b, b.b, t), FxCurve::Mix(startColor.a, b.a, t)};
    }
    const int frames = std::max(sheetColumns, 1) * std::max(sheetRows, 1);
    if (sheetRandomFrame) p.frame = m_random.Range(0, frames);

    if (simulationSpace == SimulationSpace::World) {
        // Left where it was born: place and heading go to world space now.
        position = Vec2(world * Vec4(position * comp, 0.f, 1.f));
        // The last component is 0 here and 1 for the place, so a heading is turned and scaled but
        // not moved by the system's position.
        velocity = Vec2(world * Vec4(velocity * comp, 0.f, 0.f));
    }
    // Local particles are stored without the scale compensation; PopulateMesh applies it when
    // drawing.
    p.position = position;
    p.velocity = velocity;
    m_particles.push_back(p);
}

void ParticleSystem::Age(float seconds) {
    if (m_particles.empty()) return;
    // In world space the pull and the drift are scaled like the system, so an effect authored in
    // canvas units looks the same left behind as carried along.
    float scale = 1.f;
    // Under a parent scaled by 2, with its own scale at 1, the factor is 2 in Hierarchy mode and 2
    // * 0.5 = 1 in Local mode.
    if (simulationSpace == SimulationSpace::World) scale = SpaceScale(GetNode().WorldMatrix()) * ScaleCompensation().y;
    const Vec2 pull(0.f, -gravity * scale);
    const Vec2 drift = velocityOverLife * scale;
    for (Particle& p : m_particles) {
        p.age += seconds;
        // The expired are skipped here and erased below, so the curves are read only at places
        // below 1.
        if (p.age >= p.lifetime) continue;
        // The curve scales the movement and not the stored velocity: at 100 units a second and a
        // curve value of 0.5, a step of 0.1 s moves 5 units and the velocity stays 100. The drift
        // is added outside the curve.
        const float speed = FxCurve::Evaluate(speedOverLife, p.age / p.lifetime);
        p.velocity += pull * seconds;
        p.position += (p.velocity * speed + drift) * seconds;
        p.rotation += p.spin * seconds;
    }
    // Stable, so the drawing order of the survivors never changes.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::CheckStopped() {
    if (!m_stopPending || IsAlive()) return;
    // Cleared before the notice runs, so a notice that plays the system again arms its own stop.
    m_stopPending = false;
    if (!onStopped) return;
    // Moved out before the call, so the notice may set another onStopped or destroy the system
    // without destroying the function being run.
    std::function<void()> notice = std::move(onStopped);
    // A moved-from function has no certain state, and the test after the call relies on this being
    // empty.
    onStopped = nullptr;
    Ref<ParticleSystem> self(this);
    Guarded("particle stop notice", notice);
    // Kept for the next play unless the notice set another or destroyed the system.
    if (self && !onStopped) onStopped = std::move(notice);
}

Vec2 ParticleSystem::ScaleCompensation() const {
    if (scalingMode == ScalingMode::Hierarchy) return Vec2(1.f);
    // The ancestors' scale, taken back out (exact for the uniform scales effects use).
    const Vec3 lossy = GetNode().LossyScale();
    const Vec3 own = GetNode().LocalScale();
    // With a parent scale of 2 and an own scale of 3, the whole is 6 and 3 / 6 = 0.5 cancels the
    // parent alone. A zero scale has nothing to divide by and gives 1.
    auto undo = [](float all, float mine) { return (all != 0.f && mine != 0.f) ? mine / all : 1.f; };
    return {undo(lossy.x, own.x), undo(lossy.y, own.y)};
}

// ---- Drawing ---------------------------------------------------------------------------------

void ParticleSystem::SetTexture(TexturePtr texture) {
    // A texture given directly is used whole, so the coordinates of an earlier picture in the
    // shared sheet must be reset with it.
    m_texture = std::move(texture);
    m_uvLo = Vec2(0.f);
    m_uvHi = Vec2(1.f);
    m_pictureSize = m_texture ? m_texture->Size() : Vec2(0.f);
    SetDirty();
}

TexturePtr ParticleSystem::MainTexture() const {
    // The cached texture goes with the cached coordinates and size, so all of them are renewed
    // together when the sprite's path changes.
    if (m_texture && m_texturePath == sprite.path) return m_texture;
    if (sprite.IsEmpty()) return m_texture;
    m_texturePath = sprite.path;
    const FxPicture picture = FxTextures::Packed(sprite.path);
    m_texture = picture.texture;
    m_uvLo = picture.uvLo;
    m_uvHi = picture.uvHi;
    m_pictureSize = picture.size;
    return m_texture;
}

void ParticleSystem::PopulateMesh(MeshBuffer& mesh) {
    if (m_particles.empty()) return;
    // Must come before m_uvLo, m_uvHi and m_pictureSize are read, since this call may be what
    // fills them.
    const TexturePtr texture = MainTexture();
    const int columns = std::max(sheetColumns, 1), rows = std::max(sheetRows, 1);
    const int frames = columns * rows;
    // A frame's shape sets the quad's: a confetti strip stays a strip.
    float aspect = 1.f;
    // Height over width of one frame: a 128 by 64 picture in 4 columns and 1 row has frames of 32
    // by 64, so aspect is 2 and the particle's size is its width.
    if (texture && m_pictureSize.x > 0.f) aspect = (m_pictureSize.y / float(rows)) / (m_pictureSize.x / float(columns));
    const Vec2 uvSpan = m_uvHi - m_uvLo;

    const Vec2 comp = ScaleCompensation();
    const bool world = simulationSpace == SimulationSpace::World;
    const Mat4 toLocal = world ? glm::inverse(GetNode().WorldMatrix()) : Mat4(1.f);
    for (const Particle& p : m_particles) {
        const float t = p.age / p.lifetime;
        const float s = p.size * FxCurve::Evaluate(sizeOverLife, t) * comp.y;
        const Color c = p.color * FxCurve::Evaluate(colorOverLife, t) * m_color;
        // World particles come back through the node's inverse matrix; local ones get the
        // compensation that SpawnOne left out.
        const Vec2 centre = world ? Vec2(toLocal * Vec4(p.position, 0.f, 1.f)) : p.position * comp;

        int frame = p.frame;
        // Without a random frame, the sheet plays sheetCycles times over the life: with 4 frames,
        // 2 cycles and t at 0.625, the product is 5 and the frame is 1.
        if (!sheetRandomFrame && frames > 1)
            frame = static_cast<int>(std::floor(t * sheetCycles * frames)) % frames;
        const int col = frame % columns, row = frame / columns;   // row 0 is the top of the picture
        // Rows count from the top while v grows upwards, hence the subtraction: of two rows, row 0
        // covers v from 0.5 to 1. The result is then scaled into the picture's own part of the
        // texture.
        const Vec2 uvLo = m_uvLo + uvSpan * Vec2(float(col) / columns, 1.f - float(row + 1) / rows);
        const Vec2 uvHi = m_uvLo + uvSpan * Vec2(float(col + 1) / columns, 1.f - float(row) / rows);

        const Vec2 half(s * 0.5f, s * 0.5f * aspect);
        // The corner is stretched first and turned second, so a long quad keeps its shape as it
        // spins.
        auto corner = [&](float x, float y, float u, float v) {
            return Vertex{Vec3(centre + Rotated({x * half.x, y * half.y}, p.rotation), 0.f), Vec2(u, v), c, Vec4(0.f)};
        };
        mesh.AddQuad(corner(-1, -1, uvLo.x, uvLo.y), corner(-1, 1, uvLo.x, uvHi.y), corner(1, 1, uvHi.x, uvHi.y),
                     corner(1, -1, uvHi.x, uvLo.y));
    }
}

// ---- Life ------------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    Graphic::OnEnable();
    FxSystem::Instance().Add(*this);
    // Each enabling starts from an empty system; with playOnAwake off it waits for Play.
    if (playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
    // A hidden effect does not go on in the background: it stops, with nothing owed.
    FxSystem::Instance().Remove(*this);
    // Dropped so that a run cut off by hiding does not send its stop notice later.
    m_stopPending = false;
    Stop(true);
}

// ---- Fields ----------------------------------------------------------------------------------

namespace {
// The numbers are written by hand, so a change to the enum's values must be repeated here.
constexpr EnumName kShapeNames[] = {{"Point", 0}, {"Circle", 1}, {"Edge", 2}, {"Cone", 3}, {"Box", 4}, {"Rect", 5}};
constexpr EnumName kSpaceNames[] = {{"Local", 0}, {"World", 1}};
constexpr EnumName kScalingNames[] = {{"Hierarchy", 0}, {"Local", 1}};
} // namespace

void ParticleBurst::Describe(FieldList<ParticleBurst>& f) {
    f.Add("time", &ParticleBurst::time).Add("count", &ParticleBurst::count).Add("cycles", &ParticleBurst::cycles)
        .Add("interval", &ParticleBurst::interval);
}
BRINDLE_REGISTER_RECORD(ParticleBurst, "ParticleBurst");

// Only authored settings are listed; the state of a run, such as m_particles, m_time and m_random,
// stays out and is set up by Begin and the steps after it.
void ParticleSystem::Describe(FieldList<ParticleSystem>& f) {
    f.Add("color", &ParticleSystem::m_color)
        .Add("sortingLayer", &ParticleSystem::sortingLayer)
        .Add("sortingOrder", &ParticleSystem::sortingOrder)
        .Add("duration", &ParticleSystem::duration)
        .Add("loop", &ParticleSystem::loop)
        .Add("playOnAwake", &ParticleSystem::playOnAwake)
        .Add("startDelay", &ParticleSystem::startDelay)
        .Add("maxParticles", &ParticleSystem::maxParticles)
        .Add("seed", &ParticleSystem::seed)
        .Add("startLifetime", &ParticleSystem::startLifetime)
        .Add("startSpeed", &ParticleSystem::startSpeed)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("startRotation", &ParticleSystem::startRotation)
        .Add("rotationSpeed", &ParticleSystem::rotationSpeed)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("startColor2", &ParticleSystem::startColor2)
        .Add("gravity", &ParticleSystem::gravity)
        .Add("rateOverTime", &ParticleSystem::rateOverTime)
        .Add("bursts", &ParticleSystem::bursts)
        .Add("shape", &ParticleSystem::shape, kShapeNames)
        .Add("radius", &ParticleSystem::radius)
        .Add("arc", &ParticleSystem::arc)
        .Add("angle", &ParticleSystem::angle)
        .Add("size", &ParticleSystem::size)
        .Add("emitFromEdge", &ParticleSystem::emitFromEdge)
        .Add("simulationSpace", &ParticleSystem::simulationSpace, kSpaceNames)
        .Add("scalingMode", &ParticleSystem::scalingMode, kScalingNames)
        .Add("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Add("colorOverLife", &ParticleSystem::colorOverLife)
        .Add("speedOverLife", &ParticleSystem::speedOverLife)
        .Add("velocityOverLife", &ParticleSystem::velocityOverLife)
        .Add("sprite", &ParticleSystem::sprite)
        .Add("sheetColumns", &ParticleSystem::sheetColumns)
        .Add("sheetRows", &ParticleSystem::sheetRows)
        .Add("sheetCycles", &ParticleSystem::sheetCycles)
        .Add("sheetRandomFrame", &ParticleSystem::sheetRandomFrame);
}
BRINDLE_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

} // namespace brindle
