#!/usr/bin/env python3
"""Writes the match-3 board's pictures: candies, specials, cells, goal icons and backgrounds, every
variant from one shape and a palette.

Board pieces are drawn on a 128 x 128 cell (1.28 world units at 100 pixels a unit), light from the
top left, each with a darker lip under it, an outline in a darker tone of its fill and a gloss.

Run from the repository root after changing a shape or a colour:
    python3 content/match3/art/match3-art.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
GAME = os.path.join(HERE, "atlas", "PuzzleGame")
TILE = os.path.join(HERE, "atlas", "PuzzleTile")
BG = os.path.join(HERE, "bg")

CELL = 128

SHADOW = ('<filter id="shadow" x="-30%" y="-30%" width="160%" height="170%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="2.5"/><feOffset dx="1" dy="3"/>'
          '<feColorMatrix values="0 0 0 0 .18 0 0 0 0 .05 0 0 0 0 .17 0 0 0 0.45 0"/><feBlend in="SourceGraphic"/></filter>')

GLOSS = ('<linearGradient id="gloss" x2="0" y2="1"><stop stop-color="#fff" stop-opacity=".85"/>'
         '<stop offset="1" stop-color="#fff" stop-opacity=".05"/></linearGradient>')

# light, palette colour, shade, outline: one row a candy colour.
COLOURS = {
    "Blue": ("#A8EEFF", "#3AAEF7", "#1667DB", "#0C3A84"),
    "Green": ("#D6F79A", "#6CD33A", "#2C9A33", "#165E24"),
    "Orange": ("#FFD7A0", "#FF9A3C", "#E8641A", "#8A3408"),
    "Purple": ("#E6C2FF", "#A764F0", "#7431C9", "#3D1470"),
    "Red": ("#FFA0A6", "#F7334F", "#C80F3C", "#730A2A"),
    "Yellow": ("#FFFBC0", "#FFD92E", "#FFA70F", "#944A08"),
}


def radial(name, light, mid, dark, cx=".35", cy=".28", r=".8"):
    return (f'<radialGradient id="{name}" cx="{cx}" cy="{cy}" r="{r}"><stop stop-color="{light}"/>'
            f'<stop offset=".55" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></radialGradient>')


def linear(name, light, mid, dark, vertical=True):
    axis = 'x2="0" y2="1"' if vertical else 'x2="1" y2="0"'
    return (f'<linearGradient id="{name}" {axis}><stop stop-color="{light}"/><stop offset=".5" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>')


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{SHADOW}{GLOSS}{defs}</defs>{body}</svg>\n')


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)


def solid(shape, face, ink, lip=True, width=4):
    """A shape drawn as a piece: its darker lip, the face with an outline, in the house manner."""
    under = f'<g transform="translate(0 4)" fill="{ink}" stroke="{ink}" stroke-width="{width}" stroke-linejoin="round">{shape}</g>' if lip else ""
    return (under + f'<g fill="{face}" stroke="{ink}" stroke-width="{width}" stroke-linejoin="round">{shape}</g>')


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + "L".join(pts) + "Z"


def sparkle(x, y, r, colour="#fff", opacity=1):
    q = r * 0.22
    return (f'<path d="M{x} {y - r}Q{x + q} {y - q} {x + r} {y}Q{x + q} {y + q} {x} {y + r}Q{x - q} {y + q} {x - r} {y}'
            f'Q{x - q} {y - q} {x} {y - r}Z" fill="{colour}" opacity="{opacity}"/>')


# ---------------------------------------------------------------------------------------------
# Candies: one shape each, so a colour-blind player tells them apart as well.

def candy_heart(c):
    light, mid, dark, ink = c
    shape = '<path d="M64 112C30 90 10 68 12 44C14 24 30 14 44 14C54 14 61 20 64 28C67 20 74 14 84 14C98 14 114 24 116 44C118 68 98 90 64 112Z"/>'
    gloss = ('<path d="M26 42C26 30 34 24 42 24" fill="none" stroke="url(#gloss)" stroke-width="8" stroke-linecap="round"/>'
             '<path d="M86 26C92 26 98 30 100 36" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".55"/>')
    inner = '<path d="M64 98C40 82 26 66 26 48" fill="none" stroke="' + dark + '" stroke-width="3" stroke-linecap="round" opacity=".35"/>'
    return solid(shape, "url(#face)", ink) + inner + gloss + sparkle(36, 52, 5)


def candy_star(c):
    light, mid, dark, ink = c
    shape = f'<path d="{star_points(64, 68, 54, 26)}"/>'
    facets = "".join(
        f'<path d="M64 68L{64 + 54 * math.cos(math.radians(-90 + i * 72)):.1f} {68 + 54 * math.sin(math.radians(-90 + i * 72)):.1f}" '
        f'stroke="{dark}" stroke-width="2.5" stroke-linecap="round" opacity=".3"/>' for i in range(5))
    gloss = '<path d="M40 52L58 50L64 30" fill="none" stroke="url(#gloss)" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
    return (f'<g stroke-linejoin="round">{solid(shape, "url(#face)", ink, width=5)}</g>' + facets + gloss
            + sparkle(80, 56, 5, opacity=.9))


def candy_leaf(c):
    light, mid, dark, ink = c
    shape = '<path d="M24 104C14 70 30 28 100 18C110 56 92 102 24 104Z"/>'
    veins = (f'<path d="M30 98C50 76 70 52 94 26" fill="none" stroke="{ink}" stroke-width="4" stroke-linecap="round" opacity=".55"/>'
             f'<path d="M46 80L40 58M58 66L54 44M70 52L70 34M54 76L76 74M66 62L88 58" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round" opacity=".35"/>')
    gloss = '<path d="M34 70C36 50 50 36 72 28" fill="none" stroke="url(#gloss)" stroke-width="6" stroke-linecap="round"/>'
    stem = f'<path d="M26 102L14 114" stroke="{ink}" stroke-width="7" stroke-linecap="round"/><path d="M26 102L15 113" stroke="{mid}" stroke-width="3" stroke-linecap="round"/>'
    return stem + solid(shape, "url(#face)", ink) + veins + gloss + sparkle(86, 40, 4.5)


def candy_bow(c):
    light, mid, dark, ink = c
    loops = ('<path d="M60 58C46 36 16 26 12 44C8 62 14 84 26 88C38 92 52 76 60 66Z"/>'
             '<path d="M68 58C82 36 112 26 116 44C120 62 114 84 102 88C90 92 76 76 68 66Z"/>')
    tails = ('<path d="M56 68L36 108L50 104L58 114L66 72Z"/>'
             '<path d="M72 68L92 108L78 104L70 114L62 72Z"/>')
    knot = '<rect x="50" y="48" width="28" height="28" rx="10"/>'
    folds = (f'<path d="M52 60C40 50 28 46 22 50M52 64C42 66 32 72 28 80M76 60C88 50 100 46 106 50M76 64C86 66 96 72 100 80" '
             f'fill="none" stroke="{dark}" stroke-width="3" stroke-linecap="round" opacity=".55"/>')
    gloss = ('<path d="M20 48C24 40 34 38 44 44" fill="none" stroke="url(#gloss)" stroke-width="6" stroke-linecap="round"/>'
             '<path d="M56 54C60 52 66 52 70 54" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>')
    return (solid(tails, "url(#deep)", ink) + solid(loops, "url(#face)", ink) + folds
            + solid(knot, "url(#face)", ink, lip=False) + gloss + sparkle(96, 44, 4))


def candy_bag(c):
    light, mid, dark, ink = c
    handle = (f'<path d="M42 50C42 20 86 20 86 50" fill="none" stroke="{ink}" stroke-width="12" stroke-linecap="round"/>'
              f'<path d="M42 50C42 20 86 20 86 50" fill="none" stroke="{mid}" stroke-width="5" stroke-linecap="round"/>')
    body = '<path d="M26 48H102Q108 48 109 54L114 104Q115 112 107 112H21Q13 112 14 104L19 54Q20 48 26 48Z"/>'
    flap = f'<path d="M20 56Q64 80 108 56" fill="none" stroke="{dark}" stroke-width="4" stroke-linecap="round" opacity=".6"/>'
    clasp = (f'<rect x="55" y="62" width="18" height="16" rx="4" fill="#FFD966" stroke="{ink}" stroke-width="3"/>'
             f'<circle cx="64" cy="70" r="3" fill="{ink}"/>')
    stitch = f'<path d="M24 100H104" fill="none" stroke="{light}" stroke-width="2.5" stroke-dasharray="5 5" stroke-linecap="round" opacity=".8"/>'
    gloss = '<path d="M28 60L25 92" fill="none" stroke="url(#gloss)" stroke-width="7" stroke-linecap="round"/>'
    return handle + solid(body, "url(#face)", ink) + flap + stitch + clasp + gloss + sparkle(92, 86, 4, opacity=.8)


def candy_button(c):
    light, mid, dark, ink = c
    disc = '<circle cx="64" cy="64" r="50"/>'
    rim = f'<circle cx="64" cy="64" r="36" fill="none" stroke="{dark}" stroke-width="5" opacity=".55"/><circle cx="64" cy="65" r="36" fill="none" stroke="{light}" stroke-width="2" opacity=".7"/>'
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{ink}"/><circle cx="{x - 1}" cy="{y - 1}" r="3" fill="{dark}"/>'
                    for x, y in ((52, 52), (76, 52), (52, 76), (76, 76)))
    thread = f'<path d="M52 52L76 76M76 52L52 76" stroke="#FFF6EC" stroke-width="5" stroke-linecap="round"/><path d="M52 52L76 76M76 52L52 76" stroke="{light}" stroke-width="2" stroke-linecap="round"/>'
    gloss = '<path d="M26 52C30 36 42 24 58 20" fill="none" stroke="url(#gloss)" stroke-width="8" stroke-linecap="round"/>'
    return solid(disc, "url(#face)", ink) + rim + holes + thread + gloss + sparkle(90, 36, 4.5)


CANDIES = {"Blue": candy_bag, "Green": candy_leaf, "Orange": candy_button, "Purple": candy_bow,
           "Red": candy_heart, "Yellow": candy_star}


def candy(colour):
    light, mid, dark, ink = COLOURS[colour]
    defs = radial("face", light, mid, dark) + radial("deep", mid, dark, ink, cx=".4", cy=".2", r="1")
    return svg(CELL, CELL, defs, f'<g filter="url(#shadow)">{CANDIES[colour](COLOURS[colour])}</g>')


# ---------------------------------------------------------------------------------------------
# Specials: colourless, each its own silhouette, brighter than any candy.

SPECIAL_DEFS = (radial("body", "#FFFFFF", "#FFF1F6", "#F3BED3") + radial("nose", "#FFB3CE", "#F25C93", "#B02A66")
                + radial("glass", "#D6F6FF", "#52B6F2", "#1B559E") + radial("ball", "#8D6BC2", "#4A2E7A", "#24123F", cx=".35", cy=".3", r=".75")
                + linear("flame", "#FFF6A8", "#FFC23C", "#FF6B5E", vertical=False) + radial("gold", "#FFFBB0", "#FFD23C", "#F09A12")
                + linear("wrap", "#FF9DC0", "#F25C93", "#C93A75"))


def rocket_body():
    """A rocket pointing right across the cell; the vertical one is the same turned."""
    flame = ('<path d="M30 64C20 52 6 56 2 64C6 72 20 76 30 64Z" fill="url(#flame)" stroke="#E8553A" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M28 64C22 58 14 60 10 64C14 68 22 70 28 64Z" fill="#FFF6C8"/>')
    fins = ('<path d="M44 48L30 30Q26 26 30 36L34 52Z"/><path d="M44 80L30 98Q26 102 30 92L34 76Z"/>')
    body = '<path d="M32 50H84C100 50 114 58 120 64C114 70 100 78 84 78H32Q26 78 26 72V56Q26 50 32 50Z"/>'
    nose = '<path d="M92 51C104 53 114 58 120 64C114 70 104 75 92 77Q98 64 92 51Z"/>'
    band = '<path d="M46 50V78" stroke="#F25C93" stroke-width="6"/>'
    window = ('<circle cx="70" cy="64" r="10" fill="url(#glass)" stroke="#7E1746" stroke-width="3.5"/>'
              '<path d="M64 60Q66 56 71 56" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round"/>')
    gloss = '<path d="M34 55H86" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".9"/>'
    return (flame + solid(fins, "url(#nose)", "#7E1746") + solid(body, "url(#body)", "#7E1746")
            + f'<g fill="url(#nose)" stroke="#7E1746" stroke-width="3" stroke-linejoin="round">{nose}</g>' + band + window + gloss)


def rocket(vertical):
    turn = 'rotate(-90 64 64) ' if vertical else ""
    grow = 'translate(64 64) scale(1.08 1.3) translate(-64 -64)'
    return svg(CELL, CELL, SPECIAL_DEFS, f'<g filter="url(#shadow)"><g transform="{turn}{grow}">{rocket_body()}</g></g>')


def bomb():
    fuse = ('<path d="M84 34Q92 18 106 20" fill="none" stroke="#4A2545" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M84 34Q92 18 106 20" fill="none" stroke="#C9A27A" stroke-width="3" stroke-linecap="round" stroke-dasharray="4 3"/>')
    cap = '<rect x="70" y="28" width="22" height="16" rx="4" transform="rotate(35 81 36)" fill="url(#gold)" stroke="#4A2545" stroke-width="3.5"/>'
    ball = '<circle cx="60" cy="72" r="42"/>'
    emblem = f'<path d="{star_points(60, 74, 20, 9)}" fill="#F25C93" stroke="#FFD9E4" stroke-width="3" stroke-linejoin="round"/>'
    gloss = ('<path d="M30 62C32 48 42 38 56 34" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity=".55"/>'
             '<circle cx="36" cy="80" r="3.5" fill="#fff" opacity=".5"/>')
    spark = ('<circle cx="108" cy="19" r="12" fill="#FFC23C" opacity=".45"/>'
             + sparkle(108, 19, 13, "#FFF6A8") + sparkle(108, 19, 6, "#fff"))
    return svg(CELL, CELL, SPECIAL_DEFS, f'<g filter="url(#shadow)" transform="translate(64 68) scale(1.08) translate(-64 -68)">{fuse}{solid(ball, "url(#ball)", "#1E0E33")}{cap}{emblem}{gloss}{spark}</g>')


def firework():
    """A wrapped cracker with a star burst at its top: it clears a plus of five cells."""
    stick = '<path d="M63 112L64 94" stroke="#4A2545" stroke-width="8" stroke-linecap="round"/><path d="M63 111L64 95" stroke="#C9A27A" stroke-width="3.5" stroke-linecap="round"/>'
    tube = '<rect x="42" y="54" width="44" height="44" rx="9"/>'
    stripes = '<path d="M44 66L84 58M44 80L84 72M44 94L84 86" stroke="#FFF6EC" stroke-width="5" stroke-linecap="round"/>'
    cone = '<path d="M40 56L64 34L88 56Z"/>'
    cy = 30
    rays = "".join(
        f'<path d="M{64 + 12 * math.cos(math.radians(a)):.1f} {cy + 12 * math.sin(math.radians(a)):.1f}L{64 + 24 * math.cos(math.radians(a)):.1f} {cy + 24 * math.sin(math.radians(a)):.1f}" '
        f'stroke="{col}" stroke-width="5" stroke-linecap="round"/>'
        for a, col in zip(range(-180, 20, 30), ["#52B6F2", "#FFC23C", "#3CC9A0", "#F25C93", "#7B4BB7", "#FFC23C", "#52B6F2"]))
    burst = sparkle(64, cy, 12, "#FFF6A8") + sparkle(64, cy, 5, "#fff")
    side = sparkle(102, 70, 7, "#FFC23C") + sparkle(26, 78, 6, "#52B6F2")
    gloss = '<path d="M49 62V90" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".6"/>'
    return svg(CELL, CELL, SPECIAL_DEFS,
               f'<g filter="url(#shadow)"><g transform="translate(64 64) scale(1.1) translate(-64 -62)">{rays}{stick}{solid(tube, "url(#wrap)", "#7E1746")}{stripes}'
               f'{solid(cone, "url(#gold)", "#8A4A08", lip=False)}{gloss}{burst}{side}</g></g>')


def rainbow():
    """A swirled ball of the six candy colours: it takes a colour off the board."""
    hues = [COLOURS[c][1] for c in ("Red", "Orange", "Yellow", "Green", "Blue", "Purple")]
    wedges = ""
    for i, hue in enumerate(hues):
        a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
        # a curved wedge: the swirl bends each band
        mx, my = 64 + 30 * math.cos(a0 + 0.9), 64 + 30 * math.sin(a0 + 0.9)
        wedges += (f'<path d="M64 64Q{mx:.1f} {my:.1f} {64 + 50 * math.cos(a0):.1f} {64 + 50 * math.sin(a0):.1f}'
                   f'A50 50 0 0 1 {64 + 50 * math.cos(a1):.1f} {64 + 50 * math.sin(a1):.1f}'
                   f'Q{64 + 30 * math.cos(a1 + 0.9):.1f} {64 + 30 * math.sin(a1 + 0.9):.1f} 64 64Z" fill="{hue}"/>')
    defs = SPECIAL_DEFS + ('<clipPath id="disc"><circle cx="64" cy="64" r="48"/></clipPath>'
                           '<radialGradient id="shade" cx=".38" cy=".3" r=".75"><stop stop-color="#fff" stop-opacity=".55"/>'
                           '<stop offset=".45" stop-color="#fff" stop-opacity="0"/><stop offset="1" stop-color="#2A0F3A" stop-opacity=".45"/></radialGradient>')
    centre = ('<circle cx="64" cy="64" r="15" fill="#FFF6EC" stroke="#4A2545" stroke-width="3.5"/>'
              + f'<path d="{star_points(64, 65, 10, 4.5)}" fill="#FFC23C"/>')
    body = (f'<circle cx="64" cy="68" r="50" fill="#4A2545"/>'
            f'<g clip-path="url(#disc)">{wedges}<circle cx="64" cy="64" r="48" fill="url(#shade)"/></g>'
            f'<circle cx="64" cy="64" r="48" fill="none" stroke="#4A2545" stroke-width="4"/>{centre}'
            '<path d="M30 50C34 36 46 26 60 24" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".75"/>'
            + sparkle(100, 30, 8, "#fff") + sparkle(26, 96, 5, "#FFF6A8"))
    return svg(CELL, CELL, defs, f'<g filter="url(#shadow)" transform="translate(64 64) scale(1.08) translate(-64 -64)">{body}</g>')


# ---------------------------------------------------------------------------------------------
# Cells and the selection marker.

def cell(tone):
    """The backdrop of one playable cell; two tones make the board's checker."""
    top, bottom = tone
    defs = (f'<linearGradient id="well" x2="0" y2="1"><stop stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = (f'<rect x="2" y="2" width="124" height="124" rx="16" fill="url(#well)"/>'
            '<path d="M8 18Q8 8 18 8H110" fill="none" stroke="#1E0E2A" stroke-width="4" stroke-linecap="round" opacity=".35"/>'
            '<path d="M12 120H112Q120 120 120 112V30" fill="none" stroke="#fff" stroke-width="2.5" stroke-linecap="round" opacity=".12"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CELL}" height="{CELL}" viewBox="0 0 {CELL} {CELL}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def selected():
    defs = ('<linearGradient id="ring" x2="1" y2="1"><stop stop-color="#FFFBE0"/><stop offset=".5" stop-color="#FFD23C"/>'
            '<stop offset="1" stop-color="#FF9F1F"/></linearGradient>'
            '<filter id="glow" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>')
    body = ('<rect x="6" y="6" width="116" height="116" rx="22" fill="none" stroke="#FFE27A" stroke-width="10" filter="url(#glow)" opacity=".9"/>'
            '<rect x="6" y="6" width="116" height="116" rx="22" fill="none" stroke="#8A4A08" stroke-width="8"/>'
            '<rect x="6" y="6" width="116" height="116" rx="22" fill="none" stroke="url(#ring)" stroke-width="5"/>'
            + sparkle(14, 14, 10, "#fff") + sparkle(114, 114, 8, "#fff"))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CELL}" height="{CELL}" viewBox="0 0 {CELL} {CELL}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


# ---------------------------------------------------------------------------------------------
# Goal icons that are no candy: gems and stars of the colour goals.

def gems():
    defs = radial("face", "#D6F6FF", "#52B6F2", "#1B559E")
    gem = '<path d="M34 34H94L116 58L64 112L12 58Z"/>'
    cuts = ('<path d="M34 34L46 58H82L94 34M12 58H116M46 58L64 112L82 58M64 34L46 58M64 34L82 58" fill="none" stroke="#E8FAFF" stroke-width="2.5" stroke-linejoin="round" opacity=".8"/>')
    body = solid(gem, "url(#face)", "#124C8F") + cuts + '<path d="M24 58L38 40" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".8"/>' + sparkle(100, 30, 8)
    return svg(CELL, CELL, defs, f'<g filter="url(#shadow)">{body}</g>')


def gold_star():
    defs = radial("face", "#FFFBB0", "#FFD23C", "#F09A12")
    body = (solid(f'<path d="{star_points(64, 66, 56, 27)}"/>', "url(#face)", "#8A4A08", width=5)
            + '<path d="M38 52L57 49L64 28" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" opacity=".85"/>')
    return svg(CELL, CELL, defs, f'<g filter="url(#shadow)">{body}</g>')


# ---------------------------------------------------------------------------------------------
# Seaside backgrounds: places with depth, quieter than the board that stands on them. The canvas
# is 750 x 1624; the board covers the middle, the heads-up display the top and bottom bands.

BG_W, BG_H = 750, 1624

# Times of day: sky top, sky low, sun, sea top, sea deep, haze, land, land shade, light on walls.
TIMES = {
    "day": ("#8FD3F7", "#FFEFE3", "#FFF3C4", "#6CC7E6", "#2F8FC0", "#D8EEF5", "#F4D9B8", "#D9B08A", "#FFF6EC"),
    "golden": ("#F7B6A0", "#FFE6B8", "#FFF0B0", "#F2A98E", "#B46A8A", "#FBD3C4", "#F0C9A0", "#C99572", "#FFEBD6"),
    "dusk": ("#6D5AA8", "#F4A7B9", "#FFD6A0", "#8A78C0", "#4A3F86", "#C9B3DA", "#B9A0C2", "#8A7198", "#F7E2EE"),
    "morning": ("#A9D8F0", "#FFE3EC", "#FFFBE0", "#8ED4E0", "#4DA7C4", "#E2F1F4", "#F7E3C7", "#DDBB97", "#FFF8F0"),
}


def bg_svg(defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{BG_W}" height="{BG_H}" viewBox="0 0 {BG_W} {BG_H}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def sky_and_sea(t, horizon):
    sky_top, sky_low, sun, sea_top, sea_deep, haze = t[:6]
    defs = (f'<linearGradient id="sky" x2="0" y2="1"><stop stop-color="{sky_top}"/><stop offset="1" stop-color="{sky_low}"/></linearGradient>'
            f'<linearGradient id="sea" x2="0" y2="1"><stop stop-color="{sea_top}"/><stop offset="1" stop-color="{sea_deep}"/></linearGradient>'
            f'<radialGradient id="sun"><stop stop-color="{sun}"/><stop offset=".35" stop-color="{sun}" stop-opacity=".8"/>'
            f'<stop offset="1" stop-color="{sun}" stop-opacity="0"/></radialGradient>'
            '<filter id="soft" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="3"/></filter>')
    clouds = "".join(
        f'<g opacity=".75" fill="#FFFFFF"><ellipse cx="{x}" cy="{y}" rx="{r * 2.2}" ry="{r * .8}"/>'
        f'<circle cx="{x - r * .6}" cy="{y - r * .35}" r="{r * .7}"/><circle cx="{x + r * .5}" cy="{y - r * .45}" r="{r * .9}"/></g>'
        for x, y, r in ((150, 250, 40), (560, 180, 52), (420, 360, 30), (690, 420, 26)))
    body = (f'<rect width="{BG_W}" height="{horizon}" fill="url(#sky)"/>'
            f'<circle cx="520" cy="{horizon - 120}" r="230" fill="url(#sun)"/><circle cx="520" cy="{horizon - 120}" r="46" fill="{sun}"/>'
            + clouds +
            f'<path d="M0 {horizon - 40}Q90 {horizon - 90} 190 {horizon - 50}T380 {horizon - 30}V{horizon}H0Z" fill="{haze}"/>'
            f'<rect y="{horizon}" width="{BG_W}" height="{BG_H - horizon}" fill="url(#sea)"/>'
            + "".join(f'<path d="M{x} {y}h{w}" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity=".45"/>'
                      for x, y, w in ((470, horizon + 24, 110), (520, horizon + 52, 70), (430, horizon + 80, 150), (80, horizon + 60, 60),
                                      (200, horizon + 120, 90), (560, horizon + 150, 120), (60, horizon + 190, 110))))
    return defs, body


def boat(x, y, s, sail, hull):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M-40 0H40L28 18H-28Z" fill="{hull}" stroke="#4A2545" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M2 -6V-78L40 -8Z" fill="{sail}" stroke="#4A2545" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M-4 -8V-60L-34 -8Z" fill="#FFF6EC" stroke="#4A2545" stroke-width="3" stroke-linejoin="round"/></g>')


def lighthouse(x, base, t):
    light = t[8]
    return (f'<g transform="translate({x} {base})">'
            '<path d="M-70 0Q-40 -60 0 -64Q50 -62 80 0Z" fill="#9CCB8E" stroke="#4A2545" stroke-width="3" opacity=".9"/>'
            f'<path d="M-18 -60L-12 -220H12L18 -60Z" fill="{light}" stroke="#4A2545" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M-16.5 -100L-14.8 -140H14.8L16.5 -100ZM-13.9 -180L-12.8 -210H12.8L13.9 -180Z" fill="#F25C93"/>'
            '<rect x="-20" y="-234" width="40" height="16" rx="3" fill="#7B4BB7" stroke="#4A2545" stroke-width="3"/>'
            '<rect x="-12" y="-262" width="24" height="28" rx="4" fill="#FFE27A" stroke="#4A2545" stroke-width="3"/>'
            '<path d="M-16 -262Q0 -284 16 -262Z" fill="#F25C93" stroke="#4A2545" stroke-width="3" stroke-linejoin="round"/></g>')


def houses(y, t):
    """A row of seaside houses on the quay: gabled fronts in the palette, windows and awnings."""
    fronts = [("#FFD9E4", "#F25C93"), ("#DFF3FF", "#52B6F2"), ("#FFF1C9", "#FFC23C"), ("#E2F7EE", "#3CC9A0"),
              ("#EFE2FF", "#7B4BB7"), ("#FFE1D9", "#FF6B5E")]
    out, x, i = [], -20, 0
    while x < BG_W + 20:
        w = 118 + (i * 37) % 40
        h = 190 + (i * 53) % 90
        wall, trim = fronts[i % len(fronts)]
        out.append(f'<g transform="translate({x} {y})">'
                   f'<path d="M0 0V{-h}L{w / 2} {-h - 58}L{w} {-h}V0Z" fill="{wall}" stroke="#4A2545" stroke-width="3.5" stroke-linejoin="round"/>'
                   f'<path d="M-6 {-h + 4}L{w / 2} {-h - 62}L{w + 6} {-h + 4}" fill="none" stroke="{trim}" stroke-width="10" stroke-linejoin="round" stroke-linecap="round"/>'
                   + "".join(f'<rect x="{wx}" y="{-h + wy}" width="26" height="34" rx="8" fill="#BFE6F7" stroke="#4A2545" stroke-width="3"/>'
                             f'<path d="M{wx + 13} {-h + wy}v34" stroke="#FFF6EC" stroke-width="2"/>'
                             for wx in (18, w - 44) for wy in (40, 110) if wy + 60 < h)
                   + f'<path d="M10 -64H{w - 10}L{w - 4} -40H4Z" fill="{trim}" stroke="#4A2545" stroke-width="3" stroke-linejoin="round"/>'
                   + "".join(f'<path d="M{10 + k * (w - 20) / 5:.1f} -40q{(w - 20) / 10:.1f} 14 {(w - 20) / 5:.1f} 0" fill="#FFF6EC" stroke="#4A2545" stroke-width="2.5"/>'
                             for k in range(5))
                   + f'<rect x="{w / 2 - 16}" y="-38" width="32" height="38" rx="6" fill="#8A5A7A" stroke="#4A2545" stroke-width="3"/></g>')
        x += w - 4
        i += 1
    return "".join(out)


def quay(y, t):
    land, shade = t[6], t[7]
    planks = "".join(f'<path d="M0 {yy}H{BG_W}" stroke="{shade}" stroke-width="3" opacity=".6"/>' for yy in range(y + 40, BG_H, 46))
    joints = "".join(f'<path d="M{(k * 97 + (r * 53)) % BG_W} {y + 40 + r * 46}v46" stroke="{shade}" stroke-width="3" opacity=".5"/>'
                     for r in range(14) for k in range(4))
    rail = (f'<path d="M0 {y + 6}H{BG_W}" stroke="#4A2545" stroke-width="6"/><path d="M0 {y + 4}H{BG_W}" stroke="#FFF6EC" stroke-width="3"/>'
            + "".join(f'<rect x="{px}" y="{y - 40}" width="10" height="46" rx="3" fill="#FFF6EC" stroke="#4A2545" stroke-width="3"/>' for px in range(20, BG_W, 80))
            + f'<path d="M0 {y - 36}H{BG_W}" stroke="#4A2545" stroke-width="6"/><path d="M0 {y - 38}H{BG_W}" stroke="#FFF6EC" stroke-width="3"/>')
    return f'<rect y="{y}" width="{BG_W}" height="{BG_H - y}" fill="{land}"/>{planks}{joints}{rail}'


def bunting(y, sag):
    flags = ["#F25C93", "#FFC23C", "#52B6F2", "#3CC9A0", "#7B4BB7", "#FF6B5E"]
    out = [f'<path d="M-10 {y}Q{BG_W / 2} {y + sag} {BG_W + 10} {y}" fill="none" stroke="#4A2545" stroke-width="3"/>']
    for k in range(13):
        u = (k + .5) / 13
        x = -10 + u * (BG_W + 20)
        yy = (1 - u) ** 2 * y + 2 * u * (1 - u) * (y + sag) + u * u * y
        out.append(f'<path d="M{x - 18:.1f} {yy - 2:.1f}L{x + 18:.1f} {yy - 2:.1f}L{x:.1f} {yy + 34:.1f}Z" fill="{flags[k % 6]}" stroke="#4A2545" stroke-width="2.5" stroke-linejoin="round"/>')
    return "".join(out)


def awning(t):
    stripes = "".join(f'<rect x="{x}" y="0" width="62.5" height="120" fill="{"#F25C93" if i % 2 == 0 else "#FFF6EC"}"/>'
                      for i, x in enumerate(range(0, BG_W, 62)))
    scallops = "".join(f'<path d="M{x} 118q31.25 44 62.5 0" fill="{"#F25C93" if i % 2 == 0 else "#FFF6EC"}" stroke="#C93A75" stroke-width="3"/>'
                       for i, x in enumerate(range(0, BG_W, 62)))
    return f'<g opacity=".96">{stripes}<rect y="112" width="{BG_W}" height="8" fill="#C93A75" opacity=".4"/>{scallops}</g>'


def veil(y0, y1):
    """A soft wash over the middle so the board stands out of the place behind it."""
    return (f'<linearGradient id="veil" x2="0" y2="1"><stop stop-color="#FFF6EC" stop-opacity="0"/><stop offset=".2" stop-color="#FFF6EC" stop-opacity=".28"/>'
            f'<stop offset=".8" stop-color="#FFF6EC" stop-opacity=".28"/><stop offset="1" stop-color="#FFF6EC" stop-opacity="0"/></linearGradient>',
            f'<rect y="{y0}" width="{BG_W}" height="{y1 - y0}" fill="url(#veil)"/>')


def lamp(x, y):
    return (f'<g transform="translate({x} {y})"><rect x="-5" y="-170" width="10" height="170" fill="#4A2545"/>'
            '<path d="M-16 0h32l-4 -14h-24z" fill="#4A2545"/><path d="M0 -170q0 -24 22 -24" fill="none" stroke="#4A2545" stroke-width="6"/>'
            '<path d="M12 -196h20l-4 22h-12z" fill="#FFE27A" stroke="#4A2545" stroke-width="3" stroke-linejoin="round"/>'
            '<circle cx="22" cy="-184" r="22" fill="#FFF3C4" opacity=".35"/></g>')


def planter(x, y):
    blooms = "".join(f'<circle cx="{dx}" cy="{dy}" r="9" fill="{c}" stroke="#4A2545" stroke-width="2.5"/><circle cx="{dx}" cy="{dy}" r="3" fill="#FFC23C"/>'
                     for dx, dy, c in ((-30, -52, "#F25C93"), (-8, -64, "#FFF6EC"), (16, -56, "#FF6B5E"), (34, -46, "#F25C93"), (4, -44, "#7B4BB7")))
    return (f'<g transform="translate({x} {y})"><path d="M-46 -40Q-20 -80 0 -48Q20 -84 46 -40Z" fill="#5FBF7A" stroke="#2C6E45" stroke-width="3"/>{blooms}'
            '<path d="M-48 -40H48L40 0H-40Z" fill="#C98B5E" stroke="#4A2545" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M-44 -30H44" stroke="#E8B48A" stroke-width="4"/></g>')


def headland(horizon, t):
    haze, land = t[5], t[6]
    roofs = "".join(f'<path d="M{x} {horizon - 46 - h}l10 -12l10 12v{h}h-20z" fill="{land}" opacity=".8"/>' for x, h in ((40, 8), (64, 14), (88, 6), (112, 12), (136, 4)))
    return (f'<path d="M0 {horizon - 60}Q60 {horizon - 110} 140 {horizon - 80}Q220 {horizon - 54} 300 {horizon - 20}V{horizon}H0Z" fill="#A9CFA0" opacity=".55"/>'
            + roofs + f'<path d="M0 {horizon - 30}Q120 {horizon - 60} 260 {horizon - 8}V{horizon}H0Z" fill="#8CC08A" opacity=".5"/>')


def harbour(t):
    horizon = 480
    defs, body = sky_and_sea(t, horizon)
    vdefs, vbody = veil(300, 1400)
    body += (headland(horizon, t) + lighthouse(640, horizon + 6, t) + boat(170, horizon + 70, .8, "#F25C93", "#52B6F2") + boat(420, horizon + 120, .55, "#FFC23C", "#7B4BB7")
             + houses(1190, t) + quay(1190, t) + lamp(150, 1380) + lamp(610, 1380) + planter(380, 1340) + planter(70, 1560) + planter(690, 1560)
             + bunting(880, 60) + awning(t) + vbody)
    return bg_svg(defs + vdefs, body)


BACKGROUNDS = [  # (asset id, scene, time of day), in the order the board draws them from
    (21005, "harbour", "day"), (21003, "harbour", "golden"), (21006, "harbour", "dusk"), (22367, "harbour", "morning"),
]
SCENES = {"harbour": harbour}


def main():
    for colour in COLOURS:
        write(GAME, colour, candy(colour))
    write(GAME, "Gems", gems())
    write(GAME, "NStar", gold_star())
    write(TILE, "RocketHorizontal", rocket(False))
    write(TILE, "RocketVertical", rocket(True))
    write(TILE, "Bomb", bomb())
    write(TILE, "Firework", firework())
    write(TILE, "Rainbow", rainbow())
    write(TILE, "Selected", selected())
    write(TILE, "BgTile", cell(("#3A1D4F", "#2E1640")))
    write(TILE, "BgTile2", cell(("#46255E", "#381C4C")))
    for asset, scene, time in BACKGROUNDS:
        write(BG, f"seaside-{scene}-{time}#{asset}", SCENES[scene](TIMES[time]))


if __name__ == "__main__":
    main()
