/*
 * Translates between layer names and numbers 0..31 and folds names into bit masks. Every call
 * works on one shared table, filled from the settings text by the first call that needs it. Reload
 * rebuilds that table from scratch, so names given through SetName are lost.
 */
#include "platform/content/LayerMask.h"

#include <array>

#include "platform/content/CheckedJson.h"
#include "platform/content/Resources.h"
#include "platform/content/TextAsset.h"
#include "platform/foundation/Log.h"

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
    // Set before the load, so a missing or malformed file is not tried again on each lookup; the
    // table then holds just "Default" until Reload or SetName.
    t.loaded = true;
    t.names = {};
    t.names[0] = "Default";
    auto text = Resources::Load<TextAsset>("Settings/Layers");
    if (!text) return;  // logged by Resources
    const std::optional<CheckedJson> j =
        CheckedJson::ParseObject(text->text(), "Settings/Layers.json", "Layers");
    if (!j || !(*j)["layers"].ExpectObject("{ name: layer number }")) return;
    for (const auto& [name, value] : (*j)["layers"].Members()) {
        const std::optional<int> layer = value.Int("a layer number 0..31");
        if (!layer) continue;
        if (*layer < 0 || *layer > 31) {
            value.Report("expected a layer number 0..31, got " + std::to_string(*layer));
            continue;
        }
        t.names[static_cast<size_t>(*layer)] = name;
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
        // Unnamed slots hold "", so an empty name must not match one of them. If two slots share a
        // name, the lower number wins.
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
        // Layer 9 gives 0x200; the unsigned 1 keeps the shift for layer 31 well defined.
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
