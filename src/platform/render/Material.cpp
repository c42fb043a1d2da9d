// Material properties with shader defaults, and the ".mat" JSON loader.
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentFile.h"
#include "platform/content/JsonReader.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {
constexpr const char* kTag = "Material";
using Kind = Material::Property::Kind;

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

const Shader& ShaderOf(const std::string& name) {
    const Shader* shader = Shader::Find(name);
    return shader ? *shader : Shader::Default();
}

// "#RRGGBB" or "#RRGGBBAA" → colour; false when malformed.
bool ParseHexColor(const std::string& text, Color* out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        unsigned value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            value <<= 4;
            if (ch >= '0' && ch <= '9')
                value |= unsigned(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                value |= unsigned(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                value |= unsigned(ch - 'A' + 10);
            else
                return false;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    *out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
}  // namespace

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {
    if (!Shader::Find(shaderName_)) {
        Log::Warning(kTag, "unknown shader '" + shaderName_ + "'; drawing with Standard");
    }
}

Material::Material(const Material& other) = default;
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

void Material::SetShader(const std::string& shaderName) {
    if (!Shader::Find(shaderName)) {
        Log::Warning(kTag, name + ": unknown shader '" + shaderName + "'; drawing with Standard");
    }
    shaderName_ = shaderName;
    ++version_;
}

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
Vector4 Lookup(const std::map<std::string, Material::Property, std::less<>>& properties,
               const std::string& shaderName, const std::string& property, Vector4 fallback) {
    if (auto it = properties.find(property); it != properties.end()) return it->second.value;
    if (const auto* info = ShaderOf(shaderName).FindProperty(property)) return info->defaultValue;
    return fallback;
}
}  // namespace

void Material::SetColor(const std::string& property, Color value) {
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

std::shared_ptr<const Texture> Material::GetTexture(const std::string& property) const {
    auto it = properties_.find(property);
    return it != properties_.end() ? it->second.texture : nullptr;
}

std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& nameForLog) {
    nlohmann::json j;
    std::string why;
    if (!JsonReader::Parse(text, nameForLog, j, &why)) {
        Log::Error(kTag, why);
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Error(kTag, nameForLog + ": not a JSON object");
        return nullptr;
    }
    auto fail = [&](const std::string& where, const std::string& what) {
        Log::Error(kTag, nameForLog + ": " + where + ": " + what);
        return nullptr;
    };
    std::string shader = "Standard";
    if (j.contains("shader")) {
        if (!j["shader"].is_string()) return fail("/shader", "expected a shader name");
        shader = j["shader"].get<std::string>();
        if (!Shader::Find(shader)) return fail("/shader", "unknown shader '" + shader + "'");
    }
    auto material = std::make_shared<Material>(shader);
    if (j.contains("renderQueue")) {
        if (!j["renderQueue"].is_number_integer())
            return fail("/renderQueue", "expected an integer");
        material->SetRenderQueue(j["renderQueue"].get<int>());
    }
    if (j.contains("properties")) {
        const nlohmann::json& props = j["properties"];
        if (!props.is_object()) return fail("/properties", "expected an object");
        for (auto it = props.begin(); it != props.end(); ++it) {
            const std::string where = "/properties/" + it.key();
            const nlohmann::json& v = it.value();
            auto numbers = [](const nlohmann::json& a, size_t lo, size_t hi) {
                if (!a.is_array() || a.size() < lo || a.size() > hi) return false;
                for (const auto& e : a) {
                    if (!e.is_number()) return false;
                }
                return true;
            };
            if (v.is_number()) {
                material->SetFloat(it.key(), v.get<float>());
            } else if (numbers(v, 3, 4)) {
                material->SetColor(it.key(),
                                   {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                    v.size() == 4 ? v[3].get<float>() : 1.0f});
            } else if (v.is_object() && v.contains("vector") && numbers(v["vector"], 4, 4)) {
                const auto& a = v["vector"];
                material->SetVector(it.key(), {a[0].get<float>(), a[1].get<float>(),
                                               a[2].get<float>(), a[3].get<float>()});
            } else if (v.is_string() && !v.get<std::string>().empty() &&
                       v.get<std::string>()[0] == '#') {
                Color c;
                if (!ParseHexColor(v.get<std::string>(), &c)) {
                    return fail(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                }
                material->SetColor(it.key(), c);
            } else if (v.is_string()) {
                auto texture = Resources::Load<Texture>(v.get<std::string>());
                if (!texture) {
                    return fail(where,
                                "the texture '" + v.get<std::string>() + "' could not be loaded");
                }
                material->SetTexture(it.key(), std::move(texture));
            } else {
                return fail(where,
                            "expected a number, a colour, {\"vector\": [x, y, z, w]} or a "
                            "texture path");
            }
        }
    }
    return material;
}

}  // namespace engine
