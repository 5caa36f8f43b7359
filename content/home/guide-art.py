#!/usr/bin/env python3
"""Composes Toffee's round portrait for the guides' talk box from her rig's parts.

Run from the repository root: python3 content/home/guide-art.py
"""
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PARTS = ROOT / "content/rigs/toffee/parts"
OUT = ROOT / "content/home/art/guide/toffee-portrait#13003.svg"

SIZE = 240
# The portrait's centre in rig units (y up): her face.
CENTRE = (0.0, 168.0)
SCALE = 1.18
# Part, its centre in rig units, in back-to-front order.
LAYERS = [
    ("ear-left", (-48.0, 207.0)),
    ("ear-right", (48.0, 207.0)),
    ("head", (0.0, 156.0)),
    ("eyes-open", (0.0, 157.0)),
    ("mouth-closed", (0.0, 127.0)),
    ("bow", (46.0, 210.0)),
]


def nested(name, centre, index):
    text = (PARTS / f"{name}.svg").read_text()
    head = re.search(r"<svg[^>]*>", text).group(0)
    body = text[text.index(head) + len(head): text.rindex("</svg>")]
    body = re.sub(r"<!--.*?-->", "", body, flags=re.S)
    # Each part's ids get a prefix of their own, so equal names in two parts never meet.
    prefix = f"p{index}-"
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
    view = re.search(r'viewBox="([^"]+)"', head).group(1)
    w = float(re.search(r'width="([0-9.]+)"', head).group(1))
    h = float(re.search(r'height="([0-9.]+)"', head).group(1))
    cx = SIZE / 2 + (centre[0] - CENTRE[0]) * SCALE
    cy = SIZE / 2 - (centre[1] - CENTRE[1]) * SCALE
    sw, sh = w * SCALE, h * SCALE
    return (f'<svg x="{cx - sw / 2:.2f}" y="{cy - sh / 2:.2f}" width="{sw:.2f}" height="{sh:.2f}" '
            f'viewBox="{view}" overflow="visible">{body}</svg>')


def main():
    c = SIZE / 2
    parts = "\n".join(nested(name, centre, i) for i, (name, centre) in enumerate(LAYERS))
    svg = f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {SIZE} {SIZE}" width="{SIZE}" height="{SIZE}">
<!-- Toffee in a round frame: blush ground, gold rim with a gloss, her face from the rig's parts. -->
<defs>
<radialGradient id="ground" cx=".38" cy=".3" r=".8"><stop stop-color="#FFF1F5"/><stop offset="1" stop-color="#FFC7D8"/></radialGradient>
<linearGradient id="rim" x1="0" y1="0" x2="1" y2="1"><stop stop-color="#FFE08A"/><stop offset=".55" stop-color="#FFC23C"/><stop offset="1" stop-color="#D98C12"/></linearGradient>
<clipPath id="inside"><circle cx="{c}" cy="{c}" r="{c - 14}"/></clipPath>
</defs>
<circle cx="{c}" cy="{c + 5}" r="{c - 6}" fill="#4A2545" opacity=".25"/>
<circle cx="{c}" cy="{c}" r="{c - 6}" fill="url(#rim)" stroke="#8A4A14" stroke-width="3"/>
<circle cx="{c}" cy="{c}" r="{c - 14}" fill="url(#ground)"/>
<g clip-path="url(#inside)">
{parts}
</g>
<circle cx="{c}" cy="{c}" r="{c - 14}" fill="none" stroke="#B8701A" stroke-width="3"/>
<path d="M{c - 78} {c - 60}A{c - 10} {c - 10} 0 0 1 {c + 20} {c - 104}" fill="none" stroke="#FFF6EC" stroke-width="6" stroke-linecap="round" opacity=".7"/>
</svg>
'''
    OUT.write_text(svg)


if __name__ == "__main__":
    main()
