// RenderSettings: scene-wide look — ambient light, sky box, fog and shadow reach. Plain static
// values the game sets per level ("the scene's sky box = skybox"); read by the pipeline each
// frame.
//
// Depends on: Material (the sky box is one, shader "Skybox").
#pragma once

#include <memory>

#include "platform/math/Color.h"

namespace engine {

class Material;

class RenderSettings {
public:
    /// Ambient light from above (surfaces facing up) and from below (facing down); blended by
    /// the surface's facing.
    static inline Color ambientSkyColor = Color(0.50f, 0.56f, 0.66f);
    static inline Color ambientGroundColor = Color(0.30f, 0.27f, 0.25f);
    /// Drawn behind everything by cameras that clear to Skybox. Null: the built-in gradient.
    static inline std::shared_ptr<const Material> skybox;
    static inline bool fog = false;
    static inline Color fogColor = Color(0.80f, 0.87f, 0.95f);
    static inline float fogStartDistance = 30.0f;  ///< World units from the camera.
    static inline float fogEndDistance = 90.0f;
    /// How far from the camera shadows reach, in world units (the shadow map covers this).
    static inline float shadowDistance = 40.0f;
    /// Draws whose bounds are smaller than this on every side (world units) cast no shadow:
    /// clothing pieces and trinkets sit inside their wearer's shadow anyway.
    static inline float minShadowCasterSize = 0.6f;
    /// Consecutive draws in a pass that would bind the same state (same material, no bones,
    /// no outline, each of at most `mergeMaxTriangles`) go to GL as one mesh built in world
    /// space that frame; the picture is the same, the draw calls fewer. Off draws each alone.
    static inline bool mergeSmallDraws = true;
    static inline int mergeMaxTriangles = 512;
    /// Shadow map width and height in texels.
    static inline int shadowMapSize = 1024;

    /// Back to the defaults above (tests; a level that sets nothing).
    static void Reset();
};

}  // namespace engine
