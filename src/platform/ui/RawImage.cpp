// A texture over the rectangle through a uv rectangle; see RawImage.h.
#include "platform/ui/RawImage.h"

#include "platform/content/Resources.h"
#include "platform/render/Texture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Draws one quad whose corners take their uvs from uvRect_, so a change of that field shows only
// after a rebuild, which its setter requests. The mesh and the texture reach the renderer
// separately, through OnPopulateMesh and mainTexture.
SILK_COMPONENT(RawImage);

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Base<Graphic>().Field("texture", &RawImage::texture_).Field("uvRect", &RawImage::uvRect_);
}

void RawImage::SetTexture(std::shared_ptr<const Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect uv) {
    if (uv == uvRect_) return;
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // A 256 pixel wide texture with a uv width of 0.5 gives a width of 128. The size is set
    // through the anchors in force, which stay as they are.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                  static_cast<float>(texture_->width()) * uvRect_.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                  static_cast<float>(texture_->height()) * uvRect_.height);
}

std::shared_ptr<const Texture> RawImage::mainTexture() const {
    return texture_ ? texture_ : Texture::White();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Color c = color();
    const Rect uv = uvRect_;
    // Corners pair low with low and high with high, so a negative uv width mirrors the picture: x
    // 1 with width -1 puts u = 1 on the left and u = 0 on the right.
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace engine
