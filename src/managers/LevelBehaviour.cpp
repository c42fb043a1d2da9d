// LevelBehaviour: level start, play timer and the camera helpers for level events; see
// LevelBehaviour.h.
#include "managers/LevelBehaviour.h"

#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "platform/content/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

// Resets the shared game state as a level starts, times its play and lets authored events act on
// the sky and camera. LevelManager calls Init once the level copy is under its parent. Update then
// adds time only while LevelManager's Playing is set, and LevelOver clears it.
SILK_COMPONENT(LevelBehaviour);

void LevelBehaviour::Describe(engine::TypeBuilder<LevelBehaviour>& t) {
    t.Field("playTimer", &LevelBehaviour::playTimer)
        .Field("totalEnemyNum", &LevelBehaviour::totalEnemyNum)
        .Field("skybox", &LevelBehaviour::skybox)
        .Operation("_UpdateSkyBox", &LevelBehaviour::UpdateSkyBox)
        .Operation("_UpdateCameraParent", &LevelBehaviour::UpdateCameraParent)
        .Operation("_SetCameraToLook", &LevelBehaviour::SetCameraToLook);
}

LevelBehaviour* LevelBehaviour::Init() {
    // Returns early unless the previous level had ended; only then are the won and lost flags
    // cleared.
    GameManager::KelInstance()->SetGameOver(false, false);
    playTimer = 0;
    SetResidueEnemyNum(totalEnemyNum);
    engine::RenderSettings::skybox = skybox;
    return this;
}

void LevelBehaviour::Update() {
    if (LevelManager::KelInstance()->Playing) playTimer += engine::Time::deltaTime();
}

void LevelBehaviour::UpdateSkyBox() {
    engine::RenderSettings::skybox = skybox;
}

void LevelBehaviour::UpdateCameraParent() {
    engine::Camera* camera = GameManager::KelInstance()->camera.Get();
    if (!camera) return;
    // The parent outlives this root, which ShowLevel destroys when it builds the next level.
    camera->transform().SetParent(transform().parent(), true);
}

void LevelBehaviour::SetCameraToLook(engine::SceneObject* target) {
    engine::Camera* camera = GameManager::KelInstance()->camera.Get();
    if (!camera || !target) return;
    engine::Tweens::LookAt(camera->transform(), target->transform().position(), 1.0f);
}

void LevelBehaviour::LevelOver(bool /*success*/, const std::function<void()>& action) {
    LevelManager* levels = LevelManager::KelInstance();
    if (!levels->Playing) return;
    // Cleared before the action runs, so a nested LevelOver returns above and a ShowLevel inside
    // the action keeps its own Playing = true.
    levels->Playing = false;
    if (action) action();
}

void LevelBehaviour::LevelCompleted(const std::function<void()>& action) {
    if (action) action();
}

void LevelBehaviour::LevelFailed(const std::function<void()>& action) {
    if (action) action();
}

std::string LevelBehaviour::ThemeOf(const std::string& instanceName) {
    // "Spacecraft_3(Clone)" has its "_" at index 10, giving "Spacecraft"; with no "_", find
    // returns npos and substr keeps the whole name.
    return instanceName.substr(0, instanceName.find('_'));
}
