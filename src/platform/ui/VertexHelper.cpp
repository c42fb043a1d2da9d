// Geometry buffer of a graphic; see VertexHelper.h.
#include "platform/ui/VertexHelper.h"

namespace engine {

// Collects the vertices and triangle indices of one mesh in two parallel-growing lists, which are
// emptied together so that no index outlives its vertex.
void VertexHelper::Clear() {
    verts_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(const Vector3& pos, const Color& c, const Vector2& uv) {
    verts_.push_back({pos, c, uv});
}

void VertexHelper::AddVert(const UIVertex& v) {
    verts_.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<uint32_t>(a));
    indices_.push_back(static_cast<uint32_t>(b));
    indices_.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    const int start = currentVertCount();
    for (int i = 0; i < 4; ++i) verts_.push_back(quad[i]);
    // The triangles share the diagonal between the first and third corners: with start = 8 they
    // are 8, 9, 10 and 10, 11, 8.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::PopulateUIVertex(UIVertex& v, int i) const {
    // An index out of range leaves v as the caller set it.
    if (i >= 0 && i < currentVertCount()) v = verts_[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int i) {
    if (i >= 0 && i < currentVertCount()) verts_[static_cast<size_t>(i)] = v;
}

}  // namespace engine
