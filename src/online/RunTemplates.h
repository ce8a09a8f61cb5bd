#pragma once

namespace engine {
class GameObject;
}
class UIManager;

// The templates of the windows about whole runs: the player's past runs, with its rows, chart bars and
// best-floor lines, the daily challenge, and the bar over a watched run.
class RunTemplates {
  public:
    // Sets these templates on the manager.
    static void Bind(UIManager& ui);

    static engine::GameObject* History(engine::GameObject* parent);
    // A past run's row: a text per column of History::columns, "Verified" and a "Watch" button.
    static engine::GameObject* HistoryRow(engine::GameObject* parent);
    // A bar of the chart, anchored at the chart's bottom left.
    static engine::GameObject* Bar(engine::GameObject* parent);
    // A hero's best floor: "Name" and "Best".
    static engine::GameObject* BestLine(engine::GameObject* parent);
    static engine::GameObject* Daily(engine::GameObject* parent);
    // The bar over a watched run's board.
    static engine::GameObject* Watch(engine::GameObject* parent);
};
