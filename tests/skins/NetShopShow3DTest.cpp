// The web strand preview: it wears the material named after a skin's key, from a call or from
// the ChangeNetSKin event, keeps its look for a skin it has no material for, and pulses.
#include "skins/NetShopShow3D.h"

#include <gtest/gtest.h>

#include <memory>

#include "managers/EventManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"

namespace {

// The renderer sits on a child of the strand, not on the strand itself, so the preview has to
// search below the object it is given.
TEST(NetShopShow3D, WearsTheMaterialNamedAfterTheSkinsKeyAndKeepsItsOwnForAnUnknownOne) {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::SceneObject& root = *scene.CreateObject("Preview");
    engine::SceneObject& strand = *scene.CreateObject("Strand", &root.transform());
    engine::SceneObject& thread = *scene.CreateObject("Thread", &strand.transform());
    auto* renderer = thread.AddComponent<engine::MeshRenderer>();
    auto material = [](const char* name) {
        auto m = std::make_shared<engine::Material>();
        m->name = name;
        return std::shared_ptr<const engine::Material>(m);
    };
    const auto web = material("Materials/Net/normal");
    // The part after the last slash is matched with the skin's key without its group, so
    // Normal_Fire finds this material.
    const auto fire = material("Materials/Net/Fire");
    renderer->SetSharedMaterial(web);
    auto* show = root.AddComponent<NetShopShow3D>();
    show->silk = engine::Ref<engine::SceneObject>(&strand);
    show->materialsList = {web, fire};
    // The first tick starts the component and with it the pulse, so the scale is still close to
    // its rest value.
    scene.Tick(1.0f / 60);
    EXPECT_NEAR(strand.transform().localScale().x, NetShopShow3D::kRestScale, 0.1f);
    EXPECT_TRUE(engine::TweenManager::Get().IsTweening(NetShopShow3D::kTweenId));

    EventManager::Broadcast<NetSkinName>(EventID::ChangeNetSKin, NetSkinName::Normal_Fire);
    EXPECT_EQ(renderer->sharedMaterials.at(0), fire);
    show->ChangeNetSKin(NetSkinName::Normal_Star);
    EXPECT_EQ(renderer->sharedMaterials.at(0), fire) << "no Star material: nothing changes";
    show->ChangeNetSKin(NetSkinName::Normal_normal);
    EXPECT_EQ(renderer->sharedMaterials.at(0), web);
    // 36 ticks of a sixtieth make 0.6 seconds, which brings the strand to the top of its pulse.
    for (int i = 0; i < 36; ++i) scene.Tick(1.0f / 60);
    EXPECT_NEAR(strand.transform().localScale().x, NetShopShow3D::kPulseScale, 0.1f);
    // Tweens live in a shared manager, so they are stopped before the objects they move are
    // cleared. The current scene is reset last because it points to a local.
    engine::TweenManager::Get().KillAll();
    scene.Clear();
    engine::Scene::SetCurrent(nullptr);
}

}  // namespace
