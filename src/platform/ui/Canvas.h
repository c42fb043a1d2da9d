// Canvas: the root of an overlay tree, drawn over the 3D picture in screen space.
//
// The canvas scales a layout made for `referenceResolution` (1080 × 1920) to the screen: the
// scale factor is the log-lerp between width / refWidth and height / refHeight by
// matchWidthOrHeight (0 = follow the width, 1 = follow the height). The canvas object's
// RectTransform then covers the screen in canvas units (screen size / scaleFactor), its
// Transform sits at the screen centre with that scale, so overlay world space is screen pixels
// (bottom-left origin) everywhere below it.
//
// A root canvas (no Canvas above it) is drawn and hit-tested by sortingOrder, higher on top; a
// canvas nested inside another is drawn as part of its root's tree, in hierarchy order.
// The first canvas that wakes in a scene registers the overlay's event system with the scene.
//
// Depends on: RectTransform, Screen, EventSystem (registration), Component.
#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace engine {

class RectTransform;
template <class T>
class TypeBuilder;

class Canvas : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& t);

    /// Draw and hit-test order among root canvases; higher is drawn later (on top).
    int sortingOrder = 0;
    /// The layout's design size in canvas units.
    Vector2 referenceResolution{1080, 1920};
    /// 0 = scale with the screen width, 1 = with the height; between: log-lerp.
    float matchWidthOrHeight = 0;

    /// Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    /// The scale factor for a screen of that size (the same rule, any size).
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    /// True when no Canvas sits above this one.
    bool isRootCanvas() const;
    /// The topmost canvas of this tree (itself when it is a root).
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;

    /// Sizes and places the root rectangle for a surface of that many pixels (default: the
    /// Screen) and lays out the tree below it. Hit tests lay out for the Screen, drawing for
    /// the size it is given; the app keeps the two equal.
    void UpdateLayout();
    void UpdateLayout(float screenWidth, float screenHeight);
    /// The same for every enabled root canvas.
    static void UpdateAllLayouts();
    static void UpdateAllLayouts(float screenWidth, float screenHeight);

    /// Enabled canvases (all, nested ones included), in the order they were enabled. Valid for
    /// the current call only.
    static const std::vector<Canvas*>& enabledCanvases();
    /// Enabled root canvases ordered by sortingOrder (stable: earlier enabled first), i.e.
    /// in draw order. Valid for the current call only.
    static const std::vector<Canvas*>& SortedRootCanvases();

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool registeredWithScene_ = false;
};

}  // namespace engine
