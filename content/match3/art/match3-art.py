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


def candy_defs(colour):
    light, mid, dark, ink = COLOURS[colour]
    return radial("face", light, mid, dark) + radial("deep", mid, dark, ink, cx=".4", cy=".2", r="1")


def candy(colour):
    defs = candy_defs(colour)
    return svg(CELL, CELL, defs, f'<g filter="url(#shadow)">{CANDIES[colour](COLOURS[colour])}</g>')


# ---------------------------------------------------------------------------------------------
# Specials: colourless, each its own silhouette, brighter than any candy.

SPECIAL_DEFS = (radial("body", "#FFFFFF", "#FFF1F6", "#F3BED3") + radial("nose", "#FFB3CE", "#F25C93", "#B02A66")
                + radial("glass", "#D6F6FF", "#52B6F2", "#1B559E") + radial("ball", "#8D6BC2", "#4A2E7A", "#24123F", cx=".35", cy=".3", r=".75")
                + linear("flame", "#FFF6A8", "#FFC23C", "#FF6B5E", vertical=False) + radial("gold", "#FFFBB0", "#FFD23C", "#F09A12")
                + linear("wrap", "#FF9DC0", "#F25C93", "#C93A75"))


def rainbow_shine_body():
    return ('<path d="M30 50C34 36 46 26 60 24" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".75"/>'
            + sparkle(100, 30, 8, "#fff") + sparkle(26, 96, 5, "#FFF6A8"))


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


def rainbow(shine=True):
    """A swirled ball of the six candy colours: it takes a colour off the board. Without its shine
    the ball can spin under a shine that stays lit from the top left."""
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
            + (rainbow_shine_body() if shine else ""))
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
             + bunting(880, 60) + mood(t) + awning(t) + vbody)
    return bg_svg(defs + vdefs, body)


MOODS = {"day": None, "golden": ("#FF9F5E", .14), "dusk": ("#5A3F96", .22), "morning": ("#FFF6EC", .08)}


def mood(t):
    """The time of day laid over the near things too, so walls and sand follow the sky."""
    for name, times in TIMES.items():
        if times == t and MOODS[name]:
            colour, alpha = MOODS[name]
            return f'<rect y="0" width="{BG_W}" height="{BG_H}" fill="{colour}" opacity="{alpha}"/>'
    return ""


def hut(x, y, wall, trim, w=120, h=170):
    return (f'<g transform="translate({x} {y})">'
            f'<path d="M0 0V{-h}L{w / 2} {-h - 60}L{w} {-h}V0Z" fill="{wall}" stroke="#4A2545" stroke-width="3.5" stroke-linejoin="round"/>'
            + "".join(f'<path d="M{k} 0V{-h}" stroke="{trim}" stroke-width="10" opacity=".55"/>' for k in range(16, int(w), 24))
            + f'<path d="M-8 {-h + 4}L{w / 2} {-h - 64}L{w + 8} {-h + 4}" fill="none" stroke="{trim}" stroke-width="12" stroke-linejoin="round" stroke-linecap="round"/>'
            f'<rect x="{w / 2 - 22}" y="-96" width="44" height="96" rx="10" fill="#FFF6EC" stroke="#4A2545" stroke-width="3"/>'
            f'<circle cx="{w / 2}" cy="{-h + 10}" r="14" fill="#BFE6F7" stroke="#4A2545" stroke-width="3"/></g>')


def promenade(t):
    horizon = 470
    defs, body = sky_and_sea(t, horizon)
    vdefs, vbody = veil(300, 1400)
    sand = ('<path d="M0 {y}Q200 {y1} 400 {y}T{w} {y2}V{h}H0Z" fill="#F6DDB0"/>'.format(y=horizon + 260, y1=horizon + 230, y2=horizon + 250, w=BG_W, h=BG_H)
            + '<path d="M0 {y}Q200 {y1} 400 {y}T{w} {y2}" fill="none" stroke="#FFFFFF" stroke-width="8" opacity=".7"/>'.format(y=horizon + 262, y1=horizon + 232, y2=horizon + 252, w=BG_W))
    huts = "".join(hut(x, 1240, wall, trim) for x, (wall, trim) in zip(range(-10, BG_W, 128),
                   [("#FFF6EC", "#F25C93"), ("#FFF6EC", "#52B6F2"), ("#FFF6EC", "#FFC23C"), ("#FFF6EC", "#3CC9A0"), ("#FFF6EC", "#7B4BB7"), ("#FFF6EC", "#FF6B5E")]))
    umbrellas = "".join(f'<g transform="translate({x} {y})"><path d="M0 0V-110" stroke="#4A2545" stroke-width="5"/>'
                        f'<path d="M-70 -100Q0 -160 70 -100Z" fill="{c}" stroke="#4A2545" stroke-width="3.5"/>'
                        f'<path d="M-24 -100Q0 -150 24 -100M0 -144V-100" fill="none" stroke="#FFF6EC" stroke-width="6" opacity=".8"/></g>'
                        for x, y, c in ((110, 880, "#F25C93"), (620, 940, "#52B6F2"), (380, 1000, "#FFC23C")))
    shells = "".join(f'<path d="M{x} {y}q12 -22 24 0z" fill="#FFD9E4" stroke="#C93A75" stroke-width="2.5"/>' for x, y in ((60, 1480), (300, 1540), (520, 1500), (680, 1580)))
    body += (boat(560, horizon + 60, .6, "#3CC9A0", "#F25C93") + sand + umbrellas + huts
             + f'<rect y="1240" width="{BG_W}" height="{BG_H - 1240}" fill="#F0D2A0"/>' + shells
             + bunting(760, 50) + mood(t) + awning(t) + vbody)
    return bg_svg(defs + vdefs, body)


def pier(t):
    horizon = 520
    defs, body = sky_and_sea(t, horizon)
    vdefs, vbody = veil(300, 1400)
    land = t[6]
    deck_y = 1180
    legs = "".join(f'<rect x="{x}" y="{horizon + 120}" width="16" height="{deck_y - horizon - 100}" fill="#8A5A7A" stroke="#4A2545" stroke-width="3"/>' for x in range(20, BG_W, 110))
    wheel_c = (560, 330)
    spokes = "".join(f'<path d="M{wheel_c[0]} {wheel_c[1]}L{wheel_c[0] + 150 * math.cos(math.radians(a)):.1f} {wheel_c[1] + 150 * math.sin(math.radians(a)):.1f}" stroke="#FFF6EC" stroke-width="5"/>' for a in range(0, 360, 30))
    cars = "".join(f'<g transform="translate({wheel_c[0] + 150 * math.cos(math.radians(a)):.1f} {wheel_c[1] + 150 * math.sin(math.radians(a)):.1f})"><path d="M-16 0h32l-4 20h-24z" fill="{c}" stroke="#4A2545" stroke-width="3"/></g>'
                   for a, c in zip(range(0, 360, 60), ["#F25C93", "#52B6F2", "#FFC23C", "#3CC9A0", "#7B4BB7", "#FF6B5E"]))
    wheel = (f'<circle cx="{wheel_c[0]}" cy="{wheel_c[1]}" r="150" fill="none" stroke="#F25C93" stroke-width="10"/>{spokes}{cars}'
             f'<circle cx="{wheel_c[0]}" cy="{wheel_c[1]}" r="18" fill="#FFC23C" stroke="#4A2545" stroke-width="4"/>'
             f'<path d="M{wheel_c[0] - 90} {horizon + 130}L{wheel_c[0]} {wheel_c[1]}L{wheel_c[0] + 90} {horizon + 130}" fill="none" stroke="#FFF6EC" stroke-width="10" stroke-linejoin="round"/>')
    deck = (f'<rect y="{deck_y}" width="{BG_W}" height="{BG_H - deck_y}" fill="{land}"/>'
            + "".join(f'<path d="M{x} {deck_y}V{BG_H}" stroke="{t[7]}" stroke-width="3" opacity=".6"/>' for x in range(0, BG_W, 50)))
    kiosk = ('<g transform="translate(520 1180)"><rect x="0" y="-150" width="170" height="150" fill="#FFF6EC" stroke="#4A2545" stroke-width="4"/>'
             '<rect x="20" y="-110" width="130" height="60" rx="8" fill="#BFE6F7" stroke="#4A2545" stroke-width="3"/>'
             + "".join(f'<path d="M{x} -150h{17}v34q-8.5 12 -17 0z" fill="{"#F25C93" if k % 2 == 0 else "#FFF6EC"}" stroke="#4A2545" stroke-width="2"/>' for k, x in enumerate(range(0, 170, 17)))
             + '<circle cx="85" cy="-190" r="34" fill="#FFD9E4" stroke="#4A2545" stroke-width="4"/><path d="M85 -156V-100" stroke="#4A2545" stroke-width="6"/>'
             '<path d="M68 -196q17 -16 34 0" fill="none" stroke="#F25C93" stroke-width="6" stroke-linecap="round"/></g>')
    body += (wheel + legs + f'<rect y="{horizon + 110}" width="{BG_W}" height="22" fill="#A0643A" stroke="#4A2545" stroke-width="3"/>'
             + quay(deck_y, t) + deck + kiosk + lamp(120, 1400) + lamp(420, 1400) + planter(260, 1560) + bunting(700, 70) + mood(t) + awning(t) + vbody)
    return bg_svg(defs + vdefs, body)


def cove(t):
    horizon = 500
    defs, body = sky_and_sea(t, horizon)
    vdefs, vbody = veil(300, 1400)
    cliff = ('<path d="M0 260Q80 240 140 300Q190 360 170 460Q150 560 220 640Q260 720 200 900V1624H0Z" fill="#D9B08A" stroke="#4A2545" stroke-width="4"/>'
             '<path d="M0 300Q60 290 110 330Q150 380 130 480Q116 560 160 640" fill="none" stroke="#B98352" stroke-width="8" stroke-linecap="round"/>'
             '<path d="M0 250Q70 228 130 270Q110 240 60 238Z" fill="#7FBF6A" stroke="#2C6E45" stroke-width="3"/>'
             '<path d="M750 400Q700 392 676 430Q652 470 668 520Q686 570 660 610Q630 660 664 720Q700 780 660 860V1624H750Z" fill="#CFA27C" stroke="#4A2545" stroke-width="4"/>'
             '<path d="M750 440Q716 440 700 470Q690 500 704 540M716 640Q696 690 716 740" fill="none" stroke="#B98352" stroke-width="7" stroke-linecap="round"/>'
             '<path d="M750 392Q706 380 678 420Q712 404 750 410Z" fill="#7FBF6A" stroke="#2C6E45" stroke-width="3"/>'
             '<path d="M690 430q-10 -26 6 -40q6 20 -6 40z" fill="#5FBF52" stroke="#2C6E45" stroke-width="2.5"/>')
    cottage = ('<g transform="translate(40 250)"><path d="M0 0V-70L40 -104L80 -70V0Z" fill="#FFF6EC" stroke="#4A2545" stroke-width="3.5" stroke-linejoin="round"/>'
               '<path d="M-6 -66L40 -108L86 -66" fill="none" stroke="#F25C93" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'
               '<rect x="28" y="-40" width="24" height="40" rx="5" fill="#8A5A7A" stroke="#4A2545" stroke-width="3"/><rect x="8" y="-58" width="16" height="16" rx="3" fill="#BFE6F7" stroke="#4A2545" stroke-width="2.5"/></g>')
    beach = ('<path d="M0 1200Q375 1120 750 1200V1624H0Z" fill="#F6DDB0"/>'
             '<path d="M0 1200Q375 1120 750 1200" fill="none" stroke="#fff" stroke-width="10" opacity=".8"/>')
    pools = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{rx * .35:.0f}" fill="#8FD3F7" stroke="#C98B5E" stroke-width="5"/>' for x, y, rx in ((180, 1420, 80), (560, 1500, 64)))
    rocks = "".join(f'<path d="M{x - 40} {y}Q{x - 30} {y - 46} {x} {y - 50}Q{x + 36} {y - 40} {x + 42} {y}Z" fill="#B9A0C2" stroke="#4A2545" stroke-width="3.5"/>' for x, y in ((330, 1300), (650, 1360), (80, 1560)))
    starfish = f'<path d="{star_points(420, 1560, 26, 11)}" fill="#FF9A8F" stroke="#B02A3A" stroke-width="3" stroke-linejoin="round"/>'
    body += (boat(380, horizon + 90, .7, "#FFF6EC", "#52B6F2") + cliff + cottage + beach + pools + rocks + starfish
             + mood(t) + awning(t) + vbody)
    return bg_svg(defs + vdefs, body)


BACKGROUNDS = [  # (asset id, scene, time of day), in the order the board draws them from
    (21005, "harbour", "day"), (21003, "harbour", "golden"), (21006, "harbour", "dusk"), (22367, "harbour", "morning"),
    (21080, "promenade", "day"), (21093, "promenade", "golden"), (21078, "promenade", "dusk"), (21063, "promenade", "morning"),
    (21054, "pier", "day"), (21055, "pier", "golden"), (21052, "pier", "dusk"),
    (21051, "cove", "day"), (21057, "cove", "golden"), (21040, "cove", "morning"),
]
SCENES = {"harbour": harbour, "promenade": promenade, "pier": pier, "cove": cove}



# ---------------------------------------------------------------------------------------------
# Rigs: board pieces that animate are cut-out rigs over parts drawn here. Rig units are the
# pixels of the 128 cell (a renderer's `scale` of 0.01 fits one to a 1.28 world-unit cell), y up,
# the root at the cell's centre.

RIGS = os.path.join(ROOT, "content", "rigs")


class Rig:
    def __init__(self, name, comment):
        self.name, self.comment = name, comment
        self.bones = [("root", None, (0, 0), None)]
        self.slots, self.pictures, self.skins, self.anims, self.parts = [], [], [], [], {}

    def bone(self, name, parent="root", at=(0, 0), scale=None):
        self.bones.append((name, parent, at, scale))
        return self

    def part(self, slot, name, svgtext, size, at=(0, 0), bone="body", show=True, color=None):
        """A picture in a slot of its own (made on first use), drawn back to front in call order."""
        # A skin can only fill a slot with the attachment the slot shows, so each variant of a
        # part (one per colour, per layer) stands in a slot of its own, next to its siblings.
        taken = [s for s in self.slots if s[0] == slot]
        if taken and taken[0][2] != name:
            slot = f"{slot}-{name}"
        if slot not in [s[0] for s in self.slots]:
            self.slots.append((slot, bone, name if show else None, color))
        self.pictures.append((name, slot, at, size))
        self.parts[name] = svgtext
        return self

    def skin(self, name, *entries, include=()):
        self.skins.append((name, list(include), list(entries)))
        return self

    def anim(self, name, length, *lines):
        self.anims.append((name, length, lines))
        return self

    def text(self):
        out = [f"# {line}" for line in self.comment.strip().split("\n")]
        out += [f"rig {self.name}", ""]
        for name, parent, (x, y), scale in self.bones:
            out.append(f"bone {name}" + (f" parent={parent} at={x:g},{y:g}" if parent else "")
                       + (f" scale={scale[0]:g},{scale[1]:g}" if scale else ""))
        out.append("")
        for slot, bone, show, color in self.slots:
            out.append(f"slot {slot} bone={bone}" + (f" show={show}" if show else "") + (f" color={color}" if color else ""))
        out.append("")
        for name, slot, (x, y), (w, h) in self.pictures:
            out.append(f"picture {name} slot={slot} at={x:g},{y:g} size={w:g},{h:g}")
        out.append("")
        for name, include, entries in self.skins:
            out.append(f"skin {name}")
            for inc in include:
                out.append(f"  include {inc}")
            if entries:
                out.append("  " + " ".join(entries))
        for name, length, lines in self.anims:
            out.append("")
            out.append(f"animation {name} length={length:g}")
            out += ["  " + line for line in lines]
        return "\n".join(out) + "\n"

    def write(self):
        folder = os.path.join(RIGS, self.name)
        os.makedirs(os.path.join(folder, "parts"), exist_ok=True)
        for old in os.listdir(os.path.join(folder, "parts")):
            if old.endswith(".svg") and old[:-4] not in self.parts:
                os.remove(os.path.join(folder, "parts", old))
        for name, text in self.parts.items():
            write(os.path.join(folder, "parts"), name, text)
        with open(os.path.join(folder, self.name + ".rig"), "w") as f:
            f.write(self.text())


# The moves every board piece shares, keyed on its "body" bone (and "fx" for its glow).
def idle(length=2.4, bone="body", amount=0.025):
    return ("Idle", length, f"scale {bone} 0=1,1 {length / 2:g}={1 + amount:g},{1 - amount:g} {length:g}=1,1 curve=smooth")


def eliminate(name="Eliminate", event="Eliminate", bone="body", length=0.5):
    return (name, length,
            f"scale {bone} 0=1,1 0.08=1.18,0.86 0.18=0.9,1.1 0.3=1.05,0.97 {length:g}=1,1 curve=smooth",
            f"rotate {bone} 0=0 0.1=-8 0.2=6 0.3=-3 {length:g}=0 curve=smooth",
            f"event 0.12={event}")


def recovery(bone="body"):
    """A piece copied to fly to its goal: it pops up, then turns gently while it flies."""
    return [("Recovery", 0.4, f"scale {bone} 0=0.7,0.7 0.16=1.22,1.22 0.28=0.94,0.94 0.4=1,1 curve=smooth",
             "event 0.4=Recovery"),
            ("Recovery_Idle", 1.2, f"rotate {bone} 0=0 0.3=-6 0.9=6 1.2=0 curve=smooth",
             f"scale {bone} 0=1,1 0.6=1.06,1.06 1.2=1,1 curve=smooth")]


def add_anims(rig, *anims):
    for a in anims:
        if isinstance(a, list):
            for b in a:
                rig.anim(*b)
        else:
            rig.anim(*a)
    return rig


def part_svg(w, h, defs, body, shadow=True):
    return svg(w, h, defs, f'<g filter="url(#shadow)">{body}</g>' if shadow else body)


# Cardboard: light, face, shade, outline.
KRAFT = ("#F3D3A4", "#E0A96A", "#BF8144", "#6B3F1C")

# Colour words of the coloured cartons (box, belt), as the rules spell them.
BOX_WORDS = {"Blue": ("lanse", "lanse"), "Green": ("lvse", "lvse"), "Orange": ("chengse", "chengse"),
             "Purple": ("fense", "fense"), "Red": ("hongse", "hognse"), "Yellow": ("huangse", "huangse")}
RAINBOW_WORD = "caise"


def carton_box(c=KRAFT, emblem=None, extra_defs=""):
    """A battered box: a dented lid, a torn flap and a scuffed corner; tape and wrap hide it."""
    light, mid, dark, ink = c
    defs = linear("card", light, mid, dark) + extra_defs
    body = (f'<path d="M14 40L22 112H106L114 40Z" fill="url(#card)" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M8 26L64 20L120 26L116 44L64 50L12 44Z" fill="{light}" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M64 20V50" stroke="{dark}" stroke-width="3"/>'
            # the torn flap and dents
            f'<path d="M84 46L98 66L90 70L96 84" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M84 46L98 66L90 70L96 84L108 80L110 48Z" fill="{dark}" opacity=".55"/>'
            f'<path d="M26 92Q34 86 40 96M30 70l8 4" fill="none" stroke="{ink}" stroke-width="2.5" stroke-linecap="round" opacity=".6"/>'
            f'<path d="M18 30L60 25" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".55"/>')
    if emblem:
        body += emblem
    return part_svg(CELL, CELL, defs, body)


def carton_tape(colour="#F25C93", ink="#7E1746"):
    """The first layer: a tape cross and a patch over the tear."""
    body = (f'<path d="M56 22L72 22L72 112L56 112Z" fill="{colour}" stroke="{ink}" stroke-width="3" stroke-linejoin="round" opacity=".96"/>'
            f'<path d="M16 70L112 64L112 80L17 86Z" fill="{colour}" stroke="{ink}" stroke-width="3" stroke-linejoin="round" opacity=".96"/>'
            f'<path d="M80 44L112 42L114 88L88 90Z" fill="#E0A96A" stroke="#6B3F1C" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M86 54l20 -2M88 66l20 -1" stroke="#BF8144" stroke-width="2.5" stroke-linecap="round"/>'
            f'<path d="M60 26V108M20 74L108 69" stroke="#fff" stroke-width="2.5" stroke-dasharray="6 6" opacity=".6"/>')
    return part_svg(CELL, CELL, "", body, shadow=False)


def carton_wrap(paper="#F6E7C8", twine="#C93A75", ink="#6B3F1C", emblem=None, extra_defs=""):
    """The top layer: brown paper over the whole box, tied with twine and a label."""
    body = (f'<path d="M12 38L20 114H108L116 38Z" fill="{paper}" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M6 24L64 18L122 24L118 44L64 50L10 44Z" fill="{paper}" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M24 48L30 108M100 48L96 108" stroke="{ink}" stroke-width="2" opacity=".25"/>'
            f'<path d="M60 18V114M68 18V114M14 74L114 70M14 82L114 78" stroke="{twine}" stroke-width="4"/>'
            f'<path d="M64 22C50 4 32 10 40 22C46 30 58 26 64 22ZM64 22C78 4 96 10 88 22C82 30 70 26 64 22Z" fill="none" stroke="{twine}" stroke-width="5" stroke-linejoin="round"/>'
            + (f'<circle cx="36" cy="96" r="17" fill="#FFF6EC" stroke="{ink}" stroke-width="2.5"/>{emblem}' if emblem else
               f'<rect x="78" y="88" width="26" height="18" rx="3" fill="#FFF6EC" stroke="{ink}" stroke-width="2.5" transform="rotate(-8 91 97)"/>'
               f'<path d="M82 96h16M83 101h11" stroke="{ink}" stroke-width="2" opacity=".6" transform="rotate(-8 91 97)"/>') +
            '<path d="M16 30L54 26" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".6"/>')
    return part_svg(CELL, CELL, extra_defs, body)


def carton_rig():
    r = Rig("match3-carton", "The parcel blocker: a battered box (\"xiangzi/xiangzi\"), taped up by the first belt skin\n"
            "and gift-wrapped by the second; each hit tears one layer away.")
    r.bone("body")
    r.part("box", "box", carton_box(), (CELL, CELL))
    r.part("belt1", "tape", carton_tape(), (CELL, CELL))
    r.part("belt2", "wrap", carton_wrap(), (CELL, CELL))
    r.skin("xiangzi/xiangzi", "box").skin("Belt_01/Belt_01", "tape").skin("Belt_02/Belt_02", "wrap")
    r.skin("default", include=["xiangzi/xiangzi", "Belt_01/Belt_01", "Belt_02/Belt_02"])
    add_anims(r, idle(), eliminate(), recovery())
    r.write()
    return r


def mixed_carton_rig():
    r = Rig("match3-mixedcarton", "The coloured parcel: a box of one candy colour (\"xiangzi/xiangzi_<colour word>\") that only\n"
            "matches of its colour wear down next to it; two belt skins of that colour cover it.")
    r.bone("body")
    words = dict(BOX_WORDS)
    words["Rainbow"] = (RAINBOW_WORD, RAINBOW_WORD)
    for colour, (box, belt) in words.items():
        c = COLOURS.get(colour, ("#FFE0F0", "#F7A8D0", "#C77DB8", "#5E2A6E"))
        mark = (f'<g transform="translate(36 96) scale(.3) translate(-64 -64)">{CANDIES[colour](COLOURS[colour])}</g>'
                if colour in CANDIES else sparkle(36, 96, 13, "#F25C93"))
        cd = candy_defs(colour) if colour in CANDIES else ""
        r.part("box", f"box-{box}", carton_box(c, extra_defs=cd, emblem=f'<circle cx="36" cy="96" r="17" fill="#FFF6EC" stroke="{c[3]}" stroke-width="2.5"/>' + mark), (CELL, CELL))
        r.part("belt1", f"tape-{belt}", carton_tape("#FFF6EC", c[3]), (CELL, CELL))
        r.part("belt2", f"wrap-{belt}", carton_wrap(c[0], c[2], c[3], mark, cd), (CELL, CELL))
    for colour, (box, belt) in words.items():
        r.skin(f"xiangzi/xiangzi_{box}", f"box-{box}")
        r.skin(f"Belt_01/Belt_{belt}_01", f"tape-{belt}")
        r.skin(f"Belt_02/Belt_{belt}_02", f"wrap-{belt}")
    r.skin("default", include=["xiangzi/xiangzi_hongse", "Belt_01/Belt_hognse_01", "Belt_02/Belt_hognse_02"])
    add_anims(r, idle(), eliminate(), recovery())
    r.write()
    return r


def carving_part(stage):
    """A carved shell in pale stone: whole, cracked, then split with a chip gone."""
    defs = linear("stone", "#FFFFFF", "#E9E1F0", "#B9A8C8")
    shell = ('<path d="M64 14C96 14 116 44 116 74C116 96 100 110 64 112C28 110 12 96 12 74C12 44 32 14 64 14Z" fill="url(#stone)" stroke="#5E4A72" stroke-width="4"/>'
             '<path d="M64 108V22M44 106L34 30M84 106L94 30M26 100L16 60M102 100L112 60" fill="none" stroke="#9A88AE" stroke-width="3" stroke-linecap="round"/>'
             '<rect x="40" y="102" width="48" height="16" rx="6" fill="#D5C8E0" stroke="#5E4A72" stroke-width="3.5"/>'
             '<path d="M30 40Q44 22 62 20" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>')
    cracks = ""
    if stage >= 2:
        cracks += '<path d="M70 16L62 40L74 52L60 74L68 92" fill="none" stroke="#4A2545" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"/>'
    if stage >= 3:
        cracks += ('<path d="M14 66L34 70L30 86L46 96" fill="none" stroke="#4A2545" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"/>'
                   '<path d="M94 22L114 50L100 56Z" fill="#6F5B84" stroke="#4A2545" stroke-width="3" stroke-linejoin="round"/>'
                   '<path d="M104 96l10 6M20 30l-6 -6" stroke="#9A88AE" stroke-width="3" stroke-linecap="round"/>')
    return part_svg(CELL, CELL, defs, shell + cracks)


def carving_rig():
    r = Rig("match3-carving", "The carved stone shell: whole (\"shixiang01\"), cracked (\"shixiang02\") and split (\"shixiang03\").")
    r.bone("body")
    for k in (1, 2, 3):
        r.part("stone", f"stone{k}", carving_part(k), (CELL, CELL))
        r.skin(f"shixiang0{k}/shixiang0{k}", f"stone{k}")
    r.skin("default", include=["shixiang01/shixiang01"])
    add_anims(r, idle(), eliminate(), recovery())
    r.write()
    return r


import re


def compose(*parts, w=CELL, h=CELL):
    """One picture of several parts stacked, each part's ids made its own: goal icons are the
    rig's pieces in their fullest skin, drawn flat."""
    inner = []
    for k, text in enumerate(parts):
        body = re.sub(r'id="([^"]+)"', lambda m: f'id="p{k}-{m.group(1)}"', text)
        body = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#p{k}-{m.group(1)})', body)
        m = re.match(r'<svg [^>]*width="([\d.]+)" height="([\d.]+)"[^>]*>', body)
        pw, ph = float(m.group(1)), float(m.group(2))
        body = body[m.end():body.rindex("</svg>")]
        k = min(1, w / pw, h / ph)
        inner.append(f'<svg x="{(w - pw * k) / 2:g}" y="{(h - ph * k) / 2:g}" width="{pw * k:g}" height="{ph * k:g}" viewBox="0 0 {pw:g} {ph:g}" overflow="visible">{body}</svg>')
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{"".join(inner)}</svg>\n'


def zoom(text, k, cx=64, cy=64):
    """The same picture with its drawing scaled by k about (cx, cy): small pieces made icon-sized."""
    head = text.index("</defs>") + len("</defs>") if "</defs>" in text else text.index(">") + 1
    tail = text.rindex("</svg>")
    return text[:head] + f'<g transform="translate({cx} {cy}) scale({k}) translate({-cx} {-cy})">' + text[head:tail] + "</g>" + text[tail:]


def icon(name, *parts):
    write(GAME, name, compose(*parts))


# Covers: they lie over the candy, so they leave its middle readable.

def chain_part(second):
    """One chain across the cell: the first belt runs corner to corner, the second the other way."""
    steel = ('#F4F6FA', '#B9C2D3', '#7D879C', '#3A4256')
    links = ""
    n = 7
    for i in range(n):
        t = (i + .5) / n
        x, y = 10 + t * 108, 10 + t * 108
        if second:
            x = 128 - x
        angle = (45 if not second else -45) + (90 if i % 2 else 0)
        links += (f'<g transform="translate({x:.1f} {y:.1f}) rotate({angle})">'
                  f'<rect x="-13" y="-7.5" width="26" height="15" rx="7.5" fill="none" stroke="{steel[3]}" stroke-width="8"/>'
                  f'<rect x="-13" y="-7.5" width="26" height="15" rx="7.5" fill="none" stroke="url(#steel)" stroke-width="4.5"/></g>')
    lock = ('' if second else
            '<g transform="translate(64 66)"><path d="M-9 -8v-6a9 9 0 0 1 18 0v6" fill="none" stroke="#3A4256" stroke-width="5"/>'
            '<rect x="-14" y="-9" width="28" height="24" rx="6" fill="url(#lock)" stroke="#8A4A08" stroke-width="3.5"/>'
            '<circle cx="0" cy="1" r="3.5" fill="#8A4A08"/><path d="M0 2v6" stroke="#8A4A08" stroke-width="3"/></g>')
    defs = linear("steel", steel[0], steel[1], steel[2]) + linear("lock", "#FFF3A8", "#FFC23C", "#F09A12")
    return part_svg(CELL, CELL, defs, links + lock)


def chain_rig():
    r = Rig("match3-chain", "The chain cover: two crossed chains (\"Belt_01\", \"Belt_02\"), the padlock on the last;\n"
            "a hit snaps one.")
    r.bone("body")
    r.part("belt1", "chain1", chain_part(True), (CELL, CELL))
    r.part("belt2", "chain2", chain_part(False), (CELL, CELL))
    r.skin("Belt_01/Belt_01", "chain1").skin("Belt_02/Belt_02", "chain2")
    r.skin("default", include=["Belt_01/Belt_01", "Belt_02/Belt_02"])
    add_anims(r, idle(amount=0.015), eliminate())
    r.write()
    return r


def ice_part(kind):
    """Ice over a candy: a whole block, or the cracked outer shell and its inner core."""
    defs = ('<linearGradient id="ice" x1="0" y1="0" x2="1" y2="1"><stop stop-color="#F2FDFF" stop-opacity=".85"/>'
            '<stop offset=".5" stop-color="#A8E4FA" stop-opacity=".55"/><stop offset="1" stop-color="#62B8E8" stop-opacity=".75"/></linearGradient>')
    if kind == "complete":
        body = ('<rect x="6" y="6" width="116" height="116" rx="18" fill="url(#ice)" stroke="#2F7FB8" stroke-width="4"/>'
                '<rect x="14" y="14" width="100" height="100" rx="12" fill="none" stroke="#fff" stroke-width="3" opacity=".7"/>'
                '<path d="M20 44L44 20M20 66L66 20M96 110L110 96" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".8"/>'
                + sparkle(98, 26, 8) + sparkle(26, 100, 5))
    elif kind == "outside":
        body = ('<path d="M6 24Q6 6 24 6H104Q122 6 122 24V104Q122 122 104 122H24Q6 122 6 104Z M22 22V106H106V22Z" fill="url(#ice)" fill-rule="evenodd" stroke="#2F7FB8" stroke-width="4"/>'
                '<path d="M30 6L40 22L28 30M122 70L106 64L112 50M60 122L66 106L80 112" fill="none" stroke="#2F7FB8" stroke-width="3.5" stroke-linejoin="round"/>'
                '<path d="M16 40L36 16" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".8"/>')
    else:
        body = ('<path d="M22 22H106V106H22Z" fill="url(#ice)" opacity=".6"/>'
                '<path d="M22 50L52 60L64 40L84 62L106 54M60 106L64 80L90 88" fill="none" stroke="#fff" stroke-width="3" stroke-linejoin="round" opacity=".9"/>'
                '<path d="M40 34L56 30L62 44Z" fill="#fff" opacity=".5"/>')
    return part_svg(CELL, CELL, defs, body, shadow=False)


def ice_rig():
    r = Rig("match3-ice", "The ice cover: a whole block (\"Ice_Complete\"), then a cracked shell (\"Ice_Half/Ice_Outside\")\n"
            "over its cracked core (\"Ice_Half/Ice_in\", which may stand on a second renderer).")
    r.bone("body")
    r.part("inner", "ice-in", ice_part("in"), (CELL, CELL))
    r.part("outer", "ice-outside", ice_part("outside"), (CELL, CELL))
    r.part("whole", "ice-complete", ice_part("complete"), (CELL, CELL))
    r.skin("Ice_Complete/Ice_Complete", "ice-complete").skin("Ice_Half/Ice_Outside", "ice-outside").skin("Ice_Half/Ice_in", "ice-in")
    r.skin("default", include=["Ice_Complete/Ice_Complete"])
    add_anims(r, idle(amount=0.01), eliminate())
    r.write()
    return r


def balloon_part():
    defs = ('<radialGradient id="skin" cx=".32" cy=".28" r=".8"><stop stop-color="#FFF0F6" stop-opacity=".6"/>'
            '<stop offset=".6" stop-color="#FFB3CE" stop-opacity=".22"/><stop offset="1" stop-color="#F25C93" stop-opacity=".55"/></radialGradient>')
    body = ('<path d="M64 112l-8 10h16z" fill="#F25C93" stroke="#96205A" stroke-width="3" stroke-linejoin="round"/>'
            '<ellipse cx="64" cy="60" rx="56" ry="54" fill="url(#skin)" stroke="#C93A75" stroke-width="4"/>'
            '<path d="M28 42C32 26 46 14 62 12" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity=".85"/>'
            '<circle cx="30" cy="58" r="4" fill="#fff" opacity=".7"/>')
    return part_svg(CELL, CELL, defs, body)


def balloon_rig():
    r = Rig("match3-balloon", "The balloon cover: a rosy bubble round the candy; a hit pops it.")
    r.bone("body")
    r.part("balloon", "balloon", balloon_part(), (CELL, CELL))
    r.skin("default", "balloon")
    add_anims(r, idle(length=2, amount=0.04),
              ("Eliminate", 0.35, "scale body 0=1,1 0.12=1.25,1.25 0.35=1.6,1.6 curve=smooth",
               "color balloon 0=#FFFFFFFF 0.12=#FFFFFFFF 0.35=#FFFFFF00", "event 0.12=Eliminate"), recovery())
    r.write()
    return r


def cloud_part(puff=1.0):
    defs = linear("cloud", "#FFFFFF", "#F3EEFA", "#D8CCEA")
    body = ('<path d="M22 98C6 98 4 74 20 70C14 50 36 38 50 48C54 26 86 22 92 44C110 38 124 56 114 72C128 80 120 100 104 98Z" '
            'fill="url(#cloud)" stroke="#8A78C0" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M30 66C32 56 42 52 50 56M62 46C66 38 78 36 84 44" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>'
            '<circle cx="48" cy="82" r="4" fill="#8A78C0" opacity=".6"/><circle cx="80" cy="82" r="4" fill="#8A78C0" opacity=".6"/>'
            '<path d="M58 90q6 5 12 0" fill="none" stroke="#8A78C0" stroke-width="3" stroke-linecap="round" opacity=".6"/>')
    return part_svg(CELL, CELL, defs, f'<g transform="translate(64 70) scale({puff}) translate(-64 -70)">{body}</g>')


def cloud_rig():
    r = Rig("match3-cloud", "The cloud cover: a soft cloud that hides its cell and spreads one cell a move.")
    r.bone("body")
    r.part("cloud", "cloud", cloud_part(), (CELL, CELL))
    r.skin("default", "cloud")
    add_anims(r, idle(length=3, amount=0.03),
              ("Eliminate", 0.4, "scale body 0=1,1 0.1=1.15,0.9 0.4=1.5,1.5 curve=smooth", "color cloud 0=#FFFFFFFF 0.1=#FFFFFFFF 0.4=#FFFFFF00",
               "event 0.1=Eliminate"),
              ("Spread", 0.4, "scale body 0=0.2,0.2 0.25=1.12,1.12 0.4=1,1 curve=smooth"))
    r.write()
    return r


def unbreakable(hole):
    if hole:
        defs = radial("pit", "#2A1232", "#3E1D4A", "#6A4478", cx=".5", cy=".55", r=".6")
        body = ('<rect x="6" y="6" width="116" height="116" rx="22" fill="#B9A0C2" stroke="#4A2545" stroke-width="4"/>'
                '<rect x="20" y="20" width="88" height="88" rx="16" fill="url(#pit)" stroke="#4A2545" stroke-width="3"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#8A7198" stroke="#4A2545" stroke-width="2"/>' for x, y in ((13, 13), (115, 13), (13, 115), (115, 115)))
                + '<path d="M14 30V18Q14 14 18 14H40" fill="none" stroke="#fff" stroke-width="3.5" stroke-linecap="round" opacity=".7"/>')
    else:
        defs = linear("stone", "#E9DDF0", "#B9A0C2", "#8A7198")
        bricks = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="30" rx="6" fill="url(#stone)" stroke="#4A2545" stroke-width="3.5"/>'
                         for x, y, w in ((6, 8, 56), (66, 8, 56), (6, 42, 34), (44, 42, 56), (104, 42, 18), (6, 76, 56), (66, 76, 56)))
        body = (bricks + '<path d="M12 16H54M72 16H114M50 50H92M12 84H54M72 84H114" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".6"/>'
                '<rect x="6" y="108" width="116" height="12" rx="5" fill="#6E5780" stroke="#4A2545" stroke-width="3"/>')
    return part_svg(CELL, CELL, defs, body)


# Collectables.

def coin_star():
    defs = radial("gold", "#FFFBB0", "#FFD23C", "#F09A12")
    body = ('<circle cx="64" cy="68" r="48" fill="#B86A0E"/><circle cx="64" cy="64" r="48" fill="url(#gold)" stroke="#8A4A08" stroke-width="4"/>'
            '<circle cx="64" cy="64" r="36" fill="none" stroke="#FFF3A8" stroke-width="3.5"/>'
            f'<path d="{star_points(64, 66, 24, 11)}" fill="#FFB21F" stroke="#8A4A08" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M30 50C34 36 46 26 60 24" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".8"/>' + sparkle(100, 30, 8))
    return part_svg(CELL, CELL, defs, body)


def coin_heart():
    defs = radial("gold", "#FFFBB0", "#FFD23C", "#F09A12")
    body = ('<ellipse cx="64" cy="70" rx="46" ry="48" fill="#B86A0E"/><ellipse cx="64" cy="64" rx="46" ry="48" fill="url(#gold)" stroke="#8A4A08" stroke-width="4"/>'
            '<ellipse cx="64" cy="64" rx="34" ry="36" fill="none" stroke="#FFF3A8" stroke-width="3.5"/>'
            '<path d="M64 86C48 76 40 66 42 56C44 46 56 44 64 54C72 44 84 46 86 56C88 66 80 76 64 86Z" fill="#FFB21F" stroke="#8A4A08" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M30 50C34 36 46 26 60 24" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".8"/>')
    return part_svg(CELL, CELL, defs, body)


def perfume_part():
    defs = (radial("glass", "#FFE6F0", "#F7A8CB", "#D9609A", cx=".35", cy=".35", r=".8") + linear("cap", "#FFF3A8", "#FFC23C", "#E8901A"))
    body = ('<path d="M22 28Q12 26 14 38" fill="none" stroke="#7B4BB7" stroke-width="4" stroke-linecap="round"/>'
            '<circle cx="16" cy="44" r="9" fill="#A764F0" stroke="#3D1470" stroke-width="3"/>'
            '<path d="M52 32H76V44H52Z" fill="url(#cap)" stroke="#8A4A08" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M46 20H82L78 32H50Z" fill="url(#cap)" stroke="#8A4A08" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M34 40H94Q110 40 110 60V100Q110 116 94 116H34Q18 116 18 100V60Q18 40 34 40Z" fill="url(#glass)" stroke="#96205A" stroke-width="4"/>'
            '<path d="M24 80H104V100Q104 110 94 110H34Q24 110 24 100Z" fill="#F25C93" opacity=".55"/>'
            '<path d="M64 62l6 12 13 2-9 9 2 13-12-6-12 6 2-13-9-9 13-2z" fill="#FFF6EC" stroke="#96205A" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M30 54V92" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".75"/>' + sparkle(100, 30, 7))
    return part_svg(CELL, CELL, defs, body)


def perfume_rig():
    r = Rig("match3-perfume", "The perfume bottle that comes down to be collected; \"Eliminate\" is its spritz as it goes.")
    r.bone("body")
    r.part("bottle", "bottle", perfume_part(), (CELL, CELL))
    r.skin("default", "bottle")
    add_anims(r, idle(), eliminate(length=0.6), recovery())
    r.write()
    return r


def diamond_gem():
    return gems()


# Floor layers under the pieces.

def floor_part(kind):
    if kind.startswith("Board"):
        n = {"Board": 1, "Board2": 2, "Board3": 3}[kind]
        tones = {1: ("#FBE3C4", "#F0C89A", "#B98352"), 2: ("#F4C894", "#E0A96A", "#9E6A3A"), 3: ("#E0A96A", "#C98B52", "#7E4E26")}[n]
        defs = linear("wood", tones[0], tones[1], tones[1])
        planks = "".join(f'<path d="M8 {y}H120" stroke="{tones[2]}" stroke-width="3" opacity=".7"/>' for y in (38, 66, 94))
        joints = "".join(f'<path d="M{x} {y}v28" stroke="{tones[2]}" stroke-width="3" opacity=".7"/>' for x, y in ((44, 10), (90, 38), (30, 66), (76, 94)))
        studs = "" if n < 2 else "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="{tones[2]}"/>' for x, y in ((18, 24), (110, 52), (54, 80), (100, 108)))
        trim = "" if n < 3 else f'<rect x="14" y="14" width="100" height="100" rx="10" fill="none" stroke="{tones[2]}" stroke-width="4" stroke-dasharray="10 6" opacity=".7"/>'
        body = (f'<rect x="4" y="4" width="120" height="120" rx="14" fill="url(#wood)" stroke="{tones[2]}" stroke-width="4"/>{planks}{joints}{studs}{trim}'
                '<path d="M12 12H60" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".6"/>')
        return part_svg(CELL, CELL, defs, body, shadow=False)
    if kind.startswith("Grass"):
        thick = kind == "Grass2"
        defs = linear("lawn", "#C8F29A" if not thick else "#9EDC6E", "#8AD66A" if not thick else "#5FBF52", "#5FB04E" if not thick else "#3C8F3E")
        blades = "".join(f'<path d="M{x} {y}l-4 -10l6 6l2 -12l4 12l6 -6l-4 10z" fill="{"#3C8F3E" if thick else "#5FB04E"}"/>'
                         for x, y in ((22, 36), (60, 26), (96, 40), (36, 72), (80, 68), (24, 106), (64, 104), (104, 100)))
        flowers = "" if not thick else "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#FFF6EC"/><circle cx="{x}" cy="{y}" r="2" fill="#FFC23C"/>' for x, y in ((46, 48), (92, 84), (30, 88)))
        body = (f'<rect x="4" y="4" width="120" height="120" rx="18" fill="url(#lawn)" stroke="#2C6E45" stroke-width="4"/>{blades}{flowers}')
        return part_svg(CELL, CELL, defs, body, shadow=False)
    if kind == "Cotton":
        defs = linear("wool", "#FFFFFF", "#F4EAFB", "#D6C2EA")
        puffs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#wool)" stroke="#7E5E96" stroke-width="4"/>'
                        for x, y, r in ((36, 40, 26), (84, 36, 28), (28, 86, 26), (70, 80, 32), (102, 90, 22), (60, 54, 22)))
        return part_svg(CELL, CELL, defs, puffs + '<path d="M24 34Q30 24 42 24M72 28Q80 20 92 24" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round"/>', shadow=False)
    if kind == "Rug":
        defs = linear("rug", "#FFB3CE", "#F7779F", "#E04384")
        body = ('<rect x="4" y="4" width="120" height="120" rx="16" fill="url(#rug)" stroke="#96205A" stroke-width="4"/>'
                '<rect x="16" y="16" width="96" height="96" rx="10" fill="none" stroke="#FFF6EC" stroke-width="4" stroke-dasharray="8 6"/>'
                '<path d="M64 40L88 64L64 88L40 64Z" fill="#FFC23C" stroke="#96205A" stroke-width="3"/>')
        return part_svg(CELL, CELL, defs, body, shadow=False)


FLOOR_SKINS = {"Board": "Floor_01/Floor_01", "Board2": "Floor_02/Floor_02", "Board3": "Floor_03/Floor_03",
               "Grass": "Floor_02/GrassLand02", "Grass2": "Floor_01/GrassLand01"}


def floor_rig():
    r = Rig("match3-floor", "The floor layers under the pieces: boards worn down plank by plank and lawns, one skin each.")
    r.bone("body")
    for kind, skin in FLOOR_SKINS.items():
        r.part("floor", f"floor-{kind.lower()}", floor_part(kind), (CELL, CELL))
        r.skin(skin, f"floor-{kind.lower()}")
    r.skin("default", include=["Floor_01/Floor_01"])
    add_anims(r, ("Idle", 3, "scale body 0=1,1 3=1,1"), eliminate(), recovery())
    r.write()
    return r


# Blockers with their own play.

def hairdryer_part(colour):
    light, mid, dark, ink = COLOURS[colour]
    defs = linear("shell", light, mid, dark) + linear("grip", "#FFF6EC", "#F3DCE6", "#D9B8C8")
    # faces left: the nozzle points to -x; the rules turn the whole piece for the other facings
    body = (f'<path d="M64 70L76 116Q78 122 72 122H60Q54 122 55 116L50 76Z" fill="url(#grip)" stroke="#4A2545" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M20 34H62V70H20Q10 70 10 60V44Q10 34 20 34Z" fill="url(#shell)" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="80" cy="52" r="38" fill="url(#shell)" stroke="{ink}" stroke-width="4"/>'
            f'<circle cx="80" cy="52" r="24" fill="#FFF6EC" stroke="{ink}" stroke-width="3.5"/>'
            f'<path d="M80 34V70M62 52H98M67 39L93 65M93 39L67 65" stroke="{dark}" stroke-width="3" stroke-linecap="round" opacity=".5"/>'
            f'<circle cx="80" cy="52" r="6" fill="{mid}" stroke="{ink}" stroke-width="2.5"/>'
            f'<rect x="4" y="38" width="10" height="28" rx="4" fill="{dark}" stroke="{ink}" stroke-width="3"/>'
            '<path d="M54 24Q68 14 88 16" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".7"/>')
    return part_svg(CELL, CELL, defs, body)


def wind_part():
    body = ('<path d="M120 40Q70 30 20 44M124 64Q70 60 8 64M120 88Q70 98 20 84" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" opacity=".85"/>'
            '<path d="M120 40Q70 30 20 44M124 64Q70 60 8 64M120 88Q70 98 20 84" fill="none" stroke="#52B6F2" stroke-width="3" stroke-linecap="round"/>')
    return part_svg(CELL, CELL, "", body, shadow=False)


def hairdryer_rig():
    r = Rig("match3-hairdryer", "The hairdryer: a skin per candy colour it collects; it shakes as each candy lands\n"
            "(\"Eliminate\"), hums when full (\"Attack_Idle\") and blows its line at \"Eff_wind_Start\" in \"Attack\".")
    r.bone("body").bone("wind", "body", (-70, 0))
    for colour in COLOURS:
        r.part("dryer", f"dryer-{colour.lower()}", hairdryer_part(colour), (CELL, CELL))
    r.part("wind", "wind", wind_part(), (CELL, CELL), bone="wind", color="#FFFFFF00")
    for colour in COLOURS:
        r.skin(colour, f"dryer-{colour.lower()}", "wind")
    r.skin("default", include=["Red"])
    add_anims(r, idle(), eliminate(),
              ("Attack_Idle", 0.6, "rotate body 0=0 0.15=-4 0.3=0 0.45=4 0.6=0", "scale body 0=1,1 0.3=1.05,1.05 0.6=1,1"),
              ("Attack", 0.9, "scale body 0=1,1 0.2=0.88,1.1 0.35=1.12,0.92 0.6=1,1 0.9=1,1 curve=smooth",
               "move body 0=0,0 0.2=10,0 0.35=-8,0 0.6=0,0 0.9=0,0",
               "color wind 0=#FFFFFF00 0.3=#FFFFFF00 0.4=#FFFFFFFF 0.8=#FFFFFF00 0.9=#FFFFFF00",
               "move wind 0=0,0 0.35=0,0 0.8=-60,0 0.9=-60,0", "event 0.35=Eff_wind_Start"))
    r.write()
    return r


def phonograph_part(glow):
    defs = linear("horn", "#FFF3A8", "#FFC23C", "#E8901A") + linear("box", "#C98B5E", "#A0643A", "#7A4524")
    notes = "" if not glow else "".join(
        f'<g transform="translate({x} {y}) rotate({a})"><ellipse cx="0" cy="8" rx="7" ry="5" fill="#F25C93" stroke="#7E1746" stroke-width="2.5"/>'
        f'<path d="M6 8V-12L16 -8" fill="none" stroke="#7E1746" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/></g>'
        for x, y, a in ((22, 26, -12), (104, 20, 10))[:glow])
    body = ('<rect x="18" y="82" width="92" height="36" rx="8" fill="url(#box)" stroke="#4A2545" stroke-width="4"/>'
            '<rect x="28" y="90" width="72" height="20" rx="4" fill="none" stroke="#FFD9A0" stroke-width="2.5" opacity=".6"/>'
            '<ellipse cx="64" cy="82" rx="40" ry="8" fill="#4A2545"/><ellipse cx="64" cy="81" rx="32" ry="5" fill="#7B4BB7"/>'
            '<path d="M60 80L66 52" stroke="#4A2545" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M66 56Q70 30 96 14Q116 12 118 30Q104 46 72 60Z" fill="url(#horn)" stroke="#8A4A08" stroke-width="4" stroke-linejoin="round"/>'
            '<ellipse cx="106" cy="22" rx="10" ry="14" transform="rotate(40 106 22)" fill="#E8901A" stroke="#8A4A08" stroke-width="3"/>'
            '<path d="M74 48Q82 30 98 22" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>' + notes)
    return part_svg(CELL, CELL, defs, body)


def phonograph_rig():
    r = Rig("match3-phonograph", "The phonograph: charged it idles (\"idle00\"); each hit shakes it (\"shake\", the last\n"
            "\"ShakeVanish\"); its charge levels glow with one or two notes (\"idle01\", \"idle02\").")
    r.bone("body").bone("horn", "body", (0, 0))
    r.part("player", "player", phonograph_part(0), (CELL, CELL))
    r.part("notes1", "notes1", phonograph_part(1), (CELL, CELL), color="#FFFFFF00")
    r.part("notes2", "notes2", phonograph_part(2), (CELL, CELL), color="#FFFFFF00")
    r.skin("default", "player", "notes1", "notes2")
    add_anims(r, ("idle00", 2.4, "scale body 0=1,1 1.2=1.02,0.98 2.4=1,1 curve=smooth", "color notes1 0=#FFFFFF00 2.4=#FFFFFF00",
                  "color notes2 0=#FFFFFF00 2.4=#FFFFFF00"),
              ("idle01", 1.2, "scale body 0=1,1 0.6=1.04,0.97 1.2=1,1 curve=smooth", "color notes1 0=#FFFFFFFF 0.6=#FFFFFFA0 1.2=#FFFFFFFF",
               "color notes2 0=#FFFFFF00 1.2=#FFFFFF00"),
              ("idle02", 0.8, "scale body 0=1,1 0.4=1.06,0.95 0.8=1,1 curve=smooth", "color notes2 0=#FFFFFFFF 0.4=#FFFFFFA0 0.8=#FFFFFFFF",
               "color notes1 0=#FFFFFF00 0.8=#FFFFFF00"),
              ("shake", 0.4, "rotate body 0=0 0.08=-8 0.16=7 0.24=-5 0.32=3 0.4=0", "scale body 0=1,1 0.1=1.12,0.9 0.4=1,1 curve=smooth"),
              ("ShakeVanish", 0.6, "rotate body 0=0 0.08=-10 0.16=9 0.24=-7 0.32=5 0.4=-2 0.6=0",
               "scale body 0=1,1 0.1=1.16,0.86 0.3=0.92,1.08 0.6=1,1 curve=smooth", "event 0.3=Eliminate"))
    r.write()
    return r


def musical_note(layers):
    defs = radial("note", "#FFB3CE", "#F25C93", "#B02A66") if layers == 1 else radial("note", "#E6C2FF", "#A764F0", "#7431C9")
    ink = "#7E1746" if layers == 1 else "#3D1470"
    body = (f'<ellipse cx="44" cy="92" rx="22" ry="16" transform="rotate(-20 44 92)" fill="url(#note)" stroke="{ink}" stroke-width="4"/>'
            f'<path d="M62 86V22" stroke="{ink}" stroke-width="9" stroke-linecap="round"/><path d="M62 86V22" stroke="url(#note)" stroke-width="4" stroke-linecap="round"/>'
            + (f'<path d="M62 22Q90 28 100 52Q92 40 62 40Z" fill="url(#note)" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>' if layers == 1 else
               f'<ellipse cx="92" cy="82" rx="22" ry="16" transform="rotate(-20 92 82)" fill="url(#note)" stroke="{ink}" stroke-width="4"/>'
               f'<path d="M110 76V14" stroke="{ink}" stroke-width="9" stroke-linecap="round"/><path d="M110 76V14" stroke="url(#note)" stroke-width="4" stroke-linecap="round"/>'
               f'<path d="M62 22L110 14V32L62 40Z" fill="url(#note)" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>')
            + '<path d="M32 86Q36 78 46 78" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".8"/>')
    return part_svg(CELL, CELL, defs, body)


def bookbox_parts():
    """The shoe box: box (\"hezi\"), three shoe boxes inside and the ribbon bag over them."""
    defs = linear("box", "#B57BD9", "#8E55C2", "#6A3A9E") + linear("lid", "#D9B3F0", "#B57BD9", "#8E55C2")
    box = part_svg(CELL, CELL, defs,
                   '<path d="M10 56H118L112 118H16Z" fill="url(#box)" stroke="#3D1470" stroke-width="4" stroke-linejoin="round"/>'
                   '<path d="M20 70H108" stroke="#D9B3F0" stroke-width="3" stroke-dasharray="7 5"/>'
                   '<path d="M50 84h28v20h-28z" fill="#FFF6EC" stroke="#3D1470" stroke-width="3" rx="3"/>'
                   '<path d="M56 92h16M56 98h10" stroke="#7B4BB7" stroke-width="2.5" stroke-linecap="round"/>')
    books = []
    for k, (x, colour) in enumerate(((20, "#F25C93"), (50, "#52B6F2"), (80, "#3CC9A0"))):
        books.append(part_svg(CELL, CELL, "",
                              f'<g transform="rotate({(-8, 2, 10)[k]} {x + 14} 50)"><rect x="{x}" y="24" width="28" height="40" rx="4" fill="{colour}" stroke="#4A2545" stroke-width="3.5"/>'
                              f'<path d="M{x} 34h28" stroke="#FFF6EC" stroke-width="3"/><path d="M{x + 6} 44h16" stroke="#fff" stroke-width="2.5" opacity=".7"/></g>'))
    bag = part_svg(CELL, CELL, "",
                   '<path d="M8 54Q64 40 120 54L118 70Q64 58 10 70Z" fill="url(#lid)" stroke="#3D1470" stroke-width="4" stroke-linejoin="round"/>'
                   '<path d="M64 48C48 26 28 30 36 44C42 52 56 50 64 48ZM64 48C80 26 100 30 92 44C86 52 72 50 64 48Z" fill="#FFC23C" stroke="#8A4A08" stroke-width="3.5" stroke-linejoin="round"/>'
                   '<circle cx="64" cy="48" r="6" fill="#FFC23C" stroke="#8A4A08" stroke-width="3"/>'
                   '<defs>' + linear("lid", "#D9B3F0", "#B57BD9", "#8E55C2") + '</defs>')
    return box, books, bag


def bookbox_rig():
    box, books, bag = bookbox_parts()
    r = Rig("match3-bookbox", "The shoe box that throws candies: closed (\"Idle_quangai\"), half open (\"Open01\",\n"
            "\"Idle_bankai\"), open (\"Open02\", \"Idle_quankai\"), emptied (\"Eliminate\") and shut again (\"Close\").")
    r.bone("body").bone("lid", "body", (0, 40))
    r.part("box", "box", box, (CELL, CELL))
    for k in range(3):
        r.part(f"book{k + 1}", f"book{k + 1}", books[k], (CELL, CELL))
    r.part("bag", "bag", bag, (CELL, CELL), bone="lid", at=(0, -40))
    r.skin("hezi", "box")
    for k in range(3):
        r.skin(f"book0{k + 1}/book0{k + 1}", f"book{k + 1}")
    r.skin("daizi/daizi01", "bag")
    r.skin("default", include=["hezi", "book01/book01", "book02/book02", "book03/book03", "daizi/daizi01"])
    add_anims(r, ("Idle_quangai", 2.4, "scale body 0=1,1 1.2=1.02,0.98 2.4=1,1 curve=smooth", "move lid 0=0,0 2.4=0,0", "rotate lid 0=0 2.4=0"),
              ("Open01", 0.4, "move lid 0=0,0 0.2=0,16 0.4=0,10 curve=smooth", "rotate lid 0=0 0.2=-8 0.4=-6 curve=smooth"),
              ("Idle_bankai", 1.6, "move lid 0=0,10 0.8=0,13 1.6=0,10 curve=smooth", "rotate lid 0=-6 0.8=-8 1.6=-6 curve=smooth"),
              ("Open02", 0.4, "move lid 0=0,10 0.2=0,34 0.4=0,26 curve=smooth", "rotate lid 0=-6 0.2=-18 0.4=-14 curve=smooth"),
              ("Idle_quankai", 1.2, "move lid 0=0,26 0.6=0,30 1.2=0,26 curve=smooth", "rotate lid 0=-14 0.6=-16 1.2=-14 curve=smooth",
               "scale body 0=1,1 0.6=1.03,0.97 1.2=1,1 curve=smooth"),
              ("Eliminate", 0.5, "scale body 0=1,1 0.1=1.15,0.85 0.25=0.95,1.08 0.5=1,1 curve=smooth", "move lid 0=0,26 0.5=0,26", "event 0.1=Eliminate"),
              ("Close", 0.5, "move lid 0=0,26 0.3=0,-4 0.5=0,0 curve=smooth", "rotate lid 0=-14 0.3=2 0.5=0 curve=smooth",
               "scale body 0=1,1 0.3=1.08,0.9 0.5=1,1 curve=smooth"))
    r.write()
    return r


def guitar_part():
    defs = linear("wood", "#FFD9A0", "#F0A860", "#C8742E")
    body = ('<path d="M70 58L108 14" stroke="#4A2545" stroke-width="12" stroke-linecap="round"/><path d="M70 58L108 14" stroke="#7A4524" stroke-width="6" stroke-linecap="round"/>'
            '<rect x="100" y="4" width="18" height="22" rx="5" transform="rotate(40 109 15)" fill="#7A4524" stroke="#4A2545" stroke-width="3"/>'
            '<path d="M52 40C72 34 90 52 82 70C92 84 82 112 58 114C32 118 12 100 18 78C6 62 26 36 52 40Z" fill="url(#wood)" stroke="#7A3A14" stroke-width="4"/>'
            '<circle cx="54" cy="76" r="12" fill="#4A2545"/><path d="M38 94L50 104" stroke="#4A2545" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M46 86L100 22M50 90L104 26" stroke="#FFF6EC" stroke-width="1.5" opacity=".8"/>'
            '<path d="M26 70Q28 54 44 48" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>')
    return part_svg(CELL, CELL, defs, body)


def guitar_note_part():
    defs = radial("note", "#FFF3A8", "#FFC23C", "#E8901A")
    body = ('<circle cx="64" cy="64" r="40" fill="#FFF6EC" stroke="#8A4A08" stroke-width="3" opacity=".9"/>'
            '<ellipse cx="54" cy="80" rx="15" ry="11" transform="rotate(-20 54 80)" fill="url(#note)" stroke="#8A4A08" stroke-width="3.5"/>'
            '<path d="M67 76V34Q84 38 88 54" fill="none" stroke="#8A4A08" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
            + sparkle(92, 34, 7, "#FFC23C"))
    return part_svg(CELL, CELL, defs, body)


def mailbox_part():
    defs = linear("post", "#FF9A8F", "#FF6B5E", "#D9443A")
    body = ('<rect x="56" y="78" width="16" height="42" fill="#7A4524" stroke="#4A2545" stroke-width="3.5"/>'
            '<path d="M22 84V48Q22 22 50 22H78Q106 22 106 48V84Z" fill="url(#post)" stroke="#84241A" stroke-width="4" stroke-linejoin="round"/>'
            '<rect x="38" y="44" width="52" height="10" rx="5" fill="#4A2545"/>'
            '<path d="M106 40V20H122V30H112" fill="#FFC23C" stroke="#8A4A08" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M34 74H94" stroke="#FFD9E4" stroke-width="3" stroke-linecap="round" opacity=".7"/>'
            '<path d="M32 40Q36 30 48 28" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>')
    return part_svg(CELL, CELL, defs, body)


def mail_part():
    body = ('<rect x="18" y="34" width="92" height="62" rx="8" fill="#FFF6EC" stroke="#4A2545" stroke-width="4"/>'
            '<path d="M20 38L64 72L108 38" fill="none" stroke="#F25C93" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M64 66C56 60 52 56 54 52C56 48 62 48 64 52C66 48 72 48 74 52C76 56 72 60 64 66Z" fill="#F25C93" stroke="#96205A" stroke-width="2"/>')
    return part_svg(CELL, CELL, "", body)


def eyeshadow_part(colour, filled, size=64):
    light, mid, dark, ink = COLOURS[colour]
    if filled:
        body = (f'<circle cx="32" cy="32" r="24" fill="{mid}" stroke="{ink}" stroke-width="3.5"/>'
                f'<circle cx="32" cy="32" r="16" fill="{light}" opacity=".6"/><path d="M20 24Q26 16 36 16" fill="none" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/>')
    else:
        body = (f'<circle cx="32" cy="32" r="24" fill="#FFF6EC" stroke="{ink}" stroke-width="3.5" stroke-dasharray="6 4"/>'
                f'<circle cx="32" cy="32" r="10" fill="{mid}" opacity=".45"/>')
    k = size / 64
    return svg(size, size, "", f'<g transform="scale({k:g})">{body}</g>')


def eyeshadow_case():
    defs = linear("case", "#FFE1EE", "#F7B8D2", "#E08AB4")
    body = ('<rect x="8" y="8" width="240" height="240" rx="36" fill="url(#case)" stroke="#96205A" stroke-width="5"/>'
            '<rect x="24" y="24" width="208" height="208" rx="24" fill="#FFF6EC" stroke="#C93A75" stroke-width="3"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="40" fill="#F3DCE6" stroke="#C93A75" stroke-width="3"/>' for x in (84, 172) for y in (84, 172))
            + '<path d="M30 60Q36 34 60 30" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>')
    return part_svg(256, 256, defs, body)


def eyeshadow_rig():
    r = Rig("match3-eyeshadow", "The eye-shadow palette over a 2 x 2 block: four pans filled colour by colour\n"
            "(\"Eliminate\" as each fills); \"Recovery\" closes it away once all are full.")
    r.bone("body")
    r.part("case", "case", eyeshadow_case(), (256, 256))
    r.skin("default", "case")
    add_anims(r, idle(amount=0.015), eliminate(), ("Recovery", 0.6, "scale body 0=1,1 0.2=1.12,1.12 0.6=0,0 curve=smooth", "event 0.6=Recovery"))
    r.write()
    for colour in COLOURS:
        write(TILE, f"EyeShadow_{colour}_Empty", eyeshadow_part(colour, False))
        write(TILE, f"EyeShadow_{colour}_Full", eyeshadow_part(colour, True))
    return r


def simple_rig(name, comment, picture, extra=(), flies=True, size=(CELL, CELL)):
    r = Rig(name, comment)
    r.bone("body")
    r.part("main", "main", picture, size)
    r.skin("default", "main")
    add_anims(r, idle(), eliminate(), *extra)
    if flies:
        add_anims(r, recovery())
    r.write()
    return r


def own_play_rigs():
    simple_rig("match3-guitar", "The guitar: it sends a note to the goal at each hit and leaves once they are all in.", guitar_part(), flies=False)
    simple_rig("match3-guitarnote", "The note a guitar sends to its goal.", guitar_note_part())
    simple_rig("match3-mailbox", "The mailbox: it stays, and sends a letter at each hit.", mailbox_part(), flies=False)
    simple_rig("match3-mail", "The letter a mailbox sends to its goal.", mail_part())
    hairdryer_rig()
    phonograph_rig()
    bookbox_rig()
    eyeshadow_rig()
    write(GAME, "MusicalNote", musical_note(2))
    write(GAME, "MusicalNote1", musical_note(1))
    write(TILE, "MusicalNote2", musical_note(2))
    write(TILE, "MusicalNote1", musical_note(1))
    icon("Guitar", guitar_part())
    icon("GuitarNote", guitar_note_part())
    icon("Mail", mail_part())
    icon("MailBox", mailbox_part())
    icon("Phonograph", phonograph_part(2))
    box, books, bag = bookbox_parts()
    icon("BookBox", box, *books, bag)
    icon("Hairdryer", hairdryer_part("Red"))
    icon("EyeShadow", zoom(eyeshadow_part("Purple", True, CELL), 0.85))
    icon("EyeShadowPalette", eyeshadow_case())


# Rat holes and cloud makers.

def rathole_parts():
    hole = part_svg(CELL, CELL, radial("pit", "#1E0E2A", "#3A1D4F", "#6A4478", cx=".5", cy=".4", r=".6"),
                    '<ellipse cx="64" cy="92" rx="52" ry="24" fill="#C98B5E" stroke="#4A2545" stroke-width="4"/>'
                    '<ellipse cx="64" cy="88" rx="38" ry="16" fill="url(#pit)"/>'
                    '<path d="M20 96q6 8 16 10M92 106q10 -2 16 -10" fill="none" stroke="#7A4524" stroke-width="3" stroke-linecap="round"/>')
    mallet = part_svg(CELL, CELL, linear("head", "#FFB3CE", "#F25C93", "#C93A75"),
                      '<path d="M88 60L116 20" stroke="#7A4524" stroke-width="8" stroke-linecap="round"/>'
                      '<rect x="64" y="8" width="56" height="28" rx="10" transform="rotate(35 92 22)" fill="url(#head)" stroke="#7E1746" stroke-width="3.5"/>'
                      '<path d="M76 16l34 24" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".6" transform="rotate(0)"/>')
    mouse = part_svg(CELL, CELL, linear("fur", "#E8E0F0", "#C8BCD8", "#9A8AB0"),
                     '<circle cx="38" cy="38" r="16" fill="url(#fur)" stroke="#4A2545" stroke-width="3.5"/><circle cx="38" cy="38" r="8" fill="#FFB3CE"/>'
                     '<circle cx="90" cy="38" r="16" fill="url(#fur)" stroke="#4A2545" stroke-width="3.5"/><circle cx="90" cy="38" r="8" fill="#FFB3CE"/>'
                     '<path d="M30 90Q28 44 64 42Q100 44 98 90Z" fill="url(#fur)" stroke="#4A2545" stroke-width="4" stroke-linejoin="round"/>'
                     '<ellipse cx="52" cy="62" rx="5" ry="7" fill="#4A2545"/><ellipse cx="76" cy="62" rx="5" ry="7" fill="#4A2545"/>'
                     '<circle cx="50" cy="59" r="2" fill="#fff"/><circle cx="74" cy="59" r="2" fill="#fff"/>'
                     '<ellipse cx="64" cy="74" rx="6" ry="4.5" fill="#F25C93"/>'
                     '<path d="M44 76H28M44 80L30 86M84 76H100M84 80L98 86" stroke="#4A2545" stroke-width="2" stroke-linecap="round"/>'
                     '<path d="M58 82q6 5 12 0" fill="none" stroke="#4A2545" stroke-width="2.5" stroke-linecap="round"/>')
    stars = part_svg(CELL, CELL, "", "".join(f'<path d="{star_points(x, y, 9, 4)}" fill="#FFC23C" stroke="#8A4A08" stroke-width="2"/>' for x, y in ((40, 30), (64, 20), (88, 30))), shadow=False)
    return hole, mallet, mouse, stars


def rathole_rig():
    hole, mallet, mouse, stars = rathole_parts()
    r = Rig("match3-rathole", "The rat hole: the hole and mallet (\"chuizi\") and the rat (\"mouse\"). The rat peeks\n"
            "(\"Idle_Standby\"), rises (\"chudong\", event \"chudong_Effect\"), ducks back (\"jindong_wudaji\", event\n"
            "\"jindong_Effect\"), is bonked (\"jindong\", events \"attack\" and \"jindong_Effect\") and reels (\"yunxuan\"); a\n"
            "swing at an empty hole is \"kongda\".")
    r.bone("body").bone("rat", "body", (0, -20)).bone("mallet", "body", (30, 30))
    r.part("hole-back", "hole", hole, (CELL, CELL))
    r.part("mouse", "mouse", mouse, (CELL, CELL), bone="rat", at=(0, 20))
    r.part("hole-front", "rim", part_svg(CELL, CELL, "", '<path d="M12 92Q12 116 64 116Q116 116 116 92Q100 106 64 106Q28 106 12 92Z" fill="#C98B5E" stroke="#4A2545" stroke-width="4" stroke-linejoin="round"/>', shadow=False), (CELL, CELL))
    r.part("stars", "stars", stars, (CELL, CELL), bone="rat", at=(0, 30), color="#FFFFFF00")
    r.part("mallet", "mallet", mallet, (CELL, CELL), bone="mallet", at=(-30, -30))
    r.skin("chuizi", "hole", "rim", "mallet")
    r.skin("mouse", "mouse", "stars")
    r.skin("default", include=["chuizi", "mouse"])
    down, up = "0,-34", "0,0"
    add_anims(r, ("Idle_Standby", 1.6, f"move rat 0={up} 0.8=0,4 1.6={up} curve=smooth", "color mouse 0=#FFFFFFFF 1.6=#FFFFFFFF", "rotate mallet 0=0 1.6=0"),
              ("Idle_NoMouse", 1.6, f"move rat 0={down} 1.6={down}", "color mouse 0=#FFFFFF00 1.6=#FFFFFF00", "rotate mallet 0=0 0.8=-4 1.6=0 curve=smooth"),
              ("chudong", 0.5, f"move rat 0={down} 0.25=0,8 0.5={up} curve=smooth", "scale rat 0=1,0.8 0.25=0.95,1.1 0.5=1,1 curve=smooth",
               "color mouse 0=#FFFFFF00 0.15=#FFFFFFFF 0.5=#FFFFFFFF", "event 0.15=chudong_Effect"),
              ("jindong_wudaji", 0.4, f"move rat 0={up} 0.4={down} curve=smooth", "color mouse 0=#FFFFFFFF 0.25=#FFFFFFFF 0.4=#FFFFFF00",
               "event 0.25=jindong_Effect"),
              ("jindong", 0.8, "rotate mallet 0=0 0.15=40 0.25=-20 0.5=-10 0.8=0 curve=smooth", f"move rat 0={up} 0.25={up} 0.3=0,-18 0.8=0,-10 curve=smooth",
               "scale rat 0=1,1 0.25=1,1 0.3=1.2,0.7 0.5=0.95,1.05 0.8=1,1 curve=smooth", "event 0.25=attack 0.5=jindong_Effect"),
              ("kongda", 0.6, "rotate mallet 0=0 0.15=40 0.25=-20 0.6=0 curve=smooth", f"move rat 0={down} 0.6={down}",
               "color mouse 0=#FFFFFF00 0.6=#FFFFFF00", "scale body 0=1,1 0.25=1.04,0.96 0.6=1,1"),
              ("yunxuan", 1.2, "rotate rat 0=0 0.3=-8 0.9=8 1.2=0 curve=smooth", "color stars 0=#FFFFFFFF 1.2=#FFFFFFFF", "rotate body 0=0 1.2=0"))
    r.write()


def cloud_maker_part(cells):
    w = CELL * cells
    defs = linear("pot", "#E9DDF0", "#C9B3DA", "#8A78C0") + linear("rim", "#FFF3A8", "#FFC23C", "#E8901A")
    pots = ""
    for k in range(cells):
        cx = 64 + k * 128
        pots += (f'<path d="M{cx - 44} 60H{cx + 44}L{cx + 36} 116H{cx - 36}Z" fill="url(#pot)" stroke="#4A2545" stroke-width="4" stroke-linejoin="round"/>'
                 f'<rect x="{cx - 50}" y="50" width="100" height="16" rx="8" fill="url(#rim)" stroke="#8A4A08" stroke-width="3.5"/>'
                 f'<path d="M{cx - 20} 84q20 14 40 0" fill="none" stroke="#4A2545" stroke-width="3" stroke-linecap="round" opacity=".5"/>'
                 f'<g transform="translate({cx - 64} -30) scale(1)">'
                 '<path d="M34 70C24 70 22 56 32 54C30 42 44 36 52 44C56 30 76 30 80 42C92 38 102 48 96 58C104 62 100 72 92 70Z" fill="#FFFFFF" stroke="#8A78C0" stroke-width="3.5" stroke-linejoin="round"/></g>')
    return part_svg(w, CELL, defs, pots)


def cloud_maker_rig(cells):
    name = "match3-cloudmaker" if cells == 1 else "match3-cloudmaker2"
    r = Rig(name, f"The cloud maker over {cells} cell{'s' if cells > 1 else ''}: a pot that puffs a cloud into a neighbouring cell;\n"
            "\"Press\" puffs to the left, \"Press2\" to the right, \"Idle2\" idles facing right.")
    r.bone("body").bone("puff", "body", (0, 20))
    r.part("pot", "pot", cloud_maker_part(cells), (CELL * cells, CELL))
    r.skin("default", "pot")
    add_anims(r, idle(length=2),
              ("Idle2", 2, "scale body 0=1,1 1=1.02,0.98 2=1,1 curve=smooth", "rotate body 0=2 1=3 2=2 curve=smooth"),
              ("Press", 0.45, "scale body 0=1,1 0.15=1.1,0.86 0.3=0.94,1.08 0.45=1,1 curve=smooth", "rotate body 0=0 0.15=4 0.45=0", "event 0.3=Press"),
              ("Press2", 0.45, "scale body 0=1,1 0.15=1.1,0.86 0.3=0.94,1.08 0.45=1,1 curve=smooth", "rotate body 0=0 0.15=-4 0.45=0", "event 0.3=Press"))
    r.write()


# Multi-cell objects.

def garland_piece(head):
    """A light of the garland: a round bulb hung from the cord; the head is the bow that ties it."""
    defs = radial("bulb", "#FFFBB0", "#FFD23C", "#F09A12", cx=".4", cy=".35", r=".7")
    cord = '<path d="M0 34Q64 54 128 34" fill="none" stroke="#1F6E62" stroke-width="8" stroke-linecap="round"/><path d="M0 34Q64 54 128 34" fill="none" stroke="#3CC9A0" stroke-width="3.5" stroke-linecap="round"/>'
    if head:
        body = (cord + '<path d="M64 44C40 20 14 30 22 50C28 64 50 60 64 50ZM64 44C88 20 114 30 106 50C100 64 78 60 64 50Z" fill="#F25C93" stroke="#7E1746" stroke-width="4" stroke-linejoin="round"/>'
                '<path d="M58 52L44 104L58 96L64 110L70 96L84 104L70 52Z" fill="#E0437C" stroke="#7E1746" stroke-width="3.5" stroke-linejoin="round"/>'
                '<circle cx="64" cy="48" r="11" fill="#FF9DC0" stroke="#7E1746" stroke-width="3.5"/>'
                '<path d="M30 42Q36 32 48 34" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".8"/>')
    else:
        body = (cord + '<rect x="54" y="40" width="20" height="18" rx="4" fill="#7B4BB7" stroke="#3D1470" stroke-width="3"/>'
                '<circle cx="64" cy="84" r="28" fill="url(#bulb)" stroke="#8A4A08" stroke-width="4"/>'
                '<circle cx="64" cy="84" r="40" fill="#FFF3A8" opacity=".25"/>'
                '<path d="M50 74Q54 62 64 60" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>' + sparkle(90, 64, 7))
    return part_svg(CELL, CELL, defs, body)


def garland_tie():
    body = ('<path d="M0 46Q93 90 186 46" fill="none" stroke="#3CC9A0" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M0 46Q93 90 186 46" fill="none" stroke="#A6F5D0" stroke-width="4" stroke-linecap="round"/>'
            + "".join(f'<path d="M{x} {y}l6 -10l6 10z" fill="#1F6E62"/>' for x, y in ((40, 66), (86, 74), (134, 66))))
    return part_svg(186, 126, "", body, shadow=False)


def garland_rig():
    r = Rig("match3-garland", "A light of the garland strung across cells: skin \"Piece\" for a bulb, \"Head\" for the\n"
            "heart at its end; each shakes (\"shake\") when the string loses a light.")
    r.bone("body", at=(0, 40))
    r.part("bulb", "bulb", garland_piece(False), (CELL, CELL), at=(0, -40))
    r.part("head", "head", garland_piece(True), (CELL, CELL), at=(0, -40))
    r.skin("Piece", "bulb").skin("Head", "head").skin("default", include=["Piece"])
    add_anims(r, ("Idle", 3, "rotate body 0=0 1.5=3 3=0 curve=smooth"),
              ("shake", 0.5, "rotate body 0=0 0.1=-14 0.2=10 0.3=-6 0.4=3 0.5=0 curve=smooth"))
    r.write()
    write(TILE, "GarlandPiece", garland_piece(False))
    write(TILE, "GarlandHead", garland_piece(True))
    write(TILE, "GarlandTie", garland_tie())


def ruler_parts():
    defs = linear("wood", "#FFF1C9", "#FFD98A", "#E8B04A")
    ticks = "".join(f'<path d="M{x} 40v{14 if i % 2 else 24}" stroke="#8A4A08" stroke-width="3"/>' for i, x in enumerate(range(8, 126, 14)))
    body = part_svg(CELL, CELL, defs, f'<rect x="0" y="36" width="128" height="56" fill="url(#wood)" stroke="#8A4A08" stroke-width="4"/>{ticks}', shadow=False)
    head = part_svg(CELL, CELL, defs, '<path d="M0 36H96Q124 36 124 64Q124 92 96 92H0Z" fill="url(#wood)" stroke="#8A4A08" stroke-width="4"/>'
                    '<circle cx="98" cy="64" r="8" fill="#FFF6EC" stroke="#8A4A08" stroke-width="3"/>')
    bottom = part_svg(CELL, CELL, defs, '<path d="M128 36H32Q4 36 4 64Q4 92 32 92H128Z" fill="url(#wood)" stroke="#8A4A08" stroke-width="4"/>'
                      '<path d="M34 44v24M48 44v14" stroke="#8A4A08" stroke-width="3"/>')
    whole = part_svg(CELL, CELL, defs, '<g transform="rotate(-35 64 64)"><path d="M24 44H104Q118 44 118 64Q118 84 104 84H24Q10 84 10 64Q10 44 24 44Z" fill="url(#wood)" stroke="#8A4A08" stroke-width="4"/>'
                     + "".join(f'<path d="M{x} 46v{10 if i % 2 else 18}" stroke="#8A4A08" stroke-width="3"/>' for i, x in enumerate(range(24, 108, 12))) + '</g>')
    return body, head, bottom, whole


def ruler_rig():
    body, head, bottom, whole = ruler_parts()
    write(TILE, "RulerBody", body)
    with open(os.path.join(TILE, "RulerBody.slice"), "w") as f:
        f.write("4 0 4 0\n")
    write(TILE, "RulerHead", head)
    write(TILE, "RulerBottom", bottom)
    simple_rig("match3-ruler", "The glint over a ruler as it shortens (\"Eliminate\").",
               part_svg(CELL, CELL, "", sparkle(64, 64, 30, "#FFF6A8") + sparkle(64, 64, 12, "#fff"), shadow=False), flies=False)
    simple_rig("match3-rulerfinal", "The whole ruler that flies to its goal when the last cell goes.", whole)


def safe_part(stage):
    """A safe over 2 x 2 cells: whole, then dented, scratched, its door hanging, and nearly open."""
    defs = linear("steel", "#E4ECF7", "#A9B8CE", "#6F7F99") + linear("gold", "#FFF3A8", "#FFC23C", "#E8901A")
    body = ('<rect x="14" y="20" width="228" height="224" rx="26" fill="url(#steel)" stroke="#2E3A52" stroke-width="6"/>'
            '<rect x="36" y="42" width="184" height="170" rx="16" fill="#C3CEDF" stroke="#2E3A52" stroke-width="4"/>'
            '<rect x="40" y="236" width="40" height="14" rx="5" fill="#2E3A52"/><rect x="176" y="236" width="40" height="14" rx="5" fill="#2E3A52"/>')
    dial = ('<circle cx="128" cy="126" r="44" fill="url(#gold)" stroke="#8A4A08" stroke-width="5"/>'
            '<circle cx="128" cy="126" r="16" fill="#FFF6EC" stroke="#8A4A08" stroke-width="4"/>'
            + "".join(f'<path d="M{128 + 30 * math.cos(math.radians(a)):.1f} {126 + 30 * math.sin(math.radians(a)):.1f}L{128 + 40 * math.cos(math.radians(a)):.1f} {126 + 40 * math.sin(math.radians(a)):.1f}" stroke="#8A4A08" stroke-width="4" stroke-linecap="round"/>' for a in range(0, 360, 45)))
    gloss = '<path d="M30 60V40Q30 32 40 32H120" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".7"/>'
    damage = ""
    if stage >= 2:
        damage += '<path d="M190 60l14 10l-6 16l16 8" fill="none" stroke="#2E3A52" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/><circle cx="62" cy="190" r="12" fill="#8C9AB2" stroke="#2E3A52" stroke-width="3"/>'
    if stage >= 3:
        damage += '<path d="M48 70L84 96M56 64L90 90" stroke="#5B6780" stroke-width="4" stroke-linecap="round"/><path d="M200 170l-20 30" stroke="#2E3A52" stroke-width="5" stroke-linecap="round"/>'
    if stage >= 4:
        damage += ('<path d="M128 82l-10 30l18 12l-12 34" fill="none" stroke="#4A2545" stroke-width="5" stroke-linejoin="round"/>'
                   '<rect x="212" y="100" width="30" height="60" rx="6" fill="#6F7F99" stroke="#2E3A52" stroke-width="4" transform="rotate(14 227 130)"/>')
    if stage >= 5:
        damage += ('<path d="M36 42H220V212H36Z" fill="#3A2A48" opacity=".55"/>'
                   '<path d="M70 180h40l-8 -20h-24z" fill="url(#gold)" stroke="#8A4A08" stroke-width="3"/>' + sparkle(180, 80, 14, "#FFF6A8") + sparkle(90, 120, 9, "#fff"))
    return part_svg(256, 256, defs, body + (dial if stage < 5 else "") + gloss + damage)


def skincare_parts():
    defs = linear("box", "#FFE1EE", "#F7B8D2", "#E08AB4") + linear("lid", "#FFF1F6", "#FFD9E4", "#F7B8D2")
    box = part_svg(256, 256, defs, '<rect x="14" y="96" width="228" height="150" rx="22" fill="url(#box)" stroke="#96205A" stroke-width="5"/>'
                   '<path d="M34 124H222" stroke="#FFF6EC" stroke-width="4" stroke-dasharray="10 8"/>'
                   '<path d="M100 190C88 182 84 172 88 166C92 158 104 158 110 168C116 158 128 158 132 166C136 172 132 182 120 190L110 198Z" fill="#F25C93" stroke="#96205A" stroke-width="3" transform="translate(18 0)"/>')
    lid = part_svg(256, 256, defs, '<rect x="8" y="40" width="240" height="74" rx="20" fill="url(#lid)" stroke="#96205A" stroke-width="5"/>'
                   '<path d="M128 40C104 6 70 14 84 34C92 44 116 42 128 40ZM128 40C152 6 186 14 172 34C164 44 140 42 128 40Z" fill="#7B4BB7" stroke="#3D1470" stroke-width="4"/>'
                   '<path d="M24 56H120" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".8"/>')
    items = []
    hues = ["#52B6F2", "#3CC9A0", "#FFC23C", "#A764F0", "#FF6B5E", "#F25C93", "#52B6F2", "#3CC9A0"]
    for k in range(8):
        cx = 44 + (k % 4) * 56 + (0 if k < 4 else 28)
        cy = 90 if k < 4 else 106
        tall = 26 if k % 2 == 0 else 20
        items.append(part_svg(256, 256, "",
                              f'<rect x="{cx - 14}" y="{cy - tall}" width="28" height="{tall + 30}" rx="8" fill="{hues[k]}" stroke="#4A2545" stroke-width="3.5"/>'
                              f'<rect x="{cx - 9}" y="{cy - tall - 12}" width="18" height="14" rx="4" fill="#FFF6EC" stroke="#4A2545" stroke-width="3"/>'
                              f'<path d="M{cx - 7} {cy - tall + 8}v{tall}" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".7"/>'))
    return box, lid, items


def skincare_rig():
    box, lid, items = skincare_parts()
    r = Rig("match3-skincarebox", "The skin-care box over 2 x 2 cells: the box (\"HeZi/HeZi\"), its lid (\"GaiZi/GaiZi\") and eight\n"
            "products (\"hufupin0N/hufupin0N\"); the first hit opens it (\"Open\"), each later one sends a product\n"
            "(\"Eliminate\"), and \"Recovery\" packs the empty box away.")
    r.bone("body").bone("lid", "body", (0, 40))
    for k in range(8):
        r.part(f"item{k + 1}", f"item{k + 1}", items[k], (256, 256))
    r.part("box", "box", box, (256, 256))
    r.part("lid", "lid", lid, (256, 256), bone="lid", at=(0, -40))
    r.skin("HeZi/HeZi", "box").skin("GaiZi/GaiZi", "lid")
    for k in range(8):
        r.skin(f"hufupin0{k + 1}/hufupin0{k + 1}", f"item{k + 1}")
    r.skin("default", include=["HeZi/HeZi", "GaiZi/GaiZi"] + [f"hufupin0{k + 1}/hufupin0{k + 1}" for k in range(8)])
    add_anims(r, idle(amount=0.015),
              ("Open", 0.6, "move lid 0=0,0 0.3=40,120 0.6=60,220 curve=smooth", "rotate lid 0=0 0.3=-20 0.6=-40", "color lid 0=#FFFFFFFF 0.4=#FFFFFFFF 0.6=#FFFFFF00"),
              eliminate(), ("Recovery", 0.6, "scale body 0=1,1 0.2=1.1,1.1 0.6=0,0 curve=smooth", "event 0.6=Recovery"))
    r.write()
    simple_rig("match3-skincare", "A product from the skin-care box, flying to its goal.",
               part_svg(CELL, CELL, "", '<rect x="46" y="40" width="36" height="70" rx="10" fill="#52B6F2" stroke="#4A2545" stroke-width="4"/>'
                        '<rect x="52" y="20" width="24" height="22" rx="5" fill="#FFF6EC" stroke="#4A2545" stroke-width="3.5"/>'
                        '<path d="M56 50v48" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>' + sparkle(92, 40, 8)))
    return box, lid, items


def grassland_part(layer):
    defs = linear("soil", "#C98B5E", "#A0643A", "#7A4524") + linear("hedge", "#9EDC6E", "#5FBF52", "#3C8F3E")
    blooms = [("#F25C93", "#FFC23C"), ("#FFF6EC", "#FFC23C"), ("#A764F0", "#FFF6A8")]
    flowers = ""
    spots = [(70, 90), (128, 70), (186, 92), (96, 140), (160, 140), (128, 190), (66, 184), (190, 186)]
    for k, (x, y) in enumerate(spots[: 3 + layer * 2 - 1]):
        petal, heart = blooms[k % 3]
        flowers += "".join(f'<circle cx="{x + 12 * math.cos(math.radians(a)):.1f}" cy="{y + 12 * math.sin(math.radians(a)):.1f}" r="9" fill="{petal}" stroke="#4A2545" stroke-width="2.5"/>' for a in range(0, 360, 72))
        flowers += f'<circle cx="{x}" cy="{y}" r="7" fill="{heart}" stroke="#4A2545" stroke-width="2.5"/>'
    hedge = "" if layer < 2 else '<path d="M22 120C10 70 60 30 128 34C196 30 246 70 234 120C240 180 200 226 128 226C56 226 16 180 22 120Z" fill="url(#hedge)" stroke="#2C6E45" stroke-width="5"/>'
    fence = "" if layer < 3 else "".join(f'<rect x="{x}" y="214" width="14" height="34" rx="4" fill="#FFF6EC" stroke="#4A2545" stroke-width="3"/>' for x in range(20, 236, 30)) + '<path d="M14 226H242" stroke="#4A2545" stroke-width="5"/><path d="M14 226H242" stroke="#FFF6EC" stroke-width="2.5"/>'
    body = ('<rect x="10" y="14" width="236" height="232" rx="40" fill="url(#soil)" stroke="#4A2545" stroke-width="5"/>'
            + hedge + flowers + fence)
    return part_svg(256, 256, defs, body)


def multi_cell_rigs():
    rathole_rig()
    cloud_maker_rig(1)
    cloud_maker_rig(2)
    garland_rig()
    ruler_rig()
    for stage in range(1, 6):
        write(GAME, "SafeBox" if stage == 1 else f"SafeBox{stage}", safe_part(stage))
    box, lid, items = skincare_rig()
    r = Rig("match3-grassland", "The flower bed over 2 x 2 cells: three layers (\"parterre01\" full with hedge and fence,\n"
            "\"parterre02\", \"parterre03\" bare); each blast strips one (\"Eliminate\").")
    r.bone("body")
    for k in (1, 2, 3):
        r.part("bed", f"bed{k}", grassland_part(4 - k), (256, 256))
        r.skin(f"parterre0{k}/parterre0{k}", f"bed{k}")
    r.skin("default", include=["parterre01/parterre01"])
    add_anims(r, idle(length=3, amount=0.015), eliminate())
    r.write()
    icon("GrassLand", grassland_part(3))
    icon("SkinCareBox", box, *items, lid)
    icon("SkinCare", zoom(part_svg(CELL, CELL, "", '<rect x="46" y="40" width="36" height="70" rx="10" fill="#52B6F2" stroke="#4A2545" stroke-width="4"/>'
                              '<rect x="52" y="20" width="24" height="22" rx="5" fill="#FFF6EC" stroke="#4A2545" stroke-width="3.5"/>'
                              '<path d="M56 50v48" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>'), 1.3))
    icon("Rat", rathole_parts()[2])
    icon("RatHole", *rathole_parts()[:3])
    icon("Ruler", ruler_parts()[3])
    icon("Garland", garland_piece(True))
    icon("CloudCreater", cloud_maker_part(1))


# Movable blockers: they fall like candies.

def cup_parts():
    defs = linear("cup", "#FFFFFF", "#FFF1F6", "#EBCFDC") + linear("coffee", "#A0643A", "#7A4524", "#5A2E14")
    cup = part_svg(CELL, CELL, defs,
                   '<path d="M104 60C124 60 124 90 102 90" fill="none" stroke="#96205A" stroke-width="8"/>'
                   '<path d="M104 60C124 60 124 90 102 90" fill="none" stroke="#FFF1F6" stroke-width="3"/>'
                   '<path d="M22 48H106L98 104Q96 114 84 114H44Q32 114 30 104Z" fill="url(#cup)" stroke="#96205A" stroke-width="4" stroke-linejoin="round"/>'
                   '<ellipse cx="64" cy="118" rx="50" ry="7" fill="#F25C93" stroke="#96205A" stroke-width="3"/>'
                   '<path d="M34 60L40 100" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".9"/>'
                   '<path d="M50 80C46 76 44 72 46 70C48 68 52 68 54 72C56 68 60 68 62 70C64 72 62 76 58 80L54 84Z" fill="#F25C93"/>')
    coffee = part_svg(CELL, CELL, defs, '<ellipse cx="64" cy="50" rx="40" ry="8" fill="url(#coffee)" stroke="#5A2E14" stroke-width="3"/>'
                      '<path d="M50 30q-6 -10 0 -20M64 32q-6 -10 0 -20M78 30q-6 -10 0 -20" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".8"/>', shadow=False)
    foam = part_svg(CELL, CELL, "", '<path d="M22 50C22 30 40 26 48 34C52 20 76 20 80 34C90 26 108 32 104 50Z" fill="#FFF6EC" stroke="#C98B5E" stroke-width="3.5" stroke-linejoin="round"/>'
                    '<path d="M64 46C56 40 52 36 54 32C56 28 62 28 64 32C66 28 72 28 74 32C76 36 72 40 64 46Z" fill="#C98B5E"/>', shadow=False)
    return cup, coffee, foam


def coffee_rig():
    cup, coffee, foam = cup_parts()
    r = Rig("match3-coffee", "The coffee cup, filled by each hit: empty (\"Coffee_kongbei\"), poured (\"Coffee\",\n"
            "\"Eliminate_coffee\") and topped with foam (\"Coffee_MilkBubble\", \"Eliminate_naipao\"); served at the last.")
    r.bone("body")
    r.part("cup", "cup", cup, (CELL, CELL))
    r.part("coffee", "coffee", coffee, (CELL, CELL))
    r.part("foam", "foam", foam, (CELL, CELL))
    r.skin("Coffee_kongbei", "cup").skin("Coffee", "cup", "coffee").skin("Coffee_MilkBubble", "cup", "coffee", "foam")
    r.skin("default", include=["Coffee_kongbei"])
    add_anims(r, idle(), eliminate("Eliminate_coffee"), eliminate("Eliminate_naipao"), eliminate(), recovery())
    r.write()
    return cup, coffee, foam


def flower_parts():
    defs = radial("petal", "#FFD9E4", "#F7779F", "#E04384") + radial("dome", "#FFFFFF", "#E8F8FF", "#A8E4FA", cx=".35", cy=".3", r=".8")
    pot = ('<path d="M40 92H88L82 120H46Z" fill="#E8901A" stroke="#8A4A08" stroke-width="3.5" stroke-linejoin="round"/>'
           '<rect x="36" y="86" width="56" height="10" rx="4" fill="#FFC23C" stroke="#8A4A08" stroke-width="3"/>'
           '<path d="M64 88V56" stroke="#2C9A33" stroke-width="5"/><path d="M64 74Q50 64 46 72Q52 80 64 76Z" fill="#6CD33A" stroke="#165E24" stroke-width="2.5"/>')
    bud = "".join(f'<ellipse cx="{64 + 10 * math.cos(math.radians(a)):.1f}" cy="{46 + 10 * math.sin(math.radians(a)):.1f}" rx="9" ry="11" transform="rotate({a + 90} {64 + 10 * math.cos(math.radians(a)):.1f} {46 + 10 * math.sin(math.radians(a)):.1f})" fill="url(#petal)" stroke="#96205A" stroke-width="2.5"/>' for a in range(0, 360, 72))
    flower = part_svg(CELL, CELL, defs, pot + bud + '<circle cx="64" cy="46" r="7" fill="#FFC23C" stroke="#8A4A08" stroke-width="2.5"/>')
    big = "".join(f'<ellipse cx="{64 + 22 * math.cos(math.radians(a)):.1f}" cy="{44 + 22 * math.sin(math.radians(a)):.1f}" rx="17" ry="21" transform="rotate({a + 90} {64 + 22 * math.cos(math.radians(a)):.1f} {44 + 22 * math.sin(math.radians(a)):.1f})" fill="url(#petal)" stroke="#96205A" stroke-width="3"/>' for a in range(0, 360, 60))
    bloom = part_svg(CELL, CELL, defs, pot + big + '<circle cx="64" cy="44" r="13" fill="#FFC23C" stroke="#8A4A08" stroke-width="3"/>' + sparkle(104, 20, 7))
    dome = part_svg(CELL, CELL, defs, '<path d="M22 112V58C22 28 40 12 64 12C88 12 106 28 106 58V112Z" fill="url(#dome)" fill-opacity=".5" stroke="#2F7FB8" stroke-width="4"/>'
                    '<path d="M34 90V58C34 40 44 28 58 24" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>'
                    '<rect x="16" y="108" width="96" height="12" rx="5" fill="#A0643A" stroke="#4A2545" stroke-width="3"/>'
                    '<circle cx="64" cy="10" r="6" fill="#A8E4FA" stroke="#2F7FB8" stroke-width="3"/>', shadow=False)
    return flower, bloom, dome


def flower_rig():
    flower, bloom, dome = flower_parts()
    r = Rig("match3-flower", "The flower under a glass dome (\"bolizhao/bolizhao\" over \"hua/hua\"): the first hit breaks\n"
            "the dome and it blooms (\"hua/huabig\"); the next sends the bloom to its goal.")
    r.bone("body")
    r.part("flower", "flower", flower, (CELL, CELL))
    r.part("bloom", "bloom", bloom, (CELL, CELL))
    r.part("dome", "dome", dome, (CELL, CELL))
    r.skin("bolizhao/bolizhao", "dome").skin("hua/hua", "flower").skin("hua/huabig", "bloom")
    r.skin("default", include=["bolizhao/bolizhao", "hua/hua"])
    add_anims(r, idle(), eliminate(), recovery())
    r.write()
    return flower, bloom, dome


def cushion(torn):
    defs = linear("silk", "#E6C2FF", "#A764F0", "#7431C9")
    body = ('<path d="M16 26Q64 40 112 26Q100 64 112 102Q64 88 16 102Q28 64 16 26Z" fill="url(#silk)" stroke="#3D1470" stroke-width="4" stroke-linejoin="round"/>'
            '<circle cx="64" cy="64" r="7" fill="#FFC23C" stroke="#8A4A08" stroke-width="3"/>'
            '<path d="M64 64L30 40M64 64L98 40M64 64L30 88M64 64L98 88" stroke="#7431C9" stroke-width="3" opacity=".6"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#FFC23C" stroke="#8A4A08" stroke-width="2.5"/>' for x, y in ((16, 26), (112, 26), (16, 102), (112, 102)))
            + '<path d="M28 36Q44 40 56 40" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>')
    if torn:
        body += ('<path d="M72 70L96 74L88 92L100 100L76 96Z" fill="#3D1470" opacity=".6"/>'
                 '<circle cx="84" cy="84" r="12" fill="#FFF6EC" stroke="#B9A0C2" stroke-width="2.5"/><circle cx="96" cy="94" r="9" fill="#FFF6EC" stroke="#B9A0C2" stroke-width="2.5"/>'
                 '<path d="M40 50l10 4M36 76l8 -2" stroke="#3D1470" stroke-width="3" stroke-linecap="round"/>')
    return part_svg(CELL, CELL, defs, body)


def pearl_parts():
    defs = linear("shell", "#FFE1EE", "#F7B8D2", "#E08AB4") + radial("pearl", "#FFFFFF", "#F4EEFA", "#C9B3DA")
    lower = '<path d="M14 74Q64 124 114 74Q64 92 14 74Z" fill="url(#shell)" stroke="#96205A" stroke-width="4" stroke-linejoin="round"/>'
    closed = part_svg(CELL, CELL, defs, lower + '<path d="M14 74Q20 22 64 20Q108 22 114 74Q64 92 14 74Z" fill="url(#shell)" stroke="#96205A" stroke-width="4" stroke-linejoin="round"/>'
                      '<path d="M40 30L48 78M64 22V82M88 30L80 78" stroke="#E08AB4" stroke-width="3" stroke-linecap="round"/>'
                      '<path d="M28 50Q36 32 52 28" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round"/>')
    shell_open = part_svg(CELL, CELL, defs, '<path d="M20 62Q24 10 64 8Q104 10 108 62Q64 52 20 62Z" fill="url(#shell)" stroke="#96205A" stroke-width="4" stroke-linejoin="round"/>'
                          '<path d="M44 16L50 58M64 10V56M84 16L78 58" stroke="#E08AB4" stroke-width="3" stroke-linecap="round"/>' + lower)
    pearl = part_svg(CELL, CELL, defs, '<circle cx="64" cy="80" r="18" fill="url(#pearl)" stroke="#7B4BB7" stroke-width="3"/><circle cx="58" cy="74" r="5" fill="#fff"/>' + sparkle(88, 66, 6))
    return closed, shell_open, pearl


def pearl_rig():
    closed, shell_open, pearl = pearl_parts()
    r = Rig("match3-pearlmussel", "The pearl mussel: closed (\"Idle_Close\", \"Shell/Shell\") it shrugs off hits; after the\n"
            "player's move it opens (\"Eliminate\") to show its pearl (\"Pearl/Pearl\", \"Idle_Open\").")
    r.bone("body").bone("pearl", "body", (0, 0))
    r.part("closed", "closed", closed, (CELL, CELL), color="#FFFFFFFF")
    r.part("open", "open", shell_open, (CELL, CELL), color="#FFFFFF00")
    r.part("pearl", "pearl", pearl, (CELL, CELL), bone="pearl")
    r.skin("Shell/Shell", "closed", "open").skin("Pearl/Pearl", "pearl")
    r.skin("default", include=["Shell/Shell"])
    add_anims(r, ("Idle_Close", 2.4, "color closed 0=#FFFFFFFF 2.4=#FFFFFFFF", "color open 0=#FFFFFF00 2.4=#FFFFFF00",
                  "scale body 0=1,1 1.2=1.02,0.98 2.4=1,1 curve=smooth"),
              ("Idle_Open", 2.4, "color closed 0=#FFFFFF00 2.4=#FFFFFF00", "color open 0=#FFFFFFFF 2.4=#FFFFFFFF",
               "scale pearl 0=1,1 1.2=1.06,1.06 2.4=1,1 curve=smooth"),
              ("Eliminate", 0.4, "color closed 0=#FFFFFFFF 0.15=#FFFFFF00 0.4=#FFFFFF00", "color open 0=#FFFFFF00 0.15=#FFFFFFFF 0.4=#FFFFFFFF",
               "scale body 0=1,1 0.15=1.1,0.9 0.4=1,1 curve=smooth", "event 0.15=Eliminate"),
              recovery("pearl"))
    r.write()
    return closed, shell_open, pearl


def ringbox_parts():
    defs = linear("velvet", "#FF9DC0", "#F25C93", "#C93A75") + linear("gold", "#FFF3A8", "#FFC23C", "#E8901A") + radial("gem", "#E8FAFF", "#6CCBF7", "#2F95E0")
    box = part_svg(CELL, CELL, defs, '<path d="M16 70H112V108Q112 118 102 118H26Q16 118 16 108Z" fill="url(#velvet)" stroke="#7E1746" stroke-width="4"/>'
                   '<path d="M26 80H102" stroke="#FFD9E4" stroke-width="3" opacity=".6"/>')
    lid_closed = ('<path d="M14 72V52Q14 40 28 40H100Q114 40 114 52V72Z" fill="url(#velvet)" stroke="#7E1746" stroke-width="4"/>'
                  '<rect x="58" y="66" width="12" height="10" rx="3" fill="url(#gold)" stroke="#8A4A08" stroke-width="2.5"/>')
    ring = part_svg(CELL, CELL, defs, '<circle cx="64" cy="70" r="18" fill="none" stroke="#8A4A08" stroke-width="9"/><circle cx="64" cy="70" r="18" fill="none" stroke="url(#gold)" stroke-width="5"/>')
    big = part_svg(CELL, CELL, defs, '<path d="M52 52L64 40L76 52L64 62Z" fill="url(#gem)" stroke="#124C8F" stroke-width="3" stroke-linejoin="round"/>' + sparkle(84, 38, 8))
    lid = part_svg(CELL, CELL, defs, lid_closed)
    return box, lid, ring, big


def ringbox_rig():
    box, lid, ring, big = ringbox_parts()
    r = Rig("match3-ringbox", "The ring box: shut (\"Idle_Close\"), a hit opens it (\"Open\", \"Idle_Open\") and the next\n"
            "sends the ring (\"Ring/Ring\" and its stone \"Ring/BigRing\") to the goal.")
    r.bone("body").bone("lid", "body", (0, 20)).bone("ring", "body", (0, 0))
    r.part("box", "box", box, (CELL, CELL))
    r.part("ring", "ring", ring, (CELL, CELL), bone="ring")
    r.part("bigring", "bigring", big, (CELL, CELL), bone="ring")
    r.part("lid", "lid", lid, (CELL, CELL), bone="lid", at=(0, -20))
    r.skin("Box", "box", "lid").skin("Ring/Ring", "ring").skin("Ring/BigRing", "bigring")
    r.skin("default", include=["Box", "Ring/Ring", "Ring/BigRing"])
    add_anims(r, ("Idle_Close", 2.4, "move lid 0=0,0 2.4=0,0", "rotate lid 0=0 2.4=0", "scale body 0=1,1 1.2=1.02,0.98 2.4=1,1 curve=smooth"),
              ("Open", 0.4, "move lid 0=0,0 0.2=-6,50 0.4=-10,44 curve=smooth", "rotate lid 0=0 0.2=30 0.4=24 curve=smooth", "event 0.2=Open"),
              ("Idle_Open", 1.6, "move lid 0=-10,44 1.6=-10,44", "rotate lid 0=24 1.6=24", "scale ring 0=1,1 0.8=1.06,1.06 1.6=1,1 curve=smooth"),
              recovery("ring"))
    r.write()
    return box, lid, ring, big


def mirror_part():
    defs = radial("glass", "#FFFFFF", "#E8F8FF", "#A8E4FA") + linear("gold", "#FFF3A8", "#FFC23C", "#E8901A")
    body = ('<path d="M56 104h16v16h-16z" fill="url(#gold)" stroke="#8A4A08" stroke-width="3"/>'
            '<ellipse cx="64" cy="58" rx="42" ry="48" fill="url(#gold)" stroke="#8A4A08" stroke-width="4"/>'
            '<ellipse cx="64" cy="58" rx="32" ry="38" fill="url(#glass)" stroke="#8A4A08" stroke-width="3"/>'
            '<path d="M44 40L60 26M46 60L76 30" stroke="#fff" stroke-width="5" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{64 + 42 * math.cos(math.radians(a)):.1f}" cy="{58 + 48 * math.sin(math.radians(a)):.1f}" r="4" fill="#F25C93" stroke="#7E1746" stroke-width="2"/>' for a in range(-90, 270, 45)))
    return part_svg(CELL, CELL, defs, body)


def juice_part(level):
    defs = linear("juice", "#FFD7A0", "#FF9A3C", "#E8641A")
    fill_y = 70 if level == 1 else 50
    body = ('<path d="M34 34H94L86 112Q85 118 78 118H50Q43 118 42 112Z" fill="#F2FDFF" fill-opacity=".7" stroke="#2F7FB8" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{38 + (fill_y - 34) * 0.1:.1f} {fill_y}H{90 - (fill_y - 34) * 0.1:.1f}L86 112Q85 116 78 116H50Q43 116 42 112Z" fill="url(#juice)"/>'
            '<path d="M80 34L96 6" stroke="#F25C93" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="98" cy="38" r="14" fill="#FFC23C" stroke="#8A4A08" stroke-width="3"/><path d="M98 26V50M86 38H110" stroke="#FFE27A" stroke-width="2.5"/>'
            '<path d="M44 44L50 104" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".8"/>')
    return part_svg(CELL, CELL, defs, body)


def movable_rigs():
    cup, coffee, foam = coffee_rig()
    flower, bloom, dome = flower_rig()
    closed, shell_open, pearl = pearl_rig()
    box, lid, ring, big = ringbox_rig()
    simple_rig("match3-mirror", "The hand mirror, a blocker that falls; a hit sends it to its goal.", mirror_part())
    write(GAME, "Cushion", cushion(False))
    write(GAME, "Cushion2", cushion(True))
    icon("Coffee", cup)
    icon("Coffee2", cup, coffee)
    icon("Coffee3", cup, coffee, foam)
    icon("Flower", flower, dome)
    icon("Flower2", bloom)
    icon("PearlMussel1", closed)
    icon("PearlMussel2", shell_open, pearl)
    icon("Pearl", zoom(pearl, 2.2, 64, 80))
    icon("RingBox1", box, lid)
    icon("RingBox2", box, ring, big)
    icon("Ring", zoom(ring, 1.9, 64, 62), zoom(big, 1.9, 64, 62))
    icon("Mirror", mirror_part())
    icon("Juice1", juice_part(1))
    icon("Juice2", juice_part(2))
    icon("Dog", part_svg(CELL, CELL, linear("fur", "#FFE1C2", "#E8B48A", "#C98B5E"),
                         '<ellipse cx="34" cy="56" rx="14" ry="26" fill="#A0643A" stroke="#4A2545" stroke-width="3.5"/><ellipse cx="94" cy="56" rx="14" ry="26" fill="#A0643A" stroke="#4A2545" stroke-width="3.5"/>'
                         '<circle cx="64" cy="66" r="38" fill="url(#fur)" stroke="#4A2545" stroke-width="4"/>'
                         '<circle cx="50" cy="60" r="5" fill="#4A2545"/><circle cx="78" cy="60" r="5" fill="#4A2545"/>'
                         '<ellipse cx="64" cy="78" rx="9" ry="6" fill="#4A2545"/><path d="M56 88q8 8 16 0" fill="none" stroke="#4A2545" stroke-width="3" stroke-linecap="round"/>'
                         '<path d="M64 92q0 10 6 10" fill="none" stroke="#F25C93" stroke-width="4" stroke-linecap="round"/>'))


# Layers drawn by joined parts: the rug and the nail polish. Each part is drawn on a 384 x 384
# canvas centred on its cell (so every part shares the cell's pivot), covering the quarter or the
# join it stands for: corners are the cell's outer quarters; the edge, middle and round parts
# fill the joins towards the right and bottom neighbours.

JOIN = 384
JOIN_PARTS = ["leftTop", "rightTop", "leftBottom", "rightBottom", "top", "bottom", "left", "right",
              "roundLeftTop", "roundRightTop", "roundLeftBottom", "roundRightBottom", "middle"]


def join_part(name, fill, edge, ink, pattern=""):
    o = JOIN / 2  # the cell's centre
    q, r = 64, 22  # half a cell, corner radius
    band = 10
    # regions in cell units around the centre (x right, y down)
    shapes = {
        "leftTop": f'M{o - q} {o}V{o - q + r}Q{o - q} {o - q} {o - q + r} {o - q}H{o}V{o}Z',
        "rightTop": f'M{o} {o - q}H{o + q - r}Q{o + q} {o - q} {o + q} {o - q + r}V{o}H{o}Z',
        "leftBottom": f'M{o - q} {o}H{o}V{o + q}H{o - q + r}Q{o - q} {o + q} {o - q} {o + q - r}Z',
        "rightBottom": f'M{o} {o}H{o + q}V{o + q - r}Q{o + q} {o + q} {o + q - r} {o + q}H{o}Z',
        "top": f'M{o} {o - q}H{o + 2 * q}V{o}H{o}Z',
        "bottom": f'M{o} {o}H{o + 2 * q}V{o + q}H{o}Z',
        "left": f'M{o - q} {o}H{o}V{o + 2 * q}H{o - q}Z',
        "right": f'M{o} {o}H{o + q}V{o + 2 * q}H{o}Z',
        "middle": f'M{o} {o}H{o + 2 * q}V{o + 2 * q}H{o}Z',
        # three of the four cells round a join hold the layer: an inner corner where the fourth is
        "roundLeftTop": f'M{o} {o}H{o + 2 * q}V{o + q}H{o + q + r}Q{o + q} {o + q} {o + q} {o + q + r}V{o + 2 * q}H{o}Z',
    }
    # the outer edges each part draws, as polylines of its border
    edges = {
        "leftTop": f'M{o - q + band / 2} {o}V{o - q + r}Q{o - q + band / 2} {o - q + band / 2} {o - q + r} {o - q + band / 2}H{o}',
        "rightTop": f'M{o} {o - q + band / 2}H{o + q - r}Q{o + q - band / 2} {o - q + band / 2} {o + q - band / 2} {o - q + r}V{o}',
        "leftBottom": f'M{o - q + band / 2} {o}V{o + q - r}Q{o - q + band / 2} {o + q - band / 2} {o - q + r} {o + q - band / 2}H{o}',
        "rightBottom": f'M{o + q - band / 2} {o}V{o + q - r}Q{o + q - band / 2} {o + q - band / 2} {o + q - r} {o + q - band / 2}H{o}',
        "top": f'M{o} {o - q + band / 2}H{o + 2 * q}',
        "bottom": f'M{o} {o + q - band / 2}H{o + 2 * q}',
        "left": f'M{o - q + band / 2} {o}V{o + 2 * q}',
        "right": f'M{o + q - band / 2} {o}V{o + 2 * q}',
        "middle": "",
        "roundLeftTop": f'M{o + 2 * q} {o + q + band / 2}H{o + q + r}Q{o + q + band / 2} {o + q + band / 2} {o + q + band / 2} {o + q + r}V{o + 2 * q}',
    }
    # the other three round joins are the first mirrored about the cell's centre: each lies
    # towards the two neighbours its rule names, with its inner corner at the missing cell
    mirror = {"roundRightTop": (-1, 1), "roundLeftBottom": (1, -1), "roundRightBottom": (-1, -1)}.get(name)
    if mirror:
        name = "roundLeftTop"
    defs = f'<clipPath id="area"><path d="{shapes[name]}"/></clipPath>' + pattern
    body = (f'<path d="{shapes[name]}" fill="{fill}"/>'
            + (f'<g clip-path="url(#area)"><path d="{edges[name]}" fill="none" stroke="{ink}" stroke-width="{band + 4}"/>'
               f'<path d="{edges[name]}" fill="none" stroke="{edge}" stroke-width="{band}"/></g>' if edges[name] else ""))
    if mirror:
        body = f'<g transform="translate({o} {o}) scale({mirror[0]} {mirror[1]}) translate({-o} {-o})">{body}</g>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{JOIN}" height="{JOIN}" viewBox="0 0 {JOIN} {JOIN}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def join_layers():
    rug_pattern = ('<pattern id="weave" width="32" height="32" patternUnits="userSpaceOnUse">'
                   '<rect width="32" height="32" fill="#F7779F"/><path d="M16 4L28 16L16 28L4 16Z" fill="#FF9DC0"/>'
                   '<circle cx="16" cy="16" r="3.5" fill="#FFC23C"/></pattern>')
    polish_pattern = ('<linearGradient id="lacquer" x1="0" y1="0" x2="1" y2="1"><stop stop-color="#FFB3E0" stop-opacity=".8"/>'
                      '<stop offset=".5" stop-color="#E85AB8" stop-opacity=".72"/><stop offset="1" stop-color="#B0308A" stop-opacity=".8"/></linearGradient>')
    for part in JOIN_PARTS:
        write(TILE, "Rug_" + part, join_part(part, "url(#weave)", "#FFF6EC", "#96205A", rug_pattern))
        write(TILE, "NailPolish_" + part, join_part(part, "url(#lacquer)", "#FFD9F0", "#8A1E66", polish_pattern))
    # the polish's own piece: the glossy drop over one cell
    polish = part_svg(CELL, CELL, polish_pattern,
                      '<rect x="6" y="6" width="116" height="116" rx="22" fill="url(#lacquer)" stroke="#8A1E66" stroke-width="4"/>'
                      '<path d="M20 40Q22 20 44 18" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity=".9"/>'
                      '<ellipse cx="94" cy="100" rx="10" ry="6" fill="#fff" opacity=".5"/>', shadow=False)
    simple_rig("match3-nailpolish", "Nail polish over a cell: the glossy coat; a hit chips it off (\"Eliminate\").", polish, flies=False)
    icon("NailPolish", part_svg(CELL, CELL, "", '<path d="M50 20H78V44H50Z" fill="#4A2545"/><rect x="44" y="40" width="40" height="12" rx="4" fill="#7B4BB7" stroke="#3D1470" stroke-width="3"/>'
                                '<path d="M36 52H92Q104 52 104 66V104Q104 118 90 118H38Q24 118 24 104V66Q24 52 36 52Z" fill="#E85AB8" stroke="#8A1E66" stroke-width="4"/>'
                                '<path d="M34 64V104" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".8"/>'))


# Curtains over several cells.

def curtain_parts():
    velvet = linear("velvet", "#C9A6F2", "#9A6AD6", "#7B4BB7", vertical=False)
    folds = "".join(f'<path d="M{x} 0V128" stroke="#5A2F9A" stroke-width="6" opacity=".45"/><path d="M{x + 8} 0V128" stroke="#D9C2F7" stroke-width="3" opacity=".5"/>' for x in (16, 48, 80, 112))
    body = svg(CELL, CELL, velvet, f'<rect width="128" height="128" fill="url(#velvet)"/>{folds}')
    side = svg(64, CELL, linear("side", "#B48AE6", "#8A5AC8", "#5A2F9A", vertical=False),
               '<path d="M0 0H64V128H0Z" fill="url(#side)"/><path d="M20 0V128M42 0V128" stroke="#3D1D70" stroke-width="5" opacity=".4"/>'
               '<path d="M0 0V128M64 0V128" stroke="#3D1470" stroke-width="4"/>')
    rail = svg(CELL, 40, linear("rail", "#FFF3A8", "#FFC23C", "#E8901A"),
               '<rect x="0" y="8" width="128" height="24" rx="10" fill="url(#rail)" stroke="#8A4A08" stroke-width="4"/>'
               '<path d="M6 14H122" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".7"/>')
    hem = svg(CELL, 24, "", '<path d="M0 0H128V8Q112 24 96 8Q80 24 64 8Q48 24 32 8Q16 24 0 8Z" fill="#FFC23C" stroke="#8A4A08" stroke-width="3"/>')
    return body, side, rail, hem


def curtain_rigs():
    body, side, rail, hem = curtain_parts()
    for name, text in (("CurtainBody", body), ("CurtainSide", side), ("CurtainTop", rail), ("CurtainHem", hem)):
        write(TILE, name, text)
    with open(os.path.join(TILE, "CurtainBody.slice"), "w") as f:
        f.write("2 2 2 2\n")
    with open(os.path.join(TILE, "CurtainTop.slice"), "w") as f:
        f.write("20 4 20 4\n")
    with open(os.path.join(TILE, "CurtainHem.slice"), "w") as f:
        f.write("2 2 2 2\n")
    rope = part_svg(64, CELL, "", '<path d="M32 0V84" stroke="#8A4A08" stroke-width="6" stroke-linecap="round"/><path d="M32 0V84" stroke="#FFC23C" stroke-width="3" stroke-dasharray="6 4"/>'
                    '<path d="M32 84L20 110H44Z" fill="#FFC23C" stroke="#8A4A08" stroke-width="3" stroke-linejoin="round"/>'
                    '<path d="M22 110v14M28 110v16M36 110v16M42 110v14" stroke="#E8901A" stroke-width="3" stroke-linecap="round"/>')
    r = Rig("match3-curtainrope", "The tassel rope of a curtain: it sways, and snaps (\"Eliminate\") when the curtain opens.")
    r.bone("body", at=(0, 64))
    r.part("rope", "rope", rope, (64, CELL), at=(0, -64))
    r.skin("default", "rope")
    add_anims(r, ("Idle", 2.4, "rotate body 0=0 1.2=4 2.4=0 curve=smooth"),
              ("Eliminate", 0.5, "rotate body 0=0 0.15=-20 0.5=10 curve=smooth", "move body 0=0,0 0.15=0,0 0.5=0,-140", "color rope 0=#FFFFFFFF 0.3=#FFFFFFFF 0.5=#FFFFFF00",
               "event 0.15=Eliminate"))
    r.write()
    card = part_svg(CELL, CELL, linear("card", "#FFFFFF", "#FFF6EC", "#FFE7D8"),
                    '<path d="M64 6V28" stroke="#8A4A08" stroke-width="4"/><rect x="14" y="26" width="100" height="80" rx="18" fill="url(#card)" stroke="#4A2545" stroke-width="4"/>'
                    '<rect x="22" y="34" width="84" height="64" rx="12" fill="none" stroke="#F25C93" stroke-width="3" stroke-dasharray="6 5"/>')
    r = Rig("match3-curtaincard", "The counter card hung on a curtain, showing its candy and the count; it jolts\n"
            "(\"Eliminate\") as each candy arrives.")
    r.bone("body", at=(0, 0))
    r.part("card", "card", card, (CELL, CELL))
    r.skin("default", "card")
    add_anims(r, ("Idle", 2.4, "rotate body 0=0 1.2=2 2.4=0 curve=smooth"), eliminate())
    r.write()
    icon("Drape", body, part_svg(CELL, CELL, "", '<rect x="0" y="8" width="128" height="24" rx="10" fill="#FFC23C" stroke="#8A4A08" stroke-width="4"/>', shadow=False))


# Portals, the board's own animations and its outline.

def portal_part(entrance):
    ring = ("#52B6F2", "#1B559E") if entrance else ("#3CC9A0", "#0E6E5C")
    body = (f'<ellipse cx="64" cy="{112 if entrance else 16}" rx="56" ry="14" fill="{ring[0]}" stroke="{ring[1]}" stroke-width="4"/>'
            f'<ellipse cx="64" cy="{112 if entrance else 16}" rx="40" ry="8" fill="#1E0E2A" opacity=".7"/>'
            + "".join(f'<path d="M{x} {108 if entrance else 20}l4 {-10 if entrance else 10}l4 {10 if entrance else -10}" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>' for x in (34, 60, 86)))
    return part_svg(CELL, CELL, "", body, shadow=False)


def portal_rigs():
    for entrance, name in ((True, "match3-portalfrom"), (False, "match3-portalto")):
        r = Rig(name, f"The {'entrance' if entrance else 'exit'} of a portal at the {'bottom' if entrance else 'top'} of its cell; it shimmers (\"Idle\").")
        r.bone("body")
        r.part("ring", "ring", portal_part(entrance), (CELL, CELL))
        r.skin("default", "ring")
        add_anims(r, ("Idle", 1.2, "scale body 0=1,1 0.6=1.06,1.12 1.2=1,1 curve=smooth", "color ring 0=#FFFFFFFF 0.6=#FFFFFFC0 1.2=#FFFFFFFF"))
        r.write()


def rainbow_rig():
    r = Rig("match3-rainbow", "The rainbow's own show: \"Color_rotating\" spins it up before it clears a colour and ends on\n"
            "\"OnColorRotatingEnd\"; \"Color_Winding01\" and \"Color_Winding02\" swirl two rainbows together\n"
            "(\"OnColorWindingEnd\"), then charge (\"OnColorChargeEnd\").")
    r.bone("body").bone("halo", "body")
    halo = part_svg(256, 256, '<radialGradient id="glow"><stop stop-color="#FFF6A8" stop-opacity=".95"/><stop offset=".5" stop-color="#FFD9E4" stop-opacity=".5"/>'
                    '<stop offset="1" stop-color="#FFD9E4" stop-opacity="0"/></radialGradient>',
                    '<circle cx="128" cy="128" r="126" fill="url(#glow)"/>' + "".join(sparkle(128 + 96 * math.cos(math.radians(a)), 128 + 96 * math.sin(math.radians(a)), 12, "#fff") for a in range(0, 360, 60)), shadow=False)
    r.part("halo", "halo", halo, (256, 256), bone="halo", color="#FFFFFF00")
    r.bone("shine", "root")
    r.part("ball", "ball", rainbow(shine=False), (CELL, CELL))
    r.part("shine", "shine", svg(CELL, CELL, "", f'<g transform="translate(64 64) scale(1.08) translate(-64 -64)">{rainbow_shine_body()}</g>'), (CELL, CELL), bone="shine")
    r.skin("default", "halo", "ball", "shine")
    add_anims(r, ("Idle", 2, "rotate body 0=0 2=-360"),
              ("Color_rotating", 1.2, "rotate body 0=0 1.2=-720 curve=smooth", "scale body 0=1,1 0.3=1.3,1.3 0.9=1.2,1.2 1.2=1,1 curve=smooth",
               "scale shine 0=1,1 0.3=1.3,1.3 0.9=1.2,1.2 1.2=1,1 curve=smooth",
               "color halo 0=#FFFFFF00 0.3=#FFFFFFFF 0.9=#FFFFFFFF 1.2=#FFFFFF00", "rotate halo 0=0 1.2=180", "event 1.2=OnColorRotatingEnd"),
              ("Color_Winding01", 2.4, "move body 0=0,0 0.6=-40,30 1.2=0,60 1.8=40,30 2.2=0,0 2.4=0,0 curve=smooth", "rotate body 0=0 2.4=-900",
               "scale body 0=1,1 1.2=1.3,1.3 2.2=1.6,1.6 2.4=0.4,0.4 curve=smooth",
               "move shine 0=0,0 0.6=-40,30 1.2=0,60 1.8=40,30 2.2=0,0 2.4=0,0 curve=smooth",
               "scale shine 0=1,1 1.2=1.3,1.3 2.2=1.6,1.6 2.4=0.4,0.4 curve=smooth", "color halo 0=#FFFFFF00 1=#FFFFFFFF 2.4=#FFFFFFFF",
               "event 2.2=OnColorWindingEnd 2.4=OnColorChargeEnd"),
              ("Color_Winding02", 2.4, "move body 0=0,0 0.6=40,-30 1.2=0,-60 1.8=-40,-30 2.2=0,0 2.4=0,0 curve=smooth", "rotate body 0=0 2.4=-900",
               "scale body 0=1,1 1.2=1.3,1.3 2.2=1.6,1.6 2.4=0.4,0.4 curve=smooth",
               "move shine 0=0,0 0.6=40,-30 1.2=0,-60 1.8=-40,-30 2.2=0,0 2.4=0,0 curve=smooth",
               "scale shine 0=1,1 1.2=1.3,1.3 2.2=1.6,1.6 2.4=0.4,0.4 curve=smooth", "color halo 0=#FFFFFF00 1=#FFFFFFFF 2.4=#FFFFFFFF",
               "event 2.2=OnColorWindingEnd 2.4=OnColorChargeEnd"))
    r.write()


def hand_part(grab):
    defs = linear("skin", "#FFE8DA", "#FBD3BE", "#E8A98C")
    fingers = ('<path d="M46 64V22Q46 12 55 12Q64 12 64 22V60" fill="url(#skin)" stroke="#8A4A3A" stroke-width="4"/>' if not grab else
               '<path d="M46 66Q42 44 54 42Q64 42 64 56" fill="url(#skin)" stroke="#8A4A3A" stroke-width="4"/>')
    body = (fingers + '<path d="M30 72Q28 56 40 56Q48 56 50 64M62 58Q62 48 72 48Q82 48 82 60M80 60Q82 52 90 54Q98 56 96 68" fill="url(#skin)" stroke="#8A4A3A" stroke-width="4"/>'
            '<path d="M28 70Q26 112 64 116Q98 116 98 70Q96 60 80 62H40Q28 62 28 70Z" fill="url(#skin)" stroke="#8A4A3A" stroke-width="4"/>'
            '<path d="M40 116H92V126H40Z" fill="#F25C93" stroke="#96205A" stroke-width="3"/>'
            '<path d="M52 20Q56 16 60 20" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round"/>')
    return part_svg(CELL, CELL, defs, body)


def hand_rig():
    r = Rig("match3-hand", "The hand of the swap booster: it hovers (\"Idle_Grab\"), grips a piece (\"Grab\") and lets\n"
            "go (\"Loosen\").")
    r.bone("body")
    r.part("open", "open", hand_part(False), (CELL, CELL), color="#FFFFFFFF")
    r.part("grab", "grab", hand_part(True), (CELL, CELL), color="#FFFFFF00")
    r.skin("default", "open", "grab")
    add_anims(r, ("Idle_Grab", 1.2, "move body 0=0,0 0.6=0,10 1.2=0,0 curve=smooth", "color open 0=#FFFFFFFF 1.2=#FFFFFFFF", "color grab 0=#FFFFFF00 1.2=#FFFFFF00"),
              ("Grab", 0.4, "move body 0=0,10 0.2=0,-6 0.4=0,0 curve=smooth", "color open 0=#FFFFFFFF 0.2=#FFFFFF00 0.4=#FFFFFF00",
               "color grab 0=#FFFFFF00 0.2=#FFFFFFFF 0.4=#FFFFFFFF", "event 0.2=Grab"),
              ("Loosen", 0.4, "move body 0=0,0 0.2=0,12 0.4=0,30 curve=smooth", "color open 0=#FFFFFF00 0.15=#FFFFFFFF 0.4=#FFFFFF00",
               "color grab 0=#FFFFFFFF 0.15=#FFFFFF00 0.4=#FFFFFF00", "event 0.15=Loosen"))
    r.write()


def hammer_part():
    defs = linear("head", "#FFB3CE", "#F25C93", "#C93A75") + linear("grip", "#FFE27A", "#FFC23C", "#E8901A")
    body = ('<path d="M62 58L30 116" stroke="#4A2545" stroke-width="16" stroke-linecap="round"/><path d="M62 58L30 116" stroke="url(#grip)" stroke-width="9" stroke-linecap="round"/>'
            '<rect x="34" y="14" width="72" height="44" rx="14" transform="rotate(30 70 36)" fill="url(#head)" stroke="#7E1746" stroke-width="4"/>'
            '<path d="M52 22L88 42" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".7"/>' + sparkle(104, 20, 8))
    return part_svg(CELL, CELL, defs, body)


def hammer_rig():
    r = Rig("match3-hammer", "The booster hammer: it lifts and strikes (\"Strike\", event \"Strike\" at the blow, 0.24 s in).")
    r.bone("body", at=(-30, -50))
    r.part("hammer", "hammer", hammer_part(), (CELL, CELL), at=(30, 50))
    r.skin("default", "hammer")
    add_anims(r, ("Idle", 1.6, "rotate body 0=0 0.8=6 1.6=0 curve=smooth"),
              ("Strike", 0.5, "rotate body 0=0 0.16=-30 0.24=40 0.32=30 0.5=0 curve=smooth", "scale body 0=1,1 0.24=1.1,0.9 0.5=1,1", "event 0.24=Strike"))
    r.write()


def outline_parts():
    """The board's frame, drawn by each cell from its edges and corners, light cream with a plum lip."""
    edge = svg(CELL, 12, "", '<rect x="0" y="0" width="128" height="12" rx="6" fill="#FFF6EC"/><rect x="0" y="8" width="128" height="4" fill="#C9A6F2" opacity=".8"/>')
    write(TILE, "OutlineEdge", edge)
    with open(os.path.join(TILE, "OutlineEdge.slice"), "w") as f:
        f.write("6 0 6 0\n")
    corner = lambda rot: svg(40, 40, "", f'<g transform="rotate({rot} 20 20)"><path d="M34 6H26Q6 6 6 26V34" fill="none" stroke="#FFF6EC" stroke-width="11" stroke-linecap="round"/></g>')
    for name, rot in (("OutlineLeftTop", 0), ("OutlineRightTop", 90), ("OutlineRightBottom", 180), ("OutlineLeftBottom", 270)):
        write(TILE, name, corner(rot))
    write(TILE, "OutlineFill", svg(40, 40, "", '<path d="M0 0H40V40Q40 0 0 0Z" fill="#FFF6EC"/>'))
    gather = svg(64, 24, "", '<rect x="0" y="2" width="64" height="12" rx="6" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="3"/>'
                 '<path d="M20 16l12 8l12 -8" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="3" stroke-linejoin="round"/>')
    write(TILE, "GathererOutline", gather)
    write(TILE, "GathererOutlineComplete", svg(16, 24, "", '<rect x="2" y="2" width="12" height="12" rx="6" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="3"/>'))
    write(TILE, "HintLine", svg(CELL, 16, "", '<rect x="4" y="3" width="120" height="10" rx="5" fill="#FFF6A8" stroke="#FFC23C" stroke-width="3"/>'))
    write(TILE, "CollectHint", part_svg(CELL, CELL, "", '<path d="M64 112L30 70H50V20H78V70H98Z" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="4" stroke-linejoin="round"/>'
                                          '<path d="M56 28V70" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>'))


def board_marks():
    """Marks on the board itself: the colour-changing candy's ring, a generator's dispenser over its
    cell's top edge, and the walls drawn along a cell's edge (horizontal 128 x 24, vertical 24 x 128)."""
    hues = [COLOURS[c][1] for c in ("Red", "Orange", "Yellow", "Green", "Blue", "Purple")]
    arcs = "".join(f'<path d="M{64 + 56 * math.cos(math.radians(i * 60 - 90)):.1f} {64 + 56 * math.sin(math.radians(i * 60 - 90)):.1f}'
                   f'A56 56 0 0 1 {64 + 56 * math.cos(math.radians(i * 60 - 34)):.1f} {64 + 56 * math.sin(math.radians(i * 60 - 34)):.1f}" '
                   f'fill="none" stroke="{h}" stroke-width="7" stroke-linecap="round"/>' for i, h in enumerate(hues))
    write(TILE, "ShiftingMark", svg(CELL, CELL, "", f'<circle cx="64" cy="64" r="56" fill="none" stroke="#4A2545" stroke-width="11" opacity=".5"/>{arcs}'))
    write(TILE, "Generator", svg(CELL, 48, linear("pipe", "#E9DDF0", "#B9A0C2", "#8A7198"),
                                 '<path d="M14 4H114L100 40H28Z" fill="url(#pipe)" stroke="#4A2545" stroke-width="4" stroke-linejoin="round"/>'
                                 '<path d="M40 40L48 24H80L88 40" fill="#3A1D4F" stroke="#4A2545" stroke-width="3"/>'
                                 '<path d="M24 12H100" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>'
                                 '<path d="M58 14l6 8l6 -8" fill="none" stroke="#F25C93" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'))
    wall = ('<rect x="2" y="4" width="124" height="16" rx="8" fill="url(#wood)" stroke="#4A2545" stroke-width="3.5"/>'
            '<path d="M10 9H118" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".6"/>'
            + "".join(f'<circle cx="{x}" cy="12" r="3" fill="#7A4524"/>' for x in (20, 64, 108)))
    wood = linear("wood", "#FFD9A0", "#E0A96A", "#A0643A")
    write(TILE, "WallH", svg(CELL, 24, wood, wall))
    write(TILE, "WallV", svg(24, CELL, wood, f'<g transform="translate(24 0) rotate(90)">{wall}</g>'))


def board_glows():
    """Light for the specials: the glow behind a new special, the rainbow's travelling light and a
    rocket head's trail (drawn white-gold, so an effect may tint them)."""
    glow = ('<radialGradient id="g"><stop stop-color="#FFFBE0" stop-opacity=".95"/><stop offset=".45" stop-color="#FFE27A" stop-opacity=".55"/>'
            '<stop offset="1" stop-color="#FFC23C" stop-opacity="0"/></radialGradient>')
    rays = "".join(f'<path d="M80 80L{80 + 78 * math.cos(math.radians(a)):.1f} {80 + 78 * math.sin(math.radians(a)):.1f}L{80 + 78 * math.cos(math.radians(a + 14)):.1f} {80 + 78 * math.sin(math.radians(a + 14)):.1f}Z" fill="#FFF6A8" opacity=".35"/>'
                   for a in range(0, 360, 30))
    write(TILE, "SpecialGlow", svg(160, 160, glow, rays + '<circle cx="80" cy="80" r="76" fill="url(#g)"/>'))
    write(TILE, "RainbowLight", svg(64, 64, glow.replace('id="g"', 'id="l"'), '<circle cx="32" cy="32" r="30" fill="url(#l)"/>' + sparkle(32, 32, 16, "#fff")))
    write(TILE, "RocketTrail", svg(160, 48, '<linearGradient id="t" x2="1" y2="0"><stop stop-color="#FFC23C" stop-opacity="0"/>'
                                   '<stop offset=".7" stop-color="#FFE27A" stop-opacity=".8"/><stop offset="1" stop-color="#FFFBE0"/></linearGradient>',
                                   '<path d="M0 24Q80 6 156 14Q160 24 156 34Q80 42 0 24Z" fill="url(#t)"/>'))


def board_fx_rigs():
    board_glows()
    board_marks()
    join_layers()
    curtain_rigs()
    portal_rigs()
    rainbow_rig()
    hand_rig()
    hammer_rig()
    outline_parts()


def pieces_and_icons():
    """Plain-picture pieces and every goal icon "PuzzleGame/<kind>"."""
    for kind in ("Board", "Board2", "Board3", "Grass", "Grass2", "Cotton", "Rug"):
        icon(kind, floor_part(kind))
    icon("Unbreakable", unbreakable(False))
    icon("UnbreakableHole", unbreakable(True))
    icon("Star", coin_star())
    icon("Coin", coin_heart())
    icon("Diamond", gems())
    icon("Perfume", perfume_part())
    icon("Chain", chain_part(False))
    icon("Chain2", chain_part(True), chain_part(False))
    icon("IceCube", ice_part("in"), ice_part("outside"))
    icon("IceCube2", ice_part("complete"))
    icon("Balloon", balloon_part())
    icon("Cloud", cloud_part())
    icon("Carton", carton_box())
    icon("Carton2", carton_box(), carton_tape())
    icon("Carton3", carton_box(), carton_tape(), carton_wrap())
    # The coloured boxes' goal: the rainbow box of the coloured-box rig, taped.
    parts = os.path.join(ROOT, "content", "rigs", "match3-mixedcarton", "parts")
    with open(os.path.join(parts, f"box-{RAINBOW_WORD}.svg")) as box, open(os.path.join(parts, f"tape-{RAINBOW_WORD}.svg")) as tape:
        icon("MixedCarton", box.read(), tape.read())
    for k in (1, 2, 3):
        icon("Carving" + ("" if k == 1 else str(k)), carving_part(4 - k))


# Words drawn as pictures (the compliments, the praise banner): Nunito ExtraBold turned into
# outlines, so they look the same wherever they are rasterised. Needs fontTools
# (Debian: python3-fonttools).

FONT = os.path.join(ROOT, "tools", "content-packages", "node_modules", "@expo-google-fonts", "nunito",
                    "800ExtraBold", "Nunito_800ExtraBold.ttf")


def word_path(text, size, x0=0.0, y0=0.0, spacing=0.0):
    """The outline of a line of text as one path, its baseline at y0; and its width."""
    from fontTools.ttLib import TTFont
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    font = TTFont(FONT)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    k = size / font["head"].unitsPerEm
    pen = SVGPathPen(glyphs)
    x = x0
    for ch in text:
        name = cmap[ord(ch)]
        glyphs[name].draw(TransformPen(pen, (k, 0, 0, -k, x, y0)))
        x += glyphs[name].width * k + spacing
    return pen.getCommands(), x - x0 - spacing


def word_picture(text, size=84, face=("#FFFBE0", "#FFD23C", "#FF9F1F"), ink="#7E1746", pad=24, tilt=0):
    d, width = word_path(text, size)
    w, h = int(width + pad * 2), int(size * 1.2 + pad * 2)
    base = pad + size * 0.95
    d, width = word_path(text, size, pad, base)
    defs = (f'<linearGradient id="face" x2="0" y2="1"><stop stop-color="{face[0]}"/><stop offset=".45" stop-color="{face[1]}"/>'
            f'<stop offset="1" stop-color="{face[2]}"/></linearGradient>'
            '<filter id="drop" x="-10%" y="-20%" width="120%" height="150%" color-interpolation-filters="sRGB"><feGaussianBlur in="SourceAlpha" stdDeviation="3"/>'
            '<feOffset dy="5"/><feColorMatrix values="0 0 0 0 .18 0 0 0 0 .05 0 0 0 0 .17 0 0 0 .5 0"/><feBlend in="SourceGraphic"/></filter>')
    body = (f'<g filter="url(#drop)" transform="rotate({tilt} {w / 2} {h / 2})">'
            f'<path d="{d}" fill="{ink}" stroke="{ink}" stroke-width="{size * 0.2:.1f}" stroke-linejoin="round" transform="translate(0 {size * 0.06:.1f})"/>'
            f'<path d="{d}" fill="url(#face)" stroke="{ink}" stroke-width="{size * 0.12:.1f}" stroke-linejoin="round" paint-order="stroke"/>'
            f'<path d="{d}" fill="none" stroke="#fff" stroke-width="{size * 0.03:.1f}" stroke-linejoin="round" opacity=".35"/></g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n'), (w, h)


COMBO = os.path.join(HERE, "atlas", "Combo")
# The compliment words by cascade: Good, Super, Yummy; each a warmer face than the last.
COMPLIMENTS = {"Impressive": ("#E8FAFF", "#73C6F5", "#2F95E0"), "Gorgeous": ("#E8FAFF", "#73C6F5", "#2F95E0"),
               "Wonderful": ("#FFFBE0", "#FFD23C", "#FF9F1F"), "Brilliant": ("#FFFBE0", "#FFD23C", "#FF9F1F"),
               "Terrific": ("#FFFBE0", "#FFD23C", "#FF9F1F"),
               "Incredible": ("#FFE4EE", "#FF8DB5", "#E0437C"), "Fantastic": ("#FFE4EE", "#FF8DB5", "#E0437C")}


# Spanish words beside them, as "<Word>_es", for a player who reads Spanish.
COMPLIMENTS_ES = {"Impressive": "¡Impresionante!", "Gorgeous": "¡Precioso!", "Wonderful": "¡Maravilloso!",
                  "Brilliant": "¡Brillante!", "Terrific": "¡Tremendo!", "Incredible": "¡Increíble!", "Fantastic": "¡Fantástico!"}


def combo_words():
    for word, face in COMPLIMENTS.items():
        text, _ = word_picture(word + "!", 92, face, "#4A2545", tilt=-4)
        write(COMBO, word, text)
        text, _ = word_picture(COMPLIMENTS_ES[word], 92, face, "#4A2545", tilt=-4)
        write(COMBO, word + "_es", text)


# The heads-up display's pictures: top bars by difficulty, the score arc and its stars, the
# player's head, and the four bottom booster slots.

MATCH = os.path.join(HERE, "atlas", "Match")
GENERAL = os.path.join(ROOT, "content", "ui", "art", "atlas", "General")
DIFFICULTY = {"normal": ("#FFD9E4", "#F25C93", "#96205A"), "hard": ("#FFD0DC", "#D94772", "#7E1746"),
              "superhard": ("#E9D8FF", "#9A3FD6", "#3D1D70")}


def top_bar(tint):
    light, mid, ink = tint
    defs = (f'<linearGradient id="band" x2="0" y2="1"><stop stop-color="{mid}"/><stop offset="1" stop-color="{ink}"/></linearGradient>'
            '<linearGradient id="panel" x2="0" y2="1"><stop stop-color="#FFFEFA"/><stop offset="1" stop-color="#FFEFE2"/></linearGradient>')
    body = (f'<rect x="0" y="0" width="240" height="200" rx="0" fill="url(#band)"/>'
            f'<rect x="10" y="14" width="220" height="170" rx="34" fill="{ink}" opacity=".35"/>'
            f'<rect x="10" y="8" width="220" height="170" rx="34" fill="url(#panel)" stroke="{ink}" stroke-width="5"/>'
            f'<rect x="22" y="20" width="196" height="146" rx="26" fill="none" stroke="{light}" stroke-width="4" stroke-dasharray="10 8"/>'
            '<path d="M40 24H200" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".8"/>')
    return svg(240, 200, defs, body)


def star_arc(tint, fill=False):
    light, mid, ink = tint
    r, cx, cy = 120, 140, 20
    arc = f'M{cx - r} {cy}A{r} {r} 0 0 0 {cx + r} {cy}'
    if fill:
        return svg(280, 160, linear("gold", "#FFF3A8", "#FFC23C", "#F09A12", vertical=False),
                   f'<path d="{arc}" fill="none" stroke="url(#gold)" stroke-width="16" stroke-linecap="round"/>')
    return svg(280, 160, "", f'<path d="{arc}" fill="none" stroke="{ink}" stroke-width="28" stroke-linecap="round"/>'
               f'<path d="{arc}" fill="none" stroke="#3A1D4F" stroke-width="18" stroke-linecap="round"/>'
               f'<path d="{arc}" fill="none" stroke="{light}" stroke-width="3" stroke-linecap="round" opacity=".5" transform="translate(0 -6)"/>')


def hud_star(tint, lit):
    light, mid, ink = tint
    defs = radial("face", "#FFFBB0", "#FFD23C", "#F09A12") if lit else radial("face", "#D9CCE6", "#A996BE", "#7A6890")
    return svg(64, 64, defs, solid(f'<path d="{star_points(32, 34, 28, 13)}"/>', "url(#face)", "#8A4A08" if lit else "#4A3A5E", width=3.5)
               + ('<path d="M18 28L28 26L32 14" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".8"/>' if lit else ""))


def head_icon(winner):
    """The heroine's face in a round frame, for the score arc's centre."""
    defs = (radial("skin", "#FFF1E8", "#FBD9C6", "#EDB49A", cx=".45", cy=".4", r=".7") + linear("hair", "#B86A3C", "#94502A", "#6E3418")
            + linear("ring", "#FFF3A8", "#FFC23C", "#E8901A"))
    body = ('<circle cx="64" cy="64" r="60" fill="url(#ring)" stroke="#8A4A08" stroke-width="4"/><circle cx="64" cy="64" r="50" fill="#FFD9E4"/>'
            '<path d="M22 112C18 60 32 24 64 22C96 24 110 60 106 112Z" fill="url(#hair)" stroke="#4A2545" stroke-width="3"/>'
            '<ellipse cx="64" cy="66" rx="30" ry="34" fill="url(#skin)" stroke="#B8785E" stroke-width="3"/>'
            '<path d="M34 56C38 30 60 26 64 26C76 26 92 34 94 54C84 44 72 42 64 36C58 44 46 50 34 56Z" fill="url(#hair)"/>'
            '<path d="M58 34C66 40 78 42 86 44" fill="none" stroke="#F2B27A" stroke-width="4" stroke-linecap="round"/>'
            '<ellipse cx="52" cy="70" rx="5" ry="7" fill="#2E7E6E"/><ellipse cx="76" cy="70" rx="5" ry="7" fill="#2E7E6E"/>'
            '<circle cx="50" cy="67" r="2" fill="#fff"/><circle cx="74" cy="67" r="2" fill="#fff"/>'
            '<path d="M45 62Q52 58 58 62M70 62Q76 58 83 62" fill="none" stroke="#4A2545" stroke-width="3" stroke-linecap="round"/>'
            '<ellipse cx="44" cy="82" rx="6" ry="3.5" fill="#F7779F" opacity=".45"/><ellipse cx="84" cy="82" rx="6" ry="3.5" fill="#F7779F" opacity=".45"/>'
            '<path d="M56 86Q64 94 72 86" fill="#F25C93" stroke="#96205A" stroke-width="2.5" stroke-linejoin="round"/>')
    if winner:
        body += ('<path d="M40 30L46 6L58 22L64 2L70 22L82 6L88 30Z" fill="url(#ring)" stroke="#8A4A08" stroke-width="3.5" stroke-linejoin="round"/>'
                 '<circle cx="64" cy="20" r="4" fill="#F25C93"/>')
    return svg(CELL, CELL, defs, f'<g filter="url(#shadow)">{body}</g>')


def booster_icon(kind):
    """A booster's picture for its bottom slot, in a round gold-rimmed well as in the kit."""
    well = ('<circle cx="64" cy="64" r="56" fill="url(#rim)" stroke="#8A4A08" stroke-width="4"/>'
            '<circle cx="64" cy="64" r="46" fill="url(#well)" stroke="#3D1D70" stroke-width="3"/>'
            '<path d="M30 44Q40 24 62 20" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".6"/>')
    defs = (linear("rim", "#FFF3A8", "#FFC23C", "#E8901A") + radial("well", "#B48AE6", "#7B4BB7", "#4A2E7A", cx=".4", cy=".3", r=".8")
            + SPECIAL_DEFS.replace('id="', 'id="s-').replace("url(#", "url(#s-"))
    inner = {
        "Refresh": ('<path d="M40 58A26 26 0 0 1 86 46" fill="none" stroke="#3CC9A0" stroke-width="11" stroke-linecap="round"/>'
                    '<path d="M88 70A26 26 0 0 1 42 82" fill="none" stroke="#3CC9A0" stroke-width="11" stroke-linecap="round"/>'
                    '<path d="M40 58A26 26 0 0 1 86 46M88 70A26 26 0 0 1 42 82" fill="none" stroke="#A6F5D0" stroke-width="4" stroke-linecap="round"/>'
                    '<path d="M78 32L96 46L76 56Z" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="3" stroke-linejoin="round"/>'
                    '<path d="M50 96L32 82L52 72Z" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="3" stroke-linejoin="round"/>'),
        "Hammer": f'<g transform="translate(64 64) scale(.72) translate(-64 -64)">{hammer_part()[hammer_part().index("<g"):hammer_part().rindex("</svg>")]}</g>',
    }
    if kind in ("HorRocket", "VerRocket"):
        body = rocket_body().replace('url(#', 'url(#s-')
        turn = "rotate(-90 64 64) " if kind == "VerRocket" else ""
        art = f'<g transform="{turn}translate(64 64) scale(.72 .9) translate(-64 -64)">{body}</g>'
    else:
        art = inner[kind]
        if kind == "Hammer":
            art = art.replace('url(#head)', 'url(#h-head)').replace('url(#grip)', 'url(#h-grip)')
            defs += linear("h-head", "#FFB3CE", "#F25C93", "#C93A75") + linear("h-grip", "#FFE27A", "#FFC23C", "#E8901A")
    return svg(CELL, CELL, defs, f'<g filter="url(#shadow)">{well}{art}</g>')


def hud_pictures():
    for name, tint in DIFFICULTY.items():
        write(GAME, f"bg_top_{name}", top_bar(tint))
        with open(os.path.join(GAME, f"bg_top_{name}.slice"), "w") as f:
            f.write("60 40 60 40\n")
        suffix = "" if name == "normal" else "_" + name
        write(MATCH, f"img_starprocess{suffix}", star_arc(tint))
        write(MATCH, f"icon_star{suffix}", hud_star(tint, False))
    write(MATCH, "img_starprocess_fill", star_arc(DIFFICULTY["normal"], fill=True))
    write(MATCH, "icon_star_lit", hud_star(DIFFICULTY["normal"], True))
    write(MATCH, "icon_head_HD", head_icon(False))
    write(MATCH, "icon_head_winner_HD", head_icon(True))
    for kind in ("Refresh", "HorRocket", "Hammer", "VerRocket"):
        write(GENERAL, f"booster_{kind}", booster_icon(kind))


# The praise of the in-level pop-up: the heroine, waist up, giving a thumbs-up beside a banner.
# Drawn in the figure's own space (480 x 640, y down, her feet far below the frame); each part
# is cut to its own box, and the rig's root stands at the bottom centre of that space.

FIG_W, FIG_H = 480, 640
SKIN = ("#FFF3EA", "#FCDCC8", "#F0B89C", "#B8705A")      # light, face, shade, outline
HAIR = ("#C27A48", "#9A5630", "#74381C", "#4A2218")      # light, mid, shade, outline
EYE = ("#7FE0D0", "#2FA89A", "#136B63")


def fig_part(box, defs, body):
    x, y, w, h = box
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def fig_at(box, bone=(0, 0)):
    """Where a part cut to `box` sits in the rig: its centre, y up from the root, less its bone."""
    x, y, w, h = box
    return (x + w / 2 - FIG_W / 2 - bone[0], FIG_H - (y + h / 2) - bone[1])


def heroine_parts():
    skin_defs = (linear("skin", SKIN[0], SKIN[1], SKIN[2]) +
                 '<radialGradient id="cheek"><stop stop-color="#FF8FA8" stop-opacity=".55"/><stop offset="1" stop-color="#FF8FA8" stop-opacity="0"/></radialGradient>')
    hair_defs = linear("hair", HAIR[0], HAIR[1], HAIR[2]) + linear("shine", "#F6C08A", "#E9A46C", "#E9A46C", vertical=False)
    parts = {}
    # long hair behind the shoulders: overlapping locks
    box = (110, 70, 270, 430)
    locks = ('<path d="M150 150C118 240 134 300 120 380C110 430 126 470 150 490C146 460 164 440 170 410C180 360 178 300 182 250C186 210 192 180 200 160Z" fill="url(#hair)" stroke="{o}" stroke-width="3.5" stroke-linejoin="round"/>'
             '<path d="M330 150C362 240 346 300 360 380C370 430 354 470 330 490C334 460 316 440 310 410C300 360 302 300 298 250C294 210 288 180 280 160Z" fill="url(#hair)" stroke="{o}" stroke-width="3.5" stroke-linejoin="round"/>'
             '<path d="M170 130C150 200 150 300 166 400C180 360 196 300 200 240Z" fill="{m}" opacity=".8"/>'
             '<path d="M310 130C330 200 334 300 318 400C304 360 290 300 286 240Z" fill="{m}" opacity=".8"/>'
             '<path d="M240 78C168 78 128 130 128 210C128 262 140 300 162 322L318 322C340 300 352 262 352 210C352 130 312 78 240 78Z" fill="url(#hair)" stroke="{o}" stroke-width="3.5"/>').format(o=HAIR[3], m=HAIR[2])
    parts["hair-back"] = (box, fig_part(box, hair_defs, locks))
    # torso in the day blouse (Zezar01) and the evening gown (Zezar02)
    box = (120, 250, 240, 390)
    neck = (f'<path d="M222 258V310Q240 322 258 310V258Z" fill="url(#skin)" stroke="{SKIN[3]}" stroke-width="3"/>'
            f'<path d="M222 290Q240 304 258 290V300Q240 312 222 300Z" fill="{SKIN[2]}" opacity=".6"/>')
    blouse = (neck + '<path d="M150 340Q160 306 214 300Q240 316 266 300Q320 306 330 340L322 470Q314 540 330 640H150Q166 540 158 470Z" fill="url(#cloth)" stroke="#B8A090" stroke-width="3.5"/>'
              '<path d="M214 300L240 336L266 300L258 296L240 318L222 296Z" fill="#FFFFFF" stroke="#B8A090" stroke-width="3"/>'
              '<path d="M240 336V640" stroke="#D8C4B4" stroke-width="3"/>'
              + "".join(f'<circle cx="240" cy="{y}" r="4.5" fill="#FFC23C" stroke="#8A4A08" stroke-width="2"/>' for y in (372, 420, 468, 516))
              + '<path d="M226 330L210 318L212 344ZM254 330L270 318L268 344Z" fill="#F25C93" stroke="#96205A" stroke-width="2.5" stroke-linejoin="round"/>'
              '<circle cx="240" cy="332" r="7" fill="#F25C93" stroke="#96205A" stroke-width="2.5"/>'
              '<path d="M156 590H324L334 640H146Z" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="3.5"/><path d="M158 582H322V598H158Z" fill="#F25C93" stroke="#96205A" stroke-width="3"/>'
              '<rect x="228" y="582" width="24" height="20" rx="3" fill="#FFC23C" stroke="#8A4A08" stroke-width="2.5"/>'
              '<path d="M160 350Q166 330 190 320" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".9"/>')
    cloth = linear("cloth", "#FFFFFF", "#FFF6EC", "#EADCCF")
    parts["top-day"] = (box, fig_part(box, skin_defs + cloth, blouse))
    gown = (neck + '<path d="M188 312Q240 332 292 312L300 330Q240 350 180 330Z" fill="url(#skin)" stroke="#B8705A" stroke-width="3"/>'
            '<path d="M146 346Q150 320 184 322Q240 356 296 322Q330 320 334 346L322 480Q312 560 346 640H134Q168 560 158 480Z" fill="url(#gown)" stroke="#3D1D70" stroke-width="3.5"/>'
            '<path d="M146 346Q200 372 240 366Q280 372 334 346" fill="none" stroke="#C9A6F2" stroke-width="6"/>'
            '<path d="M240 366L232 380L240 394L248 380Z" fill="#FFC23C" stroke="#8A4A08" stroke-width="2.5"/>'
            '<path d="M160 500Q240 512 320 500" fill="none" stroke="#FFC23C" stroke-width="6"/>'
            '<path d="M210 330Q240 340 270 330" fill="none" stroke="#FFF6EC" stroke-width="3"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#FFF6A8"/>' for x, y in ((180, 440), (300, 470), (210, 540), (276, 400), (170, 600)))
            + '<path d="M234 306L240 316L246 306" fill="none" stroke="#FFC23C" stroke-width="2.5"/><circle cx="240" cy="318" r="4" fill="#F25C93"/>')
    parts["top-evening"] = (box, fig_part(box, skin_defs + linear("gown", "#A77BE6", "#7B4BB7", "#4A2E7A"), gown))
    # her left arm, hand on her hip (viewer's left), as she stands in the style sheet
    box = (96, 320, 100, 210)
    arm = (f'<path d="M152 338Q118 380 108 430Q104 448 118 456L166 500Q178 506 184 494Q186 484 176 478L136 440Q142 404 174 362Z" fill="url(#skin)" stroke="{SKIN[3]}" stroke-width="3" stroke-linejoin="round"/>'
           f'<path d="M166 486Q176 480 184 488M162 494Q172 488 180 498" fill="none" stroke="{SKIN[3]}" stroke-width="2.5" stroke-linecap="round"/>')
    parts["arm-left-bare"] = (box, fig_part(box, skin_defs, arm + '<path d="M126 446l12 10" stroke="#FFC23C" stroke-width="5" stroke-linecap="round"/>'))
    parts["arm-left-sleeve"] = (box, fig_part(box, skin_defs + cloth, arm +
                                '<path d="M144 330Q112 356 110 396Q134 410 162 400Q180 370 176 332Z" fill="url(#cloth)" stroke="#B8A090" stroke-width="3.5"/>'
                                '<path d="M112 390Q136 402 162 394" fill="none" stroke="#F25C93" stroke-width="4"/>'))
    # her right arm raised in a thumbs-up (viewer's right); the bone turns it at the shoulder
    box = (290, 150, 150, 230)
    up = (f'<path d="M318 362Q350 318 370 262L398 252Q388 318 348 380Z" fill="url(#skin)" stroke="{SKIN[3]}" stroke-width="3"/>'
          # the fist, knuckles towards us, and the thumb standing up from it
          f'<path d="M362 262Q356 226 372 214L408 210Q424 212 424 228L422 256Q418 272 400 274L378 274Q364 272 362 262Z" fill="url(#skin)" stroke="{SKIN[3]}" stroke-width="3"/>'
          f'<path d="M376 216Q370 190 378 176Q388 164 396 174Q400 186 398 214Z" fill="url(#skin)" stroke="{SKIN[3]}" stroke-width="3"/>'
          f'<path d="M400 226Q414 226 420 232M398 242Q414 242 422 246M396 256Q410 258 418 262" fill="none" stroke="{SKIN[3]}" stroke-width="2.5" stroke-linecap="round"/>'
          f'<path d="M380 222Q388 226 396 222" fill="none" stroke="{SKIN[3]}" stroke-width="2.5" stroke-linecap="round"/>'
          '<path d="M382 182Q386 174 392 178" fill="none" stroke="#fff" stroke-width="2.5" stroke-linecap="round"/>')
    parts["arm-up-bare"] = (box, fig_part(box, skin_defs, up + '<path d="M356 300l16 -4" stroke="#FFC23C" stroke-width="5" stroke-linecap="round"/>'))
    parts["arm-up-sleeve"] = (box, fig_part(box, skin_defs + cloth, up +
                              '<path d="M300 330Q316 300 346 304Q366 320 358 352Q336 372 312 366Z" fill="url(#cloth)" stroke="#B8A090" stroke-width="3.5"/>'
                              '<path d="M312 362Q340 356 356 344" fill="none" stroke="#F25C93" stroke-width="4"/>'))
    # the head: face, ears, cheeks and nose; eyes, mouth and hair lie over it
    box = (150, 90, 180, 200)
    face = (f'<path d="M166 180Q160 230 190 262Q214 284 240 286Q266 284 290 262Q320 230 314 180Q310 110 240 106Q170 110 166 180Z" fill="url(#skin)" stroke="{SKIN[3]}" stroke-width="3.5"/>'
            f'<path d="M166 196Q150 192 154 212Q158 230 172 226Z" fill="url(#skin)" stroke="{SKIN[3]}" stroke-width="3"/>'
            f'<path d="M314 196Q330 192 326 212Q322 230 308 226Z" fill="url(#skin)" stroke="{SKIN[3]}" stroke-width="3"/>'
            '<ellipse cx="194" cy="236" rx="20" ry="11" fill="url(#cheek)"/><ellipse cx="286" cy="236" rx="20" ry="11" fill="url(#cheek)"/>'
            f'<path d="M238 226Q236 236 242 238" fill="none" stroke="{SKIN[3]}" stroke-width="2.5" stroke-linecap="round"/>'
            '<circle cx="330" cy="224" r="5" fill="#FFC23C" stroke="#8A4A08" stroke-width="2"/>')
    parts["face"] = (box, fig_part((150, 90, 190, 200), skin_defs, face))
    # eyes: open (teal irises, two catch-lights, tapered lashes) and closed (happy arcs)
    box = (176, 168, 128, 56)
    def eye(cx, flip):
        s = -1 if flip else 1
        lash = f'M{cx - 24 * s} {196}Q{cx} {170} {cx + 24 * s} {190}L{cx + 30 * s} {182}Q{cx + 22 * s} {196} {cx + 20 * s} {196}Q{cx} {180} {cx - 24 * s} {198}Z'
        return (f'<ellipse cx="{cx}" cy="202" rx="17" ry="20" fill="#FFFFFF" stroke="#4A2545" stroke-width="2"/>'
                f'<ellipse cx="{cx}" cy="205" rx="13" ry="16" fill="url(#iris)"/><ellipse cx="{cx}" cy="207" rx="6" ry="8" fill="#0B3A36"/>'
                f'<circle cx="{cx - 5}" cy="198" r="5" fill="#fff"/><circle cx="{cx + 5}" cy="212" r="2.2" fill="#fff"/>'
                f'<path d="{lash}" fill="#3A1A2E"/>')
    iris = f'<linearGradient id="iris" x2="0" y2="1"><stop stop-color="{EYE[2]}"/><stop offset=".5" stop-color="{EYE[1]}"/><stop offset="1" stop-color="{EYE[0]}"/></linearGradient>'
    brows = '<path d="M186 170Q200 160 218 163M262 163Q280 160 294 170" fill="none" stroke="#74381C" stroke-width="4.5" stroke-linecap="round"/>'
    parts["eyes-open"] = (box, fig_part((176, 158, 128, 66), iris, brows + eye(204, True) + eye(276, False)))
    closed = ('<path d="M186 204Q204 188 222 204" fill="none" stroke="#3A1A2E" stroke-width="5" stroke-linecap="round"/>'
              '<path d="M258 204Q276 188 294 204" fill="none" stroke="#3A1A2E" stroke-width="5" stroke-linecap="round"/>'
              '<path d="M186 204l-6 -4M294 204l6 -4" stroke="#3A1A2E" stroke-width="3.5" stroke-linecap="round"/>')
    parts["eyes-closed"] = (box, fig_part((176, 158, 128, 66), "", brows + closed))
    box = (216, 244, 48, 30)
    parts["mouth-smile"] = (box, fig_part(box, "", '<path d="M222 250Q240 274 258 250Q240 258 222 250Z" fill="#E04384" stroke="#96205A" stroke-width="2.5" stroke-linejoin="round"/>'
                                          '<path d="M230 254Q240 258 250 254" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round"/>'))
    parts["mouth-open"] = (box, fig_part(box, "", '<path d="M222 248Q240 280 258 248Q240 254 222 248Z" fill="#96205A" stroke="#96205A" stroke-width="2.5" stroke-linejoin="round"/>'
                                         '<path d="M232 264Q240 270 248 264Q240 260 232 264Z" fill="#F7779F"/><path d="M226 250Q240 256 254 250" fill="none" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/>'))
    # hair over the face: bangs parted to one side, side locks and a broken shine band
    box = (140, 70, 210, 250)
    front = ('<path d="M162 200C146 146 172 84 240 82C308 82 338 140 322 200C316 182 306 162 292 146C288 168 276 178 262 182C266 168 264 154 258 144C244 166 222 178 196 180C208 166 214 152 216 138C200 160 180 178 162 200Z" fill="url(#hair)" stroke="{o}" stroke-width="3.5" stroke-linejoin="round"/>'
             '<path d="M166 178C146 230 160 262 150 300C144 320 152 336 168 344C162 320 178 300 180 272C184 240 176 210 184 190Z" fill="url(#hair)" stroke="{o}" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M318 178C338 230 324 262 334 300C340 320 332 336 316 344C322 320 306 300 304 272C300 240 308 210 300 190Z" fill="url(#hair)" stroke="{o}" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M240 86C226 104 218 126 216 140M258 144C266 130 268 110 262 94" fill="none" stroke="{d}" stroke-width="3" stroke-linecap="round"/>'
             '<path d="M182 122Q206 98 234 96" fill="none" stroke="url(#shine)" stroke-width="8" stroke-linecap="round"/>'
             '<path d="M252 96Q280 98 300 114" fill="none" stroke="url(#shine)" stroke-width="8" stroke-linecap="round"/>'
             '<path d="M266 100C262 122 248 146 226 160" fill="none" stroke="#F2B27A" stroke-width="5" stroke-linecap="round"/>'
             '<path d="M170 250C166 280 160 300 162 320M314 250C318 280 324 300 322 320" fill="none" stroke="{d}" stroke-width="2.5" stroke-linecap="round" opacity=".7"/>').format(o=HAIR[3], d=HAIR[2])
    parts["hair-front"] = (box, fig_part(box, hair_defs, front))
    return parts


def banner(text):
    pic, (w, h) = word_picture(text, 58, ("#FFFFFF", "#FFF6EC", "#FFE2EC"), "#96205A", pad=18)
    body = pic[pic.index("<defs>"):pic.rindex("</svg>")]
    bw, bh = w + 80, h + 30
    inner = body.replace('id="face"', 'id="wface"').replace("url(#face)", "url(#wface)")
    ribbon = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{bw}" height="{bh}" viewBox="0 0 {bw} {bh}">'
              f'<defs>{SHADOW}{linear("band", "#FF9DC0", "#F25C93", "#C93A75")}</defs>'
              f'<g filter="url(#shadow)"><path d="M10 {bh * .3:.0f}L40 {bh * .2:.0f}V{bh * .85:.0f}L10 {bh * .95:.0f}L24 {bh * .62:.0f}Z" fill="#C93A75" stroke="#7E1746" stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="M{bw - 10} {bh * .3:.0f}L{bw - 40} {bh * .2:.0f}V{bh * .85:.0f}L{bw - 10} {bh * .95:.0f}L{bw - 24} {bh * .62:.0f}Z" fill="#C93A75" stroke="#7E1746" stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="M34 {bh * .18:.0f}Q{bw / 2} 0 {bw - 34} {bh * .18:.0f}V{bh * .82:.0f}Q{bw / 2} {bh * .64:.0f} 34 {bh * .82:.0f}Z" fill="url(#band)" stroke="#7E1746" stroke-width="4"/></g>'
              f'<svg x="40" y="6" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{inner}</svg></svg>\n')
    return ribbon, (bw, bh)


def put_heroine(r, parts, neck, shoulder):
    """The heroine's parts in their slots, back to front, on the rig's "body", "head" (at the
    neck) and "arm" (at the shoulder) bones; gives the parts every outfit shares."""
    def put(slot, name, bone="body", bone_at=(0, 0), color=None):
        box, text = parts[name]
        r.part(slot, name, text, (box[2], box[3]), at=fig_at(box, bone_at), bone=bone, color=color)
    put("hair-back", "hair-back", "head", neck)
    put("arm-left", "arm-left-sleeve")
    put("arm-left", "arm-left-bare")
    put("top", "top-day")
    put("top", "top-evening")
    put("arm-up", "arm-up-sleeve", "arm", shoulder)
    put("arm-up", "arm-up-bare", "arm", shoulder)
    put("face", "face", "head", neck)
    put("eyes", "eyes-open", "head", neck)
    put("eyes-shut", "eyes-closed", "head", neck, color="#FFFFFF00")
    put("mouth", "mouth-smile", "head", neck)
    put("mouth-open", "mouth-open", "head", neck, color="#FFFFFF00")
    put("hair-front", "hair-front", "head", neck)
    return ["hair-back", "face", "eyes-open", "eyes-closed", "mouth-smile", "mouth-open", "hair-front"]


def praise_rig():
    parts = heroine_parts()
    r = Rig("match3-praise", "The heroine's praise in the level's pop-up: waist up, a thumbs-up and a wink (\"Show_dianzan\")\n"
            "beside a banner. Skins \"Zezar01\" (day blouse) and \"Zezar02\" (evening gown) dress her; \"Txt/GoalAchieved\"\n"
            "and \"Txt/MissionComplete\" choose the banner. Rig units are canvas units, y up, root at the bottom centre.")
    shoulder = (90, 310)
    neck = (0, 370)
    # the head is drawn a little large and set on the neck at the style sheet's proportions
    r.bone("body", at=(0, 0)).bone("head", "body", neck, scale=(0.86, 0.86)).bone("arm", "body", shoulder, scale=(0.88, 0.88)).bone("text", "root", (0, 60))
    face = put_heroine(r, parts, neck, shoulder)
    for name, text in (("goal", "Goal achieved!"), ("mission", "Mission complete!"),
                       ("goal-es", "¡Objetivo cumplido!"), ("mission-es", "¡Misión cumplida!")):
        pic, (w, h) = banner(text)
        r.part("banner-" + name, "banner-" + name, pic, (w, h), bone="text")
    r.skin("Zezar01", *face, "arm-left-sleeve", "top-day", "arm-up-sleeve")
    r.skin("Zezar02", *face, "arm-left-bare", "top-evening", "arm-up-bare")
    r.skin("Txt/GoalAchieved", "banner-goal").skin("Txt/MissionComplete", "banner-mission")
    r.skin("Txt/GoalAchieved_es", "banner-goal-es").skin("Txt/MissionComplete_es", "banner-mission-es")
    r.skin("default", include=["Zezar01", "Txt/GoalAchieved"])
    blink = "color eyes 0=#FFFFFFFF 2.2=#FFFFFFFF 2.25=#FFFFFF00 2.4=#FFFFFFFF 3=#FFFFFFFF"
    shut = "color eyes-shut 0=#FFFFFF00 2.2=#FFFFFF00 2.25=#FFFFFFFF 2.4=#FFFFFF00 3=#FFFFFF00"
    add_anims(r, ("Idle", 3, "scale body 0=1,1 1.5=1.01,1.015 3=1,1 curve=smooth", "rotate head 0=-4 1.5=-2.5 3=-4 curve=smooth",
                  "rotate arm 0=0 1.5=3 3=0 curve=smooth", blink, shut),
              ("Show_dianzan", 1.6,
               "move body 0=0,-420 0.3=0,16 0.45=0,-6 0.6=0,0 1.6=0,0 curve=smooth",
               "rotate head 0=6 0.45=-8 0.7=-4 1.6=-4 curve=smooth",
               "rotate arm 0=-60 0.35=-60 0.55=12 0.7=-4 0.85=4 1=0 1.6=0 curve=smooth",
               "scale text 0=0,0 0.5=0,0 0.7=1.15,1.15 0.85=0.95,0.95 1=1,1 1.6=1,1 curve=smooth",
               "color eyes 0=#FFFFFFFF 0.6=#FFFFFFFF 0.65=#FFFFFF00 1.1=#FFFFFF00 1.15=#FFFFFFFF 1.6=#FFFFFFFF",
               "color eyes-shut 0=#FFFFFF00 0.6=#FFFFFF00 0.65=#FFFFFFFF 1.1=#FFFFFFFF 1.15=#FFFFFF00 1.6=#FFFFFF00",
               "color mouth 0=#FFFFFFFF 0.55=#FFFFFFFF 0.6=#FFFFFF00 1.2=#FFFFFF00 1.25=#FFFFFFFF 1.6=#FFFFFFFF",
               "color mouth-open 0=#FFFFFF00 0.55=#FFFFFF00 0.6=#FFFFFFFF 1.2=#FFFFFFFF 1.25=#FFFFFF00 1.6=#FFFFFF00",
               "event 0.55=dianzan 1.6=Show_dianzan"))
    r.write()


RIG_MAKERS = [carton_rig, mixed_carton_rig, carving_rig, chain_rig, ice_rig, balloon_rig, cloud_rig, perfume_rig, floor_rig,
              own_play_rigs, multi_cell_rigs, movable_rigs, board_fx_rigs, pieces_and_icons, combo_words, hud_pictures, praise_rig]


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
    for make in RIG_MAKERS:
        make()


if __name__ == "__main__":
    main()
