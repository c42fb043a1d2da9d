// SuperPower_ElasticWeb: two shots fired one after the other are tied together by one strand;
// when both have stuck, the strand pulls what they hold towards each other.
//
// The web shot and the heroine pair the shots (Net2) and ask isCanTriggerPull; the pull itself
// is the power's own behaviour.
#pragma once

#include "platform/scene/Ref.h"
#include "powers/SuperPowerBase.h"

class SuperPower_ElasticWeb : public SuperPowerBase {
public:
    /// The other shot of the pair, or none.
    engine::Ref<SilkBehaviour> Net2;
    /// Both shots have hit: the strand stays when the heroine lets go, to pull.
    bool isCanTriggerPull = false;

    static void Describe(engine::TypeBuilder<SuperPower_ElasticWeb>& t);
};
