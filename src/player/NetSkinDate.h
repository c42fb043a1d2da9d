// NetSkinDate: on a web-skin model ("Net/Skin/<key>"), the material of the shot's ball and
// strand and the tint of its impact particles.
#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

class NetSkinDate : public engine::Component {
public:
    std::shared_ptr<const engine::Material> skinMaterial;
    engine::Color skinEffectColor{1, 1, 1, 1};

    static void Describe(engine::TypeBuilder<NetSkinDate>& t);
};
