#!/usr/bin/env python3
"""Draws the discover hub's pictures: the boardwalk behind the hub, the mode covers, the mode
icons, the tickets and the ticket bundles. Run from the repository root after changing a shape or
a colour; every picture is written from the palette below."""
import math
import os

INK = "#4A2545"
CREAM = "#FFF6EC"
BLUSH = "#FFD9E4"
ROSE = "#F25C93"
PLUM = "#7B4BB7"
MINT = "#3CC9A0"
GOLD = "#FFC23C"
SKY = "#52B6F2"
CORAL = "#FF6B5E"

ART = "content/discover/art"
UIART = ART + "/atlas/UIArt"
ICONS = ART + "/atlas/Discover"
ITEMS = "content/store/art/atlas/Item"
PACKS = "content/match3/art/atlas/PurchasePack"

# Each mode's ticket colours: face light, face dark, outline.
MODES = {
    531: ("pvp", "#FF9DC0", ROSE, "#96205A"),
    532: ("flip", "#C9B2F0", PLUM, "#43217A"),
    533: ("coop", "#9EEBD3", MINT, "#0E6E5C"),
    534: ("endless", "#A9DDFB", SKY, "#1B559E"),
}


def shadow(uid, blur=3, dy=4, alpha=0.45):
    return (f'<filter id="{uid}" x="-30%" y="-30%" width="160%" height="170%" color-interpolation-filters="sRGB">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/><feOffset dx="1" dy="{dy}"/>'
            f'<feColorMatrix values="0 0 0 0 .18 0 0 0 0 .05 0 0 0 0 .17 0 0 0 {alpha} 0"/><feBlend in="SourceGraphic"/></filter>')


def vgrad(uid, top, bottom, mid=None):
    stops = f'<stop stop-color="{top}"/>'
    if mid:
        stops += f'<stop offset=".5" stop-color="{mid}"/>'
    stops += f'<stop offset="1" stop-color="{bottom}"/>'
    return f'<linearGradient id="{uid}" x2="0" y2="1">{stops}</linearGradient>'


def rgrad(uid, inner, outer, cx=".35", cy=".3", r=".8"):
    return (f'<radialGradient id="{uid}" cx="{cx}" cy="{cy}" r="{r}"><stop stop-color="{inner}"/>'
            f'<stop offset="1" stop-color="{outer}"/></radialGradient>')


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def star(cx, cy, r, inner=0.45, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        rad = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + rad * math.cos(a):.1f},{cy + rad * math.sin(a):.1f}")
    return "M" + " L".join(pts) + "Z"


def sunburst(cx, cy, r, rays, colour, opacity):
    parts = []
    for i in range(rays):
        a0 = math.radians(i * 360 / rays)
        a1 = math.radians((i + 0.5) * 360 / rays)
        parts.append(f"M{cx},{cy} L{cx + r * math.cos(a0):.1f},{cy + r * math.sin(a0):.1f} "
                     f"L{cx + r * math.cos(a1):.1f},{cy + r * math.sin(a1):.1f}Z")
    return f'<path d="{" ".join(parts)}" fill="{colour}" opacity="{opacity}"/>'


# ---- Motifs, drawn around (0, 0) at about 100 units across ------------------------------------

def trophy(uid):
    return (f'<g filter="url(#{uid}-sh)">'
            f'<path d="M-46,-38 C-70,-38 -72,-4 -38,6" fill="none" stroke="#C98A12" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M46,-38 C70,-38 72,-4 38,6" fill="none" stroke="#C98A12" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M-44,-50 H44 C44,0 24,22 0,24 C-24,22 -44,0 -44,-50Z" fill="url(#{uid}-gold)" stroke="#B0700A" stroke-width="4"/>'
            f'<rect x="-9" y="22" width="18" height="20" fill="#E0A21E" stroke="#B0700A" stroke-width="4"/>'
            f'<rect x="-34" y="40" width="68" height="18" rx="6" fill="url(#{uid}-plum)" stroke="#43217A" stroke-width="4"/>'
            f'<path d="{star(0, -18, 17)}" fill="#FFF6C8" stroke="#E0A21E" stroke-width="2"/>'
            f'<path d="M-34,-44 C-34,-22 -26,-6 -16,4" fill="none" stroke="#FFFFFF" stroke-opacity=".7" stroke-width="6" stroke-linecap="round"/>'
            f'</g>')


def trophy_defs(uid):
    return shadow(f"{uid}-sh") + rgrad(f"{uid}-gold", "#FFFBB0", "#F09A12") + vgrad(f"{uid}-plum", "#A27BDB", "#5B2E99")


def hearts(uid):
    h = "M0,18 C-30,-4 -40,-22 -26,-36 C-14,-46 -2,-40 0,-28 C2,-40 14,-46 26,-36 C40,-22 30,-4 0,18Z"
    return (f'<g filter="url(#{uid}-sh)">'
            f'<g transform="translate(-22,4) rotate(-12) scale(1.15)"><path d="{h}" fill="url(#{uid}-rose)" stroke="#96205A" stroke-width="3.5"/>'
            f'<path d="M-22,-30 C-28,-24 -28,-16 -24,-10" fill="none" stroke="#fff" stroke-opacity=".7" stroke-width="5" stroke-linecap="round"/></g>'
            f'<g transform="translate(26,-2) rotate(14) scale(1.15)"><path d="{h}" fill="url(#{uid}-mint)" stroke="#0E6E5C" stroke-width="3.5"/>'
            f'<path d="M-22,-30 C-28,-24 -28,-16 -24,-10" fill="none" stroke="#fff" stroke-opacity=".7" stroke-width="5" stroke-linecap="round"/></g>'
            f'</g>')


def hearts_defs(uid):
    return shadow(f"{uid}-sh") + rgrad(f"{uid}-rose", "#FFB3CE", "#D93B78") + rgrad(f"{uid}-mint", "#B8F5E2", "#22A27F")


def cards(uid):
    def card(x, rot, fill, mark):
        return (f'<g transform="translate({x},0) rotate({rot})"><rect x="-26" y="-38" width="52" height="76" rx="9" fill="{fill}" '
                f'stroke="{INK}" stroke-width="3.5"/>{mark}</g>')
    back = f'<rect x="-18" y="-30" width="36" height="60" rx="5" fill="none" stroke="#FFF6EC" stroke-width="3" stroke-dasharray="5 4"/>'
    face_star = f'<path d="{star(0, 0, 16)}" fill="{GOLD}" stroke="#B0700A" stroke-width="2.5"/>'
    face_heart = '<path d="M0,14 C-20,0 -24,-10 -16,-18 C-9,-23 -2,-19 0,-12 C2,-19 9,-23 16,-18 C24,-10 20,0 0,14Z" fill="#F25C93" stroke="#96205A" stroke-width="2.5"/>'
    return (f'<g filter="url(#{uid}-sh)">'
            + card(-34, -16, f"url(#{uid}-plum)", back)
            + card(34, 16, "#FFF6EC", face_heart)
            + card(0, 0, "#FFF6EC", face_star)
            + '</g>')


def cards_defs(uid):
    return shadow(f"{uid}-sh") + vgrad(f"{uid}-plum", "#A27BDB", "#5B2E99")


def blocks(uid):
    cells = [(-1, 0, SKY, "#1B559E"), (0, 0, SKY, "#1B559E"), (0, -1, SKY, "#1B559E"),
             (1, -1, GOLD, "#B0700A"), (1, 0, GOLD, "#B0700A"), (1, 1, GOLD, "#B0700A"),
             (-1, 1, ROSE, "#96205A"), (0, 1, ROSE, "#96205A")]
    out = [f'<g filter="url(#{uid}-sh)">']
    for x, y, fill, line in cells:
        px, py = x * 30 - 15, y * 30 - 15
        out.append(f'<rect x="{px}" y="{py}" width="28" height="28" rx="6" fill="{fill}" stroke="{line}" stroke-width="3"/>'
                   f'<rect x="{px + 5}" y="{py + 4}" width="12" height="6" rx="3" fill="#fff" opacity=".6"/>')
    out.append('</g>')
    return "".join(out)


def podium(uid):
    def step(x, top, w, fill, line, n):
        return (f'<rect x="{x - w / 2}" y="{top}" width="{w}" height="{60 - top}" rx="6" fill="{fill}" stroke="{line}" stroke-width="3.5"/>'
                f'<text x="{x}" y="{top + 28}" font-family="Nunito, sans-serif" font-weight="800" font-size="26" text-anchor="middle" '
                f'fill="#fff" stroke="{line}" stroke-width="1.5" paint-order="stroke">{n}</text>')
    return (f'<g filter="url(#{uid}-sh)">'
            + step(-38, 0, 38, "url(#" + uid + "-sky)", "#1B559E", 2)
            + step(38, 14, 38, "url(#" + uid + "-rose)", "#96205A", 3)
            + step(0, -18, 40, "url(#" + uid + "-gold)", "#B0700A", 1)
            + f'<path d="M-16,-30 L-16,-52 L-6,-42 L0,-56 L6,-42 L16,-52 L16,-30Z" fill="url(#{uid}-gold)" stroke="#B0700A" stroke-width="3" stroke-linejoin="round"/>'
            + '</g>')


def podium_defs(uid):
    return (shadow(f"{uid}-sh") + vgrad(f"{uid}-gold", "#FFE27A", "#F0A21E") + vgrad(f"{uid}-sky", "#9AD6FA", "#2E8DD0")
            + vgrad(f"{uid}-rose", "#FF9DC0", "#D93B78"))


MOTIFS = {
    "pvp": (trophy, trophy_defs),
    "coop": (hearts, hearts_defs),
    "flip": (cards, cards_defs),
    "endless": (blocks, shadow),
    "rank": (podium, podium_defs),
}

# Cover palettes: top, bottom of the ground, the burst's colour.
COVERS = {
    "pvp": ("#FF8FB8", "#C93A75", "#FFE1EC"),
    "coop": ("#7FE3C4", "#1E9C7A", "#E2FFF5"),
    "flip": ("#B89BEB", "#5B2E99", "#F0E6FF"),
    "endless": ("#8FD2FA", "#2778C2", "#E4F5FF"),
    "rank": ("#FFD36A", "#E38A12", "#FFF6D0"),
}


def cover(name, w, h, motif_x, motif_y, scale):
    top, bottom, burst = COVERS[name]
    uid = f"c{name}"
    draw, defs = MOTIFS[name]
    defs_text = vgrad(f"{uid}-bg", top, bottom) + defs(uid) if defs is not shadow else vgrad(f"{uid}-bg", top, bottom) + shadow(f"{uid}-sh")
    clip = f'<clipPath id="{uid}-clip"><rect x="0" y="0" width="{w}" height="{h}" rx="28"/></clipPath>'
    confetti = []
    for i, (fx, fy, c) in enumerate([(0.08, 0.2, GOLD), (0.9, 0.18, CREAM), (0.15, 0.82, CREAM), (0.62, 0.12, GOLD),
                                     (0.82, 0.78, GOLD), (0.42, 0.88, CREAM), (0.95, 0.5, CREAM), (0.3, 0.1, CREAM)]):
        confetti.append(f'<path d="{star(fx * w, fy * h, 9 if i % 2 else 6)}" fill="{c}" opacity=".8"/>')
    body = (f'<g clip-path="url(#{uid}-clip)"><rect width="{w}" height="{h}" fill="url(#{uid}-bg)"/>'
            + sunburst(motif_x, motif_y, max(w, h), 18, burst, 0.18)
            + f'<circle cx="{motif_x}" cy="{motif_y}" r="{70 * scale}" fill="{burst}" opacity=".35"/>'
            + "".join(confetti)
            + f'<rect x="0" y="0" width="{w}" height="{h * 0.45}" fill="#fff" opacity=".10"/>'
            + f'<g transform="translate({motif_x},{motif_y}) scale({scale})">{draw(uid)}</g></g>'
            + f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="27" fill="none" stroke="{INK}" stroke-opacity=".35" stroke-width="4"/>')
    return svg(w, h, clip + defs_text, body)


def icon(name, draw, defs):
    uid = f"i{name}"
    return svg(128, 128, (defs(uid) if defs is not shadow else shadow(f"{uid}-sh")),
               f'<g transform="translate(64,66) scale(1.05)">{draw(uid)}</g>')


def ticket(item, w=128, h=128):
    _, light, dark, line = MODES[item]
    uid = f"t{item}"
    motif = MOTIFS[MODES[item][0]][0]
    mdefs = MOTIFS[MODES[item][0]][1]
    notch = ("M14,34 H114 V54 A10,10 0 0 0 114,74 V94 H14 V74 A10,10 0 0 0 14,54Z")
    defs = shadow(f"{uid}-sh0") + vgrad(f"{uid}-face", light, dark) + (mdefs(uid) if mdefs is not shadow else shadow(f"{uid}-sh"))
    body = (f'<g filter="url(#{uid}-sh0)" transform="rotate(-8 64 64)">'
            f'<path d="{notch}" fill="url(#{uid}-face)" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M40,38 V90" stroke="{CREAM}" stroke-width="3" stroke-dasharray="5 5"/>'
            f'<path d="M20,40 H108" stroke="#fff" stroke-opacity=".55" stroke-width="5" stroke-linecap="round"/>'
            f'<g transform="translate(78,64) scale(.34)">{motif(uid)}</g>'
            f'<path d="{star(27, 64, 7)}" fill="{CREAM}"/></g>')
    return svg(w, h, defs, body)


def bundle(item):
    # Three tickets fanned over a gold glow.
    inner = ticket(item).split("<defs>", 1)[1]
    defs, body = inner.split("</defs>", 1)
    body = body.rsplit("</svg>", 1)[0]
    glow = f'<circle cx="110" cy="80" r="74" fill="url(#b{item}-glow)"/>'
    return svg(220, 160, defs + rgrad(f"b{item}-glow", "#FFF3B0", "#FFC23C00", ".5", ".5", ".5"),
               glow + f'<g transform="translate(20,14) rotate(-14 64 64)">{body}</g>'
               f'<g transform="translate(72,10) rotate(10 64 64)">{body}</g>'
               f'<g transform="translate(46,20)">{body}</g>')


def background():
    w, h = 750, 1624
    defs = (vgrad("sky", "#FFD9E4", "#FFE9D6", "#FFE3E8") + vgrad("sea", "#7FC8EE", "#52A6DA")
            + vgrad("deck", "#E9B98A", "#C98E5E") + vgrad("tent", "#FFB3CE", "#F27FA8") + vgrad("haze", "#FFF6EC00", "#FFF6ECCC"))
    parts = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>',
             '<circle cx="560" cy="360" r="120" fill="#FFF3D6" opacity=".8"/>',
             '<g fill="#FFFFFF" opacity=".7"><ellipse cx="150" cy="260" rx="110" ry="30"/><ellipse cx="220" cy="240" rx="70" ry="34"/>'
             '<ellipse cx="620" cy="520" rx="90" ry="22"/></g>',
             f'<rect y="600" width="{w}" height="260" fill="url(#sea)"/>',
             '<g stroke="#FFFFFF" stroke-opacity=".45" stroke-width="4" stroke-linecap="round">'
             + "".join(f'<path d="M{x},{y} h{l}"/>' for x, y, l in [(60, 660, 70), (300, 700, 90), (540, 650, 60), (160, 780, 80), (470, 760, 100)])
             + '</g>']
    # Distant striped tents along the far end of the boardwalk.
    for x, s in [(90, 1.0), (300, 1.25), (560, 0.95)]:
        parts.append(f'<g transform="translate({x},860) scale({s})"><path d="M-80,0 L0,-110 L80,0Z" fill="url(#tent)" stroke="#C93A75" stroke-width="5"/>'
                     '<path d="M-40,0 L0,-110 L-12,0Z M12,0 L0,-110 L40,0Z" fill="#FFF6EC" opacity=".85"/>'
                     '<rect x="-80" y="0" width="160" height="70" fill="#FFE7EF" stroke="#C93A75" stroke-width="5"/>'
                     '<path d="M-80,0 q20,24 40,0 q20,24 40,0 q20,24 40,0 q20,24 40,0" fill="#F25C93" stroke="#C93A75" stroke-width="4"/>'
                     '<circle cx="0" cy="-116" r="8" fill="#FFC23C"/></g>')
    # The deck in perspective.
    parts.append(f'<path d="M0,930 H{w} V{h} H0Z" fill="url(#deck)"/>')
    for i in range(1, 14):
        y = 930 + (i ** 1.6) * 14
        parts.append(f'<path d="M0,{y:.0f} H{w}" stroke="#A8714A" stroke-opacity=".45" stroke-width="{2 + i * 0.4:.1f}"/>')
    for x in range(-300, 1100, 110):
        parts.append(f'<path d="M{375 + (x - 375) * 0.25:.0f},930 L{x},{h}" stroke="#A8714A" stroke-opacity=".3" stroke-width="3"/>')
    # Bunting and string lights over the top.
    flags = []
    colours = [ROSE, GOLD, MINT, SKY, PLUM]
    for row, (y0, sag) in enumerate([(140, 70), (430, 50)]):
        flags.append(f'<path d="M-10,{y0} Q375,{y0 + sag * 2} 760,{y0}" fill="none" stroke="{INK}" stroke-opacity=".5" stroke-width="3"/>')
        for i in range(12):
            t = (i + 0.5) / 12
            x = -10 + 770 * t
            y = (1 - t) ** 2 * y0 + 2 * t * (1 - t) * (y0 + sag * 2) + t * t * y0
            c = colours[(i + row) % len(colours)]
            flags.append(f'<path d="M{x - 18:.0f},{y:.0f} L{x + 18:.0f},{y:.0f} L{x:.0f},{y + 40:.0f}Z" fill="{c}" opacity=".85"/>')
    parts.append("".join(flags))
    parts.append(f'<rect y="900" width="{w}" height="{h - 900}" fill="url(#haze)" opacity=".6"/>')
    parts.append(f'<rect width="{w}" height="{h}" fill="{CREAM}" opacity=".25"/>')
    return svg(w, h, defs, "".join(parts))


RANK = ART + "/atlas/Rank"


def plinth(n, w=210, h=250):
    tops = {1: ("#FFE27A", "#F0A21E", "#B0700A"), 2: ("#E4E9F5", "#A9B4CC", "#5E6A86"), 3: ("#FFC9A3", "#E0875A", "#9A4A22")}
    light, dark, line = tops[n]
    uid = f"p{n}"
    defs = vgrad(f"{uid}-f", light, dark) + shadow(f"{uid}-sh")
    body = (f'<g filter="url(#{uid}-sh)"><rect x="6" y="6" width="{w - 12}" height="{h - 14}" rx="26" fill="url(#{uid}-f)" stroke="{line}" stroke-width="5"/>'
            f'<rect x="20" y="18" width="{w - 40}" height="{(h - 40) * 0.4:.0f}" rx="18" fill="#fff" opacity=".28"/>'
            f'<path d="{star(w / 2, h - 34, 12)}" fill="#fff" opacity=".7"/></g>')
    return svg(w, h, defs, body)


def row(fill, line, w=660, h=100):
    uid = "r" + fill[1:]
    defs = vgrad(f"{uid}-f", fill, fill) + shadow(f"{uid}-sh", 2, 3, 0.3)
    return svg(w, h, defs, f'<g filter="url(#{uid}-sh)"><rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="22" '
                           f'fill="url(#{uid}-f)" stroke="{line}" stroke-width="4"/>'
                           f'<rect x="16" y="10" width="{w - 32}" height="16" rx="8" fill="#fff" opacity=".35"/></g>')


def section(selected, w=300, h=84):
    uid = "s1" if selected else "s0"
    fill, line = (("#FFF6EC", "#C93A75") if selected else ("#B896DF", "#43217A"))
    defs = vgrad(f"{uid}-f", fill, fill if selected else "#8C62C6") + shadow(f"{uid}-sh", 2, 3, 0.3)
    return svg(w, h, defs, f'<g filter="url(#{uid}-sh)"><rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="34" '
                           f'fill="url(#{uid}-f)" stroke="{line}" stroke-width="4"/></g>')


def rank_background():
    w, h = 750, 1624
    defs = (vgrad("rsky", "#5B3A8C", "#F2A7C3", "#A866B8") + vgrad("rstage", "#F25C93", "#B02A66") + vgrad("rfloor", "#7B4BB7", "#4A2545")
            + vgrad("rcurtain", "#E23C7B", "#8E1F4F"))
    parts = [f'<rect width="{w}" height="{h}" fill="url(#rsky)"/>']
    for i, (x, y, r) in enumerate([(80, 120, 4), (200, 260, 3), (330, 90, 5), (470, 210, 3), (620, 130, 4), (690, 330, 3),
                                   (140, 420, 3), (560, 460, 4), (400, 360, 2), (40, 560, 3)]):
        parts.append(f'<path d="{star(x, y, r * 2.2)}" fill="#FFF3B0" opacity=".8"/>')
    # Spotlight beams.
    parts.append('<path d="M120,0 L40,1200 L300,1200Z" fill="#FFF6EC" opacity=".10"/><path d="M630,0 L450,1200 L710,1200Z" fill="#FFF6EC" opacity=".10"/>')
    # Curtains at the sides.
    for side in (0, 1):
        x0 = 0 if side == 0 else w
        sgn = 1 if side == 0 else -1
        folds = "".join(f'<path d="M{x0 + sgn * k * 34},0 q{sgn * 20},600 {sgn * 4},1300" fill="none" stroke="#6E1740" stroke-opacity=".45" stroke-width="6"/>' for k in range(1, 4))
        parts.append(f'<path d="M{x0},0 H{x0 + sgn * 150} Q{x0 + sgn * 90},700 {x0 + sgn * 130},1300 H{x0}Z" fill="url(#rcurtain)"/>' + folds)
    parts.append(f'<path d="M0,0 H{w} V70 Q{w / 2},150 0,70Z" fill="url(#rcurtain)"/>')
    parts.append(f'<path d="M0,70 Q{w / 2},150 {w},70" fill="none" stroke="#FFC23C" stroke-width="8"/>')
    # The stage and the hall floor.
    parts.append(f'<rect y="1250" width="{w}" height="{h - 1250}" fill="url(#rfloor)"/>')
    parts.append(f'<rect y="1230" width="{w}" height="40" fill="url(#rstage)"/>')
    parts.append(f'<rect width="{w}" height="{h}" fill="#FFF6EC" opacity=".12"/>')
    return svg(w, h, defs, "".join(parts))


def rank_art():
    write(f"{ART}/rank-bg.svg", rank_background())
    for n in (1, 2, 3):
        write(f"{RANK}/rank_bg_{n}.svg", plinth(n))
    write(f"{RANK}/bg_rank_item.svg", row("#FFF6EC", "#D9B8C8"))
    write(f"{RANK}/bg_rank_item_me.svg", row("#DDF8EE", "#3CC9A0"))
    write(f"{RANK}/bg_rank_item_1.svg", row("#FFF1C4", "#E0A21E"))
    write(f"{RANK}/bg_rank_item_2.svg", row("#EEF1F8", "#A9B4CC"))
    write(f"{RANK}/bg_rank_item_3.svg", row("#FFE6D6", "#E0875A"))
    write(f"{RANK}/avatar_blank.svg", svg(100, 100, rgrad("ab", "#FFD9E4", "#F27FA8", ".4", ".35", ".7"),
                                          '<circle cx="50" cy="50" r="46" fill="url(#ab)" stroke="#C93A75" stroke-width="4"/>'
                                          f'<path d="{star(50, 52, 24)}" fill="#FFF6EC" opacity=".9"/>'))
    write(f"{RANK}/btn_section.svg", section(False))
    write(f"{RANK}/btn_section_selected.svg", section(True))


def main():
    write(f"{ART}/discover-bg.svg", background())
    for name in COVERS:
        write(f"{UIART}/discover_{name}.svg", cover(name, 660, 240, 540, 124, 1.35))
        write(f"{UIART}/discover_{name}_card.svg", cover(name, 320, 300, 160, 118, 1.2))
    write(f"{ICONS}/icon_battle.svg", icon("battle", trophy, trophy_defs))
    write(f"{ICONS}/icon_coop.svg", icon("coop", hearts, hearts_defs))
    # The banner's first-place badge and the glow round the place being claimed.
    write(f"{ICONS}/first.svg", svg(200, 150, vgrad("fst", "#FFF3B0", "#FFC23C") ,
                                    '<rect x="6" y="6" width="188" height="138" rx="26" fill="none" stroke="url(#fst)" stroke-width="10"/>'))
    write(f"{ICONS}/secondRank.svg", svg(200, 150, vgrad("snd", "#FFE27A", "#F25C93") + shadow("snd-sh", 4, 0, 0.35),
                                         '<g filter="url(#snd-sh)"><rect x="8" y="8" width="184" height="134" rx="26" fill="#FFF3B0" fill-opacity=".35" '
                                         'stroke="url(#snd)" stroke-width="10"/></g>'))
    for item in MODES:
        write(f"{ITEMS}/ticket_{item}.svg", ticket(item))
        write(f"{PACKS}/tickets_{item}.svg", bundle(item))
    rank_art()


if __name__ == "__main__":
    main()
