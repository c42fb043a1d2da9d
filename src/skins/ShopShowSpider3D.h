// ShopShowSpider3D: the heroine dressed in a skin. It sits on the playing heroine (mode Player:
// it follows EventID::ChangeSkin and starts in the worn skin) and on the preview models of the
// shops and reward screens (mode VictoryPanel: the screen sets nowSKin itself).
//
// Every "Normal_" skin is the normal model with one accessory shown and its body material;
// every "Special_" skin is a model of its own, the template "Spider/<key>", instantiated under
// the heroine's turning body (player) or under this object (preview) while the normal model
// hides. On the heroine the controller is handed the animator (and the muzzle and wrist, when
// the special model has them) of the model in use, so shots and animations follow the skin.
// Accessories are shown and hidden before the body's clothing is merged again, so a worn
// accessory costs no draw of its own; the bamboo propeller stays a piece of its own, because it
// spins.
//
// A preview model and all its children are on the render layer "Skin", which only the screens'
// preview cameras see.
//
// Depends on: PlayerControl, SaveManager (the worn skin), EventManager, Template, Animator,
// HumanoidCharacter, ClothingBatch, LayerMask, Log.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "skins/SpiderSkinName.h"

namespace engine {
class Animator;
class AnimatorController;
class Material;
class Renderer;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class PlayerControl;

class ShopShowSpider3D : public engine::Component {
public:
    enum class MyEnum { Player = 0, VictoryPanel = 1 };

    /// Seconds between two steps of the idle cycle.
    static constexpr float kIdleStepSeconds = 4.0f;
    /// Turn of the bamboo propeller, degrees a second about the model's up axis.
    static constexpr float kPropellerDegreesPerSecond = 360.0f;

    /// The controller of the heroine this sits on; none on a preview model.
    engine::Ref<PlayerControl> _playerControl;
    MyEnum my = MyEnum::Player;
    /// Animator of the model in use (the normal model's or the special model's).
    engine::Ref<engine::Animator> myAnimator;
    /// Body renderer of the normal model; found on the normal model when not authored.
    engine::Ref<engine::Renderer> myMaterial;
    /// The normal heroine model: every normal skin is it with an accessory and a material.
    engine::Ref<engine::SceneObject> normal;
    std::shared_ptr<const engine::Material> normalMaterial;
    engine::Ref<engine::SceneObject> normalSkin_RabbitEars;
    std::shared_ptr<const engine::Material> rabbitMaterial;
    engine::Ref<engine::SceneObject> normalSkin_BambooDragonfly;
    std::shared_ptr<const engine::Material> bambooDragonflyMaterial;
    engine::Ref<engine::SceneObject> normalSkin_Cap;
    engine::Ref<engine::SceneObject> normalSkin_Tie;
    std::shared_ptr<const engine::Material> capMaterial;
    engine::Ref<engine::SceneObject> normalSkin_Wing;
    std::shared_ptr<const engine::Material> wingMaterial;
    engine::Ref<engine::SceneObject> normalSkin_OxHorn;
    std::shared_ptr<const engine::Material> oxHornMaterial;
    engine::Ref<engine::SceneObject> normalSkin_Bowknot;
    std::shared_ptr<const engine::Material> bowknotMaterial;
    engine::Ref<engine::SceneObject> normalSkin_Headset;
    std::shared_ptr<const engine::Material> headsetMaterial;
    engine::Ref<engine::SceneObject> normalSkin_Crown;
    std::shared_ptr<const engine::Material> crownMaterial;
    /// The part of the bamboo accessory that spins (its propeller); none: nothing spins.
    engine::Ref<engine::SceneObject> bambooPropeller;
    /// Preview models play this controller (its integer "State" picks one of five idles);
    /// none keeps the models' own.
    std::shared_ptr<const engine::AnimatorController> previewController;
    /// The instantiated model of the special skin shown, or none.
    engine::Ref<engine::SceneObject> nowSpiderSkin;

    static void Describe(engine::TypeBuilder<ShopShowSpider3D>& t);

    /// The skin shown.
    SpiderSkinName nowSKin() const { return _nowSKin; }
    /// Shows `value` (see the class comment); showing the skin already shown changes nothing
    /// but the special model, which is made again.
    void SetNowSKin(SpiderSkinName value);
    /// EventID::ChangeSkin handler: the same as SetNowSKin.
    void ChangeSKin(SpiderSkinName name);

    /// Idle animation index, 0..4.
    int State() const { return _state; }
    /// Stores `value`, or 0 for 5 and more.
    void SetState(int value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The accessory of `name` shown or hidden (Normal_Cap: the cap and the tie).
    void SetAccessoryActive(SpiderSkinName name, bool active);
    /// The body material of a normal skin.
    std::shared_ptr<const engine::Material> MaterialOf(SpiderSkinName name) const;
    void ShowNormal(SpiderSkinName name);
    void ShowSpecial(SpiderSkinName name);
    /// Merges the normal model's clothing again after its pieces changed.
    void RebuildClothing();
    /// Hands the controller the animator, muzzle and wrist of `model` (those it has).
    void LinkToPlayer(engine::SceneObject& model);
    engine::Renderer* BodyRenderer();
    engine::Routine IdleCycle();

    int _state = 0;
    SpiderSkinName _nowSKin = SpiderSkinName::Normal_normal;
    bool listening_ = false;
    /// The normal model's muzzle and wrist, given back to the controller with a normal skin.
    engine::Ref<engine::SceneObject> normalMuzzle_;
    engine::Ref<engine::SceneObject> normalWrist_;
};
