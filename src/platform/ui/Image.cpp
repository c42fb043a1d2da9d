// Simple, sliced and filled sprite drawing; see Image.h.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Resources.h"
#include "platform/render/Texture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace engine {

SILK_COMPONENT(Image);
SILK_ENUM(Image::Type, {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
SILK_ENUM(
    Image::FillMethod,
    {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("fillCenter", &Image::fillCenter_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("fillOrigin", &Image::fillOrigin_);
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}
void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool fill) {
    fillCenter_ = fill;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

std::shared_ptr<const Texture> Image::mainTexture() const {
    if (sprite_ && sprite_->texture()) return sprite_->texture();
    return Texture::White();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    const float unitsPerPixel = 100.0f / sprite_->pixelsPerUnit();
    const Rect r = sprite_->rect();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.width * unitsPerPixel);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.height * unitsPerPixel);
    SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = DrawingRect(rt->rect());
    switch (type_) {
        case Type::Simple:
            GenerateSimple(vh, r);
            break;
        case Type::Sliced:
            GenerateSliced(vh, r);
            break;
        case Type::Filled:
            GenerateFilled(vh, r);
            break;
    }
}

Rect Image::DrawingRect(const Rect& r) const {
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced) return r;
    const Rect s = sprite_->rect();
    if (s.width <= 0 || s.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    // Fit the sprite's shape inside the rectangle, placed by the pivot like the rectangle is.
    const RectTransform* rt = rectTransform();
    const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
    const float spriteAspect = s.width / s.height;
    Rect out = r;
    if (r.width / r.height > spriteAspect) {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

namespace {

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

UvRect OuterUv(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return {};
    const Vector4 uv = sprite->outerUV();
    return {uv.x, uv.y, uv.z, uv.w};
}

// A quad over [x0, x1] × [y0, y1] with the matching uv box.
void AddQuad(VertexHelper& vh, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
             float v1, Color c) {
    const int start = vh.currentVertCount();
    vh.AddVert({x0, y0, 0}, c, {u0, v0});
    vh.AddVert({x0, y1, 0}, c, {u0, v1});
    vh.AddVert({x1, y1, 0}, c, {u1, v1});
    vh.AddVert({x1, y0, 0}, c, {u1, v0});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Maps a local point of rectangle `r` to the uv box `uv` linearly.
Vector2 UvAt(const Rect& r, const UvRect& uv, Vector2 p) {
    const float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    const float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.u0 + (uv.u1 - uv.u0) * tx, uv.v0 + (uv.v1 - uv.v0) * ty};
}

constexpr float kDegToRad = 0.017453292519943295f;

// Where the ray from `c` at `angleDeg` leaves the rectangle (c is inside or on its edge).
Vector2 EdgePoint(const Rect& r, Vector2 c, float angleDeg) {
    const float dx = std::cos(angleDeg * kDegToRad);
    const float dy = std::sin(angleDeg * kDegToRad);
    float t = INFINITY;
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (!std::isfinite(t)) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// The part of `r` swept by a ray turning around `c` from `startDeg` through `sweepDeg`
// (negative: clockwise), as a fan from `c`. The region is star-shaped around c, so the fan
// covers it exactly: c, the ray's first edge point, every corner passed, the last edge point.
void AddSector(VertexHelper& vh, const Rect& r, const UvRect& uv, Vector2 c, float startDeg,
               float sweepDeg, Color color) {
    if (std::fabs(sweepDeg) < 1e-4f || r.width <= 0 || r.height <= 0) return;
    const float dir = sweepDeg < 0 ? -1.0f : 1.0f;
    const float span = std::fabs(sweepDeg);
    struct Corner {
        float along;
        Vector2 p;
    };
    Corner corners[4];
    int count = 0;
    const Vector2 rectCorners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& p : rectCorners) {
        const Vector2 d = p - c;
        if (d.sqrMagnitude() < 1e-8f) continue;  // the centre itself (quarter fills)
        float along = (std::atan2(d.y, d.x) / kDegToRad - startDeg) * dir;
        along = std::fmod(along, 360.0f);
        if (along < 0) along += 360.0f;
        if (along > 1e-3f && along < span - 1e-3f) corners[count++] = {along, p};
    }
    for (int i = 1; i < count; ++i) {  // at most four: insertion sort
        for (int j = i; j > 0 && corners[j - 1].along > corners[j].along; --j) {
            std::swap(corners[j - 1], corners[j]);
        }
    }

    const int first = vh.currentVertCount();
    auto add = [&](Vector2 p) { vh.AddVert({p.x, p.y, 0}, color, UvAt(r, uv, p)); };
    add(c);
    add(EdgePoint(r, c, startDeg));
    for (int i = 0; i < count; ++i) add(corners[i].p);
    add(EdgePoint(r, c, startDeg + sweepDeg));
    const int rim = vh.currentVertCount() - first - 1;
    for (int i = 1; i < rim; ++i) vh.AddTriangle(first, first + i, first + i + 1);
}

}  // namespace

void Image::GenerateSimple(VertexHelper& vh, const Rect& r) {
    const UvRect uv = OuterUv(sprite_);
    AddQuad(vh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.u0, uv.v0, uv.u1, uv.v1, color());
}

void Image::GenerateSliced(VertexHelper& vh, const Rect& r) {
    if (!sprite_ || sprite_->border() == Vector4::zero()) {
        GenerateSimple(vh, r);
        return;
    }
    const Vector4 outer = sprite_->outerUV();
    const Vector4 inner = sprite_->innerUV();
    // Borders in canvas units; squeezed in proportion when the rectangle is smaller than them.
    const float unitsPerPixel = 100.0f / sprite_->pixelsPerUnit();
    Vector4 b = sprite_->border() * unitsPerPixel;
    const float bw = b.x + b.z, bh = b.y + b.w;
    if (bw > r.width && bw > 0) {
        const float k = r.width / bw;
        b.x *= k;
        b.z *= k;
    }
    if (bh > r.height && bh > 0) {
        const float k = r.height / bh;
        b.y *= k;
        b.w *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    const Color c = color();
    for (int ix = 0; ix < 3; ++ix) {
        for (int iy = 0; iy < 3; ++iy) {
            if (ix == 1 && iy == 1 && !fillCenter_) continue;
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            AddQuad(vh, xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy], us[ix + 1],
                    vs[iy + 1], c);
        }
    }
}

void Image::GenerateFilled(VertexHelper& vh, const Rect& r) {
    const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
    if (amount <= 0) return;
    const UvRect uv = OuterUv(sprite_);
    const Color c = color();
    const int origin = fillOrigin_;

    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = r;
        UvRect partUv = uv;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.width = r.width * amount;
            if (origin == 1) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * amount;
            if (origin == 1) part.y = r.yMax() - part.height;
        }
        const Vector2 uvMin = UvAt(r, uv, part.min());
        const Vector2 uvMax = UvAt(r, uv, part.max());
        partUv = {uvMin.x, uvMin.y, uvMax.x, uvMax.y};
        AddQuad(vh, part.xMin(), part.yMin(), part.xMax(), part.yMax(), partUv.u0, partUv.v0,
                partUv.u1, partUv.v1, c);
        return;
    }

    // Radial fills: a centre, the angle the sweep starts at, and how far it turns.
    // Angles are degrees counter-clockwise from +x.
    const float cw = fillClockwise_ ? -1.0f : 1.0f;
    Vector2 centre;
    float start = 0;
    float full = 0;
    if (fillMethod_ == FillMethod::Radial360) {
        // Origin 0..3: the sweep starts pointing at the bottom, right, top or left edge.
        static constexpr float kStart[4] = {-90, 0, 90, 180};
        centre = r.center();
        start = kStart[std::clamp(origin, 0, 3)];
        full = 360;
    } else if (fillMethod_ == FillMethod::Radial180) {
        // Origin 0..3: the centre is the middle of the bottom, left, top or right edge, and
        // the sweep covers the half of the rectangle on the inside of that edge.
        static constexpr float kOutward[4] = {-90, 180, 90, 0};
        const int o = std::clamp(origin, 0, 3);
        const Vector2 mids[4] = {{r.center().x, r.yMin()},
                                 {r.xMin(), r.center().y},
                                 {r.center().x, r.yMax()},
                                 {r.xMax(), r.center().y}};
        centre = mids[o];
        start = kOutward[o] + (fillClockwise_ ? -90.0f : 90.0f);
        full = 180;
    } else {
        // Radial90, origin 0..3: the centre is the bottom-left, top-left, top-right or
        // bottom-right corner; the quarter turn runs between that corner's two edges.
        static constexpr float kLow[4] = {0, -90, 180, 90};
        const int o = std::clamp(origin, 0, 3);
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        centre = corners[o];
        start = fillClockwise_ ? kLow[o] + 90 : kLow[o];
        full = 90;
    }
    AddSector(vh, r, uv, centre, start, cw * full * amount, c);
}

}  // namespace engine
