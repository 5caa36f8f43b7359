#!/usr/bin/env python3
"""Draws the piggy bank's rig parts (content/rigs/piggy/parts/) and the piggy bank screens'
sprites (content/store-pass/art/atlas/PiggyBank/): one pig shape, three palettes (pink while it
fills, silver on the home entrance, gold when full), the two halves it breaks into, and the gems.
Run from the repository root."""
import os

PARTS = "content/rigs/piggy/parts"
ATLAS = "content/store-pass/art/atlas/PiggyBank"

SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="4"/><feOffset dx="2" dy="6"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 0.38 0"/><feBlend in="SourceGraphic"/></filter>')

PALETTES = {
    # light, mid, deep, outline, snout, blush
    "pink": ("#FFD3E0", "#FFA3BF", "#F2739A", "#A8325E", "#FF8FB0", "#FF6B8E"),
    "silver": ("#FFFFFF", "#E4E1EE", "#B5B0C9", "#5E587A", "#D6D2E4", "#F2B8CB"),
    "gold": ("#FFF2B0", "#FFCF4A", "#FF9F1F", "#9C4E0C", "#FFB84A", "#FF8A5E"),
}

W, H = 300, 260


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{SHADOW}{defs}</defs>{body}</svg>')


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text + "\n")


def body_shapes(p, clip=""):
    light, mid, deep, ink, snout, blush = p
    c = f' clip-path="url(#{clip})"' if clip else ""
    return (
        f'<g filter="url(#shadow)"{c}>'
        # ears behind the head, tapered, the inner ear a darker tone
        f'<path d="M78 70 Q70 20 104 26 Q120 44 122 62 Z" fill="{mid}" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>'
        f'<path d="M88 62 Q86 36 104 36 Q112 48 112 60 Z" fill="{deep}" opacity="0.7"/>'
        f'<path d="M222 70 Q230 20 196 26 Q180 44 178 62 Z" fill="{mid}" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>'
        f'<path d="M212 62 Q214 36 196 36 Q188 48 188 60 Z" fill="{deep}" opacity="0.7"/>'
        # the round body, light from the top left
        f'<ellipse cx="150" cy="140" rx="124" ry="98" fill="url(#bodyfill)" stroke="{ink}" stroke-width="6"/>'
        f'<path d="M70 96 Q100 56 160 52" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" opacity="0.55"/>'
        f'<path d="M172 52 Q184 53 194 56" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.45"/>'
        # the coin slot
        f'<rect x="118" y="46" width="64" height="12" rx="6" fill="{ink}"/>'
        # cheeks and snout
        f'<ellipse cx="88" cy="166" rx="20" ry="12" fill="{blush}" opacity="0.45"/>'
        f'<ellipse cx="212" cy="166" rx="20" ry="12" fill="{blush}" opacity="0.45"/>'
        f'<ellipse cx="150" cy="172" rx="42" ry="28" fill="{snout}" stroke="{ink}" stroke-width="5"/>'
        f'<ellipse cx="138" cy="163" rx="14" ry="5" fill="#FFFFFF" opacity="0.4"/>'
        f'<ellipse cx="136" cy="174" rx="7" ry="10" fill="{ink}"/>'
        f'<ellipse cx="164" cy="174" rx="7" ry="10" fill="{ink}"/>'
        f'<path d="M128 208 Q150 220 172 208" fill="none" stroke="{ink}" stroke-width="5" stroke-linecap="round"/>'
        f'</g>')


def fill_gradient(p):
    light, mid, deep = p[0], p[1], p[2]
    return (f'<radialGradient id="bodyfill" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{deep}"/></radialGradient>')


def legs(p):
    light, mid, deep, ink = p[0], p[1], p[2], p[3]
    out = ""
    for x in (84, 122, 178, 216):
        out += (f'<rect x="{x - 16}" y="196" width="32" height="46" rx="12" fill="{deep}" stroke="{ink}" stroke-width="5"/>'
                f'<rect x="{x - 16}" y="230" width="32" height="12" rx="6" fill="{ink}" opacity="0.6"/>')
    return svg(W, H, f'<g filter="url(#shadow)">{out}</g>')


# The crack the pig breaks along: a zigzag from the slot down through the snout.
CRACK = [(150, 30), (140, 70), (162, 100), (138, 132), (160, 160), (142, 196), (156, 226), (148, 250)]


def half(p, left):
    edge = " ".join(f"L{x} {y}" for x, y in CRACK)
    if left:
        poly = f"M0 0 L{CRACK[0][0]} 0 {edge} L{CRACK[-1][0]} {H} L0 {H} Z"
    else:
        poly = f"M{W} 0 L{CRACK[0][0]} 0 {edge} L{CRACK[-1][0]} {H} L{W} {H} Z"
    crackline = " ".join(f"{'M' if i == 0 else 'L'}{x} {y}" for i, (x, y) in enumerate(CRACK))
    defs = fill_gradient(p) + f'<clipPath id="half"><path d="{poly}"/></clipPath>'
    body = body_shapes(p, "half") + (f'<path d="{crackline}" fill="none" stroke="{p[3]}" stroke-width="6" '
                                     f'stroke-linejoin="round" clip-path="url(#half)"/>')
    return svg(W, H, body, defs)


def eyes(closed):
    ink = "#4A2545"
    if closed:
        shapes = "".join(f'<path d="M{x - 16} 118 Q{x} 130 {x + 16} 118" fill="none" stroke="{ink}" stroke-width="6" stroke-linecap="round"/>'
                         for x in (108, 192))
    else:
        shapes = "".join(f'<ellipse cx="{x}" cy="118" rx="12" ry="16" fill="{ink}"/><circle cx="{x - 4}" cy="111" r="5" fill="#FFFFFF"/>'
                         f'<path d="M{x - 16} 98 l-8 -6 M{x - 6} 94 l-4 -8" stroke="{ink}" stroke-width="4" stroke-linecap="round"/>'
                         for x in (108, 192))
    return svg(W, H, shapes)


def gem(cx, cy, r, rot, light="#BFEAFF", mid="#52B6F2", deep="#2678C9", ink="#1D4F8C"):
    pts = [(0, -1), (0.9, -0.35), (0.6, 0.85), (-0.6, 0.85), (-0.9, -0.35)]
    path = " ".join(f"{'M' if i == 0 else 'L'}{cx + r * x:.1f} {cy + r * y:.1f}" for i, (x, y) in enumerate(pts)) + " Z"
    facet = f"M{cx - r * 0.9:.1f} {cy - r * 0.35:.1f} L{cx:.1f} {cy - r * 0.1:.1f} L{cx + r * 0.9:.1f} {cy - r * 0.35:.1f}"
    return (f'<g transform="rotate({rot} {cx} {cy})"><path d="{path}" fill="{mid}" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{facet} L{cx:.1f} {cy + r * 0.85:.1f}" fill="none" stroke="{deep}" stroke-width="3"/>'
            f'<path d="M{cx - r * 0.45:.1f} {cy - r * 0.55:.1f} L{cx - r * 0.1:.1f} {cy - r * 0.7:.1f}" stroke="{light}" stroke-width="5" stroke-linecap="round"/></g>')


def gems_pile():
    shapes = gem(110, 70, 30, -18) + gem(190, 72, 28, 16) + gem(150, 52, 36, 0) + gem(128, 96, 22, 8) + gem(174, 98, 22, -10)
    return svg(W, 130, f'<g filter="url(#shadow)">{shapes}</g>')


def sparkle(size=60):
    h = size / 2
    return svg(size, size, f'<path d="M{h} 0Q{h * 1.15} {h * 0.85} {size} {h}Q{h * 1.15} {h * 1.15} {h} {size}'
                           f'Q{h * 0.85} {h * 1.15} 0 {h}Q{h * 0.85} {h * 0.85} {h} 0Z" fill="#FFFFFF"/>')


def ground_shadow():
    return svg(W, 60, '<ellipse cx="150" cy="30" rx="120" ry="20" fill="#4A2545" opacity="0.22"/>')


def bubble(full):
    # The pill behind the bank's count: cream while filling, gold when full.
    face, lip, ink = ("#FFF6EC", "#F3D9C4", "#B58A6A") if not full else ("#FFE27A", "#FFB12B", "#9C4E0C")
    return svg(260, 90, f'<g filter="url(#shadow)"><rect x="6" y="6" width="248" height="72" rx="36" fill="{lip}" stroke="{ink}" stroke-width="4"/>'
                        f'<rect x="10" y="8" width="240" height="60" rx="30" fill="{face}"/>'
                        f'<rect x="34" y="14" width="150" height="14" rx="7" fill="#FFFFFF" opacity="0.6"/></g>')


def gems_cell_picture():
    shapes = gem(70, 92, 40, -14) + gem(140, 86, 44, 12) + gem(104, 60, 48, 0)
    heap = '<ellipse cx="104" cy="128" rx="84" ry="18" fill="#2678C9" opacity="0.35"/>'
    return svg(200, 160, f'<g filter="url(#shadow)">{heap}{shapes}</g>')


def main():
    for name, p in PALETTES.items():
        write(PARTS, f"body-{name}", svg(W, H, body_shapes(p), fill_gradient(p)))
        write(PARTS, f"legs-{name}", legs(p))
    write(PARTS, "half-left", half(PALETTES["gold"], True))
    write(PARTS, "half-right", half(PALETTES["gold"], False))
    write(PARTS, "eyes-open", eyes(False))
    write(PARTS, "eyes-closed", eyes(True))
    write(PARTS, "gems", gems_pile())
    write(PARTS, "sparkle", sparkle())
    write(PARTS, "ground", ground_shadow())
    write(ATLAS, "unfull-di", bubble(False))
    write(ATLAS, "full-di", bubble(True))
    write(ATLAS, "piggybank_gems", gems_cell_picture())


if __name__ == "__main__":
    main()
