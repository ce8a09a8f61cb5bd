"""Characters and creatures, drawn facing the viewer on a 64 x 64 canvas standing on y = 58."""
from svg import OL, path, circle, dot, ellipse, rect, line, stroke_path, flat, group, shadow, shade

SKIN = "#f2c8a0"


# ---- weapons and held things, drawn for the right hand at about (47, 40) ----

def weapon(kind, c="#dfe6f0"):
    if kind == "sword":
        return [path("M45.5 40 L45.5 13 L47.5 10 L49.5 13 L49.5 40 Z", c),
                path("M42 39 L53 39 L53 42 L42 42 Z", "#c9a040"), path("M46 42 L49 42 L49 47 L46 47 Z", "#6b4226")]
    if kind == "bow":
        return [stroke_path("M44 12 C56 20 56 40 44 48", OL, 5), stroke_path("M44 12 C56 20 56 40 44 48", "#a86a3a", 2.8),
                line(44, 12, 44, 48, "#f0f0f0", 1.1)]
    if kind == "staff":
        return [stroke_path("M48 52 L48 16", OL, 5), stroke_path("M48 52 L48 16", "#8a5a34", 2.8),
                circle(48, 13, 5, c), dot(46.5, 11.5, 1.6, "#ffffff", opacity=0.8)]
    if kind == "dagger":
        return [path("M46 40 L46 28 L48 25 L50 28 L50 40 Z", c), path("M44 40 L52 40 L52 42.5 L44 42.5 Z", "#6b4226")]
    if kind == "axe":
        return [stroke_path("M47 50 L47 16", OL, 5), stroke_path("M47 50 L47 16", "#8a5a34", 2.8),
                path("M47 17 C55 14 58 20 57 28 C53 26 50 26 47 27 Z", c)]
    if kind == "club":
        return [path("M44 48 L48 48 L53 18 C54 13 46 12 45 17 Z", "#9a6a3c"),
                dot(49, 22, 1.5, OL), dot(47, 30, 1.5, OL)]
    if kind == "spear":
        return [stroke_path("M47 54 L47 14", OL, 5), stroke_path("M47 54 L47 14", "#8a5a34", 2.8),
                path("M47 4 L51 15 L43 15 Z", c)]
    if kind == "whip":
        return [path("M45 36 L49 36 L49 44 L45 44 Z", "#6b4226"),
                stroke_path("M47 36 C56 28 44 20 54 12 C58 9 60 12 58 15", OL, 4.2),
                stroke_path("M47 36 C56 28 44 20 54 12 C58 9 60 12 58 15", c, 2)]
    if kind == "flask":
        return [path("M45 24 L50 24 L50 29 C56 31 57 41 52 44 C49 46 46 46 43 44 C38 41 39 31 45 29 Z", "#dff4ff"),
                flat("M41.5 36 C42 42 48 46 53.5 36 Z", c), rect(44, 21, 7, 3.5, "#8a5a34", 1, 1.6)]
    if kind == "lantern":
        return [stroke_path("M47 20 L47 52", OL, 5), stroke_path("M47 20 L47 52", "#6b4226", 2.8),
                rect(42, 12, 10, 11, c, 2), line(42, 17.5, 52, 17.5, OL, 1.4)]
    return []


def held_shield(c):
    return [path("M17 30 L25 33 C25 41 22 46 17 49 C12 46 9 41 9 33 Z", c),
            path("M17 33 L21.5 34.5 C21.5 40 20 43 17 45.5 Z", "#ffffff", 0, opacity=0.3)]


def head_piece(kind, c, cx=32, cy=20, r=9):
    """Hair, hats, helmets and horns over a head at (cx, cy)."""
    if kind == "helmet":
        return [path(f"M{cx-r-1} {cy+2} C{cx-r-1} {cy-r-4} {cx+r+1} {cy-r-4} {cx+r+1} {cy+2} L{cx+r-2} {cy+1} "
                     f"L{cx-r+2} {cy+1} Z", c),
                rect(cx - 1.5, cy - r - 2, 3, 9, shade(c, 0.35), 1, 1.4)]
    if kind == "visor":
        return [path(f"M{cx-r-1} {cy+5} C{cx-r-2} {cy-r-5} {cx+r+2} {cy-r-5} {cx+r+1} {cy+5} Z", c),
                rect(cx - 6, cy - 1, 12, 3, OL, 1, 0)]
    if kind == "hood":
        return [path(f"M{cx-r-3} {cy+9} C{cx-r-4} {cy-r-6} {cx+r+4} {cy-r-6} {cx+r+3} {cy+9} "
                     f"L{cx+r-2} {cy+6} C{cx+r-1} {cy-3} {cx-r+1} {cy-3} {cx-r+2} {cy+6} Z", c)]
    if kind == "deep_hood":
        return [path(f"M{cx-r-3} {cy+10} C{cx-r-4} {cy-r-7} {cx+r+4} {cy-r-7} {cx+r+3} {cy+10} Z", c),
                ellipse(cx, cy + 2, r - 3, r - 2, "#0d0b14", 0)]
    if kind == "hair":
        return [path(f"M{cx-r} {cy+1} C{cx-r-1} {cy-r-3} {cx+r+1} {cy-r-3} {cx+r} {cy+1} C{cx+3} {cy-4} {cx-3} "
                     f"{cy-4} {cx-r} {cy+1} Z", c)]
    if kind == "wizard":
        return [path(f"M{cx-r-5} {cy-3} L{cx+r+5} {cy-3} L{cx+r} {cy-6} L{cx+4} {cy-r-14} L{cx-r} {cy-6} Z", c),
                dot(cx + 4, cy - r - 13, 2, "#ffe45c")]
    if kind == "horns":
        return [path(f"M{cx-r+2} {cy-5} C{cx-r-6} {cy-8} {cx-r-6} {cy-15} {cx-r-2} {cy-18} C{cx-r-1} {cy-13} "
                     f"{cx-r+2} {cy-11} {cx-r+5} {cy-8} Z", c),
                path(f"M{cx+r-2} {cy-5} C{cx+r+6} {cy-8} {cx+r+6} {cy-15} {cx+r+2} {cy-18} C{cx+r+1} {cy-13} "
                     f"{cx+r-2} {cy-11} {cx+r-5} {cy-8} Z", c)]
    if kind == "bull":
        return [path(f"M{cx-r+1} {cy-4} C{cx-r-8} {cy-3} {cx-r-10} {cy-10} {cx-r-8} {cy-15} C{cx-r-6} {cy-10} "
                     f"{cx-r-2} {cy-9} {cx-r+3} {cy-9} Z", c),
                path(f"M{cx+r-1} {cy-4} C{cx+r+8} {cy-3} {cx+r+10} {cy-10} {cx+r+8} {cy-15} C{cx+r+6} {cy-10} "
                     f"{cx+r+2} {cy-9} {cx+r-3} {cy-9} Z", c)]
    if kind == "crown":
        return [path(f"M{cx-8} {cy-6} L{cx-8} {cy-15} L{cx-4} {cy-10} L{cx} {cy-17} L{cx+4} {cy-10} L{cx+8} {cy-15} "
                     f"L{cx+8} {cy-6} Z", c), dot(cx, cy - 9, 1.6, "#ff5a6e")]
    if kind == "plume":
        return head_piece("helmet", "#6a7080", cx, cy, r) + [
            path(f"M{cx-2} {cy-r} C{cx-4} {cy-r-10} {cx+8} {cy-r-14} {cx+16} {cy-r-8} C{cx+12} {cy-r-9} {cx+8} "
                 f"{cy-r-6} {cx+10} {cy-r+2} C{cx+6} {cy-r-4} {cx+2} {cy-r-3} {cx-2} {cy-r} Z", c)]
    if kind == "feather":
        return [path(f"M{cx+3} {cy-r+1} C{cx+4} {cy-r-9} {cx+10} {cy-r-12} {cx+12} {cy-r-12} C{cx+11} {cy-r-6} "
                     f"{cx+8} {cy-r-1} {cx+3} {cy-r+1} Z", c)]
    return []


def face(kind, cx=32, cy=20, eye=OL):
    if kind == "glow":
        return [ellipse(cx - 3.5, cy + 1, 2.2, 1.6, eye, 0), ellipse(cx + 3.5, cy + 1, 2.2, 1.6, eye, 0)]
    if kind == "skull":
        return [ellipse(cx - 3.5, cy, 2.6, 3, OL, 0), ellipse(cx + 3.5, cy, 2.6, 3, OL, 0),
                dot(cx - 3.5, cy, 1, eye), dot(cx + 3.5, cy, 1, eye), flat(f"M{cx} {cy+3} L{cx+1.4} {cy+5.5} "
                                                                              f"L{cx-1.4} {cy+5.5} Z", OL)]
    if kind == "angry":
        return [dot(cx - 3.5, cy + 1, 1.6, eye), dot(cx + 3.5, cy + 1, 1.6, eye),
                line(cx - 6, cy - 2.5, cx - 1.5, cy - 0.8, OL, 1.5), line(cx + 6, cy - 2.5, cx + 1.5, cy - 0.8, OL, 1.5)]
    if kind == "tusks":
        # Tusks rise from the lower jaw, well under the eyes.
        return face("angry", cx, cy, eye) + [path(f"M{cx-5} {cy+7.5} L{cx-4} {cy+4} L{cx-3} {cy+7.5} Z", "#fff8e8", 1),
                                             path(f"M{cx+3} {cy+7.5} L{cx+4} {cy+4} L{cx+5} {cy+7.5} Z", "#fff8e8", 1)]
    return [dot(cx - 3.5, cy + 1, 1.6, eye), dot(cx + 3.5, cy + 1, 1.6, eye)]


def humanoid(outfit, skin=SKIN, head="hair", head_c="#6b4226", face_kind="plain", eye=OL, weapon_kind=None,
             weapon_c="#dfe6f0", shield_c=None, legs="#4a4458", robe=False, belt=None, scale=1.0, ears=False,
             cape=None, extra=None):
    parts = [shadow(rx=15 * scale)]
    body = []
    if cape:
        body.append(path("M20 27 L44 27 L48 54 L16 54 Z", cape))
    if robe:
        body.append(path("M22 27 L42 27 L47 55 L17 55 Z", outfit))
        body.append(flat("M32 30 L34 55 L30 55 Z", shade(outfit, -0.25)))
    else:
        body += [rect(24.5, 44, 6, 12, legs, 2), rect(33.5, 44, 6, 12, legs, 2),
                 path("M22 27 L42 27 L44 47 L20 47 Z", outfit)]
    if belt:
        body.append(rect(21 if not robe else 20.5, 40, 22 if not robe else 23, 3.5, belt, 1, 1.6))
    body += [ellipse(19.5, 36, 3.6, 5.5, skin), ellipse(44.5, 36, 3.6, 5.5, skin)]
    if ears:
        body += [path("M22 18 L14 12 L23 23 Z", skin), path("M42 18 L50 12 L41 23 Z", skin)]
    body.append(circle(32, 20, 9, skin))
    # Glowing eyes shine out of a hood's shadow, so they are drawn over the head piece.
    if face_kind == "glow":
        body += head_piece(head, head_c) + face(face_kind, eye=eye)
    else:
        body += face(face_kind, eye=eye) + head_piece(head, head_c)
    if weapon_kind:
        body += weapon(weapon_kind, weapon_c)
    if shield_c:
        body += held_shield(shield_c)
    if extra:
        body += extra
    if scale != 1.0:
        body = [group(body, transform=f"translate(32 58) scale({scale}) translate(-32 -58)")]
    return parts + body


# ---- creatures ----

def rat(c, crown=False, big=False):
    s = 1.25 if big else 1.0
    body = [stroke_path("M16 48 C8 48 6 40 10 36", OL, 4.2), stroke_path("M16 48 C8 48 6 40 10 36", "#e8a0a0", 2),
            ellipse(30, 46, 15, 9, c), ellipse(44, 40, 9, 7.5, c), circle(41, 32, 4, "#f0b0b0"),
            circle(49, 33, 3.5, "#f0b0b0"), dot(46, 39, 1.7, OL), dot(53, 42, 1.6, "#ff8fa0"),
            line(52, 44, 58, 43, OL, 1), line(52, 45, 58, 47, OL, 1),
            rect(24, 52, 4, 5, c, 1.5, 1.6), rect(34, 52, 4, 5, c, 1.5, 1.6)]
    if crown:
        body += [path("M38 30 L38 22 L41 26 L44 19 L47 26 L50 22 L50 30 Z", "#ffd23f"), dot(44, 27, 1.4, "#ff5a6e")]
    if s != 1.0:
        body = [group(body, transform=f"translate(32 58) scale({s}) translate(-32 -58)")]
    return [shadow(rx=16 * s)] + body


def slime(c):
    return [shadow(rx=18), path("M12 54 C10 40 20 24 32 24 C44 24 54 40 52 54 Z", c),
            flat("M18 44 C18 36 24 30 30 29", "none", stroke="#ffffff", stroke_width=3, stroke_linecap="round",
                 opacity=0.55), dot(26, 42, 3, OL), dot(38, 42, 3, OL), dot(27, 41, 1, "#ffffff"),
            dot(39, 41, 1, "#ffffff"), stroke_path("M28 48 C30 50 34 50 36 48", OL, 1.8)]


def spider(c, mark="#ff5a6e", crown=False, big=False):
    legs = []
    for side in (-1, 1):
        for i, (dx, dy) in enumerate(((12, -8), (15, -1), (15, 6), (11, 12))):
            x0, y0 = 32 + side * 5, 40 + i * 2
            d = f"M{x0} {y0} L{32 + side * dx} {y0 + dy - 6} L{32 + side * (dx + 4)} {y0 + dy + 4}"
            legs += [stroke_path(d, OL, 4.4), stroke_path(d, c, 2.4)]
    body = legs + [ellipse(32, 46, 11, 9, c), circle(32, 33, 7, c), flat("M32 41 L35 46 L32 51 L29 46 Z", mark),
                   dot(29.5, 32, 1.6, "#ff4040"), dot(34.5, 32, 1.6, "#ff4040"), dot(32, 29.5, 1.2, "#ff4040")]
    if crown:
        body += [path("M25 27 L25 19 L28.5 23 L32 16 L35.5 23 L39 19 L39 27 Z", "#ffd23f")]
    if big:
        body = [group(body, transform="translate(32 58) scale(1.2) translate(-32 -58)")]
    return [shadow(rx=18)] + body


def bat(c):
    wing = "M30 34 C22 24 12 22 4 26 C8 30 8 34 6 38 C10 36 14 38 16 42 C18 38 22 38 26 42 Z"
    return [shadow(rx=10, cy=58), path(wing, shade(c, -0.15)),
            path(wing, shade(c, -0.15), transform="translate(64 0) scale(-1 1)"),
            ellipse(32, 38, 7, 9, c), path("M26 31 L25 22 L30 29 Z", c), path("M38 31 L39 22 L34 29 Z", c),
            dot(29, 36, 1.7, "#ffe45c"), dot(35, 36, 1.7, "#ffe45c"),
            path("M29 41 L30 44 L31 41 Z", "#ffffff", 1), path("M33 41 L34 44 L35 41 Z", "#ffffff", 1)]


def toad(c, hat="#b46ade"):
    return [shadow(rx=18), ellipse(32, 46, 17, 11, c), circle(23, 34, 5.5, c), circle(41, 34, 5.5, c),
            dot(23, 34, 2.5, OL), dot(41, 34, 2.5, OL), dot(24, 33, 0.9, "#ffffff"), dot(42, 33, 0.9, "#ffffff"),
            stroke_path("M22 47 C28 51 36 51 42 47", OL, 1.8), ellipse(32, 51, 10, 4, shade(c, 0.35), 0),
            path("M26 29 L32 18 L38 29 Z", hat), dot(32, 18, 1.8, "#ffe45c")] + weapon("staff", "#7ddc4a")


def golem(c, eye="#ffb13d", crystal=None, small=False):
    body = [rect(20, 44, 9, 12, shade(c, -0.15), 2), rect(35, 44, 9, 12, shade(c, -0.15), 2),
            path("M16 24 L48 24 L50 46 L14 46 Z", c), rect(8, 28, 9, 16, shade(c, -0.1), 3),
            rect(47, 28, 9, 16, shade(c, -0.1), 3), rect(23, 10, 18, 15, c, 3),
            rect(26, 15, 5, 3, eye, 1, 0), rect(33, 15, 5, 3, eye, 1, 0),
            stroke_path("M22 32 L28 36 L26 42 M40 30 L36 37", shade(c, -0.4), 1.5)]
    if crystal:
        body += [path("M29 28 L32 22 L35 28 L32 38 Z", crystal)]
    if small:
        body = [group(body, transform="translate(32 58) scale(0.85) translate(-32 -58)")]
    return [shadow(rx=19)] + body


def ghost_body(c, eye="#7cffbe", mouth=False, tail_c=None):
    out = [shadow(rx=11, cy=59), path("M16 54 L16 28 C16 16 24 10 32 10 C40 10 48 16 48 28 L48 54 L42 49 L37 55 "
                                      "L32 49 L27 55 L22 49 Z", c, opacity=0.92),
           ellipse(26.5, 27, 3.4, 4, "#0d0b14", 0), ellipse(37.5, 27, 3.4, 4, "#0d0b14", 0),
           dot(26.5, 27, 1.7, eye), dot(37.5, 27, 1.7, eye)]
    if mouth:
        out += [path("M22 36 C26 48 38 48 42 36 C38 39 26 39 22 36 Z", "#3a0d3a"),
                path("M24 37.5 L26 41 L28 38.5 L30 42 L32 39 L34 42 L36 38.5 L38 41 L40 37.5 Z", "#fff8e8", 0.8)]
    return out


def wraith(c):
    """A tattered, hooded cloak with long claws: taller and sharper than the round ghosts."""
    return [shadow(rx=12, cy=59),
            path("M14 56 L18 30 C18 14 26 6 32 4 C38 6 46 14 46 30 L50 56 L43 50 L38 57 L32 50 L26 57 L21 50 Z",
                 c, opacity=0.92),
            path("M22 30 C22 18 27 13 32 13 C37 13 42 18 42 30 C38 34 26 34 22 30 Z", "#0d0b14", 0),
            dot(28, 25, 1.8, "#91d5ff"), dot(36, 25, 1.8, "#91d5ff"),
            path("M46 34 L58 30 L52 36 L60 38 L50 40 Z", shade(c, 0.3)),
            path("M18 34 L6 30 L12 36 L4 38 L14 40 Z", shade(c, 0.3))]


def harpy(c, skin="#f2c8a0"):
    wing = "M24 30 C14 24 6 26 2 32 C8 32 8 36 6 40 C12 38 14 42 14 46 C18 42 22 42 25 44 Z"
    return [shadow(rx=14), path(wing, c), path(wing, c, transform="translate(64 0) scale(-1 1)"),
            path("M24 28 L40 28 L42 46 L22 46 Z", shade(c, 0.25)),
            stroke_path("M27 46 L26 56 M37 46 L38 56", OL, 4), stroke_path("M27 46 L26 56 M37 46 L38 56", "#ffb13d", 2),
            stroke_path("M22 56 L30 56 M34 56 L42 56", "#ffb13d", 2),
            circle(32, 20, 8.5, skin), path("M23 22 C21 10 43 10 41 22 C38 16 26 16 23 22 Z", c),
            dot(28.5, 21, 1.6, OL), dot(35.5, 21, 1.6, OL), path("M31 24 L33 24 L32 27 Z", "#ffb13d", 1)]


def dragon(c, belly, wing_c, bone=False, eye="#ffe45c"):
    wing = "M30 30 C24 16 12 10 4 12 C8 18 6 22 8 28 C12 26 16 30 16 34 C20 30 24 32 28 36 Z"
    body = [shadow(rx=20), path(wing, wing_c), path(wing, wing_c, transform="translate(64 0) scale(-1 1)"),
            stroke_path("M42 52 C54 54 58 46 54 40", OL, 5), stroke_path("M42 52 C54 54 58 46 54 40", c, 3),
            ellipse(32, 44, 13, 11, c), ellipse(32, 46, 7, 8, belly, 1.4),
            rect(22, 50, 7, 7, c, 2), rect(35, 50, 7, 7, c, 2),
            path("M24 32 C24 20 40 20 40 32 C40 36 36 38 32 38 C28 38 24 36 24 32 Z", c),
            path("M26 22 L22 13 L29 20 Z", belly), path("M38 22 L42 13 L35 20 Z", belly),
            ellipse(28, 28, 2.2, 1.6, eye, 0), ellipse(36, 28, 2.2, 1.6, eye, 0),
            dot(30, 34, 0.9, OL), dot(34, 34, 0.9, OL)]
    if bone:
        body += [stroke_path("M27 42 L37 42 M26 46 L38 46 M27 50 L37 50", OL, 1.4)]
    return body


def storm_eye(c="#8fb3ff"):
    out = [shadow(rx=12, cy=59)]
    for d in ("M20 44 L14 50 L18 52 L12 58", "M44 44 L50 50 L46 52 L52 58", "M32 50 L30 55 L34 56 L31 61"):
        out += [stroke_path(d, OL, 4), stroke_path(d, "#ffe45c", 2)]
    out += [circle(32, 32, 17, c), path("M17 32 C22 22 42 22 47 32 C42 42 22 42 17 32 Z", "#fff8e8"),
            circle(32, 32, 7, "#7a3dd6"), dot(32, 32, 3.2, OL), dot(29.5, 29.5, 1.6, "#ffffff"),
            path("M18 24 C14 18 16 14 20 12 C20 16 22 18 24 19 Z", c),
            path("M46 24 C50 18 48 14 44 12 C44 16 42 18 40 19 Z", c)]
    return out


ALLY = "#7cffbe"  # the friendly glow under every summon, so allies never read as enemies


def ally_ring(rx=17, cy=57):
    """A soft mint ring on the ground: the mark of the hero's own creatures."""
    return [ellipse(32, cy, rx, 4, ALLY, 0, opacity=0.35), ellipse(32, cy, rx, 4, "none", 1.6, stroke=ALLY)]


def wisp(c="#6ff0ff"):
    """A spirit flame with three tongues and two orbiting sparks: rounder and larger than a soul's drop."""
    core = shade(c, 0.75)
    return ally_ring(rx=13) + [
        ellipse(32, 36, 21, 21, c, 0, opacity=0.22),
        path("M32 8 C35 15 38 14 40 10 C42 18 47 24 47 34 C47 45 40 52 32 52 C24 52 17 45 17 34 C17 26 21 21 24 "
             "14 C26 18 29 18 32 8 Z", c),
        path("M32 24 C36 29 41 32 40 39 C39 45 36 47 32 47 C28 47 25 45 24 39 C23 32 28 29 32 24 Z", core, 0),
        ellipse(27.5, 38, 2.6, 3.4, OL, 0), ellipse(36.5, 38, 2.6, 3.4, OL, 0),
        dot(28.3, 36.8, 0.9, "#ffffff"), dot(37.3, 36.8, 0.9, "#ffffff"),
        stroke_path("M29.5 44 C31 45.2 33 45.2 34.5 44", OL, 1.4),
        path("M10 22 L11.5 25.5 L15 27 L11.5 28.5 L10 32 L8.5 28.5 L5 27 L8.5 25.5 Z", ALLY, 1.2),
        path("M54 40 L55.2 42.8 L58 44 L55.2 45.2 L54 48 L52.8 45.2 L50 44 L52.8 42.8 Z", ALLY, 1.2)]


def hound(c="#ece4d4"):
    return ally_ring(rx=18) + [
        stroke_path("M14 40 C8 36 8 30 12 28", OL, 4.2), stroke_path("M14 40 C8 36 8 30 12 28", c, 2),
        ellipse(30, 42, 15, 8, c), rect(18, 46, 5, 11, c, 2), rect(25, 47, 5, 10, c, 2),
        rect(34, 47, 5, 10, c, 2), rect(40, 46, 5, 11, c, 2),
        path("M40 38 C40 28 46 24 52 26 L58 31 C58 35 54 37 50 37 L46 42 Z", c), path("M44 28 L44 20 L49 26 Z", c),
        dot(50, 30, 1.7, ALLY), path("M41 33 L47 39 L44 42 L38 36 Z", ALLY, 1.4),
        stroke_path("M22 38 L22 46 M28 37 L28 46 M34 37 L34 46", OL, 1.2)]


def guardian(c="#9aa8a0"):
    """The hero's stone guardian: a squat golem behind a tall shield carved with a glowing rune."""
    body = golem(c, eye=ALLY, small=True)[1:]
    shield_c = shade(c, 0.2)
    return ally_ring(rx=19) + body + [
        path("M22 27 L42 27 L42 42 C42 49 37 53 32 55 C27 53 22 49 22 42 Z", shield_c),
        path("M24.5 29.5 L32 29.5 L32 52 C28 50.5 24.5 47 24.5 42 Z", "#ffffff", 0, opacity=0.25),
        stroke_path("M32 32 L32 48 M27 37 L32 32 L37 37 M28 44 L36 44", ALLY, 2.2)]