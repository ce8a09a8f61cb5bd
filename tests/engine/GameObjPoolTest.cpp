/*
 * Checks a pool that parks game objects out of sight and hands them back oldest first. Put moves
 * an object under a holding object in the current scene and switches it off; Get moves it to the
 * parent it is given and switches it on. The tests therefore look at the scene tree and the enable
 * notices as well as at the pool's own size.
 */
#include "engine/GameObjPool.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts the notices instead of keeping a flag, so a test can tell one change of state from a
// repeated one.
struct Counter : Component {
    int enabled = 0, disabled = 0;
    void OnEnable() override { enabled++; }
    void OnDisable() override { disabled++; }
};

class GameObjPoolTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::Reset(); }
    void TearDown() override { Loop::Reset(); }
    // Bound when the fixture is constructed, before SetUp resets the loop, so the tests rely on
    // Reset keeping the same Scene object.
    Scene& scene = Scene::Current();
};

TEST_F(GameObjPoolTest, GivesBackObjectsFirstInFirstOut) {
    GameObjPool pool;
    GameObject* window = scene.Create("window");
    // An empty pool answers nullptr and creates nothing, so the caller has to make its own object.
    EXPECT_EQ(pool.Get(window), nullptr);
    GameObject* a = scene.Create("a");
    GameObject* b = scene.Create("b");
    GameObject* c = scene.Create("c");
    for (GameObject* g : {a, b, c}) pool.Put(g);
    EXPECT_EQ(pool.Size(), 3);
    EXPECT_EQ(pool.Get(window), a);
    // a joins the queue behind b and c, which makes the order b, c, a for the next three calls.
    pool.Put(a);
    EXPECT_EQ(pool.Get(window), b);
    EXPECT_EQ(pool.Get(window), c);
    EXPECT_EQ(pool.Get(window), a);
    EXPECT_EQ(pool.Size(), 0);
    EXPECT_EQ(pool.Get(window), nullptr);
}

TEST_F(GameObjPoolTest, PutParksTheObjectInactiveUnderThePoolObject) {
    GameObjPool pool;
    GameObject* layer = scene.Create("layer");
    GameObject* item = scene.Create("item", layer);
    auto* counter = item->AddComponent<Counter>();
    pool.Put(item);
    GameObject* poolParent = scene.Find("GameObjPool", true);
    ASSERT_NE(poolParent, nullptr);
    EXPECT_EQ(item->parent(), poolParent);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(counter->disabled, 1);
    EXPECT_TRUE(layer->children().empty());

    // The pool object is found once and remembered (not looked up per Put, which walks the whole scene) ...
    GameObject* second = scene.Create("GameObjPool", layer);  // earlier in the hierarchy
    GameObject* more = scene.Create("more");
    pool.Put(more);
    EXPECT_EQ(more->parent(), poolParent);
    // Removed before poolParent is, so that the later lookup by name can only find placed.
    scene.Destroy(second);
    // ... until it goes: then scene content placed by the game is used as it is.
    GameObject* holder = scene.Create("holder");
    GameObject* placed = scene.Create("GameObjPool", holder);
    scene.Destroy(poolParent);  // destroys the parked item with it; the pool holds it no more
    // more was parked there too, so both queued pointers now dangle; the queue is emptied directly
    // because Clear() would destroy what they point to.
    pool.gameObjs.clear();
    GameObject* other = scene.Create("other");
    pool.Put(other);
    EXPECT_EQ(other->parent(), placed);
}

TEST_F(GameObjPoolTest, GetActivatesTheObjectAsTheLastChildOfItsNewParent) {
    GameObjPool pool;
    GameObject* layer = scene.Create("layer");
    scene.Create("first", layer);
    GameObject* item = scene.Create("item");
    auto* counter = item->AddComponent<Counter>();
    pool.Put(item);
    ASSERT_EQ(pool.Get(layer), item);
    EXPECT_TRUE(item->activeInHierarchy());
    // Adding a component to an active object does not count as an enable, so the single notice
    // comes from Get.
    EXPECT_EQ(counter->enabled, 1);
    EXPECT_EQ(item->parent(), layer);
    EXPECT_EQ(layer->children().back(), item);
}

TEST_F(GameObjPoolTest, AnObjectPutTwiceIsStoredTwiceAndClearDestroysEachOnce) {
    GameObjPool pool;
    GameObject* a = scene.Create("a");
    GameObject* b = scene.Create("b");
    pool.Put(a);
    pool.Put(a);
    pool.Put(b);
    EXPECT_EQ(pool.Size(), 3);
    // Taken after the Puts, so the pool object is counted too. Clear must remove a and b only:
    // three entries, but two objects.
    const size_t before = scene.ObjectCount();
    pool.Clear();
    EXPECT_EQ(pool.Size(), 0);
    EXPECT_EQ(scene.ObjectCount(), before - 2);
    EXPECT_EQ(scene.Find("a", true), nullptr);
    EXPECT_NE(scene.Find("GameObjPool", true), nullptr);

    GameObject* c = scene.Create("c");
    pool.Put(c);
    pool.Put(c);
    GameObject* layer = scene.Create("layer");
    EXPECT_EQ(pool.Get(layer), c);
    // The second entry is still queued, so c is handed out again although it is already in use
    // under layer.
    EXPECT_EQ(pool.Get(layer), c);
}

} // namespace
