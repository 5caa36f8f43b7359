#!/usr/bin/env python3
"""Draws the game passes' pictures from one set of shapes and a palette per pass: the sprites of
the atlas GamePass (content/store-pass/art/atlas/GamePass/), the big pictures of the end, last-chance
and coming-soon dialogs (content/store-pass/art/GamePass/) and the parts of the pass figure's rig
(content/rigs/gamepass/parts/). Run from the repository root."""
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
ATLAS = os.path.join(ROOT, "content/store-pass/art/atlas/GamePass")
BIG = os.path.join(ROOT, "content/store-pass/art/GamePass")
PARTS = os.path.join(ROOT, "content/rigs/gamepass/parts")

# light, main, deep, ink, accent, accent ink, ground
PASSES = {
    24: dict(light="#FFE3EE", main="#F25C93", deep="#C2336B", ink="#7A1B44", accent="#3CC9A0", accentInk="#0E6E5C",
             ground="#FFF3F7", flower="#FFFFFF"),
    25: dict(light="#DDF3FF", main="#52B6F2", deep="#2B7FB8", ink="#164E75", accent="#FFC23C", accentInk="#9C4E0C",
             ground="#F2FAFF", flower="#FFF6EC"),
}

SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="1" dy="4"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 0.35 0"/><feBlend in="SourceGraphic"/></filter>')


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{SHADOW}{defs}</defs>{body}</svg>\n')


def write(folder, name, text, slice_=None):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)
    if slice_:
        with open(os.path.join(folder, name + ".slice"), "w") as f:
            f.write(slice_ + "\n")


def grad(id_, top, bottom):
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="0.25" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'


def star(cx, cy, r, fill, stroke, sw=3):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def flower(cx, cy, r, petal, core, ink):
    import math
    out = ""
    for i in range(5):
        a = i * 2 * math.pi / 5
        out += f'<ellipse cx="{cx + r * 0.55 * math.cos(a):.1f}" cy="{cy + r * 0.55 * math.sin(a):.1f}" rx="{r * 0.42:.1f}" ry="{r * 0.3:.1f}" transform="rotate({math.degrees(a):.0f} {cx + r * 0.55 * math.cos(a):.1f} {cy + r * 0.55 * math.sin(a):.1f})" fill="{petal}" stroke="{ink}" stroke-width="2.5"/>'
    return out + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.28:.1f}" fill="{core}" stroke="{ink}" stroke-width="2.5"/>'


def ticket(x, y, w, h, p, gold=False):
    """The pass ticket: a rounded card with notched sides, a band and a star."""
    face, edge, ink = (("#FFE27A", "#FFB12B", "#9C4E0C") if gold else (p["light"], p["main"], p["ink"]))
    n = h * 0.16
    path = (f"M{x + 16} {y} H{x + w - 16} Q{x + w} {y} {x + w} {y + 16} V{y + h / 2 - n} "
            f"A{n} {n} 0 0 0 {x + w} {y + h / 2 + n} V{y + h - 16} Q{x + w} {y + h} {x + w - 16} {y + h} H{x + 16} "
            f"Q{x} {y + h} {x} {y + h - 16} V{y + h / 2 + n} A{n} {n} 0 0 0 {x} {y + h / 2 - n} V{y + 16} Q{x} {y} {x + 16} {y} Z")
    band = f'<rect x="{x + w * 0.62}" y="{y + 6}" width="{w * 0.1}" height="{h - 12}" fill="{edge}" opacity="0.55"/>'
    shine = f'<path d="M{x + 22} {y + 16} H{x + w * 0.5}" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.6"/>'
    return (f'<path d="{path}" fill="{face}" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>{band}{shine}'
            + star(x + w * 0.33, y + h * 0.52, h * 0.28, edge, ink, 3)
            + f'<circle cx="{x + w * 0.85}" cy="{y + h * 0.3}" r="{h * 0.06}" fill="{ink}" opacity="0.5"/>'
            + f'<circle cx="{x + w * 0.85}" cy="{y + h * 0.7}" r="{h * 0.06}" fill="{ink}" opacity="0.5"/>')


def sparkle(cx, cy, r, color="#FFFFFF"):
    return (f'<path d="M{cx} {cy - r} Q{cx + r * 0.15} {cy - r * 0.15} {cx + r} {cy} Q{cx + r * 0.15} {cy + r * 0.15} {cx} {cy + r} '
            f'Q{cx - r * 0.15} {cy + r * 0.15} {cx - r} {cy} Q{cx - r * 0.15} {cy - r * 0.15} {cx} {cy - r} Z" fill="{color}"/>')


def per_pass(pid, p):
    a = ATLAS
    main, deep, ink, light = p["main"], p["deep"], p["ink"], p["light"]
    # The central column behind the level badges, and the fill track of the progress.
    write(a, f"center_bg_{pid}", svg(170, 200, f'<rect x="6" y="0" width="158" height="200" rx="30" fill="{light}" stroke="{main}" stroke-width="4" opacity="0.9"/>'
                                     f'<rect x="20" y="0" width="16" height="200" fill="#FFFFFF" opacity="0.45"/>'), "40 40 40 40")
    write(a, f"prograss_bg_{pid}", svg(36, 120, f'<rect x="3" y="3" width="30" height="114" rx="15" fill="{ink}" opacity="0.25"/>'
                                       f'<rect x="7" y="7" width="22" height="106" rx="11" fill="#FFFFFF" opacity="0.85"/>'), "16 20 16 20")
    write(a, f"count_down_{pid}", svg(300, 64, f'<g filter="url(#shadow)"><rect x="4" y="4" width="292" height="52" rx="26" fill="{deep}" stroke="{ink}" stroke-width="3"/>'
                                      f'<rect x="16" y="10" width="180" height="10" rx="5" fill="#FFFFFF" opacity="0.3"/></g>'), "34 30 34 30")
    write(a, f"line_separator_{pid}", svg(300, 10, f'<rect x="0" y="3" width="300" height="4" rx="2" fill="{main}"/>'
                                          + "".join(f'<circle cx="{x}" cy="5" r="4" fill="{main}"/>' for x in range(10, 300, 40))), "12 4 12 4")
    write(a, f"line_normal_{pid}", svg(300, 6, f'<rect x="0" y="1" width="300" height="4" rx="2" fill="{main}" opacity="0.35"/>'), "8 2 8 2")
    # The dialogs' frame, corners, title ribbon, close button, banner and list ground.
    write(a, f"dialog_bg_{pid}", svg(200, 200, f'{grad("g", "#FFFFFF", p["ground"])}'
                                     f'<g filter="url(#shadow)"><rect x="6" y="6" width="188" height="184" rx="44" fill="{main}"/>'
                                     f'<rect x="14" y="12" width="172" height="170" rx="38" fill="url(#g)"/></g>'), "60 60 60 60")
    corner = flower(52, 52, 40, p["flower"], p["accent"], ink) + flower(104, 28, 22, light, p["accent"], ink) + sparkle(28, 106, 14, main) if pid == 24 else \
        (f'<circle cx="56" cy="56" r="36" fill="{p["accent"]}" stroke="{p["accentInk"]}" stroke-width="4"/>'
         + "".join(f'<path d="M56 56 L{56 + 52 * __import__("math").cos(t):.1f} {56 + 52 * __import__("math").sin(t):.1f}" stroke="{p["accent"]}" stroke-width="7" stroke-linecap="round"/>' for t in [i * 0.785 for i in range(8)])
         + f'<circle cx="56" cy="56" r="30" fill="{p["accent"]}"/><circle cx="46" cy="46" r="10" fill="#FFFFFF" opacity="0.5"/>' + sparkle(110, 104, 14, main))
    write(a, f"corner_left_{pid}", svg(140, 140, f'<g filter="url(#shadow)">{corner}</g>'))
    write(a, f"corner_right_{pid}", svg(140, 140, f'<g filter="url(#shadow)" transform="translate(140 0) scale(-1 1)">{corner}</g>'))
    title_w = 200 if pid == 24 else 520
    write(a, f"title_bg_{pid}", svg(title_w, 108, f'{grad("t", main, deep)}<g filter="url(#shadow)">'
                                    f'<path d="M10 22 H{title_w - 10} L{title_w - 24} 54 L{title_w - 10} 86 H10 L24 54 Z" fill="{deep}" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
                                    f'<rect x="30" y="14" width="{title_w - 60}" height="80" rx="18" fill="url(#t)" stroke="{ink}" stroke-width="4"/>'
                                    f'<rect x="44" y="22" width="{(title_w - 60) * 0.6:.0f}" height="12" rx="6" fill="#FFFFFF" opacity="0.35"/></g>'),
          "60 30 60 30" if pid == 24 else None)
    write(a, f"btn_close_{pid}", svg(100, 104, f'{grad("c", main, deep)}<g filter="url(#shadow)"><circle cx="50" cy="54" r="42" fill="{ink}"/>'
                                     f'<circle cx="50" cy="50" r="40" fill="url(#c)" stroke="{ink}" stroke-width="4"/>'
                                     f'<ellipse cx="38" cy="30" rx="16" ry="7" fill="#FFFFFF" opacity="0.45"/>'
                                     f'<path d="M34 34 L66 66 M66 34 L34 66" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/></g>'))
    write(a, f"banner_{pid}", svg(560, 200, f'{grad("b", light, p["ground"])}<g filter="url(#shadow)">'
                                  f'<rect x="10" y="10" width="540" height="170" rx="36" fill="url(#b)" stroke="{main}" stroke-width="5"/>'
                                  + ticket(40, 40, 200, 110, p, gold=True) + ticket(300, 40, 200, 110, p)
                                  + sparkle(270, 60, 16, p["accent"]) + sparkle(280, 140, 10, main) + '</g>'))
    write(a, f"last_chance_{pid}", svg(200, 200, f'<rect x="4" y="4" width="192" height="192" rx="36" fill="{light}" stroke="{main}" stroke-width="4"/>'
                                       f'<rect x="18" y="14" width="120" height="12" rx="6" fill="#FFFFFF" opacity="0.6"/>'), "50 50 50 50")
    write(a, f"comming_mask_{pid}", svg(300, 70, f'<g filter="url(#shadow)"><rect x="4" y="4" width="292" height="58" rx="29" fill="{p["accent"]}" stroke="{p["accentInk"]}" stroke-width="4"/>'
                                        f'<rect x="18" y="12" width="160" height="10" rx="5" fill="#FFFFFF" opacity="0.4"/></g>'), "34 30 34 30")
    # The big pictures: the pass ending, the last chance, the next pass coming.
    b = BIG
    write(b, f"close_{pid}", svg(420, 300, '<g filter="url(#shadow)">'
                                 + f'<ellipse cx="210" cy="270" rx="160" ry="18" fill="{ink}" opacity="0.18"/>'
                                 + ticket(70, 70, 280, 160, p, gold=True)
                                 + "".join(f'<rect x="{x}" y="{y}" width="14" height="26" rx="4" fill="{c}" transform="rotate({r} {x} {y})"/>'
                                           for x, y, c, r in [(40, 40, main, 20), (370, 50, p["accent"], -30), (60, 220, p["accent"], 40), (360, 220, main, -20), (200, 24, "#FFC23C", 10)])
                                 + sparkle(330, 90, 22) + sparkle(96, 96, 16) + '</g>'))
    write(b, f"last_chance_{pid}", svg(520, 220, '<g filter="url(#shadow)">'
                                       + ticket(150, 40, 260, 150, p, gold=True)
                                       + f'<g transform="translate(40 30)"><path d="M10 0 H110 V14 Q110 70 66 84 Q110 98 110 154 V168 H10 V154 Q10 98 54 84 Q10 70 10 14 Z" fill="#FFF6EC" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>'
                                       f'<path d="M26 30 H94 Q90 62 60 76 Q30 62 26 30 Z" fill="#FFC23C"/><path d="M30 150 Q60 112 90 150 Z" fill="#FFC23C"/>'
                                       f'<rect x="0" y="-6" width="120" height="16" rx="8" fill="{deep}" stroke="{ink}" stroke-width="4"/>'
                                       f'<rect x="0" y="160" width="120" height="16" rx="8" fill="{deep}" stroke="{ink}" stroke-width="4"/></g>'
                                       + sparkle(450, 50, 20) + sparkle(430, 180, 12) + '</g>'))
    write(b, f"comming_soon_{pid}", svg(420, 300, '<g filter="url(#shadow)">'
                                        + f'<ellipse cx="210" cy="272" rx="150" ry="16" fill="{ink}" opacity="0.18"/>'
                                        + ticket(80, 80, 260, 150, p)
                                        + f'<rect x="196" y="64" width="28" height="182" fill="{p["accent"]}" stroke="{p["accentInk"]}" stroke-width="4"/>'
                                        f'<path d="M210 74 Q160 20 150 60 Q150 86 210 78 Q270 86 270 60 Q260 20 210 74 Z" fill="{p["accent"]}" stroke="{p["accentInk"]}" stroke-width="4" stroke-linejoin="round"/>'
                                        + sparkle(340, 80, 20) + sparkle(80, 120, 14) + '</g>'))
    # The figure's parts.
    write(PARTS, f"ticket-{pid}", svg(300, 180, f'<g filter="url(#shadow)">{ticket(10, 10, 280, 160, p, gold=False)}</g>'))
    write(PARTS, f"bow-{pid}", svg(140, 90, f'<g filter="url(#shadow)"><path d="M70 45 Q20 0 10 30 Q6 70 70 50 Q134 70 130 30 Q120 0 70 45 Z" fill="{p["accent"]}" stroke="{p["accentInk"]}" stroke-width="4" stroke-linejoin="round"/>'
                                      f'<circle cx="70" cy="47" r="12" fill="{p["accent"]}" stroke="{p["accentInk"]}" stroke-width="4"/></g>'))


def backdrop(pid, p):
    """The pass screen's place: a boutique wall in the pass's colours with a bunting garland, an
    arched window, shelves of hat boxes and plants, and a wooden floor; soft, so the ladder reads."""
    W, H = 750, 1624
    main, light, ground, accent, ink = p["main"], p["light"], p["ground"], p["accent"], p["ink"]
    out = f'{grad("wall", ground, light)}{grad("floor", "#E9C9A8", "#C99B74")}{grad("glass", "#FFFFFF", light)}'
    body = f'<rect width="{W}" height="{H}" fill="url(#wall)"/>'
    # Wallpaper stripes.
    body += "".join(f'<rect x="{x}" y="0" width="36" height="{H}" fill="#FFFFFF" opacity="0.35"/>' for x in range(20, W, 96))
    # The arched window with its light.
    body += (f'<path d="M175 1120 V520 Q175 300 375 300 Q575 300 575 520 V1120 Z" fill="url(#glass)" stroke="{main}" stroke-width="14" opacity="0.9"/>'
             f'<path d="M375 306 V1120 M181 760 H569" stroke="{main}" stroke-width="8" opacity="0.6"/>'
             f'<path d="M230 560 Q260 420 360 380" fill="none" stroke="#FFFFFF" stroke-width="18" stroke-linecap="round" opacity="0.7"/>')
    # The bunting across the top.
    # It hangs high on the wall, above the title, and stays soft.
    body += f'<path d="M0 70 Q375 170 750 70" fill="none" stroke="{ink}" stroke-width="4" opacity="0.4"/>'
    for i in range(9):
        x = 30 + i * 86
        y = 70 + 100 * (1 - ((x - 375) / 375) ** 2) * 0.85
        c = main if i % 2 == 0 else accent
        body += f'<path d="M{x - 28} {y - 6:.0f} L{x + 28} {y - 6:.0f} L{x} {y + 52:.0f} Z" fill="{c}" opacity="0.5" stroke="{ink}" stroke-width="2" stroke-opacity="0.6"/>'
    # Shelves with hat boxes and plants either side.
    for sx in (40, 590):
        for sy in (700, 980):
            body += f'<rect x="{sx - 10}" y="{sy}" width="140" height="16" rx="6" fill="#C99B74" stroke="#8A5A3B" stroke-width="3" opacity="0.85"/>'
            body += (f'<rect x="{sx + 6}" y="{sy - 64}" width="56" height="64" rx="10" fill="{main}" opacity="0.55" stroke="{ink}" stroke-width="3"/>'
                     f'<rect x="{sx}" y="{sy - 74}" width="68" height="16" rx="6" fill="{light}" stroke="{ink}" stroke-width="3" opacity="0.8"/>'
                     f'<path d="M{sx + 96} {sy} Q{sx + 80} {sy - 60} {sx + 100} {sy - 80} Q{sx + 112} {sy - 50} {sx + 104} {sy}" fill="{accent}" opacity="0.6"/>'
                     f'<rect x="{sx + 86}" y="{sy - 22}" width="30" height="22" rx="5" fill="#FFF6EC" stroke="{ink}" stroke-width="3" opacity="0.8"/>')
    # Floor with planks and a rug.
    body += f'<rect x="0" y="1180" width="{W}" height="{H - 1180}" fill="url(#floor)"/>'
    body += "".join(f'<path d="M0 {y} H{W}" stroke="#8A5A3B" stroke-width="3" opacity="0.3"/>' for y in range(1240, H, 90))
    body += f'<ellipse cx="375" cy="1420" rx="300" ry="90" fill="{main}" opacity="0.35"/><ellipse cx="375" cy="1420" rx="250" ry="66" fill="none" stroke="#FFFFFF" stroke-width="6" opacity="0.5"/>'
    body += f'<rect x="0" y="1168" width="{W}" height="18" fill="#FFFFFF" opacity="0.5"/>'
    write(BIG, f"bg_{pid}", f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}"><defs>{out}</defs>{body}</svg>\n')


def shared():
    a = ATLAS
    # The level badge, lit and grey.
    for name, face, edge, ink in (("level", "#FFE27A", "#FFB12B", "#9C4E0C"), ("level-gray", "#E9E6EE", "#B8B3C6", "#6E6A85")):
        write(a, name, svg(100, 100, f'{grad("l", face, edge)}<g filter="url(#shadow)"><circle cx="50" cy="52" r="42" fill="{ink}"/>'
                                     f'<circle cx="50" cy="48" r="40" fill="url(#l)" stroke="{ink}" stroke-width="4"/>'
                                     f'<ellipse cx="38" cy="28" rx="16" ry="7" fill="#FFFFFF" opacity="0.55"/></g>'))
    # The reward frames: plain, classical (violet), epic (gold).
    for name, face, edge, ink in (("grade1", "#FFFFFF", "#F3D9C4", "#B58A6A"), ("grade2", "#EFE3FF", "#B48BEA", "#5B2E91"), ("grade3", "#FFF1C2", "#FFC23C", "#9C4E0C")):
        write(a, name, svg(170, 170, f'{grad("r", face, edge)}<g filter="url(#shadow)"><rect x="6" y="6" width="158" height="154" rx="30" fill="url(#r)" stroke="{ink}" stroke-width="4"/>'
                                     f'<rect x="18" y="14" width="90" height="12" rx="6" fill="#FFFFFF" opacity="0.7"/></g>'), "44 44 44 44")
    # The dim layer over a claimed reward, the frames' own rounded card.
    write(a, "grade_done", '<svg xmlns="http://www.w3.org/2000/svg" width="170" height="170" viewBox="0 0 170 170">'
                           '<rect x="6" y="6" width="158" height="154" rx="30" fill="#4A2545" fill-opacity="0.4"/></svg>\n', "44 44 44 44")
    # The three match tickets fanned out.
    tickets = ""
    for i, (c, ink, r) in enumerate((("#52B6F2", "#1D4F8C", -18), ("#FF6B5E", "#A8322A", 0), ("#3CC9A0", "#0E6E5C", 18))):
        x = 14 + i * 22
        tickets += (f'<g transform="rotate({r} 68 80)"><rect x="{x}" y="30" width="60" height="84" rx="10" fill="{c}" stroke="{ink}" stroke-width="4"/>'
                    f'<circle cx="{x + 30}" cy="58" r="12" fill="#FFFFFF" opacity="0.8"/><rect x="{x + 12}" y="82" width="36" height="8" rx="4" fill="#FFFFFF" opacity="0.7"/></g>')
    write(a, "ticket_group", svg(136, 136, f'<g filter="url(#shadow)">{tickets}</g>'))
    write(PARTS, "shine", svg(80, 80, sparkle(40, 40, 36)))


def main():
    for pid, p in PASSES.items():
        per_pass(pid, p)
        backdrop(pid, p)
    shared()


if __name__ == "__main__":
    main()
