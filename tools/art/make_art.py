#!/usr/bin/env python3
"""Writes every sprite of the game under assets/ as SVG. Deterministic: run it again and nothing changes.

    python3 tools/art/make_art.py [ASSETS_DIR]

The ids follow content/gamedata.json: add a record there, add its drawing here, run this script.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import emblems as em  # noqa: E402
import figures as fg  # noqa: E402
from svg import (OL, at, circle, document, dot, ellipse, flat, group, line, linear, path, radial, rect,  # noqa: E402
                 shade, shadow, stroke_path)

# ---------------------------------------------------------------- heroes, enemies, summons

H = fg.humanoid
HEROES = [
    # Warden: steel armour, sword and round shield
    lambda: H("#5b7fc7", head="helmet", head_c="#aab6c8", weapon_kind="sword", shield_c="#c9a040", belt="#6b4226",
              legs="#3a4a6a", cape="#2e4a8a"),
    # Ranger: green hood and a long bow
    lambda: H("#3f8f4f", head="hood", head_c="#2f6f3f", weapon_kind="bow", belt="#8a5a34", legs="#5a4a3a",
              cape="#2f6f3f"),
    # Stormcaller: violet robe, pointed hat, storm staff
    lambda: H("#7a4fc7", head="wizard", head_c="#5a35a0", weapon_kind="staff", weapon_c="#ffe45c", robe=True,
              belt="#ffd23f", face_kind="plain"),
    # Binder: teal robe, chain whip, bone charm
    lambda: H("#2aa198", head="hair", head_c="#e8e8f0", weapon_kind="whip", weapon_c="#c9d1e0", robe=True,
              belt="#6b4226", extra=[at(17, 38, 0.45, em.bone())]),
    # Alchemist: orange apron, goggles, green flask
    lambda: H("#d9822b", head="hair", head_c="#8a3a1a", weapon_kind="flask", weapon_c="#7ddc4a", belt="#6b4226",
              legs="#5a4a3a", extra=[rect(25, 16.5, 14, 4, "#3a3a4a", 2, 1.4), dot(28.5, 18.5, 1.6, "#8fe0ff"),
                                     dot(35.5, 18.5, 1.6, "#8fe0ff")]),
]

GOBLIN = "#8bc34a"
ACTORS = [
    lambda: fg.rat("#9a8a7a"),                                                   # 0 cave rat
    lambda: fg.slime("#5fd36a"),                                                 # 1 green slime
    lambda: H("#7a5a3a", skin=GOBLIN, head="hair", head_c="#4a3a2a", weapon_kind="bow", ears=True,
              legs="#4a3a2a", scale=0.85),                                       # 2 goblin archer
    lambda: fg.spider("#7a6a5a", mark="#ffb13d"),                                # 3 cave spider
    lambda: H("#a0522d", skin=GOBLIN, head="crown", head_c="#ffd23f", weapon_kind="axe", ears=True,
              face_kind="angry", belt="#ffd23f", shield_c="#8a5a34"),            # 4 goblin chief
    lambda: fg.rat("#7a6a8a", crown=True, big=True),                             # 5 rat king
    lambda: H("#d8d4c8", skin="#ece8dc", head="none", face_kind="skull", eye="#ff5a3d", weapon_kind="sword",
              shield_c="#7a6a5a", legs="#bab4a4", extra=[stroke_path("M26 33 L38 33 M25 37 L39 37", OL, 1.4)]),  # 6 skeleton
    lambda: fg.bat("#6a4a8a"),                                                   # 7 vampire bat
    lambda: H("#6a5a8a", skin="#c99a6a", head="hood", head_c="#4a3a6a", weapon_kind="dagger", ears=True,
              scale=0.85, extra=[at(16, 44, 0.55, em.sack())]),                  # 8 kobold thief
    lambda: fg.toad("#4fa38a"),                                                  # 9 toad shaman
    lambda: H("#4a4a5a", skin="#ece8dc", head="helmet", head_c="#6a6a7a", face_kind="skull", eye="#5ad1ff",
              weapon_kind="sword", shield_c="#2a2a3a", cape="#6a2a3a", legs="#2a2a3a"),  # 10 bone knight
    lambda: fg.spider("#3a2a4a", mark="#c77dff", crown=True, big=True),          # 11 spider queen
    lambda: fg.golem("#9a8f80"),                                                 # 12 stone golem
    lambda: H("#5a6a4a", skin="#9aaa8a", head="hair", head_c="#3a4a2a", face_kind="angry", eye="#ffe45c",
              legs="#3a3a2a", extra=[stroke_path("M14 40 L12 44 M17 41 L16 45 M47 41 L48 45 M50 40 L52 44",
                                                 OL, 1.6)]),                     # 13 ghoul
    lambda: H("#a02a3a", head="deep_hood", head_c="#7a1a2a", face_kind="glow", eye="#ff5a5a", weapon_kind="staff",
              weapon_c="#c77dff", robe=True, belt="#1c1a26"),                    # 14 cultist
    lambda: H("#3c3a5a", skin="#5a5a70", head="deep_hood", head_c="#2c2a44", face_kind="glow", eye="#7cffbe",
              weapon_kind="dagger", weapon_c="#b8fff0", legs="#26243a", cape="#4a4870"),  # 15 shadow stalker
    lambda: H("#8a6a3a", skin="#c9a27a", head="hair", head_c="#5a3a1a", face_kind="tusks", weapon_kind="club",
              belt="#5a3a1a", scale=1.18, legs="#5a4a3a"),                       # 16 ogre brute
    lambda: H("#3a2a5a", skin="#ece8dc", head="crown", head_c="#c77dff", face_kind="skull", eye="#7cffbe",
              weapon_kind="staff", weapon_c="#7cffbe", robe=True, belt="#c77dff"),  # 17 lich
    lambda: H("#7a3a2a", skin="#8aa05a", head="hair", head_c="#2a2a1a", face_kind="tusks", weapon_kind="axe",
              weapon_c="#c9d1e0", belt="#3a2a1a", scale=1.1, legs="#4a3a2a"),    # 18 orc berserker
    lambda: fg.wraith("#8fa8c8"),                                                # 19 wraith
    lambda: fg.harpy("#c86a8a"),                                                 # 20 harpy
    lambda: fg.golem("#7a8aa0", eye="#5ad1ff", crystal="#5ad1ff"),               # 21 iron sentinel
    lambda: H("#8a1a3a", head="wizard", head_c="#5a0a2a", weapon_kind="staff", weapon_c="#7ddc4a", robe=True,
              belt="#1c1a26", face_kind="angry", eye="#ff3d5a"),                 # 22 blood witch
    lambda: H("#7a4a2a", skin="#9a6a4a", head="bull", head_c="#ece4d4", face_kind="angry", eye="#ff5a3d",
              weapon_kind="axe", weapon_c="#c9d1e0", belt="#3a2a1a", scale=1.22, legs="#5a3a2a"),  # 23 minotaur
    lambda: H("#3a3a48", head="plume", head_c="#d63d5a", weapon_kind="spear", shield_c="#5a5a6a",
              legs="#2a2a36", cape="#5a1a2a"),                                   # 24 dread knight
    lambda: fg.dragon("#4f9a3f", "#c8e07a", "#2f6a2f"),                          # 25 venom drake
    lambda: fg.storm_eye(),                                                      # 26 storm eye
    lambda: fg.ghost_body("#c8e0f0", eye="#5ad1ff") + [at(32, 42, 0.6, em.gem("#e8f8ff"))],  # 27 mirror shade
    lambda: H("#4a5a4a", head="deep_hood", head_c="#2a3a2a", face_kind="glow", eye="#7cffbe",
              weapon_kind="lantern", weapon_c="#7cffbe", shield_c="#6a7a6a", robe=True, scale=1.12),  # 28 grave warden
    lambda: fg.dragon("#e8e0cc", "#9a9080", "#6a6258", bone=True, eye="#ff5a3d"),  # 29 bone dragon
    lambda: H("#8a1a1a", skin="#c8342a", head="horns", head_c="#2a1a1a", face_kind="angry", eye="#ffe45c",
              legs="#4a1a1a", cape="#2a0a0a"),                                   # 30 abyss fiend
    lambda: H("#5a2a8a", skin="#8a7aaa", head="hood", head_c="#3e1a6a", face_kind="glow", eye="#f0d8ff",
              weapon_kind="bow", weapon_c="#d6a4ff", legs="#3a2a4a", cape="#3e1a6a"),  # 31 void archer
    lambda: fg.ghost_body("#8a4ab0", eye="#ffe45c", mouth=True),                 # 32 soul eater
    lambda: H("#c9a040", skin="#5a3a7a", head="horns", head_c="#ffd23f", face_kind="glow", eye="#7cffbe",
              weapon_kind="sword", weapon_c="#d6a4ff", shield_c="#3a1a5a", legs="#3a2a1a", cape="#5a1a7a",
              scale=1.2, extra=[at(32, 9, 0.45, em.crown())]),                   # 33 soul tyrant
]

SUMMONS = [
    lambda: fg.wisp(),
    lambda: fg.hound(),
    lambda: fg.guardian(),
]

# ---------------------------------------------------------------- souls, frames, books

QUALITY_COLOURS = ["#4a90e2", "#a05ae0", "#f0b030"]  # blue, purple, golden frames

SOULS = [  # emblem, soul colour (one per soul id)
    (em.sword, "#ff8a3d"), (em.heart, "#b9a58c"), (em.feather, "#bfe8ff"), (em.fang, "#e0d0b0"),
    (em.leaf, "#6fbf5a"), (em.coin, "#e0b030"), (em.spark, "#ff6ad5"), (em.thorn, "#8fbf4a"),
    (em.shell, "#ff9a7a"), (em.drop, "#5fbf3a"), (em.clover, "#3fcf6a"), (em.acorn, "#b07a4a"),
    (em.wind, "#7fd8e8"), (em.drop, "#c84a6a"), (em.twin, "#8aa8ff"), (em.echo, "#7ac8c8"),
    (em.cloud, "#a8b8d8"), (em.flame, "#ff5a3d"), (em.paw, "#c8a070"), (em.bone, "#d8d0c0"),
    (em.bolt, "#6a8aff"), (em.wave, "#3ab0e0"), (em.mountain, "#c08a5a"), (em.wing, "#ff6a3d"),
    (em.hourglass, "#e0c060"), (em.mask, "#9a8ad8"), (em.crown, "#ffc83d"), (em.skull, "#7ab83a"),
    (em.eye, "#5ad1c8"), (em.scythe, "#8a7aa8"),
]

BOOKS = [  # emblem, cover colour
    (em.sword, "#b03a3a"), (em.shield, "#5a6a8a"), (em.bolt, "#5a4ab0"), (em.chain, "#2a8a80"),
    (em.moon, "#3a2a5a"), (em.leaf, "#4a8a3a"), (em.coin, "#b08a2a"), (em.tower, "#6a5a4a"),
    (em.drop, "#3a7a2a"), (em.two_swords, "#8a3a6a"),
]


def soul_sprite(emblem, c):
    defs = [radial("glow", c, c, 0.75, 0.0)]
    return document([
        el_circle_glow(),
        path("M32 6 C38 14 50 22 50 38 C50 50 42 58 32 58 C22 58 14 50 14 38 C14 28 20 22 24 14 C26 20 28 22 30 22 "
             "C30 16 30 12 32 6 Z", c),
        path("M32 14 C35 20 44 26 44 38 C44 46 39 52 32 52 C25 52 20 46 20 38 C20 31 24 27 27 22 C29 26 33 26 32 "
             "14 Z", shade(c, 0.35), 0),
        at(32, 39, 0.95, emblem()),
    ], defs)


def el_circle_glow():
    return '<circle cx="32" cy="36" r="31" fill="url(#glow)"/>'


def box_sprite(q):
    c = QUALITY_COLOURS[q]
    parts = [rect(3, 3, 58, 58, shade(c, -0.55), 10, 3), rect(7, 7, 50, 50, shade(c, -0.3), 7, 0, opacity=0.55),
             rect(3, 3, 58, 58, "none", 10, 3.2, stroke=c)]
    for i in range(q + 1):  # one corner gem per quality step
        x = 32 + (i - q / 2) * 10
        parts.append(path(f"M{x} 56 L{x + 4} 60 L{x} 64 L{x - 4} 60 Z", shade(c, 0.3), 1.6))
    return document(parts)


def book_sprite(emblem, c):
    return document([
        shadow(cy=58, rx=18, ry=3.5),
        path("M14 8 L48 8 C50 8 52 10 52 12 L52 54 L18 54 C15 54 13 52 13 50 Z", c),
        rect(13, 48, 36, 7, "#f4ead0", 2, 1.8),
        path("M13 12 C13 9 15 8 18 8 L20 8 L20 48 L13 48 Z", shade(c, -0.35), 1.8),
        rect(24, 14, 24, 28, shade(c, 0.15), 4, 1.6),
        at(36, 28, 0.9, emblem()),
        stroke_path("M24 46 L48 46", shade(c, 0.45), 1.6),
    ])


# ---------------------------------------------------------------- buildings

def fountain(water="#ff6a8a", moss=False):
    parts = [shadow(rx=22), ellipse(32, 48, 22, 8, "#8a8a9a"), ellipse(32, 46, 17, 5, water),
             rect(28, 26, 8, 20, "#a0a0b0", 2), ellipse(32, 26, 11, 4, "#a0a0b0"), ellipse(32, 25, 8, 2.6, water),
             path("M32 8 C36 14 36 20 32 22 C28 20 28 14 32 8 Z", shade(water, 0.3)),
             stroke_path("M24 26 C20 30 20 36 22 42 M40 26 C44 30 44 36 42 42", shade(water, 0.2), 2)]
    if moss:
        parts += [flat("M12 48 C14 52 20 55 26 55 C22 52 18 50 12 48 Z", "#5fa04a"),
                  flat("M52 48 C50 52 44 55 38 55 C42 52 46 50 52 48 Z", "#5fa04a"), dot(20, 52, 2, "#ffd23f")]
    parts.append(at(32, 46, 0.4, em.heart("#ffffff")))
    return parts


def pillar(top_parts, c="#b8b0c8"):
    return [shadow(rx=16), rect(18, 48, 28, 8, shade(c, -0.2), 2), rect(22, 20, 20, 29, c, 1),
            stroke_path("M27 22 L27 47 M32 22 L32 47 M37 22 L37 47", shade(c, -0.3), 1.3),
            rect(18, 14, 28, 7, shade(c, -0.2), 2)] + top_parts


def stone(c, kind):
    if kind == "boulder":
        return [shadow(rx=20), path("M10 54 C8 42 14 30 26 28 C36 24 50 30 54 42 C56 50 54 54 50 55 Z", c),
                flat("M16 44 C18 38 22 34 28 33", "none", stroke="#ffffff", stroke_width=2.4, opacity=0.35,
                     stroke_linecap="round"), dot(40, 44, 2.6, shade(c, -0.3)), dot(24, 49, 2, shade(c, -0.3)),
                at(46, 20, 0.7, em.pickaxe())]
    if kind == "crystal":
        return [shadow(rx=18), path("M14 55 L18 36 L24 42 L26 22 L34 14 L40 24 L42 38 L48 30 L52 55 Z", c),
                stroke_path("M26 22 L30 55 M40 24 L36 55 M18 36 L22 55", shade(c, 0.4), 1.4),
                path("M30 20 L34 16 L36 24 Z", "#ffffff", 0, opacity=0.6)]
    if kind == "cracked":
        return [shadow(rx=20), path("M10 55 L12 34 L24 24 L42 24 L54 36 L54 55 Z", c),
                stroke_path("M30 24 L28 34 L34 40 L30 50 M42 30 L38 36", OL, 1.8),
                flat("M14 36 L24 28 L30 28", "none", stroke="#ffffff", stroke_width=2, opacity=0.3)]
    return [shadow(rx=22), path("M8 55 C10 48 14 46 18 47 C18 42 24 40 28 43 C30 38 38 38 40 43 C44 40 50 42 50 47 "
                                "C54 46 58 50 56 55 Z", c),
            circle(22, 50, 3.5, shade(c, 0.2), 1.6), circle(36, 48, 4, shade(c, -0.1), 1.6),
            circle(46, 51, 3, shade(c, 0.15), 1.6), at(32, 28, 0.7, em.pickaxe())]


def chest(wood="#a0642a", band="#c9a040"):
    return [shadow(rx=20), rect(12, 30, 40, 24, wood, 3), path("M12 32 C12 18 52 18 52 32 Z", shade(wood, 0.12)),
            rect(12, 30, 40, 4, band, 1, 1.6), rect(18, 22, 4, 32, band, 0, 1.4), rect(42, 22, 4, 32, band, 0, 1.4),
            rect(28, 30, 8, 10, "#ffd23f", 2, 1.6), dot(32, 35, 1.5, OL)]


BUILDINGS = [
    lambda: fountain(),                                                           # 0 fountain of life
    lambda: fountain(moss=True),                                                  # 1 mossy fountain of life
    lambda: [shadow(rx=22), ellipse(32, 48, 22, 8, "#6a6a8a"), ellipse(32, 46, 17, 5, "#8fe0ff"),
             rect(27, 24, 10, 22, "#8a8aa8", 2), at(32, 18, 1.0, em.arrows_swap())],   # 2 fountain of exchange
    lambda: [shadow(rx=20), rect(20, 12, 3, 30, "#6b4226", 1, 1.6), rect(41, 12, 3, 30, "#6b4226", 1, 1.6),
             path("M14 16 L32 6 L50 16 Z", "#7a4a8a"), ellipse(32, 46, 18, 8, "#7a7a8a"),
             ellipse(32, 44, 13, 4.5, "#1a1a3a"), rect(14, 44, 36, 10, "#8a8a9a", 2),
             stroke_path("M14 49 L50 49 M24 44 L24 54 M40 44 L40 54", "#5a5a6a", 1.3),
             line(32, 16, 32, 38, OL, 1.2), rect(29, 36, 6, 5, "#8a5a34", 1, 1.4)],   # 3 well
    lambda: pillar([at(32, 9, 0.5, [rect(-10, -6, 20, 14, "#a0642a", 2), rect(-3, -6, 6, 7, "#ffd23f", 1, 1.4)])]),  # 4
    lambda: [rect(8, 12, 48, 44, "#3a3448", 4), rect(12, 16, 40, 36, "#0d0b14", 2),
             rect(12, 40, 40, 12, "#6a6478", 0, 1.6), rect(16, 31, 32, 9, "#55506a", 0, 1.6),
             rect(20, 23, 24, 8, "#403c54", 0, 1.6),
             group(em.arrow_up("#7cffbe"), transform="translate(32 8) scale(0.55) rotate(180)")],  # 5 exit: stairs down
    lambda: [shadow(rx=16), path("M22 56 L26 46 L38 46 L42 56 Z", "#a0642a"),
             path("M32 46 C30 36 24 30 16 28 C20 36 24 42 32 46 Z", "#5fbf4a"),
             path("M32 46 C34 34 40 28 48 26 C46 36 40 42 32 46 Z", "#4fa83a"),
             path("M32 46 C31 34 32 22 34 14 C38 24 36 36 32 46 Z", "#6fd05a")],          # 6 herbs
    lambda: [shadow(rx=16), path("M22 56 L26 46 L38 46 L42 56 Z", "#8a5a8a"),
             path("M32 46 C30 36 24 32 18 30 C22 38 26 42 32 46 Z", "#5fbf4a"),
             path("M32 46 C34 36 40 32 46 30 C44 38 38 42 32 46 Z", "#4fa83a"),
             stroke_path("M32 46 L32 22", "#3f8f3f", 2.4)] +
            [at(x, y, 0.45, em.clover(c)) for x, y, c in ((32, 18, "#ff8ad8"), (20, 28, "#ffe45c"),
                                                        (44, 28, "#8fd8ff"))],     # 7 flowering herbs
    lambda: [shadow(rx=18), path("M18 56 L18 22 C18 10 46 10 46 22 L46 56 Z", "#8a8a9a"),
             path("M14 56 L50 56 L50 52 L14 52 Z", "#6a6a7a"), at(32, 30, 0.8, em.cross("#d8d8e8")),
             flat("M20 50 C24 46 28 48 30 52 Z", "#5fa04a")],                               # 8 tombstone
    lambda: pillar([at(26, 9, 0.4, em.orb("#7cd8ff")), at(38, 9, 0.4, em.orb("#7cd8ff"))], "#a8c0d0"),  # 9 copy pillar
    lambda: stone("#a07a50", "boulder"),                                          # 10 dirt boulder (dig)
    lambda: stone("#6ac8e8", "crystal"),                                          # 11 crystal (break)
    lambda: stone("#8a8a98", "cracked"),                                          # 12 cracked rock (break)
    lambda: stone("#9a8068", "rubble"),                                           # 13 rubble (dig)
    lambda: [shadow(rx=20), path("M10 55 L12 36 L24 26 L42 26 L54 38 L54 55 Z", "#5a5a68"),
             path("M20 40 L24 36 L27 41 L23 45 Z", "#ffd23f", 1.4), path("M36 34 L40 31 L42 36 L38 38 Z", "#ffd23f", 1.4),
             path("M38 46 L43 43 L45 49 L40 51 Z", "#ffd23f", 1.4), dot(30, 48, 1.6, "#fff4b0")],  # 14 ore vein
    lambda: chest(),                                                              # 15 wooden chest
    lambda: chest("#6a7080", "#d8dce8"),                                          # 16 iron chest
    lambda: [shadow(rx=22), rect(12, 30, 40, 24, "#a0642a", 2), rect(14, 14, 3, 18, "#6b4226", 1, 1.4),
             rect(47, 14, 3, 18, "#6b4226", 1, 1.4),
             path("M8 22 L56 22 L52 10 L12 10 Z", "#e05a5a"), path("M18 10 L22 22 L28 22 L26 10 Z", "#fff4e0", 0),
             path("M34 10 L36 22 L42 22 L40 10 Z", "#fff4e0", 0), rect(16, 34, 32, 6, "#6b4226", 1, 1.4),
             at(24, 44, 0.45, em.coin()), at(40, 44, 0.5, soul_token())],                 # 17 store
    lambda: [shadow(rx=18), rect(28, 40, 8, 14, "#6b4226", 1), rect(20, 52, 24, 4, "#4a3a2a", 1, 1.6),
             circle(32, 26, 18, "#ffd23f")] +
            [flat(f"M32 26 L{32 + 17 * cx:.1f} {26 + 17 * cy:.1f} L{32 + 17 * nx:.1f} {26 + 17 * ny:.1f} Z", col)
             for (cx, cy, nx, ny, col) in wheel_slices()] +
            [circle(32, 26, 18, "none", 2.4), circle(32, 26, 3.5, "#fff4e0", 1.6),
             path("M29 5 L35 5 L32 11 Z", "#ff5a6e", 1.6)],                                 # 18 casino
]


def soul_token():
    return [path("M0 -11 C5 -4 9 0 9 4 C9 9 5 11 0 11 C-5 11 -9 9 -9 4 C-9 0 -5 -4 0 -11 Z", "#a05ae0", 1.8)]


def wheel_slices():
    import math
    cols = ["#ff5a6e", "#4a90e2", "#7ddc4a", "#a05ae0", "#ff9a3d", "#5ad1c8", "#ffd23f", "#e8e8f0"]
    out = []
    for i in range(8):
        a0, a1 = i * math.pi / 4, (i + 1) * math.pi / 4
        out.append((math.cos(a0), math.sin(a0), math.cos(a1), math.sin(a1), cols[i]))
    return out


# ---------------------------------------------------------------- tiles

def floor_tile():
    """One flagstone per cell, so the grid reads at a glance."""
    return document([rect(0, 0, 64, 64, "#3a3344", 0, 0),
                     rect(2, 2, 60, 60, "#534a60", 5, 0),
                     rect(2, 2, 60, 4, "#5e5470", 3, 0),
                     stroke_path("M14 44 L20 40 L24 42", "#463e52", 1.4),
                     stroke_path("M44 14 L48 20", "#463e52", 1.2),
                     dot(12, 12, 1.3, "#62587a"), dot(50, 50, 1.5, "#62587a"), dot(40, 30, 1, "#463e52")])


def wall_tile():
    parts = [rect(0, 0, 64, 64, "#2a2434", 0, 0)]
    for row in range(4):
        off = 0 if row % 2 == 0 else -16
        for col in range(3):
            x = off + col * 32
            parts.append(rect(x + 1, row * 16 + 1, 30, 14, "#4a3f5a" if (row + col) % 2 else "#443a52", 2, 1.4,
                              stroke="#1c1a26"))
    parts.append(rect(0, 0, 64, 5, "#5e5270", 0, 0, opacity=0.7))
    return document(parts)


def mark_tile(c, pattern):
    """Board markings: colour and pattern both differ, so they read without colour vision too."""
    parts = [rect(3, 3, 58, 58, c, 8, 3, stroke=shade(c, 0.5), opacity=0.45)]
    if pattern == "ring":        # walkable: a ring in the middle
        parts.append(circle(32, 32, 9, "none", 4, stroke=shade(c, 0.6)))
    elif pattern == "cross":     # attackable: crosshair corners
        for d in ("M8 20 L8 8 L20 8", "M44 8 L56 8 L56 20", "M56 44 L56 56 L44 56", "M20 56 L8 56 L8 44"):
            parts.append(stroke_path(d, shade(c, 0.6), 4))
        parts.append(stroke_path("M32 24 L32 40 M24 32 L40 32", shade(c, 0.6), 3.5))
    else:                        # spell or summon target: a diamond
        parts.append(path("M32 20 L44 32 L32 44 L20 32 Z", "none", 3.5, stroke=shade(c, 0.6)))
    return document(parts)


# ---------------------------------------------------------------- effects

EFFECTS = {
    "arrow": lambda: [stroke_path("M6 32 L50 32", OL, 5), stroke_path("M6 32 L50 32", "#c98a4b", 2.6),
                      path("M48 25 L60 32 L48 39 Z", "#dfe6f0", 1.8),
                      path("M4 26 L12 32 L4 38 L8 32 Z", "#ff5a6e", 1.4)],
    "bolt_poison": lambda: bolt_parts("#7ddc4a", "#e0ffb0"),
    "bolt_purple": lambda: bolt_parts("#b45aff", "#f0d8ff"),
    "bolt_golden": lambda: bolt_parts("#ffc83d", "#fff6c0"),
    "cut": lambda: [path("M6 58 C20 40 38 22 60 4 C50 24 30 44 6 58 Z", "#ffffff", 2.6, stroke="#ff7a2d"),
                    path("M2 42 C14 32 26 22 40 10 C32 24 20 36 2 42 Z", "#ffffff", 2.2, stroke="#ff7a2d",
                         opacity=0.85),
                    path("M22 62 C32 52 44 42 62 26 C54 40 40 52 22 62 Z", "#ffffff", 2.2, stroke="#ff7a2d",
                         opacity=0.85)],
    "tap": lambda: [circle(32, 32, 22, "none", 4, stroke="#ffffff"), circle(32, 32, 13, "none", 3, stroke="#ffe45c"),
                    at(32, 32, 1.0, em.burst("#ffffff"))],
    "whip": lambda: [stroke_path("M6 40 C16 20 28 52 40 30 C46 20 52 22 58 16", "#ffffff", 6, opacity=0.9),
                     stroke_path("M6 40 C16 20 28 52 40 30 C46 20 52 22 58 16", "#c77dff", 2.6)],
    "lightning": lambda: [path("M36 0 L20 30 L30 30 L18 64 L46 24 L34 24 L44 0 Z", "#fff6a0", 2.4,
                               stroke="#8a7aff")],
    "particle_heal": lambda: [at(32, 32, 2.2, em.cross("#7ff08a"))],
    "particle_ap": lambda: [at(32, 32, 2.2, em.bolt("#5ad1ff"))],
    "particle_up": lambda: [at(32, 32, 2.2, em.arrow_up("#ffb13d"))],
    "particle_down": lambda: [at(32, 32, 2.2, em.heart("#ff7a9a"))],
    "particle_shield": lambda: [at(32, 32, 2.2, em.shield("#8fb3ff"))],
    "particle_dodge": lambda: [at(32, 32, 2.2, em.feather("#bfffe0"))],
    "particle_faint": lambda: [at(32, 32, 2.2, em.star("#91d5ff"))],
    "particle_poison": lambda: [at(32, 32, 2.2, em.drop("#7ddc4a"))],
    "particle_spark": lambda: [at(32, 32, 2.4, em.spark("#fff6c0"))],
}


def bolt_parts(c, core):
    return [circle(44, 32, 14, c, 0, opacity=0.35), path("M4 32 C18 24 34 20 46 20 C54 20 58 26 58 32 C58 38 54 44 "
                                                          "46 44 C34 44 18 40 4 32 Z", c, 2),
            ellipse(46, 32, 8, 6, core, 0)]


# ---------------------------------------------------------------- HUD

COUNTERS = {
    "poison": lambda: em.drop("#7ddc4a") + [at(0, 4, 0.42, em.skull("#f4ffe8"))],
    "shield": lambda: em.shield("#8fb3ff"),
    "attack_once": lambda: [at(2, 2, 0.9, em.sword("#fff8e8")), at(-5, -6, 0.55, em.spark("#ffb13d"))],
    "defense": lambda: em.tower("#b0b8c8"),
    "magic_crit": lambda: em.star("#dc8bff"),
    "magic": lambda: em.orb("#c77dff"),
    "broken": lambda: em.broken_shield("#ff798c"),
    "faint": lambda: em.spiral("#91d5ff"),
    "invisible": lambda: em.ghost("#e8f4ff"),
    "dodge": lambda: em.wind("#7cffbe"),
    "gold": lambda: em.coin("#ffd23f"),
    "money": lambda: em.gem("#5ad1ff"),
    "attack": lambda: em.sword("#fff8e8"),
    "hp": lambda: em.heart("#ff5a6e"),
    "ap": lambda: em.bolt("#ffe45c"),
    "move": lambda: em.boot("#c98a4b"),
}


def counter_icon(name):
    return document([circle(32, 32, 29, "#2a2434", 2.4), at(32, 32, 2.1, COUNTERS[name]())])


def ui_sprites():
    panel = document([rect(2, 2, 60, 60, "#2e2840", 10, 3), rect(6, 6, 52, 52, "#3a3350", 7, 0),
                      rect(2, 2, 60, 60, "none", 10, 2, stroke="#8a7aa8")])
    panel_light = document([rect(2, 2, 60, 60, "#f1e6cc", 10, 3), rect(6, 6, 52, 52, "#f8f0dc", 7, 0),
                            rect(2, 2, 60, 60, "none", 10, 2, stroke="#b08a5a")])
    button = document([rect(2, 6, 60, 54, "#5a3a1a", 12, 0), rect(2, 2, 60, 54, "#e8a03a", 12, 3),
                       rect(8, 6, 48, 14, "#ffd08a", 7, 0, opacity=0.6)])
    button_blue = document([rect(2, 6, 60, 54, "#1a2a5a", 12, 0), rect(2, 2, 60, 54, "#4a7ad8", 12, 3),
                            rect(8, 6, 48, 14, "#a8c8ff", 7, 0, opacity=0.6)])
    return {
        "panel": panel,
        "panel_light": panel_light,
        "button": button,
        "button_blue": button_blue,
        "close": document([circle(32, 32, 26, "#c84a4a", 3), at(32, 32, 1.5, em.xmark("#ffffff"))]),
        "star": document([at(32, 32, 2.5, em.star("#ffd23f"))]),
        "star_empty": document([at(32, 32, 2.5, em.star("#4a4458"))]),
        "lock": document([at(32, 34, 2.3, em.lock())]),
        "check": document([at(32, 32, 2.3, em.check())]),
        "select_frame": document([rect(3, 3, 58, 58, "none", 10, 5, stroke="#ffe45c"),
                                  rect(3, 3, 58, 58, "none", 10, 1.4, stroke="#1c1a26")]),
        "tutorial_arrow": document([path("M32 4 L56 32 L42 32 L42 60 L22 60 L22 32 L8 32 Z", "#ffe45c", 3)]),
        "bubble": document([rect(3, 3, 58, 46, "#fff8e8", 10, 3), path("M22 48 L28 60 L36 48 Z", "#fff8e8", 3),
                            flat("M23 46 L35 46 L30 49 Z", "#fff8e8")]),
        "bar_back": document([rect(2, 22, 60, 20, "#1c1a26", 6, 2.4)]),
        "bar_hp": document([rect(2, 22, 60, 20, "#e0485a", 6, 2.4), rect(6, 25, 52, 5, "#ff9aa8", 2.5, 0, opacity=0.7)]),
        "bar_ap": document([rect(2, 22, 60, 20, "#4aa8e8", 6, 2.4), rect(6, 25, 52, 5, "#aee0ff", 2.5, 0, opacity=0.7)]),
        "slider_knob": document([circle(32, 32, 20, "#f1e6cc", 3), circle(32, 32, 9, "#e8a03a", 2)]),
        "toggle_on": document([rect(4, 16, 56, 32, "#5fbf4a", 16, 3), circle(44, 32, 12, "#fff8e8", 2.4),
                               at(20, 32, 0.6, em.check("#fff8e8"))]),
        "toggle_off": document([rect(4, 16, 56, 32, "#5a5468", 16, 3), circle(20, 32, 12, "#c8c0d8", 2.4)]),
        "spell": document([circle(32, 32, 28, "#3a2a6a", 3), at(32, 32, 2.0, em.bolt("#ffe45c"))]),
        "summon": document([circle(32, 32, 28, "#2a5a5a", 3), at(32, 32, 2.0, em.paw("#bfffe0"))]),
        "defend": document([circle(32, 32, 28, "#3a4a6a", 3), at(32, 32, 2.0, em.shield("#8fb3ff"))]),
        "rest": document([circle(32, 32, 28, "#4a3a2a", 3), at(32, 32, 2.0, em.moon("#ffe08a"))]),
        "menu": document([circle(32, 32, 28, "#3a3350", 3)] +
                         [rect(18, y, 28, 5, "#f1e6cc", 2.5, 1.6) for y in (20, 30, 40)]),
        "info": document([circle(32, 32, 28, "#3a3350", 3), dot(32, 19, 4, "#f1e6cc"),
                          rect(28, 27, 8, 20, "#f1e6cc", 3, 0)]),
        "crown": document([at(32, 34, 2.5, em.crown())]),
        "soul_slot": document([rect(4, 4, 56, 56, "#2a2434", 10, 2.4, stroke="#5a5070")]),
        "ad": document([rect(4, 10, 56, 44, "#2a2434", 8, 3), path("M26 22 L44 32 L26 42 Z", "#ffe45c", 2.4)]),
        "leaderboard": document([circle(32, 32, 28, "#3a3350", 3), rect(14, 34, 10, 14, "#c0c8d8", 1, 1.8),
                                 rect(27, 22, 10, 26, "#ffd23f", 1, 1.8), rect(40, 28, 10, 20, "#d89a5a", 1, 1.8)]),
        "codex": document([circle(32, 32, 28, "#3a3350", 3), at(32, 32, 1.6, em.book_open("#f1e6cc"))]),
        "settings": document([circle(32, 32, 28, "#3a3350", 3), circle(32, 32, 12, "#c8c0d8", 3),
                              circle(32, 32, 5, "#3a3350", 2)] +
                             [rect(29, 12, 6, 8, "#c8c0d8", 1, 1.8, transform=f"rotate({a} 32 32)")
                              for a in range(0, 360, 60)]),
    }


def card_mask():
    """Covers everything outside a rounded 60 x 60 card (even-odd fill: the square minus the card)."""
    return el_path("M0 0 H64 V64 H0 Z M12 2 H52 A10 10 0 0 1 62 12 V52 A10 10 0 0 1 52 62 H12 A10 10 0 0 1 2 52 V12 "
                   "A10 10 0 0 1 12 2 Z", "#221e2c", fill_rule="evenodd")


def el_path(d, fill, **kw):
    return flat(d, fill, **kw)


def app_icon():
    return document([rect(0, 0, 64, 64, "#2a2038", 14, 0),
                     rect(10, 44, 44, 10, "#6a6080", 1, 2), rect(18, 34, 36, 10, "#7a7090", 1, 2),
                     rect(26, 24, 28, 10, "#8a80a0", 1, 2), rect(34, 14, 20, 10, "#9a90b0", 1, 2),
                     at(20, 24, 0.9, [path("M0 -12 C5 -4 9 0 9 4 C9 9 5 11 0 11 C-5 11 -9 9 -9 4 C-9 0 -5 -4 0 -12 Z",
                                           "#7cd8ff", 2), dot(-3, 3, 1.6, OL), dot(3, 3, 1.6, OL)])])


# ---------------------------------------------------------------- writing

def write(root, rel, text):
    full = os.path.join(root, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for i, draw in enumerate(HEROES):
        write(root, f"Icons/Players/player_{i}.svg", document(draw()))
        # Portrait: the same hero, closer, on a coloured card.
        write(root, f"Icons/Avatars/avatar_{i}.svg", document(
            [rect(2, 2, 60, 60, "#3a3350", 10, 0), group(draw(), transform="translate(-20 -4) scale(1.6)"),
             card_mask(), rect(2, 2, 60, 60, "none", 10, 3.2, stroke="#e8d8b0")]))
    for i, draw in enumerate(ACTORS):
        write(root, f"Icons/Actors/actor_{i}.svg", document(draw()))
    for i, draw in enumerate(SUMMONS):
        write(root, f"Icons/Summons/summon_{i}.svg", document(draw()))
    for i, (emblem, c) in enumerate(SOULS):
        write(root, f"Icons/Souls/soul_{i}.svg", soul_sprite(emblem, c))
    for q in range(len(QUALITY_COLOURS)):
        write(root, f"Icons/Boxs/box_{q}.svg", box_sprite(q))
    for i, (emblem, c) in enumerate(BOOKS):
        write(root, f"Icons/Books/book_{i}.svg", book_sprite(emblem, c))
    for i, draw in enumerate(BUILDINGS):
        write(root, f"Icons/Building/medicine_{i}.svg", document(draw()))
    write(root, "Icons/Floors/floor_0.svg", floor_tile())
    write(root, "Tiles/floor.svg", floor_tile())
    write(root, "Tiles/wall.svg", wall_tile())
    write(root, "Tiles/mark_blue.svg", mark_tile("#3d8bff", "ring"))
    write(root, "Tiles/mark_red.svg", mark_tile("#ff4a4a", "cross"))
    write(root, "Tiles/mark_green.svg", mark_tile("#3dd67a", "diamond"))
    # A plain white marking to be tinted; the three above also differ by pattern, which reads without colour.
    write(root, "Tiles/tip.svg", document([rect(3, 3, 58, 58, "#ffffff", 8, 3, stroke="#ffffff", opacity=0.8)]))
    for name, draw in EFFECTS.items():
        write(root, f"Effects/{name}.svg", document(draw()))
    for name in COUNTERS:
        write(root, f"UI/Counters/{name}.svg", counter_icon(name))
    for name, text in ui_sprites().items():
        write(root, f"UI/{name}.svg", text)
    write(root, "icon.svg", app_icon())


if __name__ == "__main__":
    main()
