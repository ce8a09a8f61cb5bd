#include "engine/SpriteAddress.h"

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<SpriteAddress*>& Asked() {
    static auto* asked = new std::vector<SpriteAddress*>();  // never destroyed: components may go at exit
    return *asked;
}
} // namespace

SpriteAddress::~SpriteAddress() {
    if (!_asked) return;
    auto& asked = Asked();
    asked.erase(std::find(asked.begin(), asked.end(), this));
}

SpriteAddress& SpriteAddress::operator=(std::string value) {
    _value = std::move(value);
    if (Pending()) Ask();
    return *this;
}

void SpriteAddress::Ask() {
    if (_asked) return;
    _asked = true;
    Asked().push_back(this);
}

void SpriteAddress::Shown() {
    if (Pending()) Ask();
}

void SpriteAddress::LoadNow() {
    _requested = _value;
    if (_value.empty()) return;
    std::weak_ptr<int> alive = _alive;
    Assets::LoadSprite(_value, [this, alive, wanted = _value](Sprite* loaded) {
        if (!alive.expired() && _value == wanted) _sprite = loaded;
    });
}

void SpriteAddress::LoadAsked() {
    auto& asked = Asked();
    if (asked.empty()) return;
    // In the order asked. Loads complete on a later frame, so none is asked for meanwhile.
    size_t kept = 0;
    for (SpriteAddress* a : asked) {
        const Component* owner = a->_owner;
        const GameObject* on = owner->gameObject;
        if (on && on->inScene() && owner->isActiveAndEnabled()) {
            if (a->Pending()) a->LoadNow();
        } else if (on && on->inScene() && on->activeInHierarchy() && a->Pending()) {
            asked[kept++] = a;  // disabled on a shown object: it waits here until enabled
            continue;
        }
        // Hidden ones ask again once shown (Shown).
        a->_asked = false;
    }
    asked.resize(kept);
}

} // namespace engine
