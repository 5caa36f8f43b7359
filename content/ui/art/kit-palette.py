#!/usr/bin/env python3
"""Writes the kit's pictures: every variant from one shape and the palette.

Run from the repository root after changing a shape or a colour:
    python3 content/ui/art/kit-palette.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
KIT = os.path.join(HERE, "atlas", "Kit")
GENERAL = os.path.join(HERE, "atlas", "General")

# face gradient (light, palette colour, shade) and the darker lip / outline tone
PALETTE = {
    "mint": ("#8CF2C0", "#3CC9A0", "#1FB08E", "#0E6E5C"),
    "rose": ("#FF9DC0", "#F25C93", "#E04384", "#96205A"),
    "gold": ("#FFEB86", "#FFC23C", "#FF9F1F", "#9C4E0C"),
    "sky": ("#9BE2FF", "#52B6F2", "#3596E8", "#1B559E"),
    "plum": ("#B58AEC", "#8A57CC", "#7B4BB7", "#43217A"),
    "coral": ("#FFA68C", "#FF6B5E", "#F04D50", "#9E2630"),
    "grey": ("#E2DAE1", "#C4B8C6", "#B3A5B7", "#75657A"),
}

DEFS = """<defs>
<filter id="shadow" x="-30%" y="-30%" width="160%" height="170%" color-interpolation-filters="sRGB"><feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="1" dy="4"/><feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 0.38 0"/><feBlend in="SourceGraphic"/></filter>
<linearGradient id="gloss" x2="0" y2="1"><stop stop-color="#fff" stop-opacity=".75"/><stop offset="1" stop-color="#fff" stop-opacity=".08"/></linearGradient>
<linearGradient id="cream" x2="0" y2="1"><stop stop-color="#FFFEFA"/><stop offset=".5" stop-color="#FFF6EC"/><stop offset="1" stop-color="#FFE7D8"/></linearGradient>
<linearGradient id="well" x2="0" y2="1"><stop stop-color="#EFC3C4"/><stop offset=".2" stop-color="#FCDFDC"/><stop offset="1" stop-color="#FFE9E2"/></linearGradient>
<radialGradient id="red" cx=".35" cy=".25" r=".85"><stop stop-color="#FF9491"/><stop offset=".5" stop-color="#F72D4B"/><stop offset="1" stop-color="#C80F3C"/></radialGradient>
<radialGradient id="yellow" cx=".35" cy=".25" r=".85"><stop stop-color="#FFFBB0"/><stop offset=".5" stop-color="#FFDB2E"/><stop offset="1" stop-color="#FFAC0F"/></radialGradient>
<radialGradient id="blue" cx=".35" cy=".25" r=".85"><stop stop-color="#8FE6FF"/><stop offset=".5" stop-color="#2AA2F7"/><stop offset="1" stop-color="#1667DB"/></radialGradient>
{EXTRA}
</defs>"""


def face(name):
    light, mid, shade, _ = PALETTE[name]
    return (f'<linearGradient id="{name}" x2="0" y2="1"><stop stop-color="{light}"/>'
            f'<stop offset=".5" stop-color="{mid}"/><stop offset="1" stop-color="{shade}"/></linearGradient>')


def svg(w, h, body, extra=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            + DEFS.replace("{EXTRA}", extra) + body + "</svg>\n")


def write(folder, name, text, slice_=None):
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)
    if slice_:
        with open(os.path.join(folder, name + ".slice"), "w") as f:
            f.write(" ".join(str(v) for v in slice_) + "\n")


def button(name):
    # 200 x 104: an 80-high face on an 8-unit lip, gloss on top, soft shadow below.
    lip = PALETTE[name][3]
    body = (f'<rect x="8" y="6" width="184" height="88" rx="34" fill="{lip}" filter="url(#shadow)"/>'
            f'<rect x="8" y="6" width="184" height="80" rx="34" fill="url(#{name})"/>'
            f'<rect x="10" y="8" width="180" height="76" rx="32" fill="none" stroke="url(#gloss)" stroke-width="2.5"/>'
            f'<rect x="18" y="12" width="164" height="30" rx="15" fill="url(#gloss)" opacity=".7"/>'
            f'<path d="M22 33q3-12 17-14" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>')
    write(KIT, "btn_" + name, svg(200, 104, body, face(name)), (44, 46, 44, 46))


def round_button(name, glyph, file):
    lip = PALETTE[name][3]
    body = (f'<g filter="url(#shadow)"><circle cx="50" cy="55" r="40" fill="{lip}"/></g>'
            f'<circle cx="50" cy="49" r="40" fill="url(#{name})"/>'
            f'<circle cx="50" cy="49" r="38" fill="none" stroke="url(#gloss)" stroke-width="2.5"/>'
            f'<ellipse cx="47" cy="31" rx="27" ry="17" fill="url(#gloss)" opacity=".7"/>'
            f'<path d="M20 36q4-11 15-16" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>'
            + glyph(lip))
    write(KIT, file, svg(100, 104, body, face(name)))


def cross(lip):
    d = "M36 35l28 28m0-28l-28 28"
    return (f'<path d="{d}" fill="none" stroke="{lip}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="#fff" stroke-width="11" stroke-linecap="round"/>')


def plus(lip):
    d = "M32 49h36M50 31v36"
    return (f'<path d="{d}" fill="none" stroke="{lip}" stroke-width="21" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="#fff" stroke-width="11" stroke-linecap="round"/>')


def gift(lip):
    return ('<rect x="30" y="45" width="40" height="30" rx="5" fill="#F25C93" stroke="#fff" stroke-width="3"/>'
            '<rect x="26" y="35" width="48" height="14" rx="4" fill="#FF9DC0" stroke="#fff" stroke-width="3"/>'
            '<path d="M50 35v40" stroke="#FFC23C" stroke-width="7"/>'
            '<path d="M50 35q-16-16-18-4q0 5 18 4q16-16 18-4q0 5-18 4" fill="#FFC23C" stroke="#fff" stroke-width="2.5"/>')


def panel(name, w, h, rx, slice_):
    body = (f'<rect x="6" y="4" width="{w-12}" height="{h-12}" rx="{rx}" fill="#EBB7A4" stroke="#8A4660" stroke-width="3.5" filter="url(#shadow)"/>'
            f'<rect x="9" y="7" width="{w-18}" height="{h-21}" rx="{rx-3}" fill="url(#cream)" stroke="#fff" stroke-width="2.5"/>')
    write(KIT, name, svg(w, h, body), slice_)


def pill(name, fill, stroke, w=120, h=64):
    r = (h - 12) / 2
    body = (f'<rect x="6" y="4" width="{w-12}" height="{h-12}" rx="{r}" fill="{fill}" stroke="{stroke}" stroke-width="3" filter="url(#shadow)"/>'
            f'<rect x="12" y="8" width="{w-24}" height="{(h-12)/2-4}" rx="{r/2}" fill="url(#gloss)" opacity=".35"/>')
    write(KIT, name, svg(w, h, body), (int(r) + 8, h // 2 - 2, int(r) + 8, h // 2 - 2))


def main():
    for name in ("mint", "rose", "gold", "sky", "plum", "grey"):
        button(name)
    round_button("coral", cross, "btn_close")
    round_button("mint", plus, "btn_plus")
    round_button("plum", gift, "btn_round_gift")

    panel("panel_dialog", 160, 160, 36, (48, 52, 48, 48))
    panel("panel_row", 120, 120, 28, (40, 44, 40, 40))
    write(KIT, "inset_well", svg(100, 100, '<rect x="4" y="6" width="92" height="90" rx="22" fill="#fff"/>'
                                 '<rect x="4" y="4" width="92" height="88" rx="22" fill="url(#well)" stroke="#E6B5B5" stroke-width="2"/>'),
          (30, 30, 30, 30))

    # Ribbon: a rose band with folded tails, dashed stitching; stretches in its middle.
    rose = PALETTE["rose"]
    ribbon = (f'<path d="M6 40l40-8v60l-40 8l14-30z" fill="{rose[3]}"/><path d="M314 40l-40-8v60l40 8l-14-30z" fill="{rose[3]}"/>'
              f'<rect x="30" y="14" width="260" height="80" rx="14" fill="url(#rose)" stroke="{rose[3]}" stroke-width="4" filter="url(#shadow)"/>'
              f'<rect x="38" y="20" width="244" height="24" rx="10" fill="url(#gloss)" opacity=".6"/>'
              f'<rect x="40" y="80" width="240" height="3" rx="1.5" fill="#FFD9E4" opacity=".7"/>')
    write(KIT, "ribbon_title", svg(320, 108, ribbon, face("rose")), (76, 30, 76, 30))

    pill("counter_pill", "#FFF6EC", "#C9A0B4", 120, 64)
    pill("toast_pill", "#4A2545", "#FFF6EC", 120, 72)
    pill("tab_on", "#FFC23C", "#9C4E0C", 120, 88)
    pill("tab_off", "#B58AEC", "#43217A", 120, 88)
    write(KIT, "badge_dot", svg(48, 48, '<circle cx="24" cy="24" r="18" fill="url(#red)" stroke="#fff" stroke-width="4"/>'
                                '<ellipse cx="21" cy="16" rx="10" ry="6" fill="url(#gloss)" opacity=".7"/>'))

    # Bars: a dark rounded track, a striped gold fill, a mint fill, a sky fill.
    write(KIT, "bar_track", svg(80, 40, '<rect x="2" y="4" width="76" height="32" rx="16" fill="#4A2545"/>'
                                '<rect x="4" y="6" width="72" height="10" rx="5" fill="#2E1530" opacity=".6"/>'),
          (18, 18, 18, 18))
    for name, stripe in (("gold", "#FFEB86"), ("mint", "#8CF2C0"), ("sky", "#9BE2FF")):
        fill = (f'<rect x="2" y="2" width="76" height="28" rx="14" fill="url(#{name})"/>'
                f'<path d="M10 30l14-28M30 30l14-28M50 30l14-28" stroke="{stripe}" stroke-width="6" opacity=".55"/>'
                f'<rect x="6" y="4" width="68" height="9" rx="4.5" fill="#fff" opacity=".45"/>')
        write(KIT, "bar_fill_" + name, svg(80, 32, fill, face(name)), (16, 14, 16, 14))
    write(KIT, "knob", svg(64, 64, '<circle cx="32" cy="33" r="26" fill="#B8A8B8" filter="url(#shadow)"/>'
                           '<circle cx="32" cy="30" r="25" fill="#fff" stroke="#E4D6E2" stroke-width="2"/>'
                           '<ellipse cx="29" cy="21" rx="15" ry="9" fill="#fff"/>'))
    write(KIT, "knob_gold", svg(64, 64, '<circle cx="32" cy="34" r="24" fill="#9C4E0C" filter="url(#shadow)"/>'
                                '<circle cx="32" cy="30" r="24" fill="url(#gold)" stroke="#9C4E0C" stroke-width="3"/>'
                                '<ellipse cx="28" cy="21" rx="13" ry="8" fill="url(#gloss)" opacity=".8"/>', face("gold")))
    for name in ("mint", "grey"):
        track = (f'<rect x="4" y="4" width="112" height="52" rx="26" fill="url(#{name})" stroke="{PALETTE[name][3]}" stroke-width="3"/>'
                 f'<rect x="10" y="8" width="100" height="18" rx="9" fill="url(#gloss)" opacity=".5"/>')
        write(KIT, "switch_" + name, svg(120, 60, track, face(name)), (30, 28, 30, 28))
    write(KIT, "field", svg(80, 72, '<rect x="3" y="5" width="74" height="64" rx="18" fill="#fff"/>'
                            '<rect x="3" y="3" width="74" height="64" rx="18" fill="#FFFDF8" stroke="#C9A0B4" stroke-width="3"/>'
                            '<rect x="7" y="6" width="66" height="8" rx="4" fill="#EFC3C4" opacity=".6"/>'),
          (24, 24, 24, 24))

    # Icons (General): coin, gem, energy, star, gift, check; effect sparkle, burst, trail.
    write(GENERAL, "icon_coin", svg(88, 88, '<circle cx="46" cy="49" r="38" fill="#D9760F" stroke="#9C4E0C" stroke-width="4"/>'
                                    '<circle cx="44" cy="44" r="38" fill="url(#gold)" stroke="#9C4E0C" stroke-width="3"/>'
                                    '<circle cx="44" cy="44" r="27" fill="#EE9412" stroke="#FFF0A0" stroke-width="3"/>'
                                    '<path d="M44 37C49 22 65 27 64 40Q62 52 44 63Q26 52 24 40C23 27 39 22 44 37Z" fill="url(#yellow)" stroke="#C46C0A" stroke-width="2.5"/>'
                                    '<path d="M13 33Q18 17 33 12" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>', face("gold")))
    write(GENERAL, "icon_gem", svg(92, 84, '<path d="M22 6H70L88 30 46 80 4 30Z" fill="url(#blue)" stroke="#1B559E" stroke-width="5" stroke-linejoin="round"/>'
                                   '<path d="M22 8L31 30H6ZM46 8L61 30H31Z" fill="#D6F6FF"/><path d="M22 8H46L31 30ZM46 8H70L61 30ZM31 30H61L46 76Z" fill="#7AD4FF"/>'
                                   '<path d="M61 30H86L46 77Z" fill="#1C72D8"/><path d="M18 14l3 6 6 3-6 3-3 6-3-6-6-3 6-3z" fill="#fff"/>'))
    write(GENERAL, "icon_energy", svg(80, 96, '<path d="M34 4H66L52 38H74L24 92 34 52H8Z" fill="url(#rose)" stroke="#96205A" stroke-width="4.5" stroke-linejoin="round"/>'
                                      '<path d="M20 46L38 10H50" fill="none" stroke="#fff" stroke-width="4.5" opacity=".85" stroke-linecap="round"/>', face("rose")))
    star = "M44 4L55 30 84 32 62 51 69 80 44 64 19 80 26 51 4 32 33 30Z"
    write(GENERAL, "icon_star", svg(88, 88, f'<path d="{star}" transform="translate(0 4)" fill="#D9760F" stroke="#9C4E0C" stroke-width="4" stroke-linejoin="round"/>'
                                    f'<path d="{star}" fill="url(#gold)" stroke="#B8610C" stroke-width="2" stroke-linejoin="round"/>'
                                    f'<path d="M16 31l17-2 10-20" fill="none" stroke="#fff" stroke-width="3.2" stroke-linecap="round"/>', face("gold")))
    write(GENERAL, "icon_gift", svg(80, 80, gift("#000").replace('x="30" y="45"', 'x="20" y="38"').replace('x="26" y="35"', 'x="16" y="26"')
                                    .replace("M50 35v40", "M40 26v42").replace("M50 35q-16-16-18-4q0 5 18 4q16-16 18-4q0 5-18 4", "M40 26q-16-16-18-4q0 5 18 4q16-16 18-4q0 5-18 4")
                                    .replace('width="40" height="30"', 'width="40" height="32"')))
    write(GENERAL, "icon_check", svg(56, 56, '<circle cx="28" cy="28" r="24" fill="url(#mint)" stroke="#fff" stroke-width="4"/>'
                                     '<path d="M17 29l8 8 15-16" fill="none" stroke="#0E6E5C" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
                                     '<path d="M17 29l8 8 15-16" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>', face("mint")))
    write(GENERAL, "fx_sparkle", svg(64, 64, '<path d="M32 2Q36 28 62 32Q36 36 32 62Q28 36 2 32Q28 28 32 2Z" fill="#fff" stroke="#FFC23C" stroke-width="2"/>'))
    burst = "".join(f'<path d="M40 40L{40 + 36 * c:.1f} {40 + 36 * s:.1f}" stroke="{col}" stroke-width="7" stroke-linecap="round"/>'
                    for (c, s), col in zip(((1, 0), (.7, .7), (0, 1), (-.7, .7), (-1, 0), (-.7, -.7), (0, -1), (.7, -.7)),
                                           ("#FFC23C", "#F25C93", "#52B6F2", "#3CC9A0") * 2))
    write(GENERAL, "fx_burst", svg(80, 80, burst + '<circle cx="40" cy="40" r="12" fill="#FFF6EC"/>'))
    write(GENERAL, "fx_trail", svg(96, 24, '<defs><linearGradient id="tail"><stop stop-color="#FFF6EC" stop-opacity="0"/><stop offset="1" stop-color="#FFE9A0"/></linearGradient></defs>'
                                   '<path d="M4 12Q50 4 88 6A6 6 0 0 1 88 18Q50 20 4 12Z" fill="url(#tail)"/>'))


if __name__ == "__main__":
    main()
