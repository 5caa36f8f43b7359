#!/usr/bin/env python3
"""Draws the match medals: one emblem per mode on a ribboned disc, four tiers each (bronze,
silver, gold, rose), into art/atlas/Competitions/medal_<id>.svg."""
import math, os

OUT = os.path.join(os.path.dirname(__file__), "art", "atlas", "Competitions")
TIERS = [  # rim, face light, face dark, ribbon
    ("#8A5326", "#F2C08A", "#C98A4B", "#52B6F2"),
    ("#6E7A8C", "#F4F7FB", "#C9D3E0", "#3CC9A0"),
    ("#A8740E", "#FFE7A0", "#FFC23C", "#F25C93"),
    ("#96205A", "#FFD9E4", "#F25C93", "#7B4BB7"),
]
INK = "#4A2545"

def star(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.pi / 2 + i * math.pi / n
        pts.append(f"{cx + r * math.cos(a):.1f},{cy - r * math.sin(a):.1f}")
    return " ".join(pts)

EMBLEMS = {
    # the stage ladder: a star
    301: lambda: f'<polygon points="{star(64, 70, 26, 11)}" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>',
    # knockout: a lightning bolt
    311: lambda: f'<path d="M70 40 L50 74 L64 74 L56 100 L80 62 L66 62 L74 40 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>',
    # endless: a loop
    321: lambda: f'<path d="M64 70 C54 56 38 56 38 70 C38 84 54 84 64 70 C74 56 90 56 90 70 C90 84 74 84 64 70 Z" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/><path d="M64 70 C54 56 38 56 38 70 C38 84 54 84 64 70 C74 56 90 56 90 70 C90 84 74 84 64 70 Z" fill="none" stroke="{INK}" stroke-width="3"/>',
    # co-op: two hearts
    331: lambda: ''.join(f'<path d="M{x} {y+10} C{x-16} {y-2} {x-10} {y-18} {x} {y-8} C{x+10} {y-18} {x+16} {y-2} {x} {y+10} Z" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>' for x, y in ((54, 74), (74, 68))),
    # flip cards: two cards fanned
    341: lambda: f'<rect x="44" y="48" width="26" height="36" rx="5" fill="#FFFFFF" stroke="{INK}" stroke-width="3" transform="rotate(-14 57 66)"/><rect x="60" y="50" width="26" height="36" rx="5" fill="#FFFFFF" stroke="{INK}" stroke-width="3" transform="rotate(12 73 68)"/><polygon points="{star(73, 68, 8, 3.5)}" fill="#F25C93" transform="rotate(12 73 68)"/>',
}

def medal(base, tier):
    rim, light, dark, ribbon = TIERS[tier]
    pips = "".join(f'<circle cx="{64 - (tier) * 7 + i * 14}" cy="112" r="4.5" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/>' for i in range(tier + 1))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <defs>
    <radialGradient id="face" cx="0.38" cy="0.3" r="0.8"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></radialGradient>
  </defs>
  <circle cx="64" cy="74" r="45" fill="{INK}" opacity="0.25"/>
  <g>
    <path d="M40 4 L58 4 L70 40 L52 40 Z" fill="{ribbon}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
    <path d="M88 4 L70 4 L58 40 L76 40 Z" fill="{ribbon}" stroke="{INK}" stroke-width="3" stroke-linejoin="round" opacity="0.92"/>
    <circle cx="64" cy="70" r="44" fill="{rim}" stroke="{INK}" stroke-width="3"/>
    <circle cx="64" cy="70" r="36" fill="url(#face)"/>
    <path d="M36 58 A32 32 0 0 1 74 38" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="5" stroke-linecap="round"/>
    {EMBLEMS[base]()}
    {pips}
  </g>
</svg>
'''

for base in EMBLEMS:
    for tier in range(4):
        with open(os.path.join(OUT, f"medal_{base + tier}.svg"), "w") as f:
            f.write(medal(base, tier))
