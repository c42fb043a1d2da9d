// Two web strand previews in one scene (the victory screen's and the web shop's): the one that
// starts later does not stop the pulse of the one already running.
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "skins/NetShopShow3D.h"

namespace {

TEST(NetStrandPreviews, AStrandStartedLaterLeavesTheOtherOnePulsing) {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    auto strandOf = [&](const char* name) {
        engine::SceneObject& root = *scene.CreateObject(name);
        root.SetActive(false);
        engine::SceneObject& strand = *scene.CreateObject("Strand", &root.transform());
        root.AddComponent<NetShopShow3D>()->silk = engine::Ref<engine::SceneObject>(&strand);
        return std::pair{&root, &strand};
    };
    auto [victory, victoryStrand] = strandOf("Victory");
    auto [shop, shopStrand] = strandOf("Shop");
    victory->SetActive(true);
    scene.Tick(1.0f / 60);
    shop->SetActive(true);
    scene.Tick(1.0f / 60);
    for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60);
    // Half a pulse in: both strands have grown from 18 towards 19.
    EXPECT_GT(victoryStrand->transform().localScale().x, NetShopShow3D::kRestScale + 0.4f);
    EXPECT_GT(shopStrand->transform().localScale().x, NetShopShow3D::kRestScale + 0.4f);
    engine::TweenManager::Get().KillAll();
    scene.Clear();
    engine::Scene::SetCurrent(nullptr);
}

}  // namespace
