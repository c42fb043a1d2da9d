// VertexHelper: the geometry a Graphic builds, in the local space of its RectTransform
// (origin at the pivot, canvas units). Vertices and triangle indices; the overlay renderer
// transforms them to screen pixels each frame.
//
// Depends on: math only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

struct UIVertex {
    Vector3 position;  ///< local to the RectTransform (pivot origin), canvas units
    Color color;
    Vector2 uv;  ///< texture coordinates, (0, 0) = bottom-left of the texture
};

class VertexHelper {
public:
    /// Empties the mesh; the storage is kept for the next build.
    void Clear();
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const Vector3& pos, const Color& c, const Vector2& uv);
    void AddVert(const UIVertex& v);
    /// A triangle of three vertex indices (counter-clockwise or not: nothing is culled).
    void AddTriangle(int a, int b, int c);
    /// Four vertices (bottom-left, top-left, top-right, bottom-right) and their two triangles.
    void AddUIVertexQuad(const UIVertex quad[4]);
    void PopulateUIVertex(UIVertex& v, int i) const;
    void SetUIVertex(const UIVertex& v, int i);

    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
