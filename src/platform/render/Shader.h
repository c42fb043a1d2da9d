// Shader: one of the engine's built-in GLSL ES 3.00 shaders, looked up by the name a material
// gives ("Standard", "Unlit", "UnlitTransparent", "Particles", "Net", "Skybox").
//
// The sources live in C++ string literals (ShaderSources.cpp) so a build never misses a file
// at run time. Each shader lists the material properties it reads, with their defaults; a
// property is a uniform of the same name ("_Color" is `uniform vec4 _Color`), a texture
// property is a sampler2D with "<name>_ST" (tiling xy, offset zw) beside it where the shader
// uses tiling. Every shader has a plain and a skinned program (the latter adds a bone
// palette), all compiled by WarmUp before the first frame draws. Two hidden shaders
// ("Hidden/Outline", "Hidden/ShadowCaster") serve the pipeline's outline and shadow passes.
//
// Depends on: ShaderProgram, Material (property kinds), GL ES 3 (in the .cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"

namespace engine {

class ShaderProgram;

/// Which faces a shader draws.
enum class CullMode { Back, Front, Off };

/// The most bones a skinned draw may use (the palette's uniform array size).
constexpr int kMaxBones = 64;
/// The texture unit the shadow map is bound to; material textures take units from 0.
constexpr int kShadowMapUnit = 7;

class Shader {
public:
    struct PropertyInfo {
        std::string name;
        Material::Property::Kind kind;
        Vector4 defaultValue;         ///< float in x, colour as (r, g, b, a)
        std::string tilingName = {};  ///< textures: "<name>_ST" (tiling xy, offset zw)
    };

    /// Uniform locations of one built program, looked up once after it links.
    struct Locations {
        int viewProjection = -1, model = -1, normalMatrix = -1, bones = -1, cameraPosition = -1;
        int lightDirection = -1, lightColor = -1, ambientSky = -1, ambientGround = -1;
        int shadowMatrix = -1, shadowMap = -1, shadowStrength = -1, shadowTexel = -1;
        int fogColor = -1, fogParams = -1, inverseViewProjection = -1, hasMainTex = -1;
        std::vector<int> properties;  ///< parallel to Shader::properties(); -1 when unused
        std::vector<int> textureSt;   ///< "<name>_ST" per property (textures only)
    };

    /// The built-in shader of that name, or null.
    static const Shader* Find(const std::string& name);
    /// The shader used when a material names an unknown one ("Standard").
    static const Shader& Default();
    static const Shader& Outline();
    static const Shader& ShadowCaster();
    static const Shader& Skybox();

    /// Builds the plain and skinned programs of every built-in shader (and looks up their
    /// uniforms) in the current GL context, so that no later draw compiles one. Runs once per
    /// context: the renderer calls it at the start of each frame, and after the first it costs
    /// a comparison. A program that does not build is logged once and stays unbuilt.
    static void WarmUp();

    const std::string& name() const { return name_; }
    int defaultQueue() const { return defaultQueue_; }
    CullMode cull() const { return cull_; }
    /// Reads the light, ambient, shadow map and fog uniforms.
    bool isLit() const { return lit_; }
    /// Blends additively when the material's "_Additive" is 1 (the particle shader).
    bool blendsByAdditive() const { return additiveProperty_; }
    const std::vector<PropertyInfo>& properties() const { return properties_; }
    /// The property's entry, or null when this shader does not read it.
    const PropertyInfo* FindProperty(const std::string& property) const;

    /// Makes the plain or skinned program current (compiling it at first use) and returns it
    /// with its uniform locations; null when it does not build (logged once by ShaderProgram).
    /// Needs a current GL context.
    ShaderProgram* Use(bool skinned, const Locations** locations) const;

private:
    static const std::vector<std::unique_ptr<Shader>>& Table();
    Shader(std::string name, const char* vertex, const char* fragment, int queue, CullMode cull,
           bool lit, bool additive, std::vector<PropertyInfo> properties);

    std::string name_;
    const char* vertexSource_;
    const char* fragmentSource_;
    int defaultQueue_;
    CullMode cull_;
    bool lit_;
    bool additiveProperty_;
    std::vector<PropertyInfo> properties_;
    mutable std::array<std::unique_ptr<ShaderProgram>, 2> programs_;
    mutable std::array<Locations, 2> locations_;
    mutable std::array<unsigned, 2> locatedProgram_ = {0, 0};     // GL name the locations are of
    mutable std::array<uint32_t, 2> locatedGeneration_ = {0, 0};  // ... in this GL context
};

}  // namespace engine
