// Scenes replaced by name at the end of a frame, with the objects kept across scenes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records what it saw of the frame it was destroyed in.
class Watcher : public Component {
public:
    explicit Watcher(std::vector<std::string>& log) : Component(kUpdate), log_(log) {}

protected:
    void Update() override { log_.push_back(gameObject().name() + ".Update"); }
    void OnDestroy() override { log_.push_back(gameObject().name() + ".OnDestroy"); }

private:
    std::vector<std::string>& log_;
};

std::vector<std::string> RootNames(const World& world) {
    std::vector<std::string> names;
    for (const auto& r : world.roots()) names.push_back(r->name());
    return names;
}

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        world.SetSceneBuilder([this](World& w, const std::string& name) {
            built.push_back(name);
            w.CreateObject(name + "Root").AddComponent<Watcher>(log);
        });
    }
    World world;
    std::vector<std::string> built, log;
};

TEST_F(SceneLoadTest, ReplacesTheSceneAtTheEndOfTheFrame) {
    world.CreateObject("Old").AddComponent<Watcher>(log);
    world.Tick();
    world.LoadScene("Next");
    EXPECT_TRUE(world.sceneChangePending());
    EXPECT_EQ(RootNames(world), std::vector<std::string>{"Old"});  // nothing changes before the frame ends
    log.clear();
    world.Tick();
    // The old scene still ran its frame, then went before the new one was built.
    EXPECT_EQ(log, (std::vector<std::string>{"Old.Update", "Old.OnDestroy"}));
    EXPECT_EQ(RootNames(world), std::vector<std::string>{"NextRoot"});
    EXPECT_EQ(world.sceneName(), "Next");
    EXPECT_FALSE(world.sceneChangePending());
    log.clear();
    world.Tick();
    EXPECT_EQ(log, std::vector<std::string>{"NextRoot.Update"});
}

TEST_F(SceneLoadTest, KeptObjectsSurviveEveryChange) {
    GameObject& kept = world.CreateObject("Kept");
    world.CreateObject("Child", &kept);
    world.DontDestroyOnLoad(kept);
    world.CreateObject("Scene");
    world.LoadScene("A");
    world.Tick();
    world.LoadScene("B");
    world.Tick();
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Kept", "BRoot"}));
    EXPECT_NE(world.Find("Child"), nullptr);
    EXPECT_EQ(built, (std::vector<std::string>{"A", "B"}));
}

TEST_F(SceneLoadTest, TheLastRequestOfAFrameWins) {
    world.LoadScene("First");
    world.LoadScene("Second");
    world.Tick();
    EXPECT_EQ(built, std::vector<std::string>{"Second"});
}

TEST_F(SceneLoadTest, AKeptObjectDestroyedLaterIsForgotten) {
    GameObject& kept = world.CreateObject("Kept");
    world.DontDestroyOnLoad(kept);
    world.Destroy(kept);
    world.Tick();
    world.LoadScene("A");
    world.Tick();
    // A new object at the old address must not be taken for the kept one.
    world.LoadScene("B");
    world.Tick();
    EXPECT_EQ(RootNames(world), std::vector<std::string>{"BRoot"});
}

}  // namespace
