// Physics: the settings every world shares (layer matrix, gravity, trigger default) and the
// scene queries, run on the current scene's world.
//
// Settings/Physics.json:
//   { "gravity": [0, -9.81, 0],
//     "ignore": [["Silk", "Player"], [9, 8], ...] }   layer names or numbers, pairs that pass
//                                                     through each other (both ways)
// Missing or broken entries are logged (tag "Physics") and left at their defaults: gravity
// (0, -9.81, 0), every layer colliding with every layer.
//
// Depends on: Bullet, PhysicsWorld, Resources/TextAsset, LayerMask, nlohmann/json.
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/CheckedJson.h"
#include "platform/content/JsonReader.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Resources.h"
#include "platform/content/TextAsset.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"

namespace engine {

// --- settings --------------------------------------------------------------------------------

namespace {

// Keeps one shared set of physics settings and answers ray, sweep and overlap queries on the
// current scene's Bullet world. The settings load on first use, and changes to gravity or the
// layer matrix raise a version number. A query gets its world from CurrentWorld and hands Bullet a
// collector, whose Filter maps each reported object back to a Collider or rejects it. Ray and
// sweep results then become RaycastHits, with Bullet's fractions scaled back to distances.
constexpr const char* kSettingsPath = "Settings/Physics";

// Returns -1 for anything that is not a layer, which the caller tests as negative: 8 gives 8, 32
// gives -1, and so does 9.0, because it is not stored as an integer.
int LayerFromJson(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        const int n = v.get<int>();
        return n >= 0 && n <= 31 ? n : -1;
    }
    if (v.is_string()) return LayerMask::NameToLayer(v.get<std::string>());
    return -1;
}

// Writes both rows so the matrix stays symmetric: ignoring 9 and 8 clears bit 8 of masks[9] and
// bit 9 of masks[8]. Both layers must already be 0..31, since they are used unchecked as index and
// shift.
void SetPair(PhysicsSettings& s, int a, int b, bool ignore) {
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        s.masks[a] &= ~bitB;
        s.masks[b] &= ~bitA;
    } else {
        s.masks[a] |= bitB;
        s.masks[b] |= bitA;
    }
}

// Resets everything to defaults before reading, so an early return leaves usable settings. On a
// reload this also discards values set at run time, including the trigger flag, which the JSON
// does not supply.
void LoadSettings(PhysicsSettings& s) {
    std::fill(std::begin(s.masks), std::end(s.masks), 0xffffffffu);
    s.gravity = {0, -9.81f, 0};
    s.queriesHitTriggers = true;
    // Raised before the early returns below, so a reload counts as a change even when the text
    // cannot be loaded or parsed.
    ++s.version;
    auto text = Resources::Load<TextAsset>(kSettingsPath);
    if (!text) return;  // logged by Resources
    const std::optional<CheckedJson> j =
        CheckedJson::ParseObject(text->text(), std::string(kSettingsPath) + ".json", "Physics");
    if (!j) return;
    if (const CheckedJson g = (*j)["gravity"]; g.present()) {
        float v[3];
        if (g.Floats(v, 3, 3, "[x, y, z]")) s.gravity = {v[0], v[1], v[2]};
    }
    const CheckedJson list = (*j)["ignore"];
    if (list.present() && !list.ExpectArray("a list of layer pairs")) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const CheckedJson pair = list[i];
        if (!pair.IsArray() || pair.size() != 2) {
            pair.Report("expected [layerA, layerB]");
            continue;
        }
        const int a = LayerFromJson(pair[0].json()), b = LayerFromJson(pair[1].json());
        if (a < 0 || b < 0) {
            pair.Report(JsonReader::Excerpt(pair.json()) + " names no layer");
            continue;
        }
        SetPair(s, a, b, true);
    }
}

// BuildPending runs before the world is handed out, so a query never reaches Bullet ahead of it.
// Null means the current scene has no world, and callers answer that with an empty result.
PhysicsWorld* CurrentWorld() {
    PhysicsWorld* world = PhysicsWorld::Find(Scene::Current());
    if (world) world->BuildPending();
    return world;
}

}  // namespace

// The static is initialised once, on the first call. LoadSettings takes the object as a parameter
// because calling Settings() from inside this initialiser would re-enter it. The first load leaves
// version at 1.
PhysicsSettings& Settings() {
    static PhysicsSettings settings = [] {
        PhysicsSettings s;
        s.version = 0;
        LoadSettings(s);
        return s;
    }();
    return settings;
}

Vector3 Physics::gravity() {
    return Settings().gravity;
}
void Physics::SetGravity(Vector3 g) {
    Settings().gravity = g;
    ++Settings().version;
}
bool Physics::queriesHitTriggers() {
    return Settings().queriesHitTriggers;
}
// Leaves the version alone: Filter reads this flag when a query is made, so the next query follows
// it.
void Physics::SetQueriesHitTriggers(bool hit) {
    Settings().queriesHitTriggers = hit;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // One row is enough to check because SetPair writes both.
    return (Settings().masks[a] & (1u << b)) == 0;
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics", "IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) +
                                  " and " + std::to_string(b));
        return;
    }
    // An unchanged pair returns here, so the version rises only when the matrix really changes.
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    SetPair(Settings(), a, b, ignore);
    ++Settings().version;
}
uint32_t Physics::GetLayerCollisionMask(int layer) {
    return layer >= 0 && layer <= 31 ? Settings().masks[layer] : 0;
}
void Physics::ReloadSettings() {
    LoadSettings(Settings());
}

// Looks the world up directly instead of through CurrentWorld, so this does not run BuildPending.
void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find(Scene::Current())) world->SyncTransforms();
}

// --- queries ---------------------------------------------------------------------------------

namespace {

// The acceptance rules of one query, fixed when it starts: the global trigger setting is resolved
// in the constructor, not per hit.
struct Filter {
    uint32_t mask;
    bool triggers;

    // The cast keeps the bit pattern, so a layerMask of -1 selects all 32 layers.
    Filter(int layerMask, QueryTriggerInteraction q)
        : mask(static_cast<uint32_t>(layerMask)),
          triggers(q == QueryTriggerInteraction::Collide ||
                   (q == QueryTriggerInteraction::UseGlobal && Settings().queriesHitTriggers)) {}

    // Returns the collider if it passes, otherwise null. An id that resolves to nothing, or to a
    // collider in no physics world, is rejected before its layer is read.
    Collider* Accept(uint64_t id) const {
        Collider* c = ResolveCollider(id);
        if (!c || !c->physicsWorld()) return nullptr;
        // The & 31 keeps the shift within the width of the mask; layer 8 tests bit 0x100.
        if (!(mask & (1u << (static_cast<unsigned>(c->gameObject().layer()) & 31u))))
            return nullptr;
        if (c->isTrigger() && !triggers) return nullptr;
        const RigidBody* b = c->attachedRigidbody();
        if (b && !b->detectCollisions()) return nullptr;
        return c;
    }
};

// Bullet reports a compound's child in m_triangleIndex, the field that also carries a mesh's
// triangle. Without shape info there is no index, hence -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.point = FromBt(point);
    // A zero normal is passed on as it is, since normalising it would divide by zero.
    h.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    // A collider attached to a body reports the body's transform, which may belong to a parent
    // object.
    h.transform = h.rigidbody ? &h.rigidbody->transform() : &c->transform();
    return h;
}

// How far a cast with no length limit has to go: past the far corner of the world's bounds.
float CastLength(PhysicsWorld& world, const Vector3& origin, float maxDistance) {
    // A negative limit becomes 0. Infinity goes on to the bounds below, because Bullet needs a
    // finite end point.
    if (std::isfinite(maxDistance)) return std::max(maxDistance, 0.0f);
    btVector3 lo, hi;
    world.state().broadphase->getBroadphaseAabb(lo, hi);
    float far = 0;
    // The bits of i choose low or high per axis: i = 5 gives (hi.x, lo.y, hi.z). The point of a
    // box farthest from any origin is one of its corners, so the largest of the eight distances
    // covers the whole world.
    for (int i = 0; i < 8; ++i) {
        const btVector3 corner(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(),
                               i & 4 ? hi.z() : lo.z());
        far = std::max(far, (corner - ToBt(origin)).length());
    }
    // The extra metre carries the cast past the corner: bounds of -10..10 seen from the centre
    // give about 17.3 + 1 = 18.3.
    return std::min(far + 1.0f, 1e6f);
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
    Filter filter;
    bool all;
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    RayCollector(const Filter& f, bool collectAll) : filter(f), all(collectAll) {}
    // Bypasses Bullet's own group and mask test; Filter decides per collider in addSingleResult
    // instead.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c =
            filter.Accept(HitColliderId(r.m_collisionObject, ChildIndex(r.m_localShapeInfo)));
        // The unchanged fraction keeps a rejected collider from shortening the ray, so what lies
        // behind it can still be hit.
        if (!c) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorld
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        for (Hit& h : hits) {
            if (h.collider == c) {  // one hit per collider (meshes report several triangles)
                if (r.m_hitFraction < h.fraction) h = {c, r.m_hitFraction, normal};
                return m_closestHitFraction;
            }
        }
        if (!all) hits.clear();
        hits.push_back({c, r.m_hitFraction, normal});
        m_collisionObject = r.m_collisionObject;
        // Bullet skips whatever lies beyond this fraction. When collecting all hits it stays at
        // its initial value, so farther colliders are still reported.
        if (!all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

// The sweep counterpart of RayCollector. It also stores the contact point, because a swept shape
// touches away from the line its centre follows. Despite its name, Bullet's m_hitPointLocal is in
// world space, so it needs no transform, whereas the normal may.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    bool all;
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 point, normal;
    };
    std::vector<Hit> hits;

    SweepCollector(const Filter& f, bool collectAll) : filter(f), all(collectAll) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c =
            filter.Accept(HitColliderId(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo)));
        if (!c) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorld
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        for (Hit& h : hits) {
            if (h.collider == c) {
                if (r.m_hitFraction < h.fraction)
                    h = {c, r.m_hitFraction, r.m_hitPointLocal, normal};
                return m_closestHitFraction;
            }
        }
        if (!all) hits.clear();
        hits.push_back({c, r.m_hitFraction, r.m_hitPointLocal, normal});
        if (!all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    Filter filter;
    std::vector<Collider*> found;

    OverlapCollector(const btCollisionObject* query, const Filter& f) : self(query), filter(f) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet can also report points where the shapes are close but still apart; a positive
        // distance means no touch.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the pair in either order, so the probe's side is found first; the other
        // side's shape and index identify the collider.
        const bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
        uint64_t id = ShapeColliderId(other->getCollisionShape());
        if (!id) id = HitColliderId(other->getCollisionObject(), selfFirst ? i1 : i0);
        Collider* c = filter.Accept(id);
        // One pair can yield several contact points, so a collider already found is not added
        // again.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// The probe is a temporary object that is never added to the world; contactTest only reads the
// shape and pose during this call.
std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, int layerMask,
                               QueryTriggerInteraction q) {
    PhysicsWorld* world = CurrentWorld();
    if (!world) return {};
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collect(&probe, Filter(layerMask, q));
    world->state().world->contactTest(&probe, collect);
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(collect.found);
}

// Moves the shape along a straight line without turning it, as both end poses share one rotation.
// A direction shorter than about 1e-6 gives no hits. The result is not sorted, so a caller that
// needs order must sort it.
std::vector<RaycastHit> Sweep(const btConvexShape& shape, const Vector3& origin,
                              const Quaternion& orientation, Vector3 direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction q, bool all) {
    PhysicsWorld* world = CurrentWorld();
    if (!world || direction.sqrMagnitude() < 1e-12f) return {};
    direction = direction.normalized();
    const float length = CastLength(*world, origin, maxDistance);
    const btQuaternion rot = ToBt(orientation.normalized());
    const btTransform from(rot, ToBt(origin));
    const btTransform to(rot, ToBt(origin + direction * length));
    SweepCollector collect(Filter(layerMask, q), all);
    world->state().world->convexSweepTest(&shape, from, to, collect);
    std::vector<RaycastHit> out;
    for (const auto& h : collect.hits)
        out.push_back(MakeHit(h.collider, h.point, h.normal, h.fraction * length));
    return out;
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// With origin 0, direction (0, 0, 2) and maxDistance 20, the direction is normalised and the ray
// ends at z = 20; a hit at fraction 0.25 then has its point at z = 5 and distance 5.
std::vector<RaycastHit> Ray(const Vector3& origin, Vector3 direction, float maxDistance,
                            int layerMask, QueryTriggerInteraction q, bool all) {
    PhysicsWorld* world = CurrentWorld();
    if (!world || direction.sqrMagnitude() < 1e-12f) return {};
    direction = direction.normalized();
    const float length = CastLength(*world, origin, maxDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * length);
    RayCollector collect(Filter(layerMask, q), all);
    world->state().world->rayTest(from, to, collect);
    std::vector<RaycastHit> out;
    for (const auto& h : collect.hits)
        out.push_back(
            MakeHit(h.collider, from.lerp(to, h.fraction), h.normal, h.fraction * length));
    SortByDistance(out);
    return out;
}

}  // namespace

// The hit argument is written only when the result is true.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits = Ray(origin, direction, maxDistance, layerMask, q, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return !Ray(origin, direction, maxDistance, layerMask, q, false).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    return Ray(origin, direction, maxDistance, layerMask, q, true);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction q) {
    radius = std::max(radius, 1e-4f);
    btSphereShape sphere(radius);
    // Colliders the sphere starts in are hits at distance 0 (sweeps do not see them).
    std::vector<RaycastHit> out;
    // An overlap has no surface normal of its own, so it gets the reverse of the cast direction.
    // With a zero direction that becomes up, and only the overlaps are returned, as Sweep gives
    // nothing.
    const Vector3 back = direction.sqrMagnitude() > 0 ? -direction.normalized() : Vector3::up();
    for (Collider* c :
         Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), layerMask, q)) {
        out.push_back(MakeHit(c, ToBt(origin), ToBt(back), 0));
    }
    for (RaycastHit& h : Sweep(sphere, origin, Quaternion::identity(), direction, maxDistance,
                               layerMask, q, true)) {
        // A collider found by both passes keeps its entry at distance 0.
        const bool already = std::any_of(
            out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; });
        if (!already) out.push_back(h);
    }
    SortByDistance(out);
    return out;
}

// Runs the sweep only, without the overlap pass that SphereCastAll makes at the start position.
bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    std::vector<RaycastHit> hits =
        Sweep(sphere, origin, Quaternion::identity(), direction, maxDistance, layerMask, q, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::BoxCast(Vector3 centre, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    const Vector3 h = Vector3::Max(halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f));
    btBoxShape box(ToBt(h));
    // Bullet takes the margin out of the half extents to get the box's core, so it must stay below
    // the thinnest one. Half extents (0.5, 0.05, 0.5) give 0.01, while (1, 1, 1) gives 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min(h.x, std::min(h.y, h.z))));
    std::vector<RaycastHit> hits =
        Sweep(box, centre, orientation, direction, maxDistance, layerMask, q, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(centre)), layerMask, q);
}

// Sizes are raised to at least 1e-4, so a flat or negative box still has volume. The orientation
// is normalised because Bullet expects a unit quaternion.
std::vector<Collider*> Physics::OverlapBox(Vector3 centre, Vector3 halfExtents,
                                           Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction q) {
    const Vector3 h = Vector3::Max(halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f));
    btBoxShape box(ToBt(h));
    box.setMargin(std::min(0.04f, 0.2f * std::min(h.x, std::min(h.y, h.z))));
    return Overlap(box, btTransform(ToBt(orientation.normalized()), ToBt(centre)), layerMask, q);
}

}  // namespace engine
