#!/usr/bin/env python3
"""Writes the store's pictures: gem and coin piles that grow step by step with the pack, ticket
fans, booster crates, the gift pack, tags and the section title icons, each from one glyph and a
palette. Gems are sky, coins gold.

Run from the repository root after changing a shape or a colour:
    python3 content/store/art/store-art.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ATLAS = os.path.join(HERE, "atlas", "Store")
ITEMS = os.path.join(HERE, "atlas", "Item")

SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="1" dy="4"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 0.38 0"/><feBlend in="SourceGraphic"/></filter>')

DEFS = (
    '<radialGradient id="blue" cx=".35" cy=".25" r=".85"><stop stop-color="#8FE6FF"/><stop offset=".5" stop-color="#2AA2F7"/>'
    '<stop offset="1" stop-color="#1667DB"/></radialGradient>'
    '<linearGradient id="gold" x2="0" y2="1"><stop stop-color="#FFEB86"/><stop offset=".5" stop-color="#FFC23C"/>'
    '<stop offset="1" stop-color="#FF9F1F"/></linearGradient>'
    '<radialGradient id="yellow" cx=".35" cy=".25" r=".85"><stop stop-color="#FFFBB0"/><stop offset=".5" stop-color="#FFDB2E"/>'
    '<stop offset="1" stop-color="#FFAC0F"/></radialGradient>'
    '<linearGradient id="rose" x2="0" y2="1"><stop stop-color="#FFB3CE"/><stop offset=".5" stop-color="#F7779F"/>'
    '<stop offset="1" stop-color="#E04384"/></linearGradient>'
    '<linearGradient id="plum" x2="0" y2="1"><stop stop-color="#C9A6F2"/><stop offset=".5" stop-color="#9A6AD6"/>'
    '<stop offset="1" stop-color="#7B4BB7"/></linearGradient>'
    '<linearGradient id="mint" x2="0" y2="1"><stop stop-color="#A6F5D0"/><stop offset=".5" stop-color="#5FD8B2"/>'
    '<stop offset="1" stop-color="#3CC9A0"/></linearGradient>'
    '<linearGradient id="coral" x2="0" y2="1"><stop stop-color="#FFB0A6"/><stop offset=".5" stop-color="#FF8A7C"/>'
    '<stop offset="1" stop-color="#FF6B5E"/></linearGradient>'
    '<linearGradient id="wood" x2="0" y2="1"><stop stop-color="#E7A56A"/><stop offset=".5" stop-color="#C97B3F"/>'
    '<stop offset="1" stop-color="#9B5526"/></linearGradient>'
    '<radialGradient id="glow"><stop stop-color="#FFFFFF" stop-opacity=".9"/><stop offset=".5" stop-color="#FFF6EC" stop-opacity=".45"/>'
    '<stop offset="1" stop-color="#FFF6EC" stop-opacity="0"/></radialGradient>'
)


def svg(w, h, body, shown=.55):
    """The picture drawn on a w x h board and shown at `shown` of that size, its size in the list."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{round(w * shown)}" height="{round(h * shown)}" viewBox="0 0 {w} {h}">'
            f'<defs>{SHADOW}{DEFS}</defs>{body}</svg>\n')


def write(name, text, folder=ATLAS):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)


def gem(x, y, s, tilt=0):
    """A faceted gem 92 x 84 at scale s, centred on (x, y)."""
    return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({tilt}) scale({s:.3f}) translate(-46 -42)">'
            '<path d="M22 6H70L88 30 46 80 4 30Z" fill="url(#blue)" stroke="#1B559E" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M22 8L31 30H6ZM46 8L61 30H31Z" fill="#D6F6FF"/><path d="M22 8H46L31 30ZM46 8H70L61 30ZM31 30H61L46 76Z" fill="#7AD4FF"/>'
            '<path d="M61 30H86L46 77Z" fill="#1C72D8"/><path d="M18 14l3 6 6 3-6 3-3 6-3-6-6-3 6-3z" fill="#fff"/></g>')


def coin(x, y, s, flat=False):
    """A heart-stamped gold coin 88 across at scale s; flat coins are seen edge on, for stacks."""
    if flat:
        return (f'<g transform="translate({x:.1f} {y:.1f}) scale({s:.3f})">'
                '<ellipse cx="0" cy="8" rx="40" ry="14" fill="#D9760F" stroke="#9C4E0C" stroke-width="4"/>'
                '<ellipse cx="0" cy="0" rx="40" ry="14" fill="url(#gold)" stroke="#9C4E0C" stroke-width="3"/>'
                '<ellipse cx="0" cy="0" rx="27" ry="8" fill="#EE9412" stroke="#FFF0A0" stroke-width="2.5"/></g>')
    return (f'<g transform="translate({x:.1f} {y:.1f}) scale({s:.3f}) translate(-44 -46)">'
            '<circle cx="46" cy="49" r="38" fill="#D9760F" stroke="#9C4E0C" stroke-width="4"/>'
            '<circle cx="44" cy="44" r="38" fill="url(#gold)" stroke="#9C4E0C" stroke-width="3"/>'
            '<circle cx="44" cy="44" r="27" fill="#EE9412" stroke="#FFF0A0" stroke-width="3"/>'
            '<path d="M44 37C49 22 65 27 64 40Q62 52 44 63Q26 52 24 40C23 27 39 22 44 37Z" fill="url(#yellow)" stroke="#C46C0A" stroke-width="2.5"/>'
            '<path d="M13 33Q18 17 33 12" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/></g>')


def outfit_coin(x, y, s, tilt=0):
    """The outfit coin: a coral coin stamped with a dress, 88 across at scale s."""
    return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({tilt}) scale({s:.3f}) translate(-44 -44)">'
            '<circle cx="46" cy="48" r="36" fill="#C73A40" stroke="#9E2630" stroke-width="4"/>'
            '<circle cx="44" cy="44" r="36" fill="url(#coral)" stroke="#9E2630" stroke-width="3.5"/>'
            '<circle cx="44" cy="44" r="26" fill="none" stroke="#FFE3DC" stroke-width="3"/>'
            '<path d="M36 26h16l-3 10 11 26H28l11-26z" fill="#FFF6EC" stroke="#9E2630" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M16 32Q20 18 34 12" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" stroke-opacity=".7"/></g>')


def sparkle(x, y, r):
    return (f'<path d="M{x} {y - r}Q{x + r * .18} {y - r * .18} {x + r} {y}Q{x + r * .18} {y + r * .18} {x} {y + r}'
            f'Q{x - r * .18} {y + r * .18} {x - r} {y}Q{x - r * .18} {y - r * .18} {x} {y - r}Z" fill="#FFFFFF"/>')


def pile(glyph, rows, size, scale, sparkles):
    """Glyphs stacked in rows (bottom row first), each row centred, on a soft glow; the picture is
    as large as the heap, so a bigger pack is a bigger picture."""
    step = size * scale * .78
    rise = step * .62
    w = round(rows[0] * step + size * scale * .35 + 24)
    h = round((len(rows) - 1) * rise + size * scale + 28)
    parts = [f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * .48}" ry="{h * .46}" fill="url(#glow)"/>']
    base = h - size * scale * .5 - 14
    for r, count in enumerate(rows):
        y = base - r * rise
        for i in range(count):
            x = w / 2 + (i - (count - 1) / 2) * step
            tilt = ((i * 37 + r * 19) % 21) - 10
            parts.append(glyph(x, y, scale, tilt))
    parts.append('</g>')
    body = '<g filter="url(#shadow)">' + "".join(parts)
    body += "".join(sparkle(round(fx * w), round(fy * h), r) for fx, fy, r in sparkles)
    return svg(w, h, body)


def gem_glyph(x, y, s, tilt):
    return gem(x, y, s, tilt)


def coin_glyph(x, y, s, tilt):
    return coin(x, y, s)


def outfit_glyph(x, y, s, tilt):
    return outfit_coin(x, y, s, tilt)


# Gem piles: one gem, then wider and taller heaps. Sparkles sit at fractions of the picture.
GEM_PILES = [
    ([1], 1.3, [(.82, .2, 10)]),
    ([2, 1], 1.1, [(.86, .18, 11), (.12, .42, 7)]),
    ([3, 2, 1], 1.0, [(.86, .18, 12), (.1, .4, 8)]),
    ([4, 3, 2, 1], .92, [(.86, .16, 13), (.1, .42, 9), (.5, .06, 7)]),
    ([5, 4, 3, 2, 1], .86, [(.88, .16, 14), (.1, .4, 10), (.62, .06, 8)]),
    ([6, 5, 4, 3, 2, 1], .8, [(.88, .14, 15), (.08, .4, 11), (.64, .05, 9), (.84, .5, 7)]),
]

# Coin heaps.
COIN_PILES = [
    ([3, 2], 1.0, [(.86, .2, 11)]),
    ([4, 3, 2, 1], .92, [(.86, .16, 12), (.1, .42, 8)]),
    ([6, 5, 4, 3, 2, 1], .8, [(.88, .14, 14), (.08, .4, 10), (.64, .05, 8)]),
]


def ticket(x, y, s, tilt):
    return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({tilt}) scale({s:.3f}) translate(-44 -46)">'
            '<path d="M10 26h68v12a8 8 0 0 0 0 16v12H10V54a8 8 0 0 0 0-16z" fill="url(#rose)" stroke="#96205A" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M30 28v36" stroke="#FFD9E4" stroke-width="3" stroke-dasharray="5 4"/>'
            '<path d="M46 40h20M46 50h14" stroke="#FFF6EC" stroke-width="4" stroke-linecap="round"/></g>')


def ticket_fan(count, w, h):
    parts = [f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * .48}" ry="{h * .46}" fill="url(#glow)"/><g filter="url(#shadow)">']
    for i in range(count):
        tilt = (i - (count - 1) / 2) * 16
        parts.append(ticket(w / 2 + (i - (count - 1) / 2) * 22, h / 2 + abs(i - (count - 1) / 2) * 6, 1.5, tilt))
    parts.append('</g>')
    return svg(w, h, "".join(parts) + sparkle(w - 26, 26, 11), .8)


def crate(w, h, lids):
    """A gift crate of boosters: a wooden box with rocket, bomb and star glyphs peeking out."""
    glyphs = {
        "rocket": '<path d="M0 -30C12 -22 14 -4 8 14H-8C-14 -4 -12 -22 0 -30Z" fill="url(#coral)" stroke="#96205A" stroke-width="3"/>'
                  '<circle cx="0" cy="-8" r="6" fill="#B5E8FF" stroke="#1B559E" stroke-width="2"/>'
                  '<path d="M-8 8L-16 18L-8 16ZM8 8L16 18L8 16Z" fill="url(#plum)" stroke="#43217A" stroke-width="2"/>',
        "bomb": '<circle cx="0" cy="2" r="20" fill="url(#plum)" stroke="#43217A" stroke-width="3"/>'
                '<path d="M8 -16Q14 -26 22 -24" fill="none" stroke="#9C4E0C" stroke-width="4" stroke-linecap="round"/>'
                '<circle cx="-6" cy="-4" r="5" fill="#fff" fill-opacity=".7"/>',
        "star": '<path d="M0 -24l7 14 15 2-11 11 3 15-14-7-14 7 3-15-11-11 15-2z" fill="url(#yellow)" stroke="#9C4E0C" stroke-width="3" stroke-linejoin="round"/>',
    }
    parts = [f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * .48}" ry="{h * .46}" fill="url(#glow)"/><g filter="url(#shadow)">']
    for i, (name, dx, dy, s) in enumerate(lids):
        parts.append(f'<g transform="translate({w / 2 + dx} {h * .46 + dy}) scale({s})">{glyphs[name]}</g>')
    bx, by, bw, bh = w * .16, h * .52, w * .68, h * .38
    parts.append(f'<rect x="{bx}" y="{by}" width="{bw}" height="{bh}" rx="10" fill="url(#wood)" stroke="#6B3514" stroke-width="4"/>'
                 f'<rect x="{bx - 6}" y="{by - 8}" width="{bw + 12}" height="22" rx="8" fill="url(#rose)" stroke="#96205A" stroke-width="3.5"/>'
                 f'<path d="M{w / 2} {by + 14}V{by + bh}" stroke="#FFD9E4" stroke-width="10"/>'
                 f'<path d="M{bx + 14} {by + 30}H{bx + 44}" stroke="#F6C9A0" stroke-width="5" stroke-linecap="round"/>')
    parts.append('</g>')
    return svg(w, h, "".join(parts) + sparkle(w - 30, 30, 12), .75)


def gift(w, h):
    body = (f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * .48}" ry="{h * .46}" fill="url(#glow)"/><g filter="url(#shadow)">'
            f'<rect x="{w * .18}" y="{h * .42}" width="{w * .64}" height="{h * .46}" rx="10" fill="url(#plum)" stroke="#43217A" stroke-width="4"/>'
            f'<rect x="{w * .12}" y="{h * .3}" width="{w * .76}" height="{h * .16}" rx="8" fill="url(#plum)" stroke="#43217A" stroke-width="4"/>'
            f'<path d="M{w / 2} {h * .3}V{h * .88}" stroke="url(#gold)" stroke-width="16"/>'
            f'<path d="M{w / 2} {h * .3}C{w * .3} {h * .06} {w * .2} {h * .28} {w / 2} {h * .3}C{w * .8} {h * .28} {w * .7} {h * .06} {w / 2} {h * .3}Z" '
            f'fill="url(#gold)" stroke="#9C4E0C" stroke-width="3.5" stroke-linejoin="round"/></g>')
    return svg(w, h, body + sparkle(w - 24, 24, 10))


def tag(fill, ink, w=150, h=56):
    """A ribbon tag with a notched tail, for hot and sale marks and the first-purchase bonus."""
    body = (f'<g filter="url(#shadow)"><path d="M6 6H{w - 6}L{w - 22} {h / 2}L{w - 6} {h - 8}H6Z" fill="url(#{fill})" stroke="{ink}" '
            f'stroke-width="3.5" stroke-linejoin="round"/><path d="M14 12H{w - 26}" stroke="#fff" stroke-opacity=".55" stroke-width="4" stroke-linecap="round"/></g>')
    return svg(w, h + 4, body, .8)


# ---- Item icons (boosters and chests), 88 x 88 like the kit's icons ------------------------------

CLOCK = ('<g transform="translate(64 64)"><circle r="17" fill="#FFF6EC" stroke="#43217A" stroke-width="3.5"/>'
         '<path d="M0 -10V0L7 5" fill="none" stroke="#43217A" stroke-width="3.5" stroke-linecap="round"/></g>')

ROCKET = ('<path d="M0 -30C12 -22 14 -4 8 14H-8C-14 -4 -12 -22 0 -30Z" fill="url(#coral)" stroke="#96205A" stroke-width="3"/>'
          '<circle cx="0" cy="-8" r="6" fill="#B5E8FF" stroke="#1B559E" stroke-width="2"/>'
          '<path d="M-8 8L-16 18L-8 16ZM8 8L16 18L8 16Z" fill="url(#plum)" stroke="#43217A" stroke-width="2"/>'
          '<path d="M-5 16Q0 28 5 16" fill="url(#yellow)" stroke="#C46C0A" stroke-width="2"/>')

BOMB = ('<circle cx="0" cy="4" r="20" fill="url(#plum)" stroke="#43217A" stroke-width="3"/>'
        '<path d="M8 -14Q14 -24 22 -22" fill="none" stroke="#9C4E0C" stroke-width="4" stroke-linecap="round"/>'
        '<circle cx="23" cy="-23" r="4" fill="#FFC23C"/><circle cx="-6" cy="-2" r="5" fill="#fff" fill-opacity=".7"/>')


def icon(body, clock=False):
    return svg(88, 88, f'<g filter="url(#shadow)">{body}{CLOCK if clock else ""}</g>', 1)


ICONS = {
    # hammer: a mallet on a slant
    "icon_hammer": '<g transform="translate(44 46) rotate(-35)"><rect x="-5" y="-6" width="10" height="40" rx="4" fill="url(#wood)" stroke="#6B3514" stroke-width="3"/>'
                   '<rect x="-24" y="-26" width="48" height="24" rx="7" fill="url(#rose)" stroke="#96205A" stroke-width="3.5"/>'
                   '<path d="M-18 -20H14" stroke="#fff" stroke-opacity=".6" stroke-width="4" stroke-linecap="round"/></g>',
    # refresh: two arrows chasing each other
    "icon_refresh": '<g transform="translate(44 44)"><path d="M-24 -4A24 24 0 0 1 18 -16" fill="none" stroke="#1B559E" stroke-width="13" stroke-linecap="round"/>'
                    '<path d="M-24 -4A24 24 0 0 1 18 -16" fill="none" stroke="url(#blue)" stroke-width="8" stroke-linecap="round"/>'
                    '<path d="M24 4A24 24 0 0 1 -18 16" fill="none" stroke="#1B559E" stroke-width="13" stroke-linecap="round"/>'
                    '<path d="M24 4A24 24 0 0 1 -18 16" fill="none" stroke="url(#mint)" stroke-width="8" stroke-linecap="round"/>'
                    '<path d="M10 -30L28 -18L10 -6Z" fill="url(#blue)" stroke="#1B559E" stroke-width="3" stroke-linejoin="round"/>'
                    '<path d="M-10 30L-28 18L-10 6Z" fill="url(#mint)" stroke="#0E6E5C" stroke-width="3" stroke-linejoin="round"/></g>',
    # cross rockets
    "icon_cross": f'<g transform="translate(30 46) rotate(-35) scale(.78)">{ROCKET}</g><g transform="translate(58 46) rotate(35) scale(.78)">{ROCKET}</g>',
    # glove: a mitten with a star
    "icon_glove": '<g transform="translate(44 46)"><path d="M-18 26V-6C-18 -22 -8 -28 2 -28C14 -28 20 -20 20 -8V4L28 -4C33 -9 38 -4 34 2L20 22V26Z" fill="url(#mint)" stroke="#0E6E5C" stroke-width="3.5" stroke-linejoin="round"/>'
                  '<rect x="-22" y="22" width="46" height="12" rx="5" fill="url(#rose)" stroke="#96205A" stroke-width="3"/>'
                  '<path d="M0 -14l3 6 7 1-5 5 1 7-6-3-6 3 1-7-5-5 7-1z" fill="url(#yellow)" stroke="#9C4E0C" stroke-width="2"/></g>',
    "icon_hor_rocket": f'<g transform="translate(44 44) rotate(90)">{ROCKET}</g>',
    "icon_ver_rocket": f'<g transform="translate(44 46)">{ROCKET}</g>',
    "icon_rainbow_time": '<g transform="translate(40 40)"><circle r="25" fill="url(#plum)" stroke="#43217A" stroke-width="3.5"/>'
                         '<path d="M-20 8A21 21 0 0 1 20 8" fill="none" stroke="#FF6B5E" stroke-width="5"/><path d="M-14 8A15 15 0 0 1 14 8" fill="none" stroke="#FFC23C" stroke-width="5"/>'
                         '<path d="M-8 8A9 9 0 0 1 8 8" fill="none" stroke="#3CC9A0" stroke-width="5"/><circle cx="-9" cy="-12" r="5" fill="#fff" fill-opacity=".7"/></g>',
    "icon_rocket_bomb_time": f'<g transform="translate(30 44) scale(.8)">{ROCKET}</g><g transform="translate(52 40) scale(.75)">{BOMB}</g>',
    "icon_firecracker_time": '<g transform="translate(40 44)"><rect x="-12" y="-22" width="24" height="44" rx="6" fill="url(#coral)" stroke="#96205A" stroke-width="3.5"/>'
                             '<path d="M-12 -8H12M-12 6H12" stroke="#FFD9E4" stroke-width="4"/><path d="M0 -22Q4 -32 12 -32" fill="none" stroke="#9C4E0C" stroke-width="3.5" stroke-linecap="round"/>'
                             f'{sparkle(16, -32, 7)}</g>',
}

CLOCKED = {"icon_rainbow_time", "icon_rocket_bomb_time", "icon_firecracker_time"}

# Chests: one body, three palettes (epic gold, classic plum, normal sky).
CHESTS = {"chest_epic": ("gold", "#9C4E0C", "url(#rose)"), "chest_classic": ("plum", "#43217A", "url(#gold)"),
          "chest_normal": ("blue", "#1B559E", "url(#gold)")}


def chest(fill, ink, trim, w=88, h=88, x=0, y=0, s=1):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M10 40H78V76Q78 82 72 82H16Q10 82 10 76Z" fill="url(#{fill})" stroke="{ink}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<path d="M10 40Q10 14 44 14Q78 14 78 40Z" fill="url(#{fill})" stroke="{ink}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<path d="M10 40H78" stroke="{ink}" stroke-width="3.5"/><path d="M32 15V82M56 15V82" stroke="{trim}" stroke-width="7"/>'
            f'<rect x="37" y="34" width="14" height="16" rx="3" fill="#FFF6EC" stroke="{ink}" stroke-width="3"/>'
            f'<path d="M18 26Q24 20 32 19" fill="none" stroke="#fff" stroke-opacity=".7" stroke-width="4" stroke-linecap="round"/></g>')


def write_icons():
    for name, body in ICONS.items():
        write(name, icon(body, name in CLOCKED), ITEMS)
    for name, (fill, ink, trim) in CHESTS.items():
        write(name, svg(88, 88, f'<g filter="url(#shadow)">{chest(fill, ink, trim)}</g>', 1), ITEMS)
    trio = "".join(chest(*CHESTS[n], x=x, y=y, s=.58) for n, x, y in
                   (("chest_normal", 2, 34), ("chest_classic", 36, 34), ("chest_epic", 18, 8)))
    write("chest_all", svg(88, 88, f'<g filter="url(#shadow)">{trio}</g>', 1), ITEMS)


# ---- Banner faces: the kit's row panel in a palette each, sliced like it ------------------------

PANELS = {
    "banner_rose": ("#FFE9F0", "#FFD9E4", "#FFC2D6", "#E88BAA", "#96205A"),
    "banner_plum": ("#F1E6FF", "#E2D0FA", "#CDB2F2", "#A583D6", "#43217A"),
    "banner_sky": ("#EAF7FF", "#D4EEFF", "#B8E2FF", "#7FBDE8", "#1B559E"),
    "banner_gold": ("#FFF8DE", "#FFEDB8", "#FFDF8C", "#E8B04E", "#9C4E0C"),
    "banner_mint": ("#E6FBF3", "#CFF5E6", "#B0EDD6", "#6FCBA8", "#0E6E5C"),
}


def panel(light, mid, dark, lip, ink):
    defs = (f'<linearGradient id="face" x2="0" y2="1"><stop stop-color="{light}"/><stop offset=".5" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>')
    body = (f'<defs>{defs}</defs><rect x="6" y="4" width="108" height="108" rx="28" fill="{lip}" stroke="{ink}" stroke-width="3.5" filter="url(#shadow)"/>'
            f'<rect x="9" y="7" width="102" height="99" rx="25" fill="url(#face)" stroke="#fff" stroke-width="2.5"/>'
            f'<path d="M24 16H96" stroke="#fff" stroke-opacity=".7" stroke-width="5" stroke-linecap="round"/>')
    return svg(120, 120, body, 1)


def write_panels():
    for name, colours in PANELS.items():
        write(name, panel(*colours))
        with open(os.path.join(ATLAS, name + ".slice"), "w") as f:
            f.write("40 44 40 40\n")


def main():
    for i, (rows, scale, sp) in enumerate(GEM_PILES, 1):
        write(f"gems_{i}", pile(gem_glyph, rows, 92, scale, sp))
    for i, (rows, scale, sp) in enumerate(COIN_PILES, 1):
        write(f"coins_{i}", pile(coin_glyph, rows, 88, scale, sp))
    for i, rows in enumerate(([2, 1], [3, 2, 1], [4, 3, 2, 1]), 1):
        write(f"cash_pile_{i}", pile(outfit_glyph, rows, 88, 1.0, [(.86, .18, 11)]))
    write("tickets_1", ticket_fan(1, 170, 150))
    write("tickets_2", ticket_fan(3, 210, 170))
    write("boosters_1", crate(200, 180, [("rocket", -10, -6, 1.1)]))
    write("boosters_2", crate(220, 190, [("rocket", -34, -4, 1.1), ("bomb", 30, 6, 1.1)]))
    write("boosters_3", crate(250, 210, [("rocket", -50, -2, 1.1), ("star", 0, -16, 1.2), ("bomb", 50, 6, 1.1)]))
    write("multi_gems_1", pile(gem_glyph, [1], 92, 1.2, [(.82, .2, 9)]))
    write("multi_gems_3", pile(gem_glyph, [2, 1], 92, 1.0, [(.86, .18, 10)]))
    write("multi_gems_5", pile(gem_glyph, [3, 2, 1], 92, .9, [(.86, .18, 11)]))
    write("pack_gift", gift(180, 180))
    write("tag_hot", tag("coral", "#A8302A"))
    write("tag_sale", tag("plum", "#43217A"))
    write("tag_bonus", tag("rose", "#96205A", 170, 56))
    write_icons()
    write_panels()


if __name__ == "__main__":
    main()
