// Pointer event data, raycast results and the handler interfaces of the overlay's events.
//
// A component that wants an event derives from Component and the handler interface; the event
// system finds handlers by dynamic_cast on the components of the hit object, bubbling up to
// its parents (the first object up the tree with a handler of that kind receives it).
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class Graphic;

/// What a pointer event knows. Handlers get it for the current call; do not keep it.
struct PointerEventData {
    Vector2 position;                  ///< screen pixels, bottom-left origin
    Vector2 pressPosition;             ///< where the press began
    Vector2 delta;                     ///< movement since the last frame, pixels
    Ref<SceneObject> pointerEnter;     ///< the object the pointer is over (handler of enter)
    Ref<SceneObject> pointerPress;     ///< the object that received the down (handler of down)
    Ref<SceneObject> rawPointerPress;  ///< the object hit at the press, handler or not
    Ref<SceneObject> pointerDrag;      ///< the object receiving drag events
    bool dragging = false;
    bool eligibleForClick = false;  ///< the press has not turned into a drag
    int clickCount = 0;
    bool used = false;  ///< a handler may mark the event as consumed
};

/// One graphic under a screen point. Pointers are valid for the current call only.
struct RaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  ///< of the root canvas
    int depth = 0;         ///< draw position inside its canvas (higher is on top)
    Vector2 screenPosition;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
/// Selection (input fields): a press selects the pressed object (or none); SetSelected too.
/// The event data then carries the pointer as it is.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(PointerEventData&) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(PointerEventData&) = 0;
};

}  // namespace engine
