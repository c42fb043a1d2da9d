// SpiderSkinName: the heroine skins. The skin file stores the values; a member's name is data
// too: the part before the first "_" says how the skin is drawn ("Normal": the plain model with
// an accessory and a body material; "Special": a model of its own, "Spider/<key>"), the part
// after it is the skin's key, and the whole name names its icon. Neither names nor values ever
// change.
#pragma once

#include <string>

enum class SpiderSkinName : int {
    Normal_normal = 0,
    Special_Poison = 1,
    Special_BatMan = 2,
    Special_Fire = 3,
    Special_IronMan = 4,
    Normal_RabbitEars = 5,
    Normal_BambooDragonfly = 6,
    Normal_Cap = 7,
    Normal_Wing = 8,
    Normal_OxHorn = 9,
    Normal_Bowknot = 10,
    Normal_Crown = 11,
    Normal_Headset = 12,
    Special_SpiderMan = 13,
    Special_Saiyan = 14,
    Special_Ice = 15,
    Special_CaptainAmerica = 16,
    Special_Superman = 17,
};

/// Every member in value order.
inline constexpr SpiderSkinName kAllSpiderSkins[] = {
    SpiderSkinName::Normal_normal,
    SpiderSkinName::Special_Poison,
    SpiderSkinName::Special_BatMan,
    SpiderSkinName::Special_Fire,
    SpiderSkinName::Special_IronMan,
    SpiderSkinName::Normal_RabbitEars,
    SpiderSkinName::Normal_BambooDragonfly,
    SpiderSkinName::Normal_Cap,
    SpiderSkinName::Normal_Wing,
    SpiderSkinName::Normal_OxHorn,
    SpiderSkinName::Normal_Bowknot,
    SpiderSkinName::Normal_Crown,
    SpiderSkinName::Normal_Headset,
    SpiderSkinName::Special_SpiderMan,
    SpiderSkinName::Special_Saiyan,
    SpiderSkinName::Special_Ice,
    SpiderSkinName::Special_CaptainAmerica,
    SpiderSkinName::Special_Superman,
};

/// The skin's key: the member name after its first "_" ("Poison", "RabbitEars", "normal").
std::string SkinKeyOf(SpiderSkinName name);
/// Whether the member name starts with "Special" (a model of its own under "Spider/").
bool IsSpecialLook(SpiderSkinName name);
