/*
 * Fills the legend's rows with each action's name and the keys that trigger it. DrawText pairs the
 * entries of Lines() with the rows by index, takes the names from the settings texts and has
 * KeysFor build the two key columns, which in turn asks KeyName for each binding. The window's
 * template creates one row per entry of the same table, so rows must exist before DrawText runs.
 */
#include "ui/KeyLegend.h"

#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Text.h"
#include "ui/WindowStack.h"
#include "ui/UiKit.h"

#include <algorithm>

const std::vector<KeyLegend::Line>& KeyLegend::Lines() {
    using A = PlayAction;
    // The order here is the order on screen, and each number is an index into the settings texts,
    // so the two must change together.
    static const std::vector<Line> lines = {
        {{A::Up, A::Down, A::Left, A::Right}, 13},
        {{A::Tap}, 14},
        {{A::Inspect}, 15},
        {{A::Rest}, 16},
        {{A::Defend}, 17},
        {{A::Spell}, 18},
        {{A::Summon}, 19},
        {{A::NextFocus, A::PrevFocus}, 20},
        {{A::Back}, 21},
        {{A::Menu}, 22},
    };
    return lines;
}

std::string KeyLegend::KeyName(int key) {
    namespace K = engine::Key;
    switch (key) {
    case K::Up:
    case K::PadUp:
        return "↑";
    case K::Down:
    case K::PadDown:
        return "↓";
    case K::Left:
    case K::PadLeft:
        return "←";
    case K::Right:
    case K::PadRight:
        return "→";
    case K::Enter:
        return "Enter";
    case K::Space:
        return "Space";
    case K::Tab:
        return "Tab";
    case K::BackTab:
        return "Shift+Tab";
    case K::Escape:
        return "Esc";
    case K::PadA:
        return "A";
    case K::PadB:
        return "B";
    case K::PadX:
        return "X";
    case K::PadY:
        return "Y";
    case K::PadStart:
        return "Start";
    case K::PadBack:
        return "Back";
    case K::PadLeftShoulder:
        return "LB";
    case K::PadRightShoulder:
        return "RB";
    default:
        break;
    }
    // Letter codes are lower case but shown as capitals: 'w' (119) - 'a' (97) + 'A' (65) gives 87,
    // 'W'.
    if (key >= 'a' && key <= 'z') return std::string(1, static_cast<char>(key - 'a' + 'A'));
    if (key > ' ' && key < 0x7f) return std::string(1, static_cast<char>(key));
    return "";
}

std::string KeyLegend::KeysFor(const std::vector<PlayAction>& actions, bool pad) {
    std::string out;
    // Actions form the outer loop, so all keys of the first action precede those of the second;
    // the table's order holds only within one action.
    for (PlayAction a : actions)
        for (const InputBindings::Binding& b : InputBindings::All()) {
            if (b.action != a || engine::Key::IsPad(b.key) != pad) continue;
            if (!out.empty()) out += "  ";
            out += KeyName(b.key);
        }
    return out;
}

void KeyLegend::Init() {
    DrawText();
}

void KeyLegend::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& list = gm->languages.GetLanguageText().gameSetting;
    UiKit::SetText(title, list, titleText);
    UiKit::SetText(keysHead, list, keyboardText);
    UiKit::SetText(padHead, list, controllerText);
    const auto& lines = Lines();
    // The shorter of the two lists sets the limit, so neither is read past its end.
    for (size_t i = 0; i < std::min(rows.size(), lines.size()); ++i) {
        UiKit::SetText(rows[i].action, list, static_cast<size_t>(lines[i].text));
        if (rows[i].keys) rows[i].keys->text = KeysFor(lines[i].actions, false);
        if (rows[i].pad) rows[i].pad->text = KeysFor(lines[i].actions, true);
    }
}

void KeyLegend::Close() {
    WindowStack* ui = Windows();
    if (!ui) return;
    ui->keyLegendPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
