#include "platform/content/LayerMask.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/content/JsonReader.h"
#include "platform/content/Resources.h"
#include "platform/content/TextAsset.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

struct Table {
    std::array<std::string, 32> names;
    bool loaded = false;
};

Table& T() {
    static Table table;
    return table;
}

void LoadTable() {
    Table& t = T();
    t.loaded = true;
    t.names = {};
    t.names[0] = "Default";
    auto text = Resources::Load<TextAsset>("Settings/Layers");
    if (!text) return;  // logged by Resources
    nlohmann::json j;
    std::string why;
    if (!JsonReader::Parse(text->text(), "Settings/Layers.json", j, &why)) {
        Log::Error("Layers", why);
        return;
    }
    if (!j.contains("layers") || !j["layers"].is_object()) {
        Log::Error("Layers", "Settings/Layers.json: expected { \"layers\": { name: number } }");
        return;
    }
    for (auto& [name, value] : j["layers"].items()) {
        if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 31) {
            Log::Error("Layers",
                       "Settings/Layers.json: /layers/" + name + ": expected a layer number 0..31");
            continue;
        }
        t.names[static_cast<size_t>(value.get<int>())] = name;
    }
}

Table& Loaded() {
    if (!T().loaded) LoadTable();
    return T();
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const Table& t = Loaded();
    for (size_t i = 0; i < t.names.size(); ++i) {
        if (!name.empty() && t.names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Loaded().names[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Error("Layers", "no layer named '" + std::string(n) + "'");
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

void LayerMask::SetName(int layer, std::string name) {
    if (layer < 0 || layer > 31) return;
    Loaded().names[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::Reload() {
    LoadTable();
}

}  // namespace engine
