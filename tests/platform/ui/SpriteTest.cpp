// Sprites as content: a PNG as a whole-picture sprite (with optional slicing borders beside
// it), atlas entries by "Atlas#Name", broken atlases, and the example screen template that
// wires sprites, a sliced panel and a button.
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"

namespace {

using engine::Resources;
using engine::Sprite;
using engine::Texture;

// Runs each test on the base fixture's fresh canvas, with asset paths resolved against the
// project's own assets folder.
class SpriteTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Resources::SetRoot(SILK_ASSETS_DIR);
    }
    void TearDown() override {
        // Load hands back the same object for a repeated path, so without this a later test could
        // receive sprites cached by an earlier one.
        Resources::ClearCache();
        UiFixture::TearDown();
    }
};

TEST_F(SpriteTest, PngIsAWholePictureSpriteSharingItsTexture) {
    auto coin = Resources::Load<Sprite>("UI/Coin");
    ASSERT_TRUE(coin);
    // The rectangle is in pixels of the 64 × 64 picture, while the outer UVs are fractions of it,
    // so a whole picture runs from (0, 0) to (1, 1).
    EXPECT_EQ(coin->rect(), (engine::Rect{0, 0, 64, 64}));
    EXPECT_EQ(coin->outerUV(), engine::Vector4(0, 0, 1, 1));
    EXPECT_EQ(coin->texture(), Resources::Load<Texture>("UI/Coin"))
        << "one picture in memory for both asset types";
    EXPECT_EQ(coin->border(), engine::Vector4::zero());
    EXPECT_EQ(Resources::Load<Sprite>("UI/Coin"), coin) << "cached";

    auto button = Resources::Load<Sprite>("UI/Button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->border(), engine::Vector4(32, 32, 32, 32)) << "from Button.sprite";
}

TEST_F(SpriteTest, AtlasEntriesAreReachedByName) {
    auto atlas = Resources::Load<engine::SpriteAtlas>("UI/Atlas/Main");
    ASSERT_TRUE(atlas);
    // The comparison is order-sensitive: the names must come back sorted.
    EXPECT_EQ(atlas->spriteNames(),
              (std::vector<std::string>{"Button", "Circle", "Coin", "Panel"}));

    auto coin = Resources::Load<Sprite>("UI/Atlas/Main#Coin");
    ASSERT_TRUE(coin);
    // Both routes must give the same object, not an equal copy.
    EXPECT_EQ(coin, atlas->GetSprite("Coin"));
    EXPECT_EQ(coin->texture(), atlas->texture());
    // The atlas names rows from the top of its 358 × 128 picture; the sprite counts from the
    // bottom: the 64-pixel coin at the top edge starts 64 rows up.
    EXPECT_EQ(coin->rect(), (engine::Rect{294, 64, 64, 64}));
    const engine::Vector4 uv = coin->outerUV();
    // Pixels divided by the picture size: x is 294 / 358, the lower edge 64 / 128 = 0.5 and the
    // upper edge (64 + 64) / 128 = 1.
    EXPECT_NEAR(uv.x, 294.0f / 358, 1e-6f);
    EXPECT_NEAR(uv.y, 0.5f, 1e-6f);
    EXPECT_NEAR(uv.w, 1.0f, 1e-6f);
    EXPECT_EQ(Resources::Load<Sprite>("UI/Atlas/Main#Button")->border(),
              engine::Vector4(32, 32, 32, 32));

    engine::LogCapture log;
    EXPECT_FALSE(Resources::Load<Sprite>("UI/Atlas/Main#Nope"));
    EXPECT_FALSE(Resources::Load<Sprite>("UI/Atlas/Main#Nope"));
    EXPECT_EQ(log.Count("Nope"), 1) << "a missing name is reported once";
    EXPECT_FALSE(Resources::Load<Sprite>("UI/Atlas/Missing#Coin"));
    // One error for "Nope", whose second load stays silent, and one for the atlas that does not
    // exist.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
}

// A bad entry costs only itself, whereas a file without "sprites" gives no atlas at all.
TEST_F(SpriteTest, BrokenAtlasEntriesAreLoggedAndLeftOut) {
    // The 8 × 8 size is what puts "Outside" out of bounds: it starts at x = 6 and is 4 wide, so it
    // would end at 10.
    auto picture = std::make_shared<Texture>(8, 8);
    engine::LogCapture log;
    auto atlas = engine::SpriteAtlas::Parse(R"({"sprites": {
        "Good": {"rect": [0, 0, 4, 4], "border": [1, 1, 1, 1]},
        "Short": {"rect": [0, 0]},
        "Outside": {"rect": [6, 0, 4, 4]},
        "Icons/Coin": {"rect": [0, 0, 4]}}})",
                                            picture, "Test.atlas");
    ASSERT_TRUE(atlas);
    // Of the four entries only "Good" survives; "Short" has two numbers and "Icons/Coin" three
    // where a rectangle takes four.
    EXPECT_EQ(atlas->spriteCount(), 1);
    // A '/' in a sprite name is escaped, so the pointer leads to that one entry.
    EXPECT_TRUE(log.Contains("Test.atlas: /sprites/Icons~1Coin/rect: expected [x, y"));
    EXPECT_TRUE(atlas->GetSprite("Good"));
    EXPECT_TRUE(log.Contains("Test.atlas: /sprites/Short/rect"));
    EXPECT_TRUE(log.Contains("Test.atlas: /sprites/Outside/rect: outside the picture"));

    EXPECT_FALSE(engine::SpriteAtlas::Parse(R"({"frames": []})", picture, "Other.atlas"));
    EXPECT_TRUE(log.Contains("Other.atlas: /sprites"));
}

TEST_F(SpriteTest, ExampleScreenTemplateWiresSpritesAndItsButton) {
    // Capturing starts before the load so that errors raised while the template is read are
    // counted too.
    engine::LogCapture log;
    auto screen = engine::Template::Load("UI/Examples/ButtonExample");
    ASSERT_TRUE(screen);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    engine::SceneObject* root = screen->Instantiate();
    ASSERT_NE(root, nullptr);

    engine::Transform* play = root->transform().Find("Panel/PlayBtn");
    ASSERT_NE(play, nullptr);
    auto* button = play->gameObject().GetComponent<engine::Button>();
    auto* image = play->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(button && image);
    // A reference still aimed at the template's own image would fail here, since pointers are
    // compared.
    EXPECT_EQ(button->targetGraphic.Get(), image) << "the reference points into the copy";
    EXPECT_EQ(image->type(), engine::Image::Type::Sliced);
    EXPECT_EQ(image->sprite()->border(), engine::Vector4(32, 32, 32, 32));
    // Green is 0xCC = 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(image->color().g, 0.8f, 1e-6f);  // #FFCC00
    auto* coin = root->transform().Find("Panel/Coin")->gameObject().GetComponent<engine::Image>();
    // Holds because the template's sprite and this load share one cached object.
    EXPECT_EQ(coin->sprite(), Resources::Load<Sprite>("UI/Atlas/Main#Coin"));

    // On the 1080 × 1920 screen the panel spans y 200..1720; the button sits 300 up from its
    // bottom edge.
    int clicks = 0;
    // The counter is a local captured by reference, so the listener must not fire once this test
    // body has returned.
    button->onClick.AddListener(*button, [&] { ++clicks; });
    // The button's y is 200 + 300 = 500, and x = 540 is the middle of the screen. Tap runs two
    // frames, press then release, which together must count as one click.
    Tap({540, 500});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
