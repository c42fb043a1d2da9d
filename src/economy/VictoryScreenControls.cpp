// VictoryScreenControls: the victory screens' shared controls; see VictoryScreenControls.h.
#include "economy/VictoryScreenControls.h"

#include <string>

#include "ads/GooglePlayInAppEvaluate.h"
#include "economy/VictoryPayout.h"
#include "helpers/WidgetSteps.h"
#include "managers/LevelManager.h"
#include "skins/SkinDataManager.h"

// Carries out the steps both victory screens share, from resetting the controls to paying and
// hiding. ResetVideoFaceAndButtons belongs at the start of a showing; offeredNet_ must be set
// before GrantWeb or PassWebOver, which both act on it. Payouts finish later through callbacks,
// which compare showSerial_ with the value taken when they began.
void VictoryScreenControls::FindMoreButtons() {
    netShopBTBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("NetShopBT"));
}

NetSkinName VictoryScreenControls::GetOneNetSkin() const {
    return SkinDataManager::KelInstance()->GetOneNoHaveNetSKinName(1, GetMethod::PassLevel);
}

int VictoryScreenControls::SavedLevel() const {
    return LevelManager::KelInstance()->levelNumber();
}

void VictoryScreenControls::ResetVideoFaceAndButtons() {
    widget::SetActive(VideoNextLogoImg(), true);
    widget::SetActive(VideoCoinIconImg(), true);
    widget::SetActive(VideoCoinNumText(), true);
    widget::SetAnchored(GetItText(), {0, 30});
    ResetButtons();
    widget::SetAnchored(NetShopBTImg(), victory::kBadgeParked);
    // offeredNet_ keeps its earlier value here, so webShown_ is what tells whether a web is on
    // offer.
    webShown_ = false;
}

void VictoryScreenControls::ShowAwardRows(int award) {
    if (engine::Text* t = CoinNumText()) t->SetText("x" + std::to_string(award));
    // Integer division drops the remainder: 60 shows "x3", and 50 shows "x2".
    if (engine::Text* t = KillEnemyNumText()) t->SetText("x" + std::to_string(award / 20));
}

void VictoryScreenControls::AskForReviewAt(int level, int orLevel) {
    const int saved = SavedLevel();
    if (saved != level && saved != orLevel) return;
    if (GooglePlayInAppEvaluate* review = GooglePlayInAppEvaluate::Instance()) review->OpenReview();
}

void VictoryScreenControls::PayAndHide(CoinTweenPanel* flight, engine::Transform* target,
                                       engine::Transform* from, int amount) {
    // Copied before the flight starts, so a late landing cannot hide a newer showing; isShowIng
    // also skips a panel already hidden.
    const std::uint32_t serial = showSerial_;
    victory::PayByCoinFlight(flight, target, from, amount, [this, serial] {
        if (serial == showSerial_ && isShowIng) Hide();
    });
}

void VictoryScreenControls::GrantWeb(engine::Vector2 videoAt) {
    FreezeButtons(videoAt);
    const std::uint32_t serial = showSerial_;
    victory::GrantWebIntoBadge(*this, offeredNet_,
                               [this, serial] { return serial == showSerial_; });
}

void VictoryScreenControls::PassWebOver() {
    SkinDataManager::KelInstance()->SetOneNetSkinToGetHalf(offeredNet_);
    Hide();
}
