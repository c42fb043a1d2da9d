// GLSL ES 3.00 sources of the built-in shaders (after the "#version" line ShaderProgram adds).
// A skinned program is the same source with "#define SKINNED" in front.
#pragma once

namespace engine::shadersources {

extern const char* const kSurfaceVertex;  ///< Standard, Unlit, Particles, Net
extern const char* const kStandardFragment;
extern const char* const kUnlitFragment;  ///< Unlit and UnlitTransparent
extern const char* const kParticlesFragment;
extern const char* const kNetFragment;
extern const char* const kSkyboxVertex;
extern const char* const kSkyboxFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace engine::shadersources
