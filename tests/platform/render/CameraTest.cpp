// Camera: world <-> screen conversions (orientation, field of view, round trips, viewport rects,
// orthographic views, re-parented cameras), the GL projection's depth range, rays through
// pixels, and which camera main() picks.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol) {
    // One tolerance covers pixels in x and y and depth in z together. A NaN coordinate makes the
    // comparison false, so it is reported as a failure.
    if (Vector3::Distance(actual, expected) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tol
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Each test starts with an empty current scene and a 540 x 960 screen, which is where the expected
// centre (270, 480) comes from. The scene owns the cameras, so references to them hold only while
// it lives.
class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene_);
        Screen::SetSize(540, 960);
    }
    // The screen size is global and some tests change it, so it is restored for whatever runs
    // next.
    void TearDown() override { Screen::SetSize(540, 960); }

    // A camera off the origin and turned on all three axes, so a swapped or mirrored axis shows.
    Camera& TiltedCamera(const char* tag = "MainCamera") {
        SceneObject* o = scene_.CreateObject("Camera");
        o->SetTag(tag);
        o->transform().SetPosition({3, 4, -5});
        o->transform().SetRotation(Quaternion::Euler(20, -35, 10));
        return *o->AddComponent<Camera>();
    }

    Scene scene_;
};

TEST_F(CameraTest, PointStraightAheadProjectsToTheScreenCentreAtItsDepth) {
    Camera& camera = TiltedCamera();
    Vector3 ahead = camera.transform().position() + camera.transform().forward() * 12.0f;
    // The centre is half of 540 x 960, and z is the 12 units walked along forward.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(ahead), {270, 480, 12}, 1e-3f));
}

TEST_F(CameraTest, RightAndUpOfTheCameraAreRightAndUpOnTheScreen) {
    Camera& camera = TiltedCamera();
    const Transform& t = camera.transform();
    Vector3 ahead = t.position() + t.forward() * 10.0f;
    Vector3 right = camera.WorldToScreenPoint(ahead + t.right());
    Vector3 up = camera.WorldToScreenPoint(ahead + t.up());
    // A step along one camera axis must move one screen coordinate and leave the other at the
    // centre; a mirrored axis would land below 270 or 480, and a roll error would move both.
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(right.y, 480.0f, 1e-3f);
    EXPECT_GT(up.y, 480.0f);  // screen y grows upwards from the bottom-left corner
    EXPECT_NEAR(up.x, 270.0f, 1e-3f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndTheWidthFollowsTheAspect) {
    Camera& camera = TiltedCamera();
    camera.fieldOfView = 50.0f;
    const Transform& t = camera.transform();
    const float depth = 8.0f;
    // Half of the 50 degree angle reaches the top edge: 8 * tan(25) is about 3.73 up. Times the
    // aspect of 0.5625 that gives about 2.10 to the right, so the point must land on the corner
    // pixel (540, 960).
    const float halfHeight = depth * std::tan(25.0f * Mathf::Deg2Rad);
    Vector3 topRight = t.position() + t.forward() * depth + t.up() * halfHeight +
                       t.right() * (halfHeight * camera.aspect());
    EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 960.0f);
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(topRight), {540, 960, depth}, 1e-2f));
}

// A screen size and a point on it: x and y in pixels, z as depth in world units.
struct ScreenCase {
    int width, height;
    Vector3 screenPoint;
};

class CameraRoundTrip : public CameraTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraRoundTrip, ScreenToWorldToScreenGivesThePointBack) {
    const ScreenCase& c = GetParam();
    // Replaces the size from SetUp before any conversion, since pixels are mapped through the
    // current screen size.
    Screen::SetSize(c.width, c.height);
    Camera& camera = TiltedCamera();
    Vector3 world = camera.ScreenToWorldPoint(c.screenPoint);
    // The screen z is depth along the view axis, not distance from the camera.
    EXPECT_NEAR(Vector3::Dot(world - camera.transform().position(), camera.transform().forward()),
                c.screenPoint.z, 1e-4f * c.screenPoint.z + 1e-5f);
    // The tolerance grows with depth, as float error does: 0.6 at depth 300, but only 0.002 at
    // depth 1.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(world), c.screenPoint, 2e-3f * c.screenPoint.z));
}

// Covers two opposite corners, points inside, both screen orientations and depths from 0.3 to 300.
INSTANTIATE_TEST_SUITE_P(Points, CameraRoundTrip,
                         testing::Values(ScreenCase{540, 960, {0, 0, 1}},
                                         ScreenCase{540, 960, {540, 960, 50}},
                                         ScreenCase{540, 960, {123, 456, 7.5f}},
                                         ScreenCase{1920, 1080, {1900, 20, 300}},
                                         ScreenCase{1920, 1080, {960, 540, 0.3f}}));

TEST_F(CameraTest, ProjectionMapsTheClipPlanesToGlDepthRange) {
    Camera& camera = TiltedCamera();
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200.0f;
    const Transform& t = camera.transform();
    // The view matrix is applied first, then the projection, so the product takes world points
    // straight to clip space.
    Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // The result has to be divided by w to land in the GL range: on the near plane z is -0.5 and w
    // is 0.5, giving -1; on the far plane both are 200, giving 1.
    Vector3 onNear = viewProjection.MultiplyPoint(t.position() + t.forward() * 0.5f);
    Vector3 onFar = viewProjection.MultiplyPoint(t.position() + t.forward() * 200.0f);
    EXPECT_NEAR(onNear.z, -1.0f, 1e-4f);
    EXPECT_NEAR(onFar.z, 1.0f, 1e-3f);
    // GL's view space looks down -z.
    EXPECT_NEAR(camera.worldToCameraMatrix().MultiplyPoint3x4(t.position() + t.forward()).z, -1.0f,
                1e-5f);
}

TEST_F(CameraTest, ViewMatricesAreInverse) {
    Camera& camera = TiltedCamera();
    // Any point will do, even one outside the view, because only the two view matrices take part
    // and nothing is projected.
    Vector3 p(7, -2, 9);
    Vector3 back = camera.cameraToWorldMatrix().MultiplyPoint3x4(
        camera.worldToCameraMatrix().MultiplyPoint3x4(p));
    EXPECT_TRUE(Near(back, p, 1e-4f));
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneAndPassesThroughThePixel) {
    Camera& camera = TiltedCamera();
    const Vector2 pixel(400, 100);
    Ray ray = camera.ScreenPointToRay(pixel);
    // The origin must project back to the same pixel at depth 0.3, the near plane distance of a
    // camera whose clip planes were not set.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(ray.origin), {400, 100, 0.3f}, 1e-2f));
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    Vector3 far = camera.ScreenToWorldPoint({pixel.x, pixel.y, 40});
    // The near and far points of one pixel lie on one line through the camera, so the direction
    // between them must equal the ray's.
    Vector3 towardFar = (far - ray.origin).normalized();
    EXPECT_TRUE(Near(towardFar, ray.direction, 1e-4f));

    Ray centre = camera.ScreenPointToRay({270, 480});
    EXPECT_TRUE(Near(centre.direction, camera.transform().forward(), 1e-4f));
    EXPECT_TRUE(Near(centre.origin,
                     camera.transform().position() + camera.transform().forward() * 0.3f, 1e-4f));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);

    // Enabled first but not tagged, so it is passed over for now; its early place matters again
    // when it is retagged below.
    Camera& untagged = TiltedCamera("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = TiltedCamera();
    Camera& second = TiltedCamera();
    EXPECT_EQ(Camera::main(), &first);

    // Disabling takes the camera out of the running, and enabling puts it at the back. The order
    // is therefore that of enabling, not of creation.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);  // re-enabled: now behind the second
    EXPECT_EQ(Camera::main(), &second);

    // Deactivating the object counts like disabling its camera.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);

    // It was enabled before the other two and never lost its place, so the new tag puts it ahead
    // of the first camera.
    untagged.gameObject().SetTag("MainCamera");  // retagging counts at once
    EXPECT_EQ(Camera::main(), &untagged);

    // The tick gives the destroy a chance to take effect before main() is asked again.
    Scene::Destroy(&untagged.gameObject());
    scene_.Tick(1.0f / 60);
    EXPECT_EQ(Camera::main(), &first);
}

TEST_F(CameraTest, MainForgetsTheCamerasOfADestroyedScene) {
    {
        // The inner block destroys this scene while it is still the current one; the fixture's
        // scene is made current again before main() is called.
        Scene other;
        Scene::SetCurrent(&other);
        other.CreateObject("Camera")->AddComponent<Camera>()->gameObject().SetTag("MainCamera");
        // Shows that the camera was found while its scene lived, so the null result below comes
        // from the scene's end.
        ASSERT_NE(Camera::main(), nullptr);
    }
    Scene::SetCurrent(&scene_);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ConversionsHonourTheViewportRect) {
    Camera& camera = TiltedCamera();
    // In pixels the rect starts at (270, 240) and is 270 x 480, so its centre is (270 + 135, 240 +
    // 240) = (405, 480), which the straight-ahead point must hit.
    camera.rect = {0.5f, 0.25f, 0.5f, 0.5f};  // the right half, middle of the height
    const Transform& t = camera.transform();
    EXPECT_EQ(camera.pixelWidth(), 270);
    EXPECT_EQ(camera.pixelHeight(), 480);
    EXPECT_FLOAT_EQ(camera.aspect(), 270.0f / 480.0f);

    const Vector3 ahead = t.position() + t.forward() * 6.0f;
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(ahead), {405, 480, 6}, 1e-3f));
    EXPECT_TRUE(Near(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 6}, 1e-5f));

    // The viewport's bottom-left and top-right corners in screen pixels, then a point inside.
    // Screen coordinates still count from the corner of the screen, not of the viewport.
    const Vector3 corners[] = {{270, 240, 3}, {540, 720, 30}, {300, 700, 0.5f}};
    for (const Vector3& pixel : corners) {
        const Vector3 world = camera.ScreenToWorldPoint(pixel);
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(world), pixel, 2e-3f * pixel.z + 1e-3f));
        const Ray ray = camera.ScreenPointToRay({pixel.x, pixel.y});
        EXPECT_TRUE(Near((world - ray.origin).normalized(), ray.direction, 1e-3f));
    }
    // The viewport's bottom-left corner is viewport (0, 0).
    EXPECT_TRUE(Near(camera.ScreenToViewportPoint({270, 240, 2}), {0, 0, 2}, 1e-6f));
    // Viewport (1, 1) is the top-right corner, pixel (270 + 270, 240 + 480) = (540, 720).
    EXPECT_TRUE(Near(camera.ViewportToWorldPoint({1, 1, 4}),
                     camera.ScreenToWorldPoint({540, 720, 4}), 1e-4f));
}

TEST_F(CameraTest, ReparentedCameraFollowsItsWorldPose) {
    Camera& camera = TiltedCamera();
    SceneObject* rig = scene_.CreateObject("Rig");
    rig->transform().SetPosition({10, 0, 0});
    rig->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    camera.transform().SetParent(&rig->transform(), false);  // keeps its local pose under the rig
    // The local pose is set after the parenting, so it is measured from the rig. The turn takes
    // local (0, 2, -4) to (-4, 2, 0), and the rig's x of 10 puts the camera at (6, 2, 0).
    camera.transform().SetLocalPosition({0, 2, -4});
    camera.transform().SetLocalRotation(Quaternion::identity());

    // Under a rig turned 90 degrees about y, the camera looks along world +x.
    EXPECT_TRUE(Near(camera.transform().forward(), {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({6 + 5, 2, 0}), {270, 480, 5}, 1e-3f));

    rig->transform().SetPosition({0, 0, 20});  // moving the parent moves the view
    // The camera is now at (-4, 2, 20) without being touched itself, so a view kept from before
    // the move would fail here.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({-4 + 3, 2, 20}), {270, 480, 3}, 1e-3f));
    EXPECT_TRUE(Near(camera.ScreenPointToRay({270, 480}).direction, {1, 0, 0}, 1e-4f));
}

TEST_F(CameraTest, OrthographicViewHasParallelRaysAndAFixedHeight) {
    Camera& camera = TiltedCamera();
    camera.orthographic = true;
    // The size is half the view's height: 4 units up reaches the top edge, y = 960, at depth 2 and
    // at depth 50 alike.
    camera.orthographicSize = 4.0f;
    const Transform& t = camera.transform();
    for (float depth : {2.0f, 50.0f}) {
        const Vector3 topCentre = t.position() + t.forward() * depth + t.up() * 4.0f;
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(topCentre), {270, 960, depth}, 1e-2f)) << depth;
    }
    // Two pixels far apart, whose rays would spread in a perspective view, must both point along
    // forward.
    const Ray a = camera.ScreenPointToRay({10, 10});
    const Ray b = camera.ScreenPointToRay({500, 900});
    EXPECT_TRUE(Near(a.direction, t.forward(), 1e-5f));
    EXPECT_TRUE(Near(b.direction, t.forward(), 1e-5f));
    // Even without perspective, z is kept as depth, so the round trip must give back 9.
    const Vector3 world = camera.ScreenToWorldPoint({123, 456, 9});
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(world), {123, 456, 9}, 1e-2f));
}

}  // namespace
}  // namespace engine
