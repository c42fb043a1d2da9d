// Light registration and the scene light lookup.
#include "platform/render/Light.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Registers the Light component and tracks enabled lights in a shared list. OnEnable appends,
// OnDisable removes, and main() returns the first entry that still resolves and is active, so
// enabling order decides which light wins.
SILK_COMPONENT(Light);
SILK_ENUM(LightType, {{"Directional", 0}});
SILK_ENUM(LightShadows, {{"None", 0}, {"Hard", 1}, {"Soft", 2}});

namespace {
std::vector<Ref<Light>>& EnabledLights() {
    static std::vector<Ref<Light>> lights;
    return lights;
}
}  // namespace

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("shadows", &Light::shadows);
    t.Field("shadowStrength", &Light::shadowStrength);
}

Light* Light::main() {
    for (const Ref<Light>& ref : EnabledLights()) {
        Light* light = ref.Get();
        // An inactive or dead entry is passed over, letting the next light take its place.
        if (light && light->isActiveAndEnabled()) return light;
    }
    return nullptr;
}

void Light::OnEnable() {
    EnabledLights().push_back(Ref<Light>(this));
}

void Light::OnDisable() {
    auto& lights = EnabledLights();
    // Also drops references that no longer resolve, keeping main()'s scan short.
    lights.erase(std::remove_if(lights.begin(), lights.end(),
                                [this](const Ref<Light>& l) { return !l || l.Get() == this; }),
                 lights.end());
}

}  // namespace engine
