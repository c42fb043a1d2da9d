// A marker component level content attaches to objects; it has no behaviour of its own.
#pragma once

#include "platform/scene/Component.h"

class CollisionExtend : public engine::Component {};
