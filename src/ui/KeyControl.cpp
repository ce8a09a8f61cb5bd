#include "ui/KeyControl.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "online/Watch.h"
#include "online/WatchSession.h"
#include "ui/BoardCursor.h"
#include "ui/HeroInfoBoard.h"
#include "ui/InputReciver.h"
#include "ui/UIManager.h"

#include <string>

void KeyControl::Awake() {
    _keyHandler = engine::Input::AddKeyHandler([this](int key) { return HandleKey(key); });
    _keyUpHandler = engine::Input::AddKeyUpHandler([this](int key) { HandleKeyUp(key); });
}

KeyControl::~KeyControl() {
    engine::Input::RemoveKeyHandler(_keyHandler);
    engine::Input::RemoveKeyHandler(_keyUpHandler);
}

engine::GameObject* KeyControl::TopWindow() const {
    // While a run is watched, its bar takes the keys: the replay alone plays the board and its windows.
    if (WatchSession::Current())
        if (auto* bar = engine::Scene::Current().FindObjectOfType<Watch>()) return bar->gameObject;
    if (!ui || !ui->popUpwindowParent || ui->popUpwindowParent->children().empty()) return nullptr;
    return ui->popUpwindowParent->children().back();
}

engine::GameObject* KeyControl::FocusRoot() const {
    if (engine::GameObject* top = TopWindow()) return top;
    return ui ? ui->gameInfoParent : nullptr;
}

HeroInfoBoard* KeyControl::Board() const {
    HeroInfoBoard* board = ui ? ui->heroInfoBoard() : nullptr;
    return board && board->gameObject->activeInHierarchy() ? board : nullptr;
}

// The control the window marks to start on, else the first in reading order past its close button.
void KeyControl::FocusFirst(engine::GameObject* root) {
    const auto targets = engine::KeyFocus::Targets(root);
    engine::KeyFocus::Set(nullptr);
    for (engine::Selectable* s : targets)
        if (s->firstFocus) {
            engine::KeyFocus::Set(s);
            break;
        }
    for (engine::Selectable* s : targets) {
        if (engine::KeyFocus::Current()) break;
        const std::string& name = s->gameObject->name;
        if (name != "close" && name != "leave") {
            engine::KeyFocus::Set(s);
            break;
        }
    }
    if (!engine::KeyFocus::Current() && !targets.empty()) engine::KeyFocus::Set(targets.front());
    engine::KeyFocus::Reveal(engine::KeyFocus::Current());
}

void KeyControl::Update() {
    engine::GameObject* front = TopWindow();
    if (front != _front) {
        _front = front;
        _focusPending = front != nullptr;
        engine::KeyFocus::Set(nullptr);
    }
    // A window may show its controls a moment after it opens: the focus waits for them.
    if (!_focusPending || engine::Input::lastDevice() == engine::InputDevice::Pointer) return;
    FocusFirst(front);
    _focusPending = engine::KeyFocus::Current(front) == nullptr;
}

bool KeyControl::HandleKey(int key) {
    const PlayAction action = InputBindings::Of(key);
    if (action == PlayAction::None) return false;
    if (engine::GameObject* window = TopWindow()) {
        // The first key in a window (just opened, or first used after the pointer) shows where the focus
        // starts; a move goes no further, Enter presses it.
        const bool fresh = window != _front || _focusPending;
        if (fresh) Update();
        const bool move = action == PlayAction::Up || action == PlayAction::Down || action == PlayAction::Left ||
                          action == PlayAction::Right || action == PlayAction::NextFocus ||
                          action == PlayAction::PrevFocus;
        if (fresh && move && engine::KeyFocus::Current(window)) return true;
        return WindowAction(window, action);
    }
    // Any bound key while the enemies and summons act plays the rest of their turn at once, and still does
    // what it does (an arrow still moves the focus back to the board).
    if (reciver) reciver->Hurry();
    return BoardAction(action, key);
}

void KeyControl::HandleKeyUp(int key) {
    if (key != _heldKey) return;
    _heldKey = 0;
    if (reciver) reciver->GetMouseButtonUp();
}

bool KeyControl::WindowAction(engine::GameObject* window, PlayAction action) {
    using engine::KeyFocus;
    // Leaving a text field by the keys ends its editing, as a press elsewhere does.
    if (action != PlayAction::Tap && engine::Input::focused()) engine::Input::SetFocus(nullptr);
    switch (action) {
    case PlayAction::Left:
    case PlayAction::Right: {
        const int dir = action == PlayAction::Left ? -1 : 1;
        if (!KeyFocus::Step(window, dir)) KeyFocus::Move(window, dir);
        return true;
    }
    case PlayAction::Up:
    case PlayAction::PrevFocus:
        KeyFocus::Move(window, -1);
        return true;
    case PlayAction::Down:
    case PlayAction::NextFocus:
        KeyFocus::Move(window, 1);
        return true;
    case PlayAction::Tap:
        if (!KeyFocus::Submit(window)) FocusFirst(window);
        return true;
    case PlayAction::Back:
        return ui && ui->HandleKey(engine::Key::Escape);
    default:
        return true; // a window is modal: the board's keys wait behind it
    }
}

bool KeyControl::MoveCursor(int dx, int dy) {
    engine::KeyFocus::Set(nullptr);
    return cursor && cursor->Move(dx, dy);
}

bool KeyControl::BoardAction(PlayAction action, int key) {
    using engine::KeyFocus;
    HeroInfoBoard* board = Board();
    engine::GameObject* boards = ui ? ui->gameInfoParent : nullptr;
    switch (action) {
    case PlayAction::Up:
        return MoveCursor(0, 1);
    case PlayAction::Down:
        return MoveCursor(0, -1);
    case PlayAction::Left:
        return MoveCursor(-1, 0);
    case PlayAction::Right:
        return MoveCursor(1, 0);
    case PlayAction::Tap:
        if (KeyFocus::Submit(boards)) return true;
        [[fallthrough]];
    case PlayAction::Inspect:
        if (!reciver || !cursor || !cursor->Move(0, 0)) return false;
        if (action == PlayAction::Tap)
            reciver->PressCell(cursor->cell);
        else
            reciver->InspectCell(cursor->cell);
        _heldKey = key;
        return true;
    case PlayAction::NextFocus:
    case PlayAction::PrevFocus:
        return KeyFocus::Move(boards, action == PlayAction::NextFocus ? 1 : -1);
    case PlayAction::Back:
        if (board && board->Disarm()) return true;
        if (!KeyFocus::Current(boards)) return false;
        KeyFocus::Set(nullptr);
        return true;
    default:
        break;
    }
    if (!board || !board->HasHero()) return false;
    switch (action) {
    case PlayAction::Rest:
        board->HeroRest();
        return true;
    case PlayAction::Defend:
        board->HeroDefend();
        return true;
    case PlayAction::Spell:
        board->HeroCastSpell();
        return true;
    case PlayAction::Summon:
        board->HeroSummoning();
        return true;
    case PlayAction::Menu:
        if (!board->groupOpen()) board->FoldGroupOfButtons();
        KeyFocus::Set(board->groupOfBts.empty()
                          ? nullptr
                          : board->groupOfBts.front()->gameObject->GetComponent<engine::Selectable>());
        return true;
    default:
        return false;
    }
}
