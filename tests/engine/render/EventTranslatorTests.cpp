// SDL events, synthesized with SDL_PushEvent on the offscreen driver, as the input model sees
// them after the platform's pump and one frame.
#include "tests/engine/render/GlTestScene.h"

#include <SDL2/SDL.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;
using testing_support::GlTestScene;
using testing_support::kGlHeight;

namespace {

// Feeds made-up SDL events through the real queue and checks the touches, keys, pause and quit
// requests that come out. Each helper fills a zeroed event and pushes it; nothing reaches the
// input model until Frame pumps the queue and steps the world once. Events pushed before the same
// Frame therefore arrive together, and states that last one frame must be checked before the next
// call. SDL measures y from the top of the window, the input model from the bottom.
void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The button mask stays zero even during a drag, so the translator has to know from the earlier
// button event that the mouse is held.
void PushMouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// Here x and y are fractions of the window, not pixels as for the mouse: 0.5 across the 90 pixel
// width is 45.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

void PushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

class EventTranslation : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a scene
        // that is not ready.
        ASSERT_TRUE(scene.ready) << scene.platform.error();
        Frame();  // drains what the window itself announced
    }
    // One pump and one frame, as the program's loop runs them.
    const sdl::PumpResult& Frame() {
        const sdl::PumpResult& r = scene.platform.PumpEvents(scene.world.input());
        // Copied before the step, so callers get this pump's result. The returned reference is to
        // last, which the next Frame overwrites.
        last = r;
        scene.world.Step();
        return last;
    }
    // Null when no touch has this id, so tests assert it before reading. Look it up again after
    // each Frame and do not keep the pointer.
    const Touch* Finger(int id) { return scene.world.input().FindTouch(id); }

    GlTestScene scene;
    sdl::PumpResult last;
};

}  // namespace

TEST_F(EventTranslation, MouseIsFingerZeroAndThePrimaryPointer) {
    PushMouseMotion(5, 5);  // no button held: no touch
    Frame();
    EXPECT_EQ(scene.world.input().touchCount(), 0u);

    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    Frame();
    ASSERT_TRUE(Finger(0));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(0)->position, glm::vec2(10, kGlHeight - 20));  // origin at the bottom left
    EXPECT_TRUE(scene.world.input().pointer().downThisFrame);

    PushMouseMotion(30, 40);
    Frame();
    ASSERT_TRUE(Finger(0));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(0)->position, glm::vec2(30, kGlHeight - 40));
    EXPECT_TRUE(scene.world.input().pointer().held);

    PushMouseButton(SDL_MOUSEBUTTONUP, 30, 40);
    Frame();
    ASSERT_TRUE(Finger(0));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    EXPECT_TRUE(scene.world.input().pointer().upThisFrame);
    // The ended touch stays visible for the frame of its release and is gone after one more.
    Frame();
    EXPECT_EQ(scene.world.input().touchCount(), 0u);
}

TEST_F(EventTranslation, MouseEventsMadeFromTouchesAreNotASecondFinger) {
    // SDL marks mouse events it makes from touches with this id. Counting them would give a single
    // finger two touches.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(scene.world.input().touchCount(), 0u);
}

TEST_F(EventTranslation, TouchscreenFingersTakeTheLowestFreeIds) {
    PushFinger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 1002, 0.1f, 0.9f);
    Frame();
    ASSERT_TRUE(Finger(0) && Finger(1));
    // 0.5 × 90 = 45 across, and a quarter down from the top is three quarters up from the bottom.
    // The tolerance allows for float rounding.
    EXPECT_LT(glm::distance(Finger(0)->position, glm::vec2(45, kGlHeight * 0.75f)), 1e-3f);
    EXPECT_LT(glm::distance(Finger(1)->position, glm::vec2(9, kGlHeight * 0.1f)), 1e-3f);

    PushFinger(SDL_FINGERUP, 1001, 0.5f, 0.25f);
    Frame();
    // Id 0 still belongs to the finger that ended in this frame; it can be given out from the next
    // one.
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    PushFinger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f);  // takes the id given back
    PushFinger(SDL_FINGERMOTION, 1002, 0.2f, 0.9f);
    Frame();
    ASSERT_TRUE(Finger(0) && Finger(1));
    // Began, not Moved: finger 1003 starts a new touch on id 0, while 1002 keeps id 1 although a
    // lower one was free for a time.
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Moved);
}

TEST_F(EventTranslation, AFingerDoesNotTakeZeroWhileTheMouseHoldsIt) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushFinger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    Frame();
    ASSERT_TRUE(Finger(0) && Finger(1));
    // The mouse holds 0, so the finger gets 1. Its place is the middle of the window, which shows
    // that the two touches were not mixed up.
    EXPECT_EQ(Finger(1)->position, glm::vec2(45, 80));
}

TEST_F(EventTranslation, EscapeIsTheBackKeyOncePerPress) {
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_ESCAPE, true);  // the key held down repeats: not a second press
    PushKey(SDLK_a);
    Frame();
    EXPECT_TRUE(scene.world.input().backKeyDown());
    // With no new press, the flag lasts only for the frame that received it.
    Frame();
    EXPECT_FALSE(scene.world.input().backKeyDown());
}

TEST_F(EventTranslation, FocusLossPausesAndCancelsHeldTouches) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    Frame();
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    // Two focus losses in one pump still give a single pause request.
    EXPECT_EQ(Frame().pause, std::optional<bool>(true));
    ASSERT_TRUE(Finger(0));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Canceled);
    PushMouseButton(SDL_MOUSEBUTTONUP, 10, 20);  // the release after the cancel is not a new end
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Frame().pause, std::optional<bool>(false));
    // The cancelled touch has left the model, and the late release neither revives it nor adds
    // another.
    EXPECT_EQ(scene.world.input().touchCount(), 0u);
}

TEST_F(EventTranslation, CloseRunsTheQuitPathOfTheWorld) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Passes the world itself and not just its input, because the quit request is recorded there.
    // It can be checked without a step.
    scene.platform.PumpEvents(scene.world.world());
    EXPECT_TRUE(scene.world.world().quitRequested());
}

// A dropped file reaches the frame after the pump, and only that frame.
TEST_F(EventTranslation, DroppedFilesAreSeenForOneFrame) {
    for (const char* path : {"/tmp/a picture.jpg", "/tmp/b.png"}) {
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        // SDL expects whoever receives a drop event to release the path with SDL_free, so the
        // string must come from SDL's own allocator.
        e.drop.file = SDL_strdup(path);
        SDL_PushEvent(&e);
    }
    Frame();
    // Both drops arrive in one frame in the order they were pushed, and the space in the first
    // path is kept.
    EXPECT_EQ(scene.world.input().droppedFiles(), (std::vector<std::string>{"/tmp/a picture.jpg", "/tmp/b.png"}));
    Frame();
    EXPECT_TRUE(scene.world.input().droppedFiles().empty());
}
