// SkinProgressSteps: the picture of the heroine skin being collected by passing levels, as the
// victory screens and the skin collection screen show it: dressed with the skin's icon and
// outline, filled with its percent following, and swapped for the completed skin's frame.
//
// Depends on: SaveManager (the skin icons), SkinDataManager, SaveKeys, Image, Text, the tween
// library.
#pragma once

#include <functional>

#include "platform/tween/TweenHandle.h"
#include "skins/SpiderSkinName.h"

namespace engine {
class Component;
class Image;
class Text;
}  // namespace engine

namespace skinprogress {

/// The filling picture and its dimmed copy get `skin`'s icon at its native size, `outline` the
/// skin's outline; without an icon or an outline the authored picture stays. `lit`: the filling
/// picture and the outline are then drawn in plain white. Null images are skipped.
void DressPicture(SpiderSkinName skin, engine::Image* fill, engine::Image* dimmed,
                  engine::Image* outline, bool lit);

/// Reads the saved progress towards the next heroine skin earned by passing levels into
/// `progress` and that skin into `skin` (Normal_normal when every one is owned); when there is
/// one, dresses the picture as DressPicture does and answers true.
bool GatherNext(int& progress, SpiderSkinName& skin, engine::Image* fill, engine::Image* dimmed,
                engine::Image* outline, bool lit);

/// Fills `picture` to `end` over `seconds`, linear, under tween id `id`; at every step the text
/// `percent()` shows the fill of `fill()` in whole percents (both looked up again each step,
/// nothing shown while either is missing).
engine::TweenHandle FillWithPercent(engine::Image& picture, float end, float seconds,
                                    const char* id, std::function<engine::Image*()> fill,
                                    std::function<engine::Text*()> percent);

/// A fill lands a hair under some tenths: "69%" and "89%" are shown as "70%" and "90%".
void SnapPercent(engine::Text* percent);

/// `shown`: the completed skin's frame in place of the filling picture and its copy; else back.
void ShowCompletedFrame(engine::Component* frame, engine::Image* fill, engine::Image* dimmed,
                        bool shown);

}  // namespace skinprogress
