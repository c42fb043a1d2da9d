// Disc and ring drawing with the crossing-number hit test; see CircleImage.h.
#include "ui/CircleImage.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

// Builds a disc or ring from straight segments and tests hits against the same outline points.
// Update clamps the thickness and compares the current settings with those of the last build; a
// difference marks the vertices dirty. OnPopulateMesh then records the new settings and refills
// the outlines and the mesh. The hit test reads those stored outlines, so it follows the shape
// last built, not fields changed since.
SILK_COMPONENT(CircleImage);

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Edges of an outline crossed by the horizontal ray from `p` to +x.
int Crossings(const std::vector<engine::Vector2>& outline, bool closed, engine::Vector2 p) {
    const size_t n = outline.size();
    if (n < 2) return 0;
    // An open arc has no edge from its last point back to its first.
    const size_t edges = closed ? n : n - 1;
    int count = 0;
    for (size_t i = 0; i < edges; ++i) {
        const engine::Vector2 a = outline[i];
        const engine::Vector2 b = outline[(i + 1) % n];
        // Half-open in y so a vertex on the ray's line is counted once.
        if ((a.y > p.y) == (b.y > p.y)) continue;
        // The ends lie on different sides of the ray's line here, so b.y - a.y cannot be zero.
        const float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
        if (x > p.x) ++count;
    }
    return count;
}
}  // namespace

void CircleImage::Describe(engine::TypeBuilder<CircleImage>& t) {
    t.Base<BaseImage>()
        .Field("fillPercent", &CircleImage::fillPercent)
        .Field("fill", &CircleImage::fill)
        .Field("thickness", &CircleImage::thickness)
        .Field("segements", &CircleImage::segements);
}

CircleImage::Drawn CircleImage::Current() {
    Drawn d;
    d.fillPercent = fillPercent;
    d.thickness = thickness;
    d.fill = fill;
    d.segements = segements;
    if (engine::RectTransform* rt = rectTransform()) {
        d.width = rt->rect().width;
        d.pivotX = rt->pivot().x;
    }
    return d;
}

void CircleImage::Update() {
    const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
    // Clamped before the comparison, so an oversized thickness does not count as a change in every
    // frame.
    thickness = std::clamp(thickness, 0.0f, std::max(width * 0.5f, 0.0f));
    // The ring is re-tessellated only when something it depends on changed.
    if (Current() != drawn_) SetVerticesDirty();
}

CircleImage::Outline CircleImage::Shape() const {
    Outline o;
    const engine::RectTransform* rt = rectTransform();
    if (!rt || segements <= 0) return o;
    const engine::RectTransform::Rect r = rt->rect();
    const float outer = r.width * rt->pivot().x;
    // The same clamp the frame step applies, so a touch before the first frame sees the ring
    // that will be drawn.
    const float ring = std::clamp(thickness, 0.0f, std::max(r.width * 0.5f, 0.0f));
    const float inner = outer - ring;
    o.count = static_cast<int>(static_cast<float>(segements) * fillPercent);
    o.closed = fillPercent == 1.0f;
    if (o.count <= 0) return o;
    const float step = kTwoPi / static_cast<float>(segements);
    // Points of the outline: one per segment boundary; a closed circle reuses its first point.
    const int points = o.closed ? o.count : o.count + 1;
    for (int i = 0; i < points; ++i) {
        const float angle = step * static_cast<float>(i);
        const engine::Vector2 dir(std::cos(angle), std::sin(angle));
        o.outer.push_back(dir * outer);
        if (!fill) o.inner.push_back(dir * inner);
    }
    return o;
}

void CircleImage::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    drawn_ = Current();
    Outline shape = Shape();
    outterVertices = std::move(shape.outer);
    innerVertices = std::move(shape.inner);
    closed_ = shape.closed;
    const int count = shape.count;
    if (count <= 0 || outterVertices.empty()) return;
    engine::RectTransform* rt = rectTransform();
    const engine::RectTransform::Rect r = rt->rect();
    const int points = static_cast<int>(outterVertices.size());

    float u0, v0, u1, v1;
    OuterUv(u0, v0, u1, v1);
    const engine::Color c = color();
    auto uvOf = [&](engine::Vector2 p) {
        const float w = r.width != 0 ? r.width : 1.0f;
        const float h = r.height != 0 ? r.height : 1.0f;
        return engine::Vector2(u0 + (p.x - r.x) / w * (u1 - u0), v0 + (p.y - r.y) / h * (v1 - v0));
    };
    auto add = [&](engine::Vector2 p) { vh.AddVert({p.x, p.y, 0}, c, uvOf(p)); };

    if (fill) {
        add({0, 0});  // the fan's centre
        for (const engine::Vector2& p : outterVertices) add(p);
        for (int i = 0; i < count; ++i) {
            const int next = (closed_ && i == count - 1) ? 0 : i + 1;
            vh.AddTriangle(0, 1 + i, 1 + next);
        }
    } else {
        for (int i = 0; i < points; ++i) {
            add(innerVertices[i]);   // 2i
            add(outterVertices[i]);  // 2i + 1
        }
        for (int i = 0; i < count; ++i) {
            const int next = (closed_ && i == count - 1) ? 0 : i + 1;
            vh.AddTriangle(2 * i, 2 * i + 1, 2 * next + 1);
            vh.AddTriangle(2 * next + 1, 2 * next, 2 * i);
        }
    }
}

bool CircleImage::ContainsLocalPoint(engine::Vector2 local) const {
    // From the shape as it stands, not from the last built mesh: a ring never drawn yet (or
    // changed since its last draw) still answers for what it is.
    const Outline shape = Shape();
    const int crossings =
        Crossings(shape.outer, shape.closed, local) + Crossings(shape.inner, shape.closed, local);
    return crossings % 2 == 1;
}

bool CircleImage::IsRaycastLocationValid(engine::Vector2 screenPoint) const {
    if (!sprite) return true;
    const engine::RectTransform* rt = rectTransform();
    engine::Vector2 local;
    if (!rt ||
        !engine::RectTransform::ScreenPointToLocalPointInRectangle(*rt, screenPoint, local)) {
        return false;
    }
    return ContainsLocalPoint(local);
}
