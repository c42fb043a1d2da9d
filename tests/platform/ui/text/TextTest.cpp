// Text: the mesh a text builds — glyphs on whole screen pixels at one texel per pixel, the
// outline and shadow passes, markup colours — and when it lays itself out again.
#include "platform/ui/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Font.h"

namespace engine {
namespace {

// Builds Text components on a canvas and checks the vertices, layouts and log messages that
// result. A test adds a text, changes it through its setters and calls Build, which updates the
// canvas layouts and then returns the mesh. Each drawn glyph is a quad of four vertices, so vertex
// counts tell how many glyphs and passes were drawn, and spaces add none. The canvas is 1080 units
// wide, which makes a unit half a pixel on the 540-wide screen. Screen size, current scene and
// default font files are shared by the process, so whatever a test changes is put back.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetCurrent(&scene);
        Screen::SetSize(540, 960);
        canvasObject = scene.CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
    }
    // Some tests change the screen size, so it is restored here. The current scene is cleared
    // before the scene member is destroyed.
    void TearDown() override {
        Scene::SetCurrent(nullptr);
        Screen::SetSize(540, 960);
    }

    // The font size is left at its default of 40 units, which the sums in the tests rely on.
    Text* AddText(const std::string& text, Vector2 size, Vector2 position = {0, 0}) {
        SceneObject* o = scene.CreateObject("Label", &canvasObject->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        auto* t = o->AddComponent<Text>();
        t->SetText(text);
        return t;
    }
    // Layouts come first, so that rectangles and canvas scale are current when the mesh is made.
    // Call it again after each change.
    static const VertexHelper& Build(Text* t) {
        Canvas::UpdateAllLayouts();
        return t->UpdateMesh();
    }

    Scene scene;
    SceneObject* canvasObject = nullptr;
};

TEST_F(TextTest, GlyphsLandOnWholePixelsAtOneTexelPerPixel) {
    struct Case {
        int width, height;
    };
    // The scales are 0.5, 1 and 2/3 pixels per unit. The last one makes 40 units 26.67 px, which
    // is no whole size.
    for (const Case screen : {Case{540, 960}, Case{1080, 2160}, Case{720, 1280}}) {
        Screen::SetSize(screen.width, screen.height);
        // A fractional position must not put glyph edges between pixels.
        Text* t = AddText("胜利！ LEVEL 12", {900, 200}, {0.3f, 17.7f});
        t->SetAlignment(TextAnchor::MiddleCenter);
        const VertexHelper& mesh = Build(t);
        // Three Chinese glyphs, five letters and two digits; the two spaces have no quads.
        ASSERT_EQ(mesh.currentVertCount(), 4 * 10) << screen.width;
        const Texture& atlas = *t->mainTexture();
        for (int q = 0; q < mesh.currentVertCount(); q += 4) {
            UIVertex bl, tr;
            mesh.PopulateUIVertex(bl, q);
            // Vertex 0 of a quad is its bottom left corner and vertex 2 its top right.
            mesh.PopulateUIVertex(tr, q + 2);
            const Vector3 a = t->transform().TransformPoint(bl.position);
            const Vector3 b = t->transform().TransformPoint(tr.position);
            for (float v : {a.x, a.y, b.x, b.y}) {
                EXPECT_NEAR(v, std::round(v), 1e-3) << screen.width << " quad " << q / 4;
            }
            // The texture coordinates run from 0 to 1, so multiplying by the atlas size gives
            // texels. Equal spans mean that the glyph is neither stretched nor shrunk.
            EXPECT_NEAR(b.x - a.x, (tr.uv.x - bl.uv.x) * atlas.width(), 1e-3);
            EXPECT_NEAR(b.y - a.y, (tr.uv.y - bl.uv.y) * atlas.height(), 1e-3);
        }
        // Glyphs are drawn at the size they have on screen: 40 units is 40 px per 1080 width.
        const float em = 40.0f * static_cast<float>(screen.width) / 1080.0f;
        UIVertex bl, tr;
        mesh.PopulateUIVertex(bl, 0);
        mesh.PopulateUIVertex(tr, 2);
        // Vertex positions are in canvas units, and em / 40 is the number of pixels per unit. At
        // 540 wide the em is 20 px, so the glyph must be between 15 and 21 px wide.
        const float widthPx = (tr.position.x - bl.position.x) * em / 40.0f;
        EXPECT_GT(widthPx, 0.75f * em) << screen.width;  // "胜" nearly fills its em
        EXPECT_LT(widthPx, 1.05f * em) << screen.width;
    }
}

TEST_F(TextTest, OutlineAndShadowAreDrawnUnderTheLetters) {
    Text* t = AddText("x5", {400, 100});
    t->SetColor({1, 1, 1, 0.5f});
    ASSERT_EQ(Build(t).currentVertCount(), 8);
    UIVertex plain;
    // The vertex is copied out, so it keeps the plain position while the later builds change the
    // mesh.
    Build(t).PopulateUIVertex(plain, 0);

    t->SetOutlineColor({0, 0, 0, 1});
    t->SetOutlineWidth(4);  // 2 px at 540 wide
    t->SetShadowColor({0, 0, 1, 1});
    t->SetShadowOffset({6, -6});
    const VertexHelper& mesh = Build(t);
    // Three passes of two letters. Later quads are drawn over earlier ones, so the letters come
    // last, starting at vertex 16.
    ASSERT_EQ(mesh.currentVertCount(), 24);  // shadow, outline, letters
    UIVertex shadow, outline, fill;
    mesh.PopulateUIVertex(shadow, 0);
    mesh.PopulateUIVertex(outline, 8);
    mesh.PopulateUIVertex(fill, 16);
    EXPECT_EQ(shadow.color, Color(0, 0, 1, 0.5f));  // the text's alpha fades every pass
    EXPECT_EQ(outline.color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(fill.color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(fill.position, plain.position);
    EXPECT_NEAR(outline.position.x, fill.position.x - 4, 1e-3);  // grown by the width
    EXPECT_NEAR(outline.position.y, fill.position.y - 4, 1e-3);
    // The shadow is cast by the outlined shape, not by the bare letter: its corner lies at -4 + 6
    // = 2 units right of the letter's corner and 4 + 6 = 10 below it.
    EXPECT_NEAR(shadow.position.x, outline.position.x + 6, 1e-3);
    EXPECT_NEAR(shadow.position.y, outline.position.y - 6, 1e-3);

    // The outline width is still 4 and the shadow colour still opaque, so a transparent colour or
    // a zero offset is enough by itself to drop a pass.
    t->SetOutlineColor({0, 0, 0, 0});  // transparent: no pass
    t->SetShadowOffset({0, 0});
    EXPECT_EQ(Build(t).currentVertCount(), 8);
}

TEST_F(TextTest, MarkupColoursOnlyTheTaggedLetters) {
    Text* t = AddText("举着炸弹的敌人带有<color='red'>!</color>，先攻击他们", {1000, 100});
    t->SetColor({1, 1, 1, 0.5f});
    const VertexHelper& mesh = Build(t);
    const std::vector<PlacedGlyph>& glyphs = t->layout().glyphs;
    // Without outline or shadow there is one quad per glyph in the same order, so glyph i starts
    // at vertex 4 * i.
    ASSERT_EQ(mesh.currentVertCount(), static_cast<int>(glyphs.size()) * 4);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        UIVertex v;
        mesh.PopulateUIVertex(v, static_cast<int>(i) * 4);
        // The exclamation mark takes the red of its tag but still fades with the text: 1 * 0.5 =
        // 0.5 alpha.
        const Color expected = glyphs[i].code == U'!' ? Color(1, 0, 0, 0.5f) : Color(1, 1, 1, 0.5f);
        EXPECT_EQ(v.color, expected) << i;
    }
    t->SetSupportRichText(false);
    Build(t);
    EXPECT_EQ(t->layout().glyphs.size(), glyphs.size());  // "<color='red'>" etc. now shown
}

TEST_F(TextTest, LaysOutAgainOnlyWhenTheLayoutChanged) {
    Text* t = AddText("VICTORY!", {600, 120});
    Build(t);
    // The first build lays out exactly once, which is the baseline for the steps.
    ASSERT_EQ(t->layoutCount(), 1);
    // One change and the work it may cause: a new mesh, and also a new layout. A layout is the
    // costlier part and is needed only when glyph positions can move.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool rebuilds;
        bool relayouts;
    };
    RectTransform* rect = t->rectTransform();
    // The steps build on each other, so their order matters. Setting an equal text costs nothing,
    // while a colour or outline touches only the mesh. The unknown font resolves to the same
    // default, so the mesh is rebuilt but the layout is kept. The last step shows that no work is
    // left over.
    const Step steps[] = {
        {"same text", [&] { t->SetText("VICTORY!"); }, false, false},
        {"colour",
         [&] {
             t->SetColor({1, 0.8f, 0, 1});
         },
         true, false},
        {"outline", [&] { t->SetOutlineWidth(3); }, true, false},
        {"new text", [&] { t->SetText("胜利！"); }, true, true},
        {"size", [&] { t->SetFontSize(60); }, true, true},
        {"rectangle",
         [&] {
             rect->SetSizeDelta({500, 120});
         },
         true, true},
        {"alignment", [&] { t->SetAlignment(TextAnchor::LowerRight); }, true, true},
        {"font", [&] { t->SetFont("Fonts/NoSuchFontHere"); }, true, false},  // same default
        {"screen scale",
         [&] {
             // Going from 540 to 1080 wide doubles the pixels per unit, and glyph sizes are
             // rounded to whole pixels, so the old layout no longer holds. No scene frame runs in
             // this test, so the step calls LateUpdate itself.
             Screen::SetSize(1080, 1920);
             Canvas::UpdateAllLayouts();
             t->LateUpdate();
         },
         true, true},
        {"nothing", [] {}, false, false},
    };
    for (const Step& s : steps) {
        // This counter covers all graphics, but the label is the only one in the scene. Both
        // counts are read before the change, because a step may already do layout work inside it.
        const uint64_t builds = Graphic::meshBuildCount();
        const int layouts = t->layoutCount();
        s.change();
        Build(t);
        EXPECT_EQ(Graphic::meshBuildCount() > builds, s.rebuilds) << s.what;
        EXPECT_EQ(t->layoutCount() > layouts, s.relayouts) << s.what;
    }
}

TEST_F(TextTest, MissingFontsFallBackOrDrawNothing) {
    // Must exist before the first font lookup, or the message about it would be missed.
    LogCapture log;
    Text* t = AddText("VICTORY!", {600, 120});
    t->SetFont("Fonts/AbsentTitleFont");
    // Eight letters from the fallback font, four vertices each.
    EXPECT_EQ(Build(t).currentVertCount(), 32);
    EXPECT_EQ(t->resolvedFont(), Font::Default());
    EXPECT_EQ(log.Count("AbsentTitleFont"), 1);

    // Now the fallback itself cannot be opened, so there is no font left to draw with.
    Font::SetDefaultFiles({"/nonexistent/font.ttc"});
    Text* none = AddText("胜利！", {600, 120});
    EXPECT_EQ(Build(none).currentVertCount(), 0);
    // New text forces a second attempt, yet the log check below still expects a single message.
    none->SetText("VICTORY!");
    EXPECT_EQ(Build(none).currentVertCount(), 0);
    EXPECT_EQ(none->preferredWidth(), 0);
    EXPECT_EQ(none->mainTexture(), Texture::White());
    EXPECT_EQ(log.Count("no font could be opened"), 1);
    // The default files are static, so the override has to end here for the tests that follow. The
    // checks above are all non-fatal, so this line is reached even when one fails.
    Font::SetDefaultFiles({});
}

TEST_F(TextTest, BestFitAndPreferredSizes) {
    Text* hint = AddText(
        "Enemies holding bombs have <color='red'>!</color> on them ,shoot them first", {400, 120});
    hint->SetResizeTextForBestFit(true);
    hint->SetResizeTextMaxSize(60);
    Build(hint);
    // The result is below the maximum of 60, so the text really was shrunk to fit.
    EXPECT_LT(hint->layout().fontSize, 60);
    EXPECT_GE(hint->layout().fontSize, 10);
    EXPECT_TRUE(hint->layout().fits);
    const Rect r = hint->rectTransform()->rect();
    const VertexHelper& mesh = hint->UpdateMesh();
    for (int i = 0; i < mesh.currentVertCount(); ++i) {
        UIVertex v;
        mesh.PopulateUIVertex(v, i);
        // Vertices and rectangle are both in the text's own space, so they compare directly. This
        // checks the glyph quads themselves, not just the layout's own claim that it fits.
        EXPECT_TRUE(r.Contains({v.position.x, v.position.y})) << i;
    }

    Text* one = AddText("Daily", {600, 400});
    Text* two = AddText("Daily\nReward", {600, 400});
    // Two lines are taller than twice one line by the extra space between them, a fifth of the
    // font size: 0.2 * 40 = 8 units. Preferred sizes are available without building a mesh first.
    EXPECT_NEAR(two->preferredHeight(), 2 * one->preferredHeight() + 0.2f * 40, 1.0f);
    Text* wide = AddText("VICTORY! VICTORY!", {100, 400});  // wraps, preferred width does not
    // The box is only 100 wide, so a result above 300 shows that the width is measured without
    // wrapping. The height does count the wrapped lines.
    EXPECT_GT(wide->preferredWidth(), 300);
    EXPECT_GT(wide->preferredHeight(), one->preferredHeight());
}

TEST_F(TextTest, AuthoredFromATemplate) {
    // In a raw string the \n stays a backslash and an n; reading the JSON turns it into the line
    // break expected below.
    const std::shared_ptr<const Template> t = Template::FromJson(R"({
      "name": "Title",
      "components": [
        { "RectTransform": { "sizeDelta": [800, 160] } },
        { "Text": { "text": "Daily\nReward", "fontSize": 56, "fontStyle": "Bold",
                    "alignment": "MiddleCenter", "color": "#FFD700",
                    "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow",
                    "lineSpacing": 1.1, "resizeTextForBestFit": true, "resizeTextMinSize": 20,
                    "resizeTextMaxSize": 56, "outlineColor": [0, 0, 0, 0.6],
                    "outlineWidth": 4, "shadowColor": "#00000080", "shadowOffset": [0, -6] } }
      ] })",
                                                                 "Title.json");
    ASSERT_TRUE(t);
    // The component is read straight from the template's root object, without placing a copy in
    // the scene.
    const Text* text = t->root().GetComponent<Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Daily\nReward");
    EXPECT_EQ(text->fontSize(), 56);
    EXPECT_EQ(text->fontStyle(), FontStyle::Bold);
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->verticalOverflow(), VerticalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(text->lineSpacing(), 1.1f);
    EXPECT_TRUE(text->resizeTextForBestFit());
    EXPECT_EQ(text->resizeTextMinSize(), 20);
    // Colours can be written as an array of channels, as here, or as a hex string.
    EXPECT_EQ(text->outlineColor(), Color(0, 0, 0, 0.6f));
    EXPECT_FLOAT_EQ(text->outlineWidth(), 4);
    EXPECT_EQ(text->shadowOffset(), Vector2(0, -6));
    // The key is absent from the JSON, so the component's own default must remain.
    EXPECT_TRUE(text->supportRichText());  // default kept
}

}  // namespace
}  // namespace engine
