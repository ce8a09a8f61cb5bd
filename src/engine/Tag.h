#pragma once

#include <string>

namespace engine {

class GameObject;

// An object's tag ("Untagged" until set). Setting it keeps the scene's index by tag up to date, so the
// queries by tag never walk the scene.
class Tag {
public:
    explicit Tag(GameObject* owner) : _owner(owner) {}
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;
    Tag& operator=(std::string value);

    const std::string& str() const { return _value; }
    operator const std::string&() const { return _value; }
    bool operator==(const char* other) const { return _value == other; }
    bool operator==(const std::string& other) const { return _value == other; }

    static constexpr const char* untagged = "Untagged";

private:
    GameObject* _owner;
    std::string _value = untagged;
};

} // namespace engine
