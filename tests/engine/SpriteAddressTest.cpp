#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

constexpr const char* kFirst = "Icons/Players/player_0.png";
constexpr const char* kSecond = "Icons/Players/player_1.png";

class SpriteAddressTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::Reset(); }
    void TearDown() override { Loop::Reset(); }
    static std::string Shown(const Sprite* s) { return s ? s->address : "none"; }
};

// What a picture shows after each frame, for what is done to its address and its object; the same for the
// widget and the world sprite, which share the loading.
TEST_F(SpriteAddressTest, LoadsWhatIsSetOnceItsObjectIsShown) {
    struct Case {
        const char* what;
        bool hiddenFirst;       // the object is hidden when the address is set
        bool setBack;           // the address is set to another and back within the frame
        const char* afterFirst; // after the first two frames
        const char* afterShown; // after the object is shown (again) and two frames more
    };
    const Case cases[] = {
        {"set while shown", false, false, kFirst, kFirst},
        {"set while hidden waits to be shown", true, false, "none", kFirst},
        {"set away and back within a frame", false, true, kFirst, kFirst},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 2; ++kind) {
            Loop::Reset();
            GameObject* g = Scene::Current().Create("picture");
            Image* image = kind == 0 ? g->AddComponent<Image>() : nullptr;
            SpriteRenderer* world = kind == 1 ? g->AddComponent<SpriteRenderer>() : nullptr;
            auto set = [&](const char* a) { image ? (void)(image->address = a) : (void)(world->address = a); };
            auto shown = [&] { return Shown(image ? image->sprite : world->sprite); };
            if (c.hiddenFirst) g->SetActive(false);
            set(kFirst);
            if (c.setBack) {
                Loop::Run(2 / 60.f);
                set(kSecond);
                set(kFirst);
            }
            Loop::Run(2 / 60.f);
            EXPECT_EQ(shown(), c.afterFirst) << c.what << " kind " << kind;
            g->SetActive(true);
            Loop::Run(2 / 60.f);
            EXPECT_EQ(shown(), c.afterShown) << c.what << " kind " << kind;
        }
    }
}

TEST_F(SpriteAddressTest, TheLatestAddressWinsAndAGoneObjectLoadsNothing) {
    GameObject* g = Scene::Current().Create("picture");
    auto* image = g->AddComponent<Image>();
    image->address = kFirst;
    Loop::Run(2 / 60.f);
    image->address = kSecond;
    EXPECT_TRUE(image->Animating());
    Loop::Run(2 / 60.f);
    EXPECT_EQ(Shown(image->sprite), kSecond);
    EXPECT_FALSE(image->Animating());

    // Asked for, then gone before the frame: the frame neither loads nor touches it.
    GameObject* gone = Scene::Current().Create("gone");
    gone->AddComponent<SpriteRenderer>()->address = kFirst;
    Scene::Current().Destroy(gone);
    Loop::Run(2 / 60.f);
    EXPECT_EQ(Shown(image->sprite), kSecond);

    // Loaded at once while hidden, when asked to.
    g->SetActive(false);
    image->Load(kFirst);
    Loop::Run(2 / 60.f);
    EXPECT_EQ(Shown(image->sprite), kFirst);
}

} // namespace
