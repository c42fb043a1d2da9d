// SpiderShopPanel: the heroine skin shop; see SpiderShopPanel.h.
#include "skins/SpiderShopPanel.h"

#include <cstdlib>
#include <string>

#include "ads/VideoManager.h"
#include "economy/CoinTweenPanel.h"
#include "helpers/CanvasFit.h"
#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/RawImage.h"
#include "skins/ShopShowSpider3D.h"
#include "skins/SkinDataManager.h"
#include "skins/SpiderSkinItemManager.h"
#include "ui/CoinPannel.h"

// Runs the heroine shop from opening to closing. LShow turns the preview model on, gives its
// camera a texture to draw into and fills the grid; while the shop is open a skin name arrives
// through the ChangeSkin event and ShowOnModel puts it on the model. Update turns the model and
// the backdrop and wakes the coin button when a video is ready. LHide sends the worn skin through
// the same event and then saves the records.
SILK_COMPONENT(SpiderShopPanel);

namespace {

// The first whole number in `text` ("+300" is 300); 0 when there is none.
int NumberIn(const std::string& text) {
    // Reading starts at the first digit and stops at the next character that is not one, so a sign
    // is ignored and the number must be written without separators: "1,200" would read as 1.
    const auto digit = text.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::atoi(text.c_str() + digit);
}

}  // namespace

void SpiderShopPanel::Describe(engine::TypeBuilder<SpiderShopPanel>& t) {
    t.Field("shopShowSPider3D", &SpiderShopPanel::shopShowSPider3D)
        .Field("spiderSkinItemManager", &SpiderShopPanel::spiderSkinItemManager)
        .Field("previewCamera", &SpiderShopPanel::previewCamera)
        .Field("screen", &SpiderShopPanel::screen)
        .Field("coinTweenPanel", &SpiderShopPanel::coinTweenPanel)
        .Field("coinTarget", &SpiderShopPanel::coinTarget);
}

void SpiderShopPanel::Awake() {
    // The base call comes first: it finds the buttons and runs BindButtonEvent.
    SpiderShopPanelComponents::Awake();
    // The subscription lasts from here to OnDestroy, not just while the shop is open, so
    // ShowOnModel also runs for skin changes made elsewhere.
    EventManager::AddListener(EventID::ChangeSkin,
                              CallBack<SpiderSkinName>(this, &SpiderShopPanel::ShowOnModel));
    listening_ = true;
}

void SpiderShopPanel::OnDestroy() {
    // Without Awake there is no listener to remove; clearing the flag also makes a second call
    // harmless.
    if (!listening_) return;
    listening_ = false;
    // The callback is built anew, so it must name the same object and method as the one added in
    // Awake.
    EventManager::RemoveListener(EventID::ChangeSkin,
                                 CallBack<SpiderSkinName>(this, &SpiderShopPanel::ShowOnModel));
}

// Runs from the base class's Awake, once the button references are filled. The tab buttons are not
// bound here.
void SpiderShopPanel::BindButtonEvent() {
    if (engine::Button* b = ESCBtn()) b->onClick.AddListener(*this, [this] { OnEscBtnClick(); });
    if (engine::Button* b = GetCoinButtonBtn()) {
        b->onClick.AddListener(*this, [this] { GetCoinButtonEvent(); });
    }
}

void SpiderShopPanel::Start() {
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* t = NormalText()) t->SetText(texts->GetString(texts->normal));
    if (engine::Text* t = SpecialText()) t->SetText(texts->GetString(texts->special));
    if (engine::Text* t = ShopTitleText()) t->SetText(texts->GetString(texts->SpiderShopTitle));
    Adaptive(GameManager::KelInstance()->adaptiveType);
}

void SpiderShopPanel::Adaptive(float type) {
    // Only a type of exactly 1 asks for the smaller layout; other values pass false.
    VornFramework::FitToCanvas(*this, kLayoutHeight, type == 1);
}

void SpiderShopPanel::LShow() {
    UIPanel::LShow();
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(true);
    if (engine::SceneObject* model = shopShowSPider3D.Get()) model->SetActive(true);
    engine::Camera* camera = previewCamera.Get();
    engine::RawImage* image = screen.Get();
    // The texture is made on the first opening and kept for later ones. If the camera or the image
    // is missing, nothing is made and the next opening tries again.
    if (camera && image && !texture_) {
        texture_ = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize);
        camera->targetTexture = texture_;
        image->SetTexture(texture_->colorTexture());
    }
    // Each opening starts from the worn skin, whatever the model showed last.
    ShowOnModel(SaveManager::KelInstance()->spiderSkinName);
    if (SpiderSkinItemManager* grid = spiderSkinItemManager.Get()) {
        grid->Init(true);
    } else {
        engine::Log::Error("Shop",
                           "SpiderShopPanel has no SpiderSkinItemManager; the grid "
                           "stays empty");
    }
    if (engine::Button* coins = GetCoinButtonBtn()) {
        // Sets the button both ways, on or off; Update afterwards only turns it on.
        coins->SetInteractable(VideoManager::KelInstance()->isHaveRewardedAds);
    }
}

void SpiderShopPanel::LHide() {
    // This panel listens too, so its own model is put back by the same broadcast, before it is
    // switched off below.
    UIPanel::LHide();
    // A preview is undone on every model: the worn skin is shown again.
    EventManager::Broadcast<SpiderSkinName>(EventID::ChangeSkin,
                                            SaveManager::KelInstance()->spiderSkinName);
    if (engine::SceneObject* model = shopShowSPider3D.Get()) model->SetActive(false);
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(false);
    // Saves last, so that wearing or winning a skin while the shop was open is in what gets
    // written.
    SkinDataManager::KelInstance()->WriteSpiderJsonData();
}

void SpiderShopPanel::Update() {
    // Turning by elapsed time keeps the speed the same at any frame rate: at 30 degrees a second
    // the model takes 12 seconds for a full turn, the backdrop at -10 takes 36 the other way.
    const float dt = engine::Time::deltaTime();
    if (engine::Image* burst = SpiderBGImg()) {
        burst->transform().Rotate({0, 0, kBackdropDegreesPerSecond * dt});
    }
    if (engine::SceneObject* root = shopShowSPider3D.Get()) {
        if (auto* model = root->GetComponentInChildren<ShopShowSpider3D>()) {
            model->transform().Rotate({0, kModelDegreesPerSecond * dt, 0});
        }
    }
    engine::Button* coins = GetCoinButtonBtn();
    // A video may become ready after the shop has opened. The change goes one way: a button
    // already on is not turned off here.
    if (coins && !coins->interactable() && VideoManager::KelInstance()->isHaveRewardedAds) {
        coins->SetInteractable(true);
    }
}

void SpiderShopPanel::ShowOnModel(SpiderSkinName name) {
    engine::SceneObject* root = shopShowSPider3D.Get();
    if (!root) return;
    if (auto* model = root->GetComponentInChildren<ShopShowSpider3D>(true)) {
        // Skips a skin already on the model, so closing the shop without a preview does not dress
        // it again.
        if (model->nowSKin() != name) model->SetNowSKin(name);
    }
}

void SpiderShopPanel::OnEscBtnClick() {
    if (SpiderSkinItemManager* grid = spiderSkinItemManager.Get(); grid && grid->isRolling()) {
        return;  // the skin won is granted as the walk ends
    }
    GameManager::KelInstance()->ButtonTrigger(true);
    Hide();
}

void SpiderShopPanel::GetCoinButtonEvent() {
    GameManager::KelInstance()->ButtonTrigger(true);
    VideoManager::KelInstance()->PlayRewardedAds(
        "Shop_Money", CallBack<>(*this, [this] {
            // The amount is read when the video's callback runs, and from the label itself, so
            // what is paid is what the button shows. A missing label or one without digits counts
            // as 0 and pays nothing.
            engine::Text* amountText = GetCoinNumText();
            const int amount = amountText ? NumberIn(amountText->text()) : 0;
            if (amount <= 0) return;
            engine::Button* from = GetCoinButtonBtn();
            CoinTweenPanel* flight = coinTweenPanel.Get();
            if (!flight) {
                // No coin flight in this scene: the coins are paid at once.
                GameManager* game = GameManager::KelInstance();
                game->SetCoinNum(game->coinNum() + amount);
                return;
            }
            // The coins start at the button, or at the flight's own place without one; they land
            // on coinTarget, or on the flight's tarTran when that is not set.
            const engine::Vector3 start =
                from ? from->transform().position() : flight->transform().position();
            engine::Transform* to = coinTarget.Get() ? coinTarget.Get() : flight->tarTran.Get();
            flight->ShowCoins(start, to, amount, 6);
        }));
}

// This and the next method differ only in the GetMethod they ask for: the skin is picked by how it
// is earned, not by its SkinType.
void SpiderShopPanel::GetOnSpiderNormalSpider() {
    SkinDataManager* skins = SkinDataManager::KelInstance();
    skins->GetSpiderSkin(skins->GetOneNoHaveSpiderSkinName(1, GetMethod::Random));
}

void SpiderShopPanel::GetOnSpiderSpecialSpider() {
    SkinDataManager* skins = SkinDataManager::KelInstance();
    skins->GetSpiderSkin(skins->GetOneNoHaveSpiderSkinName(1, GetMethod::PassLevel));
}
