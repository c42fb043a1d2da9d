// Trails: points are spaced by minVertexDistance and live `time` scaled seconds, re-enabling
// starts afresh where the object now is, and the strip is drawn with the authored widths and
// colours from head to tail.
#include "platform/render/fx/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        SceneObject* camObject = scene.CreateObject("Camera");
        camObject->transform().SetPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        trail = scene.CreateObject("Missile")->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.5f;
    }

    // Moves the trail's object by `step` each frame for `frames` frames.
    void Fly(const Vector3& step, int frames) {
        for (int i = 0; i < frames; ++i) {
            trail->transform().SetPosition(trail->transform().position() + step);
            scene.Tick(kFrame);
        }
    }

    Scene scene;
    Camera* camera = nullptr;
    TrailRenderer* trail = nullptr;
};

}  // namespace

TEST_F(TrailRendererTest, PointsAreAtLeastMinVertexDistanceApart) {
    Fly({0.1f, 0, 0}, 24);  // 2.4 units in steps smaller than the spacing
    const auto& points = trail->points();
    ASSERT_GE(points.size(), 4u);
    EXPECT_LE(points.size(), 6u);
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GE(Vector3::Distance(points[i - 1].position, points[i].position), 0.5f - 1e-4f) << i;
    }
}

TEST_F(TrailRendererTest, PointsOlderThanTimeDrop) {
    Fly({0.05f, 0, 0}, 90);  // 1.5 s at 3 units/s
    const double now = Time::time();
    ASSERT_FALSE(trail->points().empty());
    for (const TrailPoint& p : trail->points()) EXPECT_LE(now - p.time, 0.5 + 1e-6);
    // The tail slides along rather than jumping: it sits where the object was `time` ago.
    EXPECT_NEAR(trail->points().front().position.x, 4.5f - 0.5f * 3.0f, 0.06f);

    Fly({0, 0, 0}, 40);  // stands still for longer than `time`
    EXPECT_LE(trail->positionCount(), 1);
    DrawList list;
    trail->CollectDraws(list, *camera);
    EXPECT_TRUE(list.items().empty()) << "nothing to draw once the trail has caught up";
}

TEST_F(TrailRendererTest, TimeScaleZeroKeepsTheTrail) {
    Fly({0.05f, 0, 0}, 30);
    const int count = trail->positionCount();
    Time::SetTimeScale(0.0f);
    Fly({0, 0, 0}, 60);
    EXPECT_EQ(trail->positionCount(), count);
}

TEST_F(TrailRendererTest, ReenablingStartsAfreshAtTheNewPlace) {
    Fly({0.1f, 0, 0}, 20);
    ASSERT_GT(trail->positionCount(), 2);
    trail->gameObject().SetActive(false);  // back to the pool
    trail->gameObject().SetActive(true);   // handed out, then placed
    trail->transform().SetPosition({100, 0, 0});
    EXPECT_EQ(trail->positionCount(), 0);
    Fly({0.1f, 0, 0}, 10);
    for (const TrailPoint& p : trail->points()) EXPECT_GT(p.position.x, 99.0f);
    DrawList list;
    trail->CollectDraws(list, *camera);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_GT(list.items()[0].mesh->bounds().min().x, 99.0f) << "no streak from the old place";
}

TEST_F(TrailRendererTest, StripRunsFromStartWidthAndColourAtTheHeadToTheTail) {
    trail->startWidth = 0.4f;
    trail->endWidth = 0.1f;
    trail->colorGradient.colorKeys = {{0.0f, Color(1, 0, 0)}, {1.0f, Color(0, 0, 1)}};
    trail->colorGradient.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    Fly({0, 0.1f, 0}, 20);  // rising, seen from -z: the strip is wide along x
    DrawList list;
    trail->CollectDraws(list, *camera);
    ASSERT_EQ(list.items().size(), 1u);
    const Mesh& mesh = *list.items()[0].mesh;
    const size_t n = mesh.vertices.size() / 2;
    ASSERT_GE(n, 3u);
    EXPECT_EQ(mesh.triangles.size(), (n - 1) * 6);
    EXPECT_TRUE(mesh.IsValid());
    auto width = [&](size_t i) {
        return Vector3::Distance(mesh.vertices[i * 2], mesh.vertices[i * 2 + 1]);
    };
    EXPECT_NEAR(width(n - 1), 0.4f, 1e-4f) << "head";
    EXPECT_NEAR(width(0), 0.1f, 1e-4f) << "tail";
    EXPECT_EQ(mesh.colors[(n - 1) * 2], Color(1, 0, 0, 1));
    EXPECT_EQ(mesh.colors[0], Color(0, 0, 1, 0));
    EXPECT_NEAR(mesh.vertices[(n - 1) * 2 + 1].x - mesh.vertices[(n - 1) * 2].x, 0.4f, 1e-4f);
}

TEST_F(TrailRendererTest, NotEmittingRecordsNothingAndAutodestructEndsTheObject) {
    trail->emitting = false;
    Fly({0.1f, 0, 0}, 10);
    EXPECT_EQ(trail->positionCount(), 0);

    trail->emitting = true;
    trail->autodestruct = true;
    Ref<SceneObject> missile(&trail->gameObject());
    Fly({0.1f, 0, 0}, 10);
    trail->emitting = false;
    for (int i = 0; i < 40; ++i) scene.Tick(kFrame);  // the trail may be gone: don't touch it
    EXPECT_FALSE(missile) << "destroyed once the last point aged out";
}
