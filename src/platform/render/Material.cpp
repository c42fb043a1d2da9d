// Material properties with shader defaults, and the ".mat" JSON loader.
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/content/CheckedJson.h"
#include "platform/content/ContentFile.h"
#include "platform/content/JsonReader.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {
// Stores a material as a shader name plus a map of named values, and builds one from JSON text.
// Colours, floats and vectors are read through Lookup, which tries the map first and the shader's
// defaults second, so a default is not copied into the material. Setters write the map and raise
// version_, by which a reader can notice the change. Static registration hooks Parse into
// Resources for .mat files and adds a fallback; Parse fills a new material through the same public
// setters.
constexpr const char* kTag = "Material";
using Kind = Material::Property::Kind;

// Runs while the program's statics are initialised, so no other code has to call it; the returned
// true only gives the constant a value.
const bool kRegistered = [] {
    Resources::RegisterLoader<Material>(
        {".mat"},
        [](const std::filesystem::path& file,
           const std::string& resourcePath) -> std::shared_ptr<const void> {
            std::string error;
            const std::optional<std::string> text = ContentFile::ReadText(file, &error);
            if (!text) {
                Log::Error(kTag, file.string() + ": cannot read the material (" + error + ")");
                return nullptr;
            }
            std::shared_ptr<Material> material = Material::Parse(*text, file.string());
            // Parse gets the file path for its messages; the resource path becomes the name only
            // when there is a material to name.
            if (material) material->name = resourcePath;
            return material;
        });
    // A material that fails to load draws plain magenta, unlit, so it stands out in any light.
    Resources::RegisterFallback<Material>(
        "material", [](const std::string& resourcePath) -> std::shared_ptr<const void> {
            auto material = std::make_shared<Material>("Unlit");
            material->SetColor("_Color", Color(1, 0, 1, 1));
            material->name = resourcePath;
            return material;
        });
    return true;
}();

// Resolves the name at each use, so a material can keep an unknown name and still draw with the
// default shader.
const Shader& ShaderOf(const std::string& name) {
    const Shader* shader = Shader::Find(name);
    return shader ? *shader : Shader::Default();
}

}  // namespace

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {
    // An unknown name is kept, not replaced, because ShaderOf falls back at each lookup. Parse is
    // stricter and refuses the whole material.
    if (!Shader::Find(shaderName_)) {
        Log::Warning(kTag, "unknown shader '" + shaderName_ + "'; drawing with Standard");
    }
}

// A copy starts with the source's version_ as well as its properties. Textures are shared, since
// only their pointers are copied.
Material::Material(const Material& other) = default;
// Raises this object's own counter instead of copying the other's. With both at version 5, a
// copied counter would still read 5 and a reader comparing versions would miss the new content;
// here it becomes 6.
Material& Material::operator=(const Material& other) {
    if (this != &other) {
        name = other.name;
        shaderName_ = other.shaderName_;
        renderQueue_ = other.renderQueue_;
        properties_ = other.properties_;
        ++version_;
    }
    return *this;
}
Material::~Material() = default;

// The properties stay in the map, so values set earlier carry over to the new shader.
void Material::SetShader(const std::string& shaderName) {
    if (!Shader::Find(shaderName)) {
        Log::Warning(kTag, name + ": unknown shader '" + shaderName + "'; drawing with Standard");
    }
    shaderName_ = shaderName;
    ++version_;
}

// A negative stored queue leaves the choice to the shader at each call, so the answer follows
// SetShader. SetRenderQueue(-1) therefore returns to the default, while 0 counts as an explicit
// queue.
int Material::renderQueue() const {
    return renderQueue_ >= 0 ? renderQueue_ : ShaderOf(shaderName_).defaultQueue();
}

void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue;
    ++version_;
}

bool Material::HasProperty(const std::string& property) const {
    return properties_.count(property) > 0 || ShaderOf(shaderName_).FindProperty(property);
}

namespace {
// The property's kind is not checked: a float set to 0.5 reads back as the vector (0.5, 0, 0, 0).
Vector4 Lookup(const std::map<std::string, Material::Property, std::less<>>& properties,
               const std::string& shaderName, const std::string& property, Vector4 fallback) {
    if (auto it = properties.find(property); it != properties.end()) return it->second.value;
    if (const auto* info = ShaderOf(shaderName).FindProperty(property)) return info->defaultValue;
    return fallback;
}
}  // namespace

void Material::SetColor(const std::string& property, Color value) {
    // Creates the entry on first use; the kind is written each time, so a name can change from one
    // kind to another.
    Property& p = properties_[property];
    p.kind = Kind::Color;
    p.value = {value.r, value.g, value.b, value.a};
    ++version_;
}

Color Material::GetColor(const std::string& property) const {
    const Vector4 v = Lookup(properties_, shaderName_, property, {1, 1, 1, 1});
    return {v.x, v.y, v.z, v.w};
}

void Material::SetFloat(const std::string& property, float value) {
    Property& p = properties_[property];
    p.kind = Kind::Float;
    p.value = {value, 0, 0, 0};
    ++version_;
}

float Material::GetFloat(const std::string& property) const {
    return Lookup(properties_, shaderName_, property, {}).x;
}

void Material::SetVector(const std::string& property, Vector4 value) {
    Property& p = properties_[property];
    p.kind = Kind::Vector;
    p.value = value;
    ++version_;
}

Vector4 Material::GetVector(const std::string& property) const {
    return Lookup(properties_, shaderName_, property, {});
}

void Material::SetTexture(const std::string& property, std::shared_ptr<const Texture> texture) {
    Property& p = properties_[property];
    p.kind = Kind::Texture;
    p.texture = std::move(texture);
    ++version_;
}

// Does not go through Lookup: a shader default is a Vector4 and cannot supply a texture.
std::shared_ptr<const Texture> Material::GetTexture(const std::string& property) const {
    auto it = properties_.find(property);
    return it != properties_.end() ? it->second.texture : nullptr;
}

// All or nothing: the first bad value returns null, so a caller does not receive a half-filled
// material.
std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& nameForLog) {
    const std::optional<CheckedJson> j = CheckedJson::ParseObject(text, nameForLog, kTag);
    if (!j) return nullptr;
    std::string shader = "Standard";
    if (!j->Read("shader", shader, "a shader name")) return nullptr;
    if (!Shader::Find(shader)) {
        (*j)["shader"].Report("unknown shader '" + shader + "'");
        return nullptr;
    }
    auto material = std::make_shared<Material>(shader);
    if (const CheckedJson queue = (*j)["renderQueue"]; queue.present()) {
        const std::optional<int> value = queue.Int();
        if (!value) return nullptr;
        material->SetRenderQueue(*value);
    }
    const CheckedJson props = (*j)["properties"];
    if (props.present() && !props.ExpectObject()) return nullptr;
    for (const auto& [name, v] : props.Members()) {
        // The final 1 is the alpha of a colour given as three numbers: [1, 0, 0] becomes (1, 0, 0,
        // 1).
        float channels[4] = {0, 0, 0, 1};
        if (v.IsNumber()) {
            const std::optional<float> value = v.Float();
            if (!value) return nullptr;
            material->SetFloat(name, *value);
        } else if (v.IsArray()) {
            if (!v.Floats(channels, 3, 4, "a number, [r, g, b] or [r, g, b, a]")) return nullptr;
            material->SetColor(name, {channels[0], channels[1], channels[2], channels[3]});
        } else if (v.IsObject()) {
            // The object form tells a vector from a colour, since a bare array of four numbers is
            // read as a colour.
            if (!v["vector"].Floats(channels, 4, 4, "[x, y, z, w]")) return nullptr;
            material->SetVector(name, {channels[0], channels[1], channels[2], channels[3]});
        } else if (v.IsString() && v.json().get_ref<const std::string&>().starts_with('#')) {
            // The '#' case has to come before the plain string case, which would take the colour
            // for a texture path.
            const std::optional<Color> c = Color::ParseHex(v.json().get<std::string>());
            if (!c) {
                v.Report("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " +
                         JsonReader::Excerpt(v.json()));
                return nullptr;
            }
            material->SetColor(name, *c);
        } else if (v.IsString()) {
            const std::string path = v.json().get<std::string>();
            auto texture = Resources::Load<Texture>(path);
            if (!texture) {
                v.Report("the texture '" + path + "' could not be loaded");
                return nullptr;
            }
            material->SetTexture(name, std::move(texture));
        } else {
            v.Report("expected a number, a colour, {\"vector\": [x, y, z, w]} or a texture path");
            return nullptr;
        }
    }
    return material;
}

}  // namespace engine
