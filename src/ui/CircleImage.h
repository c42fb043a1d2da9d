// CircleImage: a disc or ring drawn as segments, which catches touches only on what it draws.
//
// The outer radius is the rectangle's width × its pivot x (half the width for a centred pivot),
// the inner one outer − thickness. The shape covers fillPercent of the circle, from angle 0
// counter-clockwise, in whole segments of 2π / segements; only a full circle (fillPercent
// exactly 1) is closed. The outlines of the last drawn shape are kept in outterVertices and
// innerVertices. The hit test works from the shape's current fields, so it answers before the
// first draw too: a horizontal ray from the touch to the right crosses an odd number of outline
// edges exactly inside the outer outline and outside the inner one, so touches fall through the
// hole. Without a sprite the whole rectangle catches touches.
//
// Depends on: BaseImage, RectTransform.
#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "ui/BaseImage.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class CircleImage : public BaseImage {
public:
    float fillPercent = 1.0f;  ///< part of the full circle drawn, 0..1
    bool fill = true;          ///< a filled disc; false: a ring
    float thickness = 5;       ///< radial width of the ring, in canvas units
    int segements = 30;        ///< segments of the full circle
    std::vector<engine::Vector2> innerVertices;
    std::vector<engine::Vector2> outterVertices;

    static void Describe(engine::TypeBuilder<CircleImage>& t);

    void Update() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

    /// Whether a point in the rectangle's local space lies on the shape (the crossing test of
    /// the outlines its current fields give).
    bool ContainsLocalPoint(engine::Vector2 local) const;

private:
    struct Outline {
        std::vector<engine::Vector2> outer, inner;
        int count = 0;  // segments drawn
        bool closed = false;
    };
    /// The outlines the current fields and rectangle give (what the next draw will build).
    Outline Shape() const;
    struct Drawn {
        float fillPercent = -1, thickness = -1, width = -1, pivotX = -1;
        bool fill = false;
        int segements = -1;
        bool operator==(const Drawn&) const = default;
    };
    Drawn Current();
    Drawn drawn_;
    bool closed_ = false;  // the outlines of the last draw join back to their start
};
