// EventSystem: turns the pointer (engine::Input) into overlay events and answers the two
// questions the game asks: "is the finger over the interface?" and "is the interface taking
// input?".
//
// Each frame (as a SceneSystem, after the frame's tweens) it raycasts the pointer into the
// overlay and dispatches enter / exit, down / up / click, begin-drag / drag / end-drag and
// select / deselect to handler components (EventHandlers.h), bubbling to parents. A click is a
// down and an up over the same click handler without a drag in between; a press on something
// draggable becomes a drag once the pointer travels 10 pixels.
//
// The first Canvas that wakes in a scene registers the system with that scene (Scene::
// AddSystem); it leaves when the last such canvas is destroyed. Scene systems tick after the
// game's Update, so IsPointerOverGameObject does not wait for the tick: it raycasts the
// pointer position Input reports right now, which is correct at any point of the frame.
//
// Raycast order is topmost first: higher root-canvas sortingOrder, then later in draw order
// (deeper, later sibling). Hits count only for active, enabled graphics with raycastTarget
// whose rectangle holds the point, whose IsRaycastLocationValid agrees, that lie inside every
// Mask / RectMask2D above them and under no CanvasGroup with blocksRaycasts off.
//
// Depends on: Canvas, Graphic, Mask, RectMask2D, CanvasGroup, Input, Scene.
#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class Scene;

class EventSystem {
public:
    /// True when the pointer is over a graphic that catches touches (one RaycastAll at the
    /// pointer's current position; also true while input is switched off).
    static bool IsPointerOverGameObject();
    /// Switches overlay input off (nothing is dispatched, buttons do not react) and on. Turning
    /// it off ends a press in progress without a click.
    static void SetInputEnabled(bool enabled);
    static bool inputEnabled();
    /// Every graphic under the screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    /// The same into `out` (cleared first), for callers that keep the vector.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);

    /// The selected object (an input field being typed into), or null.
    static SceneObject* currentSelected();
    /// Selects `object` (null: none): the previous one gets OnDeselect, the new one OnSelect.
    static void SetSelected(SceneObject* object);

    /// Reads the pointer and dispatches this frame's events. The scene system calls it; tests
    /// may call it after feeding Input.
    static void Process();

    /// Called by canvases: the first awake canvas of a scene registers the system there, the
    /// last destroyed one removes it.
    static void CanvasAwoke(Scene* scene);
    static void CanvasDestroyed(Scene* scene);
    /// Forgets pointer state, selection and the input switch (tests, scene changes).
    static void Reset();
};

}  // namespace engine
