// SuperPower_ElasticWeb: the authored and paired state of the elastic web; see
// SuperPower_ElasticWeb.h.
#include "powers/SuperPower_ElasticWeb.h"

#include "platform/scene/TypeRegistry.h"
#include "player/SilkBehaviour.h"

SILK_COMPONENT(SuperPower_ElasticWeb);

void SuperPower_ElasticWeb::Describe(engine::TypeBuilder<SuperPower_ElasticWeb>& t) {
    t.Base<SuperPowerBase>()
        .Field("Net2", &SuperPower_ElasticWeb::Net2)
        .Field("isCanTriggerPull", &SuperPower_ElasticWeb::isCanTriggerPull);
}
