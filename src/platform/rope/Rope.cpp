// Verlet particles, segment constraints and the pull on dynamic ends; see Rope.h.
#include "platform/rope/Rope.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/foundation/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

namespace engine {

SILK_ENUM(RopeAttachmentMode, {{"Static", 0}, {"Dynamic", 1}});
SILK_COMPONENT(Rope);

void RopeAttachment::Describe(RecordBuilder<RopeAttachment>& r) {
    r.Field("target", &RopeAttachment::target);
    r.Field("mode", &RopeAttachment::mode);
}

void Rope::Describe(TypeBuilder<Rope>& t) {
    t.Field("attachments", &Rope::attachments);
    t.Field("particleCount", &Rope::particleCount);
    t.Field("solverIterations", &Rope::solverIterations);
    t.Field("restLength", &Rope::restLength);
    t.Field("gravityScale", &Rope::gravityScale);
    t.Field("damping", &Rope::damping);
    t.Field("pullStiffness", &Rope::pullStiffness);
    t.Field("maxPullSpeedChange", &Rope::maxPullSpeedChange);
}

namespace {

// Everything joined to `body` through joints (itself first), found from the joints under the
// body's root: a rope tied to a ragdoll's hand pulls the whole ragdoll, not a half-kilogram
// hand.
std::vector<RigidBody*> JointedBodies(RigidBody& body) {
    SceneObject& root = body.transform().root().gameObject();
    std::unordered_multimap<const RigidBody*, RigidBody*> links;
    for (Joint* joint : root.GetComponentsInChildren<Joint>(true)) {
        RigidBody* a = joint->body();
        RigidBody* b = joint->connectedBody.Get();
        if (!a || !b) continue;
        links.emplace(a, b);
        links.emplace(b, a);
    }
    std::vector<RigidBody*> seen{&body};
    for (size_t next = 0; next < seen.size(); ++next) {
        auto [lo, hi] = links.equal_range(seen[next]);
        for (auto it = lo; it != hi; ++it) {
            if (std::find(seen.begin(), seen.end(), it->second) == seen.end()) {
                seen.push_back(it->second);
            }
        }
    }
    return seen;
}

}  // namespace

void Rope::Awake() {
    if (particleCount < 2) {
        Log::Warning("Rope", "rope '" + name() + "': particleCount " +
                                 std::to_string(particleCount) + " is below 2; using 2");
        particleCount = 2;
    }
}

void Rope::OnEnable() {
    // A pooled rope comes back somewhere else: lay it out afresh at the next step.
    positions_.clear();
    previous_.clear();
    ends_[0] = {};
    ends_[1] = {};
}

const RopeAttachment* Rope::Attachment(int index) const {
    if (index < 0 || index >= static_cast<int>(attachments.size())) return nullptr;
    const RopeAttachment& a = attachments[static_cast<size_t>(index)];
    return a.target ? &a : nullptr;
}

Vector3 Rope::EndPosition(int index) const {
    if (const RopeAttachment* a = Attachment(index)) return a->target->position();
    if (!positions_.empty()) return index == 0 ? positions_.front() : positions_.back();
    return transform().position();
}

void Rope::SetAttachment(int index, Transform* target, RopeAttachmentMode mode) {
    if (index < 0 || index > 1) {
        Log::Error("Rope", "rope '" + name() + "': no end " + std::to_string(index) +
                               " (ends are 0 and 1); ignored");
        return;
    }
    if (attachments.size() < 2) attachments.resize(2);
    // A rope that had no end held lays itself out afresh between its new ends.
    if (!Attachment(0) && !Attachment(1)) {
        positions_.clear();
        previous_.clear();
    }
    attachments[static_cast<size_t>(index)] = {Ref<Transform>(target), mode};
    ends_[index] = {};
}

void Rope::ResetParticles() {
    const int n = std::max(particleCount, 2);
    const Vector3 a = EndPosition(0), b = EndPosition(1);
    positions_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        positions_[static_cast<size_t>(i)] = Vector3::LerpUnclamped(a, b, float(i) / float(n - 1));
    }
    previous_ = positions_;
}

float Rope::currentLength() const {
    if (positions_.size() < 2) return Vector3::Distance(EndPosition(0), EndPosition(1));
    float length = 0;
    for (size_t i = 1; i < positions_.size(); ++i) {
        length += Vector3::Distance(positions_[i - 1], positions_[i]);
    }
    return length;
}

float Rope::stretch() const {
    return std::max(currentLength() - restLength, 0.0f);
}

void Rope::RecomputeRestLength() {
    restLength = currentLength();
}

void Rope::FixedUpdate() {
    Simulate(Time::deltaTime());
}

RigidBody* Rope::DynamicBody(int index) {
    const RopeAttachment* a = Attachment(index);
    if (!a || a->mode != RopeAttachmentMode::Dynamic) return nullptr;
    EndState& end = ends_[index];
    if (end.bodyTarget != a->target.id() || (end.hadBody && !end.body)) {
        end.bodyTarget = a->target.id();
        end.body = a->target->gameObject().GetComponentInParent<RigidBody>();
        end.hadBody = static_cast<bool>(end.body);
        end.pullMass = 0;
        end.group.clear();
        if (end.body) {
            for (RigidBody* b : JointedBodies(*end.body)) {
                end.pullMass += std::max(b->mass(), 0.0f);
                if (b != end.body.Get()) end.group.emplace_back(b);
            }
        }
        if (!end.body) {
            Log::Warning("Rope", "rope '" + name() + "': dynamic end on '" +
                                     a->target->gameObject().name() +
                                     "' has no RigidBody; it holds like a static end");
        }
    }
    return end.body.Get();
}

void Rope::Simulate(float seconds) {
    if (seconds <= 0) return;
    if (attachments.size() > 2 && !warnedAttachments_) {
        warnedAttachments_ = true;
        Log::Warning("Rope", "rope '" + name() + "' has " + std::to_string(attachments.size()) +
                                 " attachments; only the first two are used");
    }
    const bool pinned[2] = {Attachment(0) != nullptr, Attachment(1) != nullptr};
    if (!pinned[0] && !pinned[1]) return;  // nothing holds it: it waits for an end
    const size_t n = static_cast<size_t>(std::max(particleCount, 2));
    if (positions_.size() != n) ResetParticles();
    if (restLength <= 0) RecomputeRestLength();

    // Integrate the free particles.
    const Vector3 gravityStep = Physics::gravity() * (gravityScale * seconds * seconds);
    const float keep = 1.0f - std::clamp(damping, 0.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        Vector3 velocity = (positions_[i] - previous_[i]) * keep;
        previous_[i] = positions_[i];
        positions_[i] += velocity + gravityStep;
    }
    if (pinned[0]) positions_.front() = EndPosition(0);
    if (pinned[1]) positions_.back() = EndPosition(1);

    // Pull neighbours back to the segment length; pinned ends do not move.
    const float segment = restLength / float(n - 1);
    for (int pass = 0; pass < std::max(solverIterations, 1); ++pass) {
        for (size_t i = 0; i + 1 < n; ++i) {
            float wa = (i == 0 && pinned[0]) ? 0.0f : 1.0f;
            float wb = (i + 2 == n && pinned[1]) ? 0.0f : 1.0f;
            if (wa + wb == 0.0f) continue;
            Vector3 delta = positions_[i + 1] - positions_[i];
            float length = delta.magnitude();
            if (length < 1e-6f) continue;
            Vector3 correction = delta * ((length - segment) / (length * (wa + wb)));
            positions_[i] += correction * wa;
            positions_[i + 1] -= correction * wb;
        }
    }
    Unstretch(pinned[0], pinned[1]);
    PullEnds(seconds);
}

void Rope::LateUpdate() {
    // The ends' bodies moved in the physics step after the rope did: show the ends on them.
    if (positions_.size() < 2) return;
    if (Attachment(0)) positions_.front() = EndPosition(0);
    if (Attachment(1)) positions_.back() = EndPosition(1);
}

void Rope::Unstretch(bool pinnedFirst, bool pinnedLast) {
    // A few constraint passes leave a slack rope a little longer than its rest length under
    // gravity. Game code reads "longer than rest" as taut, so a rope that could be slack is
    // made to be exactly that.
    const size_t n = positions_.size();
    const float segment = restLength / float(n - 1);
    if (pinnedFirst && pinnedLast) {
        const Vector3 a = positions_.front(), b = positions_.back();
        if (Vector3::Distance(a, b) >= restLength || currentLength() <= restLength) return;
        // Draw the strand towards the straight line between the ends until it fits.
        auto lengthAt = [&](float t) {
            float length = 0;
            Vector3 last = a;
            for (size_t i = 1; i < n; ++i) {
                Vector3 straight = Vector3::LerpUnclamped(a, b, float(i) / float(n - 1));
                Vector3 p = Vector3::LerpUnclamped(positions_[i], straight, t);
                length += Vector3::Distance(last, p);
                last = p;
            }
            return length;
        };
        float lo = 0, hi = 1;
        for (int k = 0; k < 12; ++k) {
            float mid = (lo + hi) * 0.5f;
            (lengthAt(mid) > restLength ? lo : hi) = mid;
        }
        for (size_t i = 1; i + 1 < n; ++i) {
            Vector3 straight = Vector3::LerpUnclamped(a, b, float(i) / float(n - 1));
            positions_[i] = Vector3::LerpUnclamped(positions_[i], straight, hi);
        }
        return;
    }
    // One end or none held: follow the leader from the held end, no segment longer than its
    // share of the rest length.
    auto follow = [&](size_t from, size_t to) {
        Vector3 d = positions_[to] - positions_[from];
        float length = d.magnitude();
        if (length > segment) positions_[to] = positions_[from] + d * (segment / length);
    };
    if (pinnedLast && !pinnedFirst) {
        for (size_t i = n - 1; i-- > 0;) follow(i + 1, i);
    } else {
        for (size_t i = 0; i + 1 < n; ++i) follow(i, i + 1);
    }
}

void Rope::PullEnds(float seconds) {
    const float s = stretch();
    if (s <= 0) return;
    struct End {
        int index;
        RigidBody* body;
        Vector3 point;
        Vector3 direction;  // along the rope, away from the end
    };
    End ends[2];
    int count = 0;
    float closing = 0;  // how fast the ends approach each other along the rope, m/s
    float inverseMass = 0;
    for (int i = 0; i < 2; ++i) {
        RigidBody* body = DynamicBody(i);
        if (!body || body->isKinematic() || ends_[i].pullMass <= 0) continue;
        const size_t endIndex = i == 0 ? 0 : positions_.size() - 1;
        const size_t next = i == 0 ? 1 : positions_.size() - 2;
        Vector3 direction = (positions_[next] - positions_[endIndex]).normalized();
        if (direction.sqrMagnitude() == 0) continue;
        const Vector3 point = positions_[endIndex];
        closing += Vector3::Dot(body->GetPointVelocity(point), direction);
        inverseMass += 1.0f / ends_[i].pullMass;
        ends[count++] = {i, body, point, direction};
    }
    if (count == 0) return;
    // Close the stretch by pullStiffness of it this step, like a cord: it only ever pulls.
    const float wanted = std::clamp(pullStiffness, 0.0f, 1.0f) * s / seconds;
    const float missing = wanted - closing;
    if (missing <= 0) return;
    const float impulse = missing / inverseMass;
    for (int i = 0; i < count; ++i) {
        const End& e = ends[i];
        // The tied part takes what it can without being flung; the bodies jointed to it take
        // the rest by their masses, as the joints would pass it on.
        const float own = std::min(impulse, e.body->mass() * std::max(maxPullSpeedChange, 0.0f));
        e.body->AddForceAtPosition(e.direction * own, e.point, ForceMode::Impulse);
        const float restMass = ends_[e.index].pullMass - e.body->mass();
        if (impulse <= own || restMass <= 0) continue;
        for (const Ref<RigidBody>& ref : ends_[e.index].group) {
            RigidBody* b = ref.Get();
            if (!b || b->isKinematic()) continue;
            b->AddForce(e.direction * ((impulse - own) * b->mass() / restMass), ForceMode::Impulse);
        }
    }
}

}  // namespace engine
