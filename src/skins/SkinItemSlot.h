// SkinItemSlot: what every shop grid's slot shows the same way: the skin's icon, a locked cover
// while the skin is not owned, the worn and preview markers and, on a locked special-type skin,
// when it comes ("关卡" and the level, "Daily Reward" for a sign-in skin) or the video hint for a
// skin passed over. A shop's slot class adds its skin record, its grid manager, what a tap does
// and the level at which its skins come; it lists the shared fields in its own Describe.
//
// Depends on: LanguageManager (the sign-in hint).
#pragma once

#include <functional>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

class SkinItemSlot : public engine::Component {
public:
    /// Scale of the icon over its natural size (the slot's content fits it to the slot).
    float iconScale;

    engine::Ref<engine::Image> skinShow;
    engine::Ref<engine::SceneObject> useing;
    engine::Ref<engine::SceneObject> preview;
    engine::Ref<engine::Button> useButton;
    /// Has a Text child: the level at which the skin will be earned.
    engine::Ref<engine::SceneObject> hintLevel;
    engine::Ref<engine::SceneObject> hintVideo;

    /// Binds the use button to UseButtonEvent once.
    void Start() override;

    /// Wears an owned skin, previews any other.
    virtual void UseButtonEvent() = 0;
    /// Not worn: the record and the marker.
    virtual void DropOff() = 0;
    /// The hint of a locked skin earned later: its level, or "Daily Reward".
    virtual void ShowGetLevel() = 0;

    bool isPreviewed() const;
    void SetPreviewed(bool previewed);
    bool isWorn() const;

protected:
    explicit SkinItemSlot(float defaultIconScale) : iconScale(defaultIconScale) {}

    /// Shows a record: the icon at iconScale, the markers and hints off, and the cover off for an
    /// owned skin; a locked one is dropped off and, when special, shows the video hint if it was
    /// passed over, else when it comes.
    void ShowRecord(std::shared_ptr<const engine::Sprite> icon, engine::Image* cover, bool owned,
                    bool special, bool passedOver);
    /// Shows the level hint: "Daily Reward" for a sign-in skin, else "关卡" and the level
    /// `comesAt` gives.
    void ShowLevelHint(bool signIn, const std::function<int()>& comesAt);
    void ShowWorn(bool worn);

    static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);

private:
    bool bound_ = false;
};
