"""Small SVG building blocks shared by the art generator.

Everything is drawn on a 64 x 64 canvas with a dark outline, flat fills and one soft highlight, so the
sprites read at 64 px and look like one family. Only shapes, paths, groups with transforms, opacity and
gradients are used: the game's SVG loader supports exactly these.
"""

OL = "#1c1a26"  # outline colour of every sprite
SW = 2.2        # outline width


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s != "-0" else "0"
    return str(v)


def el(tag, children=None, **attrs):
    parts = []
    for k, v in attrs.items():
        if v is None:
            continue
        parts.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    head = f"<{tag} " + " ".join(parts) if parts else f"<{tag}"
    if children:
        return head + ">" + "".join(children) + f"</{tag}>"
    return head + "/>"


def outlined(tag, fill, sw=SW, stroke=OL, **attrs):
    return el(tag, fill=fill, stroke=stroke, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round", **attrs)


def path(d, fill, sw=SW, stroke=OL, **kw):
    return outlined("path", fill, sw, stroke, d=d, **kw)


def flat(d, fill, **kw):
    return el("path", d=d, fill=fill, **kw)


def circle(cx, cy, r, fill, sw=SW, stroke=OL, **kw):
    return outlined("circle", fill, sw, stroke, cx=cx, cy=cy, r=r, **kw)


def dot(cx, cy, r, fill, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, sw=SW, stroke=OL, **kw):
    return outlined("ellipse", fill, sw, stroke, cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, fill, rx=0, sw=SW, stroke=OL, **kw):
    return outlined("rect", fill, sw, stroke, x=x, y=y, width=w, height=h, rx=rx, **kw)


def line(x1, y1, x2, y2, color=OL, w=SW, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=color, stroke_width=w, stroke_linecap="round", **kw)


def stroke_path(d, color=OL, w=SW, **kw):
    return el("path", d=d, fill="none", stroke=color, stroke_width=w, stroke_linecap="round",
              stroke_linejoin="round", **kw)


def group(children, transform=None, **kw):
    return el("g", children, transform=transform, **kw)


def at(x, y, s, children):
    """Children drawn around the origin, moved to (x, y) and scaled by s."""
    return group(children, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def shadow(cx=32, cy=58, rx=17, ry=4):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="#000000", opacity=0.28)


def shade(hex_color, k):
    """Lighter (k > 0) or darker (k < 0) version of a colour."""
    h = hex_color.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if k >= 0:
        r, g, b = (int(c + (255 - c) * k) for c in (r, g, b))
    else:
        r, g, b = (int(c * (1 + k)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def document(children, defs=None, size=64, view=None):
    view = view or f"0 0 {size} {size}"
    body = "".join(children)
    d = f"<defs>{''.join(defs)}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="{view}">'
            f"{d}{body}</svg>\n")


def radial(gid, inner, outer, inner_opacity=1.0, outer_opacity=1.0):
    return el("radialGradient", [
        el("stop", offset="0", stop_color=inner, stop_opacity=inner_opacity),
        el("stop", offset="1", stop_color=outer, stop_opacity=outer_opacity),
    ], id=gid, cx="0.5", cy="0.5", r="0.5")


def linear(gid, top, bottom):
    return el("linearGradient", [
        el("stop", offset="0", stop_color=top),
        el("stop", offset="1", stop_color=bottom),
    ], id=gid, x1="0", y1="0", x2="0", y2="1")
