#!/usr/bin/env python3
"""Draws the outfit albums' pictures: the album covers, the locked cover, the album cell's card,
the photo book's paper and frames (atlas Album), and the three page backgrounds by grade (loose
pictures with asset ids 41004 to 41006). Each kind is one shape with a palette; run it after
changing one. The SVGs it writes are the sources the content build rasterises."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#4A2545"
SHADOW = ('<filter id="sh" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="4"/><feOffset dx="2" dy="6"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 .35 0"/><feBlend in="SourceGraphic"/></filter>')


def shade(hex_color, factor):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(c * factor))) for c in (r, g, b))


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{SHADOW}{defs}</defs>{body}</svg>\n')


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


# ---- Covers (600 x 300): a little seaside scene per album, framed like a photo ---------------------
def cover(sky_top, sky_bottom, sea, sand, sun, props):
    defs = vgrad("sky", sky_top, sky_bottom) + vgrad("sea", sea, shade(sea, 0.7)) + vgrad("sand", sand, shade(sand, 0.85))
    defs += '<clipPath id="c"><rect x="14" y="14" width="572" height="272" rx="26"/></clipPath>'
    body = '<g clip-path="url(#c)">'
    body += '<rect width="600" height="300" fill="url(#sky)"/>'
    body += f'<circle cx="470" cy="96" r="54" fill="{sun}" opacity="0.95"/><circle cx="470" cy="96" r="76" fill="{sun}" opacity="0.25"/>'
    body += ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="18" fill="#FFFFFF" opacity="0.7"/>' for x, y, rx in ((120, 70, 60), (180, 58, 44), (330, 88, 50)))
    body += '<path d="M0 170 C120 156 240 182 360 166 C460 152 540 168 600 160 L600 300 L0 300 Z" fill="url(#sea)"/>'
    body += ''.join(f'<path d="M{x} {y} q14 -8 28 0" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'
                    for x, y in ((60, 196), (200, 186), (330, 204), (470, 190)))
    body += '<path d="M0 236 C150 216 300 246 450 228 C520 220 570 226 600 222 L600 300 L0 300 Z" fill="url(#sand)"/>'
    body += props + '</g>'
    body += '<rect x="14" y="14" width="572" height="272" rx="26" fill="none" stroke="#FFF6EC" stroke-width="10"/>'
    body += f'<rect x="8" y="8" width="584" height="284" rx="32" fill="none" stroke="{INK}" stroke-opacity="0.5" stroke-width="4"/>'
    return svg(600, 300, body, defs)


UMBRELLA = ('<path d="M120 250 L132 160" stroke="#9C4E0C" stroke-width="6"/>'
            '<path d="M70 172 C84 120 180 112 196 150 Z" fill="#F25C93" stroke="#96205A" stroke-width="4"/>'
            '<path d="M104 160 C116 130 150 126 164 150" fill="none" stroke="#FFF6EC" stroke-width="6"/>')
SHELLS = ''.join(f'<path d="M{x} 270 c-10 -18 30 -18 20 0 z" fill="#FFD9E4" stroke="#C96B8A" stroke-width="3"/>' for x in (300, 360, 520))
LANTERNS = ('<path d="M0 110 C150 140 450 140 600 110" fill="none" stroke="#4A2545" stroke-width="3"/>'
            + ''.join(f'<circle cx="{x}" cy="{y}" r="13" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>'
                      for x, y in ((80, 122), (190, 132), (300, 134), (410, 132), (520, 122))))
GOWN = ('<path d="M250 150 L270 150 L290 250 L230 250 Z" fill="#7B4BB7" stroke="#43217A" stroke-width="4" stroke-linejoin="round"/>'
        '<circle cx="260" cy="140" r="12" fill="#F6C8A8" stroke="#B97A5A" stroke-width="3"/>')
TOWEL = ('<rect x="330" y="236" width="200" height="40" rx="10" fill="#52B6F2" stroke="#1B559E" stroke-width="4" transform="rotate(-6 430 256)"/>'
         '<path d="M350 246 L510 230" stroke="#FFF6EC" stroke-width="8" transform="rotate(-6 430 256)"/>'
         '<rect x="150" y="222" width="60" height="44" rx="8" fill="#FFF6EC" stroke="#7B4BB7" stroke-width="4"/>'
         '<path d="M210 236 c18 0 18 20 0 20" fill="none" stroke="#7B4BB7" stroke-width="4"/>')

BUNTING = ('<path d="M0 96 C150 130 450 130 600 96" fill="none" stroke="#4A2545" stroke-width="3"/>'
           + ''.join(f'<path d="M{x} {y} l18 0 l-9 24 z" fill="{c}" stroke="#4A2545" stroke-width="2"/>'
                     for x, y, c in ((60, 106, "#F25C93"), (150, 116, "#FFC23C"), (240, 121, "#3CC9A0"), (330, 121, "#52B6F2"),
                                     (420, 116, "#7B4BB7"), (510, 106, "#FF6B5E"))))
HANGERS = ('<path d="M380 150 L560 150" stroke="#9C4E0C" stroke-width="6"/>'
           + ''.join(f'<path d="M{x} 150 l0 12 M{x - 26} 188 L{x} 162 L{x + 26} 188 Z" fill="{c}" stroke="#4A2545" stroke-width="3"/>'
                     f'<path d="M{x - 24} 188 L{x + 24} 188 L{x + 30} 250 L{x - 30} 250 Z" fill="{c}" stroke="#4A2545" stroke-width="3"/>'
                     for x, c in ((410, "#FFB3C8"), (470, "#7B4BB7"), (530, "#3CC9A0"))))

COVERS = {
    "cover_seaside": cover("#8FD3F7", "#FFE7F0", "#52B6F2", "#FFE2B0", "#FFE27A", UMBRELLA + SHELLS),
    "cover_evening": cover("#7B4BB7", "#FF9EB7", "#5B3FA0", "#E7B9A0", "#FFC23C", LANTERNS + GOWN),
    "cover_weekend": cover("#B8ECDD", "#FFF6EC", "#3CC9A0", "#FFE9C7", "#FFF0A8", TOWEL),
    "cover_friends": cover("#FFD9E4", "#FFF6EC", "#52B6F2", "#FFE2B0", "#FFC23C", BUNTING + HANGERS),
}


def locked_cover():
    defs = vgrad("g", "#E9DCEC", "#C9B8D0")
    body = '<rect x="14" y="14" width="572" height="272" rx="26" fill="url(#g)"/>'
    body += ''.join(f'<path d="M{x} 14 l-120 272" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="26"/>' for x in range(120, 760, 110))
    body += '<rect x="14" y="14" width="572" height="272" rx="26" fill="none" stroke="#FFF6EC" stroke-width="10"/>'
    body += f'<rect x="8" y="8" width="584" height="284" rx="32" fill="none" stroke="{INK}" stroke-opacity="0.4" stroke-width="4"/>'
    return svg(600, 300, body, defs)


# ---- Cell card and bits ------------------------------------------------------------------------
def card(fill_top, fill_bottom, edge):
    defs = vgrad("g", fill_top, fill_bottom)
    body = (f'<g filter="url(#sh)"><rect x="8" y="6" width="184" height="180" rx="34" fill="url(#g)" stroke="{edge}" stroke-width="6"/>'
            f'<rect x="18" y="16" width="164" height="160" rx="26" fill="none" stroke="#96205A" stroke-opacity=".3" stroke-width="3"/></g>')
    return svg(200, 200, body, defs)


def paper(tint, edge):
    defs = vgrad("g", "#FFFEFA", tint)
    body = f'<g filter="url(#sh)"><rect x="8" y="6" width="184" height="184" rx="18" fill="url(#g)" stroke="{edge}" stroke-width="5"/></g>'
    body += ''.join(f'<circle cx="{x}" cy="{y}" r="3" fill="{edge}" opacity="0.25"/>' for x in range(30, 180, 30) for y in (26, 172))
    return svg(200, 200, body, defs)


def skin_card(top, bottom, edge):
    defs = vgrad("g", top, bottom)
    return svg(160, 160, f'<rect x="6" y="6" width="148" height="148" rx="26" fill="url(#g)" stroke="{edge}" stroke-width="5"/>', defs)


def name_tag(color):
    return svg(160, 48, f'<rect x="3" y="3" width="154" height="42" rx="21" fill="{color}" stroke="{shade(color, 0.6)}" stroke-width="3"/>')


def star():
    pts = "32,4 40,24 62,24 44,38 51,60 32,46 13,60 20,38 2,24 24,24"
    return svg(64, 64, f'<polygon points="{pts}" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3" stroke-linejoin="round"/>'
               '<path d="M24 22 L32 10" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.7"/>')


def new_tag():
    return svg(96, 48, '<rect x="3" y="3" width="90" height="42" rx="21" fill="#FF6B5E" stroke="#A8261D" stroke-width="3"/>'
                       '<path d="M16 14 C30 8 60 8 78 12" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.5" fill="none"/>')


def arrow(direction):
    path = "M44 14 L20 40 L44 66" if direction == "left" else "M20 14 L44 40 L20 66"
    return svg(64, 80, f'<g filter="url(#sh)"><circle cx="32" cy="40" r="28" fill="#F25C93" stroke="#96205A" stroke-width="4"/>'
                       f'<path d="{path}" fill="none" stroke="#FFF6EC" stroke-width="8" stroke-linecap="round" stroke-linejoin="round" transform="translate({2 if direction == "right" else -2} 0) scale(0.9) translate(3 4)"/></g>')


def shadow_strip(left_dark):
    a, b = ("0.35", "0") if left_dark else ("0", "0.35")
    defs = (f'<linearGradient id="s" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#4A2545" stop-opacity="{a}"/>'
            f'<stop offset="1" stop-color="#4A2545" stop-opacity="{b}"/></linearGradient>')
    return svg(64, 64, '<rect width="64" height="64" fill="url(#s)"/>', defs)


def spine():
    defs = vgrad("g", "#C96B8A", "#96205A")
    return svg(40, 200, '<rect x="4" y="0" width="32" height="200" rx="10" fill="url(#g)"/>'
                        '<path d="M20 0 L20 200" stroke="#FFD9E4" stroke-width="3" stroke-dasharray="10 8"/>', defs)


def hanger():
    return svg(140, 140, '<circle cx="70" cy="70" r="60" fill="#EFE6F2" stroke="#C9B8D0" stroke-width="4"/>'
                         '<path d="M70 40 C70 28 86 28 86 38 C86 46 76 48 70 54 L26 88 C20 94 24 100 30 100 L110 100 C116 100 120 94 114 88 L70 54" '
                         'fill="none" stroke="#9C89A8" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
                         '<circle cx="70" cy="118" r="5" fill="#9C89A8"/>')


# ---- Page backgrounds by grade (660 x 934): where the set's look is photographed ------------------
def page_bg(top, bottom, accent):
    defs = vgrad("g", top, bottom) + vgrad("f", shade(bottom, 0.95), shade(bottom, 0.8))
    body = '<rect width="660" height="934" fill="url(#g)"/>'
    body += ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{accent}" opacity="0.18"/>'
                    for x, y, r in ((90, 140, 60), (560, 220, 90), (140, 520, 40), (520, 600, 50), (330, 90, 30)))
    body += '<path d="M0 700 C160 680 500 680 660 700 L660 934 L0 934 Z" fill="url(#f)"/>'
    body += f'<ellipse cx="330" cy="760" rx="190" ry="36" fill="{shade(bottom, 0.6)}" opacity="0.35"/>'
    body += ''.join(f'<path d="M{x} {y} l8 -20 l8 20 l-8 20 z" fill="#FFFFFF" opacity="0.6"/>' for x, y in ((60, 320), (600, 420), (250, 200), (420, 150)))
    return svg(660, 934, body, defs)


ATLAS = {
    **COVERS, "vodide_album_locked": locked_cover(),
    "cell_card": card("#FFFEFA", "#FFF0F4", "#F0B6CB"),
    "paper_left": paper("#FFF3E6", "#C96B8A"), "paper_last": paper("#FFE7EE", "#C96B8A"),
    "card_locked": skin_card("#F2ECF4", "#DCD0E2", "#B8A6C4"), "card_owned": skin_card("#FFF6EC", "#FFD9E4", "#F25C93"),
    "name_locked": name_tag("#B8A6C4"), "name_owned": name_tag("#F25C93"),
    "star": star(), "new": new_tag(), "arrow_left": arrow("left"), "arrow_right": arrow("right"),
    "shadow_left": shadow_strip(True), "shadow_right": shadow_strip(False), "spine": spine(),
}
PAGES = {"page-epic#41004": page_bg("#F5E1FF", "#D9B6F2", "#7B4BB7"),
         "page-classic#41005": page_bg("#E2F6FF", "#B8E2F7", "#52B6F2"),
         "page-normal#41006": page_bg("#FFF1E4", "#FFD9C2", "#F25C93")}
SLICES = {"cell_card": "56 60 56 52", "paper_left": "40 40 40 40", "paper_last": "40 40 40 40",
          "card_locked": "40 40 40 40", "card_owned": "40 40 40 40", "name_locked": "22 20 22 20", "name_owned": "22 20 22 20"}


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    atlas = os.path.join(HERE, "atlas", "Album")
    for name, text in ATLAS.items():
        write(atlas, name, text)
    for name, box in SLICES.items():
        with open(os.path.join(atlas, name + ".slice"), "w") as f:
            f.write(box + "\n")
    for name, text in PAGES.items():
        write(os.path.join(HERE, "album"), name, text)
    write(os.path.join(HERE, "atlas", "ChapterSkinIcon"), "piece_locked", hanger())
