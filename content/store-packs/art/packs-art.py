#!/usr/bin/env python3
"""Writes the packs' pictures: the title ribbons of the newbie gift, its day cards, the treasure
fest's cards and chain, the VIP crown and perks, and the parts of the two rigs the packs add (a
treasure chest that opens on gems or coins, and the padlock over a locked treasure), each from
one shape and a palette. Light falls from the top left; outlines are a darker tone of the fill.

Run from the repository root after changing a shape or a colour:
    python3 content/store-packs/art/packs-art.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
# The atlas is the one the match-3 purchase dialogs also draw from.
ATLAS = os.path.join(ROOT, "content", "match3", "art", "atlas", "PurchasePack")
RIGS = os.path.join(ROOT, "content", "rigs")

SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="2" dy="5"/>'
          '<feColorMatrix values="0 0 0 0 .29 0 0 0 0 .15 0 0 0 0 .27 0 0 0 .35 0"/><feBlend in="SourceGraphic"/></filter>')

# name: (light, mid, dark, ink)
PALETTE = {
    "rose": ("#FFB3CE", "#F7779F", "#E04384", "#96205A"),
    "coral": ("#FFC0B8", "#FF8A7C", "#FF6B5E", "#A8332A"),
    "gold": ("#FFEB86", "#FFC23C", "#FF9F1F", "#9C4E0C"),
    "sky": ("#BDE6FF", "#52B6F2", "#2A86D4", "#1B559E"),
    "plum": ("#C9A6F2", "#9A6AD6", "#7B4BB7", "#43217A"),
    "mint": ("#A6F5D0", "#5FD8B2", "#3CC9A0", "#0E6E5C"),
    "cream": ("#FFFFFF", "#FFF6EC", "#F5E3CF", "#B98A6A"),
    "grey": ("#F2ECF0", "#D9CFD6", "#B8ABB5", "#75657A"),
    "wood": ("#E7A56A", "#C97B3F", "#9B5526", "#5E2F12"),
}


def grad(gid, name, vertical=True):
    light, mid, dark, _ = PALETTE[name]
    axis = 'x2="0" y2="1"' if vertical else 'x2="1" y2="0"'
    return (f'<linearGradient id="{gid}" {axis}><stop stop-color="{light}"/><stop offset=".5" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>')


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{SHADOW}{defs}</defs>{body}</svg>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def atlas(name, text, slice_=None):
    write(os.path.join(ATLAS, name + ".svg"), text)
    if slice_:
        with open(os.path.join(ATLAS, name + ".slice"), "w") as f:
            f.write(slice_ + "\n")


def ribbon(name, colour):
    """A title ribbon with folded tails, for a line of text laid over it."""
    light, mid, dark, ink = PALETTE[colour]
    w, h = 560, 150
    body = (f'<g filter="url(#shadow)">'
            f'<path d="M20 52H92V128H20L44 90Z" fill="{dark}" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M540 52H468V128H540L516 90Z" fill="{dark}" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M92 112L120 128V104Z M468 112L440 128V104Z" fill="{ink}"/>'
            f'<path d="M84 26Q280 6 476 26V108Q280 88 84 108Z" fill="url(#face)" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M104 40Q280 22 456 40" fill="none" stroke="#FFFFFF" stroke-opacity=".7" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M98 96Q280 78 462 96" fill="none" stroke="{light}" stroke-width="3" stroke-dasharray="10 9"/>'
            f'</g>')
    return svg(w, h, grad("face", colour), body)


def day_card(colour, claimed):
    """A day's card of the newbie gift: a soft panel with a stitched border, ticked once claimed."""
    light, mid, dark, ink = PALETTE[colour]
    w, h = 200, 320
    tick = ''
    if claimed:
        tick = ('<circle cx="150" cy="52" r="30" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="5"/>'
                '<path d="M136 52l10 11 20-22" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    body = (f'<g filter="url(#shadow)"><rect x="8" y="6" width="184" height="300" rx="28" fill="url(#face)" stroke="{ink}" stroke-width="5"/>'
            f'<rect x="20" y="18" width="160" height="276" rx="20" fill="none" stroke="#FFFFFF" stroke-opacity=".8" stroke-width="3" stroke-dasharray="9 8"/>'
            f'<path d="M26 30Q60 16 110 18" fill="none" stroke="#FFFFFF" stroke-opacity=".9" stroke-width="8" stroke-linecap="round"/>'
            f'{tick}</g>')
    return svg(w, h, grad("face", colour), body)


def treasure_card(colour):
    """A treasure's card: a framed panel with a lighter window where the rewards stand."""
    light, mid, dark, ink = PALETTE[colour]
    w, h = 180, 270
    body = (f'<g filter="url(#shadow)"><rect x="6" y="6" width="168" height="252" rx="24" fill="url(#face)" stroke="{ink}" stroke-width="5"/>'
            f'<rect x="20" y="22" width="140" height="150" rx="18" fill="{light}" stroke="{dark}" stroke-width="3"/>'
            f'<path d="M26 30Q58 18 100 20" fill="none" stroke="#FFFFFF" stroke-opacity=".9" stroke-width="7" stroke-linecap="round"/>'
            f'<circle cx="34" cy="238" r="5" fill="{light}"/><circle cx="146" cy="238" r="5" fill="{light}"/></g>')
    return svg(w, h, grad("face", colour), body)


def chain():
    """The gold ribbon that crosses the corner of a paid treasure."""
    light, mid, dark, ink = PALETTE["gold"]
    body = (f'<g filter="url(#shadow)"><path d="M4 44L44 4H86L4 86Z" fill="url(#face)" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M20 44L44 20" stroke="#FFFFFF" stroke-opacity=".8" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M30 60l6 -14 14 -6 -14 -6 -6 -14 -6 14 -14 6 14 6z" transform="translate(12 8) scale(.6)" fill="#FFFFFF"/></g>')
    return svg(96, 96, grad("face", "gold"), body)


def crown(colour="gold", size=160):
    light, mid, dark, ink = PALETTE[colour]
    body = (f'<g filter="url(#shadow)">'
            f'<path d="M20 120L10 40 52 76 80 20 108 76 150 40 140 120Z" fill="url(#face)" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>'
            f'<rect x="18" y="116" width="124" height="26" rx="10" fill="{dark}" stroke="{ink}" stroke-width="5"/>'
            f'<circle cx="80" cy="96" r="12" fill="#F25C93" stroke="#96205A" stroke-width="4"/>'
            f'<circle cx="44" cy="104" r="8" fill="#52B6F2" stroke="#1B559E" stroke-width="3"/>'
            f'<circle cx="116" cy="104" r="8" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="3"/>'
            f'<path d="M27 68Q24 82 28 98" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
            f'<circle cx="10" cy="40" r="8" fill="{light}" stroke="{ink}" stroke-width="3"/><circle cx="80" cy="20" r="8" fill="{light}" stroke="{ink}" stroke-width="3"/>'
            f'<circle cx="150" cy="40" r="8" fill="{light}" stroke="{ink}" stroke-width="3"/></g>')
    return svg(size, size, grad("face", colour), body)


def bag():
    """A merge bag with a plus: the five extra bag places of a member."""
    body = ('<g filter="url(#shadow)"><path d="M40 52Q40 20 70 20Q100 20 100 52" fill="none" stroke="#5E2F12" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M18 54H122L112 130Q110 140 100 140H40Q30 140 28 130Z" fill="url(#face)" stroke="#5E2F12" stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M32 66Q48 60 66 62" fill="none" stroke="#FFFFFF" stroke-opacity=".8" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="70" cy="98" r="24" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="5"/>'
            '<path d="M70 86V110M58 98H82" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/></g>')
    return svg(140, 150, grad("face", "wood"), body)


def chest_parts():
    """The treasure chest rig's parts: box, lid, heaps of gems and coins, glow and a spark."""
    parts = os.path.join(RIGS, "packs-chest", "parts")
    wood = grad("face", "wood")
    band = grad("band", "gold")
    write(os.path.join(parts, "box.svg"), svg(300, 190, wood + band,
        '<g filter="url(#shadow)"><rect x="10" y="6" width="280" height="170" rx="22" fill="url(#face)" stroke="#5E2F12" stroke-width="6"/>'
        '<rect x="10" y="6" width="280" height="34" rx="12" fill="url(#band)" stroke="#9C4E0C" stroke-width="5"/>'
        '<rect x="40" y="6" width="30" height="170" fill="url(#band)" stroke="#9C4E0C" stroke-width="5"/>'
        '<rect x="230" y="6" width="30" height="170" fill="url(#band)" stroke="#9C4E0C" stroke-width="5"/>'
        '<rect x="124" y="48" width="52" height="62" rx="12" fill="url(#band)" stroke="#9C4E0C" stroke-width="5"/>'
        '<circle cx="150" cy="74" r="9" fill="#5E2F12"/><path d="M146 80h8l3 18h-14z" fill="#5E2F12"/>'
        '<path d="M90 60Q100 54 114 56" fill="none" stroke="#FFFFFF" stroke-opacity=".45" stroke-width="6" stroke-linecap="round"/></g>'))
    write(os.path.join(parts, "lid.svg"), svg(310, 120, wood + band,
        '<g filter="url(#shadow)"><path d="M12 110V60Q12 10 155 10Q298 10 298 60V110Z" fill="url(#face)" stroke="#5E2F12" stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M44 110V30Q56 18 74 15V110Z M266 110V30Q254 18 236 15V110Z" fill="url(#band)" stroke="#9C4E0C" stroke-width="5"/>'
        '<rect x="8" y="92" width="294" height="24" rx="10" fill="url(#band)" stroke="#9C4E0C" stroke-width="5"/>'
        '<path d="M90 40Q130 24 180 26" fill="none" stroke="#FFFFFF" stroke-opacity=".6" stroke-width="8" stroke-linecap="round"/></g>'))
    gems = ''.join(
        f'<g transform="translate({x} {y}) rotate({r}) scale({s})"><path d="M-24 -20H24L40 0 0 44 -40 0Z" fill="url(#gem)" stroke="#1B559E" stroke-width="5" stroke-linejoin="round"/>'
        f'<path d="M-24 -18L-12 0H-38ZM0 -18L14 0H-12Z" fill="#D6F6FF"/><path d="M14 0H38L0 42Z" fill="#1C72D8"/></g>'
        for x, y, r, s in [(70, 96, -12, 1), (150, 84, 4, 1.25), (232, 98, 14, 1), (110, 60, -4, .8), (196, 58, 10, .85), (150, 40, 0, .7)])
    write(os.path.join(parts, "gems.svg"), svg(300, 150, grad("gem", "sky"),
        f'<g filter="url(#shadow)"><path d="M20 140Q150 60 280 140Z" fill="#2A86D4" stroke="#1B559E" stroke-width="5"/>{gems}</g>'))
    coins = ''.join(
        f'<g transform="translate({x} {y}) scale({s})"><circle r="30" fill="#D9760F" stroke="#9C4E0C" stroke-width="4" transform="translate(3 4)"/>'
        f'<circle r="30" fill="url(#coin)" stroke="#9C4E0C" stroke-width="4"/><circle r="20" fill="#EE9412" stroke="#FFF0A0" stroke-width="3"/>'
        f'<path d="M-16 -10Q-10 -22 2 -24" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/></g>'
        for x, y, s in [(70, 104, 1), (232, 104, 1), (150, 92, 1.2), (108, 70, .9), (194, 68, .9), (150, 46, .8)])
    write(os.path.join(parts, "coins.svg"), svg(300, 150, grad("coin", "gold"),
        f'<g filter="url(#shadow)"><path d="M20 140Q150 60 280 140Z" fill="#FF9F1F" stroke="#9C4E0C" stroke-width="5"/>{coins}</g>'))
    write(os.path.join(parts, "glow.svg"), svg(420, 420,
        '<radialGradient id="g"><stop stop-color="#FFFFFF" stop-opacity=".95"/><stop offset=".45" stop-color="#FFE9B0" stop-opacity=".6"/>'
        '<stop offset="1" stop-color="#FFE9B0" stop-opacity="0"/></radialGradient>', '<circle cx="210" cy="210" r="210" fill="url(#g)"/>'))
    write(os.path.join(parts, "spark.svg"), svg(70, 70, '',
        '<path d="M35 2L43 27 68 35 43 43 35 68 27 43 2 35 27 27Z" fill="#FFFFFF" stroke="#FFC23C" stroke-width="3" stroke-linejoin="round"/>'))
    write(os.path.join(parts, "shadow.svg"), svg(320, 50, '', '<ellipse cx="160" cy="25" rx="150" ry="20" fill="#4A2545" fill-opacity=".28"/>'))


def lock_parts():
    """The padlock over a locked treasure: its body and the shackle that springs open."""
    parts = os.path.join(RIGS, "packs-lock", "parts")
    write(os.path.join(parts, "body.svg"), svg(96, 84, grad("face", "gold"),
        '<g filter="url(#shadow)"><rect x="6" y="6" width="84" height="68" rx="16" fill="url(#face)" stroke="#9C4E0C" stroke-width="5"/>'
        '<circle cx="48" cy="34" r="9" fill="#5E2F12"/><path d="M44 38h8l3 18h-14z" fill="#5E2F12"/>'
        '<path d="M18 20Q26 14 38 14" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/></g>'))
    write(os.path.join(parts, "shackle.svg"), svg(76, 70, '',
        '<path d="M12 68V36Q12 8 38 8Q64 8 64 36V68" fill="none" stroke="#9C4E0C" stroke-width="16" stroke-linecap="round"/>'
        '<path d="M12 68V36Q12 8 38 8Q64 8 64 36V68" fill="none" stroke="#D9DDE6" stroke-width="9" stroke-linecap="round"/>'
        '<path d="M18 34Q20 18 32 14" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'))


def toffee_gift():
    """The little gift Toffee hugs while she peeks at the newbie gift."""
    path = os.path.join(RIGS, "toffee", "parts", "gift.svg")
    write(path, svg(90, 86, grad("face", "rose") + grad("bow", "gold"),
        '<g filter="url(#shadow)"><rect x="8" y="30" width="74" height="50" rx="10" fill="url(#face)" stroke="#96205A" stroke-width="4"/>'
        '<rect x="4" y="22" width="82" height="18" rx="7" fill="url(#face)" stroke="#96205A" stroke-width="4"/>'
        '<rect x="38" y="22" width="14" height="58" fill="url(#bow)" stroke="#9C4E0C" stroke-width="3"/>'
        '<path d="M45 22Q28 2 20 14Q16 24 45 22Q62 2 70 14Q74 24 45 22Z" fill="url(#bow)" stroke="#9C4E0C" stroke-width="3" stroke-linejoin="round"/>'
        '<path d="M14 38Q20 34 30 34" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/></g>'))


def vip_salon():
    """The VIP club's place: a plum salon with velvet curtains drawn back at the sides, gold wall
    lamps, a tall arched mirror behind the crown, a shelf of perfume bottles and a deep rose carpet;
    dark and soft, so the crown, the perks and the plans read over it."""
    W, H = 750, 1624
    defs = ('<linearGradient id="room" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3A1C6B"/>'
            '<stop offset="1" stop-color="#52288F"/></linearGradient>'
            '<linearGradient id="velvet" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8E2A5E"/>'
            '<stop offset=".5" stop-color="#C2457E"/><stop offset="1" stop-color="#7A2050"/></linearGradient>'
            '<linearGradient id="carpet" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7A2A5C"/>'
            '<stop offset="1" stop-color="#4E1A3E"/></linearGradient>'
            '<radialGradient id="lamp" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#FFE9A8" stop-opacity=".55"/>'
            '<stop offset="1" stop-color="#FFE9A8" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="mirror" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#6C49A8"/>'
            '<stop offset="1" stop-color="#442478"/></linearGradient>')
    body = f'<rect width="{W}" height="{H}" fill="url(#room)"/>'
    # Damask stripes on the wall.
    body += "".join(f'<rect x="{x}" y="0" width="30" height="1250" fill="#FFFFFF" opacity="0.04"/>' for x in range(24, W, 84))
    body += "".join(f'<path d="M{x} {y} q10 -14 20 0 q-10 14 -20 0Z" fill="#C9A6F2" opacity="0.12"/>'
                    for x in range(60, W, 168) for y in range(140, 1200, 180))
    # The arched mirror, its gold frame and a sheen.
    body += ('<path d="M215 1120 V560 Q215 330 375 330 Q535 330 535 560 V1120 Z" fill="url(#mirror)" stroke="#C9962E" stroke-width="12" opacity="0.8"/>'
             '<path d="M262 620 Q282 450 372 400" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" opacity="0.14"/>')
    # Wall lamps with their glow.
    for x in (100, 650):
        body += (f'<circle cx="{x}" cy="560" r="110" fill="url(#lamp)"/>'
                 f'<rect x="{x - 5}" y="560" width="10" height="60" rx="4" fill="#C9962E"/>'
                 f'<path d="M{x - 30} 560 L{x + 30} 560 L{x + 20} 520 L{x - 20} 520 Z" fill="#FFE9A8" stroke="#9C6A14" stroke-width="3" opacity="0.9"/>')
    # A shelf of perfume bottles under each lamp.
    for sx in (70, 540):
        body += f'<rect x="{sx}" y="900" width="140" height="14" rx="6" fill="#9C6A14" opacity="0.8"/>'
        for i, c in enumerate(("#F7779F", "#5FD8B2", "#FFC23C")):
            bx = sx + 18 + i * 42
            body += (f'<rect x="{bx}" y="{860 - i % 2 * 10}" width="26" height="{40 + i % 2 * 10}" rx="8" fill="{c}" opacity="0.55" stroke="#2E1530" stroke-width="2"/>'
                     f'<rect x="{bx + 8}" y="{848 - i % 2 * 10}" width="10" height="14" rx="3" fill="#FFE9A8" opacity="0.7"/>')
    # Velvet curtains drawn back at the sides, tied with gold.
    for side in (0, 1):
        x0 = 0 if side == 0 else W
        d = 1 if side == 0 else -1
        body += (f'<path d="M{x0} 0 H{x0 + d * 150} Q{x0 + d * 90} 420 {x0 + d * 40} 700 Q{x0 + d * 120} 1000 {x0 + d * 70} 1260 H{x0} Z" '
                 f'fill="url(#velvet)" opacity="0.85"/>'
                 f'<path d="M{x0 + d * 60} 0 Q{x0 + d * 40} 380 {x0 + d * 22} 690" fill="none" stroke="#5E1238" stroke-width="6" opacity="0.5"/>'
                 f'<path d="M{x0 + d * 110} 0 Q{x0 + d * 70} 400 {x0 + d * 36} 696" fill="none" stroke="#FFB3CE" stroke-width="4" opacity="0.25"/>'
                 f'<ellipse cx="{x0 + d * 44}" cy="704" rx="30" ry="14" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>')
    # The valance across the top.
    body += f'<path d="M0 0 H{W} V60 ' + "".join(f'Q{x + 47} 110 {x + 94} 60 ' for x in range(W, 0, -94)) + 'Z" fill="#7A2050" opacity="0.9"/>'
    # Carpet with its gold border.
    body += (f'<rect x="0" y="1250" width="{W}" height="{H - 1250}" fill="url(#carpet)"/>'
             f'<rect x="0" y="1244" width="{W}" height="12" fill="#C9962E" opacity="0.7"/>'
             f'<rect x="40" y="1300" width="{W - 80}" height="{H - 1340}" rx="30" fill="none" stroke="#FFC23C" stroke-width="4" opacity="0.25"/>')
    path = os.path.join(HERE, "Vip", "salon.svg")
    write(path, f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}"><defs>{defs}</defs>{body}</svg>\n')


def main():
    atlas("newbie_title1", ribbon("newbie", "rose"))
    atlas("newbie_title2", ribbon("last", "coral"))
    atlas("day_normal", day_card("cream", False))
    atlas("day_selected", day_card("gold", False))
    atlas("day_claimed", day_card("grey", True))
    atlas("treasure/di_blue", treasure_card("sky"))
    atlas("treasure/di_yellow", treasure_card("gold"))
    atlas("treasure/lian", chain())
    atlas("vip_crown", crown())
    atlas("vip_bag", bag())
    chest_parts()
    lock_parts()
    toffee_gift()
    vip_salon()


if __name__ == "__main__":
    main()
