// LevelBehaviour: the component on the root object of every level template. Init re-arms the
// game state for a new level and puts up the level's sky; the component then counts the play
// time and the enemies still alive.
//
// A level root's name starts with its theme word and "_" ("Meadow_1", "Spacecraft_3"); the
// running copy is named "<template name>(Clone)", and code that tests the theme reads the part
// of the copy's name before the first "_" (so a template named just "Spacecraft" has the theme
// "Spacecraft(Clone)").
//
// The enemy count only informs: a level ends through its combat positions and the player, never
// through residueEnemyNum reaching 0.
//
// Depends on: GameManager, LevelManager, RenderSettings, Material, the tween library.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class Material;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelBehaviour : public engine::Component {
public:
    /// Seconds of play in this level; grows on scaled time while a level is in play.
    float playTimer = 0;
    /// The level's enemy count (authored).
    int totalEnemyNum = 0;
    int _residueEnemyNum = 0;
    /// The level's sky (authored; a material on the "Skybox" shader). Null: the built-in one.
    std::shared_ptr<const engine::Material> skybox;

    static void Describe(engine::TypeBuilder<LevelBehaviour>& t);

    /// Enemies still alive; each enemy takes one away when it dies or loses its head.
    int residueEnemyNum() const { return _residueEnemyNum; }
    void SetResidueEnemyNum(int value) { _residueEnemyNum = value; }

    /// Starts the level: the game is not over, the timer and enemy count are reset and the sky
    /// is applied. Returns this.
    LevelBehaviour* Init();

    void Update() override;

    // For level events (authored event lists call the "_"-named forms).
    /// Applies `skybox` to the scene again.
    void UpdateSkyBox();
    /// Puts the main camera under this level root's parent (world pose kept).
    void UpdateCameraParent();
    /// Turns the main camera to look at `target` over 1 s.
    void SetCameraToLook(engine::SceneObject* target);
    /// While a level is in play: stops it and runs `action` (if given). `success` is for the
    /// caller's reading only.
    void LevelOver(bool success, const std::function<void()>& action);
    void LevelCompleted(const std::function<void()>& action);
    void LevelFailed(const std::function<void()>& action);

    /// The theme of a running level: the part of its object's name before the first "_".
    static std::string ThemeOf(const std::string& instanceName);
};
