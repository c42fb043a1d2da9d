// NetSkinName: the web skins. The skin file stores the values; the part of a member's name
// after the "_" names the skin's look ("Normal_Fire" wears "Net/Skin/Fire", "Normal_normal" is
// the built-in web), so neither names nor values ever change.
#pragma once

#include <string>

enum class NetSkinName : int {
    Normal_normal = 0,
    Normal_Fire = 1,
    Normal_Ice = 2,
    Normal_Poison = 3,
    Normal_Electricity = 4,
    Normal_BlackGas = 5,
    Normal_Water1 = 6,
    Normal_Water2 = 7,
    Normal_Star = 8,
};

/// The look's key: the member name after its first "_" ("Fire", "normal").
std::string SkinKeyOf(NetSkinName name);
