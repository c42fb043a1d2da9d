// Managers: marks the scene object that hosts the game's managers. It has no behaviour; tools
// and tests find the managers' object through it.
#pragma once

#include "platform/scene/Component.h"

class Managers : public engine::Component {};
