#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine
class Hero;

// The soul icons of one window, keyed by soul id, and the pieces every soul window shares: making an icon
// whose press selects it, moving the selection mark, handing the icons back to the shared icon pool.
class SoulIconList {
  public:
    std::map<int, engine::GameObject*> icons;

    // A new icon for `id` under `parent`, marked when id == currId, with its amount label when shown.
    engine::GameObject* Add(int id, engine::GameObject* parent, int currId, bool showAmount,
                            std::function<void(int)> select);
    // Moves the "rect" mark from `from` to `to`.
    void Mark(int from, int to) const;
    void SetAmount(int id, int amount) const;
    // Takes one icon out and back to the pool.
    void Drop(int id);
    // Empties the list and hands every icon under `parent` back to the pool.
    void Clear(engine::GameObject* parent);

    // Small shared readers: a window text by position (empty past the end), the hero, texts.
    static const std::string& Entry(const std::vector<std::string>& list, size_t i);
    static Hero* FindHero();
    static void Set(engine::Text* field, const std::string& text);
};
