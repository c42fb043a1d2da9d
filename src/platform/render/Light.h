// Light: the scene's directional light (the sun). The first enabled light in an active object
// lights everything; it shines along its object's forward axis.
//
// Authored: {"Light": {"color": [1, 0.96, 0.9], "intensity": 1.1, "shadows": "Soft"}}.
//
// Depends on: Component.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class LightType { Directional };
/// None: no shadow map. Hard and Soft both cast shadows (filtered alike).
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;  ///< Multiplies the colour.
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;  ///< 0 no darkening, 1 shadowed parts get ambient only.

    bool castsShadows() const { return shadows != LightShadows::None && shadowStrength > 0.0f; }

    /// The light that lights the scene: the first enabled one, or null. Do not keep it.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<Light>& t);
};

}  // namespace engine
