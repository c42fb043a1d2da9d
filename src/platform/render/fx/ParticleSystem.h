// ParticleSystem: an emitter, its simulation and its drawing, in one component.
//
// Effects are content: a template whose objects carry particle systems (a spark burst, a ring,
// smoke...). Child systems under one effect object play together: Play on the root plays every
// system below it. The simulation runs in Update on the scaled clock, so hit stops slow effects
// down with the game, and it is deterministic from the system's seed (its own small generator,
// never a shared one). Pooled effects are deactivated and reactivated rather than destroyed:
// OnEnable with playOnAwake clears what was left and restarts from time 0.
//
// A frame: Update ages and moves particles, then emits (rate over time spread across the
// frame, bursts when their time comes); CollectDraws builds one dynamic mesh of quads for the
// camera, back to front, reusing its arrays so a steady effect allocates nothing.
//
// Authored ranges are [min, max] pairs (Vector2): each particle draws a value in between. The
// emitter shape's axis is the object's +y (up); its `rotation` turns it.
//
// Depends on: Renderer, Mesh, Material (the built-in "Particles" shader), ParticleTextures,
// FloatCurve, ColorGradient, ParticleRandom, Time, Scene (stop actions).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/fx/ColorGradient.h"
#include "platform/render/fx/FloatCurve.h"
#include "platform/render/fx/ParticleRandom.h"

namespace engine {

template <class R>
class RecordBuilder;
class Mesh;
class Material;

/// Where particles live once emitted: Local particles move with the emitter, World ones stay
/// where they were born.
enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Sphere, Hemisphere, Cone, Box, Circle, Edge };
/// Billboard: quads facing the camera. Stretched: quads along the velocity (sparks, splashes).
/// HorizontalBillboard: quads lying flat, facing +y (ground rings).
enum class ParticleRenderMode { Billboard, Stretched, HorizontalBillboard };
/// What happens once a non-looping system and its child systems have finished.
enum class ParticleStopAction { None, Disable, Destroy };
/// How the built-in material blends (used when no material is authored).
enum class ParticleBlendMode { Alpha, Additive };
/// RandomBetween: a random mix of the first two start colours. PickOne: one of the listed
/// colours (a palette, e.g. confetti).
enum class ParticleColorMode { RandomBetween, PickOne };

/// A number of particles emitted at once, possibly repeated.
struct ParticleBurst {
    float time = 0.0f;            ///< Seconds into the system's duration.
    Vector2 count{10.0f, 10.0f};  ///< [min, max] particles, rounded.
    int cycles = 1;               ///< Repeats; 0 repeats for as long as the system emits.
    float interval = 0.1f;        ///< Seconds between repeats.

    static void Describe(RecordBuilder<ParticleBurst>& r);
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10.0f;  ///< Particles per second while emitting.
    std::vector<ParticleBurst> bursts;

    static void Describe(RecordBuilder<ParticleEmission>& r);
};

/// Where particles start and which way they leave. In the shape's own frame the axis is +y:
/// Cone opens upward from a disc of `radius`, Hemisphere is the upper half, Circle lies in the
/// xz plane and sends particles outward, Edge runs along x from -radius to radius, Box is
/// `boxSize` and sends particles up.
struct ParticleShape {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float angle = 25.0f;                ///< Cone: degrees from the axis at the rim.
    float radius = 1.0f;                ///< World units (object scale applies).
    bool emitFromSurface = false;       ///< Only the rim / shell / faces.
    Vector3 boxSize{1.0f, 1.0f, 1.0f};  ///< Box: full size.
    Vector3 position;                   ///< Offset from the object.
    Vector3 rotation;                   ///< Euler degrees turning the shape.
    float randomizeDirection = 0.0f;    ///< 0 keeps the shape's direction, 1 is random.

    static void Describe(RecordBuilder<ParticleShape>& r);
};

/// Velocity added over the particle's life and a damping of its own speed.
struct ParticleVelocity {
    Vector3 linear;  ///< Units per second, added to the particle's own velocity each frame.
    ParticleSimulationSpace space = ParticleSimulationSpace::Local;  ///< Axes of `linear`.
    float drag = 0.0f;  ///< Per second: speed falls by e^(-drag · t), whatever the frame rate.

    static void Describe(RecordBuilder<ParticleVelocity>& r);
};

/// The texture as a grid of frames played over each particle's life.
struct ParticleTextureSheet {
    bool enabled = false;
    int tilesX = 1;
    int tilesY = 1;
    float cycles = 1.0f;       ///< Times the frames play over one life.
    bool randomFrame = false;  ///< A fixed random frame per particle instead of playing.

    static void Describe(RecordBuilder<ParticleTextureSheet>& r);
};

/// One live particle, in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;       ///< Own velocity (the module's linear velocity comes on top).
    float age = 0.0f;       ///< Seconds since birth.
    float lifetime = 1.0f;  ///< Seconds it lives.
    float startSize = 1.0f;
    float size = 1.0f;             ///< After sizeOverLifetime.
    float rotation = 0.0f;         ///< Degrees.
    float angularVelocity = 0.0f;  ///< Degrees per second.
    Color startColor = Color::white();
    Color color = Color::white();  ///< After colorOverLifetime.
    uint32_t random = 0;           ///< Per-particle random bits (texture frame).
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Authored (main).
    float duration = 1.0f;  ///< Seconds of emission per cycle.
    bool looping = false;
    bool prewarm = false;               ///< Looping only: starts as if one cycle had run.
    float startDelay = 0.0f;            ///< Seconds before the first emission.
    Vector2 startLifetime{1.0f, 1.0f};  ///< Seconds.
    Vector2 startSpeed{5.0f, 5.0f};     ///< Units per second along the shape's direction.
    Vector2 startSize{1.0f, 1.0f};      ///< World units (quad side).
    Vector2 startRotation{0.0f, 0.0f};  ///< Degrees.
    std::vector<Color> startColors;     ///< Empty: white.
    ParticleColorMode startColorMode = ParticleColorMode::RandomBetween;
    float gravityModifier = 0.0f;  ///< Times 9.81 units/s² downward (world -y).
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool playOnAwake = true;  ///< Starts at every OnEnable.
    int maxParticles = 1000;  ///< Emission beyond it is dropped.
    int randomSeed = 0;       ///< 0: a new seed per play; otherwise the same each play.
    // Modules.
    ParticleEmission emission;
    ParticleShape shape;
    ParticleVelocity velocityOverLifetime;
    ColorGradient colorOverLifetime;           ///< Multiplies the start colour; empty: unchanged.
    FloatCurve sizeOverLifetime;               ///< Multiplies the start size; empty: unchanged.
    Vector2 rotationOverLifetime{0.0f, 0.0f};  ///< [min, max] degrees per second.
    // Drawing.
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.0f;    ///< Stretched: length in sizes...
    float velocityScale = 0.0f;  ///< ...plus seconds of travel.
    ParticleTextureSheet textureSheetAnimation;
    /// A built-in picture (ParticleTextures) for the built-in material; ignored when
    /// `materials` are authored.
    std::string texture = "SoftDot";
    ParticleBlendMode blendMode = ParticleBlendMode::Alpha;
    ParticleStopAction stopAction = ParticleStopAction::None;

    static void Describe(TypeBuilder<ParticleSystem>& t);

    /// The shared "Particles" material drawing a built-in texture (ParticleTextures) with a
    /// blend; what systems and trails without authored materials use. Made once per pair.
    static std::shared_ptr<const Material> BuiltinMaterial(const std::string& texture,
                                                           ParticleBlendMode blend);

    /// Starts emitting from time 0 (after startDelay) unless already emitting; live particles
    /// stay. Bursts at time 0 come out at the next update or draw, so the caller may still
    /// place the effect. With children, every system below this object starts too.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives.
    void Stop(bool withChildren = true);
    /// Removes every live particle (emission goes on if playing).
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, whether playing or not (capped by maxParticles).
    void Emit(int count);
    /// Runs `seconds` of simulation at once (in steps of 1/60 s), from a fresh start when
    /// `restart`. For previews and tests.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    /// Playing: emitting, or waiting for particles to die after emission ended.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// Still emitting or holding particles (this system, and its children when asked).
    bool IsAlive(bool withChildren = true) const;
    /// Live particles, in simulation space (see simulationSpace). Valid until the next update.
    const std::vector<Particle>& particles() const { return particles_; }
    /// Where a particle is in the world, whatever the simulation space.
    Vector3 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void CollectDraws(DrawList& out, const Camera& camera) override;
    Bounds bounds() const override;

    // Authored operations (event lists).
    void _Play() { Play(); }
    void _Stop() { Stop(); }
    void _Clear() { Clear(); }
    void _Emit(int count) { Emit(count); }

private:
    void PlaySelf();
    void EmitPendingStart();
    void Restart();
    void Step(float dt);
    void EmitOverRange(float t0, float t1, float afterwards);
    void EmitAt(int count, float age);
    void InitParticle(Particle& p);
    void Forces(Vector3& gravity, Vector3& linear) const;
    void Advance(Particle& p, float dt, const Vector3& gravity, const Vector3& linear) const;
    void Finish();
    void UpdateBounds();
    const Material* DrawingMaterial();
    void BuildMesh(const Camera& camera);

    std::vector<Particle> particles_;
    ParticleRandom random_;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float rateCarry_ = 0.0f;            // fraction of a particle owed by the rate
    std::vector<int> burstCyclesDone_;  // per burst, this cycle
    bool playing_ = false;
    bool emitting_ = false;
    bool stopActionPending_ = false;
    bool startPending_ = false;  // the time-0 bursts are still to come out
    Bounds bounds_;
    // Drawing scratch, reused every frame.
    std::unique_ptr<Mesh> mesh_;
    std::vector<Vector3> world_;                // particle positions in the world
    std::vector<std::pair<float, int>> order_;  // (depth, index), far first
    std::shared_ptr<const Material> builtinMaterial_;
};

}  // namespace engine
