// PanelState: what the centre of a victory screen shows after a win. The values are fixed:
// the victory screens and the skin collection screen share them.
#pragma once

#include <cstdint>

enum class PanelState : std::int32_t {
    /// The win offers the next web skin earned by passing levels.
    GetNetSkin = 0,
    /// The win adds 10 % to the heroine skin being collected.
    CollectSpiderSkin = 1,
    /// The bar reaches 100 % with this win: the heroine skin is offered next.
    GetSpiderSkin = 2,
    /// Coins only.
    JustCoin = 3,
};
