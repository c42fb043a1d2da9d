// RawImage: a texture drawn over the rectangle through a uv rectangle — pictures that are not
// sprites, such as a camera's render target shown in a panel.
//
// Depends on: Graphic, Texture.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& t);

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture);
    /// The part of the texture shown, in uv units (x, y, width, height); default all of it.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv);
    /// Sizes the rectangle to the texture's pixels (times the uv rectangle's size).
    void SetNativeSize();

    std::shared_ptr<const Texture> mainTexture() const override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<const Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
