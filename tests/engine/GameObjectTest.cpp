/*
 * Checks what game objects in a tree pass on to one another: activity, order among siblings, and
 * position and scale. A counting component records the notices and updates that reach a child
 * while its parents are switched or exchanged. Frames are run by hand with Loop::Tick, so update
 * counts are exact.
 */
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Counter : Component {
    int enabled = 0, disabled = 0, updates = 0;
    void OnEnable() override { enabled++; }
    void OnDisable() override { disabled++; }
    void Update() override { updates++; }
};

class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::Reset(); }
    void TearDown() override { Loop::Reset(); }
    Scene& scene = Scene::Current();
};

TEST_F(GameObjectTest, ActivityFollowsTheParents) {
    GameObject* parent = scene.Create("parent");
    GameObject* child = scene.Create("child", parent);
    auto* counter = child->AddComponent<Counter>();
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(counter->disabled, 1);
    child->SetActive(false);  // already hidden: no second notice
    parent->SetActive(true);
    // The parent is active again, but the child's own flag is still off, so no enable notice is
    // due yet.
    EXPECT_EQ(counter->enabled, 0);
    child->SetActive(true);
    EXPECT_EQ(counter->enabled, 1);
    Loop::Tick(1 / 60.f);
    EXPECT_EQ(counter->updates, 1);

    // Moving under an inactive parent hides it; moving out shows it again.
    GameObject* closed = scene.Create("closed");
    closed->SetActive(false);
    child->SetParent(closed);
    // The first notice came from switching the parent off, the second from this move; the child's
    // own flag stays on throughout.
    EXPECT_EQ(counter->disabled, 2);
    Loop::Tick(1 / 60.f);
    EXPECT_EQ(counter->updates, 1);
    child->SetParent(nullptr);
    EXPECT_EQ(counter->enabled, 2);
    EXPECT_EQ(scene.Roots().back(), child);
}

TEST_F(GameObjectTest, SetParentAppendsAndRefusesCycles) {
    GameObject* a = scene.Create("a");
    GameObject* b = scene.Create("b", a);
    GameObject* c = scene.Create("c", b);
    GameObject* d = scene.Create("d", a);
    // b already belongs to a, yet setting the same parent again moves it to the end: {b, d}
    // becomes {d, b}.
    b->SetParent(a);
    EXPECT_EQ(a->children(), (std::vector<GameObject*>{d, b}));
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    Log::SetQuiet(true);
    // a is an ancestor of c, so accepting this would close the ring a, b, c, a. The call must
    // leave both ends of the tree as they were.
    a->SetParent(c);
    a->SetParent(a);
    Log::SetQuiet(false);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(a->Find("b/c"), c);
    EXPECT_EQ(a->Find("b/x"), nullptr);
    // Index 5 lies past the end of two children and is taken as the last place.
    d->SetSiblingIndex(5);
    EXPECT_EQ(a->children().back(), d);
}

TEST_F(GameObjectTest, WorldPositionsComposeParentScaleAndOffset) {
    GameObject* parent = scene.Create("parent");
    parent->transform.localPosition = {10, 5, 0};
    parent->transform.localScale = {2, 3, 1};
    GameObject* child = scene.Create("child", parent);
    child->transform.localPosition = {1, 1, 0};
    // Parent offset plus scaled local offset: 10 + 2 * 1 = 12 and 5 + 3 * 1 = 8.
    EXPECT_EQ(child->Position(), (Vec3{12, 8, 0}));
    child->SetPosition({14, 2, 0});
    // SetPosition works the same sum backwards: (14 - 10) / 2 = 2 and (2 - 5) / 3 = -1.
    EXPECT_EQ(child->transform.localPosition, (Vec3{2, -1, 0}));
    EXPECT_EQ(child->LossyScale(), (Vec3{2, 3, 1}));
}

} // namespace
