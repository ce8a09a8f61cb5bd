/*
 * Exercises the scene as a whole: queries by tag, name and component type, updates, destruction,
 * and routines that end their own object. The tests build small hierarchies in the one current
 * scene, change them by moving, hiding, retagging or destroying objects, and ask the same question
 * again, so an answer remembered from before a change shows up as a failure. Work that belongs to
 * a frame is driven by ticking the loop, and the components write to a log in the fixture that
 * proves what ran and in what order. The loop is reset around each test because the scene outlives
 * the fixture.
 */
#include "engine/Loop.h"
#include "engine/Routines.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Marker : Component {};

// Counts its updates; may destroy another object from inside its update.
struct Updater : Component {
    // Not owned, and must be set before the first tick, since the update writes through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    GameObject* victim = nullptr;
    void Update() override {
        log->push_back(gameObject->name);
        if (victim) Scene::Current().Destroy(victim);
        // Cleared so that a later update does not hand the scene a pointer to an object that is
        // already gone.
        victim = nullptr;
    }
};

// Routines that end their own object while they run.
struct SelfEnder : Component {
    std::vector<std::string>* log = nullptr;
    Routine Deactivate() {
        log->push_back("before");
        // The running stretch is not cut off by the deactivation: "after" is still logged, and the
        // routine ends at the wait below.
        gameObject->SetActive(false);
        log->push_back("after");
        co_await NextFrame();
        log->push_back("never");
    }
    Routine Destroy() {
        // The pointer is copied into the routine's own frame because `log` is a member of the
        // component, which goes away with its object. After the destroy call nothing here may read
        // a member.
        std::vector<std::string>* out = log;
        // The wait moves the destruction into a frame of the loop, so it happens while the
        // routines are being resumed and not inside StartCoroutine.
        co_await NextFrame();
        out->push_back("destroying");
        Scene::Current().Destroy(gameObject);
        out->push_back("destroyed");
        co_await NextFrame();
        out->push_back("never");
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::Reset(); }
    void TearDown() override { Loop::Reset(); }
    GameObject* Tagged(const std::string& name, const std::string& tag, GameObject* parent = nullptr) {
        GameObject* g = scene.Create(name, parent);
        g->tag = tag;
        return g;
    }
    static std::vector<std::string> Names(const std::vector<GameObject*>& objs) {
        std::vector<std::string> out;
        for (auto* g : objs) out.push_back(g->name);
        return out;
    }
    // A reference to the shared scene, not a scene of the fixture's own; objects made through it
    // are released by the scene.
    Scene& scene = Scene::Current();
    std::vector<std::string> log;
};

TEST_F(SceneTest, TagQueriesFollowHierarchyOrder) {
    GameObject* floor = scene.Create("elementParent");
    Tagged("e1", "enemy", floor);
    GameObject* b1 = Tagged("b1", "building", floor);
    Tagged("e2", "enemy", b1);
    GameObject* e3 = Tagged("e3", "enemy", floor);
    Tagged("e0", "enemy");
    // The order is depth first, not order of creation alone: e2 sits under b1 and so comes before
    // its parent's later sibling e3, and e0 comes last as a later root.
    EXPECT_EQ(Names(scene.FindGameObjectsWithTag("enemy")), (std::vector<std::string>{"e1", "e2", "e3", "e0"}));
    EXPECT_EQ(scene.FindWithTag("enemy")->name, "e1");

    e3->SetSiblingIndex(0);
    EXPECT_EQ(Names(scene.FindGameObjectsWithTag("enemy")), (std::vector<std::string>{"e3", "e1", "e2", "e0"}));
    // Both levels move: e3 goes behind b1 within its parent, and the parent goes behind the root
    // e0, which therefore leads the answer.
    e3->SetAsLastSibling();
    floor->SetAsLastSibling();
    EXPECT_EQ(Names(scene.FindGameObjectsWithTag("enemy")), (std::vector<std::string>{"e0", "e1", "e2", "e3"}));

    // An inactive parent hides its whole subtree from tag and name queries.
    b1->SetActive(false);
    EXPECT_EQ(Names(scene.FindGameObjectsWithTag("enemy")), (std::vector<std::string>{"e0", "e1", "e3"}));
    EXPECT_EQ(scene.Find("e2"), nullptr);
    EXPECT_NE(scene.Find("e2", true), nullptr);
    EXPECT_TRUE(scene.FindGameObjectsWithTag("building").empty());
    EXPECT_EQ(scene.FindWithTag("none"), nullptr);

    // A new tag moves the object between the answers; a destroyed or standalone object is never one.
    b1->SetActive(true);
    scene.Find("e1")->tag = "building";
    EXPECT_EQ(Names(scene.FindGameObjectsWithTag("enemy")), (std::vector<std::string>{"e0", "e2", "e3"}));
    EXPECT_EQ(Names(scene.FindGameObjectsWithTag("building")), (std::vector<std::string>{"e1", "b1"}));
    // e0 is destroyed through the scene, while e4 below is built directly and never created by it,
    // so neither may appear although both carry the tag.
    scene.Destroy(scene.Find("e0"));
    GameObject standalone("e4");
    standalone.tag = "enemy";
    EXPECT_EQ(Names(scene.FindGameObjectsWithTag("enemy")), (std::vector<std::string>{"e2", "e3"}));
    EXPECT_EQ(scene.FindWithTag("enemy")->name, "e2");
    // The same answers into a list the caller keeps, and their count.
    std::vector<GameObject*> kept{b1};
    // The list starts out holding b1, which is not an enemy; its absence afterwards shows that the
    // old contents are replaced and not added to.
    scene.FindGameObjectsWithTag("enemy", kept);
    EXPECT_EQ(Names(kept), (std::vector<std::string>{"e2", "e3"}));
    EXPECT_EQ(scene.CountWithTag("enemy"), 2u);
    EXPECT_EQ(scene.CountWithTag("none"), 0u);

    // Siblings only (labels under their layer) follow every move among them: out and back in goes last, an
    // index puts one between others.
    GameObject* layer = scene.Create("labels");
    for (const char* n : {"l0", "l1", "l2", "l3"}) Tagged(n, "label", layer);
    // Leaving and returning turns l0 l1 l2 l3 into l1 l2 l3 l0; moving l3 to index 1 then gives l1
    // l3 l2 l0.
    scene.Find("l0")->SetParent(nullptr);
    scene.Find("l0", true)->SetParent(layer);
    scene.Find("l3")->SetSiblingIndex(1);
    EXPECT_EQ(Names(scene.FindGameObjectsWithTag("label")), (std::vector<std::string>{"l1", "l3", "l2", "l0"}));
    scene.Find("l1")->SetAsLastSibling();
    EXPECT_EQ(Names(scene.FindGameObjectsWithTag("label")), (std::vector<std::string>{"l3", "l2", "l0", "l1"}));
}

struct Final final : Component {};

// The first object of a type follows every change of the scene, however often it is asked.
TEST_F(SceneTest, TheFirstObjectOfATypeFollowsTheScene) {
    // Asked while there is none, so that a remembered "none" would be caught once the first one is
    // added.
    EXPECT_EQ(scene.FindObjectOfType<Final>(), nullptr);
    GameObject* later = scene.Create("later");
    Final* second = later->AddComponent<Final>();
    EXPECT_EQ(scene.FindObjectOfType<Final>(), second);
    GameObject* earlier = scene.Create("earlier");
    Final* first = earlier->AddComponent<Final>();
    // "First" means first in the hierarchy: the object made second wins after it is moved to the
    // front of the roots.
    earlier->SetSiblingIndex(0);
    EXPECT_EQ(scene.FindObjectOfType<Final>(), first);
    earlier->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Final>(), second);
    EXPECT_EQ(scene.FindObjectOfType<Final>(true), first);
    scene.Destroy(later);
    // The remaining object is still inactive, so the plain query finds nothing until inactive ones
    // are asked for.
    EXPECT_EQ(scene.FindObjectOfType<Final>(), nullptr);
    scene.Destroy(earlier);
    EXPECT_EQ(scene.FindObjectOfType<Final>(true), nullptr);
    // Neither one outside the scene nor one destroyed during a frame (kept until it ends) is found.
    GameObject loose("loose");
    loose.AddComponent<Final>();
    EXPECT_EQ(scene.FindObjectOfType<Final>(true), nullptr);
    // Puts the scene in the state it has during a frame, where a destroyed object stays in memory
    // for a while. It is switched back at the end because the scene is shared with the other
    // tests.
    scene.DeferDestroy(true);
    GameObject* going = scene.Create("going");
    going->AddComponent<Final>();
    scene.Destroy(going);
    EXPECT_EQ(scene.FindObjectOfType<Final>(true), nullptr);
    scene.DeferDestroy(false);
}

// A component type asked for before it is added is found once it is.
TEST_F(SceneTest, AComponentAddedLaterIsFound) {
    GameObject* g = scene.Create("g");
    EXPECT_EQ(g->GetComponent<Marker>(), nullptr);
    Marker* m = g->AddComponent<Marker>();
    EXPECT_EQ(g->GetComponent<Marker>(), m);
    // Asking for the const type must lead to the same component as the plain one.
    EXPECT_EQ(g->GetComponent<const Marker>(), m);
}

// Updates reach the scene's objects however late their updating component came, never a standalone one.
TEST_F(SceneTest, UpdatesReachTheSceneObjectsOnly) {
    GameObject* late = scene.Create("late");
    late->AddComponent<Marker>();
    late->AddComponent<Updater>()->log = &log;
    GameObject standalone("standalone");
    standalone.AddComponent<Updater>()->log = &log;
    // One entry is expected from two ticks and two updaters: the first tick updates "late", the
    // second finds it inactive, and the standalone object is never reached.
    Loop::Tick(1 / 60.f);
    late->SetActive(false);
    Loop::Tick(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST_F(SceneTest, ComponentQueriesSkipInactiveObjectsUnlessAsked) {
    GameObject* holder = scene.Create("holder");
    GameObject* hidden = scene.Create("hidden", holder);
    GameObject* inner = scene.Create("inner", hidden);
    Marker* first = inner->AddComponent<Marker>();
    Marker* second = scene.Create("shown")->AddComponent<Marker>();
    // Only the middle object is switched off. The marker's own object `inner` keeps its active
    // flag, so the queries have to take its ancestors into account.
    hidden->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), second);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(true), first);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{first, second}));
    EXPECT_EQ(holder->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(holder->GetComponentInChildren<Marker>(true), first);
}

TEST_F(SceneTest, DestroyRemovesTheSubtreeAtOnce) {
    GameObject* root = scene.Create("root");
    GameObject* child = scene.Create("child", root);
    scene.Create("grandchild", child);
    GameObject* keep = scene.Create("keep");
    EXPECT_EQ(scene.ObjectCount(), 4u);
    scene.Destroy(child);
    // Two of the four go: the child and, with it, the grandchild.
    EXPECT_EQ(scene.ObjectCount(), 2u);
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(scene.Find("grandchild", true), nullptr);
    // Destroying null is allowed and changes nothing, as the roots below show.
    scene.Destroy(nullptr);
    EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{root, keep}));
}

TEST_F(SceneTest, AnObjectDestroyedDuringAFrameIsNotUpdatedAgain) {
    auto* first = scene.Create("first")->AddComponent<Updater>();
    auto* second = scene.Create("second")->AddComponent<Updater>();
    first->log = second->log = &log;
    first->victim = second->gameObject;
    // `first` is updated before `second` and destroys it in the same tick, so "second" must not be
    // logged even once, although its turn in that tick was still to come.
    Loop::Tick(1 / 60.f);
    Loop::Tick(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(SceneTest, ARoutineMayDeactivateOrDestroyItsOwnObject) {
    auto* deactivating = scene.Create("a")->AddComponent<SelfEnder>();
    deactivating->log = &log;
    deactivating->StartCoroutine(deactivating->Deactivate());
    // No tick has run yet: starting a routine runs it at once up to its first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(Routines::Instance().RunningCount(), 0u);

    log.clear();
    auto* destroying = scene.Create("b")->AddComponent<SelfEnder>();
    destroying->log = &log;
    destroying->StartCoroutine(destroying->Destroy());
    // Long enough for several frames, so a routine that wrongly survived its object would get to
    // log "never".
    Loop::Run(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"destroying", "destroyed"}));
    EXPECT_EQ(scene.Find("b", true), nullptr);
    EXPECT_EQ(Routines::Instance().RunningCount(), 0u);
}

} // namespace
