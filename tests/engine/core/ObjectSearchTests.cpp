// Finding objects by name: pre-order depth first (a deep match in an earlier branch wins over a
// shallow one in a later branch), the start object first, inactive objects included.
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::ObjectSearch;

TEST(ObjectSearch, FindsInPreOrderIncludingInactiveObjects) {
    engine::World world;
    GameObject& root = world.CreateObject("Canvas");
    GameObject& first = world.CreateObject("First", &root);
    GameObject& deep = world.CreateObject("Panel", &world.CreateObject("Holder", &first));
    GameObject& shallow = world.CreateObject("Panel", &root);
    first.SetActive(false);

    EXPECT_EQ(ObjectSearch::Find(root, "Panel"), &deep);
    EXPECT_EQ(ObjectSearch::Find(root, "Canvas"), &root);
    EXPECT_EQ(ObjectSearch::Find(first, "Canvas"), nullptr) << "only below the start";
    EXPECT_EQ(ObjectSearch::Find(root, "Missing"), nullptr);
    EXPECT_EQ(ObjectSearch::Child(root, "Panel"), &shallow) << "direct children only";
    EXPECT_EQ(ObjectSearch::Child(root, "Holder"), nullptr);
}
