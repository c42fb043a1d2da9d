// Rectangle layout inside the parent rectangle; see RectTransform.h.
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Derives sizes on demand and stores positions. rect() climbs the parent chain and computes a size
// from anchors and sizeDelta, while ApplyLayout writes the matching local position into the
// Transform. Setters that can alter the size or pivot push new positions down the subtree. The
// static functions go the other way, from a screen point back to local space.
SILK_COMPONENT(RectTransform);

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("pivot", &RectTransform::pivot_);
}

namespace {

// The pivot is the local origin: size 200 × 100 with pivot (0.5, 0) gives x -100, y 0.
Rect RectFor(Vector2 size, Vector2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// sizeDelta is added to the span of the anchors: anchors 0 and 1 in a parent 400 wide with
// sizeDelta -20 give 380. With equal anchors it is the size itself.
Vector2 SizeIn(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta) {
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parent.width,
            sizeDelta.y + (anchorMax.y - anchorMin.y) * parent.height};
}

}  // namespace

// Looks at the direct parent only; a plain Transform in between makes this rectangle a root.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    if (!parent) return RectFor(sizeDelta_, pivot_);
    return RectFor(SizeIn(parent->rect(), anchorMin_, anchorMax_, sizeDelta_), pivot_);
}

// With a parent at x -200 and 400 wide, both anchors at 1 and anchoredPosition -10, x becomes -200
// + 400 - 10 = 190.
Vector2 RectTransform::LayoutPosition(const Rect& parent) const {
    // The anchor reference point: the point of the anchor box the pivot picks.
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {parent.x + ax * parent.width + anchoredPosition_.x,
            parent.y + ay * parent.height + anchoredPosition_.y};
}

void RectTransform::ApplyLayout() {
    const RectTransform* parent = parentRect();
    // A root keeps the local position it has; its anchoredPosition moves nothing.
    if (!parent) return;
    const Vector2 p = LayoutPosition(parent->rect());
    const Vector3& current = transform().localPosition();
    // Unchanged positions are not written: writing dirties the world cache of the subtree.
    if (current.x != p.x || current.y != p.y) transform().SetLocalPosition({p.x, p.y, current.z});
}

void RectTransform::ApplyLayoutRecursive() {
    ApplyLayout();
    ApplyLayoutRecursive(rect());
}

void RectTransform::ApplyLayoutRecursive(const Rect& self) {
    Transform& t = transform();
    const int n = t.childCount();
    for (int i = 0; i < n; ++i) {
        Transform* child = t.GetChild(i);
        RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
        // The descent can stop here: rectangles below a plain child have no parent rectangle to
        // follow.
        if (!rt) continue;
        const Vector2 p = rt->LayoutPosition(self);
        const Vector3& current = child->localPosition();
        if (current.x != p.x || current.y != p.y) child->SetLocalPosition({p.x, p.y, current.z});
        // The child's rectangle is worked out from `self`, since calling its rect() would climb
        // all the ancestors again at each level.
        rt->ApplyLayoutRecursive(
            RectFor(SizeIn(self, rt->anchorMin_, rt->anchorMax_, rt->sizeDelta_), rt->pivot_));
    }
}

// The order in which parent and child wake does not matter for the position, as rect() reads
// layout fields and not applied positions.
void RectTransform::Awake() {
    ApplyLayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    ApplyLayoutRecursive();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    ApplyLayoutRecursive();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    ApplyLayoutRecursive();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    // The children need no new layout: their positions are relative to this pivot, and the size
    // has not changed.
    ApplyLayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    ApplyLayoutRecursive();
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
            anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite edge must stay put, so size and position change together. With sizeDelta 100,
    // pivot 0.5 and anchoredPosition 0, moving the low edge from -50 to -30 gives size 80 and
    // position 10; offsetMax remains 50.
    const Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vector2(d.x * (1 - pivot_.x), d.y * (1 - pivot_.y));
    ApplyLayoutRecursive();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vector2(d.x * pivot_.x, d.y * pivot_.y);
    ApplyLayoutRecursive();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = parentRect();
    const Rect pr = parent ? parent->rect() : Rect{};
    if (axis == Axis::Horizontal) {
        // Inverse of SizeIn: a width of 300 with anchors 0 and 1 in a parent 400 wide needs
        // sizeDelta -100. Without a parent rectangle the anchor term is zero.
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * pr.width;
    } else {
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * pr.height;
    }
    ApplyLayoutRecursive();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                       Vector2 screenPoint, Vector2& localPoint) {
    // The overlay looks straight down the z axis: find the local (x, y) on the rectangle's
    // plane whose world x, y is the screen point (world z does not matter).
    const Matrix4x4& m = rect.transform().localToWorldMatrix();
    const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    const float det = a * d - b * c;
    // A zero scale or a rectangle seen edge-on has no inverse; localPoint is then left unwritten.
    if (std::fabs(det) < 1e-12f) return false;
    const float px = screenPoint.x - m(0, 3);
    const float py = screenPoint.y - m(1, 3);
    // Inverse of the 2 × 2 part after removing the translation. With scale 2 and translation (100,
    // 50), the point (120, 60) gives (10, 5).
    localPoint = {(d * px - b * py) / det, (a * py - c * px) / det};
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    return rect.rect().Contains(local);
}

}  // namespace engine
