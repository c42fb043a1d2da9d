// A scene with one root canvas on a chosen screen size, and helpers to add overlay rectangles
// and to tap the pointer through a real frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::Scene::SetCurrent(&scene);
        canvasObject = scene.CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::TweenManager::Get().KillAll();
        engine::Scene::SetCurrent(nullptr);
        engine::Screen::SetSize(540, 960);
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }

public:  // table-driven cases reach the helpers from plain functions
    /// A rectangle under `parent` (the canvas when null) with centred anchors.
    engine::RectTransform* AddRect(const std::string& name, engine::Vector2 position,
                                   engine::Vector2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o =
            scene.CreateObject(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }

    /// One frame with one pointer event at a screen pixel (no event when `feed` is null).
    void Frame(void (*feed)(float, float), engine::Vector2 at) {
        engine::Input::BeginFrame();
        if (feed) feed(at.x, at.y);
        scene.Tick(1.0f / 60);
    }
    void Down(engine::Vector2 at) { Frame(&engine::Input::PointerDown, at); }
    void Move(engine::Vector2 at) { Frame(&engine::Input::PointerMove, at); }
    void Up(engine::Vector2 at) { Frame(&engine::Input::PointerUp, at); }
    void Idle() { Frame(nullptr, {}); }
    void Tap(engine::Vector2 at) {
        Down(at);
        Up(at);
    }

    engine::Scene scene;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
