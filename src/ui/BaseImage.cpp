// The plain sprite image; see BaseImage.h.
#include "ui/BaseImage.h"

#include "platform/render/Texture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

// Draws one sprite as a four-cornered quad over the object's rectangle. The texture comes from
// mainTexture and the matching uv corners from OuterUv; both have a fallback, so the quad is still
// built without a sprite, in the plain image colour.
SILK_COMPONENT(BaseImage);

void BaseImage::Describe(engine::TypeBuilder<BaseImage>& t) {
    t.Base<engine::Graphic>().Field("sprite", &BaseImage::sprite);
}

std::shared_ptr<const engine::Texture> BaseImage::mainTexture() const {
    if (sprite && sprite->texture()) return sprite->texture();
    return engine::Graphic::mainTexture();
}

void BaseImage::OuterUv(float& u0, float& v0, float& u1, float& v1) const {
    u0 = v0 = 0;
    u1 = v1 = 1;
    if (!sprite) return;
    const engine::Vector4 uv = sprite->outerUV();
    u0 = uv.x;
    v0 = uv.y;
    u1 = uv.z;
    v1 = uv.w;
}

void BaseImage::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::RectTransform::Rect r = rt->rect();
    float u0, v0, u1, v1;
    OuterUv(u0, v0, u1, v1);
    const engine::Color c = color();
    // The corners go round the rectangle in order, so vertices 0 and 2 are opposite and the two
    // triangles below share that diagonal.
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {u0, v0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {u0, v1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {u1, v1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {u1, v0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}
