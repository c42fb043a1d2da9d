// SoundName: member names for content and log messages.
#include "persistence/SoundName.h"

#include "platform/scene/TypeRegistry.h"

// Registers each enum member's name with its number, so that content can refer to it by name; the
// pairs repeat the enum's declaration, so a change there has to be made here too.
SILK_ENUM(SoundName, {{"ButtonDown", 0},
                      {"CollectCoin", 1},
                      {"EnemyTakesDamage", 2},
                      {"Explode", 3},
                      {"FallIntoWater", 4},
                      {"FireNet", 5},
                      {"KnifeProp", 6},
                      {"OpenShop", 7},
                      {"WebStrike", 8},
                      {"GlassBroken", 9},
                      {"IceBroken", 10},
                      {"Jet", 11},
                      {"RocketLaunch", 12}});
