// Named layers. The table is content (assets/Settings/Layers.json: { "layers": { "Silk": 9 } })
// and must agree with the layer numbers game code uses; it is read on first use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    /// Layer number of a name, or -1 when the table has no such layer.
    static int NameToLayer(std::string_view name);
    /// Name of a layer number, or "" when unnamed.
    static std::string LayerToName(int layer);
    /// Bit mask of the named layers; unknown names are logged and left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Replaces the table (tests). Layer names index 0..31.
    static void SetName(int layer, std::string name);
    /// Reads the table again from content.
    static void Reload();
};

}  // namespace engine
