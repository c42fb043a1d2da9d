// ObjectPoolName: member names for content and log messages (engine::EnumName reads them back).
#include "managers/ObjectPoolName.h"

#include "platform/scene/TypeRegistry.h"

// Ties the text name of each pool key to its number, so that content can name a pool and the pool
// classes can print the key in their log messages. Each pair must match the enum in the header, so
// a new member has to be added in both places.
SILK_ENUM(ObjectPoolName, {{"None", 0},
                           {"Silk", 1},
                           {"Bullet", 2},
                           {"ExplosionEffect", 3},
                           {"Gold", 4},
                           {"GoldShow", 5},
                           {"SilkEffect", 6},
                           {"BloodEffect", 7},
                           {"Key", 8},
                           {"GetShowCoinEffect", 9},
                           {"ProvokeText", 10},
                           {"KillModeKey", 11},
                           {"FallIntoWaterEffect", 12},
                           {"FootPrint", 13},
                           {"VenomEffect", 14},
                           {"HeadshotEffect", 15},
                           {"PullEffect", 16}});
