/*
 * Stores the new tag first, then gives the current scene the old one to re-index the owner.
 */
#include "engine/Tag.h"

#include "engine/Scene.h"

namespace engine {

Tag& Tag::operator=(std::string value) {
    if (value == _value) return *this;
    std::string old = std::move(_value);
    _value = std::move(value);
    Scene::Current().Retag(_owner, old);
    return *this;
}

} // namespace engine
