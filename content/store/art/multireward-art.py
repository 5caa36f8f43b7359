#!/usr/bin/env python3
"""Writes the count pictures the store lookups name into the "Store" atlas (MultiReward/): piles
of gems, coins, step tickets and boosters that grow step by step, and the pack and bundle
pictures. Every picture is built from a few shapes and the palette; the piles place more of the
same shape at each step.

Run from the repository root after changing a shape or a colour:
    python3 content/store/art/multireward-art.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "atlas", "Store", "MultiReward")
SIZE = 160

INK = "#4A2545"
GEM = ("#CDEEFF", "#52B6F2", "#2A7FC0", "#1D5A8C")      # light, face, shade, outline
COIN = ("#FFF1B8", "#FFC23C", "#E3961B", "#9A5B0E")
TICKET = ("#FFE3EC", "#F25C93", "#C23A70", "#7E1F49")
BOOSTER = ("#E6DAFF", "#7B4BB7", "#5A2F92", "#3A1B63")
MINT = ("#C9F6E8", "#3CC9A0", "#23977A", "#146150")
CREAM = "#FFF6EC"

SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="2.5"/><feOffset dx="1" dy="3"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 0.35 0"/><feBlend in="SourceGraphic"/></filter>')


def grad(name, c):
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2=".6" y2="1"><stop stop-color="{c[0]}"/>'
            f'<stop offset=".45" stop-color="{c[1]}"/><stop offset="1" stop-color="{c[2]}"/></linearGradient>')


def svg(defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
            f'<defs>{SHADOW}{defs}</defs><g filter="url(#shadow)">{body}</g></svg>\n')


def gem(x, y, s):
    """A cut gem centred at (x, y), s wide: crown facets light from the top left."""
    h = s * 0.82
    top, girdle, tip = y - h * 0.45, y - h * 0.12, y + h * 0.55
    l, r, cl, cr = x - s / 2, x + s / 2, x - s * 0.28, x + s * 0.28
    outline = GEM[3]
    return (f'<path d="M{cl} {top}L{cr} {top}L{r} {girdle}L{x} {tip}L{l} {girdle}Z" fill="url(#gem)" stroke="{outline}" '
            f'stroke-width="{s * 0.05:.2f}" stroke-linejoin="round"/>'
            f'<path d="M{l} {girdle}L{r} {girdle}M{cl} {top}L{x - s * 0.12} {girdle}L{x} {tip}M{cr} {top}L{x + s * 0.12} {girdle}L{x} {tip}" '
            f'fill="none" stroke="{outline}" stroke-opacity=".45" stroke-width="{s * 0.03:.2f}"/>'
            f'<path d="M{cl + s * 0.04} {top + s * 0.05}L{x - s * 0.02} {top + s * 0.05}L{x - s * 0.16} {girdle - s * 0.04}L{l + s * 0.12} {girdle - s * 0.04}Z" '
            f'fill="#FFFFFF" fill-opacity=".55"/>')


def coin(x, y, s):
    """A gold coin seen slightly from above, with a rim and an embossed star."""
    rx, ry, edge = s / 2, s * 0.42, s * 0.1
    star = []
    import math
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rad = s * (0.2 if i % 2 == 0 else 0.09)
        star.append(f"{x + rad * math.cos(a):.2f} {y + rad * math.sin(a) * 0.84:.2f}")
    return (f'<ellipse cx="{x}" cy="{y + edge}" rx="{rx}" ry="{ry}" fill="{COIN[2]}" stroke="{COIN[3]}" stroke-width="{s * 0.05:.2f}"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="url(#coin)" stroke="{COIN[3]}" stroke-width="{s * 0.05:.2f}"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{rx * 0.72}" ry="{ry * 0.72}" fill="none" stroke="{COIN[2]}" stroke-width="{s * 0.04:.2f}"/>'
            f'<path d="M{"L".join(star)}Z" fill="{COIN[0]}" stroke="{COIN[2]}" stroke-width="{s * 0.025:.2f}" stroke-linejoin="round"/>'
            f'<ellipse cx="{x - rx * 0.45}" cy="{y - ry * 0.5}" rx="{rx * 0.22}" ry="{ry * 0.12}" fill="#FFFFFF" fill-opacity=".6" '
            f'transform="rotate(-30 {x - rx * 0.45} {y - ry * 0.5})"/>')


def ticket(x, y, s, tilt):
    """A step ticket: a rose card with notched ends, a dashed tear line and a footprint."""
    w, h = s, s * 0.6
    l, t = x - w / 2, y - h / 2
    n = h * 0.16
    return (f'<g transform="rotate({tilt} {x} {y})">'
            f'<path d="M{l + 6} {t}H{l + w - 6}Q{l + w} {t} {l + w} {t + 6}V{y - n}A{n} {n} 0 0 0 {l + w} {y + n}V{t + h - 6}'
            f'Q{l + w} {t + h} {l + w - 6} {t + h}H{l + 6}Q{l} {t + h} {l} {t + h - 6}V{y + n}A{n} {n} 0 0 0 {l} {y - n}V{t + 6}Q{l} {t} {l + 6} {t}Z" '
            f'fill="url(#ticket)" stroke="{TICKET[3]}" stroke-width="{s * 0.045:.2f}"/>'
            f'<path d="M{l + w * 0.3} {t + 5}V{t + h - 5}" stroke="{TICKET[0]}" stroke-width="{s * 0.03:.2f}" stroke-dasharray="4 4"/>'
            f'<ellipse cx="{x + w * 0.12}" cy="{y + h * 0.08}" rx="{w * 0.1}" ry="{h * 0.2}" fill="{CREAM}"/>'
            f'<circle cx="{x + w * 0.05}" cy="{y - h * 0.22}" r="{w * 0.035}" fill="{CREAM}"/>'
            f'<circle cx="{x + w * 0.14}" cy="{y - h * 0.27}" r="{w * 0.035}" fill="{CREAM}"/>'
            f'<circle cx="{x + w * 0.23}" cy="{y - h * 0.2}" r="{w * 0.035}" fill="{CREAM}"/>'
            f'<path d="M{l + 8} {t + 5}H{l + w * 0.6}" stroke="#FFFFFF" stroke-opacity=".5" stroke-width="{s * 0.05:.2f}" stroke-linecap="round"/>'
            f'</g>')


def booster(x, y, s, tilt):
    """A booster: a wrapped sweet with twisted plum ends and a glossy striped middle."""
    r = s * 0.3
    return (f'<g transform="rotate({tilt} {x} {y})">'
            f'<path d="M{x - r * 0.9} {y}L{x - s / 2} {y - r * 0.85}L{x - s / 2 + s * 0.08} {y}L{x - s / 2} {y + r * 0.85}Z" fill="url(#booster)" '
            f'stroke="{BOOSTER[3]}" stroke-width="{s * 0.04:.2f}" stroke-linejoin="round"/>'
            f'<path d="M{x + r * 0.9} {y}L{x + s / 2} {y - r * 0.85}L{x + s / 2 - s * 0.08} {y}L{x + s / 2} {y + r * 0.85}Z" fill="url(#booster)" '
            f'stroke="{BOOSTER[3]}" stroke-width="{s * 0.04:.2f}" stroke-linejoin="round"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#mint)" stroke="{MINT[3]}" stroke-width="{s * 0.045:.2f}"/>'
            f'<path d="M{x - r * 0.7} {y + r * 0.55}L{x + r * 0.3} {y - r * 0.9}M{x - r * 0.15} {y + r * 0.95}L{x + r * 0.85} {y - r * 0.45}" '
            f'stroke="{CREAM}" stroke-width="{s * 0.07:.2f}" stroke-linecap="round" stroke-opacity=".85"/>'
            f'<ellipse cx="{x - r * 0.4}" cy="{y - r * 0.45}" rx="{r * 0.28}" ry="{r * 0.16}" fill="#FFFFFF" fill-opacity=".7" '
            f'transform="rotate(-35 {x - r * 0.4} {y - r * 0.45})"/></g>')


def pouch(x, y, s, colours, tie):
    """A soft drawstring pouch, the pack's container, in a colour of the palette."""
    w, h = s, s * 0.8
    l, t = x - w / 2, y - h * 0.25
    return (f'<path d="M{x - w * 0.22} {t}C{l - w * 0.08} {t + h * 0.2} {l} {t + h} {x} {t + h}C{l + w} {t + h} {l + w + w * 0.08} {t + h * 0.2} {x + w * 0.22} {t}Z" '
            f'fill="url(#{colours})" stroke="{tie}" stroke-width="{s * 0.04:.2f}" stroke-linejoin="round"/>'
            f'<path d="M{x - w * 0.26} {t + 2}Q{x} {t + h * 0.12} {x + w * 0.26} {t + 2}" fill="none" stroke="{tie}" stroke-width="{s * 0.06:.2f}" stroke-linecap="round"/>'
            f'<path d="M{l + w * 0.2} {t + h * 0.35}Q{l + w * 0.12} {t + h * 0.6} {l + w * 0.24} {t + h * 0.82}" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity=".5" stroke-width="{s * 0.05:.2f}" stroke-linecap="round"/>')


def chest(x, y, s):
    """An open treasure chest brimming with gems, the top gem step."""
    w, h = s, s * 0.5
    l, t = x - w / 2, y
    return (f'<path d="M{l} {t - h * 0.55}Q{x} {t - h * 1.25} {l + w} {t - h * 0.55}L{l + w} {t - h * 0.3}L{l} {t - h * 0.3}Z" fill="#B86B3C" stroke="{INK}" stroke-width="3"/>'
            + gem(x - s * 0.24, t - h * 0.1, s * 0.3) + gem(x + s * 0.22, t - h * 0.12, s * 0.28) + gem(x, t - h * 0.35, s * 0.34) +
            f'<rect x="{l}" y="{t}" width="{w}" height="{h}" rx="6" fill="#C97A45" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="{l}" y="{t}" width="{w}" height="{h * 0.22}" fill="{COIN[1]}" stroke="{INK}" stroke-width="2.5"/>'
            f'<rect x="{x - s * 0.08}" y="{t + h * 0.12}" width="{s * 0.16}" height="{h * 0.36}" rx="3" fill="{COIN[1]}" stroke="{INK}" stroke-width="2.5"/>')


DEFS = grad("gem", GEM) + grad("coin", COIN) + grad("ticket", TICKET) + grad("booster", BOOSTER) + grad("mint", MINT)


def pile(shape, spots):
    return "".join(shape(x, y, s) for x, y, s in spots)


# Piles grow at each step: one piece, two, three, a heap, a fuller heap, and for gems a chest.
GEM_STEPS = [
    [(80, 84, 84)],
    [(62, 92, 66), (100, 78, 70)],
    [(50, 100, 58), (110, 100, 58), (80, 72, 66)],
    [(44, 110, 48), (80, 112, 50), (116, 110, 48), (60, 80, 50), (100, 78, 52)],
    [(36, 116, 42), (66, 120, 44), (96, 120, 44), (126, 116, 42), (50, 90, 44), (82, 88, 46), (112, 90, 44), (80, 60, 46)],
]
COIN_STEPS = [
    [(80, 84, 90)],
    [(58, 104, 64), (100, 92, 66), (78, 68, 62)],
    [(40, 118, 50), (80, 120, 52), (120, 118, 50), (58, 92, 52), (102, 90, 52), (80, 62, 54)],
]
TICKET_STEPS = [
    [(80, 80, 110, -8)],
    [(70, 92, 96, -14), (90, 72, 96, 6)],
    [(66, 104, 88, -18), (84, 84, 88, 0), (98, 62, 88, 14)],
]
BOOSTER_STEPS = [
    [(80, 80, 120, -12)],
    [(64, 98, 100, -20), (96, 70, 100, 10)],
    [(56, 110, 90, -24), (104, 104, 90, 18), (80, 66, 96, -4)],
]


def pictures():
    out = {}
    for i, spots in enumerate(GEM_STEPS, 1):
        out[f"Gems-{i}"] = svg(DEFS, pile(gem, spots))
    out["Gems-6"] = svg(DEFS, chest(80, 92, 132))
    for i, spots in enumerate(COIN_STEPS, 1):
        out[f"star{i}"] = svg(DEFS, pile(coin, spots))
    for i, spots in enumerate(TICKET_STEPS, 1):
        out[f"ticket_{i}"] = svg(DEFS, "".join(ticket(*spot) for spot in spots))
    for i, spots in enumerate(BOOSTER_STEPS, 1):
        out[f"booster_{i}"] = svg(DEFS, "".join(booster(*spot) for spot in spots))
    # Packs: a pouch of the currency's colour with its pieces spilling over the top.
    out["diamond_pack"] = svg(DEFS, pouch(80, 78, 118, "gem", GEM[3]) + gem(80, 52, 52))
    out["diamond_pack2"] = svg(DEFS, pouch(80, 82, 124, "gem", GEM[3]) + gem(58, 56, 44) + gem(102, 54, 44) + gem(80, 40, 50))
    out["star_pack"] = svg(DEFS, pouch(80, 80, 120, "coin", COIN[3]) + coin(64, 52, 46) + coin(98, 48, 48))
    # Bundles: a loose spill of the currency, wider than a pile, for reward rows.
    out["mutil_star"] = svg(DEFS, pile(coin, [(48, 104, 58), (112, 100, 58), (80, 76, 64), (60, 60, 40), (108, 58, 40)]))
    out["mutil_diamond"] = svg(DEFS, pile(gem, [(48, 104, 54), (112, 100, 54), (80, 80, 64), (56, 58, 38), (108, 56, 38)]))
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in pictures().items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)
    print(f"multireward-art: {len(pictures())} pictures")


if __name__ == "__main__":
    main()
