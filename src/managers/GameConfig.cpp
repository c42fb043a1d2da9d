// GameConfig: registration of the authored value; see GameConfig.h.
#include "managers/GameConfig.h"

#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(GameConfig);

void GameConfig::Describe(engine::TypeBuilder<GameConfig>& t) {
    t.Field("freeGiveNetSkinLevel", &GameConfig::freeGiveNetSkinLevel);
}
