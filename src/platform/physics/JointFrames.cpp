// Joint constraint frames; see JointFrames.h.
#include "platform/physics/JointFrames.h"

#include <cmath>

#include <LinearMath/btMatrix3x3.h>

namespace engine {

// Turns a joint's axes and anchors into the two frames that Bullet holds against each other. Build
// takes an orthonormal rotation from Axes, places it at each anchor in world space, then uses the
// inverse poses to bring it into body space.
btQuaternion JointFrames::Axes(Vector3 axis, Vector3 secondary) {
    btVector3 x(axis.x, axis.y, axis.z);
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y(secondary.x, secondary.y, secondary.z);
    y -= x * x.dot(y);
    if (y.length2() < 1e-8f) {
        // Picks the world axis well away from x: axis (1, 0, 0) fails the 0.9 test and gets y =
        // (0, 1, 0).
        y = std::fabs(x.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
        y -= x * x.dot(y);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    btMatrix3x3 m(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    btQuaternion q;
    m.getRotation(q);
    return q;
}

JointFrames JointFrames::Build(const Pose& own, const Pose* connected, const btVector3& anchorWorld,
                               const btVector3& connectedAnchorWorld,
                               const btQuaternion& restRelative, Vector3 axis, Vector3 secondary) {
    JointFrames f;
    f.axes = Axes(axis, secondary);
    f.inOwn = btTransform(own.rotation, own.position).inverse() *
              btTransform(own.rotation * f.axes, anchorWorld);
    const btQuaternion connectedRotation =
        connected ? connected->rotation : btQuaternion::getIdentity();
    // While own rotation equals connected * restRelative, both frames coincide in world rotation.
    f.inConnected = btTransform(connectedRotation * restRelative * f.axes, connectedAnchorWorld);
    if (connected) {
        f.inConnected =
            btTransform(connected->rotation, connected->position).inverse() * f.inConnected;
    }
    return f;
}

}  // namespace engine
