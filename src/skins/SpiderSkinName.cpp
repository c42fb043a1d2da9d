// SpiderSkinName: member names for content, skin files, icons and resource paths.
#include "skins/SpiderSkinName.h"

#include "platform/scene/TypeRegistry.h"

SILK_ENUM(SpiderSkinName, {{"Normal_normal", 0},
                           {"Special_Poison", 1},
                           {"Special_BatMan", 2},
                           {"Special_Fire", 3},
                           {"Special_IronMan", 4},
                           {"Normal_RabbitEars", 5},
                           {"Normal_BambooDragonfly", 6},
                           {"Normal_Cap", 7},
                           {"Normal_Wing", 8},
                           {"Normal_OxHorn", 9},
                           {"Normal_Bowknot", 10},
                           {"Normal_Crown", 11},
                           {"Normal_Headset", 12},
                           {"Special_SpiderMan", 13},
                           {"Special_Saiyan", 14},
                           {"Special_Ice", 15},
                           {"Special_CaptainAmerica", 16},
                           {"Special_Superman", 17}});

std::string SkinKeyOf(SpiderSkinName name) {
    const std::string member = engine::EnumName(name);
    const auto cut = member.find('_');
    return cut == std::string::npos ? member : member.substr(cut + 1);
}

bool IsSpecialLook(SpiderSkinName name) {
    return engine::EnumName(name).rfind("Special", 0) == 0;
}
