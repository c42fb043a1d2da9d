// SuperPower: member names for content, resource paths and saved lists.
#include "powers/SuperPower.h"

#include "platform/scene/TypeRegistry.h"

// Registers each power's name with its number in the type registry, which NameOf then searches, so
// a power added to the enum needs a row here too.
SILK_ENUM(SuperPower, {{"Null", 0},
                       {"Venom", 1},
                       {"ElasticWeb", 2},
                       {"HeadShot", 3},
                       {"Parachute", 4},
                       {"Ice", 5},
                       {"Fire", 6},
                       {"Explosion", 7},
                       {"BlackHole", 8}});
