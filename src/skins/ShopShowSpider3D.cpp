// The dressed heroine model; see ShopShowSpider3D.h.
#include "skins/ShopShowSpider3D.h"

#include <string>

#include "managers/CallBack.h"
#include "managers/EventID.h"
#include "managers/EventManager.h"
#include "persistence/SaveManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/rig/ClothingBatch.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "player/PlayerControl.h"

// Dresses the heroine, on the player or as a display model. The event, and Start for a saved skin,
// lead to SetNowSKin, which takes off the old accessory and shows either the normal model with an
// accessory and a body material, or a separate model loaded for a special skin. Below a
// PlayerControl, LinkToPlayer then hands the player the animator, muzzle and wrist of the model on
// show. Awake must store the player's own muzzle and wrist before that. IdleCycle steps _state,
// which a newly loaded display model also reads.
SILK_COMPONENT(ShopShowSpider3D);
SILK_ENUM(ShopShowSpider3D::MyEnum, {{"Player", 0}, {"VictoryPanel", 1}});

namespace {
constexpr const char* kTag = "ShopShowSpider3D";
constexpr const char* kPreviewLayer = "Skin";

// Depth-first search that tests the root too and returns the first object of that name, or null.
engine::SceneObject* FindDescendant(engine::SceneObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children()) {
        if (engine::SceneObject* found = FindDescendant(child->gameObject(), name)) return found;
    }
    return nullptr;
}
}  // namespace

void ShopShowSpider3D::Describe(engine::TypeBuilder<ShopShowSpider3D>& t) {
    t.Field("my", &ShopShowSpider3D::my)
        .Field("myAnimator", &ShopShowSpider3D::myAnimator)
        .Field("myMaterial", &ShopShowSpider3D::myMaterial)
        .Field("normal", &ShopShowSpider3D::normal)
        .Field("normalMaterial", &ShopShowSpider3D::normalMaterial)
        .Field("normalSkin_RabbitEars", &ShopShowSpider3D::normalSkin_RabbitEars)
        .Field("rabbitMaterial", &ShopShowSpider3D::rabbitMaterial)
        .Field("normalSkin_BambooDragonfly", &ShopShowSpider3D::normalSkin_BambooDragonfly)
        .Field("bambooDragonflyMaterial", &ShopShowSpider3D::bambooDragonflyMaterial)
        .Field("normalSkin_Cap", &ShopShowSpider3D::normalSkin_Cap)
        .Field("normalSkin_Tie", &ShopShowSpider3D::normalSkin_Tie)
        .Field("capMaterial", &ShopShowSpider3D::capMaterial)
        .Field("normalSkin_Wing", &ShopShowSpider3D::normalSkin_Wing)
        .Field("wingMaterial", &ShopShowSpider3D::wingMaterial)
        .Field("normalSkin_OxHorn", &ShopShowSpider3D::normalSkin_OxHorn)
        .Field("oxHornMaterial", &ShopShowSpider3D::oxHornMaterial)
        .Field("normalSkin_Bowknot", &ShopShowSpider3D::normalSkin_Bowknot)
        .Field("bowknotMaterial", &ShopShowSpider3D::bowknotMaterial)
        .Field("normalSkin_Headset", &ShopShowSpider3D::normalSkin_Headset)
        .Field("headsetMaterial", &ShopShowSpider3D::headsetMaterial)
        .Field("normalSkin_Crown", &ShopShowSpider3D::normalSkin_Crown)
        .Field("crownMaterial", &ShopShowSpider3D::crownMaterial)
        .Field("bambooPropeller", &ShopShowSpider3D::bambooPropeller)
        .Field("previewController", &ShopShowSpider3D::previewController);
}

void ShopShowSpider3D::Awake() {
    _playerControl = GetComponentInParent<PlayerControl>();
    if (PlayerControl* player = _playerControl.Get()) {
        // A special model replaces both of these on the player, so they are kept here as the way
        // back to the normal model's own.
        normalMuzzle_ = player->attackPos;
        normalWrist_ = player->cobWebStartPos;
        if (engine::SceneObject* model = normal.Get()) LinkToPlayer(*model);
    } else if (engine::SceneObject* model = normal.Get()) {
        // An authored animator is kept; the search only fills an empty one.
        if (!myAnimator) myAnimator = model->GetComponentInChildren<engine::Animator>(true);
    }
    // `my` decides who follows ChangeSkin, while the PlayerControl found above decides who is
    // linked; the two are tested separately.
    if (my == MyEnum::Player) {
        EventManager::AddListener(EventID::ChangeSkin,
                                  CallBack(this, &ShopShowSpider3D::ChangeSKin));
        listening_ = true;
    } else {
        if (engine::Animator* animator = myAnimator.Get(); animator && previewController) {
            animator->SetController(previewController);
        }
        const int layer = engine::LayerMask::NameToLayer(kPreviewLayer);
        // A negative number means the layer does not exist, and the objects then stay on the one
        // they have.
        if (layer >= 0) gameObject().SetLayerRecursively(layer);
    }
}

void ShopShowSpider3D::Start() {
    StartRoutine(IdleCycle());
    if (my == MyEnum::Player) {
        SaveManager* save = SaveManager::KelInstance();
        const SpiderSkinName worn = save ? save->spiderSkinName : SpiderSkinName::Normal_normal;
        // With Normal_normal nothing is called and the model stays as authored.
        if (worn != SpiderSkinName::Normal_normal) SetNowSKin(worn);
    }
}

void ShopShowSpider3D::Update() {
    if (engine::SceneObject* propeller = bambooPropeller.Get()) {
        if (propeller->activeInHierarchy()) {
            propeller->transform().Rotate(
                {0, kPropellerDegreesPerSecond * engine::Time::deltaTime(), 0});
        }
    }
}

void ShopShowSpider3D::OnDestroy() {
    // Only the Player case subscribes in Awake, so only it has a listener to remove.
    if (listening_) {
        EventManager::RemoveListener(EventID::ChangeSkin,
                                     CallBack(this, &ShopShowSpider3D::ChangeSKin));
        listening_ = false;
    }
}

void ShopShowSpider3D::ChangeSKin(SpiderSkinName name) {
    SetNowSKin(name);
}

void ShopShowSpider3D::SetState(int value) {
    // Counts 0 to 4 and then starts over: 4 + 1 gives 0. Any value above 5 also gives 0, not a
    // remainder.
    _state = value >= 5 ? 0 : value;
}

engine::Routine ShopShowSpider3D::IdleCycle() {
    for (;;) {
        // Waiting comes first, so the starting state lasts a full step.
        co_await engine::WaitForSeconds(kIdleStepSeconds);
        SetState(_state + 1);
        // An object tagged Player still counts, but its animator never gets "State" from here.
        if (gameObject().tag() == "Player") continue;
        if (engine::Animator* animator = myAnimator.Get()) animator->SetInteger("State", _state);
    }
}

void ShopShowSpider3D::SetNowSKin(SpiderSkinName value) {
    // This must run while _nowSKin still names the old skin. Choosing the same skin again skips it
    // but still goes through the show step, which loads a special model afresh.
    if (value != _nowSKin) SetAccessoryActive(_nowSKin, false);
    _nowSKin = value;
    if (IsSpecialLook(value)) {
        ShowSpecial(value);
    } else {
        ShowNormal(value);
    }
}

void ShopShowSpider3D::ShowNormal(SpiderSkinName name) {
    if (engine::SceneObject* model = normal.Get()) {
        // Activation comes before the rest because RebuildClothing gives up on an inactive model.
        model->SetActive(true);
        if (_playerControl) {
            // The player gets the normal model's animator, muzzle and wrist back before the
            // special model that held them is destroyed.
            LinkToPlayer(*model);
        } else {
            myAnimator = model->GetComponentInChildren<engine::Animator>(true);
        }
    }
    if (engine::SceneObject* special = nowSpiderSkin.Get()) engine::Scene::Destroy(special);
    nowSpiderSkin = nullptr;
    SetAccessoryActive(name, true);
    if (engine::Renderer* body = BodyRenderer()) {
        // With no material for the skin, the body keeps the one it wears.
        if (auto material = MaterialOf(name)) body->SetSharedMaterial(material);
    }
    // Last, so that the merge comes after the accessory and material chosen above.
    RebuildClothing();
}

void ShopShowSpider3D::ShowSpecial(SpiderSkinName name) {
    if (engine::SceneObject* model = normal.Get()) model->SetActive(false);
    if (engine::SceneObject* special = nowSpiderSkin.Get()) engine::Scene::Destroy(special);
    nowSpiderSkin = nullptr;

    const std::string path = "Spider/" + SkinKeyOf(name);
    auto look = engine::Template::Load(path);
    if (!look) {
        engine::Log::Error(kTag, path + ": no model for this skin; the heroine shows none");
        return;
    }
    PlayerControl* player = _playerControl.Get();
    engine::Transform* parent = &transform();
    engine::Transform* pose = nullptr;
    // Without a player, or with one that has no body, the model hangs below this object at a zero
    // pose.
    if (player && player->body) {
        parent = &player->body->transform();
        // The normal model stands where the camera expects her; the special one takes its place.
        if (engine::SceneObject* model = normal.Get(); model && &model->transform() != parent) {
            // Local values are copied, so the place matches only when the normal model hangs
            // directly from the same body.
            pose = &model->transform();
        }
    }
    engine::SceneObject* model = look->Instantiate(parent);
    if (!model) return;
    if (pose) {
        model->transform().SetLocalPositionAndRotation(pose->localPosition(),
                                                       pose->localRotation());
    } else {
        model->transform().SetLocalPositionAndRotation(engine::Vector3::zero(),
                                                       engine::Quaternion::identity());
    }
    nowSpiderSkin = model;
    if (player) {
        // On the player the model keeps its own layer and controller; the lines below are for
        // display only.
        LinkToPlayer(*model);
        return;
    }
    myAnimator = model->GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* animator = myAnimator.Get(); animator && previewController) {
        animator->SetController(previewController);
        // The new animator has not seen the steps so far, so it gets the current one now instead
        // of at the next step.
        animator->SetInteger("State", _state);
    }
    // Awake set the layer only on the objects present then, so a model loaded later needs it too.
    const int layer = engine::LayerMask::NameToLayer(kPreviewLayer);
    if (layer >= 0) model->SetLayerRecursively(layer);
}

void ShopShowSpider3D::LinkToPlayer(engine::SceneObject& model) {
    PlayerControl* player = _playerControl.Get();
    if (!player) return;
    if (auto* animator = model.GetComponentInChildren<engine::Animator>(true)) {
        myAnimator = animator;
        player->myAnimator = animator;
    }
    const bool isNormal = &model == normal.Get();
    // The normal model uses the pair stored in Awake; a special one is searched for objects named
    // "Muzzle" and "Wrist".
    engine::SceneObject* muzzle = isNormal ? normalMuzzle_.Get() : FindDescendant(model, "Muzzle");
    engine::SceneObject* wrist = isNormal ? normalWrist_.Get() : FindDescendant(model, "Wrist");
    // A part that is not found leaves the player's present one in place.
    if (muzzle) player->attackPos = muzzle;
    if (wrist) player->cobWebStartPos = wrist;
}

void ShopShowSpider3D::SetAccessoryActive(SpiderSkinName name, bool active) {
    auto set = [active](const engine::Ref<engine::SceneObject>& piece) {
        if (engine::SceneObject* o = piece.Get()) o->SetActive(active);
    };
    switch (name) {
        case SpiderSkinName::Normal_RabbitEars:
            set(normalSkin_RabbitEars);
            break;
        case SpiderSkinName::Normal_BambooDragonfly:
            set(normalSkin_BambooDragonfly);
            break;
        // The cap look is made of two pieces, which must go on and off together.
        case SpiderSkinName::Normal_Cap:
            set(normalSkin_Cap);
            set(normalSkin_Tie);
            break;
        case SpiderSkinName::Normal_Wing:
            set(normalSkin_Wing);
            break;
        case SpiderSkinName::Normal_OxHorn:
            set(normalSkin_OxHorn);
            break;
        case SpiderSkinName::Normal_Bowknot:
            set(normalSkin_Bowknot);
            break;
        case SpiderSkinName::Normal_Crown:
            set(normalSkin_Crown);
            break;
        case SpiderSkinName::Normal_Headset:
            set(normalSkin_Headset);
            break;
        default:
            break;  // Normal_normal and the special skins wear no accessory
    }
}

std::shared_ptr<const engine::Material> ShopShowSpider3D::MaterialOf(SpiderSkinName name) const {
    switch (name) {
        case SpiderSkinName::Normal_RabbitEars:
            return rabbitMaterial;
        case SpiderSkinName::Normal_BambooDragonfly:
            return bambooDragonflyMaterial;
        case SpiderSkinName::Normal_Cap:
            return capMaterial;
        case SpiderSkinName::Normal_Wing:
            return wingMaterial;
        case SpiderSkinName::Normal_OxHorn:
            return oxHornMaterial;
        case SpiderSkinName::Normal_Bowknot:
            return bowknotMaterial;
        case SpiderSkinName::Normal_Crown:
            return crownMaterial;
        case SpiderSkinName::Normal_Headset:
            return headsetMaterial;
        default:
            // Normal_normal ends up here, as does a skin without a case of its own.
            return normalMaterial;
    }
}

engine::Renderer* ShopShowSpider3D::BodyRenderer() {
    // myMaterial holds a renderer, not a material. An authored one wins; otherwise the character's
    // body renderer is stored here, so later calls skip the search.
    if (engine::Renderer* r = myMaterial.Get()) return r;
    engine::SceneObject* model = normal.Get();
    if (!model) return nullptr;
    if (auto* character = model->GetComponentInChildren<engine::HumanoidCharacter>(true)) {
        if (engine::Renderer* r = character->bodyRenderer()) {
            myMaterial = r;
            return r;
        }
    }
    return nullptr;
}

void ShopShowSpider3D::RebuildClothing() {
    engine::SceneObject* model = normal.Get();
    // Being active itself is not enough: below an inactive parent the merge is skipped as well.
    if (!model || !model->activeInHierarchy()) return;
    auto* character = model->GetComponentInChildren<engine::HumanoidCharacter>(true);
    if (!character) return;
    if (engine::SkinnedMeshRenderer* skin = character->bodyRenderer())
        engine::ClothingBatch::Merge(*skin);
}
