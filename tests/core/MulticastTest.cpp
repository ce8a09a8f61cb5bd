/*
 * Checks that Multicast calls its handlers in the order they were added and identifies them by
 * target and method, not by the stored function. Two windows write to one log, so its contents
 * show who ran, in what order and how often.
 */
#include "core/Multicast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Window {
    std::string name;
    std::vector<std::string>* log = nullptr;
    void Redraw() { log->push_back(name + ".Redraw"); }
    void Close() { log->push_back(name + ".Close"); }
};

class MulticastTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Window a{"a", &log}, b{"b", &log};
    Multicast<> event;
};

TEST_F(MulticastTest, RemovesOnlyTheHandlerOfTheSameTargetAndMethod) {
    event.Add(Multicast<>::Bind(&a, &Window::Redraw));
    event.Add(Multicast<>::Bind(&a, &Window::Close));
    event.Add(Multicast<>::Bind(&b, &Window::Redraw));
    // A fresh binding of the same object and method is the same handler.
    event.Remove(Multicast<>::Bind(&a, &Window::Redraw));
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Close", "b.Redraw"}));
    // Removing a handler that was never added changes nothing.
    event.Remove(Multicast<>::Bind(&a, &Window::Redraw));
    EXPECT_EQ(event.size(), 2u);
}

TEST_F(MulticastTest, AHandlerAddedTwiceRunsTwiceUntilRemovedTwice) {
    event.Add(Multicast<>::Bind(&a, &Window::Redraw));
    // Duplicates are kept as separate entries, and each Remove takes away just one: two calls,
    // then one more, gives a log of 3.
    event.Add(Multicast<>::Bind(&a, &Window::Redraw));
    event.Invoke();
    EXPECT_EQ(log.size(), 2u);
    event.Remove(Multicast<>::Bind(&a, &Window::Redraw));
    event.Invoke();
    EXPECT_EQ(log.size(), 3u);
    event.Remove(Multicast<>::Bind(&a, &Window::Redraw));
    EXPECT_TRUE(event.empty());
}

TEST_F(MulticastTest, AHandlerThatUnsubscribesDuringTheCallDoesNotSkipTheOthers) {
    event.Add({&a, "close", [&] {
                   log.push_back("a.close");
                   // Removal matches on target and name alone, so the function can be null. The
                   // list shrinks here while Invoke is still going through it, and b must still
                   // get its turn.
                   event.Remove({&a, "close", nullptr});
               }});
    event.Add(Multicast<>::Bind(&b, &Window::Redraw));
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a.close", "b.Redraw", "b.Redraw"}));
}

} // namespace
