// IceToEnemy: the ice block around a frozen enemy; see IceToEnemy.h.
#include "props/IceToEnemy.h"

#include <algorithm>
#include <limits>

#include "platform/content/LayerMask.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

SILK_COMPONENT(IceToEnemy);

void IceToEnemy::Describe(engine::TypeBuilder<IceToEnemy>& t) {
    t.Field("iceCube", &IceToEnemy::iceCube);
}

void IceToEnemy::Awake() {
    // Hidden from the moment the block is made, so no frame shows it whole before it grows.
    for (auto& cube : iceCube) {
        engine::RigidBody* body = cube.Get();
        if (!body) continue;
        body->transform().SetLocalScale(engine::Vector3::zero());
        body->gameObject().SetActive(false);
    }
}

void IceToEnemy::Show() {
    if (!isActiveAndEnabled()) return;
    StopRoutine(show_);
    show_ = StartRoutine(ShowCubes());
}

engine::Routine IceToEnemy::ShowCubes() {
    // Each cube keeps its own appointment from the start, so frames longer than the interval
    // show two cubes at once instead of stretching the whole block out.
    const double start = engine::Time::time();
    for (size_t i = 0; i < iceCube.size(); ++i) {
        const double due = start + kCubeInterval * static_cast<double>(i + 1);
        const double now = engine::Time::time();
        if (now < due) co_await engine::WaitForSeconds(static_cast<float>(due - now));
        engine::Ref<engine::RigidBody>& cube = iceCube[i];
        engine::RigidBody* body = cube.Get();
        if (!body) continue;
        body->gameObject().SetActive(true);
        engine::Tweens::Scale(body->transform(), 1.0f, kCubeGrowSeconds);
    }
}

void IceToEnemy::Splintering() {
    StopRoutine(show_);
    splintered_ = true;
    const engine::Vector3 centre = transform().position();
    // The floor under the block; with none the pieces fall until they shrink away.
    float floorY = -std::numeric_limits<float>::infinity();
    engine::RaycastHit floor;
    if (engine::Physics::Raycast(centre + engine::Vector3::up(), engine::Vector3::down(), floor,
                                 kFloorSearch,
                                 static_cast<int>(engine::LayerMask::GetMask({"Groud"})),
                                 engine::QueryTriggerInteraction::Ignore)) {
        floorY = floor.point.y;
    }
    pieces_.clear();
    for (size_t i = 0; i < iceCube.size(); ++i) {
        Piece piece;
        engine::RigidBody* body = iceCube[i].Get();
        if (!body) {
            pieces_.push_back(piece);
            continue;
        }
        engine::Transform& t = body->transform();
        // A cube still growing (or not shown yet) breaks off at full size: a block is whole
        // when it shatters.
        t.SetLocalScale(engine::Vector3::one());
        body->gameObject().SetActive(true);
        engine::Vector3 out = t.position() - centre;
        out.y = 0.0f;
        out = out.magnitude() > 1e-4f ? out.normalized() : engine::Vector3::forward();
        // Higher cubes fly out a little further; each topples away from the middle.
        const float lift = std::clamp(t.position().y - centre.y, 0.0f, 1.0f);
        piece.velocity = out * (kBurstSpeed * (0.7f + 0.6f * lift)) + engine::Vector3::up() * 1.2f;
        piece.spinAxis = engine::Vector3::Cross(engine::Vector3::up(), out).normalized();
        piece.spinSpeed = 240.0f + 40.0f * static_cast<float>(i % 4);
        const auto* box = body->gameObject().GetComponent<engine::BoxCollider>();
        // A tilted cube lies a little higher than half its side.
        piece.restY = floorY + (box ? box->size.y * 0.5f : 0.2f) * 0.9f;
        pieces_.push_back(piece);
        engine::Tweens::Scale(t, 0.0f, 0.3f)
            .SetDelay(kPiecesLinger)
            .OnComplete([ref = engine::Ref<engine::RigidBody>(body)] {
                if (engine::RigidBody* b = ref.Get()) b->gameObject().SetActive(false);
            });
    }
    if (onSplintering) onSplintering();
}

void IceToEnemy::FixedUpdate() {
    if (!splintered_) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 gravity = engine::Physics::gravity();
    for (size_t i = 0; i < pieces_.size() && i < iceCube.size(); ++i) {
        Piece& piece = pieces_[i];
        engine::RigidBody* body = iceCube[i].Get();
        if (!body || piece.resting) continue;
        engine::Transform& t = body->transform();
        if (piece.landed) {
            // On the floor a piece skids to a stop.
            piece.velocity *= std::max(0.0f, 1.0f - kFloorFriction * dt);
            if (piece.velocity.magnitude() < 0.05f) piece.resting = true;
        } else {
            piece.velocity += gravity * dt;
        }
        engine::Vector3 at = t.position() + piece.velocity * dt;
        if (!piece.landed && at.y <= piece.restY && piece.velocity.y < 0.0f) {
            at.y = piece.restY;
            piece.velocity.y = 0.0f;
            piece.landed = true;
        }
        t.SetPosition(at);
        if (!piece.landed)
            t.SetRotation(engine::Quaternion::AngleAxis(piece.spinSpeed * dt, piece.spinAxis) *
                          t.rotation());
    }
}
