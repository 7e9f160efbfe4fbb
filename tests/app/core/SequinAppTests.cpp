// The root: view lookups with their cache, model lookups, and synchronous notifications.
#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

struct PanelA : SequinView {};
struct PanelB : SequinView {};
// Derives from PanelA, to show that a lookup by the base type also finds it.
struct SpecialA : PanelA {};
struct SomeModel : SequinModel {};

// Stands in as the root's controller and only records, so the tests see what Notify passes on
// without any branch acting on it.
struct RecordingController : SequinController {
    // Keeps a copy of the name but just the number of values. The target is compared by address
    // and not used otherwise.
    struct Call { std::string name; engine::GameObject* target; std::size_t dataSize; };
    std::vector<Call> calls;
    void OnNotification(const std::string& name, engine::GameObject* target, const NotifyData& data) override {
        calls.push_back({name, target, data.size()});
    }
};

class SequinAppTest : public ::testing::Test {
protected:
    // The order of these members matters, since each initialiser uses the ones above it: the
    // world, then the root, then the view root beneath it.
    testing_support::TestWorld tw;
    engine::World& w = tw.world();
    SequinApp& root = w.CreateObject("SequinApp").AddComponent<SequinApp>();
    engine::GameObject& viewRoot = w.CreateObject("View", &root.gameObject());

    // The root's three pointers are set by hand here. Model and controller hang beside the view
    // root, not below it, so a view search does not pass through them.
    void SetUp() override {
        root.view = &viewRoot.AddComponent<SequinView>();
        auto& modelObj = w.CreateObject("Model", &root.gameObject());
        root.model = &modelObj.AddComponent<SomeModel>();
        root.controller = &w.CreateObject("Controller", &root.gameObject()).AddComponent<RecordingController>();
    }
};

}  // namespace

TEST_F(SequinAppTest, ElementsReachTheOneRoot) {
    auto& panel = w.CreateObject("Panel", &viewRoot).AddComponent<PanelA>();
    EXPECT_EQ(panel.app(), &root);
}

TEST_F(SequinAppTest, GetViewSearchesOnceAndFindsInactiveViews) {
    auto& holder = w.CreateObject("Holder", &viewRoot);
    auto& deep = w.CreateObject("Deep", &holder);
    auto& a = deep.AddComponent<PanelA>();
    // Switched off before the first lookup, so that lookup itself has to reach an object hidden by
    // its parent, two levels down.
    holder.SetActive(false);
    EXPECT_EQ(root.GetView<PanelA>(), &a);
    // A second PanelA found earlier in the tree now would win a fresh search; the cache wins.
    auto& earlier = viewRoot.AddComponent<PanelA>();
    EXPECT_NE(&earlier, &a);
    EXPECT_EQ(root.GetView<PanelA>(), &a);
}

// The first miss is stored too, so a view added later stays unfound. Views must exist before
// anyone asks the root for their type.
TEST_F(SequinAppTest, GetViewRemembersAMiss) {
    EXPECT_EQ(root.GetView<PanelB>(), nullptr);
    w.CreateObject("Late", &viewRoot).AddComponent<PanelB>();
    EXPECT_EQ(root.GetView<PanelB>(), nullptr);
}

TEST_F(SequinAppTest, GetViewMatchesDerivedTypesAndSearchesTheRootObjectFirst) {
    auto& special = w.CreateObject("S", &viewRoot).AddComponent<SpecialA>();
    EXPECT_EQ(root.GetView<PanelA>(), &special);
    // Both the view root and the SpecialA below it are SequinViews; the one on the root object
    // wins because it is looked at before the children.
    EXPECT_EQ(root.GetView<SequinView>(), root.view);
}

TEST_F(SequinAppTest, ViewsOutsideTheViewRootAreNotFound) {
    w.CreateObject("Elsewhere").AddComponent<PanelB>();
    EXPECT_EQ(root.GetView<PanelB>(), nullptr);
}

// The lookup tests the type of the root's one model: a match returns it, any other type gives
// null.
TEST_F(SequinAppTest, GetModelIsNotCached) {
    EXPECT_EQ(root.GetModel<SomeModel>(), root.model);
    EXPECT_EQ(root.GetModel<PanelA>(), nullptr);
}

// No frame is stepped between Notify and the checks, so the controller must have been called
// before Notify returned. The names include an unknown and an empty one, because the root passes
// them on without judging them.
TEST_F(SequinAppTest, NotifyReachesTheControllerAtOnceWithTheSenderAsTarget) {
    auto* rec = static_cast<RecordingController*>(root.controller);
    auto& sender = w.CreateObject("Button");
    for (const char* name : {"Create.Sequin", "Front.Color", "Unknown.Name", ""}) {
        root.Notify(name, &sender, {std::string("x"), true});
        // Calling back() on an empty vector is undefined, so the test stops here if nothing
        // arrived.
        ASSERT_FALSE(rec->calls.empty());
        EXPECT_EQ(rec->calls.back().name, name);
        EXPECT_EQ(rec->calls.back().target, &sender);
        EXPECT_EQ(rec->calls.back().dataSize, 2u);
    }
    // Four names, four calls: none was dropped or delivered twice.
    EXPECT_EQ(rec->calls.size(), 4u);
}

// Starting the routine runs it up to its first yield, so it is still open; one step resumes and
// ends it.
TEST_F(SequinAppTest, BaseViewInitYieldsOneFrame) {
    auto handle = root.view->StartRoutine(root.view->Init());
    EXPECT_FALSE(handle.IsDone());
    tw.Step();
    EXPECT_TRUE(handle.IsDone());
}

// A wrong type and an index past the end both give null instead of throwing, so a branch can check
// one pointer. Here index 0 holds a string, index 1 a bool, and index 2 does not exist.
TEST(NotifyArg, TypedAccessToLooselyTypedData) {
    NotifyData data{std::string("name"), true};
    EXPECT_EQ(*NotifyArg<std::string>(data, 0), "name");
    EXPECT_EQ(NotifyArg<bool>(data, 0), nullptr);
    EXPECT_EQ(*NotifyArg<bool>(data, 1), true);
    EXPECT_EQ(NotifyArg<std::string>(data, 2), nullptr);
}

TEST(SequinAppDebugSwitch, StoredFlagFollowsTheRootAndGatesDebugTraces) {
    testing_support::TestWorld tw;
    auto& root = tw.world().CreateObject("SequinApp").AddComponent<SequinApp>();
    for (bool debug : {true, false}) {
        // A new capture for each round, so the trace written while debug was on cannot be found in
        // the round where it is off.
        testing_support::LogCapture logs;
        root.isDebug = debug;
        root.checkIfEnabledForDebug();
        // The fallback of -1 separates a stored 0 from a flag that was never written.
        EXPECT_EQ(tw.services().prefs().GetInt("is_debug", -1), debug ? 1 : 0);
        engine::Log::Debug("a trace");
        engine::Log::Warning("a warning");
        EXPECT_EQ(logs.Contains("a trace"), debug);
        EXPECT_TRUE(logs.Contains("a warning"));
    }
    engine::Log::SetDebugEnabled(false);
}

// With one process-wide root and store, the second root took over the first world's elements
// and both wrote into one set of preferences.
TEST(SequinAppWorlds, TwoWorldsInOneProcessKeepTheirOwnRootAndPreferences) {
    testing_support::TestWorld first, second;
    auto& firstRoot = first.world().CreateObject("SequinApp").AddComponent<SequinApp>();
    auto& secondRoot = second.world().CreateObject("SequinApp").AddComponent<SequinApp>();
    auto& firstPanel = first.world().CreateObject("Panel").AddComponent<PanelA>();
    auto& secondPanel = second.world().CreateObject("Panel").AddComponent<PanelA>();
    EXPECT_EQ(firstPanel.app(), &firstRoot);
    EXPECT_EQ(secondPanel.app(), &secondRoot);

    firstRoot.isDebug = true;
    firstRoot.checkIfEnabledForDebug();
    EXPECT_EQ(first.services().prefs().GetInt("is_debug", -1), 1);
    // Checked before the second root stores its own flag, when a shared store would already show
    // the first root's value.
    EXPECT_FALSE(second.services().prefs().HasKey("is_debug"));
    secondRoot.isDebug = false;
    secondRoot.checkIfEnabledForDebug();
    EXPECT_EQ(first.services().prefs().GetInt("is_debug", -1), 1);
    EXPECT_EQ(second.services().prefs().GetInt("is_debug", -1), 0);
}

TEST(SequinAppWorlds, AWorldWithoutARootHasNone) {
    testing_support::TestWorld tw;
    // The panel exists before any root does. Its app() still finds the root created afterwards, so
    // an early null is not remembered.
    auto& panel = tw.world().CreateObject("Panel").AddComponent<PanelA>();
    EXPECT_EQ(panel.app(), nullptr);
    auto& root = tw.world().CreateObject("SequinApp").AddComponent<SequinApp>();
    EXPECT_EQ(panel.app(), &root);
    tw.world().Destroy(root.gameObject());
    EXPECT_EQ(panel.app(), nullptr);  // a root on its way out is not handed out
}
