#include "online/WatchSession.h"

#include "core/GameManager.h"
#include "core/PPKey.h"
#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/MainQueue.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "online/ReplayerSource.h"
#include "online/Watch.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace {
std::unique_ptr<WatchSession>& Session() {
    static std::unique_ptr<WatchSession> session;
    return session;
}
// Whether the player's game had the cloud service (the real game) when the watching began.
bool& Online() {
    static bool online = false;
    return online;
}
} // namespace

std::function<std::unique_ptr<ReplaySource>()> WatchSession::makeSource;

std::optional<RunRecord> WatchSession::Decode(const std::string& text, std::string* error) {
    std::string direct;
    if (std::optional<RunRecord> record = ReadRunRecordOfAnyVersion(text, &direct)) return record;
    if (const std::optional<std::string> bytes = engine::Base64::Decode(text))
        return ReadRunRecordOfAnyVersion(*bytes, error);
    if (error) *error = direct;
    return std::nullopt;
}

void WatchSession::Open(const std::string& record) {
    if (Session()) return;
    std::string error;
    std::optional<RunRecord> decoded = Decode(record, &error);
    UIManager* ui = UIManager::Current();
    GameManager* gm = GameManager::instance();
    const auto& texts = gm ? gm->languages.GetLanguageText().replay : std::vector<std::string>{};
    if (!decoded) {
        engine::Log::Warn("watch: the run cannot be played back: " + error);
        if (ui && texts.size() > 7) ui->CreateRemindBoard(texts[7]);
        return;
    }
    Online() = gm && gm->cloudFunction;
    Session().reset(new WatchSession(std::move(*decoded)));
    // The replay builds its game in place of this one: not from inside a press on this one's windows.
    engine::MainQueue::Post([] {
        if (Session() && !Session()->Begin()) Back(true);
    });
}

WatchSession* WatchSession::Current() {
    return Session().get();
}

bool WatchSession::Begin() {
    if (_source) _source->Stop();
    _source = makeSource ? makeSource() : std::make_unique<ReplayerSource>();
    _wait = commandSeconds;
    if (_source->Start(_record, [this] { Built(); })) return true;
    engine::Log::Warn("watch: the run cannot be played back: " + _source->Error());
    return false;
}

// A game of the replay has been built in the scene: it gets the watch bar (the one it has, when the game was
// kept).
void WatchSession::Built() {
    // The replay's own settings (in memory) show no hints over the run being watched.
    engine::Prefs::SetInt(PPKey::hintsOff, 1);
    if (auto* bar = engine::Scene::Current().FindObjectOfType<Watch>()) return bar->Init();
    if (UIManager* ui = UIManager::Current()) ui->CreateWatch();
}

void WatchSession::Changed() const {
    if (changed) changed();
}

// What touches the replay's game runs at the start of a frame, outside every window's press and update: a
// command may end the floor, or (where the run was continued) build the game anew.
void WatchSession::Later(void (WatchSession::*what)(int), int arg) {
    engine::MainQueue::Post([what, arg] {
        if (WatchSession* session = Current()) (session->*what)(arg);
    });
}

void WatchSession::Tick(float unscaledSeconds) {
    if (!playing || !_source || _source->Finished() || _pending) return;
    _wait -= unscaledSeconds;
    if (_wait > 0 || !_source->Ready()) return;
    _wait = commandSeconds / static_cast<float>(speed);
    _pending = true;
    Later(&WatchSession::GiveNext, 0);
}

void WatchSession::GiveNext(int) {
    _pending = false;
    if (!_source || _source->Finished()) return;
    const int floor = _source->Floor();
    if (!_source->Step() && !_source->Error().empty())
        engine::Log::Warn("watch: the replay stopped: " + _source->Error());
    if (_source->Finished()) playing = false;
    if (_source->Finished() || _source->Floor() != floor || !playing) Changed();
}

void WatchSession::TogglePlay() {
    if (!_source || _source->Finished()) return;
    playing = !playing;
    _wait = 0;
    Changed();
}

void WatchSession::StepOnce() {
    if (playing || !_source || _source->Finished() || _pending) return;
    _pending = true;
    Later(&WatchSession::GiveNext, 0);
}

void WatchSession::SetSpeed(int value) {
    speed = std::clamp(value, speeds[0], speeds[std::size(speeds) - 1]);
    _wait = std::min(_wait, commandSeconds / static_cast<float>(speed));
    // The board's own motions follow the speed too.
    engine::Clock::SetTimeScale(static_cast<float>(speed));
    Changed();
}

void WatchSession::JumpTo(int floor) {
    if (!_source) return;
    playing = false;
    Later(&WatchSession::PlayTo, floor);
}

void WatchSession::PlayTo(int floor) {
    // An earlier floor, or the start of this one (a run that has ended too), is reached by playing the run
    // again from its start.
    if (floor <= _source->Floor() && !Begin()) return Back(true);
    if (floor > _source->Floor()) _source->SkipToFloor(floor);
    Changed();
}

int WatchSession::Floor() const {
    return _source ? _source->Floor() : 1;
}

int WatchSession::Floors() const {
    return std::max<int>(1, static_cast<int>(_record.floorStarts.size()));
}

bool WatchSession::Finished() const {
    return !_source || _source->Finished();
}

void WatchSession::Close() {
    playing = false;
    changed = nullptr;
    engine::MainQueue::Post([] { Back(false); });
}

void WatchSession::Back(bool failed) {
    std::unique_ptr<WatchSession> done = std::move(Session());
    if (done && done->_source) done->_source->Stop();
    engine::Clock::SetTimeScale(1);
    // The player's own game, as the program starts it, on its main menu.
    engine::Loop::Reset();
    engine::Scene::Current().Clear();
    engine::Input::Reset();
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error, Online());
    if (!error.empty() || !parts.game) {
        engine::Log::Error("watch: the game could not be built again: " + error);
        return;
    }
    GameScene::AddTutorials(parts.game);
    const auto& texts = parts.game->languages.GetLanguageText().replay;
    if (failed && texts.size() > 7) parts.uIManager->CreateRemindBoard(texts[7]);
}
