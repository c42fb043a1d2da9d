// Material: reading ".mat" content (properties, queue, textures by path) and its errors;
// shader defaults; per-object instances; renderers and filters authored in templates.
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Checks how material files turn into Material objects, and how those are cached, shared, copied
// and overridden. The fixture points the static Resources root at a temporary folder, so its tests
// write a ".mat" file there, load it by path without the extension and read it back through the
// getters. Root and cache are shared by the whole process, which is why they are changed in SetUp
// and put back in TearDown. Where errors matter, a LogCapture is opened before the load and its
// counts are checked after it. The tests outside the fixture use the real assets or materials made
// in code.
class MaterialContentTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to be read before SetRoot replaces it, as TearDown needs it to restore the root.
        previousRoot_ = Resources::Root();
        Resources::SetRoot(dir_.Path());
        // Drops what was loaded under the former root, so a path that exists in both places is
        // read from the temporary folder.
        Resources::ClearCache();
        std::filesystem::create_directories(dir_.Path() / "Materials");
        std::filesystem::create_directories(dir_.Path() / "Textures");
        Texture checker(2, 2, Color(0.25f, 0.5f, 0.75f, 1));
        const std::vector<uint8_t> png = checker.EncodeToPNG();
        // Binary mode keeps newline translation from changing the PNG bytes. The temporary stream
        // closes at the end of the statement, so the file is complete before a test loads it.
        std::ofstream(dir_.Path() / "Textures/Ground.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot_);
        // Two tests write a "Materials/Ground" with different content. Without clearing the cache,
        // the later one could be handed the earlier material.
        Resources::ClearCache();
    }
    void WriteMaterial(const std::string& name, const std::string& json) {
        // The stream is a temporary that closes with this statement, so a Load straight after it
        // sees the whole text.
        std::ofstream(dir_.Path() / "Materials" / (name + ".mat")) << json;
    }

    testsupport::TempDir dir_;
    std::filesystem::path previousRoot_;
};

TEST_F(MaterialContentTest, LoadsShaderQueuePropertiesAndTexturesByPath) {
    // Covers the forms a value can take: a colour as numbers or as hex with alpha, a texture as a
    // path, a plain float, and a vector wrapped in an object.
    WriteMaterial("Ground", R"({
        "shader": "Standard", "renderQueue": 2100,
        "properties": {
            "_Color": [1, 0, 0, 1], "_RimColor": "#80FF0040", "_MainTex": "Textures/Ground",
            "_Glossiness": 0.2, "_MainTex_ST": {"vector": [4, 4, 0.5, 0]}
        }
    })");
    std::shared_ptr<const Material> m = Resources::Load<Material>("Materials/Ground");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Materials/Ground");
    EXPECT_EQ(m->shaderName(), "Standard");
    EXPECT_EQ(m->renderQueue(), 2100);
    EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
    const Color rim = m->GetColor("_RimColor");
    // The hex pairs are red, green, blue and alpha: 80 is 128 and 40 is 64, each divided by 255.
    EXPECT_NEAR(rim.r, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(rim.a, 64 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.2f);
    EXPECT_EQ(m->GetVector("_MainTex_ST"), Vector4(4, 4, 0.5f, 0));
    ASSERT_TRUE(m->mainTexture());
    // Compares pointers, so the material has to get its texture through the same cache as a direct
    // load.
    EXPECT_EQ(m->mainTexture(), Resources::Load<Texture>("Textures/Ground")) << "shared asset";
    EXPECT_EQ(m->mainTexture()->width(), 2);
}

TEST_F(MaterialContentTest, UnsetPropertiesAndQueueComeFromTheShader) {
    WriteMaterial("Glass", R"({"shader": "UnlitTransparent"})");
    // An empty object is a valid material and falls back to the Standard shader.
    WriteMaterial("Plain", R"({})");
    std::shared_ptr<const Material> glass = Resources::Load<Material>("Materials/Glass");
    std::shared_ptr<const Material> plain = Resources::Load<Material>("Materials/Plain");
    ASSERT_TRUE(glass && plain);
    EXPECT_EQ(glass->renderQueue(), Material::kQueueTransparent);
    EXPECT_TRUE(glass->isTransparent());
    EXPECT_EQ(plain->shaderName(), "Standard");
    EXPECT_EQ(plain->renderQueue(), Material::kQueueGeometry);
    EXPECT_EQ(plain->color(), Color::white());
    EXPECT_FLOAT_EQ(plain->GetFloat("_DissolveValue"), 0.0f);
    // The file sets nothing, so a property counts as present when the shader declares it, and an
    // undeclared name does not.
    EXPECT_TRUE(plain->HasProperty("_DissolveGradientTexture"));
    EXPECT_FALSE(plain->HasProperty("_NoSuchThing"));
    EXPECT_FALSE(plain->mainTexture());
}

TEST_F(MaterialContentTest, BrokenFilesLogOneLineAndLoadAsPlainMagenta) {
    struct Case {
        const char* json;
        // A fragment of the expected log text, in most cases the place in the JSON followed by the
        // reason. The colour with two numbers fails for want of a third, and "#12345" has five
        // digits, which fits no colour form.
        const char* message;
    } cases[] = {
        {"{ not json", "not JSON ("},
        {"[1, 2]", ": /: expected a JSON object"},
        {R"({"shader": "Shiny"})", "/shader: unknown shader 'Shiny'"},
        {R"({"renderQueue": "late"})", "/renderQueue: expected an integer"},
        {R"({"properties": {"_Color": [1, 0]}})", "/properties/_Color: expected a number"},
        {R"({"properties": {"_Color": "#12345"}})", "/properties/_Color: expected a colour"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Failed loads are cached too, so each case needs a name of its own, from Bad0 on, or it
        // would get the first case's result.
        const std::string name = "Bad" + std::to_string(n++);
        WriteMaterial(name, c.json);
        LogCapture log;
        std::shared_ptr<const Material> m = Resources::Load<Material>("Materials/" + name);
        ASSERT_TRUE(m) << c.json;
        EXPECT_EQ(m->shaderName(), "Unlit") << c.json;
        EXPECT_EQ(m->color(), Color(1, 0, 1, 1)) << c.json;
        // The second load has to return the same pointer without logging again. The counts below
        // are taken after both loads, so a repeated message would make them 2.
        EXPECT_EQ(Resources::Load<Material>("Materials/" + name), m) << "cached: " << c.json;
        EXPECT_TRUE(log.Contains(c.message)) << c.json;
        EXPECT_EQ(log.Count("Materials/" + name), 1) << c.json;
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << c.json;
    }
    {
        LogCapture log;
        EXPECT_EQ(Resources::Load<Material>("Materials/NoSuchMaterial")->color(),
                  Color(1, 0, 1, 1));
        EXPECT_EQ(log.Count("Materials/NoSuchMaterial"), 1);
    }
}

TEST_F(MaterialContentTest, AMissingTextureIsDrawnAsAMagentaChecker) {
    WriteMaterial("Patchy",
                  R"({"properties": {"_Color": [0, 1, 0], "_MainTex": "Textures/Missing"}})");
    LogCapture log;
    std::shared_ptr<const Material> m = Resources::Load<Material>("Materials/Patchy");
    ASSERT_TRUE(m);
    // Three numbers are enough for a colour, and alpha then becomes 1.
    EXPECT_EQ(m->color(), Color(0, 1, 0, 1)) << "the material itself loads";
    std::shared_ptr<const Texture> texture = m->mainTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 0), Color(1, 0, 1, 1));
    // The first and last pixels of a row differ in colour, which a plain magenta fill would not
    // give.
    EXPECT_EQ(texture->GetPixel(texture->width() - 1, 0), Color(0, 0, 0, 1));
    EXPECT_EQ(log.Count("Textures/Missing"), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    // The one error names the texture and not the material, because the material itself was read
    // without trouble.
    EXPECT_EQ(log.Count("Materials/Patchy"), 0);
}

TEST(MaterialTest, EveryMaterialUnderAssetsLoadsWithoutALog) {
    // Makes the files load here under the log capture, instead of coming silently from the cache
    // of an earlier test.
    Resources::ClearCache();
    const std::vector<std::string> paths = Resources::List(".mat");
    // With an empty list the loop would check nothing and the test would still pass.
    EXPECT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        LogCapture log;
        EXPECT_TRUE(Resources::Load<Material>(path)) << path;
        // The message after the check is evaluated only when the check fails, so front() is not
        // called on an empty log.
        EXPECT_TRUE(log.Entries().empty()) << path << ": " << log.Entries().front().message;
    }
}

TEST(MaterialTest, SettersOverrideDefaultsAndCopiesAreIndependent) {
    Material shared("Standard");
    shared.SetColor({0, 0, 1, 1});
    shared.SetFloat("_RimPower", 5);
    // The copy takes over the values set so far, such as the rim power of 5. Setters called on it
    // later do not reach the original.
    Material instance(shared);
    instance.SetColor({1, 1, 0, 1});
    instance.SetRenderQueue(3000);
    EXPECT_EQ(shared.color(), Color(0, 0, 1, 1));
    EXPECT_EQ(shared.renderQueue(), 2000);
    EXPECT_EQ(instance.color(), Color(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(instance.GetFloat("_RimPower"), 5);
    // The shader is still Standard, so it is the queue of 3000 that makes the copy count as
    // transparent.
    EXPECT_TRUE(instance.isTransparent());
}

TEST(MaterialTest, InstanceOfOneRendererLeavesOthersSharingTheAssetUnchanged) {
    Scene scene;
    Scene::SetCurrent(&scene);
    auto asset = std::make_shared<Material>("Standard");
    asset->SetColor(Color::red());
    MeshRenderer* a = scene.CreateObject("A")->AddComponent<MeshRenderer>();
    MeshRenderer* b = scene.CreateObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(asset);
    b->SetSharedMaterial(asset);

    EXPECT_EQ(a->DrawMaterial(0), asset.get()) << "shared until asked for its own";
    // The first call makes the renderer's own copy, and from then on DrawMaterial returns it. The
    // other renderer keeps drawing with the asset, which stays red.
    Material* own = a->material();
    own->SetColor(Color::green());
    EXPECT_EQ(a->material(), own) << "one instance, made once";
    EXPECT_EQ(a->DrawMaterial(0), own);
    EXPECT_EQ(b->DrawMaterial(0), asset.get());
    EXPECT_EQ(asset->color(), Color::red());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::red());

    a->SetSharedMaterial(asset);  // a new shared material drops the instance
    EXPECT_EQ(a->DrawMaterial(0), asset.get());
}

TEST_F(MaterialContentTest, TemplatesAuthorMaterialsByPathAndMeshesByPrimitiveName) {
    WriteMaterial("Ground", R"({"properties": {"_Color": [0, 1, 0]}})");
    Scene scene;
    // Instantiate is given no scene, so the current one is set before it is called.
    Scene::SetCurrent(&scene);
    std::vector<std::string> errors;
    auto t = Template::FromJson(R"({
        "name": "Floor",
        "components": [
            {"MeshFilter": {"primitive": "Plane"}},
            {"MeshRenderer": {"materials": ["Materials/Ground", "Materials/Ground"],
                              "castShadows": false}}
        ],
        "children": [{"name": "Rock", "components": [{"MeshFilter": {"mesh": "Cube"}}]}]
    })",
                                "Floor.json", &errors);
    ASSERT_TRUE(t);
    EXPECT_TRUE(errors.empty()) << errors.front();
    SceneObject* floor = t->Instantiate();
    ASSERT_TRUE(floor);
    const MeshFilter* filter = floor->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    EXPECT_EQ(filter->mesh, Mesh::SharedPrimitive(PrimitiveType::Plane));
    const MeshRenderer* renderer = floor->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    // The same path listed twice fills two slots; entries are not merged.
    EXPECT_EQ(renderer->sharedMaterials.size(), 2u);
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color(0, 1, 0, 1));
    EXPECT_FALSE(renderer->castShadows);
    // The child names its shape under "mesh" and the parent under "primitive", and both lead to
    // the shared primitive.
    EXPECT_EQ(floor->transform().Find("Rock")->gameObject().GetComponent<MeshFilter>()->mesh,
              Mesh::SharedPrimitive(PrimitiveType::Cube));

    // A name that is neither a primitive nor a model is a missing model: the stand-in cube
    // keeps the object, and the miss is logged once.
    errors.clear();
    // Opened before parsing, so the single error counted below covers both reading the template
    // and instantiating it.
    LogCapture log;
    auto cone = Template::FromJson(
        R"({"name": "X", "components": [{"MeshFilter": {"primitive": "Cone"}}]})", "X.json",
        &errors);
    ASSERT_TRUE(cone);
    EXPECT_TRUE(errors.empty()) << errors.front();
    SceneObject* x = cone->Instantiate();
    ASSERT_TRUE(x);
    const std::shared_ptr<Mesh>& stand = x->GetComponent<MeshFilter>()->mesh;
    ASSERT_TRUE(stand && stand->IsValid());
    EXPECT_NE(stand, Mesh::SharedPrimitive(PrimitiveType::Cube));
    EXPECT_FLOAT_EQ(stand->bounds().size().x, 0.5f);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.Count("'Cone'"), 1);
}

}  // namespace
}  // namespace engine
