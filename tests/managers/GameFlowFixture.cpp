// The game-flow fixture; see GameFlowFixture.h.
#include "managers/GameFlowFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "ui/GameingPannel.h"
#include "ui/UIManager.h"

namespace flowtest {

// Stands a small game up around a test and lets it be driven frame by frame. SetUp points the
// engine's process-wide services at temporary folders and makes the scene current; AddLevel then
// writes level JSON and returns the paths that BuildScene puts into the level order. Frames and
// PressKey advance the game through Step. Results are read back two ways: recorder components on
// the bare screens append to the static list returned here, and Notices parses the log kept in the
// data folder. The list outlives a single test, so SetUp empties it.
std::vector<PanelEvent>& PanelEvents() {
    static std::vector<PanelEvent> events;
    return events;
}

// Filters by exact panel name, skips hides and returns copies, so a result taken earlier stays the
// same when more events arrive or the list is cleared.
std::vector<PanelEvent> ShowsOf(const std::string& panel) {
    std::vector<PanelEvent> out;
    for (const PanelEvent& e : PanelEvents()) {
        if (e.panel == panel && e.shown) out.push_back(e);
    }
    return out;
}

// GoogleTest prints notices with this when a comparison fails, for example "level_started 1".
std::ostream& operator<<(std::ostream& out, const Notice& n) {
    return out << n.event << " " << n.level;
}

namespace {

// Beside a real screen, records its shows and hides as a stand-in would: the screen's object
// is switched on by its show and off by its hide.
class ShowRecorder : public engine::Component {
public:
    void OnEnable() override { Record(true); }
    void OnDisable() override { Record(false); }

private:
    void Record(bool shown) {
        // The lookup is by the base class, so one recorder works beside whichever screen it is put
        // on; an object without a screen is recorded with empty arguments.
        const UIPanel* panel = gameObject().GetComponent<UIPanel>();
        // Time and saved level are read at the moment of the call, so an event keeps the level
        // number it was shown under even if the number changes later.
        PanelEvents().push_back({gameObject().name(), shown, panel ? panel->Args : PanelArgs{},
                                 engine::Time::time(), SaveKeys::Level.Read()});
    }
};

// Registers the component during static initialization, before a test can parse a scene. The name
// must match the one written by Recorded; the constant itself is not read, hence the attribute.
[[maybe_unused]] const bool kRegistered =
    engine::TypeRegistry::Get().Register<ShowRecorder>("FlowShowRecorder");

// The game's own screen, bare (no children), with its shows recorded.
std::string Recorded(const std::string& className) {
    // The class name goes in twice, as the object's name and as its component key. The object
    // starts inactive, so building the scene does not count as a show.
    return R"({ "name": ")" + className +
           R"(", "active": false, "components": [{ "RectTransform": {} }, { ")" + className +
           R"(": {} }, { "FlowShowRecorder": {} }] })";
}

}  // namespace

void GameFlowTest::SetUp() {
    // The override comes before Prefs is closed, so values opened from here on belong to this
    // test's own data folder.
    engine::DataDirectory::SetOverride(data_.Path());
    engine::Prefs::Close();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::RenderSettings::Reset();
    // Portrait, the same 9:16 shape as 1080 x 1920. A test that needs another shape sets it before
    // building its scene.
    engine::Screen::SetSize(540, 960);
    engine::Resources::AddSearchRoot(content_.Path());
    engine::PublisherSdk::Reset();
    // Settings have to be in place before Start. They are a member of the fixture, so a derived
    // test can change them in its constructor, ahead of SetUp.
    engine::PublisherSdk::Configure(sdkSettings);
    engine::PublisherSdk::Start();
    engine::Scene::SetCurrent(&scene);
    PanelEvents().clear();
}

void GameFlowTest::TearDown() {
    // Tweens live in a process-wide manager, so they are stopped before the objects they may be
    // moving are destroyed.
    engine::TweenManager::Get().KillAll();
    // Cleared while it is still the current scene, so components that look up the current scene as
    // they go away can find it.
    scene.Clear();
    engine::Scene::SetCurrent(nullptr);
    engine::PublisherSdk::Reset();
    engine::EventSystem::Reset();
    engine::RenderSettings::Reset();
    engine::Resources::RemoveSearchRoot(content_.Path());
    // Tests reuse resource paths such as "FlowLevels/A"; a cached template would otherwise hand
    // the next test this one's level.
    engine::Resources::ClearCache();
    engine::Prefs::Close();
    engine::DataDirectory::ClearOverride();
    engine::Time::Reset();
}

void GameFlowTest::Restart() {
    // Objects marked to be kept alive would survive the clearing of the scene in TearDown, so the
    // mark is taken off first.
    for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
    TearDown();
    // Done after TearDown has closed Prefs and before SetUp opens the next run. The folder is
    // recreated at the same path because data_ still refers to it. Level files in the content
    // folder stay, so paths from AddLevel remain usable.
    std::filesystem::remove_all(data_.Path());
    std::filesystem::create_directories(data_.Path());
    SetUp();
}

std::string GameFlowTest::AddLevel(const std::string& file, const std::string& rootName) {
    std::filesystem::create_directories(content_.Path() / "FlowLevels");
    // The stream is a temporary, so the text is flushed and closed at the end of this statement,
    // before the path is returned. The root name is pasted in unescaped and must hold no quotes or
    // backslashes.
    std::ofstream(content_.Path() / "FlowLevels" / (file + ".json"))
        << R"({ "name": ")" << rootName << R"(",
               "components": [{ "LevelBehaviour": { "totalEnemyNum": 2 } }],
               "children": [{ "name": "PlayerStart" }] })";
    // The path is relative to the content root and has no extension: file "A" is written as
    // FlowLevels/A.json and returned as "FlowLevels/A".
    return "FlowLevels/" + file;
}

void GameFlowTest::BuildScene(const std::vector<std::string>& levelPaths) {
    // Dumping through the JSON library adds brackets, quotes and escapes, so two paths become
    // ["FlowLevels/A","FlowLevels/B"] and an empty list becomes [].
    const std::string paths = nlohmann::json(levelPaths).dump();
    // Components refer to other objects by name or path, such as "CameraPare/Camera",
    // "LevelParent" and "Managers", so renaming an object means changing its references too. Tests
    // depend on some values here: skillNeed 10 sets the gauge's shares, and LevelParent at z 100
    // keeps levels away from the camera's home.
    const std::string text = R"({
      "name": "FlowScene",
      "children": [
        { "name": "Managers", "components": [
            { "GameManager": { "skillNeed": 10, "cameraPare": "CameraPare", "camera": "CameraPare/Camera" } },
            { "LevelOrder": { "levelObPathList": )" +
                             paths + R"( } },
            { "TimeManager": {} },
            { "SaveManager": {} },
            { "LevelManager": { "levelParent": "LevelParent", "levelOrder": "Managers" } } ],
          "children": [{ "name": "Pools", "components": [{ "ObjectPoolManager": {} }] }] },
        { "name": "CameraPare", "children": [
            { "name": "Camera", "tag": "MainCamera", "position": [0, 4, -7], "components": [{ "Camera": {} }] } ] },
        { "name": "LevelParent", "position": [0, 0, 100] },
        { "name": "UIRoot", "components": [{ "RectTransform": {} }, { "Canvas": {} }, { "UIManager": {} }],
          "children": [
            { "name": "GameingPannel", "active": false,
              "components": [{ "RectTransform": {} }, { "GameingPannel": {} }],
              "children": [
                { "name": "Milestone", "components": [{ "RectTransform": {} }],
                  "children": [{ "name": "MilestoneBG", "components": [{ "RectTransform": {} }, { "Image": {} }],
                    "children": [
                      { "name": "MilestoneFill", "components": [{ "RectTransform": {} },
                          { "Image": { "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0 } }] },
                      { "name": "Level1", "components": [{ "RectTransform": {} }, { "Text": {} }],
                        "children": [{ "name": "Level1Hint", "components": [{ "RectTransform": {} }, { "Image": { "type": "Filled" } }] }] },
                      { "name": "Level2", "components": [{ "RectTransform": {} }, { "Text": {} }],
                        "children": [{ "name": "Level2Hint", "components": [{ "RectTransform": {} }, { "Image": { "type": "Filled" } }] }] },
                      { "name": "Level3", "components": [{ "RectTransform": {} }, { "Text": {} }],
                        "children": [{ "name": "Level3Hint", "components": [{ "RectTransform": {} }, { "Image": { "type": "Filled" } }] }] },
                      { "name": "Level4", "components": [{ "RectTransform": {} }, { "Text": {} }],
                        "children": [{ "name": "Level4Hint", "components": [{ "RectTransform": {} }, { "Image": { "type": "Filled" } }] }] },
                      { "name": "Level5", "components": [{ "RectTransform": {} }, { "Text": {} }],
                        "children": [
                          { "name": "Level5Hint", "components": [{ "RectTransform": {} }, { "Image": { "type": "Filled" } }] },
                          { "name": "Level5BG", "active": false, "components": [{ "RectTransform": {} }, { "Image": {} }] } ] },
                      { "name": "GetKeyHint", "active": false, "components": [{ "RectTransform": {} }, { "Image": {} }] },
                      { "name": "NetSkinHint", "components": [{ "RectTransform": {} }, { "Image": {} }] } ] }] },
                { "name": "SkillButton", "active": false,
                  "components": [{ "RectTransform": {} }, { "Image": {} }, { "Button": { "interactable": false } }],
                  "children": [
                    { "name": "SkillComplete", "components": [{ "RectTransform": {} },
                        { "Image": { "type": "Filled", "fillMethod": "Radial360", "fillAmount": 0, "raycastTarget": false } }] },
                    { "name": "SKillEffect", "active": false, "components": [{ "RectTransform": {} }] },
                    { "name": "Hand", "active": false, "components": [{ "RectTransform": {} }, { "Image": { "raycastTarget": false } }] } ] },
                { "name": "TapToStart", "components": [{ "RectTransform": {} }, { "Text": { "raycastTarget": false } }] },
                { "name": "AirWall", "components": [{ "RectTransform": {} }, { "Image": { "color": "#00000000" } }] },
                { "name": "HeadshotHint", "components": [{ "RectTransform": {} }, { "Image": { "raycastTarget": false } }] },
                { "name": "SpiderShopBT", "components": [{ "RectTransform": {} }, { "Image": {} }, { "Button": {} }],
                  "children": [{ "name": "ShopHint", "components": [{ "RectTransform": {} }, { "Image": {} }] }] },
                { "name": "NetShopBT", "components": [{ "RectTransform": {} }, { "Image": {} }, { "Button": {} }] },
                { "name": "SignInPanelButton", "components": [{ "RectTransform": {} }, { "Image": {} }, { "Button": {} }],
                  "children": [{ "name": "SignInHint", "components": [{ "RectTransform": {} }, { "Image": {} }] }] },
                { "name": "SettingButton", "components": [{ "RectTransform": {} }, { "Image": {} }, { "Button": {} }] },
                { "name": "ChooseLevelButton", "active": false, "components": [{ "RectTransform": {} }, { "Image": {} }, { "Button": {} }] },
                { "name": "SkipLevelButton", "active": false, "components": [{ "RectTransform": {} }, { "Image": {} }, { "Button": {} }] },
                { "name": "ChooseSuperPowerButton", "active": false, "components": [{ "RectTransform": {} }, { "Image": {} }, { "Button": {} }] } ] },
            )" + Recorded("ConfettiPannel") +
                             "," + Recorded("TreasureBoxPannel") + "," + Recorded("FailPannel") +
                             "," + Recorded("ChooseSuperPowerPanel") + R"(,
            { "name": "HintPannel", "active": false,
              "components": [{ "RectTransform": {} }, { "HintPannel": {} }],
              "children": [
                { "name": "Aim", "components": [{ "RectTransform": {} }, { "Image": {} }],
                  "children": [
                    { "name": "Hand", "components": [{ "RectTransform": {} }, { "Image": {} }] },
                    { "name": "AimPoint", "components": [{ "RectTransform": {} }, { "Image": {} }] } ] },
                { "name": "HintText", "components": [{ "RectTransform": {} }, { "Text": {} }] } ] } ] } ] })";
    std::vector<std::string> errors;
    auto flowScene = engine::Template::FromJson(text, "FlowScene.json", &errors);
    // A parse that yields a template but also reports errors fails too, with the first error
    // shown. ASSERT leaves only this function, so the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(flowScene && errors.empty()) << (errors.empty() ? "" : errors.front());
    ASSERT_NE(flowScene->Instantiate(), nullptr);
}

void GameFlowTest::InstantiateScene(const std::string& path) {
    auto start = engine::Resources::Load<engine::Template>(path);
    ASSERT_TRUE(start) << path;
    ASSERT_NE(start->Instantiate(), nullptr);
}

void GameFlowTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Starts a new input frame before each step, so a key press fed earlier is not seen as new
        // again.
        engine::Input::BeginFrame();
        Step();
    }
}

bool GameFlowTest::WaitForStartScreen() {
    // 180 frames of 1/60 s make the 3 s limit. The screen is checked before a frame is run, so a
    // screen that is already ready costs no game time.
    for (int i = 0; i < 180; ++i) {
        auto* hud = dynamic_cast<GameingPannel*>(UIManager::FindPanel("GameingPannel"));
        // The cast gives null both for a missing panel and for one of another class, and either
        // counts as nothing to wait for. Call this after the scene is built, or it returns true
        // straight away.
        if (!hud || hud->playerCanMove) return true;
        Frames(1);
    }
    return false;
}

void GameFlowTest::Step() {
    // The SDK is updated after the tick, so whatever its callbacks change is first seen by the
    // scene in the next frame's tick.
    scene.Tick(1.0f / 60);
    engine::PublisherSdk::Update();
}

void GameFlowTest::PressKey(engine::KeyCode key) {
    // The key event must come after BeginFrame and before Step. Frames cannot be used here, since
    // it would begin another input frame between the event and the tick. The whole press takes two
    // frames of game time.
    engine::Input::BeginFrame();
    engine::Input::KeyDownEvent(key);
    Step();
    engine::Input::BeginFrame();
    engine::Input::KeyUpEvent(key);
    Step();
}

std::vector<Notice> GameFlowTest::Notices() const {
    std::vector<Notice> out;
    // If no log has been written yet, the stream fails to open, the loop does not run and the
    // result is empty. The log is read from its start at each call, so notices add up until
    // Restart empties the folder.
    std::ifstream log(data_.Path() / "publisher_events.jsonl");
    std::string line;
    while (std::getline(log, line)) {
        // With exceptions turned off, a malformed line comes back as a discarded value. It is
        // reported as a non-fatal failure and the remaining lines are still read.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            ADD_FAILURE() << "not a JSON line: " << line;
            continue;
        }
        // A missing field falls back to "" or 0, so it shows up as a mismatch in the test's
        // comparison.
        out.push_back({j.value("event", ""), j.value("level", 0)});
    }
    return out;
}

GameManager& GameFlowTest::game() {
    // Dereferenced without a check: a scene holding a GameManager must have been built first. The
    // same goes for levels() and its LevelManager.
    return *GameManager::KelInstance();
}

LevelManager& GameFlowTest::levels() {
    return *LevelManager::KelInstance();
}

std::string GameFlowTest::currentLevelName() {
    LevelBehaviour* level = levels().currentLevel.Get();
    return level ? level->name() : "";
}

}  // namespace flowtest
