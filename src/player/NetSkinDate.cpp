// NetSkinDate: the authored look of one web skin; see NetSkinDate.h.
#include "player/NetSkinDate.h"

#include "platform/render/Material.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(NetSkinDate);

void NetSkinDate::Describe(engine::TypeBuilder<NetSkinDate>& t) {
    t.Field("skinMaterial", &NetSkinDate::skinMaterial)
        .Field("skinEffectColor", &NetSkinDate::skinEffectColor);
}
