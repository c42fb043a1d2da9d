// Test fixture for the end-of-level screens in the game scene: a store reset to a level just
// won, the scene opened over it, fresh cases for tables, time in seconds and the level starts
// the SDK heard.
#pragma once

#include <filesystem>
#include <string>

#include "ads/VideoManager.h"
#include "managers/GameFlowFixture.h"
#include "persistence/SaveKeys.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Prefs.h"
#include "ui/EndScreenControls.h"

namespace flowtest {

class EndScreenTest : public GameFlowTest {
protected:
    /// A new run over the saved store, nothing of an earlier run left: the scene cleared and
    /// the store reopened with the saved level, the skin progress and gold mode written. More
    /// keys may be written before OpenGameScene.
    void ResetStore(int savedLevel, int progress, bool gold) {
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        scene.Clear();
        engine::Prefs::Close();
        SaveKeys::Level.Write(savedLevel);
        SaveKeys::nowGatherSpiderSkinProgress.Write(progress);
        SaveKeys::isGold.Write(gold);
    }
    /// The game scene, one frame in.
    void OpenGameScene() {
        InstantiateScene("Scenes/Game");
        Frames(1);
    }
    /// The next case of a table: a new scene over an empty store and no skin files.
    void Fresh() {
        TearDown();
        SetUp();
        engine::Prefs::DeleteAll();
        const std::string dir = data_.Path().string();
        for (const char* file : {"SpiderSkin.json", "NetSkin.json"}) {
            std::filesystem::remove(dir + file);
            std::filesystem::remove(dir + "/" + file);
        }
    }
    /// An ad service that never answers: the video button lights up as if a video had been
    /// there, then no video is left to pay. Whether the button lit.
    [[nodiscard]] bool LightVideoThatWillNotPay(EndScreenControls& panel) {
        VideoManager::KelInstance()->isHaveRewardedAds = true;
        Frames(1);
        const bool lit = panel.VideoNextBtn()->interactable();
        VideoManager::KelInstance()->isHaveRewardedAds = false;
        return lit;
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    int LevelStarts() const {
        int n = 0;
        for (const Notice& notice : Notices()) n += notice.event == "level_started";
        return n;
    }
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
};

}  // namespace flowtest
