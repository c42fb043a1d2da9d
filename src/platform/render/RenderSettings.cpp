// RenderSettings defaults.
#include "platform/render/RenderSettings.h"

#include "platform/render/Material.h"

namespace engine {

// Puts every setting back to the value its initialiser in the header gives, so a default changed
// in one place must be changed in both.
void RenderSettings::Reset() {
    ambientSkyColor = Color(0.50f, 0.56f, 0.66f);
    ambientGroundColor = Color(0.30f, 0.27f, 0.25f);
    skybox.reset();
    fog = false;
    fogColor = Color(0.80f, 0.87f, 0.95f);
    fogStartDistance = 30.0f;
    fogEndDistance = 90.0f;
    shadowDistance = 40.0f;
    minShadowCasterSize = 0.6f;
    shadowMapSize = 1024;
    mergeSmallDraws = true;
    mergeMaxTriangles = 512;
}

}  // namespace engine
