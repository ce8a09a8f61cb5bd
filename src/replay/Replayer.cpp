/*
 * Plays a recorded run again through the game's own rules and works out its score. Start swaps the
 * settings for an in-memory store, writes the starting state of the record there and lets Build
 * continue it like any stored run. Each Step then runs Settle, which ticks the clock until the
 * game asks for something, and Give, which hands over the next command and compares it with what
 * the game's own recorder took. Failures go through Fail, which keeps the reason and ends the
 * replay. ReplayRun wraps all this for unattended use, with limits and a lock, because the scene,
 * the settings and the clock are shared by the whole process.
 */
#include "replay/Replayer.h"

#include "actors/Hero.h"
#include "core/CallLog.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/MainQueue.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "map/MapManager.h"
#include "map/TurnSnapshot.h"
#include "progression/HeroData.h"
#include "progression/PlayerData.h"
#include "replay/WindowAnswers.h"
#include "ui/Ending.h"
#include "ui/GameOver.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

#include <chrono>
#include <mutex>

using engine::GameObject;

namespace {

// The simulated time of one tick. With the limit below, Settle gives up after about 36000 ticks
// without a question.
constexpr float kStep = 1.0f / 60.0f;
// Simulated seconds without the game asking the player anything before a replay counts as stuck.
constexpr float kStuckSeconds = 600;

GameObject* TopWindow() { return UIManager::TopWindow(); }

Hero* FindHero() {
    GameObject* obj = engine::Scene::Current().FindWithTag("hero");
    return obj ? obj->GetComponent<Hero>() : nullptr;
}

// The hero asked for a command on the board, or null.
Hero* AskedHero(const MapManager* map) {
    // An open window comes first: while there is one the hero counts as not asked, so a board
    // command in the log is refused until the window is answered.
    Hero* hero = FindHero();
    return hero && hero->waitCmd && map && map->currActor == hero->gameObject && !TopWindow() ? hero : nullptr;
}

bool GiveToHero(Hero* hero, const RecordedCommand& c) {
    using Kind = RecordedCommand::Kind;
    switch (c.kind) {
    case Kind::tap: hero->RunCMD({c.x, c.y, 0}); return true;
    case Kind::rest: hero->Rest(); return true;
    case Kind::defend: hero->StartDefend(); return true;
    case Kind::spell: hero->ReadyToCastSpell(); return true;
    case Kind::summon: hero->ReadyToSummonMonsters(); return true;
    // Window, resume and pace commands are handled in Give before it gets here.
    default: return false;
    }
}

void ClearScene() {
    engine::Loop::Reset();
    engine::Scene::Current().Clear();
    engine::Input::Reset();
}

int ScoreOf(const ReplayResult& r, int difficulty, std::optional<int64_t> minutes) {
    return RunScore(r.won, r.souls, difficulty, minutes);
}

} // namespace

int RunScore(bool won, const std::vector<SoulData>& souls, int difficulty, std::optional<int64_t> minutes) {
    const int soulScore = Ending::GetSoulScore(souls, Config());
    // A fall scores its souls alone, whatever the difficulty or the time.
    if (!won) return soulScore;
    // Without known minutes a win still gets its difficulty and soul points, just no time points.
    return Ending::GetDifficultyScore(difficulty) + soulScore + (minutes ? Ending::GetTimeScore(*minutes, difficulty) : 0);
}

// Reads the game's loaded configuration, so Start calls it only after Build. The first mismatch
// found is the one reported.
std::string Replayer::StartProblem(const RunRecord& r) {
    if (r.format != RunRecord::currentFormat) return "the record's format " + std::to_string(r.format) + " is not known";
    if (r.gameVersion != SOULSTAIR_VERSION)
        return "the record is of game version " + r.gameVersion + ", this is version " + SOULSTAIR_VERSION;
    const ConfigManager& config = Config();
    // The id is held against the size of heroInfos: with 5 heroes, 0 to 4 pass.
    if (r.heroId < 0 || static_cast<size_t>(r.heroId) >= config.heroInfos.size())
        return "the record's hero " + std::to_string(r.heroId) + " is not one of the game's";
    if (r.heroLevel < 0 || r.heroLevel > HeroData::maxLevel)
        return "the record's hero level " + std::to_string(r.heroLevel) + " is not one a hero can have";
    if (r.difficulty < 0 || r.difficulty > 2) return "the record's difficulty " + std::to_string(r.difficulty) + " is not known";
    if (r.platformSeed != RunRecord::PlatformSeedOf(r.seed)) return "the record's platform seed does not belong to its seed";
    if (r.studied) {
        if (const std::string problem = r.book.Problem(config); !problem.empty()) return "the record's book: " + problem;
    } else if (r.book.id != 0 || r.book.level != 0) {
        return "the record has a book but studies none";
    }
    return "";
}

Replayer::~Replayer() { Stop(); }

// Returns false so that a caller can report and leave in one statement. Setting _finished makes
// every later Step refuse until the next Start.
bool Replayer::Fail(std::string why) {
    _error = std::move(why);
    _finished = true;
    return false;
}

bool Replayer::Start(const RunRecord& record) {
    _record = record;
    _next = 0;
    _won = _died = _finished = false;
    _error.clear();
    // The player's own settings are put away for the replay and come back at Stop.
    if (!_swapped) {
        // Remembered only on the first Start after a Stop. A second Start finds the in-memory
        // store already in place and must not overwrite the player's folder with an empty one.
        _playerFolder = engine::Prefs::IsPersistent() ? engine::Prefs::Folder() : "";
        if (!_playerFolder.empty()) engine::Prefs::Close();
        _swapped = true;
    }
    engine::Prefs::UseMemory();
    engine::Prefs::SetInt(PPKey::fastMode, record.fast ? 1 : 0);
    // Settings of this version: the menu keeps the stored run instead of setting it aside.
    engine::Prefs::SetString(PPKey::gameVersion, SOULSTAIR_VERSION);
    // The player's progress the run depends on: the hero at its level, with its book.
    PlayerData player;
    // A new PlayerData already holds a hero, so the record's hero is appended only when it is a
    // different one; the appended hero is then the last.
    if (record.heroId != player.heroDatas.front().id) player.heroDatas.emplace_back(record.heroId);
    HeroData& hero = player.heroDatas.back();
    hero.level = record.heroLevel;
    hero.studied = record.studied;
    if (record.studied) hero.bookData = record.book;
    engine::Prefs::SetString(PPKey::playerData, RecordWriter::ToText(player));
    MapData run(record.heroId, static_cast<Difficulty>(record.difficulty));
    run.seed = record.seed;
    engine::Prefs::SetString(PPKey::mapData, RecordWriter::ToText(run));
    engine::Random::ClearInjected();
    // The game data is read by the game's start: the record is checked against it once it is built (a record
    // the game cannot even start from is refused with the reason the check gives).
    const bool built = Build();
    if (const std::string problem = StartProblem(record); !problem.empty()) return Fail(problem);
    if (!built) return false;
    _started = true;
    return true;
}

bool Replayer::Build() {
    // The map belongs to the scene about to be cleared. Dropping the pointer first keeps it null
    // if the build fails, which Ready, Floor and Result all allow for.
    _map = nullptr;
    ClearScene();
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (!error.empty() || !parts.game || !parts.game->map) return Fail("the game did not start: " + error);
    parts.uIManager->CloseGameMenu();
    if (headless) GameScene::ShowNothing(parts);
    _map = parts.game->map;
    // Nothing continues from the replay's store unless the record says so (see Continue).
    _map->storesTurns = false;
    if (!_map->ContinueGame()) return Fail("the run could not be continued");
    // Reached only when the run has really been continued, so the callback can rely on Map() being
    // set.
    if (onBuilt) onBuilt();
    return true;
}

// Records how the run ended as well as telling whether it did. The flags stay set until the next
// Start, and a hero that can no longer be found counts as dead.
bool Replayer::RunOver() {
    const engine::Scene& scene = engine::Scene::Current();
    if (scene.FindObjectOfType<Ending>(true)) _won = true;
    if (scene.FindObjectOfType<GameOver>(true)) _died = true;
    const Hero* hero = FindHero();
    if (!hero || hero->hpRate() <= 0) _died = true;
    return _won || _died;
}

bool Replayer::Ready() const { return _map && !_finished && (TopWindow() || AskedHero(_map)); }

bool Replayer::Settle() {
    // The end of the run is tested before Ready, so a finished run takes no further command even
    // with a window open. False with an empty _error means the run ended; a stuck run sets _error.
    for (float waited = 0; !RunOver(); waited += kStep) {
        if (Ready()) return true;
        if (waited > kStuckSeconds) return Fail("the run stopped asking for commands after command " + std::to_string(_next));
        engine::Loop::Tick(kStep);
    }
    _finished = true;
    return false;
}

bool Replayer::Continue(bool atEntrance) {
    // What a killed app leaves: the last snapshot, or only the floor's entrance; then a new start continues it.
    engine::MainQueue::Drain();
    // Build throws away this map together with its recorder, so the log has to be stored first for
    // the rebuilt game to go on from it.
    _map->recorder.Store();
    if (atEntrance) TurnSnapshot::Delete();
    else TurnSnapshot::Write(_map->TakeTurn());
    return Build();
}

bool Replayer::Give(const RecordedCommand& c) {
    // _next counts from 0 and the messages from 1, so the first command is reported as "command
    // 1".
    const std::string which = "command " + std::to_string(_next + 1) + " ('" + c.Token() + "')";
    // Leaves before the recorder check below: the rebuild replaces the map, so a count taken from
    // the old recorder could not be compared.
    if (c.kind == RecordedCommand::Kind::resume) return Continue(c.x == 1);
    const size_t before = _map->recorder.Record().commands.size();
    if (c.kind == RecordedCommand::Kind::pace) {
        Actor::SetFastMode(c.x == 1);
    } else if (c.kind == RecordedCommand::Kind::window) {
        GameObject* window = TopWindow();
        // The rewarded video is the one answer that may come without an open window; WindowAnswers
        // then gets a null window.
        if ((!window && c.window != RecordedCommand::Window::video) || !WindowAnswers::Give(window, c))
            return Fail(which + " answers a window that is not open or does not offer it");
    } else {
        // A touch lasts a frame at least between its press and its release, where the tap is taken.
        if (c.kind == RecordedCommand::Kind::tap) engine::Loop::Tick(kStep);
        Hero* hero = AskedHero(_map);
        if (!hero || !GiveToHero(hero, c)) return Fail(which + " came while the hero was not asked");
    }
    // The game records what it took: a command it did not take does not fit the run.
    const auto& taken = _map->recorder.Record().commands;
    // Exactly one new entry, equal to the command given, proves that the game understood it the
    // same way. A tap that was ignored or recorded differently stops the replay here instead of
    // letting it drift from the run.
    if (taken.size() != before + 1 || !(taken.back() == c)) return Fail(which + " was not taken by the run");
    engine::Loop::Tick(kStep);
    return true;
}

bool Replayer::Step() {
    if (!_started || _finished) return false;
    // Settles even when the log is used up, so the effects of the last command play out to the
    // run's end or to the next question before the replay finishes.
    if (!Settle()) return false;
    if (_next >= _record.commands.size()) {
        _finished = true;
        return false;
    }
    const RecordedCommand c = _record.commands[_next];
    if (!Give(c)) return false;
    // Counted only once taken, so CommandsDone() leaves out a refused command.
    ++_next;
    return true;
}

int Replayer::Floor() const { return _map ? _map->mapData.level + 1 : 1; }

bool Replayer::Finished() const { return _finished; }

// Call it after Start: from then on a Step that returns false has also set _finished, which ends
// the loop. A floor already reached returns true without a step.
bool Replayer::SkipToFloor(int floor) {
    while (!_finished && Floor() < floor) Step();
    return Floor() >= floor;
}

ReplayResult Replayer::Result() const {
    ReplayResult r;
    // A log that stops in mid-run is still ok, with both won and died false.
    r.ok = _started && _error.empty();
    r.error = _error;
    r.won = _won;
    r.died = _died;
    r.heroId = _record.heroId;
    r.commands = static_cast<int>(_next);
    if (_map) {
        r.floor = _map->mapData.level + 1;
        r.souls = _map->mapData.souls;
    }
    r.soulScore = Ending::GetSoulScore(r.souls, Config());
    r.score = ScoreOf(r, _record.difficulty, _record.DurationMinutes());
    return r;
}

void Replayer::Stop() {
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!_swapped) return;
    _swapped = false;
    engine::Prefs::UseMemory();
    // An empty folder means the settings were not persistent before, so they stay in memory.
    if (!_playerFolder.empty()) engine::Prefs::Open(_playerFolder);
}

ReplayResult ReplayRun(const RunRecord& record, const ReplayLimits& limits, std::optional<int64_t> durationMinutes) {
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    ReplayResult result;
    // Refused before the scene, the settings or the call log is touched.
    if (static_cast<int64_t>(record.commands.size()) > limits.maxCommands) {
        result.error = "the record holds " + std::to_string(record.commands.size()) + " commands, more than the " +
                       std::to_string(limits.maxCommands) + " a run may";
        return result;
    }
    const bool logging = CallLog::Enabled();
    CallLog::SetEnabled(false);
    const auto start = std::chrono::steady_clock::now();
    {
        Replayer replayer;
        replayer.headless = true;
        // The time limit is tested between steps, so one long Step finishes before the replay is
        // cut off.
        if (replayer.Start(record))
            while (replayer.Step())
                if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limits.maxSeconds) {
                    result.error = "the replay ran longer than " + std::to_string(limits.maxSeconds) + " s";
                    break;
                }
        // A failed Start also comes this way and brings its reason through Result(). After a
        // timeout only the command count is added to the error.
        if (result.error.empty()) result = replayer.Result();
        else result.commands = replayer.CommandsDone();
        // Scored again because Result() knows only the record's own times; the caller's duration
        // takes precedence when given.
        if (result.ok) result.score = ScoreOf(result, record.difficulty, durationMinutes ? durationMinutes : record.DurationMinutes());
        ClearScene();
    }
    CallLog::Clear();
    CallLog::SetEnabled(logging);
    return result;
}
