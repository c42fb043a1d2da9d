// Material: a built-in shader chosen by name plus named properties ("_Color", "_MainTex",
// "_DissolveValue", ...) and a render queue.
//
// Materials are content: `Resources::Load<Material>("Materials/Ground")` reads
// assets/Materials/Ground.mat, a JSON object:
//   { "shader": "Standard", "renderQueue": 2000,
//     "properties": { "_Color": [1, 0, 0, 1], "_MainTex": "Textures/Ground", "_Glossiness": 0.2 } }
// A property value is a number (float), an array of 3 or 4 numbers or a "#RRGGBB(AA)" string
// (colour), an object {"vector": [x, y, z, w]} (vector), or any other string (a texture's
// resource path). "renderQueue" is optional (the shader's default: 2000 opaque, 3000 for the
// transparent shaders). Loaded materials are shared and const; renderers hand out per-object
// copies (Renderer::material()) for code that changes them.
//
// Properties a shader does not know are kept and ignored; properties a material does not set
// read the shader's defaults (see Shaders.h).
//
// Depends on: math, Texture, Resources (loader registration in the .cpp), nlohmann/json.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

namespace engine {

class Texture;

class Material {
public:
    /// Render queues: below 2500 draws opaque front to back, from 2500 blended back to front.
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueTransparent = 3000;
    static constexpr int kFirstTransparentQueue = 2500;

    explicit Material(std::string shaderName = "Standard");
    Material(const Material& other);  ///< Per-object instances copy the shared one.
    Material& operator=(const Material& other);
    ~Material();

    std::string name;

    const std::string& shaderName() const { return shaderName_; }
    /// Switches the shader; the queue follows the new shader's default unless set explicitly.
    void SetShader(const std::string& shaderName);

    /// 2000 opaque, 3000 transparent by default (set by the shader unless overridden).
    int renderQueue() const;
    void SetRenderQueue(int queue);
    bool isTransparent() const { return renderQueue() >= kFirstTransparentQueue; }

    bool HasProperty(const std::string& property) const;

    void SetColor(const std::string& property, Color value);
    /// The colour set, or the shader's default, or white.
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    /// The float set, or the shader's default, or 0.
    float GetFloat(const std::string& property) const;
    void SetInt(const std::string& property, int value) { SetFloat(property, float(value)); }
    int GetInt(const std::string& property) const { return int(GetFloat(property)); }
    void SetVector(const std::string& property, Vector4 value);
    Vector4 GetVector(const std::string& property) const;
    /// Shared ownership: textures are content or made by code; null clears the slot.
    void SetTexture(const std::string& property, std::shared_ptr<const Texture> texture);
    /// The texture set, or null (the shader then samples white).
    std::shared_ptr<const Texture> GetTexture(const std::string& property) const;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<const Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<const Texture> texture) {
        SetTexture("_MainTex", std::move(texture));
    }

    /// Bumped by every change; lets the pipeline skip re-sending unchanged uniforms.
    uint64_t version() const { return version_; }

    /// One property; public so the pipeline can walk them without copies.
    struct Property {
        enum class Kind { Float, Color, Vector, Texture } kind = Kind::Float;
        Vector4 value;  ///< float in x; colour as (r, g, b, a); vector as is
        std::shared_ptr<const Texture> texture;
    };
    const std::map<std::string, Property, std::less<>>& properties() const { return properties_; }

    /// Parses the .mat JSON text. Null, logged under "Material" with `nameForLog`, when broken.
    /// Texture paths are loaded through Resources.
    static std::shared_ptr<Material> Parse(const std::string& text, const std::string& nameForLog);

private:
    std::string shaderName_;
    int renderQueue_ = -1;  // -1: the shader's default
    std::map<std::string, Property, std::less<>> properties_;
    uint64_t version_ = 0;
};

}  // namespace engine
