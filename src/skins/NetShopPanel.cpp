// NetShopPanel: the web skin shop; see NetShopPanel.h.
#include "skins/NetShopPanel.h"

#include "helpers/CanvasFit.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "skins/NetShopShow3D.h"
#include "skins/NetSkinItemManager.h"
#include "skins/SkinDataManager.h"
#include "ui/CoinPannel.h"

// Opens and closes the web shop around a preview strand and a grid. LShow shows the strand in the
// worn skin, then fills the grid, which reports wearing and previewing through
// EventID::ChangeNetSKin rather than through this panel. LHide goes by the saved skin, so a skin
// that was only previewed does not outlast the shop.
SILK_COMPONENT(NetShopPanel);

void NetShopPanel::Describe(engine::TypeBuilder<NetShopPanel>& t) {
    t.Field("netSkinItemManager", &NetShopPanel::netSkinItemManager)
        .Field("ShopShowNet3D", &NetShopPanel::ShopShowNet3D);
}

void NetShopPanel::BindButtonEvent() {
    if (engine::Button* b = ESCBtn()) b->onClick.AddListener(*this, [this] { OnEscBtnClick(); });
}

void NetShopPanel::Start() {
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* t = ShopTitleText()) t->SetText(texts->GetString(texts->NetShopTitle));
    Adaptive(GameManager::KelInstance()->adaptiveType);
}

void NetShopPanel::Adaptive(float type) {
    // Exactly 1 passes true; every other type passes false.
    VornFramework::FitToCanvas(*this, kLayoutHeight, type == 1);
}

void NetShopPanel::LShow() {
    UIPanel::LShow();
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(true);
    const NetSkinName worn = SaveManager::KelInstance()->netSkinName;
    if (engine::SceneObject* preview = ShopShowNet3D.Get()) {
        preview->SetActive(true);
        if (auto* strand = preview->GetComponentInChildren<NetShopShow3D>(true)) {
            // At the first opening the preview's Start may not have run yet, so it does not hear
            // ChangeNetSKin; this direct call dresses it anyway.
            strand->ChangeNetSKin(worn);
        }
    }
    if (NetSkinItemManager* grid = netSkinItemManager.Get()) {
        grid->Init(true);
    } else {
        engine::Log::Error("Shop", "NetShopPanel has no NetSkinItemManager; the grid stays empty");
    }
}

void NetShopPanel::LHide() {
    UIPanel::LHide();
    if (engine::SceneObject* preview = ShopShowNet3D.Get()) preview->SetActive(false);
    // The preview is already inactive but still subscribed, since it unsubscribes only in
    // OnDestroy, so it too goes back to the worn skin.
    EventManager::Broadcast<NetSkinName>(EventID::ChangeNetSKin,
                                         SaveManager::KelInstance()->netSkinName);
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(false);
    SkinDataManager::KelInstance()->WriteNetJsonData();
}

void NetShopPanel::Update() {
    if (engine::Image* burst = SpiderBGImg()) {
        // At -10 degrees per second a full turn takes 36 seconds, whatever the frame rate.
        burst->transform().Rotate({0, 0, kBackdropDegreesPerSecond * engine::Time::deltaTime()});
    }
}

void NetShopPanel::OnEscBtnClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    Hide();
}
