// VictoryPayout: the steps both victory screens take to pay a win: the award read back from
// its "x<number>" text, the coin flight into the counter, and a granted web skin given, worn
// and flown into the shop badge. The screens keep the choice of what to pay and when.
//
// Depends on: CoinTweenPanel, GameManager, SkinDataManager, SaveManager, NetShopShow3D,
// VictoryScreenControls, the tween library.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/math/Vector2.h"
#include "skins/NetSkinName.h"

class CoinTweenPanel;
class VictoryScreenControls;

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace victory {

/// The shop badge: parked off to the side, slid in while a granted web flies to it.
inline constexpr engine::Vector2 kBadgeParked{81.2f, 350.0f};
inline constexpr engine::Vector2 kBadgeIn{-85.489f, 350.0f};

/// The number after the 'x' of an award text ("x60"; the whole text without one), or none
/// when that is no number.
std::optional<int> AwardInText(const std::string& text);

/// Pays `amount` by a coin flight from `from` (the flight's own place when null) to `target`
/// (the flight's own target when null), then runs `then`. Without a flight the coins are added
/// at once (nothing for 0) before `then`.
void PayByCoinFlight(CoinTweenPanel* flight, engine::Transform* target, engine::Transform* from,
                     int amount, const std::function<void()>& then);

/// The web preview shows `name`; hidden again by HideWebPreview. A null preview is skipped.
void ShowWebPreview(engine::SceneObject* preview, NetSkinName name);
void HideWebPreview(engine::SceneObject* preview);

/// Gives `name` and wears it (saved first, so the next shot wears it), hides the lower group,
/// then slides the shop badge in, flies the web into it and parks the badge again before the
/// screen hides. `current` tells whether the showing that granted the web is still on: a
/// later showing's screen is left alone. Without the badge or the web the screen hides at once.
void GrantWebIntoBadge(VictoryScreenControls& screen, NetSkinName name,
                       std::function<bool()> current);

}  // namespace victory
