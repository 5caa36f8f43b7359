#!/usr/bin/env python3
"""Draws the player avatars "PlayerIcon/Icon1" ... "Icon27" from one portrait and a palette: the
backdrop, the top, the hair and the skin. The first four are the ones a player can pick (the
"PlayerIcon" table); all of them stand for other players: leaderboard bots, matchmaking
placeholders and recorded rivals. Run from the repository root; it rewrites the SVGs it owns."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ATLAS = os.path.join(HERE, "atlas", "PlayerIcon")
COUNT = 27

PORTRAIT = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <defs>
    <radialGradient id="bg" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{bg_light}"/><stop offset="1" stop-color="{bg}"/></radialGradient>
    <clipPath id="round"><circle cx="100" cy="100" r="92"/></clipPath>
  </defs>
  <circle cx="100" cy="100" r="96" fill="#4A2545"/>
  <circle cx="100" cy="100" r="92" fill="url(#bg)"/>
  <g clip-path="url(#round)">
    <path d="M40 210 C44 160 70 142 100 142 C130 142 156 160 160 210 Z" fill="{top}" stroke="#4A2545" stroke-width="5"/>
    <path d="M86 128 L86 148 C92 156 108 156 114 148 L114 128 Z" fill="{neck}" stroke="#4A2545" stroke-width="4"/>
    <path d="M52 98 C48 52 76 32 104 34 C136 36 156 60 150 104 C148 124 154 140 160 150 C140 150 128 136 126 118 L76 118 C72 136 60 150 40 150 C48 138 54 120 52 98 Z" fill="{hair}" stroke="#4A2545" stroke-width="5"/>
    <ellipse cx="100" cy="96" rx="36" ry="40" fill="{skin}" stroke="#4A2545" stroke-width="5"/>
    <path d="M64 86 C74 56 110 50 138 72 C122 70 98 72 82 64 C78 74 72 80 64 86 Z" fill="{hair}" stroke="#4A2545" stroke-width="4" stroke-linejoin="round"/>
    <path d="M80 58 C92 50 108 50 118 56" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="5" stroke-linecap="round"/>
    <ellipse cx="86" cy="98" rx="5" ry="7" fill="#4A2545"/>
    <ellipse cx="114" cy="98" rx="5" ry="7" fill="#4A2545"/>
    <circle cx="84" cy="95" r="2" fill="#FFFFFF"/>
    <circle cx="112" cy="95" r="2" fill="#FFFFFF"/>
    <ellipse cx="76" cy="112" rx="7" ry="4" fill="#F25C93" fill-opacity="0.45"/>
    <ellipse cx="124" cy="112" rx="7" ry="4" fill="#F25C93" fill-opacity="0.45"/>
    <path d="M90 118 C96 124 104 124 110 118" fill="none" stroke="#4A2545" stroke-width="4" stroke-linecap="round"/>
  </g>
  <ellipse cx="70" cy="50" rx="26" ry="12" fill="#FFFFFF" fill-opacity="0.25" transform="rotate(-30 70 50)"/>
</svg>
"""

# (light, deep) backdrop pairs from the interface palette.
BACKDROPS = [("#FFE39A", "#FFC23C"), ("#B8F0DC", "#3CC9A0"), ("#C6E8FF", "#52B6F2"), ("#E3D2FF", "#7B4BB7"),
             ("#FFD0E0", "#F25C93"), ("#FFD3CC", "#FF6B5E")]
TOPS = ["#F25C93", "#7B4BB7", "#FF6B5E", "#3CC9A0", "#52B6F2", "#FFC23C", "#FFF6EC"]
HAIR = ["#B5522E", "#3A2A2A", "#E8A33C", "#6B3A2A", "#C9C3CF", "#D9573B", "#8A4FBF"]
# (face, neck) tones.
SKINS = [("#FAC9A6", "#F2B48C"), ("#E8B08A", "#D89A72"), ("#C98A5E", "#B57648"), ("#8D5A3C", "#7A4A30"),
         ("#F7D7C2", "#EDC0A6")]

# The four a player can pick, as they have always looked.
PICKABLE = [
    (BACKDROPS[0], "#F25C93", "#B5522E", SKINS[0]),
    (BACKDROPS[1], "#7B4BB7", "#3A2A2A", SKINS[0]),
    (BACKDROPS[2], "#FF6B5E", "#E8A33C", SKINS[0]),
    (BACKDROPS[3], "#3CC9A0", "#6B3A2A", SKINS[0]),
]


def palette(n):
    """Avatar n (1-based): the pickable four, then the others stepping through each list at its
    own pace, so neighbours differ in every part and no top matches its backdrop."""
    if n <= len(PICKABLE):
        return PICKABLE[n - 1]
    k = n - len(PICKABLE) - 1
    backdrop = BACKDROPS[(k + 4) % len(BACKDROPS)]
    top = TOPS[(k * 3 + 1) % len(TOPS)]
    if top == backdrop[1]:
        top = TOPS[(k * 3 + 2) % len(TOPS)]
    return backdrop, top, HAIR[(k * 2 + 1) % len(HAIR)], SKINS[(k + 1) % len(SKINS)]


def main():
    for n in range(1, COUNT + 1):
        (bg_light, bg), top, hair, (skin, neck) = palette(n)
        svg = PORTRAIT.format(bg_light=bg_light, bg=bg, top=top, hair=hair, skin=skin, neck=neck)
        with open(os.path.join(ATLAS, "Icon%d.svg" % n), "w") as f:
            f.write(svg)
    print("wrote %d avatars" % COUNT)


if __name__ == "__main__":
    main()
