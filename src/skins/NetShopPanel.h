// NetShopPanel: the web skin shop, opened from the in-game screen: the pulsing strand in the web
// skin worn or previewed, one grid of every web skin (NetSkinItemManager on "Shop"), and a video
// unlock of the previewed skin passed over. Closing puts the worn web skin back on every strand
// and saves the web skins.
//
// The strand is `ShopShowNet3D`, a NetShopShow3D far from every level whose camera draws into
// the image on "ShowSpider"; it is active (and its camera draws) only while the shop is open.
//
// Child paths (below the panel): PanelBG (Image) backdrop; ShopImage (Image) title plate with
// ShopImage/Title (Text); ESC (Button, Image) close; SpiderBG (Image) the turning burst;
// ShowSpider (RectTransform, RawImage) the strand's picture; Shop (RectTransform,
// NetSkinItemManager) with ShopBG, the slots and VideoBuyButton.
//
// Depends on: UIPanel, NetSkinItemManager, NetShopShow3D, SkinDataManager, SaveManager,
// GameManager, CoinPannel, LanguageManager, EventManager.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "skins/NetShopPanelComponents.h"
#include "ui/UIManager.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class NetSkinItemManager;

class NetShopPanel : public NetShopPanelComponents, public PanelStatics<NetShopPanel> {
public:
    static constexpr float kBackdropDegreesPerSecond = -10.0f;
    static constexpr float kLayoutHeight = 1920;

    engine::Ref<NetSkinItemManager> netSkinItemManager;
    /// The strand preview (carries NetShopShow3D); shown while the shop is open.
    engine::Ref<engine::SceneObject> ShopShowNet3D;

    static void Describe(engine::TypeBuilder<NetShopPanel>& t);

    void Start() override;
    void Update() override;

    void Adaptive(float type);
    void OnEscBtnClick();

protected:
    void LShow() override;
    void LHide() override;
    void BindButtonEvent() override;
};
