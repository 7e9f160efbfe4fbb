// The order of component hooks within frames and across activation and destruction.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every hook of a probe component in one global list and compares that list with the exact
// order expected. A test builds objects in a fresh world, clears the list when the set-up calls
// are of no interest, steps whole frames and then reads it. Later tests count on structural
// changes being split in two: a destroy call only marks, and the sweep at the end of a step frees.
std::vector<std::string> g_calls;

// The flags passed to Component ask for the three per-frame hooks; the other hooks arrive without
// a flag. The tag tells probes apart in the shared list.
class Probe : public Component {
public:
    explicit Probe(std::string tag) : Component(kUpdate | kLateUpdate | kPostRender), tag_(std::move(tag)) {}

protected:
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    void OnPostRender() override { g_calls.push_back(tag_ + ".OnPostRender"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

// Has no per-frame hooks and must never be called per frame.
class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    // The list is global and outlives each fixture, so calls left by an earlier test would
    // otherwise show up in this one.
    void SetUp() override { g_calls.clear(); }
    testing_support::TestWorld tw;
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    auto& obj = tw.world().CreateObject("a");
    obj.AddComponent<Probe>("p");
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first step
    // and does not come again in the second.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g_calls.clear();
    tw.world().SetRenderCallback([](World&) { g_calls.push_back("render"); });
    tw.Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate", "render", "p.OnPostRender",
                                                 "p.Update", "p.LateUpdate", "render", "p.OnPostRender"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenFirstEnabled) {
    auto& obj = tw.world().CreateObject("a");
    auto& p = obj.AddComponent<Probe>("p");
    p.SetEnabled(false);
    // Drops the Awake, OnEnable and OnDisable calls made so far, so that the list shows only what
    // the three disabled frames add.
    g_calls.clear();
    tw.Step(3);
    EXPECT_TRUE(g_calls.empty());
    p.SetEnabled(true);
    tw.Step();
    // Start was still owed, because the component had never been enabled during a frame; it now
    // runs just before the first Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate", "p.OnPostRender"}));
}

TEST_F(LifecycleTest, InactiveParentMakesChildrenInactiveInHierarchy) {
    auto& parent = tw.world().CreateObject("parent");
    auto& child = tw.world().CreateObject("child", &parent);
    child.AddComponent<Probe>("c");
    tw.Step();
    g_calls.clear();
    parent.SetActive(false);
    // Deactivating a parent leaves the child's own flag alone. Only the value combined over its
    // ancestors changes, which is why reactivating the parent is enough to bring the child back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    tw.Step();
    // Still the single OnDisable: the step gave the hidden child no per-frame hook.
    EXPECT_EQ(g_calls.size(), 1u);
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(g_calls.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesOnFirstActivation) {
    auto& obj = tw.world().CreateObject("a");
    obj.SetActive(false);
    // Unlike on an active object, AddComponent calls nothing here; Awake is put off until the
    // object is first activated.
    obj.AddComponent<Probe>("p");
    EXPECT_TRUE(g_calls.empty());
    obj.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& obj = tw.world().CreateObject("doomed");
    obj.AddComponent<Probe>("p");
    tw.Step();
    g_calls.clear();
    struct Killer : Component {
        GameObject* target = nullptr;
        Killer() : Component(kUpdate) {}
        void Update() override {
            // Destroy only marks the target, so it is allowed in the middle of the update pass.
            // Clearing the pointer afterwards keeps a later frame from using a freed object.
            if (target) world().Destroy(*target);
            target = nullptr;
        }
    };
    auto& k = tw.world().CreateObject("killer").AddComponent<Killer>();
    k.target = &obj;
    // Taken while the object is alive; it must read null after the sweep, whereas a plain pointer
    // would dangle.
    WeakRef<GameObject> ref(&obj);
    tw.Step();  // killer starts this frame and destroys in its update
    // The doomed object still ran its late update and post render in that frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnPostRender", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(tw.world().Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyingParentAndChildInOneFrameFreesBothOnce) {
    auto& parent = tw.world().CreateObject("parent");
    auto& child = tw.world().CreateObject("child", &parent);
    child.AddComponent<Probe>("c");
    // The child is marked twice, once by itself and once through its parent. The sweep must not
    // run its OnDestroy or free it a second time.
    tw.world().Destroy(child);
    tw.world().Destroy(parent);
    tw.Step();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(tw.world().Find("parent"), nullptr);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    auto& obj = tw.world().CreateObject("a");
    auto& p = obj.AddComponent<Probe>("p");
    tw.world().Destroy(p);
    EXPECT_EQ(obj.GetComponent<Probe>(), nullptr);  // already gone for lookups
    tw.Step();
    // Lookups skip the component as soon as it is marked, but it stays in the object's list until
    // the sweep in Step takes it out.
    EXPECT_TRUE(obj.components().empty());
    EXPECT_EQ(g_calls.back(), "p.OnDestroy");
}

TEST_F(LifecycleTest, PrefabPartsAwakeOnceTheHierarchyExists) {
    struct CountsChildren : Component {
        std::size_t seen = 0;
        void Awake() override { seen = gameObject().childCount(); }
    };
    Prefab prefab("grid", [](GameObject& root) {
        // The component is added before the cells exist, so seeing 3 children in Awake proves that
        // Awake is held back until the whole builder has run. Were it called inside AddComponent
        // as usual, it would see 0.
        root.AddComponent<CountsChildren>();
        for (int i = 0; i < 3; ++i) root.world().CreateObject("cell", &root);
    });
    auto& obj = tw.world().Instantiate(prefab);
    EXPECT_EQ(obj.GetComponent<CountsChildren>()->seen, 3u);
    EXPECT_TRUE(obj.activeInHierarchy());
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponents) {
    struct App : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto& a = tw.world().CreateObject("a").AddComponent<App>();
    // The handler holds a reference to the component, so it must not be called once that component
    // has been freed.
    tw.world().AddPersistHandler([&a] { a.seen.push_back("persist"); });
    tw.world().ApplicationPause(true);
    tw.world().ApplicationPause(false);
    tw.world().ApplicationQuit();
    // Persisting follows the hooks, on pause and on quit, not on resume.
    EXPECT_EQ(a.seen, (std::vector<std::string>{"pause", "persist", "resume", "quit", "persist"}));
    EXPECT_TRUE(tw.world().quitRequested());
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksAreNotRegistered) {
    auto& root = tw.world().CreateObject("root");
    for (int i = 0; i < 100; ++i) tw.world().CreateObject("q", &root).AddComponent<Quiet>();
    auto& p = root.AddComponent<Probe>("p");
    (void)p;
    tw.Step();
    // Only the probe's hooks ran: quiet components cost nothing per frame.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p.Update"), 1);
}

TEST(SetParent, KeepsWorldPositionWhenAsked) {
    testing_support::TestWorld tw;
    auto& a = tw.world().CreateObject("a");
    a.transform().SetPosition({5, 0, 0});
    a.transform().SetLocalScale({2, 2, 2});
    auto& b = tw.world().CreateObject("b");
    b.transform().SetPosition({7, 1, 0});
    // Keeping the world position means solving for the local one: the parent is at x = 5 with
    // scale 2, so x = 7 becomes (7 - 5) / 2 = 1.
    b.SetParent(&a, true);
    EXPECT_NEAR(b.transform().position().x, 7, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().x, 1, 1e-5);
    b.SetParent(&b, true);  // refused
    // Making an object its own parent would close a loop in the hierarchy, so the call changes
    // nothing and the earlier parent stays.
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(LifecycleTest, DestroyingManyChildrenKeepsTheOthersInOrder) {
    auto& parent = tw.world().CreateObject("parent");
    for (int i = 0; i < 1000; ++i) tw.world().CreateObject(std::to_string(i), &parent).AddComponent<Quiet>();
    // Indexing by i works only because Destroy leaves the child list untouched until the sweep. If
    // it removed at once, the later children would shift down and the wrong ones would be hit.
    for (int i = 0; i < 1000; i += 2) tw.world().Destroy(*parent.GetChild(static_cast<std::size_t>(i)));
    tw.Step();
    ASSERT_EQ(parent.childCount(), 500u);
    // The even names are gone, so place i holds 2i + 1: place 0 is "1" and place 499 is "999".
    for (std::size_t i = 0; i < parent.childCount(); ++i) EXPECT_EQ(parent.GetChild(i)->name(), std::to_string(2 * i + 1));
}

TEST_F(LifecycleTest, DestroyHookThatDestroysAnotherObjectFreesItInTheSamePass) {
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override {
            g_calls.push_back(gameObject().name() + ".OnDestroy");
            // This adds to the set of doomed objects while the sweep is working through it. The
            // sweep must pick up the new entry before it finishes, since the test takes a single
            // step and expects both objects to be gone.
            if (next) world().Destroy(*next);
        }
    };
    auto& a = tw.world().CreateObject("a");
    auto& b = tw.world().CreateObject("b");
    a.AddComponent<Chain>().next = &b;
    b.AddComponent<Chain>();
    tw.world().Destroy(a);
    tw.Step();
    EXPECT_EQ(tw.world().Find("a"), nullptr);
    EXPECT_EQ(tw.world().Find("b"), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDestroy", "b.OnDestroy"}));
}

TEST(SiblingIndex, MovesAmongTheParentsChildren) {
    testing_support::TestWorld tw;
    auto& parent = tw.world().CreateObject("p");
    for (const char* n : {"a", "b", "c"}) tw.world().CreateObject(n, &parent);
    auto names = [&] {
        std::string s;
        for (const auto& c : parent.children()) s += c->name();
        return s;
    };
    GameObject& c = *parent.GetChild(2);
    c.SetSiblingIndex(0);
    EXPECT_EQ(names(), "cab");
    EXPECT_EQ(c.GetSiblingIndex(), 0u);
    // An index past the end is clamped to the last place, here 2.
    c.SetSiblingIndex(99);
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(c.GetSiblingIndex(), 2u);
}

TEST(ChildrenVersion, ChangesWithTheListOfDirectChildrenOnly) {
    testing_support::TestWorld tw;
    World& w = tw.world();
    GameObject& parent = w.CreateObject("p");
    GameObject& other = w.CreateObject("other");
    GameObject& a = w.CreateObject("a", &parent);
    GameObject& b = w.CreateObject("b", &parent);
    struct Case {
        const char* name;
        std::function<void()> act;
        bool changes;
    };
    // The cases run in order on the same objects and build on each other: the second move of b is
    // without effect because the first already put it at 0, and the sweep has work only because
    // the case before it marked b. Reordering them changes the expected results.
    const Case cases[] = {
        {"child added", [&] { w.CreateObject("c", &parent); }, true},
        {"child moved among its siblings", [&] { b.SetSiblingIndex(0); }, true},
        {"moved to the index it has", [&] { b.SetSiblingIndex(0); }, false},
        {"child reparented away", [&] { a.SetParent(&other); }, true},
        {"child reparented back", [&] { a.SetParent(&parent); }, true},
        {"destroy called, not yet swept", [&] { w.Destroy(b); }, false},
        {"destroy sweep", [&] { tw.Step(); }, true},
        {"frame without changes", [&] { tw.Step(); }, false},
        {"grandchild added", [&] { w.CreateObject("g", &a); }, false},
        {"child moved, renamed, hidden", [&] {
             // Position, name and active flag belong to the child itself, so the parent's list of
             // children counts as unchanged.
             a.transform().SetPosition({3, 0, 0});
             a.SetName("renamed");
             a.SetActive(false);
         }, false},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = parent.childrenVersion();
        c.act();
        // Only inequality is checked; by how much the version moves is left open.
        EXPECT_EQ(parent.childrenVersion() != before, c.changes) << c.name;
    }
}
