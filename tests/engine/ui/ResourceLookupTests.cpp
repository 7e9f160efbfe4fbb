// Sprites and templates by resource name.
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Templates.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// Switches debug logging on for one scope and restores the earlier setting in the destructor, so
// it does not leak into other tests even if an ASSERT leaves early.
class DebugTraces {
public:
    DebugTraces() : was_(Log::DebugEnabled()) { Log::SetDebugEnabled(true); }
    ~DebugTraces() { Log::SetDebugEnabled(was_); }

private:
    bool was_;
};

}  // namespace

TEST(SpriteLibrary, ShippedPicturesLoadByNameOnce) {
    // The library is shared by the whole process, so each test clears it first and does not depend
    // on what ran before.
    SpriteLibrary::Clear();
    const SpritePtr coin = SpriteLibrary::Get("UI/Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->rect().width, 128);
    EXPECT_EQ(coin->name(), "UI/Coin");
    EXPECT_EQ(SpriteLibrary::Get("UI/Coin"), coin);
    EXPECT_TRUE(SpriteLibrary::Get("Sprites/Home_Selected"));
}

TEST(SpriteLibrary, RegisteredSpritesComeFirstAndMissingOnesLeaveThePicture) {
    SpriteLibrary::Clear();
    // Uses the name of a shipped picture on purpose: getting the circle back shows that registered
    // sprites win.
    SpriteLibrary::Register("UI/Coin", ShapeSprites::Circle(10));
    EXPECT_EQ(SpriteLibrary::Get("UI/Coin"), ShapeSprites::Circle(10));
    UiTestScene s;
    Image& img = s.Make("img", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}).AddComponent<Image>();
    img.SetSprite(ShapeSprites::Circle(12));
    DebugTraces traces;
    testing_support::LogCapture log;
    // A failed lookup returns false, keeps the circle set above and logs the name.
    EXPECT_FALSE(img.SetSpriteByName("Sprites/Nothing_Here"));
    EXPECT_EQ(img.sprite(), ShapeSprites::Circle(12));
    EXPECT_TRUE(log.Contains("Sprites/Nothing_Here"));
    EXPECT_FALSE(SpriteLibrary::Get("../outside"));  // names stay inside the assets
    // Drops the registered circle, or later tests would get it as "UI/Coin".
    SpriteLibrary::Clear();
}

TEST(Templates, InstancesAreMadeByName) {
    // The callback fills in the root it is handed, and the two children it adds are the ones
    // counted below.
    Templates::Register(Prefab("UI/ColorButton", [](GameObject& root) {
        UiObject::Create(root.world(), "Image", &root);
        UiObject::Create(root.world(), "Highlight", &root);
    }));
    UiTestScene s;
    GameObject* b = Templates::Instantiate(s.tw.world(), "UI/ColorButton", &s.canvasObject);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->parent(), &s.canvasObject);
    EXPECT_EQ(b->childCount(), 2u);
    DebugTraces traces;
    testing_support::LogCapture log;
    EXPECT_EQ(Templates::Instantiate(s.tw.world(), "UI/NoSuchButton"), nullptr);
    EXPECT_TRUE(log.Contains("UI/NoSuchButton"));
    // Templates are shared like the sprites, so the registration must not outlive the test.
    Templates::Clear();
}
