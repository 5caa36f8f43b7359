#!/usr/bin/env python3
"""Writes the reward screens' pictures and the parts of the ribbon and league badge rigs: every
variant from one shape and a palette.

Run from the repository root after changing a shape or a colour:
    python3 content/rewards/art/rewards-art.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ATLAS = os.path.join(HERE, "atlas", "Rewards")
ART = HERE
RIBBON = os.path.join(ROOT, "content", "rigs", "ribbon", "parts")
LEAGUE = os.path.join(ROOT, "content", "rigs", "league", "parts")

SHADOW = ('<filter id="shadow" x="-30%" y="-30%" width="160%" height="170%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="1" dy="4"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 0.38 0"/><feBlend in="SourceGraphic"/></filter>')


def grad(name, light, mid, dark, vertical=True):
    axis = 'x2="0" y2="1"' if vertical else 'x2="1" y2="0"'
    return (f'<linearGradient id="{name}" {axis}><stop stop-color="{light}"/><stop offset=".5" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>')


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{SHADOW}{defs}</defs>{body}</svg>\n')


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)


# light, palette colour, shade, outline
TILES = {
    "rose": ("#FFB3CE", "#F7779F", "#E04384", "#96205A"),
    "plum": ("#C9A6F2", "#9A6AD6", "#7B4BB7", "#43217A"),
    "gold": ("#FFEFA6", "#FFD166", "#FFB02E", "#9C4E0C"),
    "mint": ("#A6F5D0", "#5FD8B2", "#3CC9A0", "#0E6E5C"),
    "sky": ("#B5E8FF", "#73C6F5", "#52B6F2", "#1B559E"),
}

# Medal levels: the rim's metal.
METALS = {1: ("#F6C9A0", "#D98B4E", "#A85A26", "#6B3514"),
          2: ("#F4F6FA", "#C9CFDB", "#9AA3B5", "#525A6E"),
          3: ("#FFF3A8", "#FFC23C", "#F09A12", "#8A4A08")}

# What each family raises, drawn on the medal's face: (emblem, face colours).
FAMILIES = {
    201: ("star", TILES["mint"]), 202: ("gem", TILES["sky"]), 203: ("tag", TILES["sky"]),
    204: ("star", TILES["rose"]), 205: ("tag", TILES["rose"]), 206: ("star", TILES["plum"]),
    207: ("coin", TILES["rose"]), 208: ("gem", TILES["gold"]), 209: ("gem", TILES["plum"]),
    210: ("coin", TILES["plum"]),
}

EMBLEMS = {
    "star": '<path d="M60 34l7.6 15.4 17 2.5-12.3 12 2.9 16.9L60 72.8l-15.2 8 2.9-16.9-12.3-12 17-2.5z" fill="url(#yel)" stroke="#9C4E0C" stroke-width="3" stroke-linejoin="round"/>',
    "gem": '<path d="M44 44h32l10 12-26 28-26-28z" fill="url(#blu)" stroke="#1B559E" stroke-width="3" stroke-linejoin="round"/><path d="M44 44l8 12h16l8-12M34 56h52M52 56l8 28 8-28" fill="none" stroke="#E8FAFF" stroke-width="2" stroke-opacity=".8"/>',
    "coin": '<circle cx="60" cy="60" r="22" fill="url(#yel)" stroke="#9C4E0C" stroke-width="3"/><circle cx="60" cy="60" r="14" fill="none" stroke="#FFF6C0" stroke-width="3"/>',
    "tag": '<path d="M40 46h24l18 16-18 16H40z" fill="url(#yel)" stroke="#9C4E0C" stroke-width="3" stroke-linejoin="round"/><circle cx="50" cy="62" r="4" fill="#9C4E0C"/><path d="M58 70l12-16" stroke="#9C4E0C" stroke-width="3" stroke-linecap="round"/>',
}

COMMON = (grad("yel", "#FFFBB0", "#FFDB2E", "#FFAC0F") + grad("blu", "#B8F0FF", "#4DB8F7", "#1B6FDB")
          + '<linearGradient id="gloss" x2="0" y2="1"><stop stop-color="#fff" stop-opacity=".8"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')


def medal(family, level):
    emblem, face = FAMILIES[family]
    rim = METALS[level]
    defs = COMMON + grad("rim", *rim[:3]) + grad("face", *face[:3])
    ribbon = (f'<path d="M38 8h18l8 34-14 6z" fill="{face[2]}" stroke="{face[3]}" stroke-width="3" stroke-linejoin="round"/>'
              f'<path d="M82 8H64l-8 34 14 6z" fill="{face[1]}" stroke="{face[3]}" stroke-width="3" stroke-linejoin="round"/>')
    dots = "".join(f'<circle cx="{60 + (i - (level - 1) / 2) * 12}" cy="103" r="4.5" fill="#FFF6EC" stroke="{rim[3]}" stroke-width="2"/>'
                   for i in range(level))
    body = (f'<g filter="url(#shadow)">{ribbon}<circle cx="60" cy="62" r="40" fill="url(#rim)" stroke="{rim[3]}" stroke-width="3.5"/>'
            f'<circle cx="60" cy="62" r="30" fill="url(#face)" stroke="{face[3]}" stroke-width="2.5"/>'
            f'<g transform="translate(0 2)">{EMBLEMS[emblem]}</g>'
            f'<path d="M30 50Q36 30 56 26" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-opacity=".7"/>{dots}</g>')
    return svg(120, 120, defs, body)


def tile(name, colours):
    light, mid, dark, ink = colours
    defs = grad("face", light, mid, dark)
    body = (f'<rect x="5" y="7" width="150" height="150" rx="30" fill="{ink}" opacity=".35"/>'
            f'<rect x="4" y="3" width="150" height="150" rx="30" fill="url(#face)" stroke="{ink}" stroke-width="4"/>'
            f'<path d="M24 22Q40 12 80 12" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-opacity=".55"/>'
            f'<circle cx="124" cy="30" r="5" fill="#fff" opacity=".8"/><circle cx="30" cy="124" r="3.5" fill="#fff" opacity=".6"/>')
    return svg(158, 160, defs, body)


# Card faces by grade: epic, classical, normal; "_f" is the face of a card already drawn.
CARDS = {"card1": TILES["plum"], "card2": TILES["sky"], "card3": TILES["mint"]}


def card(colours, drawn):
    light, mid, dark, ink = colours
    defs = grad("face", light, mid, dark)
    inner = ('<rect x="16" y="16" width="108" height="148" rx="14" fill="#FFF6EC" stroke="' + ink + '" stroke-width="2.5"/>'
             if drawn else
             '<path d="M70 52l8 16 18 3-13 12 3 18-16-9-16 9 3-18-13-12 18-3z" fill="#FFF6EC" stroke="' + ink + '" stroke-width="3" stroke-linejoin="round"/>')
    body = (f'<g filter="url(#shadow)"><rect x="6" y="6" width="128" height="168" rx="20" fill="url(#face)" stroke="{ink}" stroke-width="4"/>'
            f'{inner}<path d="M22 20Q40 12 70 12" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-opacity=".6"/></g>')
    return svg(140, 184, defs, body)


def burst():
    rays = "".join(f'<path d="M300 300L{300 + 320 * __import__("math").cos(a):.1f} {300 + 320 * __import__("math").sin(a):.1f}'
                   f'A320 320 0 0 1 {300 + 320 * __import__("math").cos(a + 0.2):.1f} {300 + 320 * __import__("math").sin(a + 0.2):.1f}Z"/>'
                   for a in [i * 0.5236 for i in range(12)])
    defs = ('<radialGradient id="fade"><stop stop-color="#FFF6EC" stop-opacity=".95"/><stop offset=".55" stop-color="#FFD9E4" stop-opacity=".45"/>'
            '<stop offset="1" stop-color="#FFD9E4" stop-opacity="0"/></radialGradient>')
    return svg(600, 600, defs, f'<g fill="url(#fade)">{rays}</g><circle cx="300" cy="300" r="150" fill="url(#fade)"/>')


def ribbon_parts():
    rose = TILES["rose"]
    defs = grad("face", "#FF9DC0", "#F25C93", "#E04384") + grad("tail", "#E04384", "#C93A75", "#A52B62")
    write(RIBBON, "band", svg(560, 130, defs,
        '<g filter="url(#shadow)"><path d="M20 30Q280 0 540 30L530 104Q280 76 30 104Z" fill="url(#face)" stroke="#96205A" stroke-width="5" stroke-linejoin="round"/>'
        '<path d="M40 40Q280 14 520 40" fill="none" stroke="#FFD9E4" stroke-width="3" stroke-dasharray="10 8" stroke-linecap="round"/>'
        '<path d="M48 30Q160 14 260 14" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-opacity=".55"/></g>'))
    write(RIBBON, "tail-left", svg(110, 110, defs,
        '<g filter="url(#shadow)"><path d="M100 12L10 24l30 34-26 38 86-12z" fill="url(#tail)" stroke="#96205A" stroke-width="5" stroke-linejoin="round"/></g>'))
    write(RIBBON, "tail-right", svg(110, 110, defs,
        '<g filter="url(#shadow)"><path d="M10 12l90 12-30 34 26 38-86-12z" fill="url(#tail)" stroke="#96205A" stroke-width="5" stroke-linejoin="round"/></g>'))
    write(RIBBON, "sparkle", svg(60, 60, COMMON,
        '<path d="M30 4Q33 27 56 30Q33 33 30 56Q27 33 4 30Q27 27 30 4z" fill="url(#yel)" stroke="#9C4E0C" stroke-width="2.5" stroke-linejoin="round"/>'))


LEAGUES = {
    "bronze": ("#F6C9A0", "#D98B4E", "#A85A26", "#6B3514"),
    "silver": ("#F4F6FA", "#C9CFDB", "#9AA3B5", "#525A6E"),
    "gold": ("#FFF3A8", "#FFC23C", "#F09A12", "#8A4A08"),
    "platinum": ("#E8FFF9", "#9FE3D4", "#5CC3B0", "#1F6E62"),
    "diamond": ("#D6F4FF", "#6CCBF7", "#2F95E0", "#124C8F"),
    "master": ("#E9D8FF", "#A77BE6", "#7B4BB7", "#3D1D70"),
    "elite": ("#FFD6E3", "#F7779F", "#D93C78", "#7E1746"),
    "supreme": ("#FFE0C2", "#FF8F5E", "#E8553A", "#84241A"),
    "champion": ("#FFF6C8", "#FFD84D", "#F2A516", "#7A3F05"),
}


def league_parts():
    for name, (light, mid, dark, ink) in LEAGUES.items():
        defs = COMMON + grad("face", light, mid, dark) + grad("inner", mid, light, mid)
        body = (f'<g filter="url(#shadow)"><path d="M120 10L214 48 204 150Q190 206 120 234Q50 206 36 150L26 48Z" fill="url(#face)" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M120 34L190 62 182 146Q170 188 120 208Q70 188 58 146L50 62Z" fill="url(#inner)" stroke="{ink}" stroke-width="3" stroke-linejoin="round" opacity=".9"/>'
                f'<path d="M120 78l12.5 25.4 28 4.1-20.3 19.8 4.8 27.9L120 142l-25 13.2 4.8-27.9-20.3-19.8 28-4.1z" fill="url(#yel)" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
                f'<path d="M52 56Q80 36 116 30" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" stroke-opacity=".6"/></g>')
        write(LEAGUE, "badge-" + name, svg(240, 244, defs, body))
    write(LEAGUE, "wings", svg(360, 160, grad("w", "#FFF6EC", "#FFE3EC", "#FFC4D6"),
        '<g filter="url(#shadow)" fill="url(#w)" stroke="#96205A" stroke-width="4" stroke-linejoin="round">'
        '<path d="M110 40Q40 30 8 70Q50 70 60 84Q20 96 14 120Q60 112 84 118Q70 134 76 150Q110 130 130 110z"/>'
        '<path d="M250 40Q320 30 352 70Q310 70 300 84Q340 96 346 120Q300 112 276 118Q290 134 284 150Q250 130 230 110z"/></g>'))
    write(LEAGUE, "shine", svg(80, 80, COMMON,
        '<path d="M40 4Q44 36 76 40Q44 44 40 76Q36 44 4 40Q36 36 40 4z" fill="#FFFFFF" opacity=".9"/>'))


def grade_star():
    pts = []
    import math
    for i in range(10):
        r = 118 if i % 2 == 0 else 62
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{130 + r * math.cos(a):.1f} {130 + r * math.sin(a):.1f}")
    star = "M" + "L".join(pts) + "Z"
    defs = COMMON + grad("gold", "#FFF3A8", "#FFC23C", "#F09A12")
    body = (f'<g filter="url(#shadow)"><path d="{star}" fill="url(#gold)" stroke="#8A4A08" stroke-width="6" stroke-linejoin="round"/>'
            f'<circle cx="130" cy="136" r="56" fill="#FFF6EC" stroke="#C46C0A" stroke-width="4"/>'
            f'<path d="M70 70Q96 40 128 30" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" stroke-opacity=".6"/></g>')
    return svg(260, 260, defs, body)


def item_icons():
    """Item icons the reward lists show that the general atlas lacks."""
    rose = TILES["rose"]
    write(ATLAS, "icon_ticket", svg(88, 88, grad("face", *rose[:3]),
        '<g filter="url(#shadow)"><path d="M10 26h68v12a8 8 0 0 0 0 16v12H10V54a8 8 0 0 0 0-16z" fill="url(#face)" stroke="#96205A" stroke-width="3.5" stroke-linejoin="round"/>'
        '<path d="M30 28v36" stroke="#FFD9E4" stroke-width="3" stroke-dasharray="5 4"/><path d="M46 40h20M46 50h14" stroke="#FFF6EC" stroke-width="4" stroke-linecap="round"/></g>'))
    coral = ("#FFB8A8", "#FF8A78", "#F04D50", "#9E2630")
    write(ATLAS, "icon_outfit_coin", svg(88, 88, grad("face", *coral[:3]),
        '<g filter="url(#shadow)"><circle cx="44" cy="44" r="36" fill="url(#face)" stroke="#9E2630" stroke-width="3.5"/>'
        '<circle cx="44" cy="44" r="26" fill="none" stroke="#FFE3DC" stroke-width="3"/>'
        '<path d="M36 26h16l-3 10 11 26H28l11-26z" fill="#FFF6EC" stroke="#9E2630" stroke-width="2.5" stroke-linejoin="round"/>'
        '<path d="M16 32Q20 18 34 12" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" stroke-opacity=".7"/></g>'))
    write(ATLAS, "icon_energy_time", svg(88, 88, COMMON + grad("face", *TILES["sky"][:3]),
        '<g filter="url(#shadow)"><circle cx="44" cy="46" r="34" fill="url(#face)" stroke="#1B559E" stroke-width="3.5"/>'
        '<path d="M48 18L28 50h14l-6 22 22-34H44z" fill="url(#yel)" stroke="#9C4E0C" stroke-width="3" stroke-linejoin="round"/>'
        '<path d="M70 20l6-6M76 30h8" stroke="#1B559E" stroke-width="4" stroke-linecap="round"/></g>'))


def main():
    item_icons()
    write(ATLAS, "grade_star", grade_star())
    for family in FAMILIES:
        for level in (1, 2, 3):
            write(ATLAS, f"medal_{family + (level - 1) * 10}", medal(family, level))
    for name, colours in TILES.items():
        write(ATLAS, "tile_" + name, tile(name, colours))
    for name, colours in CARDS.items():
        write(ATLAS, name, card(colours, False))
        write(ATLAS, name + "_f", card(colours, True))
    write(ART, "light_burst", burst())
    ribbon_parts()
    league_parts()


if __name__ == "__main__":
    main()
