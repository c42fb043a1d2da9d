// Award: what one treasure box pays. NetSkin is known to the boxes but never dealt: a box holding
// it pays nothing.
#pragma once

enum class Award : int { Coin = 0, SpiderSkin = 1, NetSkin = 2 };
