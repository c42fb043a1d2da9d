// An override can add objects under the object it names (a bomb in a nested character's hand):
// they come into every copy of the outer template only, and references to them from the outer
// template's overrides find them by their path from its root.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// Builds a template that nests Chars/Man and adds a Bomb under its hand through an override, then
// checks a copy, the nested template and the error for a malformed list. Carrier supplies the one
// reference field that has to find the added object. The fixture writes Man.json and sets the
// shared resource root before a test parses anything, since the nested template is looked up by
// path.
class Carrier : public Component {
public:
    Ref<SceneObject> carried;
    static void Describe(TypeBuilder<Carrier>& t) { t.Field("carried", &Carrier::carried); }
};
}  // namespace
SILK_COMPONENT(Carrier);

namespace {

class TemplateOverrideChildrenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        std::filesystem::create_directories(dir.Path() / "Chars");
        std::ofstream(dir.Path() / "Chars" / "Man.json") << R"({
          "name": "Man", "components": [ { "Carrier": {} } ],
          "children": [ { "name": "Arm", "children": [ { "name": "Hand" } ] } ] })";
        Resources::SetRoot(dir.Path());
    }
    void TearDown() override { Resources::SetRoot(savedRoot); }
    // Member initialisers run before SetUp, so this captures the root that was in force before the
    // fixture changes it.
    std::filesystem::path savedRoot = Resources::Root();
    testsupport::TempDir dir;
    Scene scene;
};

TEST_F(TemplateOverrideChildrenTest, AddsObjectsUnderTheOverriddenOneThatReferencesFind) {
    std::vector<std::string> errors;
    // The reference to Arm/Hand/Bomb is listed before the override that creates Bomb, so
    // references can only be resolved after all the overrides have been applied. Resolving them
    // one override at a time would find nothing at that path.
    auto t = Template::FromJson(R"({ "name": "Bomber", "template": "Chars/Man", "overrides": [
        { "path": ".", "Carrier": { "carried": "Arm/Hand/Bomb" } },
        { "path": "Arm/Hand", "children": [ { "name": "Bomb", "position": [0, 1, 0] } ] } ] })",
                                "Bomber.json", &errors);
    ASSERT_TRUE(t);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    SceneObject* copy = t->Instantiate();
    ASSERT_TRUE(copy);
    Transform* bomb = copy->transform().Find("Arm/Hand/Bomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->localPosition(), Vector3(0, 1, 0));
    // Compares addresses, not names: a reference still aimed at the template's own Bomb would fail
    // here.
    EXPECT_EQ(copy->GetComponent<Carrier>()->carried.Get(), &bomb->gameObject())
        << "the reference points into the copy";
    // The nested template itself is unchanged.
    auto man = Template::Load("Chars/Man");
    ASSERT_TRUE(man);
    // Arm/Hand has no children in Man.json, so a count of 1 would mean the override had written
    // into the nested template itself.
    EXPECT_EQ(man->root().transform().Find("Arm/Hand")->childCount(), 0);
}

TEST_F(TemplateOverrideChildrenTest, ChildrenThatAreNotAListAreOneErrorNamingThePath) {
    std::vector<std::string> errors;
    auto t = Template::FromJson(R"({ "name": "Bomber", "template": "Chars/Man", "overrides": [
        { "path": "Arm/Hand", "children": { "name": "Bomb" } } ] })",
                                "Bomber.json", &errors);
    // Must be an ASSERT, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test and the message
    // may go on after it. The 0 in the path is the zero-based index of the override.
    EXPECT_EQ(errors[0].rfind("Bomber.json: /overrides/0/children: expected an array", 0), 0u)
        << errors[0];
}

}  // namespace
