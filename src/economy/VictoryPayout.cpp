// VictoryPayout: see VictoryPayout.h.
#include "economy/VictoryPayout.h"

#include <exception>

#include "economy/CoinTweenPanel.h"
#include "economy/VictoryScreenControls.h"
#include "helpers/WidgetSteps.h"
#include "managers/GameManager.h"
#include "persistence/SaveManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "skins/NetShopShow3D.h"
#include "skins/SkinDataManager.h"

namespace victory {

// Pays out a win for the victory screens: an award is read back from its label text, then sent
// through the coin flight or added to the counter directly, while a web skin is granted first and
// animated afterwards. No state is kept here between calls. The tween callbacks hold a plain
// pointer to the screen, so it must outlive them, and they ask `current` before touching it.
std::optional<int> AwardInText(const std::string& text) {
    const auto x = text.find('x');
    try {
        // For "x60" the 'x' is at 0, so "60" is parsed and gives 60; stoi throws on text without a
        // leading number or beyond int range, which ends as nullopt.
        return std::stoi(x == std::string::npos ? text : text.substr(x + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void PayByCoinFlight(CoinTweenPanel* flight, engine::Transform* target, engine::Transform* from,
                     int amount, const std::function<void()>& then) {
    if (!flight) {
        // No coin flight in this scene: the award is paid at once.
        GameManager* game = GameManager::KelInstance();
        if (amount != 0) game->SetCoinNum(game->coinNum() + amount);
        then();
        return;
    }
    const engine::Vector3 start = from ? from->position() : flight->transform().position();
    engine::Transform* to = target ? target : flight->tarTran.Get();
    flight->ShowCoins(start, to, amount, 6, then);
}

void ShowWebPreview(engine::SceneObject* preview, NetSkinName name) {
    if (!preview) return;
    preview->SetActive(true);
    if (auto* strand = preview->GetComponentInChildren<NetShopShow3D>(true)) {
        strand->ChangeNetSKin(name);
    }
}

void HideWebPreview(engine::SceneObject* preview) {
    if (preview) preview->SetActive(false);
}

void GrantWebIntoBadge(VictoryScreenControls& screen, NetSkinName name,
                       std::function<bool()> current) {
    // The grant and the save come before any animation, so the early exits below lose only the
    // flight, not the web.
    SkinDataManager::KelInstance()->GetNetSkin(name);
    SaveManager::KelInstance()->netSkinName = name;
    widget::SetActive(screen.DownRect(), false);
    engine::RectTransform* badge = widget::RectOf(screen.NetShopBTImg());
    engine::RectTransform* net = screen.NetRect();
    if (!badge || !net) {
        screen.Hide();
        return;
    }
    VictoryScreenControls* s = &screen;
    engine::UITweens::AnchorPos(*badge, kBadgeIn, 0.2f).OnComplete([s, current] {
        if (!current()) return;
        // Both controls are looked up again because they may have been destroyed during the 0.2
        // second slide.
        engine::RectTransform* badge = widget::RectOf(s->NetShopBTImg());
        engine::RectTransform* net = s->NetRect();
        if (!badge || !net) {
            if (s->isShowIng) s->Hide();
            return;
        }
        // Shrinking and moving both last one second, so the web reaches zero size as it arrives;
        // only the move carries the completion step.
        engine::Tweens::Scale(net->transform(), 0.0f, 1.0f).SetEase(engine::Ease::Linear);
        engine::Tweens::Move(net->transform(), badge->transform().position(), 1.0f)
            .OnComplete([s, current] {
                if (!current()) return;
                if (engine::RectTransform* badge = widget::RectOf(s->NetShopBTImg())) {
                    engine::UITweens::AnchorPos(*badge, kBadgeParked, 0.2f);
                }
                if (s->isShowIng) s->Hide();
            });
    });
}

}  // namespace victory
