// NetSkinItemManager: the web shop's grid and its one button, the video unlock of the previewed
// web skin passed over ("Shop_Web"). Wearing and previewing broadcast EventID::ChangeNetSKin
// (the strand shows it); wearing also records the skin in SaveManager, which the next web shot
// reads.
//
// Depends on: NetSkinItem, SkinDataManager, SaveManager, VideoManager, VeltraSolution (reward
// availability), LanguageManager, EventManager, tweens.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "skins/NetSkinName.h"
#include "skins/SkinRecords.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class NetSkinItem;

class NetSkinItemManager : public engine::Component {
public:
    static constexpr float kButtonRowY = -444.0001f;

    std::vector<engine::Ref<NetSkinItem>> skinItemsList;
    /// Both values show the whole catalogue.
    SkinType shopType = SkinType::Normal;
    engine::Ref<engine::Button> videoBugButton;

    static void Describe(engine::TypeBuilder<NetSkinItemManager>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init(bool isShowAni);
    void InitShop(const std::vector<std::shared_ptr<NetSkin>>& list);
    void InitBuyButton();
    void UseSkin(NetSkinName name);
    void PreviewSkin(NetSkinName name);
    void GetSkin(NetSkinName name);
    void VideoBugButtonEvent();

private:
    bool subscribed_ = false;
};
