// TransformExtend: each position setter replaces only its coordinates, in the space it is told
// (checked under a rotated, non-uniformly scaled parent, where local and world differ on every
// axis), and WorldToGUI maps the camera's view onto a centre-anchored canvas.
#include "helpers/TransformExtend.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/foundation/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

using engine::Space;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using VornFramework::TransformExtend;

// One row of the table. The space is an argument of set rather than part of the row, so the same
// row serves both the World and the Self test.
struct SetterCase {
    const char* name;
    std::function<void(Transform&, Space)> set;  // sets the named coordinates to 1, 2 (or 1)
    std::array<bool, 3> replaced;                // which of x, y, z the setter replaces
    // Entries on axes that are not replaced are fillers: ExpectReplaced takes the old coordinate
    // there and does not read them.
    Vector3 values;                              // the values it writes there
};

class TransformSetters : public testing::TestWithParam<SetterCase> {
protected:
    void SetUp() override {
        engine::Scene::SetCurrent(&scene_);
        parent_ = &scene_.CreateObject("Parent")->transform();
        parent_->SetPosition({5, -3, 2});
        parent_->SetRotation(engine::Quaternion::Euler(30, 45, 10));
        // With three different scale factors and a rotation about three axes, a setter that mixed
        // up local and world coordinates would shift the axes it has to keep.
        parent_->SetLocalScale({2, 0.5f, 3});
        child_ = &scene_.CreateObject("Child", parent_)->transform();
        // None of these start values equals the 1 or 2 that a setter writes, so in Self space a
        // setter that did nothing would fail the comparison.
        child_->SetLocalPosition({0.7f, 1.9f, -1.1f});
    }

    // Checks all three axes, the kept ones as well as the replaced. For the XZ row it expects x =
    // 1, the old y, and z = 2.
    void ExpectReplaced(const Vector3& before, const Vector3& after) const {
        const SetterCase& c = GetParam();
        for (int axis = 0; axis < 3; ++axis) {
            float expected = c.replaced[axis] ? c.values[axis] : before[axis];
            // The tolerance absorbs float rounding, since a world position passes through the
            // parent's rotation and scale on its way in and out.
            EXPECT_NEAR(after[axis], expected, 1e-4f) << "axis " << axis;
        }
    }

    engine::Scene scene_;
    Transform* parent_ = nullptr;
    Transform* child_ = nullptr;
};

TEST_P(TransformSetters, WorldSpaceKeepsTheOtherWorldCoordinates) {
    // The position is copied before the setter runs, because the kept axes are compared with it
    // afterwards.
    Vector3 before = child_->position();
    GetParam().set(*child_, Space::World);
    ExpectReplaced(before, child_->position());
}

TEST_P(TransformSetters, SelfSpaceKeepsTheOtherLocalCoordinates) {
    Vector3 before = child_->localPosition();
    GetParam().set(*child_, Space::Self);
    ExpectReplaced(before, child_->localPosition());
}

// Six rows run through both TEST_P bodies, giving twelve tests. The row name becomes the test name
// suffix, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Setters, TransformSetters,
    testing::Values(SetterCase{"X",
                               [](Transform& t, Space s) { TransformExtend::SetPosX(t, 1, s); },
                               {true, false, false},
                               {1, 0, 0}},
                    SetterCase{"Y",
                               [](Transform& t, Space s) { TransformExtend::SetPosY(t, 1, s); },
                               {false, true, false},
                               {0, 1, 0}},
                    SetterCase{"Z",
                               [](Transform& t, Space s) { TransformExtend::SetPosZ(t, 1, s); },
                               {false, false, true},
                               {0, 0, 1}},
                    SetterCase{"XY",
                               [](Transform& t, Space s) { TransformExtend::SetPosXY(t, 1, 2, s); },
                               {true, true, false},
                               {1, 2, 0}},
                    SetterCase{"XZ",
                               [](Transform& t, Space s) { TransformExtend::SetPosXZ(t, 1, 2, s); },
                               {true, false, true},
                               {1, 0, 2}},
                    SetterCase{"YZ",
                               [](Transform& t, Space s) { TransformExtend::SetPosYZ(t, 1, 2, s); },
                               {false, true, true},
                               {0, 1, 2}}),
    [](const testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

class WorldToGUI : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene_);
        // The screen is exactly half the 1080 x 1920 canvas on both axes, so one pixel is two
        // canvas units and the aspect ratios agree.
        engine::Screen::SetSize(540, 960);
        engine::SceneObject* o = scene_.CreateObject("Camera");
        o->transform().SetPosition({2, 6, -10});
        // Aiming the camera at lookPoint_ puts that point on the view axis, which is why it must
        // come out as (0, 0) on a canvas anchored at its centre.
        o->transform().LookAt(lookPoint_);
        camera_ = o->AddComponent<engine::Camera>();
    }

    engine::Scene scene_;
    const Vector3 lookPoint_{1, 0, 3};
    engine::Camera* camera_ = nullptr;
    const Vector2 canvas_{1080, 1920};
};

TEST_F(WorldToGUI, TheCameraLookPointIsTheCanvasCentre) {
    Vector2 gui = TransformExtend::WorldToGUI(lookPoint_, *camera_, canvas_);
    EXPECT_NEAR(gui.x, 0.0f, 1e-2f);
    EXPECT_NEAR(gui.y, 0.0f, 1e-2f);
}

TEST_F(WorldToGUI, ScreenCornersAreHalfTheCanvasFromTheCentre) {
    struct Corner {
        Vector2 pixel, gui;
    };
    // Expected values are pixel / screen * canvas - canvas / 2. For pixel (135, 720): 135 / 540 *
    // 1080 - 540 = -270 and 720 / 960 * 1920 - 960 = 480. That fourth point lies inside the screen
    // and catches a mapping that is right only at the edges.
    for (const Corner& c : {Corner{{540, 960}, {540, 960}}, Corner{{0, 0}, {-540, -960}},
                            Corner{{540, 0}, {540, -960}}, Corner{{135, 720}, {-270, 480}}}) {
        // The world point is derived from the pixel by the camera itself, so the test is a round
        // trip: WorldToGUI must lead back to the same place on the canvas.
        Vector3 world = camera_->ScreenToWorldPoint({c.pixel.x, c.pixel.y, 15});
        Vector2 gui = TransformExtend::WorldToGUI(world, *camera_, canvas_);
        // Half a canvas unit is a quarter of a screen pixel here, wider than in the centre test
        // because the point has been through both an unprojection and a projection.
        EXPECT_NEAR(gui.x, c.gui.x, 0.5f) << "pixel " << c.pixel.x << ", " << c.pixel.y;
        EXPECT_NEAR(gui.y, c.gui.y, 0.5f) << "pixel " << c.pixel.x << ", " << c.pixel.y;
    }
}

}  // namespace
