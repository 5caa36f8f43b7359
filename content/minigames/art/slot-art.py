#!/usr/bin/env python3
"""Draws the lucky ladder's prize wheel: the cabinet in its rose look and its gold look for the
final wheel (every "_y" picture), the prize cells, the frame's lamps, the ladder's target markers,
the round pictures, the Go and Double buttons' rig parts and the two slot coin icons (frames of
the store's item atlas, where every item icon lives). Run from the repository root; it rewrites
the files it owns."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import svg, write  # noqa: E402

ROOT = os.path.dirname(os.path.abspath(__file__))
ATLAS = os.path.join(ROOT, "atlas", "ZidorSlot")
ITEMS = os.path.join(ROOT, "..", "..", "store", "art", "atlas", "Item")
RIGS = os.path.join(ROOT, "..", "..", "rigs")

SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="4"/><feOffset dx="2" dy="6"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 0.38 0"/><feBlend in="SourceGraphic"/></filter>')

# Two looks from one set of shapes: the normal wheel in rose and plum, the final wheel in gold.
LOOKS = {
    "": {"face": ("#FFB3CE", "#F7779F", "#E04384"), "deep": ("#9A6AD6", "#7B4BB7", "#4A2545"),
         "ink": "#4A2545", "lip": "#96205A", "trim": ("#FFEB86", "#FFC23C", "#FF9F1F"), "cell": ("#FFFFFF", "#FFF6EC", "#FFD9E4"),
         "glow": "#FFD9E4"},
    "_y": {"face": ("#FFEB86", "#FFC23C", "#FF9F1F"), "deep": ("#F7779F", "#E04384", "#96205A"),
           "ink": "#6B3514", "lip": "#A0621A", "trim": ("#FFFFFF", "#FFF6EC", "#FFD27A"), "cell": ("#FFFFFF", "#FFF8DC", "#FFE9A8"),
           "glow": "#FFF0C8"},
}


def grad(name, stops):
    a, b, c = stops
    return (f'<linearGradient id="{name}" x2="0" y2="1"><stop stop-color="{a}"/><stop offset=".5" stop-color="{b}"/>'
            f'<stop offset="1" stop-color="{c}"/></linearGradient>')


def sliced(name, border):
    write(os.path.join(ATLAS, name + ".slice"), f"{border} {border} {border} {border}\n")


def sparkle(x, y, r, fill="#FFF6EC", ink="#4A2545"):
    return (f'<path d="M{x} {y - r}l{r * .28:.1f} {r * .72:.1f} {r * .72:.1f} {r * .28:.1f}-{r * .72:.1f} {r * .28:.1f}'
            f'-{r * .28:.1f} {r * .72:.1f}-{r * .28:.1f}-{r * .72:.1f}-{r * .72:.1f}-{r * .28:.1f} {r * .72:.1f}-{r * .28:.1f}z" '
            f'fill="{fill}" stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>')


def cabinet(look):
    """The machine's body: a rounded cabinet with a trim band and a studded edge."""
    L = LOOKS[look]
    defs = SHADOW + grad("face", L["face"]) + grad("trim", L["trim"])
    w, h = 240, 240
    studs = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#FFF6EC" stroke="{L["lip"]}" stroke-width="2"/>'
                    for x, y in [(34, 34), (206, 34), (34, 206), (206, 206)])
    body = (f'<g filter="url(#shadow)"><rect x="10" y="8" width="220" height="220" rx="46" fill="url(#face)" stroke="{L["ink"]}" stroke-width="6"/>'
            f'<rect x="24" y="22" width="192" height="192" rx="34" fill="none" stroke="url(#trim)" stroke-width="8"/>'
            f'<path d="M40 30H200" stroke="#fff" stroke-opacity=".55" stroke-width="8" stroke-linecap="round"/>{studs}</g>')
    return svg(w, h, body, defs)


def inner(look):
    L = LOOKS[look]
    defs = grad("deep", L["deep"])
    body = (f'<rect x="4" y="4" width="152" height="152" rx="30" fill="url(#deep)" stroke="{L["ink"]}" stroke-width="5"/>'
            f'<rect x="14" y="14" width="132" height="132" rx="22" fill="none" stroke="#fff" stroke-opacity=".18" stroke-width="4"/>')
    return svg(160, 160, body, defs)


def bottom(look):
    L = LOOKS[look]
    defs = SHADOW + grad("face", L["face"]) + grad("deep", L["deep"])
    body = (f'<g filter="url(#shadow)"><path d="M30 10H210L228 120H12Z" fill="url(#deep)" stroke="{L["ink"]}" stroke-width="6" '
            f'stroke-linejoin="round"/><rect x="6" y="96" width="228" height="36" rx="16" fill="url(#face)" stroke="{L["ink"]}" stroke-width="6"/>'
            f'<path d="M44 22H196" stroke="#fff" stroke-opacity=".3" stroke-width="6" stroke-linecap="round"/></g>')
    return svg(240, 150, body, defs)


def title(look):
    """A scalloped marquee over the wheel, with stars and no words."""
    L = LOOKS[look]
    defs = SHADOW + grad("trim", L["trim"]) + grad("face", L["face"])
    scallops = "".join(f'<circle cx="{x}" cy="20" r="14" fill="url(#trim)" stroke="{L["ink"]}" stroke-width="4"/>'
                       for x in range(40, 400, 40))
    body = (f'<g filter="url(#shadow)">{scallops}<rect x="14" y="20" width="392" height="84" rx="40" fill="url(#face)" '
            f'stroke="{L["ink"]}" stroke-width="6"/><path d="M50 36H370" stroke="#fff" stroke-opacity=".6" stroke-width="7" stroke-linecap="round"/>'
            f'{sparkle(60, 66, 18)}{sparkle(360, 66, 18)}'
            f'<path d="M150 66h120" stroke="{L["ink"]}" stroke-opacity=".25" stroke-width="10" stroke-linecap="round"/></g>')
    return svg(420, 120, body, defs)


def logo(look):
    """The heart of the wheel: a bow over a gift, the ladder's prize."""
    L = LOOKS[look]
    defs = SHADOW + grad("trim", L["trim"]) + grad("face", L["face"]) + grad("cell", L["cell"])
    body = (f'<g filter="url(#shadow)"><circle cx="100" cy="102" r="86" fill="url(#cell)" stroke="{L["ink"]}" stroke-width="6"/>'
            f'<circle cx="100" cy="102" r="72" fill="none" stroke="url(#trim)" stroke-width="8" stroke-dasharray="10 8"/>'
            f'<rect x="58" y="92" width="84" height="58" rx="10" fill="url(#face)" stroke="{L["ink"]}" stroke-width="5"/>'
            f'<rect x="52" y="76" width="96" height="24" rx="8" fill="url(#face)" stroke="{L["ink"]}" stroke-width="5"/>'
            f'<rect x="92" y="76" width="16" height="74" fill="url(#trim)" stroke="{L["ink"]}" stroke-width="4"/>'
            f'<path d="M100 76C80 46 56 56 66 72C72 80 90 78 100 76C110 78 128 80 134 72C144 56 120 46 100 76Z" fill="url(#trim)" '
            f'stroke="{L["ink"]}" stroke-width="5" stroke-linejoin="round"/>{sparkle(150, 52, 14)}{sparkle(48, 140, 10)}</g>')
    return svg(200, 200, body, defs)


def cell(look):
    L = LOOKS[look]
    defs = grad("cell", L["cell"]) + grad("trim", L["trim"])
    body = (f'<rect x="5" y="5" width="110" height="110" rx="22" fill="url(#cell)" stroke="{L["ink"]}" stroke-width="5"/>'
            f'<rect x="13" y="13" width="94" height="94" rx="16" fill="none" stroke="url(#trim)" stroke-width="4"/>'
            f'<path d="M24 20H92" stroke="#fff" stroke-width="6" stroke-linecap="round"/>')
    return svg(120, 120, body, defs)


def cell_light():
    defs = ('<radialGradient id="g"><stop offset=".55" stop-color="#FFF6B0" stop-opacity="0"/>'
            '<stop offset=".85" stop-color="#FFE066" stop-opacity=".9"/><stop offset="1" stop-color="#FFC23C" stop-opacity="0"/></radialGradient>')
    body = ('<rect x="4" y="4" width="132" height="132" rx="30" fill="url(#g)"/>'
            '<rect x="12" y="12" width="116" height="116" rx="24" fill="none" stroke="#FFF6EC" stroke-width="7"/>'
            '<rect x="12" y="12" width="116" height="116" rx="24" fill="none" stroke="#FFC23C" stroke-width="3"/>')
    return svg(140, 140, body, defs)


def lamp(look, on):
    L = LOOKS[look]
    if on:
        defs = ('<radialGradient id="b" cx=".4" cy=".35"><stop stop-color="#FFFFFF"/><stop offset=".45" stop-color="#FFF0A0"/>'
                '<stop offset="1" stop-color="#FFB000"/></radialGradient><radialGradient id="halo"><stop offset=".4" stop-color="#FFE680" '
                'stop-opacity=".9"/><stop offset="1" stop-color="#FFE680" stop-opacity="0"/></radialGradient>')
        body = ('<circle cx="30" cy="30" r="29" fill="url(#halo)"/><circle cx="30" cy="30" r="14" fill="url(#b)" stroke="#A0621A" stroke-width="3"/>'
                '<circle cx="25" cy="25" r="4" fill="#fff"/>')
    else:
        defs = grad("b", L["cell"])
        body = (f'<circle cx="30" cy="30" r="14" fill="url(#b)" stroke="{L["lip"]}" stroke-width="3"/>'
                '<circle cx="25" cy="25" r="3.5" fill="#fff" fill-opacity=".8"/>')
    return svg(60, 60, body, defs)


def marker_bg():
    defs = SHADOW + grad("plum", LOOKS[""]["deep"])
    body = ('<g filter="url(#shadow)"><circle cx="48" cy="46" r="38" fill="url(#plum)" stroke="#4A2545" stroke-width="5"/>'
            '<path d="M26 28A32 32 0 0 1 70 26" stroke="#fff" stroke-opacity=".45" stroke-width="6" fill="none" stroke-linecap="round"/></g>')
    return svg(96, 100, body, defs)


def marker_glow():
    defs = ('<radialGradient id="g"><stop offset=".45" stop-color="#FFF0A0" stop-opacity=".95"/>'
            '<stop offset="1" stop-color="#FFC23C" stop-opacity="0"/></radialGradient>')
    return svg(140, 140, '<circle cx="70" cy="70" r="68" fill="url(#g)"/>', defs)


def marker_star():
    defs = SHADOW + grad("gold", LOOKS[""]["trim"])
    body = ('<g filter="url(#shadow)"><path d="M40 6l10 21 23 3-17 16 4 23-20-11-20 11 4-23L7 30l23-3z" fill="url(#gold)" '
            'stroke="#A0621A" stroke-width="4" stroke-linejoin="round"/><path d="M30 24l8-2" stroke="#fff" stroke-width="4" stroke-linecap="round"/></g>')
    return svg(80, 84, body, defs)


def coin(yellow, size=88, stroke=4):
    """A slot coin: a round token stamped with a clover; the final target's one is gold."""
    face = ("#FFEB86", "#FFC23C", "#FF9F1F") if yellow else ("#FFB3CE", "#F7779F", "#E04384")
    ink = "#A0621A" if yellow else "#96205A"
    defs = SHADOW + grad("c", face)
    c = size / 2
    r = size * 0.38
    leaf = "".join(f'<circle cx="{c + dx * r * .28:.1f}" cy="{c + dy * r * .28:.1f}" r="{r * .24:.1f}" fill="#FFF6EC" stroke="{ink}" stroke-width="2"/>'
                   for dx, dy in [(-1, 0), (1, 0), (0, -1), (0, 1)])
    body = (f'<g filter="url(#shadow)"><circle cx="{c}" cy="{c}" r="{r}" fill="url(#c)" stroke="#4A2545" stroke-width="{stroke}"/>'
            f'<circle cx="{c}" cy="{c}" r="{r * .78:.1f}" fill="none" stroke="{ink}" stroke-width="2.5" stroke-dasharray="5 4"/>'
            f'{leaf}<circle cx="{c}" cy="{c}" r="{r * .12:.1f}" fill="{ink}"/>'
            f'<path d="M{c - r * .55:.1f} {c - r * .55:.1f}A{r * .8:.1f} {r * .8:.1f} 0 0 1 {c + r * .1:.1f} {c - r * .78:.1f}" '
            f'stroke="#fff" stroke-opacity=".7" stroke-width="4" fill="none" stroke-linecap="round"/></g>')
    return svg(size, size, body, defs)


def round_picture(n):
    """The round's ribbon: a rose band with one cream bar a round on a gold medal, as Roman numerals."""
    defs = SHADOW + grad("rose", LOOKS[""]["face"]) + grad("gold", LOOKS[""]["trim"])
    body = ('<g filter="url(#shadow)"><path d="M20 40H100L88 62 100 84H20L32 62Z" fill="#E04384" stroke="#4A2545" stroke-width="5" '
            'stroke-linejoin="round"/><path d="M380 40H300L312 62 300 84H380L368 62Z" fill="#E04384" stroke="#4A2545" stroke-width="5" '
            'stroke-linejoin="round"/><rect x="70" y="26" width="260" height="72" rx="20" fill="url(#rose)" stroke="#4A2545" stroke-width="6"/>'
            '<path d="M96 40H304" stroke="#fff" stroke-opacity=".55" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="200" cy="62" r="48" fill="url(#gold)" stroke="#4A2545" stroke-width="6"/>'
            '<circle cx="200" cy="62" r="36" fill="none" stroke="#A0621A" stroke-width="3" stroke-dasharray="6 5"/>'
            + "".join(f'<rect x="{200 - 11 * n + 22 * i + 2}" y="40" width="14" height="44" rx="7" fill="#FFF6EC" stroke="#96205A" '
                      f'stroke-width="4"/>' for i in range(n)) +
            f'{sparkle(110, 30, 14)}{sparkle(292, 96, 12)}</g>')
    return svg(400, 124, body, defs)


def badge(yellow):
    return coin(yellow, 64, 3)


# ---- The Go and Double buttons' rigs ------------------------------------------------------------

def button_face(colours, ink, lip):
    defs = SHADOW + grad("f", colours)
    body = (f'<g filter="url(#shadow)"><rect x="8" y="14" width="244" height="104" rx="50" fill="{lip}" stroke="{ink}" stroke-width="6"/>'
            f'<rect x="8" y="6" width="244" height="96" rx="46" fill="url(#f)" stroke="{ink}" stroke-width="6"/>'
            f'<path d="M44 24H216" stroke="#fff" stroke-opacity=".65" stroke-width="9" stroke-linecap="round"/></g>')
    return svg(260, 130, body, defs)


GO_RIG = """# The wheel's Go button: a mint pill that dips when pressed and breathes while the wheel turns;
# "Go_Grey" greys it while no slot coin is held. Written by minigames/art/slot-art.py.
rig slot-go

bone root
bone face parent=root at=0,0

slot go-face bone=face show=go-face
slot go-grey bone=face show=go-grey

picture go-face slot=go-face size=260,130
picture go-grey slot=go-grey size=260,130

skin Go
  go-face
skin Go_Grey
  go-grey
skin default
  include Go

animation Press length=0.3
  scale face 0=1,1 0.1=0.9,0.86 0.3=1,1 curve=smooth

animation Idle length=1.6
  scale face 0=1,1 0.8=1.04,1.04 1.6=1,1 curve=smooth
"""

DOUBLE_RIG = """# The wheel's Double button: a gold pill with the coins the final target spins for.
# Written by minigames/art/slot-art.py.
rig slot-double

bone root
bone face parent=root at=0,0

slot double-face bone=face show=double-face

picture double-face slot=double-face size=220,110

skin default
  double-face

animation Press length=0.3
  scale face 0=1,1 0.1=0.9,0.86 0.3=1,1 curve=smooth

animation Idle length=1.6
  scale face 0=1,1 0.8=1.03,1.03 1.6=1,1 curve=smooth
"""


def main():
    for look in LOOKS:
        write(os.path.join(ATLAS, f"bg_slot{look}.svg"), cabinet(look))
        sliced(f"bg_slot{look}", 70)
        write(os.path.join(ATLAS, f"bg_slot_inner{look}.svg"), inner(look))
        sliced(f"bg_slot_inner{look}", 44)
        write(os.path.join(ATLAS, f"bottom_slot{look}.svg"), bottom(look))
        write(os.path.join(ATLAS, f"title_slot{look}.svg"), title(look))
        write(os.path.join(ATLAS, f"logo_inner{look}.svg"), logo(look))
        write(os.path.join(ATLAS, f"bg_cell{look}.svg"), cell(look))
        write(os.path.join(ATLAS, f"LargeLight{look}.svg"), lamp(look, False))
        write(os.path.join(ATLAS, f"coin_badge{look}.svg"), badge(look == "_y"))
    write(os.path.join(ATLAS, "LargeLight_on.svg"), lamp("", True))
    write(os.path.join(ATLAS, "cell_light.svg"), cell_light())
    write(os.path.join(ATLAS, "marker_bg.svg"), marker_bg())
    write(os.path.join(ATLAS, "marker_glow.svg"), marker_glow())
    write(os.path.join(ATLAS, "marker_star.svg"), marker_star())
    for n in (1, 2):
        write(os.path.join(ATLAS, f"zidor_slot_{n}.svg"), round_picture(n))
    write(os.path.join(ITEMS, "slot_coin.svg"), coin(False))
    write(os.path.join(ITEMS, "slot_coin_yellow.svg"), coin(True))
    go = os.path.join(RIGS, "slot-go")
    write(os.path.join(go, "slot-go.rig"), GO_RIG)
    write(os.path.join(go, "parts", "go-face.svg"), button_face(("#A6F5D0", "#5FD8B2", "#3CC9A0"), "#0E6E5C", "#23907A"))
    write(os.path.join(go, "parts", "go-grey.svg"), button_face(("#E4DDE8", "#C9BFD0", "#A99BB2"), "#75657A", "#8E8096"))
    dbl = os.path.join(RIGS, "slot-double")
    write(os.path.join(dbl, "slot-double.rig"), DOUBLE_RIG)
    write(os.path.join(dbl, "parts", "double-face.svg"), button_face(("#FFEB86", "#FFC23C", "#FF9F1F"), "#9C4E0C", "#C7781F"))


if __name__ == "__main__":
    main()
