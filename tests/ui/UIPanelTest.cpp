// The panel registry and the show/hide protocol: registration by class (inactive panels too),
// the set-up errors, arguments kept across an empty Show, hide callbacks and when they run, the
// creation step on first show, and the Components layer's eager and lazy lookups.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace {

// A screen in the two-layer pattern: the Components layer finds a button at creation and an
// image lazily; the panel binds the button and counts its steps.
class ProbePannelComponents : public UIPanel {
public:
    engine::Button* PlayBtn = nullptr;
    engine::Image* IconImg() { return LazyChild(iconImg_, "Center/Icon"); }
    engine::Image* GoneImg() { return LazyChild(goneImg_, "Center/Gone"); }

    void Awake() override {
        UIPanel::Awake();
        PlayBtn = FindChildComponent<engine::Button>("Center/Play");
        BindButtonEvent();
    }

private:
    engine::Ref<engine::Image> iconImg_;
    engine::Ref<engine::Image> goneImg_;
};

class ProbePannel : public ProbePannelComponents, public PanelStatics<ProbePannel> {
public:
    static inline std::vector<std::string> steps;

protected:
    void BindButtonEvent() override {
        steps.push_back(std::string("bind ") + (PlayBtn ? "with button" : "without button"));
    }
    void LShow() override {
        steps.push_back("show");
        UIPanel::LShow();
    }
};

// Hides itself without the base step, so its hide callback never runs.
class SilentHidePanel : public UIPanel, public PanelStatics<SilentHidePanel> {
protected:
    void LHide() override { gameObject().SetActive(false); }
};

// Registered nowhere under the root in any test.
class AbsentPanel : public UIPanel {};

}  // namespace

SILK_COMPONENT(ProbePannel);
SILK_COMPONENT(SilentHidePanel);
SILK_COMPONENT(AbsentPanel);

namespace {

class UIPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        ProbePannel::steps.clear();
        root = scene.CreateObject("UIRoot");
        root->AddComponent<engine::RectTransform>();
        probe = AddPanel<ProbePannel>("ProbePannel", /*active=*/false);
        engine::SceneObject* center = scene.CreateObject("Center", &probe->transform());
        center->AddComponent<engine::RectTransform>();
        scene.CreateObject("Play", &center->transform())->AddComponent<engine::Button>();
        icon = scene.CreateObject("Icon", &center->transform());
        icon->AddComponent<engine::Image>();
        silent = AddPanel<SilentHidePanel>("Silent", /*active=*/true);
    }
    void TearDown() override { engine::Scene::SetCurrent(nullptr); }

    template <class P>
    P* AddPanel(const std::string& name, bool active) {
        engine::SceneObject* o = scene.CreateObject(name, &root->transform());
        o->SetActive(active);
        o->AddComponent<engine::RectTransform>();
        return o->AddComponent<P>();
    }
    UIManager* StartManager() { return root->AddComponent<UIManager>(); }

    engine::Scene scene;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* icon = nullptr;
    ProbePannel* probe = nullptr;
    SilentHidePanel* silent = nullptr;
};

TEST_F(UIPanelTest, RegistryFindsPanelsByClassIncludingInactiveOnes) {
    UIManager* manager = StartManager();
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_EQ(manager->GetPanel<ProbePannel>(), probe) << "inactive panels register too";
    EXPECT_EQ(ProbePannel::Panel(), probe);
    EXPECT_EQ(SilentHidePanel::Panel(), silent);
    EXPECT_EQ(manager->_panels.size(), 2u);
    EXPECT_THROW(manager->GetPanel<AbsentPanel>(), UIError);
}

// A scene without a UI root (a level opened on its own, a tool) answers a panel lookup with the
// error the callers' guards log, never with a null manager to dereference.
TEST_F(UIPanelTest, WithoutAUIRootAPanelLookupIsAnErrorNamingThePanel) {
    try {
        ProbePannel::Panel();
        ADD_FAILURE() << "no UIError";
    } catch (const UIError& e) {
        EXPECT_NE(std::string(e.what()).find("no UI root"), std::string::npos) << e.what();
    }
    try {
        UIManager::PanelNamed("FailPannel");
        ADD_FAILURE() << "no UIError";
    } catch (const UIError& e) {
        EXPECT_NE(std::string(e.what()).find("FailPannel"), std::string::npos) << e.what();
    }
    StartManager();
    EXPECT_EQ(UIManager::PanelNamed("ProbePannel"), probe);
    EXPECT_THROW(UIManager::PanelNamed("AbsentPanel"), UIError);
}

TEST_F(UIPanelTest, SetUpErrorsKeepTheFirstRegistration) {
    SilentHidePanel* second = AddPanel<SilentHidePanel>("SilentAgain", true);
    engine::LogCapture log;
    UIManager* manager = StartManager();
    EXPECT_EQ(manager->GetPanel<SilentHidePanel>(), silent);
    EXPECT_NE(manager->GetPanel<SilentHidePanel>(), second);
    EXPECT_TRUE(log.Contains("two panels of class SilentHidePanel"));

    // A second manager in the scene is not registered while the first lives.
    engine::SceneObject* other = scene.CreateObject("OtherRoot");
    other->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(), manager);

    // Once the registered one is gone, Instance finds the next active manager.
    scene.Destroy(root);
    scene.Tick(1.0f / 60);
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_EQ(&UIManager::Instance()->gameObject(), other);
}

TEST_F(UIPanelTest, CreationStepRunsAtFirstShowWithEagerButtonsAndLazyImages) {
    StartManager();
    EXPECT_TRUE(ProbePannel::steps.empty()) << "an inactive panel is created when first shown";
    ProbePannel::ShowPanel();
    EXPECT_EQ(ProbePannel::steps, (std::vector<std::string>{"show", "bind with button"}));
    EXPECT_TRUE(probe->gameObject().activeSelf());
    EXPECT_TRUE(probe->isShowIng);
    EXPECT_NE(probe->panelRect.Get(), nullptr);

    engine::Image* first = probe->IconImg();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(probe->IconImg(), first);
    // The cached image is destroyed: the next use looks the child up again.
    scene.Destroy(icon);
    scene.Tick(1.0f / 60);
    engine::SceneObject* center = scene.Find("UIRoot/ProbePannel/Center");
    ASSERT_NE(center, nullptr);
    engine::SceneObject* newIcon = scene.CreateObject("Icon", &center->transform());
    auto* replacement = newIcon->AddComponent<engine::Image>();
    EXPECT_EQ(probe->IconImg(), replacement);
}

TEST_F(UIPanelTest, MissingChildIsEmptyAndReportedOnce) {
    StartManager();
    ProbePannel::ShowPanel();
    engine::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(probe->GoneImg(), nullptr);
    EXPECT_EQ(log.Count("no child 'Center/Gone'"), 1);
}

TEST_F(UIPanelTest, EmptyShowKeepsTheArgumentsOfThePreviousOne) {
    StartManager();
    ProbePannel::ShowPanel({std::any(3), std::any(std::string("coins"))});
    ProbePannel::ShowPanel();
    ASSERT_EQ(probe->Args.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(probe->Args[0]), 3);
    ProbePannel::ShowPanel({std::any(7)});
    ASSERT_EQ(probe->Args.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(probe->Args[0]), 7);
}

TEST_F(UIPanelTest, HideCallbackRunsThroughTheBaseHideStepUntilTheNextShow) {
    StartManager();
    int hides = 0;
    ProbePannel::ShowPanel()->OnPanelHide(CallBack<>(*probe, [&hides] { ++hides; }));
    ProbePannel::HidePanel();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(probe->isShowIng);
    EXPECT_FALSE(probe->gameObject().activeSelf());
    ProbePannel::HidePanel();
    EXPECT_EQ(hides, 2) << "the callback stays set until the next Show";

    // A second Show without a callback clears the first one.
    ProbePannel::ShowPanel()->OnPanelHide(CallBack<>(*probe, [&hides] { hides += 10; }));
    ProbePannel::ShowPanel();
    ProbePannel::HidePanel();
    EXPECT_EQ(hides, 2);

    // A panel whose hide step skips the base never runs its callback.
    int silentHides = 0;
    SilentHidePanel::ShowPanel()->OnPanelHide(CallBack<>(*silent, [&] { ++silentHides; }));
    SilentHidePanel::HidePanel();
    EXPECT_EQ(silentHides, 0);
    EXPECT_FALSE(silent->gameObject().activeSelf());
}

TEST_F(UIPanelTest, ShowCallbackRunsWhenThePanelSaysItsShowIsDone) {
    StartManager();
    int shown = 0;
    ProbePannel::ShowPanel()->OnPanelShow(CallBack<>(*probe, [&shown] { ++shown; }));
    EXPECT_EQ(shown, 0);
    probe->InvokeShowAction();
    EXPECT_EQ(shown, 1);
}

}  // namespace
