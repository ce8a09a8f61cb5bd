#!/usr/bin/env python3
"""Plays Soulstair in a real window with keys alone (xdotool key, never the pointer), as a keyboard player,
or with a game controller alone (the game's virtual controller, fed through a named pipe).

It reads the floor the game stores after every completed command (the turn snapshot in the settings
database), walks the board's cursor with the arrow keys and taps with Enter: it strikes the nearest enemy,
walks towards it (digging through stones where the way is shut), once the floor is clear walks to a building
worth a visit and uses it (a tap, its window's choices and button by Tab and Enter, Escape for what stays
open) on the first floor that has one, takes the exit, and
from the floor FLOORS on it only rests (1) until the hero falls. Then the game-over window (Escape leaves it),
the main menu, a new game, the hero menu and a second run's first floor. A picture at every step.
With a controller the same moves are the d-pad, A taps, B leaves, and the rest is the hero board's button
reached with the left shoulder (from no focus it goes to the last button of the board's row, the summon, then
back along the commands to the rest).
Usage (under X): keys-player.py GAME OUT_DIR FLOORS [--pad]
"""
import json
import os
import sqlite3
import subprocess
import sys
import time
from collections import deque

game, out, floors_wanted = sys.argv[1], sys.argv[2], int(sys.argv[3])
pad = "--pad" in sys.argv[4:]
db = os.path.join(out, "data", "soulstair", "prefs.sqlite")
buildings_of = {b["id"]: b["type"] for b in json.load(open(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "content", "gamedata.json")))["buildingInfos"]}
EXIT, STONE = 4, 8
# Buildings worth a visit, those that open a window first: chest, tombstone, copy pillar, well, exchange
# fountain, store; then fountain of life, herbs, chest pillar, ore.
WINDOWED = (10, 6, 7, 2, 1, 11)
USABLE = WINDOWED + (0, 5, 3, 9)
env = dict(os.environ, XDG_DATA_HOME=os.path.join(out, "data"), XDG_CONFIG_HOME=os.path.join(out, "data"),
           XDG_CACHE_HOME=os.path.join(out, "cache"), SDL_AUDIODRIVER="dummy")
command = [game]
if pad:
    fifo = os.path.join(out, "pad.fifo")
    if os.path.exists(fifo):
        os.remove(fifo)
    os.mkfifo(fifo)
    command += ["--virtual-pad", fifo]
    env["SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS"] = "1"
proc = subprocess.Popen(command, env=env, stdout=open(os.path.join(out, "game.log"), "w"), stderr=subprocess.STDOUT)
window = subprocess.check_output(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Soulstair"],
                                 text=True).split()[0]
steps = []


def shot(name):
    if proc.poll() is not None:
        sys.exit(f"the game stopped at {name}")
    subprocess.run(["import", "-window", "root", os.path.join(out, name + ".png")], check=True)
    steps.append(name)


PAD_BUTTONS = {"Right": "dpright", "Left": "dpleft", "Up": "dpup", "Down": "dpdown", "Return": "a",
               "Escape": "b", "Tab": "rightshoulder", "shift+Tab": "leftshoulder"}
pipe = None


def key(*names, pause=0.35):
    global pipe
    for n in names:
        if not pad:
            subprocess.run(["xdotool", "key", "--window", window, n], check=True)
        elif n == "1":  # the rest: the board's focus to the rest button, then A
            key("Escape", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return", pause=pause)
            continue
        else:
            if pipe is None:
                pipe = open(fifo, "w", buffering=1)
            button = PAD_BUTTONS[n]
            pipe.write(f"down {button}\n")
            time.sleep(0.06)  # a frame or more between the press and the release, as a thumb does
            pipe.write(f"up {button}\n")
        time.sleep(pause)


def stored(name):
    try:
        with sqlite3.connect(f"file:{db}?mode=ro", uri=True, timeout=2) as c:
            row = c.execute("SELECT value FROM prefs WHERE key = ?", (name,)).fetchone()
            return row[0] if row else None
    except sqlite3.Error:
        return None


def turn():
    text = stored("turnData")
    return json.loads(text) if text else None


def wait_change(before, seconds=12):
    end = time.time() + seconds
    while time.time() < end:
        now = stored("turnData")
        if now != before:
            return True
        time.sleep(0.25)
    return False


def pieces(t):
    hero, enemies, blocked, stones, exit_at = None, [], set(), set(), None
    for a in t["actors"]:
        kind = a["kind"]
        if kind == "hero":
            hero = (a["x"], a["y"])
        else:
            blocked.add((a["x"], a["y"]))
            if kind == "enemy":
                enemies.append((a["x"], a["y"]))
    for b in t["buildings"]:
        p = (b["x"], b["y"])
        kind = buildings_of.get(b["bId"])
        blocked.add(p)
        if kind == STONE:
            stones.add(p)
        if kind == EXIT:
            exit_at = p
    return hero, enemies, blocked, stones, exit_at


def usable(t):
    """The cells of the floor's buildings worth a visit: those with a window where there are any, else the rest."""
    kinds = {(b["x"], b["y"]): buildings_of.get(b["bId"]) for b in t["buildings"]}
    with_window = [p for p, k in kinds.items() if k in WINDOWED]
    return with_window or [p for p, k in kinds.items() if k in USABLE]


def inside(p):
    return 1 <= p[0] <= 16 and 1 <= p[1] <= 6


def first_step(start, goals, blocked):
    """The first cell of a shortest walk from start to a cell next to one of goals, or None."""
    near = {(g[0] + dx, g[1] + dy) for g in goals for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))}
    seen, todo = {start: None}, deque([start])
    while todo:
        p = todo.popleft()
        if p in near:
            while seen[p] is not None and seen[p] != start:
                p = seen[p]
            return p
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            q = (p[0] + dx, p[1] + dy)
            if inside(q) and q not in seen and q not in blocked:
                seen[q] = p
                todo.append(q)
    return None


cursor = None


def tap(target, hero):
    """Moves the cursor from where it is to target with the arrows and taps there."""
    global cursor
    if cursor is None:
        cursor = hero
    dx, dy = target[0] - cursor[0], target[1] - cursor[1]
    key(*(["Right"] * dx if dx > 0 else ["Left"] * -dx), pause=0.12)
    key(*(["Up"] * dy if dy > 0 else ["Down"] * -dy), pause=0.12)
    cursor = target
    key("Return")


def adjacent(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1


visited = False


def visit(target, hero, windowed):
    """Uses the building at target by keys: a tap on it, then, where it opens a window, its choices and its
    button by Tab and Enter, and Escape for what is left open; a picture of each."""
    global visited
    visited = True
    tap(target, hero)
    time.sleep(1.5)
    shot("20-building")
    if not windowed:
        return
    # The focus starts on the window's first choice; Tab and Enter step along its choices (each Enter picks
    # one) to its button, which takes the last picked and closes the window.
    # The floor is stored again once the window has done its work.
    opened = stored("turnData")
    for _ in range(6):
        key("Tab")
        key("Return")
        if wait_change(opened, 1.5):
            break
    time.sleep(1)
    shot("21-building-used")
    if stored("turnData") == opened:
        key("Escape")  # a window that asked for nothing more
        time.sleep(0.5)
    shot("22-after-building")


def play_turn(t, resting):
    """One command by keys; True when the game took it."""
    global cursor
    hero, enemies, blocked, stones, exit_at = pieces(t)
    before = stored("turnData")
    buildings = [] if visited else usable(t)
    if buildings and not any(adjacent(b, hero) for b in buildings) and first_step(hero, buildings, blocked) is None:
        buildings = []  # none within reach on this floor: the enemies first
    resting = resting and not buildings  # a building is visited first, also before the resting starts
    near = next((b for b in buildings if adjacent(b, hero)), None)
    if near is not None:
        kinds = {(b["x"], b["y"]): buildings_of.get(b["bId"]) for b in t["buildings"]}
        visit(near, hero, kinds.get(near) in WINDOWED)
        return stored("turnData") != before
    if resting:
        key("1")
    else:
        # The enemies first (the nearest struck), then the building once the floor is clear, then the exit.
        goals = enemies or buildings or ([exit_at] if exit_at else [])
        target = next((g for g in goals if adjacent(g, hero)), None)
        if target is None:
            step = first_step(hero, goals, blocked)
            if step is None:  # shut in by stones: dig the one nearest the goal
                step = next((s for s in stones if adjacent(s, hero)), None)
            target = step
        if target is None:
            key("1")
        else:
            tap(target, hero)
    changed = wait_change(before)
    after = turn()
    if after:
        moved = pieces(after)[0]
        if moved != hero:
            cursor = moved  # the cursor follows the hero's steps
    return changed


def until(predicate, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.3)
    return False


time.sleep(2)
shot("00-main-menu")
# The main menu: the focus starts on New game (there is no run to continue); Enter takes it.
key("Down")
shot("01-menu-focus")
key("Return")
time.sleep(1.5)
shot("02-hero-menu")
key("Return")  # the hero menu's focus starts on Start
until(lambda: turn() is not None, 15)
time.sleep(1)
shot("03-first-floor")

floor = 0
level = None
turns = 0
while turns < 400:
    t = turn()
    if t is None:
        break
    if t["run"]["level"] != level:
        level = t["run"]["level"]
        floor += 1
        cursor = None
        time.sleep(1)
        shot(f"1{floor}-floor-{level + 1}")
    if proc.poll() is not None:
        sys.exit("the game stopped")
    if t["run"]["hpRate"] <= 0:
        break
    if not play_turn(t, resting=floor >= floors_wanted):
        # Nothing changed: a window may be in front (a building's); Escape leaves it.
        key("Escape")
        if stored("turnData") is None:
            break
    turns += 1
    if stored("turnData") is None:
        break  # the run is over: its snapshot is gone

time.sleep(2.5)
shot("30-game-over")
key("Escape")  # the game-over window's way out: back to the main menu
time.sleep(1.5)
shot("31-main-menu")
key("Return")  # New game
time.sleep(1.5)
shot("32-hero-menu")
key("Return")  # Start
until(lambda: turn() is not None, 15)
time.sleep(1)
shot("33-second-run")
print(f"floors reached: {floor}, turns played: {turns}, building used: {visited}, pictures: {len(steps)}")
proc.terminate()
proc.wait(10)
