#pragma once

#include <string>

class ActorEffects;
class ConfigManager;
class Floor;
class FloorScreen;
class MapManager;
class RunRecorder;
class SoundManager;
class WindowStack;
struct MapData;

// Shortcuts to the game manager's long-lived parts. Each gives nullptr (the configuration: an empty one)
// while no game manager exists, as in headless tools and tests.
MapManager* Map();
// The same manager as the floor the pieces on it see, and the run's record of commands.
Floor* CurrentFloor();
RunRecorder* Recorder();
// The screen and the effects the rules ask to show things (the interface's managers).
FloorScreen* Screen();
ActorEffects* Effects();
// The window manager as the windows see it: the game manager's, or the first in the scene.
WindowStack* Windows();
SoundManager* Sounds();
const ConfigManager& Config();
// The running record of the run, which holds the hero's lasting counters.
MapData* Run();
// Plays a sound effect once at full volume, when a sound manager exists.
void PlaySound(const std::string& address);
