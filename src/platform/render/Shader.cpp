// The built-in shader table, its property defaults, and program/uniform-location caching.
#include "platform/render/Shader.h"

#include "platform/render/GL.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShaderSources.h"

namespace engine {
namespace {
using Kind = Material::Property::Kind;
using Info = Shader::PropertyInfo;

// Builds a fixed table of shaders once, each with its sources, queue, culling and property
// defaults, and hands out entries by name. Use is where a table entry meets GL: it creates the
// plain or skinned program on demand, makes it current and refreshes the cached uniform locations
// when the program or the context has changed. WarmUp runs Use over the whole table so that this
// cost falls before drawing. The entries are shared and const, so the programs and locations are
// mutable caches inside them.
Info F(const char* name, float v) {
    return {name, Kind::Float, {v, 0, 0, 0}};
}
Info C(const char* name, float r, float g, float b, float a = 1) {
    return {name, Kind::Color, {r, g, b, a}};
}
// The tiling uniform's name is derived here: T("_MainTex") stores "_MainTex_ST", which Use later
// looks up beside the sampler.
Info T(const char* name) {
    return {name, Kind::Texture, {1, 1, 1, 1}, std::string(name) + "_ST"};
}
}  // namespace

Shader::Shader(std::string name, const char* vertex, const char* fragment, int queue, CullMode cull,
               bool lit, bool additive, std::vector<PropertyInfo> properties)
    : name_(std::move(name)),
      vertexSource_(vertex),
      fragmentSource_(fragment),
      defaultQueue_(queue),
      cull_(cull),
      lit_(lit),
      additiveProperty_(additive),
      properties_(std::move(properties)) {}

const std::vector<std::unique_ptr<Shader>>& Shader::Table() {
    namespace s = shadersources;
    static const std::vector<std::unique_ptr<Shader>> table = [] {
        std::vector<std::unique_ptr<Shader>> t;
        auto add = [&t](auto... args) {
            // The constructor is private, so std::make_unique could not call it; a lambda inside a
            // member function can.
            t.push_back(std::unique_ptr<Shader>(new Shader(args...)));
        };
        // Shared by Standard, Hidden/Outline and Hidden/ShadowCaster, so the surface, outline and
        // shadow passes take the same dissolve properties with the same defaults.
        const std::vector<Info> dissolve = {F("_DissolveValue", 0), F("_DissolveEdge", 0.08f),
                                            F("_DissolveScale", 3.5f)};
        std::vector<Info> standard = {
            C("_Color", 1, 1, 1), T("_MainTex"), F("_Glossiness", 0.3f), C("_RimColor", 1, 1, 1, 0),
            F("_RimPower", 3.0f), C("_EmissionColor", 0, 0, 0), F("_OutlineWidth", 0),
            C("_OutlineColor", 0.05f, 0.05f, 0.08f),
            // A colour, despite the name: the burning edge of the dissolve.
            C("_DissolveGradientTexture", 1.0f, 0.55f, 0.1f)};
        standard.insert(standard.end(), dissolve.begin(), dissolve.end());
        add("Standard", s::kSurfaceVertex, s::kStandardFragment, Material::kQueueGeometry,
            CullMode::Back, true, false, standard);
        add("Unlit", s::kSurfaceVertex, s::kUnlitFragment, Material::kQueueGeometry, CullMode::Back,
            false, false, std::vector<Info>{C("_Color", 1, 1, 1), T("_MainTex")});
        add("UnlitTransparent", s::kSurfaceVertex, s::kUnlitFragment, Material::kQueueTransparent,
            CullMode::Back, false, false, std::vector<Info>{C("_Color", 1, 1, 1), T("_MainTex")});
        add("Particles", s::kSurfaceVertex, s::kParticlesFragment, Material::kQueueTransparent,
            CullMode::Off, false, true,
            std::vector<Info>{C("_Color", 1, 1, 1), T("_MainTex"), F("_Additive", 0)});
        add("Net", s::kSurfaceVertex, s::kNetFragment, Material::kQueueGeometry, CullMode::Off,
            true, false,
            std::vector<Info>{C("_Color", 1, 1, 1), T("_MainTex"), F("_BurnAmount", 0),
                              C("_BurnColor", 1.0f, 0.6f, 0.15f), F("_BurnEdge", 0.1f),
                              F("_Cutoff", 0.5f)});
        add("Skybox", s::kSkyboxVertex, s::kSkyboxFragment, Material::kQueueGeometry, CullMode::Off,
            false, false,
            std::vector<Info>{C("_SkyColor", 0.22f, 0.50f, 0.92f),
                              C("_HorizonColor", 0.82f, 0.91f, 1.0f),
                              C("_GroundColor", 0.50f, 0.55f, 0.60f), F("_Exponent", 3.0f),
                              C("_Color", 1, 1, 1), T("_MainTex")});
        std::vector<Info> outline = {F("_OutlineWidth", 0),
                                     C("_OutlineColor", 0.05f, 0.05f, 0.08f)};
        outline.insert(outline.end(), dissolve.begin(), dissolve.end());
        // Culling front faces leaves only the far side of the enlarged hull, which shows as a rim
        // around the surface instead of covering it.
        add("Hidden/Outline", s::kOutlineVertex, s::kOutlineFragment, Material::kQueueGeometry,
            CullMode::Front, false, false, outline);
        add("Hidden/ShadowCaster", s::kShadowVertex, s::kShadowFragment, Material::kQueueGeometry,
            CullMode::Off, false, false, dissolve);
        return t;
    }();
    return table;
}

// Matches the exact, case-sensitive name. The table is never changed after it is built, so the
// returned pointer stays good until the program exits.
const Shader* Shader::Find(const std::string& name) {
    for (const auto& shader : Table()) {
        if (shader->name_ == name) return shader.get();
    }
    return nullptr;
}

const Shader& Shader::Default() {
    // This and the three accessors below dereference the result unchecked, so their names must
    // stay in Table().
    return *Find("Standard");
}
const Shader& Shader::Outline() {
    return *Find("Hidden/Outline");
}
const Shader& Shader::ShadowCaster() {
    return *Find("Hidden/ShadowCaster");
}
const Shader& Shader::Skybox() {
    return *Find("Skybox");
}

void Shader::WarmUp() {
    static uint32_t warmedGeneration = 0;
    const uint32_t generation = GlContextGeneration();
    if (!HasCurrentGlContext() || generation == warmedGeneration) return;
    // Recorded before building, so a shader that fails to build is not tried again by this
    // function on every frame in the same context.
    warmedGeneration = generation;
    for (const auto& shader : Table()) {
        // Eight shaders in two variants make sixteen Use calls; the locations returned are ignored
        // because Use has cached them.
        for (const bool skinned : {false, true}) {
            const Locations* locations = nullptr;
            shader->Use(skinned, &locations);
        }
    }
    // Each successful Use leaves its program current, so the last one is unbound here.
    glUseProgram(0);
}

// Searches property names only, so a tiling name such as "_MainTex_ST" gives null.
const Shader::PropertyInfo* Shader::FindProperty(const std::string& property) const {
    for (const PropertyInfo& p : properties_) {
        if (p.name == property) return &p;
    }
    return nullptr;
}

ShaderProgram* Shader::Use(bool skinned, const Locations** locations) const {
    const int v = skinned ? 1 : 0;
    std::unique_ptr<ShaderProgram>& program = programs_[v];
    if (!program) {
        // The define goes in front of both stages, so one pair of sources yields both variants.
        const std::string prefix = skinned ? "#define SKINNED\n" : "";
        program = std::make_unique<ShaderProgram>(name_ + (skinned ? " (skinned)" : ""),
                                                  prefix + vertexSource_, prefix + fragmentSource_);
    }
    // Returns before *locations is written, so callers must check the result before using the
    // locations.
    if (!program->Use()) return nullptr;
    Locations& l = locations_[v];
    const uint32_t generation = GlContextGeneration();
    // The name alone is not enough: a new context can give a new program the same number, so the
    // generation is compared as well.
    if (locatedProgram_[v] != program->glName() || locatedGeneration_[v] != generation) {
        ShaderProgram& p = *program;
        l.viewProjection = p.Location("uViewProjection");
        l.model = p.Location("uModel");
        l.normalMatrix = p.Location("uNormalMatrix");
        l.bones = p.Location("uBones");
        l.cameraPosition = p.Location("uCameraPosition");
        l.lightDirection = p.Location("uLightDirection");
        l.lightColor = p.Location("uLightColor");
        l.ambientSky = p.Location("uAmbientSky");
        l.ambientGround = p.Location("uAmbientGround");
        l.shadowMatrix = p.Location("uShadowMatrix");
        l.shadowMap = p.Location("uShadowMap");
        l.shadowStrength = p.Location("uShadowStrength");
        l.shadowTexel = p.Location("uShadowTexel");
        l.fogColor = p.Location("uFogColor");
        l.fogParams = p.Location("uFogParams");
        l.inverseViewProjection = p.Location("uInverseViewProjection");
        l.hasMainTex = p.Location("uHasMainTex");
        // The loop below appends, so leftovers from an earlier lookup would break the match
        // between these lists and properties_.
        l.properties.clear();
        l.textureSt.clear();
        int unit = 0;
        for (const PropertyInfo& info : properties_) {
            const int location = p.Location(info.name);
            l.properties.push_back(location);
            // Properties that are not textures get -1, which keeps the index the same in both
            // lists.
            l.textureSt.push_back(info.kind == Kind::Texture ? p.Location(info.tilingName) : -1);
            // Samplers get fixed units once: unit i for the i-th texture property.
            if (info.kind == Kind::Texture) {
                // Sets the uniform on the program in use, which is why program->Use() must come
                // first. A sampler keeps its unit, so this need not be repeated per draw.
                if (location >= 0) glUniform1i(location, unit);
                // Counts texture properties, not all properties, and advances even when the
                // sampler is absent. In Standard, _MainTex is the second property but gets unit 0.
                // A shader may list at most seven textures, units 0 to 6, before it collides with
                // kShadowMapUnit.
                ++unit;
            }
        }
        if (l.shadowMap >= 0) glUniform1i(l.shadowMap, kShadowMapUnit);
        locatedProgram_[v] = program->glName();
        locatedGeneration_[v] = generation;
    }
    *locations = &l;
    return program.get();
}

}  // namespace engine
