#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Image;
class Text;
} // namespace engine
class CustomButton;

// The ad stand-in's "video": a full-screen card showing one of the game's own heroes or books with a
// countdown. When the countdown ends its button collects the reward and closes the card; closing it
// before then grants nothing.
class AdCard : public engine::Component {
  public:
    engine::Text* header = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* tagline = nullptr;
    engine::Image* progress = nullptr; // fills as the countdown runs
    CustomButton* bt = nullptr;
    engine::Image* btImage = nullptr; // grey until the reward can be collected
    engine::Text* btText = nullptr;

    // The countdown has ended (the video was watched to its end).
    std::function<void()> onComplete;
    // The card closed: with the reward (its button after the countdown) or without.
    std::function<void(bool rewarded)> onClose;

    // Shows picture number `show` of the game's heroes and books (heroes first, then books, wrapping) and
    // starts a countdown of `seconds`.
    void Init(int show, float seconds);
    // The button: collects once the countdown is over, otherwise does nothing.
    void Determine();
    // The close button: before the end of the countdown nothing is granted.
    void Close();
    // Back into its pool without a word to anyone (the video disposed of).
    void Recover();
    bool Finished() const { return _finished; }

  private:
    engine::Routine Countdown(float seconds);
    void ShowRemaining(int seconds);
    void Leave(bool rewarded);
    bool _finished = false;
};
