// NetSkinName: member names for content, skin files and resource paths.
#include "skins/NetSkinName.h"

#include "platform/scene/TypeRegistry.h"

// Registers the text and number of each web skin; SkinKeyOf cuts its key from that text, and
// NetShopShow3D looks for a material so named.
SILK_ENUM(NetSkinName, {{"Normal_normal", 0},
                        {"Normal_Fire", 1},
                        {"Normal_Ice", 2},
                        {"Normal_Poison", 3},
                        {"Normal_Electricity", 4},
                        {"Normal_BlackGas", 5},
                        {"Normal_Water1", 6},
                        {"Normal_Water2", 7},
                        {"Normal_Star", 8}});

std::string SkinKeyOf(NetSkinName name) {
    const std::string member = engine::EnumName(name);
    const auto cut = member.find('_');
    // Only the first underscore cuts; a name without one is returned whole.
    return cut == std::string::npos ? member : member.substr(cut + 1);
}
