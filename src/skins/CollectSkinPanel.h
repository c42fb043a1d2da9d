// CollectSkinPanel: the skin collection screen after a win. Each showing adds 10 points to the
// progress towards the next heroine skin earned by passing levels (saved under
// "nowGatherSpiderSkinProgress" before anything moves) and fills the skin's picture over its
// outline. Below 100 the buttons are "BOOST 10%" (a rewarded video, "Skin_Progression", for 10
// more) and "No thanks" (shown 2 s after the video button). At 100 the skin stands on a 3D
// model between turning rays and the buttons become "GET SKIN" (a video, "Unlock_Skin": the
// skin is owned and worn) and "skin is enough" (the skin is passed over; the next showing
// collects the next skin from 0). Closing starts the next level (LevelManager::ShowLevelAndAds).
//
// After the victory screen with the multiplier, which fills the bar itself, this screen only
// comes once the bar is full: it then shows the model at once instead of filling the picture.
//
// The model (a ShopShowSpider3D preview, far below every level) is drawn by `previewCamera`
// into a texture that `previewScreen` shows inside "Center/SKinCompleteShow", so it costs its
// draws only while a completed skin is shown.
//
// Depends on: EndScreenControls, SkinProgressSteps, SkinDataManager, SaveKeys, VideoManager,
// VideoButtonHop, LanguageManager, LevelManager, GameManager, EventManager, ShopShowSpider3D,
// the tween library.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "skins/CollectSkinPanelComponents.h"
#include "skins/SpiderSkinName.h"
#include "ui/UIManager.h"

namespace engine {
class Camera;
class RawImage;
class RenderTexture;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class CollectSkinPanel : public CollectSkinPanelComponents, public PanelStatics<CollectSkinPanel> {
public:
    static constexpr const char* kFillTweenId = "Fill";
    static constexpr const char* kBoostPlacement = "Skin_Progression";
    static constexpr const char* kUnlockPlacement = "Unlock_Skin";
    /// Points a showing (and a boost video) adds.
    static constexpr int kStep = 10;
    /// The video button's rest place, and where it stops once its video paid.
    static constexpr engine::Vector2 kVideoRest{0, -328.3f};
    static constexpr engine::Vector2 kVideoPaid{0, -414.3f};
    static constexpr int kPreviewTextureSize = 512;

    /// The 3D heroine that shows a completed skin (carries ShopShowSpider3D; authored).
    engine::Ref<engine::SceneObject> VictoryPannelShowSpider3D;
    /// The heroine skin being collected; Normal_normal when none is left.
    SpiderSkinName nowGatherSKin = SpiderSkinName::Normal_normal;
    /// Percent, in steps of 10 (saved as "nowGatherSpiderSkinProgress").
    int nowGatherSpiderSkinProgress = 0;
    /// The camera that draws the model and the overlay image that shows it (authored).
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::RawImage> previewScreen;
    /// The video button's face below 100 and at 100 (authored; none keeps the authored one).
    std::shared_ptr<const engine::Sprite> boostSprite;
    std::shared_ptr<const engine::Sprite> getSkinSprite;

    static void Describe(engine::TypeBuilder<CollectSkinPanel>& t);

    void Awake() override;
    /// Places the groups for the screen's shape; wires the model's texture.
    void Start() override;
    /// Turns the rays; lights the video button once a video is there.
    void Update() override;

    void AdaptiveUI(float type);
    /// The first heroine skin left to collect by passing levels, and its pictures.
    void SetGatherSKin();
    /// Adds 10 points (saved at once) and fills the picture to them, then runs `action`.
    void UpdateSpiderSkinProgressBar(std::function<void()> action);
    /// The captions for the progress, then the buttons grow in.
    void SetButton();
    /// Owns and wears the skin being collected.
    void GetOneSpiderSkin();

    void OnVideoNextBtnClick() override;
    void OnNextBtnClick() override;

    /// Whether the skin being collected is offered (the progress reached 100).
    bool IsOffering() const;
    /// Whether `name` is a skin still to be collected (neither owned nor passed over).
    static bool IsStillToCollect(SpiderSkinName name);

protected:
    void LShow() override;
    void LHide() override;

private:
    void InitPanel();
    void ButtonShow();
    void Spider3DShow();
    void Spider3DHide();

    std::shared_ptr<engine::RenderTexture> texture_;
    bool raysTurning_ = false;
};
