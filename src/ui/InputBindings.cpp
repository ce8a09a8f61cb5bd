/*
 * Maps key codes to play actions through one constant table, which Of searches for a single key
 * and All hands out whole for display.
 */
#include "ui/InputBindings.h"

#include "engine/Input.h"

namespace {
using engine::Key::BackTab;
using engine::Key::Down;
using engine::Key::Enter;
using engine::Key::Escape;
using engine::Key::Left;
using engine::Key::Right;
using engine::Key::Space;
using engine::Key::Tab;
using engine::Key::Up;
namespace K = engine::Key;
using A = PlayAction;

// Several keys may share an action, but a key should have one row, since Of stops at the first
// match. Letters are listed in lower case only.
constexpr InputBindings::Binding kBindings[] = {
    {Up, A::Up},
    {'w', A::Up},
    {K::PadUp, A::Up},
    {Down, A::Down},
    {'s', A::Down},
    {K::PadDown, A::Down},
    {Left, A::Left},
    {'a', A::Left},
    {K::PadLeft, A::Left},
    {Right, A::Right},
    {'d', A::Right},
    {K::PadRight, A::Right},
    {Enter, A::Tap},
    {Space, A::Tap},
    {K::PadA, A::Tap},
    {'i', A::Inspect},
    {K::PadX, A::Inspect},
    {'1', A::Rest},
    {'r', A::Rest},
    {'2', A::Defend},
    {'3', A::Spell},
    {'4', A::Summon},
    {'m', A::Summon},
    {Tab, A::NextFocus},
    {K::PadRightShoulder, A::NextFocus},
    {BackTab, A::PrevFocus},
    {K::PadLeftShoulder, A::PrevFocus},
    {Escape, A::Back},
    {K::PadB, A::Back},
    {K::PadStart, A::Menu},
};
} // namespace

PlayAction InputBindings::Of(int key) {
    for (const Binding& b : kBindings)
        if (b.key == key) return b.action;
    // An unbound key is no error: the caller gets None.
    return PlayAction::None;
}

std::span<const InputBindings::Binding> InputBindings::All() {
    // The view stays valid throughout the program, as the table is static.
    return kBindings;
}
