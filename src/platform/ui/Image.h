// Image: a sprite drawn over the rectangle, in one of three ways.
//
//   Simple   the sprite stretched over the rectangle (preserveAspect: fitted inside it)
//   Sliced   nine-slice: corners at their pixel size (sprite border / pixelsPerUnit × 100 per
//            canvas unit), edges and centre stretched; fillCenter false leaves the centre out
//   Filled   part of the sprite, fillAmount 0..1, by fillMethod: Horizontal / Vertical from
//            fillOrigin (0 = left / bottom, 1 = right / top), Radial90 around a corner
//            (origin 0..3 = bottom-left, top-left, top-right, bottom-right), Radial180 around
//            an edge's middle (0..3 = bottom, left, top, right), Radial360 around the centre
//            starting at an edge (0..3 = bottom, right, top, left); fillClockwise picks the
//            direction of the sweep.
//
// Without a sprite the image draws its colour over the rectangle (white texture).
//
// Depends on: Graphic, Sprite, Texture.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    static void Describe(TypeBuilder<Image>& t);

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    /// 0..1 (clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);

    /// Sizes the rectangle to the sprite's pixel size (at 100 pixels per unit: pixels are
    /// canvas units). Nothing without a sprite.
    void SetNativeSize();

    std::shared_ptr<const Texture> mainTexture() const override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void GenerateSimple(VertexHelper& vh, const Rect& r);
    void GenerateSliced(VertexHelper& vh, const Rect& r);
    void GenerateFilled(VertexHelper& vh, const Rect& r);
    Rect DrawingRect(const Rect& r) const;

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
};

}  // namespace engine
