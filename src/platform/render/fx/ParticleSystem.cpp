// Emission, simulation and quad building of particle systems; see ParticleSystem.h.
#include "platform/render/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/foundation/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/fx/ParticleTextures.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

namespace engine {

// Runs a particle effect from birth to drawn quads. PlaySelf seeds the generator and resets the
// clocks, then Step ages the live particles and walks the emission cycle through EmitOverRange,
// EmitAt and InitParticle. Finish notices when nothing is left, and Update then carries out the
// stop action. CollectDraws turns the particles into one camera-facing mesh per call. The flags
// emitting_ (new particles may come), playing_ (the run is not over yet) and startPending_ (bursts
// at time 0 are still owed) tie these paths together, and particles_ is the pool they share.
SILK_ENUM(ParticleSimulationSpace, {{"Local", 0}, {"World", 1}});
SILK_ENUM(ParticleShapeType,
          {{"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2}, {"Box", 3}, {"Circle", 4}, {"Edge", 5}});
SILK_ENUM(ParticleRenderMode, {{"Billboard", 0}, {"Stretched", 1}, {"HorizontalBillboard", 2}});
SILK_ENUM(ParticleStopAction, {{"None", 0}, {"Disable", 1}, {"Destroy", 2}});
SILK_ENUM(ParticleBlendMode, {{"Alpha", 0}, {"Additive", 1}});
SILK_ENUM(ParticleColorMode, {{"RandomBetween", 0}, {"PickOne", 1}});
SILK_COMPONENT(ParticleSystem);

// The strings here and in the Describe functions below are the names used in authored data, so
// renaming one detaches it from content that already sets it. The member itself can be renamed
// freely.
void ParticleBurst::Describe(RecordBuilder<ParticleBurst>& r) {
    r.Field("time", &ParticleBurst::time);
    r.Field("count", &ParticleBurst::count);
    r.Field("cycles", &ParticleBurst::cycles);
    r.Field("interval", &ParticleBurst::interval);
}

void ParticleEmission::Describe(RecordBuilder<ParticleEmission>& r) {
    r.Field("enabled", &ParticleEmission::enabled);
    r.Field("rateOverTime", &ParticleEmission::rateOverTime);
    r.Field("bursts", &ParticleEmission::bursts);
}

void ParticleShape::Describe(RecordBuilder<ParticleShape>& r) {
    r.Field("enabled", &ParticleShape::enabled);
    r.Field("shapeType", &ParticleShape::shapeType);
    r.Field("angle", &ParticleShape::angle);
    r.Field("radius", &ParticleShape::radius);
    r.Field("emitFromSurface", &ParticleShape::emitFromSurface);
    r.Field("boxSize", &ParticleShape::boxSize);
    r.Field("position", &ParticleShape::position);
    r.Field("rotation", &ParticleShape::rotation);
    r.Field("randomizeDirection", &ParticleShape::randomizeDirection);
}

void ParticleVelocity::Describe(RecordBuilder<ParticleVelocity>& r) {
    r.Field("linear", &ParticleVelocity::linear);
    r.Field("space", &ParticleVelocity::space);
    r.Field("drag", &ParticleVelocity::drag);
}

void ParticleTextureSheet::Describe(RecordBuilder<ParticleTextureSheet>& r) {
    r.Field("enabled", &ParticleTextureSheet::enabled);
    r.Field("tilesX", &ParticleTextureSheet::tilesX);
    r.Field("tilesY", &ParticleTextureSheet::tilesY);
    r.Field("cycles", &ParticleTextureSheet::cycles);
    r.Field("randomFrame", &ParticleTextureSheet::randomFrame);
}

// Base<Renderer> comes first to bring in what the renderer describes, and the fields below add to
// it. The operations at the end are registered by name as well, so their strings need the same
// care as the field names.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Base<Renderer>();
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("prewarm", &ParticleSystem::prewarm);
    t.Field("startDelay", &ParticleSystem::startDelay);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startRotation", &ParticleSystem::startRotation);
    t.Field("startColors", &ParticleSystem::startColors);
    t.Field("startColorMode", &ParticleSystem::startColorMode);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    t.Field("emission", &ParticleSystem::emission);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Field("rotationOverLifetime", &ParticleSystem::rotationOverLifetime);
    t.Field("renderMode", &ParticleSystem::renderMode);
    t.Field("lengthScale", &ParticleSystem::lengthScale);
    t.Field("velocityScale", &ParticleSystem::velocityScale);
    t.Field("textureSheetAnimation", &ParticleSystem::textureSheetAnimation);
    t.Field("texture", &ParticleSystem::texture);
    t.Field("blendMode", &ParticleSystem::blendMode);
    t.Field("stopAction", &ParticleSystem::stopAction);
    t.Operation("_Play", &ParticleSystem::_Play);
    t.Operation("_Stop", &ParticleSystem::_Stop);
    t.Operation("_Clear", &ParticleSystem::_Clear);
    t.Operation("_Emit", &ParticleSystem::_Emit);
}

namespace {

constexpr const char* kTag = "Particles";
constexpr float kGravity = 9.81f;
// Lower bound of the emission cycle. In Step a looping cycle of length 0 would consume no time per
// pass, and its loop would never end.
constexpr float kMinDuration = 0.01f;
// Lower bound of the gap between burst repeats. A burst with cycles <= 0 repeats until its next
// time passes the end of the range, which a gap of 0 would never reach.
constexpr float kMinBurstInterval = 0.01f;
// Longest slice used by Simulate and prewarm. Simulating 0.04 s takes two steps of 1/60 s and a
// last one of about 0.0067 s, so the total stays exact.
constexpr float kSimulateStep = 1.0f / 60.0f;

// Seeds handed to systems that ask for a new one each play. A fixed start keeps headless runs
// repeatable from launch to launch.
uint32_t NextAutoSeed() {
    static ParticleRandom seeds(0x5eedu);
    // Setting the low bit makes the seed odd and therefore never 0, the value that randomSeed
    // reserves for "choose a new seed at each play".
    return seeds.Next() | 1u;
}

// Reads a Vector2 as a (from, to) range. Nothing requires x <= y: a reversed range only mirrors
// which random value gives which result.
float Lerp(const Vector2& range, float t) {
    return range.x + (range.y - range.x) * t;
}

}  // namespace

// The mesh is created once and refilled at each draw, hence the dynamic mark. The shadow flags set
// here are only starting values; CollectDraws passes on whatever they hold by then.
ParticleSystem::ParticleSystem() : mesh_(std::make_unique<Mesh>()) {
    mesh_->name = "Particles";
    mesh_->MarkDynamic();
    castShadows = false;
    receiveShadows = false;
}

// Defined in this file because destroying a unique_ptr<Mesh> needs the complete Mesh type, which
// is included here.
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
    // Content mistakes are fixed up once here, so the per-frame code can trust the fields.
    auto where = [this] { return "particle system on '" + name() + "': "; };
    // Curve evaluation takes the first and last keys as the ends of the time range and scans
    // forward between them, so keys out of order would give wrong values without any error.
    if (!sizeOverLifetime.SortKeys()) {
        Log::Warning(kTag, where() + "sizeOverLifetime keys are out of time order; sorted");
    }
    if (!colorOverLifetime.SortKeys()) {
        Log::Warning(kTag, where() + "colorOverLifetime keys are out of time order; sorted");
    }
    if (maxParticles < 0) {
        Log::Warning(kTag, where() + "maxParticles is negative; no particles will show");
        maxParticles = 0;
    }
    if (duration < kMinDuration) {
        Log::Warning(kTag, where() + "duration must be positive; using 0.01 s");
        duration = kMinDuration;
    }
    // The built-in texture matters only when no material is assigned, because DrawingMaterial
    // prefers an assigned one. An unknown name is therefore left alone on a system that has its
    // own material.
    if (materialCount() == 0 && !ParticleTextures::Has(texture)) {
        Log::Warning(kTag, where() + "no built-in texture '" + texture + "'; using SoftDot");
        texture = "SoftDot";
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // A pooled effect comes back here: whatever it showed last time is gone.
    particles_.clear();
    // Clearing stopActionPending_ matters as much as clearing the particles: an action left over
    // from the previous use would disable or destroy the reused object at its next Update.
    playing_ = emitting_ = stopActionPending_ = startPending_ = false;
    if (playOnAwake) Restart();
}

// The returned material is shared and const, so a change to one would show in every system using
// the same pair. The static map holds its own reference, which keeps each material alive even when
// no system uses it.
std::shared_ptr<const Material> ParticleSystem::BuiltinMaterial(const std::string& textureName,
                                                                ParticleBlendMode blend) {
    // One per (texture, blend): every pooled copy of an effect shares it.
    static std::map<std::pair<std::string, bool>, std::shared_ptr<const Material>> cache;
    const bool additive = blend == ParticleBlendMode::Additive;
    auto key = std::make_pair(textureName, additive);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto material = std::make_shared<Material>("Particles");
    material->name = "Particles/" + textureName + (additive ? " (additive)" : "");
    material->SetMainTexture(ParticleTextures::Get(textureName));
    material->SetFloat("_Additive", additive ? 1.0f : 0.0f);
    cache.emplace(key, material);
    return material;
}

// --- control -------------------------------------------------------------------------------

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        system->PlaySelf();
    }
}

void ParticleSystem::Stop(bool withChildren) {
    // Only emission ends here; live particles play out their lifetimes. Finish is called at once
    // so that a system with no particles ends now instead of at its next update. A pending start
    // needs no reset, since EmitPendingStart emits nothing once emitting_ is false.
    auto stop = [](ParticleSystem& s) {
        s.emitting_ = false;
        s.Finish();
    };
    if (!withChildren) {
        stop(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        stop(*system);
    }
}

void ParticleSystem::Clear(bool withChildren) {
    // Leaves emitting_ and playing_ as they are, so a system that is playing goes on emitting
    // afterwards. The bounds are recomputed because they would otherwise still enclose the removed
    // particles.
    auto clear = [](ParticleSystem& s) {
        s.particles_.clear();
        s.startPending_ = false;
        s.UpdateBounds();
    };
    if (!withChildren) {
        clear(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        clear(*system);
    }
}

// Adds particles of age 0 at the current pose, up to maxParticles. On a system that is already
// playing, the cycle, its clock and its bursts are not touched.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EmitAt(count, 0.0f);
    if (!playing_) {
        // Emitted by hand on a stopped system: it plays until these particles are gone.
        playing_ = true;
        // With playing_ true and emitting_ false, Finish ends the run once the pool is empty, so a
        // stop action also applies to particles emitted by hand.
        emitting_ = false;
    }
    UpdateBounds();
}

// Advances by a given time without the frame clock. With restart the pool is emptied first and a
// looping prewarmed system also runs its full prewarm before these seconds; without it the
// simulation continues from its present state.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    auto run = [seconds, restart](ParticleSystem& s) {
        if (restart) s.Restart();
        for (float left = seconds; left > 0.0f; left -= kSimulateStep) {
            s.Step(std::min(left, kSimulateStep));
        }
        s.Finish();
        s.UpdateBounds();
    };
    if (!withChildren) {
        run(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        run(*system);
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A system waiting out its start delay counts as alive although it shows nothing, because
    // emitting_ is already true then.
    auto alive = [](const ParticleSystem& s) { return s.emitting_ || !s.particles_.empty(); };
    if (!withChildren) return alive(*this);
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (alive(*system)) return true;
    }
    return false;
}

void ParticleSystem::PlaySelf() {
    // Playing a system that is still emitting changes nothing. One that was stopped but still has
    // live particles starts a new cycle and keeps them; Restart is the way to begin empty.
    if (emitting_) return;
    // A non-zero randomSeed restarts the same random sequence at every play, while 0 takes a fresh
    // seed each time.
    random_.Seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : NextAutoSeed());
    time_ = 0.0f;
    delayLeft_ = std::max(startDelay, 0.0f);
    rateCarry_ = 0.0f;
    // One counter per burst, which EmitOverRange indexes by the burst's position. The burst list
    // must therefore keep its length while the system is emitting.
    burstCyclesDone_.assign(emission.bursts.size(), 0);
    playing_ = emitting_ = true;
    stopActionPending_ = false;
    // Bursts at time 0 come out at the next update or draw, whichever is first: late enough
    // for the spawner to have turned or parented the effect (world particles keep the pose
    // they are born with), early enough to show on the frame the effect was spawned.
    startPending_ = delayLeft_ <= 0.0f;
}

// Called from both Step and CollectDraws, and the flag makes whichever comes first do the work.
// The flag is cleared before emitting so that the start is handled once.
void ParticleSystem::EmitPendingStart() {
    if (!startPending_) return;
    startPending_ = false;
    // An empty range at time 0 skips the rate part, which needs t1 > t0, and releases just the
    // bursts due by then. Their counters advance, so the first real range does not emit them
    // again.
    if (emitting_) EmitOverRange(0.0f, 0.0f, 0.0f);
    UpdateBounds();
}

void ParticleSystem::Restart() {
    particles_.clear();
    // PlaySelf returns early while emitting_ is set, so it has to be cleared first for the restart
    // to take effect.
    emitting_ = false;
    PlaySelf();
    if (looping && prewarm) {
        // Prewarm runs one whole cycle before the first frame. A start delay is spent inside it:
        // with a duration of 3 s and a delay of 1 s, only the last 2 s emit.
        for (float left = duration; left > 0.0f; left -= kSimulateStep) {
            Step(std::min(left, kSimulateStep));
        }
        UpdateBounds();
    }
}

// --- simulation ----------------------------------------------------------------------------

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (dt > 0.0f) {
        Step(dt);
        Finish();
        UpdateBounds();
    }
    // Outside the dt test, so an action already pending is carried out even while time stands
    // still. It waits for the child systems too: a parent whose own particles are gone must not
    // take away children that still show some.
    if (stopActionPending_ && !IsAlive(true)) {
        stopActionPending_ = false;
        if (stopAction == ParticleStopAction::Disable) {
            gameObject().SetActive(false);
        } else if (stopAction == ParticleStopAction::Destroy && gameObject().scene()) {
            gameObject().scene()->DestroyObject(&gameObject());
        }
    }
}

// Moves a run to its end exactly once: clearing playing_ stops later calls from raising the stop
// action again. The action itself is left to Update, so Stop and Simulate never disable or destroy
// the object directly.
void ParticleSystem::Finish() {
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        stopActionPending_ = stopAction != ParticleStopAction::None;
    }
}

// Existing particles are aged before new ones are emitted. EmitAt already gives newcomers their
// age at the end of the step, so the other order would age them twice.
void ParticleSystem::Step(float dt) {
    EmitPendingStart();
    Vector3 gravity, linear;
    Forces(gravity, linear);

    // Age and move what is alive; the dead are swapped out (draw order is sorted anyway).
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index is not advanced after the swap, because the particle moved into this slot
            // has not been aged yet in this step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Advance(p, dt, gravity, linear);
        ++i;
    }

    if (!emitting_) return;
    float remaining = dt;
    if (delayLeft_ > 0.0f) {
        // Only the part of the step left after the delay goes to emission. With 0.010 s of delay
        // left and a step of 0.016 s, the cycle starts with 0.006 s.
        float wait = std::min(delayLeft_, remaining);
        delayLeft_ -= wait;
        remaining -= wait;
        if (delayLeft_ > 0.0f) return;
    }
    // Walk the cycle, wrapping looping systems, so a long frame emits what each part owes.
    const float cycle = std::max(duration, kMinDuration);
    while (emitting_ && remaining > 0.0f) {
        float step = std::min(remaining, cycle - time_);
        // The third argument is the time between the end of this range and the end of the step.
        // With a cycle of 1 s, time_ at 0.9 and a step of 0.3 s, the first pass covers 0.9 to 1.0
        // with 0.2 s afterwards, then the wrapped pass covers 0 to 0.2 with none.
        EmitOverRange(time_, time_ + step, remaining - step);
        time_ += step;
        remaining -= step;
        if (time_ >= cycle) {
            if (looping) {
                time_ = 0.0f;
                // Burst counters start over with each cycle so that bursts repeat in every loop.
                // rateCarry_ is kept, so the steady rate has no gap at the wrap.
                std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
            } else {
                time_ = cycle;
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::EmitOverRange(float t0, float t1, float afterwards) {
    if (!emission.enabled) return;
    // Rate: a particle is born each time the running count crosses a whole number; it has
    // lived from its birth to the end of the frame by the time anyone sees it.
    const float rate = emission.rateOverTime;
    if (rate > 0.0f && t1 > t0) {
        // The carry holds the fraction of a particle owed from earlier ranges. At rate 10 with a
        // carry of 0.25, a range of 0.2 s brings the count to 2.25: two are born, 0.075 s and
        // 0.175 s into the range, and 0.25 is carried on.
        float before = rateCarry_;
        rateCarry_ += rate * (t1 - t0);
        int n = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(n);
        for (int j = 1; j <= n; ++j) {
            float birth = t0 + (static_cast<float>(j) - before) / rate;
            EmitAt(1, std::max(0.0f, t1 - birth) + afterwards);
        }
    }
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& burst = emission.bursts[i];
        int& done = burstCyclesDone_[i];
        const float interval = std::max(burst.interval, kMinBurstInterval);
        // Repeats are found by count instead of by testing whether their time lies in the range,
        // so none is lost or doubled at a range boundary. With time 0.5, interval 0.1 and 3 cycles
        // they fall at 0.5, 0.6 and 0.7. A repeat later than the cycle's end does not come out.
        while (burst.cycles <= 0 || done < burst.cycles) {
            float at = burst.time + static_cast<float>(done) * interval;
            if (at > t1) break;
            // The count is rounded to the nearest whole number, so the two ends of a range come up
            // half as often as the values between. For 2 to 4, a draw below 2.5 gives 2, one from
            // 2.5 up to 3.5 gives 3, and the rest give 4.
            int count = static_cast<int>(std::lround(random_.Range(
                std::min(burst.count.x, burst.count.y), std::max(burst.count.x, burst.count.y))));
            EmitAt(count, std::max(0.0f, t1 - at) + afterwards);
            ++done;
        }
    }
}

// Creates particles that were born `age` seconds ago and moves them forward by that time in one
// step. They start from the transform's present pose, even when their birth lies earlier in the
// frame.
void ParticleSystem::EmitAt(int count, float age) {
    Vector3 gravity, linear;
    Forces(gravity, linear);
    for (int i = 0; i < count; ++i) {
        // At the limit the remaining particles are dropped, not queued for later, and no random
        // numbers are drawn for them.
        if (static_cast<int>(particles_.size()) >= maxParticles) return;
        Particle p;
        InitParticle(p);
        if (age >= p.lifetime) continue;  // born and gone within the frame
        if (age > 0.0f) {
            p.age = age;
            Advance(p, age, gravity, linear);
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::InitParticle(Particle& p) {
    // The order of draws is part of the seed's promise: keep it.
    p.lifetime = std::max(Lerp(startLifetime, random_.Value()), 1e-3f);
    float speed = Lerp(startSpeed, random_.Value());
    p.startSize = p.size = Lerp(startSize, random_.Value());
    p.rotation = Lerp(startRotation, random_.Value());
    p.angularVelocity = Lerp(rotationOverLifetime, random_.Value());
    // Drawn even when there are no colours or only one, so editing the colour list does not shift
    // the random values that follow.
    float colorPick = random_.Value();
    if (startColors.empty()) {
        p.startColor = Color::white();
    } else if (startColorMode == ParticleColorMode::PickOne || startColors.size() == 1) {
        // With three colours a draw of 0.5 gives 1.5 and so index 1. The min caps the index at the
        // last colour.
        size_t index =
            std::min(static_cast<size_t>(colorPick * startColors.size()), startColors.size() - 1);
        p.startColor = startColors[index];
    } else {
        // Blends the first two entries only; further colours matter just for PickOne. A list of
        // one takes the branch above, so index 1 exists here.
        p.startColor = Color::Lerp(startColors[0], startColors[1], colorPick);
    }
    p.random = random_.Next();

    // Position and direction in the shape's frame (axis +y).
    Vector3 pos, dir(0.0f, 1.0f, 0.0f);
    if (shape.enabled) {
        const float radius = std::max(shape.radius, 0.0f);
        switch (shape.shapeType) {
            case ParticleShapeType::Sphere:
            case ParticleShapeType::Hemisphere: {
                dir = random_.OnUnitSphere();
                if (shape.shapeType == ParticleShapeType::Hemisphere) dir.y = std::fabs(dir.y);
                // Volume grows with the cube of the radius, so the cube root spreads points evenly
                // instead of crowding the centre. A draw of 0.125 gives half the radius, which
                // encloses one eighth of the volume.
                float r = shape.emitFromSurface ? radius : radius * std::cbrt(random_.Value());
                pos = dir * r;
                break;
            }
            case ParticleShapeType::Cone: {
                float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
                // The square root does the same for a disc, whose area grows with the square of
                // the radius: a draw of 0.25 gives half the radius, which encloses a quarter of
                // the area.
                float f = shape.emitFromSurface ? 1.0f : std::sqrt(random_.Value());
                pos = Vector3(std::cos(phi), 0.0f, std::sin(phi)) * (radius * f);
                // Directions fan out with the distance from the axis; a point cone
                // (radius 0) spreads them over the whole opening instead.
                float spread = radius > 0.0f ? f : std::sqrt(random_.Value());
                // With an angle of 30 degrees, a particle halfway out from the axis leaves at 15
                // degrees and one on the rim at the full 30. The clamp keeps the directions from
                // pointing below the base.
                float tilt = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * spread;
                dir = Vector3(std::sin(tilt) * std::cos(phi), std::cos(tilt),
                              std::sin(tilt) * std::sin(phi));
                break;
            }
            case ParticleShapeType::Box: {
                Vector3 half = shape.boxSize * 0.5f;
                pos = Vector3(random_.Range(-half.x, half.x), random_.Range(-half.y, half.y),
                              random_.Range(-half.z, half.z));
                if (shape.emitFromSurface) {
                    // Picks one axis and pushes the point to either end of it. Each face gets
                    // about the same share of particles whatever its area, so small faces look
                    // denser.
                    int axis = random_.RangeInt(0, 2);
                    pos[axis] = random_.Value() < 0.5f ? -half[axis] : half[axis];
                }
                break;
            }
            case ParticleShapeType::Circle: {
                float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
                float f = shape.emitFromSurface ? 1.0f : std::sqrt(random_.Value());
                dir = Vector3(std::cos(phi), 0.0f, std::sin(phi));
                pos = dir * (radius * f);
                break;
            }
            case ParticleShapeType::Edge:
                pos = Vector3(random_.Range(-radius, radius), 0.0f, 0.0f);
                break;
        }
        if (shape.randomizeDirection > 0.0f) {
            dir = Vector3::LerpUnclamped(dir, random_.OnUnitSphere(),
                                         Mathf::Clamp01(shape.randomizeDirection))
                      .normalized();
            // A direction blended halfway with its exact opposite cancels to zero and cannot be
            // normalised. Without a fallback the particle would lose its start speed.
            if (dir.sqrMagnitude() == 0.0f) dir = Vector3::up();
        }
        if (shape.rotation.sqrMagnitude() > 0.0f) {
            Quaternion turn = Quaternion::Euler(shape.rotation);
            pos = turn * pos;
            dir = turn * dir;
        }
        // Added after the rotation, so the shape turns about its own centre and the offset is not
        // turned with it.
        pos += shape.position;
    }
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // Curves are applied at time 0 here because a particle of age 0 does not pass through Advance
    // before it can be drawn.
    p.color = p.startColor * colorOverLifetime.Evaluate(0.0f);
    p.size = p.startSize * sizeOverLifetime.Evaluate(0.0f);
}

void ParticleSystem::Forces(Vector3& gravity, Vector3& linear) const {
    // Both in simulation space: a local system turned on its side still falls to world -y.
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Transform& tr = transform();
    gravity = Vector3(0.0f, -kGravity * gravityModifier, 0.0f);
    if (!world && gravityModifier != 0.0f) gravity = tr.InverseTransformDirection(gravity);
    linear = velocityOverLifetime.linear;
    const bool linearWorld = velocityOverLifetime.space == ParticleSimulationSpace::World;
    // Converts only when the velocity's space differs from the simulation space. When both are the
    // same the vector already fits.
    if (linear.sqrMagnitude() > 0.0f && linearWorld != world) {
        linear = world ? tr.TransformDirection(linear) : tr.InverseTransformDirection(linear);
    }
}

// The caller must have updated p.age first, since size and colour are read at age / lifetime. Both
// are computed from the start values each time, so curve factors never accumulate.
void ParticleSystem::Advance(Particle& p, float dt, const Vector3& gravity,
                             const Vector3& linear) const {
    p.velocity += gravity * dt;
    // Exponential decay does not depend on the step length: drag 1 over 0.5 s leaves about 61
    // percent of the speed in one step or in many. The linear velocity is added separately below,
    // so drag does not slow it.
    if (velocityOverLifetime.drag > 0.0f) p.velocity *= std::exp(-velocityOverLifetime.drag * dt);
    p.position += (p.velocity + linear) * dt;
    p.rotation += p.angularVelocity * dt;
    float t = Mathf::Clamp01(p.age / p.lifetime);
    p.size = p.startSize * sizeOverLifetime.Evaluate(t);
    p.color =
        colorOverLifetime.empty() ? p.startColor : p.startColor * colorOverLifetime.Evaluate(t);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World
               ? p.position
               : transform().TransformPoint(p.position);
}

void ParticleSystem::UpdateBounds() {
    const Vector3 origin = transform().position();
    if (particles_.empty()) {
        // An empty system still gets valid bounds, a point at its own position.
        bounds_ = Bounds(origin, Vector3::zero());
        return;
    }
    Vector3 lo = WorldPosition(particles_[0]), hi = lo;
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        Vector3 w = WorldPosition(p);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
        float extent =
            p.size * (renderMode == ParticleRenderMode::Stretched
                          ? std::max(lengthScale, 1.0f) + velocityScale * p.velocity.magnitude()
                          : 1.0f);
        largest = std::max(largest, extent);
    }
    // A square quad reaches half its diagonal, about 0.71 of its size, from its centre whichever
    // way it is turned. For size 2 that is 1.41, and the padding of 1.5 covers it.
    Vector3 pad = Vector3::one() * (largest * 0.75f);
    bounds_.SetMinMax(lo - pad, hi + pad);
}

Bounds ParticleSystem::bounds() const {
    return bounds_;
}

// --- drawing -------------------------------------------------------------------------------

const Material* ParticleSystem::DrawingMaterial() {
    if (materialCount() > 0) return DrawMaterial(0);
    // The built-in material is looked up on the first draw and then kept. While it is set, this
    // method does not read texture or blendMode again.
    if (!builtinMaterial_) {
        builtinMaterial_ = BuiltinMaterial(texture, blendMode);
    }
    return builtinMaterial_.get();
}

// Quads and their order depend on the camera, so the mesh is rebuilt for every call. The draw item
// only points at this system's single mesh_, which the next call overwrites.
void ParticleSystem::CollectDraws(DrawList& out, const Camera& camera) {
    EmitPendingStart();
    if (particles_.empty()) return;
    const Material* material = DrawingMaterial();
    if (!material) return;
    BuildMesh(camera);
    DrawItem item;
    item.mesh = mesh_.get();
    item.material = material;
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.sortingOrder = sortingOrder;
    item.worldBounds = mesh_->bounds();
    out.Add(item);
}

void ParticleSystem::BuildMesh(const Camera& camera) {
    const Transform& cam = camera.transform();
    const Vector3 camPos = cam.position();
    const Vector3 camForward = cam.forward();
    const Vector3 camRight = cam.right();
    const Vector3 camUp = cam.up();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Transform& tr = transform();
    Vector3 gravity, linear;
    Forces(gravity, linear);

    const size_t n = particles_.size();
    world_.resize(n);
    order_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        world_[i] = WorldPosition(particles_[i]);
        // Depth is measured along the view direction, not as distance from the camera. The index
        // is stored beside it so that sorting leaves particles_ and world_ in place.
        order_[i] = {Vector3::Dot(world_[i] - camPos, camForward), static_cast<int>(i)};
    }
    // Back to front for blending; ties keep a stable look from frame to frame.
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });

    Mesh& mesh = *mesh_;
    mesh.vertices.resize(n * 4);
    mesh.uv.resize(n * 4);
    mesh.colors.resize(n * 4);
    mesh.normals.clear();
    // The index pattern of quad q never changes: only quads new since last frame are written.
    size_t filled = mesh.triangles.size() / 6;
    mesh.triangles.resize(n * 6);
    for (size_t q = filled; q < n; ++q) {
        uint32_t v = static_cast<uint32_t>(q * 4);
        uint32_t* t = &mesh.triangles[q * 6];
        t[0] = v, t[1] = v + 1, t[2] = v + 2, t[3] = v, t[4] = v + 2, t[5] = v + 3;
    }

    const ParticleTextureSheet& sheet = textureSheetAnimation;
    const int tilesX = sheet.enabled ? std::max(sheet.tilesX, 1) : 1;
    const int tilesY = sheet.enabled ? std::max(sheet.tilesY, 1) : 1;
    const int frames = tilesX * tilesY;

    for (size_t k = 0; k < n; ++k) {
        const Particle& p = particles_[order_[k].second];
        const Vector3& c = world_[order_[k].second];
        const float half = p.size * 0.5f;
        // Corner offsets: a = towards the quad's right, b = towards its top (v = 1).
        Vector3 a, b;
        switch (renderMode) {
            case ParticleRenderMode::Billboard: {
                float rad = p.rotation * Mathf::Deg2Rad;  // positive turns counter-clockwise
                float cs = std::cos(rad), sn = std::sin(rad);
                // The camera's axes are turned by the roll angle. At 90 degrees the quad's right
                // side points along the camera's up, and its top along the camera's left.
                a = (camRight * cs + camUp * sn) * half;
                b = (camUp * cs - camRight * sn) * half;
                break;
            }
            case ParticleRenderMode::HorizontalBillboard: {
                float rad = p.rotation * Mathf::Deg2Rad;
                float cs = std::cos(rad), sn = std::sin(rad);
                // The quad lies flat in the world's XZ plane and ignores the camera. Unrotated,
                // its right is +x and its top is +z.
                a = Vector3(cs, 0.0f, -sn) * half;
                b = Vector3(sn, 0.0f, cs) * half;
                break;
            }
            case ParticleRenderMode::Stretched: {
                Vector3 v = p.velocity + linear;
                if (!world) v = tr.TransformVector(v);
                float speed = v.magnitude();
                Vector3 toParticle = c - camPos;
                // The side is perpendicular to both the motion and the line of sight, so the quad
                // lies along its path and turns its face to the camera. It is zero when those two
                // are parallel. The particle's rotation is not used in this mode.
                Vector3 side =
                    speed > 1e-4f ? Vector3::Cross(v, toParticle).normalized() : Vector3::zero();
                if (side.sqrMagnitude() == 0.0f) {
                    // At rest or moving straight at the camera: an upright quad.
                    a = camRight * half;
                    b = camUp * half;
                } else {
                    // With size 0.2, lengthScale 2, speed 5 and velocityScale 0.1 the quad is 0.4
                    // + 0.5 = 0.9 long. Dividing by speed below is valid because a non-zero side
                    // implies a speed above 1e-4.
                    float length = p.size * lengthScale + speed * velocityScale;
                    a = side * half;
                    b = v / speed * (length * 0.5f);
                }
                break;
            }
        }
        size_t v0 = k * 4;
        // The corners run bottom-left, top-left, top-right, bottom-right. The index pattern above
        // and the texture coordinates below rely on this order.
        mesh.vertices[v0 + 0] = c - a - b;
        mesh.vertices[v0 + 1] = c - a + b;
        mesh.vertices[v0 + 2] = c + a + b;
        mesh.vertices[v0 + 3] = c + a - b;

        float u0 = 0.0f, u1 = 1.0f, vb = 0.0f, vt = 1.0f;
        if (frames > 1) {
            int frame;
            if (sheet.randomFrame) {
                // The random number was stored at birth, so a particle keeps the same tile for its
                // whole life.
                frame = static_cast<int>(p.random % static_cast<uint32_t>(frames));
            } else {
                float t = Mathf::Clamp01(p.age / p.lifetime) * std::max(sheet.cycles, 0.0f);
                // The remainder starts the sheet again when cycles exceeds 1. With 8 frames and 2
                // cycles, three quarters of the life gives 12, which is frame 4 of the second
                // pass.
                frame = static_cast<int>(std::floor(t * frames)) % frames;
            }
            int col = frame % tilesX, row = frame / tilesX;  // row 0 is the top of the sheet
            u0 = static_cast<float>(col) / tilesX;
            u1 = static_cast<float>(col + 1) / tilesX;
            // Rows count down from the top while v grows upwards, hence the subtraction. In a
            // sheet of 4 by 2 tiles, frame 5 is column 1, row 1: u runs from 0.25 to 0.5 and v
            // from 0 to 0.5.
            vt = 1.0f - static_cast<float>(row) / tilesY;
            vb = 1.0f - static_cast<float>(row + 1) / tilesY;
        }
        mesh.uv[v0 + 0] = {u0, vb};
        mesh.uv[v0 + 1] = {u0, vt};
        mesh.uv[v0 + 2] = {u1, vt};
        mesh.uv[v0 + 3] = {u1, vb};
        for (int j = 0; j < 4; ++j) mesh.colors[v0 + j] = p.color;
    }
    // Must follow the vertex loop: CollectDraws copies these bounds into the draw item straight
    // after this method returns.
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

}  // namespace engine
