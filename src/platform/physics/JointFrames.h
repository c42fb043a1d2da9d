// JointFrames: where a joint sits in each of its two bodies, as Bullet constraint frames.
//
// The engine's joints build their constraints from this, and so does the physics benchmark's
// bare-Bullet baseline, so both sides of the benchmark set up the very same constraints
// (degenerate axes included). It speaks Bullet types: include it only where Bullet is.
//
// Depends on: Bullet's linear math.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>

#include "platform/math/Vector3.h"

namespace engine {

struct JointFrames {
    /// An object's place in world space.
    struct Pose {
        btVector3 position;
        btQuaternion rotation;
    };

    /// The joint's own axes: x along the main axis, y along the secondary axis made
    /// perpendicular to it.
    btQuaternion axes;
    /// The joint frame in the own body's object space.
    btTransform inOwn;
    /// The joint frame in the connected body's object space (world space without one).
    btTransform inConnected;

    /// A rotation whose x axis is `axis` and whose y axis is `secondary` made perpendicular.
    /// A zero axis reads as x; a secondary axis that is zero or along the axis is replaced by
    /// whichever of x and y lies further from it, so the frame is always a proper rotation.
    static btQuaternion Axes(Vector3 axis, Vector3 secondary);

    /// The frames of a joint whose own object stands at `own` and whose connected object at
    /// `*connected` (null: the world). The own side holds the
    /// joint at `anchorWorld`, the connected side at `connectedAnchorWorld`; `restRelative`
    /// is the own rotation relative to the connected one at rest, which the connected frame
    /// keeps so the rest pose reads as no rotation.
    static JointFrames Build(const Pose& own, const Pose* connected, const btVector3& anchorWorld,
                             const btVector3& connectedAnchorWorld,
                             const btQuaternion& restRelative, Vector3 axis, Vector3 secondary);
};

}  // namespace engine
