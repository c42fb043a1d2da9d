// Member names of the skin records' enumerations, for content and messages.
#include "skins/SkinRecords.h"

SILK_ENUM(SkinType, {{"Normal", 0}, {"Special", 1}});
SILK_ENUM(GetMethod, {{"PassLevel", 0}, {"Random", 1}, {"SignIn", 2}});
