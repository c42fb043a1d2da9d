// BaseImage: the plain sprite image of the game's own overlay pieces — a sprite stretched over
// the rectangle in the image colour. CircleImage builds its ring on it.
//
// Depends on: engine Graphic, Sprite.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class BaseImage : public engine::Graphic {
public:
    std::shared_ptr<const engine::Sprite> sprite;

    static void Describe(engine::TypeBuilder<BaseImage>& t);

    std::shared_ptr<const engine::Texture> mainTexture() const override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;

protected:
    /// The sprite's uv rectangle (u0, v0, u1, v1); the whole texture without a sprite.
    void OuterUv(float& u0, float& v0, float& u1, float& v1) const;
};
