// GameConfig: the scene's one tuning value that several screens share.
//
// Depends on: MonoSingleton.
#pragma once

#include "managers/MonoSingleton.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class GameConfig : public VornFramework::MonoSingleton<GameConfig> {
public:
    /// The level number on whose victory a web skin is given for free.
    int freeGiveNetSkinLevel = 4;

    static void Describe(engine::TypeBuilder<GameConfig>& t);
};
