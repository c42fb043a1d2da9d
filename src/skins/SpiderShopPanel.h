// SpiderShopPanel: the heroine skin shop, opened from the in-game screen. It shows the heroine
// as a turning model in the skin previewed or worn, the grid of skins in two tabs (normal and
// special; SpiderSkinItemManager on "Shop") and a button that pays coins for a rewarded video
// ("Shop_Money", the amount written in its "GetCoinNum" text). Closing puts the worn skin back
// on every model and saves the heroine skins.
//
// The model is the preview `shopShowSPider3D` (far from every level, on the layer "Skin") drawn
// by `previewCamera` into a render texture that the overlay image `screen` (on "ShowSpider")
// shows: the shop costs one quad on the overlay and one small pass of the preview camera, and
// the camera draws only while the shop is open.
//
// Child paths (below the panel):
//   PanelBG (Image) backdrop; ShopImage (Image) title plate, ShopImage/Title (Text)
//   ESC (Button, Image) close; SpiderBG (Image) the turning burst behind the model
//   ShowSpider (RectTransform, RawImage) the model's picture
//   GetCoinButton (Button) with GetCoinNum (Text), GetCoinAdIcon, GetCoinIcon (Image)
//   Shop (RectTransform, SpiderSkinItemManager) with ShopBG, the tabs
//     NormalSkinShopButton/Normal, SpecialSkinShopButton/Special (Text) and their "...Arrows"
//     images, the slots, CoinBuyButton, VideoBuyButton
//   BugBox (Image) the random walk's highlight, BugBox/Box the frame that walks
//
// On a canvas shorter than a 16:9 phone's (tablets) the panel shows its layout smaller, whole.
//
// Depends on: UIPanel, SpiderSkinItemManager, ShopShowSpider3D, SkinDataManager, SaveManager,
// GameManager, VideoManager, CoinTweenPanel, CoinPannel, LanguageManager, EventManager.
#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "skins/SpiderShopPanelComponents.h"
#include "skins/SpiderSkinName.h"
#include "ui/UIManager.h"

namespace engine {
class Camera;
class RawImage;
class RenderTexture;
template <class T>
class TypeBuilder;
}  // namespace engine

class CoinTweenPanel;
class SpiderSkinItemManager;

class SpiderShopPanel : public SpiderShopPanelComponents, public PanelStatics<SpiderShopPanel> {
public:
    /// Degrees a second the backdrop burst turns (about the screen axis).
    static constexpr float kBackdropDegreesPerSecond = -10.0f;
    /// Degrees a second the model turns about its up axis.
    static constexpr float kModelDegreesPerSecond = 30.0f;
    /// Canvas units of height the layout needs (a 16:9 phone's).
    static constexpr float kLayoutHeight = 1920;
    /// Pixels of the model picture's side.
    static constexpr int kTextureSize = 512;

    /// The preview model (a ShopShowSpider3D); shown while the shop is open.
    engine::Ref<engine::SceneObject> shopShowSPider3D;
    engine::Ref<SpiderSkinItemManager> spiderSkinItemManager;
    /// Draws the model into the picture on "ShowSpider".
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::RawImage> screen;
    /// The coin flight and where its coins land, for the coins-for-a-video button.
    engine::Ref<CoinTweenPanel> coinTweenPanel;
    engine::Ref<engine::Transform> coinTarget;

    static void Describe(engine::TypeBuilder<SpiderShopPanel>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Places the layout for the screen class (1: tablet-shaped, smaller and whole).
    void Adaptive(float type);
    void OnEscBtnClick();
    /// Coins for a rewarded video.
    void GetCoinButtonEvent();
    /// Development aids: grant the next random / pass-level heroine skin.
    void GetOnSpiderNormalSpider();
    void GetOnSpiderSpecialSpider();

protected:
    void LShow() override;
    void LHide() override;
    void BindButtonEvent() override;

private:
    /// Shows `name` on the preview model (EventID::ChangeSkin).
    void ShowOnModel(SpiderSkinName name);
    bool listening_ = false;
    std::shared_ptr<engine::RenderTexture> texture_;
};
