// The skin records: one per skin, as the skin files and the built-in catalogue hold them. The
// catalogue's lists share these records with the screens that show them, so a change made
// through any of them is what the next write saves.
#pragma once

#include "platform/scene/TypeRegistry.h"
#include "skins/NetSkinName.h"
#include "skins/SpiderSkinName.h"

/// Normal skins are the plain model dressed up; special skins are models of their own.
enum class SkinType : int { Normal = 0, Special = 1 };

/// How a skin is earned.
enum class GetMethod : int { PassLevel = 0, Random = 1, SignIn = 2 };

struct SkinBase {
    /// Catalogue number (carried only).
    int ID = 0;
    /// Owned.
    bool isGet = false;
    GetMethod getMethod = GetMethod::PassLevel;
    /// Catalogue price (carried only; the shop's price is fixed).
    int needCoin = 0;
    /// Worn.
    bool isUsing = false;
    SkinType type = SkinType::Normal;
    /// Passed over: offered and not taken (or half given by the sign-in calendar). Never again
    /// the next skin to offer; the shops can unlock it by video.
    bool getHalf = false;

    /// Available: neither owned nor passed over.
    bool IsAvailable() const { return !isGet && !getHalf; }

    template <class R>
    static void DescribeBase(engine::RecordBuilder<R>& r) {
        r.template Field<int>("ID", &R::ID)
            .template Field<bool>("isGet", &R::isGet)
            .template Field<GetMethod>("getMethod", &R::getMethod)
            .template Field<int>("needCoin", &R::needCoin)
            .template Field<bool>("isUsing", &R::isUsing)
            .template Field<SkinType>("type", &R::type)
            .template Field<bool>("getHalf", &R::getHalf);
    }
};

struct SpiderSkin : SkinBase {
    SpiderSkinName spiderSkinName = SpiderSkinName::Normal_normal;

    static void Describe(engine::RecordBuilder<SpiderSkin>& r) {
        DescribeBase(r);
        r.Field("spiderSkinName", &SpiderSkin::spiderSkinName);
    }
};

struct NetSkin : SkinBase {
    NetSkinName netSkinName = NetSkinName::Normal_normal;

    static void Describe(engine::RecordBuilder<NetSkin>& r) {
        DescribeBase(r);
        r.Field("netSkinName", &NetSkin::netSkinName);
    }
};
