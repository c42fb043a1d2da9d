// Physics: static queries and settings on the current scene's physics world.
//
// Queries see the world as of the last step plus colliders and bodies added since (their
// shapes are built on the spot); transforms moved since the last step are seen after
// SyncTransforms() or the next step. Layer masks are bit masks of SceneObject layers (each
// collider is tested with its own object's layer); -1 hits every layer. Triggers are hit
// unless the query says Ignore (or says UseGlobal and queriesHitTriggers is off). An infinite
// maxDistance casts across the whole world.
//
// The layer collision matrix and gravity are settings for every world: they start from
// assets/Settings/Physics.json ({"gravity": [x, y, z], "ignore": [[layerA, layerB], ...]} with
// layer names or numbers) and may be changed at run time; changes apply at the next step.
//
// Depends on: PhysicsWorld, content (Resources, LayerMask).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;       ///< World space.
    Vector3 normal;      ///< Surface normal at the point, unit.
    float distance = 0;  ///< From the cast's origin along its direction, metres.
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  ///< The collider's body; null when static.
    Transform* transform = nullptr;  ///< The body's transform, or the collider's when static.
};

class Physics {
public:
    /// Applies to every world; (0, -9.81, 0) unless the settings say otherwise.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    /// What QueryTriggerInteraction::UseGlobal means: true (triggers are hit) by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The first hit along the ray. `direction` need not be unit length.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = INFINITY, int layerMask = -1,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                        int layerMask = -1,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = INFINITY, int layerMask = -1,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// Every collider a sphere swept along the ray meets, nearest first. Colliders the sphere
    /// already touches at the origin are reported at distance 0 with the origin as point.
    static std::vector<RaycastHit> SphereCastAll(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = INFINITY,
        int layerMask = -1, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// The first collider a sphere swept along the ray meets.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = INFINITY, int layerMask = -1,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// The first collider a box swept along the ray meets.
    static bool BoxCast(Vector3 centre, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                        Quaternion orientation = Quaternion::identity(),
                        float maxDistance = INFINITY, int layerMask = -1,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(
        Vector3 centre, float radius, int layerMask = -1,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the box, each once.
    static std::vector<Collider*> OverlapBox(
        Vector3 centre, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
        int layerMask = -1, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    /// Whether colliders on layers a and b pass through each other (symmetric).
    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// Bit mask of the layers that `layer` collides with.
    static uint32_t GetLayerCollisionMask(int layer);
    /// Back to the content settings (assets/Settings/Physics.json), read again.
    static void ReloadSettings();

    /// Pushes transforms moved since the last step to the current world's bodies and
    /// colliders now (the step does this by itself).
    static void SyncTransforms();
};

}  // namespace engine
