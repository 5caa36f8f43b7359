#!/usr/bin/env python3
"""Writes the story's places: backgrounds wider than the screen (the stage pans across them),
with depth and props, kept soft so the characters and boxes on them read first.

Run from the repository root after changing a place:
    python3 content/story/art/places-art.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "places")
W, H = 1100, 1800

DEFS = """<defs>
<linearGradient id="sky" x2="0" y2="1"><stop stop-color="#FFC7B8"/><stop offset=".55" stop-color="#FFE6D2"/><stop offset="1" stop-color="#FFF1E2"/></linearGradient>
<linearGradient id="sea" x2="0" y2="1"><stop stop-color="#7CC3E6"/><stop offset="1" stop-color="#4E9BC9"/></linearGradient>
<linearGradient id="wall" x2="0" y2="1"><stop stop-color="#D9C3BC"/><stop offset="1" stop-color="#C8ADA6"/></linearGradient>
<linearGradient id="boards" x2="0" y2="1"><stop stop-color="#B98D72"/><stop offset="1" stop-color="#9C715A"/></linearGradient>
<linearGradient id="street" x2="0" y2="1"><stop stop-color="#E8CDB8"/><stop offset="1" stop-color="#D4B39C"/></linearGradient>
<radialGradient id="light" cx=".35" cy=".2" r=".8"><stop stop-color="#FFF6EC" stop-opacity=".75"/><stop offset="1" stop-color="#FFF6EC" stop-opacity="0"/></radialGradient>
<filter id="far" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="4"/></filter>
<filter id="soft" x="-10%" y="-10%" width="120%" height="130%" color-interpolation-filters="sRGB"><feGaussianBlur in="SourceAlpha" stdDeviation="8"/><feOffset dx="6" dy="12"/><feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 .25 0"/><feBlend in="SourceGraphic"/></filter>
<pattern id="dust" width="90" height="90" patternUnits="userSpaceOnUse"><circle cx="20" cy="30" r="2" fill="#fff" opacity=".35"/><circle cx="64" cy="70" r="1.5" fill="#fff" opacity=".3"/></pattern>
</defs>"""


def svg(name, body):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{DEFS}{body}</svg>\n')


def shop_dusty():
    b = ['<rect width="1100" height="1800" fill="url(#wall)"/>']
    # faded wallpaper stripes and a water stain
    b.append('<g opacity=".25">' + "".join(f'<rect x="{x}" y="0" width="34" height="1200" fill="#B88E98"/>' for x in range(0, 1100, 68)) + '</g>')
    b.append('<path d="M760 120 C800 180 790 260 740 300 C700 250 700 170 760 120 Z" fill="#A98A7E" opacity=".35"/>')
    # the arched sea window at the back, sky and sea outside
    b.append('<g filter="url(#soft)"><path d="M400 900 L400 420 C400 300 700 300 700 420 L700 900 Z" fill="#F3E2D6" stroke="#8E6A5C" stroke-width="10"/>'
             '<path d="M424 880 L424 430 C424 330 676 330 676 430 L676 880 Z" fill="url(#sky)"/>'
             '<rect x="424" y="700" width="252" height="180" fill="url(#sea)"/>'
             '<path d="M424 700 C480 690 560 708 676 698" stroke="#FFF6EC" stroke-width="4" fill="none" opacity=".7"/>'
             '<path d="M550 330 L550 880 M424 600 L676 600" stroke="#8E6A5C" stroke-width="8"/>'
             '<path d="M440 470 L520 400 M600 520 L660 460" stroke="#FFFFFF" stroke-width="6" opacity=".5"/></g>')
    # a crooked shelf with boxes; a rail with dust sheets over the dresses
    b.append('<g filter="url(#soft)"><rect x="60" y="560" width="280" height="20" fill="#8E6A5C" transform="rotate(-3 200 570)"/>'
             '<rect x="80" y="470" width="90" height="90" fill="#D9B48F" stroke="#9C715A" stroke-width="5"/>'
             '<rect x="180" y="500" width="120" height="62" fill="#E8C9A5" stroke="#9C715A" stroke-width="5"/></g>')
    b.append('<g filter="url(#soft)"><path d="M770 560 L1060 560" stroke="#7A5A4E" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M780 570 C800 700 790 860 760 990 L1080 990 C1050 860 1040 700 1050 570 Z" fill="#EFE7E1" stroke="#BFAFA5" stroke-width="6"/>'
             '<path d="M850 600 C860 720 850 860 830 980 M950 600 C960 760 962 880 980 980" stroke="#CFC2B8" stroke-width="6" fill="none"/></g>')
    # the floor: worn boards in perspective, a rolled rug, a broom and a box of hangers
    b.append('<path d="M0 1100 L1100 1100 L1100 1800 L0 1800 Z" fill="url(#boards)"/>')
    b.append('<g stroke="#8A624D" stroke-width="4" opacity=".6">' + "".join(
        f'<path d="M{550 + (x - 550) * 0.45} 1100 L{x} 1800"/>' for x in range(-400, 1600, 140)) + '</g>')
    b.append('<path d="M0 1100 L1100 1100" stroke="#7A5A4E" stroke-width="10"/>')
    b.append('<g filter="url(#soft)"><rect x="120" y="1180" width="300" height="70" rx="35" fill="#C96F7F" stroke="#8E3F52" stroke-width="6"/>'
             '<path d="M150 1190 L150 1240 M210 1190 L210 1240 M270 1190 L270 1240 M330 1190 L330 1240" stroke="#E8A0AC" stroke-width="6"/>'
             '<path d="M860 700 L930 1240" stroke="#A5744F" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M900 1200 C930 1190 970 1200 980 1260 L880 1270 Z" fill="#E3C07A" stroke="#9C7A3C" stroke-width="5"/>'
             '<rect x="640" y="1160" width="200" height="130" fill="#D9B48F" stroke="#9C715A" stroke-width="6"/>'
             '<path d="M660 1160 L700 1110 M720 1160 L760 1110 M780 1160 L820 1110" stroke="#7A5A4E" stroke-width="6" stroke-linecap="round"/></g>')
    b.append('<rect width="1100" height="1800" fill="url(#light)"/><rect width="1100" height="1100" fill="url(#dust)"/>')
    svg("shop_dusty", "".join(b))


def harbour():
    b = ['<rect width="1100" height="1800" fill="url(#sky)"/>']
    b.append('<g filter="url(#far)" opacity=".8"><path d="M0 640 C160 600 300 620 420 650 C560 600 760 610 1100 640 L1100 720 L0 720 Z" fill="#B9A0C9"/>'
             '<circle cx="820" cy="380" r="70" fill="#FFF1C9" opacity=".9"/></g>')
    b.append('<rect y="700" width="1100" height="260" fill="url(#sea)"/>')
    b.append('<g stroke="#E8F6FF" stroke-width="4" fill="none" opacity=".6">' + "".join(
        f'<path d="M{x} {y} c20 -8 40 -8 60 0"/>' for x, y in [(80, 760), (300, 820), (640, 780), (900, 860), (460, 900)]) + '</g>')
    b.append('<g filter="url(#soft)"><path d="M180 760 L260 760 L250 790 L190 790 Z" fill="#FFF6EC"/><path d="M220 700 L220 760 L262 752 Z" fill="#F25C93"/></g>')
    # the street of painted houses, the shop in the middle with its faded awning
    houses = [(0, "#F7C6A8"), (260, "#BFE0D6"), (760, "#F9D98B"), (960, "#C9B7E8")]
    for x, col in houses:
        b.append(f'<g filter="url(#soft)"><rect x="{x}" y="820" width="220" height="520" fill="{col}" stroke="#8E6A5C" stroke-width="6"/>'
                 f'<path d="M{x - 10} 830 L{x + 110} 740 L{x + 230} 830 Z" fill="#C7766A" stroke="#8E5048" stroke-width="6"/>'
                 f'<rect x="{x + 40}" y="900" width="60" height="90" fill="#FFF6EC" stroke="#8E6A5C" stroke-width="5"/>'
                 f'<rect x="{x + 130}" y="900" width="60" height="90" fill="#FFF6EC" stroke="#8E6A5C" stroke-width="5"/></g>')
    b.append('<g filter="url(#soft)"><rect x="470" y="760" width="300" height="600" fill="#E9D6DD" stroke="#7A5A4E" stroke-width="8"/>'
             '<path d="M450 760 L550 660 L690 660 L790 760 Z" fill="#B58A9A" stroke="#7A5A4E" stroke-width="8"/>'
             '<rect x="500" y="800" width="240" height="60" rx="10" fill="#FFF6EC" stroke="#7A5A4E" stroke-width="5"/>'
             '<path d="M520 830 L720 830" stroke="#C7A3AE" stroke-width="10" stroke-dasharray="24 12" stroke-linecap="round"/>'
             '<path d="M470 900 L770 900 L750 960 L490 960 Z" fill="#F2A7BF" opacity=".7"/>'
             '<g opacity=".6">' + "".join(f'<path d="M{x} 900 L{x + 10} 960" stroke="#FFF6EC" stroke-width="14"/>' for x in range(490, 760, 40)) + '</g>'
             '<rect x="510" y="1000" width="110" height="220" fill="#BFD8E6" stroke="#7A5A4E" stroke-width="6"/>'
             '<rect x="640" y="1000" width="90" height="340" fill="#9C715A" stroke="#7A5A4E" stroke-width="6"/>'
             '<circle cx="712" cy="1180" r="7" fill="#FFC23C"/>'
             '<path d="M520 1020 L600 1100 M540 1160 L610 1090" stroke="#8EA6B3" stroke-width="5"/>'
             '<rect x="520" y="1060" width="90" height="40" fill="#FFF6EC" transform="rotate(-8 565 1080)"/></g>')
    b.append('<path d="M0 1340 L1100 1340 L1100 1800 L0 1800 Z" fill="url(#street)"/>')
    b.append('<g stroke="#C39F87" stroke-width="4" opacity=".7">' + "".join(
        f'<path d="M{550 + (x - 550) * 0.5} 1340 L{x} 1800"/>' for x in range(-300, 1500, 120)) + "".join(
        f'<path d="M0 {y} L1100 {y}"/>' for y in (1420, 1530, 1670)) + '</g>')
    b.append('<g filter="url(#soft)"><ellipse cx="150" cy="1400" rx="70" ry="26" fill="#9C715A"/><path d="M100 1400 C90 1300 120 1250 150 1240 '
             'C190 1250 210 1300 200 1400 Z" fill="#6FAE7C" stroke="#3F7A4F" stroke-width="5"/>'
             '<rect x="880" y="1300" width="120" height="110" rx="10" fill="#D9B48F" stroke="#9C715A" stroke-width="6"/></g>')
    b.append('<rect width="1100" height="1800" fill="url(#light)"/>')
    svg("harbour", "".join(b))


def main():
    os.makedirs(OUT, exist_ok=True)
    shop_dusty()
    harbour()


if __name__ == "__main__":
    main()
