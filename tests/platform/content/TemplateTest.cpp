// Templates: reading JSON against the type registry, nested templates with overrides, errors
// that name the file and JSON path, and instantiation that re-points references into the copy.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Feeds JSON text to Template::FromJson and template files to Template::Load, then inspects the
// resulting prototype, the copies made from it and the errors reported. Fighter, Drop and Mood
// describe their fields and names to the type registry, and the parser matches JSON keys against
// those descriptions. kGrunt is the shared sample for reading, copying, nesting and caching. Tests
// that load by path call UseFiles first, which moves the shared resource root to a temporary
// folder; the fixture restores it afterwards.
enum class Mood { Calm = 0, Angry = 3 };

// A plain record held in a component's list. Its reference field checks that references are
// resolved, and later re-pointed, inside list elements as well as directly on a component.
struct Drop {
    std::string item;
    int count = 1;
    Ref<SceneObject> spot;
    // The strings are the keys accepted in JSON; a member left out here cannot be set from a
    // template.
    static void Describe(RecordBuilder<Drop>& r) {
        r.Field("item", &Drop::item);
        r.Field("count", &Drop::count);
        r.Field("spot", &Drop::spot);
    }
};

// Holds one field for each kind of value the reader supports, plus two operations for the event
// list to call. The member defaults matter, because a field missing from the JSON keeps its
// default.
class Fighter : public Component {
public:
    // The nesting test relies on this 3: Pal in kGrunt sets no hp, so a copy without overrides
    // must still show it.
    int hp = 3;
    float speed = 1.5f;
    bool isBoss = false;
    std::string title;
    Mood mood = Mood::Calm;
    Vector3 offset;
    Quaternion facing;
    Color tint = Color::white();
    Ref<SceneObject> head;
    Ref<Transform> hand;
    Ref<Fighter> buddy;
    std::vector<Drop> drops;
    std::vector<float> weights;
    std::shared_ptr<const Template> bullet;
    EventList onHit;
    // Left out of Describe, so it changes only through the operations and starts at 0 in every
    // copy.
    int hits = 0;

    void _Hit() { ++hits; }
    // Takes an argument so that the "argument" value of an event entry can be followed through to
    // a result.
    void _HitMany(int n) { hits += n; }

    static void Describe(TypeBuilder<Fighter>& t) {
        t.Field("hp", &Fighter::hp).Field("speed", &Fighter::speed);
        t.Field("isBoss", &Fighter::isBoss).Field("title", &Fighter::title);
        t.Field("mood", &Fighter::mood).Field("offset", &Fighter::offset);
        t.Field("facing", &Fighter::facing).Field("tint", &Fighter::tint);
        t.Field("head", &Fighter::head).Field("hand", &Fighter::hand);
        t.Field("buddy", &Fighter::buddy).Field("drops", &Fighter::drops);
        t.Field("weights", &Fighter::weights).Field("bullet", &Fighter::bullet);
        t.Field("onHit", &Fighter::onHit);
        // Event entries name their operation by these strings, so they must match the "operation"
        // values in the JSON.
        t.Operation("_Hit", &Fighter::_Hit).Operation("_HitMany", &Fighter::_HitMany);
    }
};

// Has no fields and no Describe, so its JSON body is an empty object.
class Marker : public Component {};

}  // namespace

// The values skip from 0 to 3, so a name has to map to its listed value and not to its position.
// Reading "Angry" as the second entry would give 1, which is no Mood.
SILK_ENUM(Mood, {{"Calm", 0}, {"Angry", 3}});
SILK_COMPONENT(Fighter);
SILK_COMPONENT(Marker);

namespace {

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
    }
    void TearDown() override { Resources::SetRoot(savedRoot); }
    // Makes a folder of template files the resource cache reads from.
    void UseFiles(std::initializer_list<std::pair<std::string, std::string>> files) {
        // Each key is a resource path without its extension: "Enemy/Grunt" is written to
        // Enemy/Grunt.json and loaded again as "Enemy/Grunt".
        for (auto& [path, text] : files) {
            std::filesystem::path file = dir.Path() / (path + ".json");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << text;
        }
        // Set after the files are written, so every load through the new root finds them complete.
        Resources::SetRoot(dir.Path());
    }

    std::filesystem::path savedRoot = Resources::Root();
    testsupport::TempDir dir;
    Scene scene;
};

// References are paths from the template's root, and the field's type decides what they yield:
// "Body/face" gives an object for head, "Body/hand" a Transform, and "Pal" the Fighter on that
// object. Several of them name children that appear later in the text. The two moods cover both
// spellings, a name and a number.
const char* kGrunt = R"({
  "name": "Grunt", "tag": "Enemy", "layer": 10, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [ { "Fighter": {
      "hp": 5, "speed": 2.5, "isBoss": true, "title": "猎手", "mood": "Angry",
      "offset": [0, 1, 0], "facing": [0, 180, 0], "tint": "#FF000080",
      "head": "Body/face", "hand": "Body/hand", "buddy": "Pal",
      "drops": [ { "item": "coin", "count": 2, "spot": "Body" } ], "weights": [0.5, 1],
      "onHit": [ { "target": "Pal", "component": "Fighter", "operation": "_HitMany",
                   "argument": 2 } ] } } ],
  "children": [
    { "name": "Body", "children": [ { "name": "face", "tag": "Head" }, { "name": "hand" } ] },
    { "name": "Pal", "active": false, "components": [ { "Fighter": { "mood": 0 } } ] }
  ]
})";

}  // namespace

TEST_F(TemplateTest, ReadsEveryKindOfField) {
    std::vector<std::string> errors;
    auto t = Template::FromJson(kGrunt, "Grunt.json", &errors);
    ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(errors.empty());
    // This is the prototype held by the template, not a copy placed in a scene.
    const SceneObject& root = t->root();
    EXPECT_EQ(root.tag(), "Enemy");
    EXPECT_EQ(root.layer(), 10);
    auto* f = root.GetComponent<Fighter>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->hp, 5);
    EXPECT_FLOAT_EQ(f->speed, 2.5f);
    EXPECT_TRUE(f->isBoss);
    EXPECT_EQ(f->title, "猎手");
    EXPECT_EQ(f->mood, Mood::Angry);
    // The last two digits of #FF000080 are the alpha: hex 80 is 128, so the expected value is
    // 128/255, about 0.502.
    EXPECT_NEAR(f->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(f->head.Get(), &root.transform().Find("Body/face")->gameObject());
    EXPECT_EQ(f->hand.Get(), root.transform().Find("Body/hand"));
    ASSERT_EQ(f->drops.size(), 1u);
    EXPECT_EQ(f->drops[0].count, 2);
    EXPECT_EQ(f->drops[0].spot.Get(), &root.transform().Find("Body")->gameObject());
    EXPECT_EQ(f->weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FALSE(root.transform().Find("Pal")->gameObject().activeSelf());
}

TEST_F(TemplateTest, InstantiateRepointsReferencesIntoTheCopy) {
    auto t = Template::FromJson(kGrunt, "Grunt.json");
    ASSERT_TRUE(t);
    // Two copies are needed: with one alone, a reference shared between copies would go unnoticed.
    SceneObject* a = t->Instantiate();
    SceneObject* b = t->Instantiate();
    auto* fa = a->GetComponent<Fighter>();
    auto* fb = b->GetComponent<Fighter>();
    EXPECT_EQ(fa->head.Get(), &a->transform().Find("Body/face")->gameObject());
    EXPECT_EQ(fb->head.Get(), &b->transform().Find("Body/face")->gameObject());
    EXPECT_EQ(fa->buddy.Get(), a->transform().Find("Pal")->gameObject().GetComponent<Fighter>());
    EXPECT_EQ(fa->drops[0].spot.Get(), &a->transform().Find("Body")->gameObject());
    EXPECT_TRUE(a->activeInHierarchy());
    // Pal is inactive by its own flag while its parent stays active, so the authored "active":
    // false survives copying.
    EXPECT_FALSE(a->transform().Find("Pal")->gameObject().activeInHierarchy());
    // The authored event list calls into the copy, not the prototype.
    fa->onHit.Invoke();
    // The authored entry calls _HitMany with 2 on Pal, so hits goes from 0 to 2 in this copy
    // alone. Pal is inactive and still receives the call.
    EXPECT_EQ(fa->buddy->hits, 2);
    EXPECT_EQ(fb->buddy->hits, 0);
    // Copies of a scene object keep references that leave the copied tree.
    SceneObject* outside = scene.CreateObject("Outside");
    // Aims head at an object outside the tree of a, so the next copy has no counterpart to
    // re-point it to and must keep the original target.
    fa->head = Ref<SceneObject>(outside);
    SceneObject* c = scene.Instantiate(*a);
    EXPECT_EQ(c->GetComponent<Fighter>()->head.Get(), outside);
}

TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
    // Two kinds of path meet here. An override's "path" starts at the nested template's root, so
    // "Pal" is enough, while a reference value inside it starts at the outer root and has to say
    // "Boss/Pal".
    UseFiles({{"Enemy/Grunt", kGrunt}, {"Level/One", R"({ "name": "One", "children": [
                  { "template": "Enemy/Grunt", "name": "Boss", "position": [9, 0, 0],
                    "overrides": [ { "path": "Pal", "active": true, "Fighter": { "hp": 40 } },
                                   { "path": ".", "Fighter": { "buddy": "Boss/Pal" } } ] },
                  { "template": "Enemy/Grunt" } ] })"}});
    auto level = Template::Load("Level/One");
    ASSERT_TRUE(level);
    // Found under the name given where the template is nested, which replaces "Grunt" just as [9,
    // 0, 0] replaces the authored position [1, 2, 3].
    const Transform* boss = level->root().transform().Find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->localPosition(), Vector3(9, 0, 0));
    const SceneObject& pal = boss->Find("Pal")->gameObject();
    EXPECT_TRUE(pal.activeSelf());
    EXPECT_EQ(pal.GetComponent<Fighter>()->hp, 40);
    // The second copy is untouched by the first one's overrides.
    const Transform* plain = level->root().transform().GetChild(1);
    EXPECT_EQ(plain->Find("Pal")->gameObject().GetComponent<Fighter>()->hp, 3);
    // Nested references point at the nested copy's own objects.
    const auto* f = plain->gameObject().GetComponent<Fighter>();
    // head was authored as "Body/face" from Grunt's own root. Nesting puts that root one level
    // down, and the reference must still land inside this copy and not be looked up from the
    // level's root.
    EXPECT_EQ(f->head.Get(), &plain->Find("Body/face")->gameObject());
    // An override's reference is a path from the outer template's root.
    EXPECT_EQ(boss->gameObject().GetComponent<Fighter>()->buddy.Get(), pal.GetComponent<Fighter>());
}

TEST_F(TemplateTest, ErrorsNameFileAndPathAndDropOnlyThatObject) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each case breaks child B in one way and expects the path to the exact spot. Array positions
    // count from zero, so /children/0/components/0/Fighter/hq is key hq of the first component of
    // the first child.
    const Case cases[] = {
        {R"({"name": "A", "children": [ {"name": "B", "components": [ {"Nope": {}} ]} ]})",
         "Bad.json: /children/0/components/0: unknown component type 'Nope'"},
        {R"({"name": "A", "children": [ {"name": "B", "components": [ {"Fighter": {"hq": 1}} ]} ]})",
         "Bad.json: /children/0/components/0/Fighter/hq: Fighter has no field 'hq'"},
        {R"({"name": "A", "children": [ {"name": "B", "components": [ {"Fighter": {"mood": "Sad"}} ]} ]})",
         "Bad.json: /children/0/components/0/Fighter/mood: Mood has no member \"Sad\""},
        {R"({"name": "A", "children": [ {"name": "B", "components": [ {"Fighter": {"hp": "x"}} ]} ]})",
         "Bad.json: /children/0/components/0/Fighter/hp: expected a whole number"},
        {R"({"name": "A", "children": [ {"name": "B", "colour": 1} ]})",
         "Bad.json: /children/0/colour: unknown key 'colour'"},
        {R"({"name": "A", "children": [ {"name": "B", "layer": "NoSuchLayer"} ]})",
         "Bad.json: /children/0/layer: expected a layer name or number"},
    };
    for (const Case& c : cases) {
        // A new capture and a new error list for each case keep the counts below from adding up
        // across cases.
        LogCapture capture;
        std::vector<std::string> errors;
        auto t = Template::FromJson(c.json, "Bad.json", &errors);
        ASSERT_TRUE(t) << c.json;
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
        // The error goes both to the caller's list and to the log, once each.
        EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
        // One bad field removes the whole of B, not just the field or its component, while the
        // parent A still loads.
        EXPECT_EQ(t->root().transform().childCount(), 0) << "the broken object is left out";
    }
}

TEST_F(TemplateTest, BrokenReferencesAndMissingAssetsAreReported) {
    std::vector<std::string> errors;
    // The missing asset is an error of the object that holds it, and here that object is the root,
    // so there is nothing left to return. The buddy value "." names the root itself, which does
    // carry a Fighter.
    auto t = Template::FromJson(
        R"({"components": [ {"Fighter": {"head": "No/Such", "buddy": ".", "bullet": "Missing/Thing"}} ],
            "children": [ {"name": "M", "components": [ {"Marker": {}} ]} ]})",
        "Refs.json", &errors);
    // The root itself had an error (the asset), so nothing loads.
    EXPECT_FALSE(t);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("/components/0/Fighter/bullet"), std::string::npos) << errors[0];

    // Cleared so that the count below covers only the second parse.
    errors.clear();
    // An unresolved reference is milder than a missing asset: it is reported, but the object stays
    // and the field is left empty, even on the root.
    t = Template::FromJson(R"({"components": [ {"Fighter": {"head": "No/Such"}} ]})", "Refs.json",
                           &errors);
    ASSERT_TRUE(t);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/components/0/Fighter/head: no object at 'No/Such'"),
              std::string::npos);
    EXPECT_FALSE(t->root().GetComponent<Fighter>()->head);
}

TEST_F(TemplateTest, NotJsonAndSelfNestingFailCleanly) {
    std::vector<std::string> errors;
    // Text that does not parse gives null and a single error, which still names the file.
    EXPECT_FALSE(Template::FromJson("{ nope", "Broken.json", &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.json"), std::string::npos);

    // Loading A loads B, which asks for A again while A is still being built. The cycle is cut at
    // that second request, so the expected result is A with one child, B, that has no children.
    UseFiles({{"Loop/A", R"({"children": [ {"template": "Loop/B"} ]})"},
              {"Loop/B", R"({"children": [ {"template": "Loop/A"} ]})"}});
    LogCapture capture;
    auto a = Template::Load("Loop/A");
    EXPECT_TRUE(capture.Contains("nests itself"));
    // B loads without its nested copy of A, so A holds an empty B.
    ASSERT_TRUE(a);
    ASSERT_EQ(a->root().transform().childCount(), 1);
    EXPECT_EQ(a->root().transform().GetChild(0)->childCount(), 0);
}

TEST_F(TemplateTest, ResourcesAreCachedAndMissingOnesLoggedOnce) {
    UseFiles({{"Enemy/Grunt", kGrunt}});
    auto first = Template::Load("Enemy/Grunt");
    auto second = Template::Load("Enemy/Grunt");
    // Compares the pointers, so the second load must return the same object and not an equal one
    // parsed again.
    EXPECT_EQ(first.get(), second.get());
    LogCapture capture;
    // The miss has to be remembered as well: two failed loads may produce only one message.
    EXPECT_FALSE(Template::Load("Enemy/Ghost"));
    EXPECT_FALSE(Template::Load("Enemy/Ghost"));
    EXPECT_EQ(capture.Count("no asset 'Enemy/Ghost'"), 1);
    // Checked after the message count, so whatever this refusal logs cannot affect it.
    EXPECT_FALSE(Template::Load("../outside"));
}
