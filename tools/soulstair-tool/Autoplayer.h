#pragma once

#include "core/ConfigManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class Hero;
class HeroMenu;
class MapManager;

// How one bot run went.
struct RunReport {
    int64_t seed = 0;
    bool won = false;
    bool died = false;
    // The floor the run ended on, as the player counts them (1 to 51).
    int floor = 1;
    // Rounds played on each floor reached, in order.
    std::vector<int> roundsPerFloor;
    // Why the run was stopped early: an exception or a stuck turn; empty for a run that ended normally.
    std::string problem;
    // What the hero held at the end: kinds of soul, units of soul, run buffs, gold.
    int soulKinds = 0, soulUnits = 0, buffs = 0, gold = 0;
    // The hero's commands besides walking, striking and resting: spells cast, summonings, defences.
    int spells = 0, summonings = 0, defences = 0;
    // The prize the run's end paid.
    int prize = 0;
    // Every tap and press the bot made, in order: how many, and a digest of them (FNV-1a over their texts).
    int actions = 0;
    uint64_t actionDigest = 0xcbf29ce484222325ull;
    // The run's seeded draws by its end.
    int64_t draws = 0;
    // The bot's decisions (board taps and window presses), and how often the run was left and continued.
    int commands = 0;
    int resumes = 0;
    // The score of the run's end (see RunScore) and the run's record as the game kept it (WriteRunRecord).
    int score = 0;
    std::string record;
};

// How the bot plays. The novice: heal at fountains when hurt, cast the spell when it beats a blow, summon
// with spare AP, fight the nearest enemy, defend rather than rest when an enemy can reach the hero, then
// take what the floor offers and leave. The careful player looks one round ahead with the damage preview:
// it strikes the weakest enemy in reach first, never walks onto a cell where the enemies could finish it,
// steps back out of reach when staying could, and heals sooner.
enum class Policy { novice, careful };

// Plays whole runs headless, as fast as the clock can be advanced, through the paths a player uses:
// presses on the board's touch surface and on the windows' own buttons.
class Autoplayer {
  public:
    // The hero plays at that hero level (0 to HeroData::maxLevel), set in the bot's own settings: in memory,
    // or in the settings folder `store` when one is given (opened by the first run, kept open after).
    Autoplayer(int32_t heroId, Difficulty difficulty, int32_t heroLevel = 0, std::string store = "",
               Policy policy = Policy::novice);
    // One run from this seed; the platform random source is seeded with it too, so a seed replays.
    RunReport Play(int64_t seed);
    // A career's run: the settings and the player's progress are left as they are (opened by the caller),
    // the hero plays at its own level, and the run ends through its end window's back button, after which
    // `betweenRuns` spends the money in the hero menu.
    void PlayCareer(std::function<void(HeroMenu*, const RunReport&)> betweenRuns) { _betweenRuns = std::move(betweenRuns); }
    // Every `commands` decisions, at the next moment the hero is asked on the board, the game is left as a
    // killed app leaves it and started again: the settings store closed and opened, the scene built anew, and
    // the run continued from what is stored. 0: never. Needs a settings folder.
    void InterruptEvery(int commands) { _interruptEvery = commands; }
    // The interruptions lose the turn snapshot too (at most one a floor), so the run continues at its floor's
    // entrance and plays that floor again.
    void InterruptAtFloorEntrance(bool atEntrance) { _atEntrance = atEntrance; }

    // A press where the button shows, as a player's finger would; directly when it is out of view.
    static void Click(engine::GameObject* button);
    // The child of that name anywhere below `window`.
    static engine::GameObject* Child(engine::GameObject* window, const char* name);
    static engine::GameObject* TopWindow();

    // Simulated seconds without the board or a window waiting for the player before a turn counts as stuck.
    static constexpr float stuckSeconds = 600;
    // Rounds on one floor before the run counts as stuck.
    static constexpr int roundLimit = 400;
    // Decisions on one floor before the run counts as stuck (the board or a window takes no input).
    static constexpr int decisionLimit = 4000;

  private:
    Policy _policy;
    int32_t _heroId;
    Difficulty _difficulty;
    int32_t _heroLevel;
    std::string _store;
    RunReport _report;
    MapManager* _map = nullptr;
    int _lastLevel = -1;
    int64_t _roundsAtFloorStart = 0;
    int _decisions = 0;
    // Decisions in a row that changed nothing the player sees; after two the hero rests instead.
    int _stalls = 0;
    // Steps back out of the enemies' reach on this floor (the careful player gives up ground only so often).
    int _retreats = 0;
    std::string _lastAction;        // what the bot did last, for the report of a stuck run
    std::vector<int> _usedCells;    // cells of this floor's buildings used already that stay (store, casino)
    std::vector<int> _blockedCells; // buildings the hero could not get nearer to this round

    void Start(int64_t seed);
    // Builds the game's scene with its menu closed; the map manager of it.
    MapManager* BuildGame();
    // Leaves the game and continues its stored run in a new one.
    void Interrupt();
    // At a moment the game is left at: the hero asked on the board, or a building's question.
    bool MayInterrupt() const;
    int _interruptEvery = 0;
    int _sinceResume = 0;
    bool _atEntrance = false;
    int _lastInterruptedFloor = -1;
    // The bot's settings: the folder `store` opened once, or a fresh memory store for every run.
    void OpenSettings();
    // Advances the clock until the player is asked something; false when the run is over or stuck.
    bool Settle();
    bool RunOver();
    void CountRound();
    // One decision: a window's button, or a tap on the board.
    void Decide();
    void DecideWindow(engine::GameObject* window);
    void DecideBoard(Hero* hero);
    // The building the hero should see to next on a cleared floor, or null.
    engine::GameObject* NextBuilding(Hero* hero);
    // Towards (x, y): a tap on it when marked, else on the marked cell that brings the hero nearest to it
    // by the way there (walking, or clearing a stone or a building in the way); false when none helps.
    bool Approach(Hero* hero, int x, int y);
    // The careful player's extra steps before the novice's: false when it leaves the turn to them.
    bool DecideCarefully(Hero* hero, const std::vector<engine::GameObject*>& enemies);
    // How much a marked move cell is to be avoided: 0 when the careful player may stand there.
    int Peril(Hero* hero, int x, int y) const;
    // Whether the hero pays a copy pillar's price (a share of its most hit points) now.
    bool AffordsCopy(Hero& hero, float price) const;
    static constexpr float kDearestCopy = 0.3f; // the price of copying an epic soul
    // What stepping onto a cell costs on the way: 1 free, more for what the hero can clear, -1 blocked.
    int StepCost(int x, int y) const;
    // The cost of the way from (fx, fy) to every cell, indexed x * hLimit + y.
    std::vector<int> CostsFrom(int fx, int fy) const;
    // The cheapest of the four cells around (x, y).
    int CostOfNeighbours(const std::vector<int>& cost, int x, int y) const;
    void Tap(int x, int y);
    void Press(engine::GameObject* button);
    // Notes what the bot does now: the last action for a stuck run's report, and the run's action digest.
    void Did(std::string action);
    void LeaveThroughTheEndWindow();
    std::function<void(HeroMenu*, const RunReport&)> _betweenRuns;
    // A digest of what a decision may change: the hero's cell, points and gold, the floor's occupants, the
    // windows.
    uint64_t Signature() const;
    mutable std::vector<engine::GameObject*> _tagged; // reused by Signature
    // The floor as text for the report of a stuck run: walls, hero, enemies, summons, buildings by type,
    // the board's marked cells, and the hero's points.
    std::string Picture() const;
    void Rest(Hero* hero);
    // Rest, or defend when an enemy can reach the hero next round and the hero has AP to defend with.
    void RestOrDefend(Hero* hero, const std::vector<engine::GameObject*>& enemies);
    // The spell on the weakest enemy when it is worth its cost; true when it was cast.
    bool CastSpell(Hero* hero, const std::vector<engine::GameObject*>& enemies);
    // A summon on the free marked cell nearest the nearest enemy, with spare AP and room under the limit.
    bool Summon(Hero* hero, const std::vector<engine::GameObject*>& enemies);
    // Presses a command button of the hero's board, then taps the cell `cell` picks from the markings it
    // shows; when there is none or the tap does not end the hero's turn, the command is disarmed again
    // with the same button. True when the turn was spent.
    bool Command(Hero* hero, const char* button, const std::function<bool(int& x, int& y)>& cell);
};
