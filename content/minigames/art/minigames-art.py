#!/usr/bin/env python3
"""Draws the mini-games' pictures: the endless game's backdrop, board cells, stage bar and tray,
and the booster icons of the endless game (frames of the store's item atlas, where every booster
icon lives). Run from the repository root; it rewrites the SVGs it owns."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import svg, write  # noqa: E402

ROOT = os.path.dirname(os.path.abspath(__file__))
ATLAS = os.path.join(ROOT, "atlas", "Endless")
ITEMS = os.path.join(ROOT, "..", "..", "store", "art", "atlas", "Item")

SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="1" dy="4"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 0.38 0"/><feBlend in="SourceGraphic"/></filter>')
GRADS = {
    "rose": ("#FFB3CE", "#F7779F", "#E04384"),
    "gold": ("#FFEB86", "#FFC23C", "#FF9F1F"),
    "mint": ("#A6F5D0", "#5FD8B2", "#3CC9A0"),
    "sky": ("#BDE8FF", "#52B6F2", "#2A86D6"),
    "plum": ("#C9A6F2", "#9A6AD6", "#7B4BB7"),
    "coral": ("#FFB0A6", "#FF8A7C", "#FF6B5E"),
    "wood": ("#E7A56A", "#C97B3F", "#9B5526"),
    "cream": ("#FFFFFF", "#FFF6EC", "#F6E3CF"),
}


def grads(*names):
    out = []
    for n in names:
        a, b, c = GRADS[n]
        out.append(f'<linearGradient id="{n}" x2="0" y2="1"><stop stop-color="{a}"/><stop offset=".5" stop-color="{b}"/>'
                   f'<stop offset="1" stop-color="{c}"/></linearGradient>')
    return "".join(out)


def icon(body, *names):
    return svg(88, 88, f'<g filter="url(#shadow)">{body}</g>', SHADOW + grads(*names))


# ---- Booster icons ------------------------------------------------------------------------------

HAMMER = ('<g transform="translate(46 46) rotate(-40)">'
          '<rect x="-5" y="-4" width="10" height="38" rx="4" fill="url(#wood)" stroke="#6B3514" stroke-width="3"/>'
          '<path d="M-26 -28H22A6 6 0 0 1 28 -22V-8A6 6 0 0 1 22 -2H-26A6 6 0 0 1 -32 -8V-22A6 6 0 0 1 -26 -28Z" '
          'fill="url(#gold)" stroke="#A0621A" stroke-width="3.5"/>'
          '<path d="M-24 -22H18" stroke="#fff" stroke-opacity=".7" stroke-width="4" stroke-linecap="round"/>'
          '<circle cx="-2" cy="-15" r="5" fill="url(#rose)" stroke="#96205A" stroke-width="2.5"/></g>'
          '<path d="M70 14l3 7 7 3-7 3-3 7-3-7-7-3 7-3z" fill="#FFF6EC" stroke="#4A2545" stroke-width="2" stroke-linejoin="round"/>')

UNDO = ('<g transform="translate(44 46)">'
        '<path d="M-20 -8A22 22 0 1 1 -14 20" fill="none" stroke="#1B559E" stroke-width="15" stroke-linecap="round"/>'
        '<path d="M-20 -8A22 22 0 1 1 -14 20" fill="none" stroke="url(#sky)" stroke-width="9" stroke-linecap="round"/>'
        '<path d="M-36 -24L-14 -26L-22 -4Z" fill="url(#sky)" stroke="#1B559E" stroke-width="3.5" stroke-linejoin="round"/>'
        '<path d="M-6 -18A16 16 0 0 1 14 -10" fill="none" stroke="#fff" stroke-opacity=".7" stroke-width="3" stroke-linecap="round"/></g>')

SHUFFLE = ('<g transform="translate(44 44)">'
           '<rect x="-34" y="-30" width="28" height="28" rx="8" fill="url(#rose)" stroke="#96205A" stroke-width="3"/>'
           '<rect x="6" y="-30" width="28" height="28" rx="8" fill="url(#mint)" stroke="#0E6E5C" stroke-width="3"/>'
           '<rect x="-14" y="6" width="28" height="28" rx="8" fill="url(#gold)" stroke="#A0621A" stroke-width="3"/>'
           '<path d="M-4 -16H0" stroke="#4A2545" stroke-width="0"/>'
           '<path d="M-20 2Q-22 16 -16 20" fill="none" stroke="#4A2545" stroke-width="4" stroke-linecap="round"/>'
           '<path d="M20 2Q22 16 16 20" fill="none" stroke="#4A2545" stroke-width="4" stroke-linecap="round"/>'
           '<path d="M-6 -16H6" stroke="#4A2545" stroke-width="4" stroke-linecap="round"/>'
           '<path d="M-28 -24H-14M26 -24H12M-8 12H6" stroke="#fff" stroke-opacity=".7" stroke-width="3" stroke-linecap="round"/></g>')

write(os.path.join(ITEMS, "booster_24.svg"), icon(HAMMER, "gold", "wood", "rose"))
write(os.path.join(ITEMS, "booster_25.svg"), icon(UNDO, "sky"))
write(os.path.join(ITEMS, "booster_26.svg"), icon(SHUFFLE, "rose", "mint", "gold"))

# ---- The endless board --------------------------------------------------------------------------

# A board cell's well: a soft cream inset so the coloured cells stand out on it.
write(os.path.join(ATLAS, "cell.svg"), svg(128, 128,
    '<rect x="6" y="6" width="116" height="116" rx="24" fill="#F3DCC8"/>'
    '<rect x="10" y="12" width="108" height="106" rx="20" fill="url(#cream)"/>'
    '<rect x="10" y="10" width="108" height="16" rx="8" fill="#E9CDB6" opacity=".55"/>', grads("cream")))

# The hammer that flies to the struck cell.
write(os.path.join(ATLAS, "hammer.svg"), svg(128, 128,
    f'<g filter="url(#shadow)" transform="scale(1.4) translate(-2 -2)">{HAMMER}</g>', SHADOW + grads("gold", "wood", "rose")))

# The stage bar: a plum track and a gold fill, both nine-sliced.
write(os.path.join(ATLAS, "bar_track.svg"), svg(96, 44,
    '<rect x="1" y="1" width="94" height="42" rx="21" fill="#4A2545"/>'
    '<rect x="5" y="5" width="86" height="34" rx="17" fill="#6E3D68"/>'))
write(os.path.join(ATLAS, "bar_track.slice"), "22 22 22 22\n")
write(os.path.join(ATLAS, "bar_fill.svg"), svg(96, 36,
    '<rect x="0" y="0" width="96" height="36" rx="18" fill="url(#gold)"/>'
    '<rect x="10" y="6" width="76" height="8" rx="4" fill="#fff" opacity=".6"/>', grads("gold")))
write(os.path.join(ATLAS, "bar_fill.slice"), "18 18 18 18\n")

# The marker riding on the bar's end: a small sparkle.
write(os.path.join(ATLAS, "spark.svg"), svg(64, 64,
    '<path d="M32 4l7 19 19 9-19 9-7 19-7-19-19-9 19-9z" fill="#FFF6EC" stroke="#FFC23C" stroke-width="3" stroke-linejoin="round"/>'))

# The tray the piece waits on, and the card holding the next piece.
# Its middle stays see-through: the piece is drawn by the board camera, under the interface.
write(os.path.join(ATLAS, "tray.svg"), svg(120, 120,
    '<rect x="4" y="4" width="112" height="108" rx="34" fill="#FFF6EC" fill-opacity=".28" stroke="#7B4BB7" stroke-width="6"/>'
    '<rect x="9" y="9" width="102" height="98" rx="29" fill="none" stroke="#FFF6EC" stroke-width="3" stroke-opacity=".9"/>'
    '<path d="M30 12H90" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".8"/>'))
write(os.path.join(ATLAS, "tray.slice"), "40 40 40 40\n")

# The board's frame: a plum rim with a cream mat, nine-sliced.
write(os.path.join(ATLAS, "frame.svg"), svg(160, 160,
    '<rect x="2" y="8" width="156" height="150" rx="40" fill="#4A2545" opacity=".35"/>'
    '<rect x="2" y="2" width="156" height="150" rx="40" fill="url(#plum)" stroke="#4A2545" stroke-width="4"/>'
    '<rect x="14" y="14" width="132" height="126" rx="30" fill="#FCE9DA"/>', grads("plum")))
write(os.path.join(ATLAS, "frame.slice"), "56 56 56 56\n")

# ---- The backdrop: the boutique's back room after hours -----------------------------------------

def backdrop():
    w, h = 750, 1624
    parts = [
        # Wallpaper: blush with soft rose stripes, quieter than the board.
        f'<rect width="{w}" height="{h}" fill="#FFE3EA"/>',
    ]
    for x in range(0, w, 60):
        parts.append(f'<rect x="{x}" y="0" width="26" height="{h}" fill="#FFD3DF" opacity=".6"/>')
    parts += [
        # A window onto the evening sea, top right.
        '<rect x="470" y="170" width="230" height="270" rx="110" fill="#7B4BB7"/>',
        '<rect x="484" y="184" width="202" height="250" rx="100" fill="url(#sea)"/>',
        '<circle cx="630" cy="300" r="26" fill="#FFE7A8" opacity=".9"/>',
        '<path d="M484 360Q585 340 686 360V434H484Z" fill="#52B6F2" opacity=".55"/>',
        '<path d="M585 184V434M484 310H686" stroke="#7B4BB7" stroke-width="8"/>',
        # A shelf with hat boxes and a vase, top left.
        '<rect x="30" y="330" width="330" height="18" rx="8" fill="#9B5526"/>',
        '<rect x="60" y="250" width="100" height="80" rx="14" fill="#F25C93"/>',
        '<rect x="54" y="240" width="112" height="22" rx="10" fill="#FF8AB3"/>',
        '<rect x="180" y="270" width="80" height="60" rx="12" fill="#52B6F2"/>',
        '<rect x="175" y="262" width="90" height="18" rx="8" fill="#8FD0F8"/>',
        '<path d="M300 330Q284 300 296 270H322Q334 300 318 330Z" fill="#3CC9A0"/>',
        '<circle cx="300" cy="252" r="16" fill="#FFC23C"/><circle cx="322" cy="246" r="14" fill="#FF6B5E"/>',
        # A counter running along the bottom.
        f'<rect x="0" y="1380" width="{w}" height="{h - 1380}" fill="#C97B3F"/>',
        f'<rect x="0" y="1370" width="{w}" height="26" fill="#E7A56A"/>',
    ]
    for x in range(0, w, 125):
        parts.append(f'<rect x="{x + 10}" y="1420" width="105" height="170" rx="12" fill="#B86E36"/>')
    # A soft vignette keeps the middle calm for the board.
    parts.append(f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>')
    defs = ('<linearGradient id="sea" x2="0" y2="1"><stop stop-color="#FFB0A6"/><stop offset=".55" stop-color="#FFD9E4"/>'
            '<stop offset="1" stop-color="#8FD0F8"/></linearGradient>'
            '<radialGradient id="vignette" cx=".5" cy=".5" r=".75"><stop offset=".55" stop-color="#FFF6EC" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#4A2545" stop-opacity=".22"/></radialGradient>')
    return svg(w, h, "".join(parts), defs)


write(os.path.join(ROOT, "endless-backdrop.svg"), backdrop())

# ---- The card game --------------------------------------------------------------------------------

FLIP = os.path.join(ROOT, "atlas", "Flip")

# The card's back: a plum card with a cream border and a gold boutique bow in the middle.
write(os.path.join(FLIP, "card_back.svg"), svg(150, 170,
    '<rect x="3" y="7" width="144" height="160" rx="22" fill="#4A2545" opacity=".3"/>'
    '<rect x="3" y="3" width="144" height="160" rx="22" fill="url(#plum)" stroke="#4A2545" stroke-width="4"/>'
    '<rect x="13" y="13" width="124" height="140" rx="16" fill="none" stroke="#FFF6EC" stroke-width="4" stroke-dasharray="10 7"/>'
    '<path d="M75 83L48 66Q40 83 48 100Z" fill="url(#gold)" stroke="#A0621A" stroke-width="3" stroke-linejoin="round"/>'
    '<path d="M75 83L102 66Q110 83 102 100Z" fill="url(#gold)" stroke="#A0621A" stroke-width="3" stroke-linejoin="round"/>'
    '<circle cx="75" cy="83" r="9" fill="url(#rose)" stroke="#96205A" stroke-width="3"/>'
    '<path d="M20 22H130" stroke="#fff" stroke-opacity=".35" stroke-width="6" stroke-linecap="round"/>',
    grads("plum", "gold", "rose")))

# The card's face: a cream card with a blush well for the picture.
write(os.path.join(FLIP, "card_front.svg"), svg(150, 170,
    '<rect x="3" y="7" width="144" height="160" rx="22" fill="#4A2545" opacity=".3"/>'
    '<rect x="3" y="3" width="144" height="160" rx="22" fill="url(#cream)" stroke="#7B4BB7" stroke-width="4"/>'
    '<rect x="17" y="17" width="116" height="132" rx="18" fill="#FFD9E4"/>', grads("cream")))

# The clock's bar.
write(os.path.join(FLIP, "time_fill.svg"), svg(96, 36,
    '<rect x="0" y="0" width="96" height="36" rx="18" fill="url(#mint)"/>'
    '<rect x="10" y="6" width="76" height="8" rx="4" fill="#fff" opacity=".6"/>', grads("mint")))
write(os.path.join(FLIP, "time_fill.slice"), "18 18 18 18\n")

# The finish dialog's multiplier bar: x1.2 at the ends, x1.5, then x2 in the middle.
write(os.path.join(FLIP, "double_bar.svg"), svg(520, 64,
    '<rect x="2" y="2" width="516" height="60" rx="30" fill="#4A2545"/>'
    '<rect x="8" y="8" width="504" height="48" rx="24" fill="#52B6F2"/>'
    '<rect x="110" y="8" width="300" height="48" fill="#7B4BB7"/>'
    '<rect x="205" y="8" width="110" height="48" fill="#F25C93"/>'
    '<rect x="8" y="8" width="504" height="14" rx="7" fill="#fff" opacity=".3"/>'))
write(os.path.join(FLIP, "double_arrow.svg"), svg(56, 64,
    '<path d="M28 60L6 14Q4 4 14 4H42Q52 4 50 14Z" fill="url(#gold)" stroke="#A0621A" stroke-width="4" stroke-linejoin="round"/>'
    '<path d="M16 12H40" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>', grads("gold")))

# ---- The card boosters ------------------------------------------------------------------------------

EYE = ('<g transform="translate(44 46)">'
       '<path d="M-34 0Q0 -34 34 0Q0 34 -34 0Z" fill="url(#cream)" stroke="#4A2545" stroke-width="4"/>'
       '<circle r="14" fill="url(#sky)" stroke="#1B559E" stroke-width="3"/><circle r="6" fill="#4A2545"/>'
       '<circle cx="-5" cy="-5" r="3" fill="#fff"/></g>')
PAIR = ('<g transform="translate(44 46)">'
        '<rect x="-34" y="-26" width="32" height="44" rx="7" fill="url(#rose)" stroke="#96205A" stroke-width="3" transform="rotate(-12)"/>'
        '<rect x="2" y="-26" width="32" height="44" rx="7" fill="url(#rose)" stroke="#96205A" stroke-width="3" transform="rotate(12)"/>'
        '<path d="M-30 26L30 -30" stroke="#4A2545" stroke-width="9" stroke-linecap="round"/>'
        '<path d="M-30 26L30 -30" stroke="url(#gold)" stroke-width="5" stroke-linecap="round"/></g>')
CLOCK = ('<g transform="translate(44 48)">'
         '<circle r="30" fill="url(#cream)" stroke="#4A2545" stroke-width="4"/>'
         '<path d="M0 -18V0L12 8" stroke="#4A2545" stroke-width="5" stroke-linecap="round" fill="none"/>'
         '<circle cx="22" cy="-24" r="14" fill="url(#mint)" stroke="#0E6E5C" stroke-width="3"/>'
         '<path d="M22 -31V-17M15 -24H29" stroke="#fff" stroke-width="4" stroke-linecap="round"/></g>')
write(os.path.join(ITEMS, "booster_21.svg"), icon(EYE, "cream", "sky"))
write(os.path.join(ITEMS, "booster_22.svg"), icon(PAIR, "rose", "gold"))
write(os.path.join(ITEMS, "booster_23.svg"), icon(CLOCK, "cream", "mint"))
