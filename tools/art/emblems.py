"""Emblems: small symbols drawn around the origin within about +-11 units.

Souls, books and counter icons put an emblem on a coloured base, so one symbol means one idea everywhere
(a sword is attack, a drop is poison, a coin is gold).
"""
from svg import OL, path, circle, dot, ellipse, rect, line, stroke_path, flat, group

W = "#fff8e8"   # light emblem fill
SW = 1.8


def sword(c=W):
    return [path("M-2 6 L-2 -10 L0 -13 L2 -10 L2 6 Z", c, SW),
            path("M-7 6 L7 6 L7 8.5 L-7 8.5 Z", "#c9a040", SW),
            path("M-1.6 8.5 L1.6 8.5 L1.6 13 L-1.6 13 Z", "#7a4a2a", SW)]


def two_swords(c=W):
    return [group(sword(c), transform="rotate(-28)"), group(sword(c), transform="rotate(28)")]


def heart(c="#ff5a6e"):
    return [path("M0 11 C-14 2 -12 -10 -5 -10 C-2 -10 0 -7 0 -5 C0 -7 2 -10 5 -10 C12 -10 14 2 0 11 Z", c, SW),
            flat("M-6 -6 C-8 -5 -8 -2 -7 0", "none", stroke="#ffffff", stroke_width=1.6, stroke_linecap="round",
                 opacity=0.7)]


def feather(c=W):
    return [path("M6 -12 C-8 -6 -9 6 -6 10 C2 8 9 -2 6 -12 Z", c, SW),
            stroke_path("M-8 12 L4 -8", OL, 1.4)]


def fang(c=W):
    return [path("M-8 -9 L8 -9 C7 -3 3 4 0 12 C-3 4 -7 -3 -8 -9 Z", c, SW)]


def leaf(c="#7fe07a"):
    return [path("M-9 9 C-10 -4 -2 -11 10 -10 C10 2 3 10 -9 9 Z", c, SW),
            stroke_path("M-9 9 L5 -5", OL, 1.4)]


def coin(c="#ffd23f"):
    return [circle(0, 0, 10, c, SW), circle(0, 0, 6, "#ffe68a", 1.2),
            flat("M-1.5 -3.5 L1.5 -3.5 L1.5 3.5 L-1.5 3.5 Z", "#b8860b")]


def gem(c="#5ad1ff"):
    return [path("M-10 -3 L-5 -9 L5 -9 L10 -3 L0 11 Z", c, SW),
            stroke_path("M-10 -3 L10 -3 M-5 -9 L-2 -3 L0 11 M5 -9 L2 -3", OL, 1.2)]


def spark(c="#ffe45c"):
    return [path("M0 -12 L3 -3 L12 0 L3 3 L0 12 L-3 3 L-12 0 L-3 -3 Z", c, SW)]


def star(c="#ffd23f"):
    return [path("M0 -11 L3.2 -3.5 L11 -3.2 L5 2 L7 10 L0 5.6 L-7 10 L-5 2 L-11 -3.2 L-3.2 -3.5 Z", c, SW)]


def thorn(c="#b7e07a"):
    return [path("M-11 6 C-4 2 4 2 11 6 L11 9 C4 6 -4 6 -11 9 Z", c, SW),
            path("M-6 4 L-4 -8 L-1 3 Z", c, SW), path("M3 3 L6 -10 L8 4 Z", c, SW)]


def shell(c="#ffb38a"):
    return [path("M-11 6 C-11 -6 -5 -10 0 -10 C5 -10 11 -6 11 6 Z", c, SW),
            stroke_path("M0 6 L0 -10 M-5 6 L-3 -9 M5 6 L3 -9", OL, 1.3)]


def drop(c="#7ddc4a"):
    return [path("M0 -12 C5 -4 9 1 9 5 C9 10 5 12 0 12 C-5 12 -9 10 -9 5 C-9 1 -5 -4 0 -12 Z", c, SW),
            flat("M-4 3 C-4 6 -2 8 0 8", "none", stroke="#ffffff", stroke_width=1.6, stroke_linecap="round",
                 opacity=0.7)]


def clover(c="#5fd36a"):
    leaves = [circle(x, y, 5, c, SW) for x, y in ((0, -5), (5, 0), (0, 5), (-5, 0))]
    return leaves + [dot(0, 0, 2.5, c), stroke_path("M0 5 C1 9 3 11 5 12", OL, 1.6)]


def acorn(c="#c98a4b"):
    return [path("M-7 -2 C-7 7 -3 11 0 12 C3 11 7 7 7 -2 Z", c, SW),
            path("M-9 -2 C-9 -8 9 -8 9 -2 Z", "#7a5230", SW), stroke_path("M0 -7 L1 -11", OL, 1.8)]


def wind(c=W):
    return [stroke_path("M-11 -4 L4 -4 C9 -4 9 -11 4 -11", OL, 5), stroke_path("M-11 -4 L4 -4 C9 -4 9 -11 4 -11", c, 2.6),
            stroke_path("M-11 4 L7 4 C12 4 12 11 7 11", OL, 5), stroke_path("M-11 4 L7 4 C12 4 12 11 7 11", c, 2.6)]


def twin(c="#9fd8ff"):
    return [circle(-4, 0, 7, c, SW), circle(4, 0, 7, "#d6a4ff", SW, opacity=0.9)]


def echo(c=W):
    return [dot(-6, 0, 3, c), stroke_path("M-2 -6 C1 -3 1 3 -2 6", OL, 4.2), stroke_path("M-2 -6 C1 -3 1 3 -2 6", c, 2.2),
            stroke_path("M3 -10 C8 -5 8 5 3 10", OL, 4.2), stroke_path("M3 -10 C8 -5 8 5 3 10", c, 2.2)]


def cloud(c="#e6ecff"):
    return [path("M-10 6 C-14 6 -14 -1 -9 -1 C-9 -7 -1 -9 2 -4 C5 -8 12 -6 11 0 C15 1 14 6 10 6 Z", c, SW)]


def flame(c="#ff8a3d"):
    return [path("M0 -12 C6 -5 10 0 9 5 C8 10 4 12 0 12 C-4 12 -8 10 -9 5 C-10 0 -4 -4 0 -12 Z", c, SW),
            path("M0 0 C3 3 4 5 3 8 C2 10 -2 10 -3 8 C-4 5 -2 3 0 0 Z", "#ffe45c", 0)]


def paw(c=W):
    return [ellipse(0, 4, 6, 5, c, SW)] + [circle(x, y, 2.6, c, SW) for x, y in ((-7, -3), (-2.5, -8), (2.5, -8), (7, -3))]


def bone(c=W):
    return [path("M-8 -2 L8 -2 L8 2 L-8 2 Z", c, SW)] + [circle(x, y, 3, c, SW) for x, y in
                                                         ((-9, -3), (-9, 3), (9, -3), (9, 3))] + \
           [flat("M-8 -1.2 L8 -1.2 L8 1.2 L-8 1.2 Z", c)]


def bolt(c="#ffe45c"):
    return [path("M3 -12 L-7 2 L-1 2 L-4 12 L7 -3 L1 -3 Z", c, SW)]


def wave(c="#6fd6ff"):
    return [path("M-11 2 C-7 -3 -4 -3 0 2 C4 7 7 7 11 2 L11 10 L-11 10 Z", c, SW),
            path("M-6 -5 C-6 -9 -2 -12 0 -12 C2 -12 6 -9 6 -5 C6 -2 3 0 0 0 C-3 0 -6 -2 -6 -5 Z", "#bdf0ff", SW)]


def mountain(c="#b9a58c"):
    return [path("M-12 10 L-3 -9 L2 0 L5 -5 L12 10 Z", c, SW), path("M-5 -5 L-3 -9 L-1 -5 Z", W, 0)]


def wing(c="#ff7a5c"):
    return [path("M-10 10 C-10 -4 0 -12 12 -11 C8 -7 9 -5 6 -3 C8 -1 6 2 3 2 C4 5 1 7 -2 7 C-4 9 -7 10 -10 10 Z",
                 c, SW)]


def hourglass(c="#ffe08a"):
    return [path("M-8 -11 L8 -11 L8 -9 C8 -3 2 -2 2 0 C2 2 8 3 8 9 L8 11 L-8 11 L-8 9 C-8 3 -2 2 -2 0 C-2 -2 -8 -3 "
                 "-8 -9 Z", c, SW), flat("M-4 8 L4 8 L0 3 Z", "#c98a2b")]


def mask(c="#e8e4ff"):
    return [path("M-11 -6 C-4 -9 4 -9 11 -6 C11 3 6 9 0 10 C-6 9 -11 3 -11 -6 Z", c, SW),
            ellipse(-4.5, -1, 3, 2, OL, 0), ellipse(4.5, -1, 3, 2, OL, 0)]


def crown(c="#ffd23f"):
    return [path("M-11 8 L-11 -6 L-5 1 L0 -9 L5 1 L11 -6 L11 8 Z", c, SW),
            dot(0, 4, 2, "#ff5a6e"), dot(-6, 5, 1.6, "#5ad1ff"), dot(6, 5, 1.6, "#5ad1ff")]


def skull(c=W):
    return [path("M-9 -1 C-9 -8 -5 -11 0 -11 C5 -11 9 -8 9 -1 C9 3 6 4 5 5 L5 9 L-5 9 L-5 5 C-6 4 -9 3 -9 -1 Z", c, SW),
            ellipse(-3.6, -1, 2.6, 3, OL, 0), ellipse(3.6, -1, 2.6, 3, OL, 0), flat("M0 2 L1.5 5 L-1.5 5 Z", OL)]


def eye(c=W):
    return [path("M-12 0 C-6 -9 6 -9 12 0 C6 9 -6 9 -12 0 Z", c, SW), circle(0, 0, 4.5, "#5ad1ff", 1.4),
            dot(0, 0, 2, OL)]


def scythe(c="#d9dde8"):
    return [stroke_path("M-6 12 L4 -10", OL, 4.4), stroke_path("M-6 12 L4 -10", "#8a5a34", 2.4),
            path("M3 -11 C-4 -13 -11 -8 -12 -2 C-7 -7 -2 -8 5 -7 Z", c, SW)]


def shield(c="#8fb3ff"):
    return [path("M0 -12 L10 -8 C10 2 6 8 0 12 C-6 8 -10 2 -10 -8 Z", c, SW),
            path("M0 -8 L6 -5.5 C6 1 4 5 0 8 Z", "#ffffff", 0, opacity=0.35)]


def broken_shield(c="#ff9aa8"):
    return [path("M-1 -12 L-10 -8 C-10 2 -6 8 -1 12 L1 4 L-3 0 L2 -5 Z", c, SW),
            path("M2 -12 L11 -8 C11 2 7 8 2 12 L4 4 L0 0 L5 -5 Z", c, SW)]


def tower(c="#b0b8c8"):
    return [path("M-9 -11 L9 -11 L9 7 L0 12 L-9 7 Z", c, SW), stroke_path("M0 -11 L0 12 M-9 -2 L9 -2", OL, 1.4)]


def chain(c="#c9d1e0"):
    return [ellipse(-5, 0, 7, 4.5, "none", 3.6), ellipse(-5, 0, 7, 4.5, "none", 1.8, stroke=c),
            ellipse(5, 0, 7, 4.5, "none", 3.6), ellipse(5, 0, 7, 4.5, "none", 1.8, stroke=c)]


def moon(c="#d6c8ff"):
    return [path("M4 -11 C-6 -11 -11 -3 -10 3 C-9 10 -1 13 6 10 C-2 8 -5 1 -3 -4 C-2 -8 1 -10 4 -11 Z", c, SW)]


def spiral(c="#91d5ff"):
    return [stroke_path("M0 0 C3 -1 3 4 0 4 C-5 4 -5 -4 0 -5 C6 -6 8 3 4 7 C0 10 -9 8 -9 0", OL, 4.2),
            stroke_path("M0 0 C3 -1 3 4 0 4 C-5 4 -5 -4 0 -5 C6 -6 8 3 4 7 C0 10 -9 8 -9 0", c, 2.2)]


def ghost(c="#e8f4ff"):
    return [path("M-8 11 L-8 -2 C-8 -8 -4 -11 0 -11 C4 -11 8 -8 8 -2 L8 11 L5 8 L2 11 L-1 8 L-4 11 Z", c, SW,
                 opacity=0.85), dot(-3, -3, 1.8, OL), dot(3, -3, 1.8, OL)]


def orb(c="#c77dff"):
    return [circle(0, 0, 10, c, SW), circle(-3, -3, 3.5, "#ffffff", 0, opacity=0.6)]


def burst(c="#ff9a3d"):
    return [path("M0 -12 L3 -5 L10 -8 L6 -2 L12 2 L5 3 L6 11 L0 6 L-6 11 L-5 3 L-12 2 L-6 -2 L-10 -8 L-3 -5 Z", c, SW)]


def boot(c="#c98a4b"):
    return [path("M-6 -11 L3 -11 L3 3 L11 5 L11 11 L-6 11 Z", c, SW)]


def fist(c="#ffcf9e"):
    return [path("M-8 -4 C-8 -9 8 -9 8 -4 L8 6 C8 10 4 12 0 12 C-5 12 -8 9 -8 5 Z", c, SW),
            stroke_path("M-4 -7 L-4 -1 M0 -8 L0 -1 M4 -7 L4 -1", OL, 1.3)]


def sack(c="#c9a066"):
    return [path("M-4 -8 L4 -8 L2 -5 C9 -2 11 4 9 8 C7 11 -7 11 -9 8 C-11 4 -9 -2 -2 -5 Z", c, SW),
            flat("M-3 1 L3 1 L3 3 L-3 3 Z", "#ffd23f")]


def arrows_swap(c="#8fe0ff"):
    return [path("M-11 -3 L4 -3 L4 -8 L11 -1 L4 6 L4 1 L-11 1 Z", c, SW, transform="translate(0 -3)"),
            path("M11 3 L-4 3 L-4 8 L-11 1 L-4 -6 L-4 -1 L11 -1 Z", "#d6a4ff", SW, transform="translate(0 5)")]


def cross(c="#7ff08a"):
    return [path("M-3 -11 L3 -11 L3 -3 L11 -3 L11 3 L3 3 L3 11 L-3 11 L-3 3 L-11 3 L-11 -3 L-3 -3 Z", c, SW)]


def arrow_up(c="#ffb13d"):
    return [path("M0 -12 L10 0 L4 0 L4 11 L-4 11 L-4 0 L-10 0 Z", c, SW)]


def dice(c=W):
    return [rect(-10, -10, 20, 20, c, 4, SW), dot(-5, -5, 2, OL), dot(0, 0, 2, OL), dot(5, 5, 2, OL)]


def lock(c="#c9d1e0"):
    return [stroke_path("M-6 -2 L-6 -6 C-6 -13 6 -13 6 -6 L6 -2", OL, 5), stroke_path("M-6 -2 L-6 -6 C-6 -13 6 -13 6 -6 L6 -2", c, 2.6),
            rect(-9, -3, 18, 14, "#ffd23f", 2, SW), dot(0, 3, 2, OL)]


def check(c="#7ff08a"):
    return [stroke_path("M-9 1 L-3 7 L10 -7", OL, 6), stroke_path("M-9 1 L-3 7 L10 -7", c, 3.4)]


def xmark(c="#ff8a8a"):
    return [stroke_path("M-8 -8 L8 8 M8 -8 L-8 8", OL, 6), stroke_path("M-8 -8 L8 8 M8 -8 L-8 8", c, 3.4)]


def book_open(c=W):
    return [path("M0 -6 C-4 -9 -8 -9 -11 -8 L-11 9 C-8 8 -4 8 0 11 Z", c, SW),
            path("M0 -6 C4 -9 8 -9 11 -8 L11 9 C8 8 4 8 0 11 Z", c, SW)]


def pickaxe(c="#c9d1e0"):
    return [stroke_path("M-7 11 L5 -7", OL, 4.6), stroke_path("M-7 11 L5 -7", "#a86a3a", 2.6),
            path("M-6 -8 C0 -13 8 -12 12 -6 C7 -8 2 -8 -2 -5 Z", c, SW)]
