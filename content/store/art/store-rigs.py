#!/usr/bin/env python3
"""Writes the store's three rigs and their parts: the chest of the chest dialog (one body and lid
in three palettes, each a skin), the cash box of the chest bag (a pile of outfit coins in five
sizes, each a skin, and a glow for a full box) and the stacked boxes of the home entrance.

Run from the repository root after changing a shape or a colour:
    python3 content/store/art/store-rigs.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RIGS = os.path.normpath(os.path.join(HERE, "..", "..", "rigs"))

SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="1" dy="4"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 0.38 0"/><feBlend in="SourceGraphic"/></filter>')


def grad(name, light, mid, dark):
    return (f'<linearGradient id="{name}" x2="0" y2="1"><stop stop-color="{light}"/><stop offset=".5" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>')


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{SHADOW}{defs}</defs>{body}</svg>\n')


def write(rig, name, text):
    folder = os.path.join(RIGS, rig, "parts")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)


def write_rig(rig, text):
    with open(os.path.join(RIGS, rig, rig + ".rig"), "w") as f:
        f.write(text)


GOLD = ("#FFF3A8", "#FFC23C", "#F09A12", "#8A4A08")
YELLOW = grad("coin", "#FFEB86", "#FFC23C", "#FF9F1F")
PALETTES = {"gold": GOLD, "plum": ("#E2CCFF", "#A87FE6", "#7B4BB7", "#43217A"), "sky": ("#C9EEFF", "#6FC3F5", "#2E8FDB", "#1B559E")}
TRIM = {"gold": ("#FFB3CE", "#E04384", "#96205A"), "plum": GOLD[:2] + (GOLD[3],), "sky": GOLD[:2] + (GOLD[3],)}


def glow(size):
    defs = ('<radialGradient id="g"><stop stop-color="#FFFFFF"/><stop offset=".35" stop-color="#FFF3C4" stop-opacity=".8"/>'
            '<stop offset="1" stop-color="#FFE7A0" stop-opacity="0"/></radialGradient>')
    rays = "".join(f'<path d="M{size / 2} {size / 2}L{size / 2 - 18} 0H{size / 2 + 18}Z" fill="#FFF6C8" fill-opacity=".55" '
                   f'transform="rotate({a} {size / 2} {size / 2})"/>' for a in range(0, 360, 30))
    return svg(size, size, defs, f'{rays}<circle cx="{size / 2}" cy="{size / 2}" r="{size / 2}" fill="url(#g)"/>')


def sparkle(size):
    r = size / 2
    return svg(size, size, "", f'<path d="M{r} 0Q{r * 1.15} {r * .85} {size} {r}Q{r * 1.15} {r * 1.15} {r} {size}Q{r * .85} {r * 1.15} 0 {r}'
                               f'Q{r * .85} {r * .85} {r} 0Z" fill="#FFFFFF"/>')


def shadow(w, h):
    return svg(w, h, "", f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="#4A2545" fill-opacity=".28"/>')


def chest_body(p, t):
    defs = grad("face", *p[:3]) + grad("trim", t[0], t[1], t[1])
    body = ('<g filter="url(#shadow)"><path d="M8 6H212V118Q212 126 204 126H16Q8 126 8 118Z" fill="url(#face)" stroke="'
            f'{p[3]}" stroke-width="5" stroke-linejoin="round"/><path d="M62 8V124M158 8V124" stroke="url(#trim)" stroke-width="16"/>'
            f'<path d="M62 8V124M158 8V124" stroke="{t[2]}" stroke-width="2" stroke-opacity=".6"/>'
            f'<rect x="94" y="4" width="32" height="38" rx="6" fill="#FFF6EC" stroke="{p[3]}" stroke-width="4"/>'
            f'<circle cx="110" cy="20" r="5" fill="{p[3]}"/><path d="M22 30V100" stroke="#fff" stroke-opacity=".45" stroke-width="6" stroke-linecap="round"/></g>')
    return svg(220, 132, defs, body)


def chest_lid(p, t):
    defs = grad("face", *p[:3]) + grad("trim", t[0], t[1], t[1])
    body = (f'<g filter="url(#shadow)"><path d="M6 78Q6 6 115 6Q224 6 224 78Z" fill="url(#face)" stroke="{p[3]}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M67 14V78M163 14V78" stroke="url(#trim)" stroke-width="16"/>'
            f'<path d="M40 34Q70 18 104 16" fill="none" stroke="#fff" stroke-opacity=".7" stroke-width="7" stroke-linecap="round"/></g>')
    return svg(230, 84, defs, body)


def coin(cx, cy, r):
    return (f'<circle cx="{cx + 1.5}" cy="{cy + 3}" r="{r}" fill="#D9760F" stroke="#9C4E0C" stroke-width="3"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#coin)" stroke="#9C4E0C" stroke-width="2.5"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * .66}" fill="none" stroke="#FFF0A0" stroke-width="2.5"/>')


def coin_pile(level):
    """A pile of outfit coins in a crate's mouth: a wider and taller heap at each level."""
    rows = [[5], [5, 4], [6, 5, 3], [6, 5, 4, 2], [7, 6, 5, 3, 1]][level - 1]
    parts = []
    for r, count in enumerate(rows):
        for i in range(count):
            parts.append(coin(100 + (i - (count - 1) / 2) * 26, 108 - r * 19, 15))
    return svg(200, 130, YELLOW, '<g filter="url(#shadow)">' + "".join(parts) + "</g>")


def crate():
    defs = grad("wood", "#E7A56A", "#C97B3F", "#9B5526") + grad("band", "#FFB3CE", "#F7779F", "#E04384")
    body = ('<g filter="url(#shadow)"><path d="M10 16H190L180 118Q179 126 170 126H30Q21 126 20 118Z" fill="url(#wood)" stroke="#6B3514" stroke-width="5" stroke-linejoin="round"/>'
            '<rect x="4" y="6" width="192" height="26" rx="10" fill="url(#band)" stroke="#96205A" stroke-width="4"/>'
            '<path d="M40 50H160M44 84H156" stroke="#F6C9A0" stroke-width="5" stroke-linecap="round" stroke-opacity=".8"/></g>')
    return svg(200, 132, defs, body)


def box(w, h, fill, ink, ribbon):
    defs = grad("face", *fill) + grad("rib", ribbon[0], ribbon[1], ribbon[1])
    body = (f'<g filter="url(#shadow)"><rect x="5" y="14" width="{w - 10}" height="{h - 20}" rx="8" fill="url(#face)" stroke="{ink}" stroke-width="4"/>'
            f'<rect x="2" y="5" width="{w - 4}" height="18" rx="6" fill="url(#face)" stroke="{ink}" stroke-width="4"/>'
            f'<path d="M{w / 2} 6V{h - 6}" stroke="url(#rib)" stroke-width="12"/></g>')
    return svg(w, h, defs, body)


CHEST_RIG = """# The chest of the chest dialog: it waits closed and bobbing ("Idle_close"), then shakes and
# throws its lid open in a burst of light, the first chest of a run slowly ("open"), every later
# one quickly ("open_lianchou"); the burst is the "Effect" event, where the chest is spent and its
# contents drawn. One body and lid per palette, each in a slot of its own that only its skin fills.
rig chest

bone root
bone glow   parent=root at=0,150
bone ground parent=root at=0,6
bone chest  parent=root at=0,0
bone lid    parent=chest at=0,120
bone spark1 parent=root at=-150,230
bone spark2 parent=root at=140,270

slot glow        bone=glow   show=glow     color=#FFFFFF00
slot shadow      bone=ground show=shadow
slot body_gold   bone=chest  show=body_gold
slot body_plum   bone=chest  show=body_plum
slot body_sky    bone=chest  show=body_sky
slot lid_gold    bone=lid    show=lid_gold
slot lid_plum    bone=lid    show=lid_plum
slot lid_sky     bone=lid    show=lid_sky
slot spark1      bone=spark1 show=sparkle  color=#FFFFFF00
slot spark2      bone=spark2 show=sparkle2 color=#FFFFFF00

picture glow      slot=glow                 size=440,440
picture shadow    slot=shadow               size=260,44
picture body_gold slot=body_gold at=0,62    size=220,132
picture body_plum slot=body_plum at=0,62    size=220,132
picture body_sky  slot=body_sky  at=0,62    size=220,132
picture lid_gold  slot=lid_gold  at=0,40    size=230,84
picture lid_plum  slot=lid_plum  at=0,40    size=230,84
picture lid_sky   slot=lid_sky   at=0,40    size=230,84
picture sparkle   slot=spark1               size=70,70
picture sparkle2  slot=spark2 part=sparkle  size=50,50

skin default
  glow shadow sparkle sparkle2
skin Bag/jinse
  include default
  body_gold lid_gold
skin Bag/zise
  include default
  body_plum lid_plum
skin Bag/lanse
  include default
  body_sky lid_sky

# Closed, breathing and bobbing; loops seamlessly and raises nothing.
animation Idle_close length=1.6
  move   chest  0=0,0  0.8=0,8  1.6=0,0            curve=smooth
  scale  chest  0=1,1  0.8=1.02,0.98  1.6=1,1      curve=smooth
  move   lid    0=0,0  1.6=0,0
  rotate lid    0=0  1.6=0
  scale  ground 0=1,1  0.8=0.94,0.94  1.6=1,1      curve=smooth
  color  glow   0=#FFFFFF00  1.6=#FFFFFF00

# Shakes, then the lid flies up as the light bursts out.
animation open length=1.4
  move   chest  0=0,0  1.4=0,0
  scale  chest  0=1,1  0.6=1,1  0.7=1.08,0.9  0.8=0.96,1.06  0.92=1,1  1.4=1,1
  rotate chest  0=0  0.1=-4  0.2=4  0.3=-4  0.4=4  0.5=-3  0.6=0  1.4=0
  move   lid    0=0,0  0.7=0,0  0.86=0,120  1.4=0,96     curve=smooth
  rotate lid    0=0  0.7=0  0.86=-18  1.4=-12           curve=smooth
  color  glow   0=#FFFFFF00  0.72=#FFFFFF00  0.9=#FFFFFFFF  1.4=#FFFFFFFF
  scale  glow   0=0.3,0.3  0.72=0.3,0.3  0.9=1.1,1.1  1.4=1,1
  rotate glow   0=0  1.4=20
  color  spark1 0=#FFFFFF00  0.86=#FFFFFF00  1.04=#FFFFFFFF
  color  spark2 0=#FFFFFF00  0.94=#FFFFFF00  1.12=#FFFFFFFF
  event  0.8=Effect

# The quick opening of the later chests of a run.
animation open_lianchou length=0.7
  move   chest  0=0,0  0.7=0,0
  scale  chest  0=1,1  0.2=1.08,0.9  0.3=0.96,1.06  0.42=1,1  0.7=1,1
  rotate chest  0=0  0.1=-3  0.2=3  0.3=0  0.7=0
  move   lid    0=0,0  0.25=0,0  0.4=0,120  0.7=0,96      curve=smooth
  rotate lid    0=0  0.25=0  0.4=-18  0.7=-12            curve=smooth
  color  glow   0=#FFFFFF00  0.28=#FFFFFF00  0.42=#FFFFFFFF  0.7=#FFFFFFFF
  scale  glow   0=0.3,0.3  0.28=0.3,0.3  0.42=1.1,1.1  0.7=1,1
  color  spark1 0=#FFFFFF00  0.4=#FFFFFF00  0.55=#FFFFFFFF
  color  spark2 0=#FFFFFF00  0.45=#FFFFFF00  0.6=#FFFFFFFF
  event  0.35=Effect
"""

CASH_RIG = """# The cash box of the chest bag: a pile of outfit coins that grows in five steps, one skin a
# step ("Cash/Cash01" to "Cash/Cash05"), with a glow and sparkles for a full box ("Effect"). The
# crate it sits in is drawn by the cell. "Idle" breathes and twinkles.
rig cashbox

bone root
bone glow   parent=root at=0,70
bone pile   parent=root at=0,0
bone spark1 parent=root at=-80,110
bone spark2 parent=root at=84,90

slot glow   bone=glow   show=glow
slot pile1  bone=pile   show=pile1
slot pile2  bone=pile   show=pile2
slot pile3  bone=pile   show=pile3
slot pile4  bone=pile   show=pile4
slot pile5  bone=pile   show=pile5
slot spark1 bone=spark1 show=sparkle
slot spark2 bone=spark2 show=sparkle2

picture glow     slot=glow              size=260,260
picture pile1    slot=pile1  at=0,65    size=200,130
picture pile2    slot=pile2  at=0,65    size=200,130
picture pile3    slot=pile3  at=0,65    size=200,130
picture pile4    slot=pile4  at=0,65    size=200,130
picture pile5    slot=pile5  at=0,65    size=200,130
picture sparkle  slot=spark1            size=44,44
picture sparkle2 slot=spark2 part=sparkle size=32,32

skin Cash/Cash01
  pile1
skin Cash/Cash02
  pile2
skin Cash/Cash03
  pile3
skin Cash/Cash04
  pile4
skin Cash/Cash05
  pile5
skin Effect
  glow sparkle sparkle2

animation Idle length=2
  scale  pile   0=1,1  1=1.03,0.98  2=1,1          curve=smooth
  rotate glow   0=0  2=24
  scale  glow   0=1,1  1=1.08,1.08  2=1,1          curve=smooth
  color  spark1 0=#FFFFFFFF  0.5=#FFFFFF30  1=#FFFFFFFF  2=#FFFFFFFF
  color  spark2 0=#FFFFFF30  1=#FFFFFFFF  1.5=#FFFFFF30  2=#FFFFFF30
"""

BOXES_RIG = """# The stacked gift boxes of the home entrance: calm ("normal", "idle"), or brimming with coins
# in a glow once the cash box is full ("full", "full").
rig boxes

bone root
bone glow  parent=root at=0,60
bone stack parent=root at=0,0
bone top   parent=stack at=6,62
bone coins parent=stack at=0,96

slot glow   bone=glow  show=glow
slot bottom bone=stack show=box_plum
slot top    bone=top   show=box_rose
slot coins  bone=coins show=coins

picture glow     slot=glow              size=150,150
picture box_plum slot=bottom at=0,32    size=100,64
picture box_rose slot=top    at=0,24    size=76,50
picture coins    slot=coins  at=0,14    size=90,40

skin normal
  box_plum box_rose
skin full
  include normal
  glow coins

animation idle length=2.4
  scale  stack 0=1,1  1.2=1.02,0.98  2.4=1,1        curve=smooth
  rotate top   0=0  1.2=-3  2.4=0                  curve=smooth

animation full length=1.2
  scale  stack 0=1,1  0.3=1.06,0.94  0.6=0.98,1.03  1.2=1,1   curve=smooth
  rotate top   0=0  0.3=-5  0.6=4  1.2=0
  rotate glow  0=0  1.2=30
  move   coins 0=0,0  0.6=0,6  1.2=0,0              curve=smooth
"""


def main():
    for name, p in PALETTES.items():
        write("chest", f"body_{name}", chest_body(p, TRIM[name]))
        write("chest", f"lid_{name}", chest_lid(p, TRIM[name]))
    write("chest", "glow", glow(440))
    write("chest", "shadow", shadow(260, 44))
    write("chest", "sparkle", sparkle(70))
    write_rig("chest", CHEST_RIG)

    for level in range(1, 6):
        write("cashbox", f"pile{level}", coin_pile(level))
    write("cashbox", "glow", glow(260))
    write("cashbox", "sparkle", sparkle(44))
    write_rig("cashbox", CASH_RIG)
    # The crate the coins sit in is a store picture: the box stays when the pile is empty.
    with open(os.path.join(HERE, "atlas", "Store", "cash_crate.svg"), "w") as f:
        f.write(crate())

    write("boxes", "box_plum", box(100, 64, PALETTES["plum"][:3], "#43217A", ("#FFEB86", "#FFC23C")))
    write("boxes", "box_rose", box(76, 50, ("#FFB3CE", "#F7779F", "#E04384"), "#96205A", ("#FFEB86", "#FFC23C")))
    write("boxes", "glow", glow(150))
    svg_coins = svg(90, 40, YELLOW, '<g filter="url(#shadow)">' + coin(24, 22, 14) + coin(46, 16, 14) + coin(68, 22, 14) + "</g>")
    write("boxes", "coins", svg_coins)
    write_rig("boxes", BOXES_RIG)


if __name__ == "__main__":
    main()
