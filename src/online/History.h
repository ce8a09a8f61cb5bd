#pragma once

#include "engine/Component.h"
#include "engine/GameObjPool.h"
#include "engine/Routine.h"
#include "online/PastRun.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The player's past runs: a chart of the floor each of the last runs reached, each hero's best floor, and
// a list of the runs kept, newest first (date, hero and level, difficulty, floor, how it ended, score,
// duration, verified), listed a few rows per frame. A row that holds its run's record can watch it again.
class History : public engine::Component {
  public:
    using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

    // The columns of the header and of every row, in order.
    static constexpr const char* columns[] = {"Date", "Hero", "Difficulty", "Floor", "End", "Score", "Time"};
    static constexpr size_t columnCount = std::size(columns);
    static constexpr size_t chartRuns = 40; // bars in the chart: the newest runs
    static constexpr size_t rowsPerFrame = 8;

    engine::Text* title = nullptr;
    engine::Text* headers[columnCount] = {};
    engine::Text* emptyHint = nullptr;
    engine::Text* chartTt = nullptr;
    engine::Text* bestTt = nullptr;
    engine::Text* hints = nullptr;
    engine::GameObject* chart = nullptr; // holds one bar per run charted, oldest at the left
    engine::GameObject* best = nullptr;  // one line per hero
    engine::GameObject* listContent = nullptr;
    Template rowPfb;
    GameObjPool rowPool;
    Template barPfb;
    Template bestPfb;
    // What a row's watch button does with its run (the watch window, once it is bound).
    std::function<void(const PastRun&)> watch;

    // The runs shown, newest first.
    std::vector<PastRun> runs;
    bool loadComplete = false;

    void Init();
    void DrawText();
    void Close();

    // The words of a run's end: conquered, slain by an enemy, or fell.
    static std::string EndText(const PastRun& run);

  private:
    engine::Routine ListRows();
    void ListRow(size_t i);
    void DrawChart();
    void DrawBest();
    void RecoverRows();
    size_t _listed = 0;
};
