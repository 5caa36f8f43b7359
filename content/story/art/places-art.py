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
<linearGradient id="storm" x2="0" y2="1"><stop stop-color="#5D5A7E"/><stop offset=".6" stop-color="#8C8AA6"/><stop offset="1" stop-color="#A9A6BC"/></linearGradient>
<linearGradient id="dusk" x2="0" y2="1"><stop stop-color="#3B2A63"/><stop offset=".6" stop-color="#8A4E86"/><stop offset="1" stop-color="#E58C8C"/></linearGradient>
<linearGradient id="fresh" x2="0" y2="1"><stop stop-color="#FFE9E4"/><stop offset="1" stop-color="#FBD8D2"/></linearGradient>
<linearGradient id="polish" x2="0" y2="1"><stop stop-color="#D9AE8F"/><stop offset="1" stop-color="#C49274"/></linearGradient>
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


def harbour_parts(sky="url(#sky)"):
    b = [f'<rect width="1100" height="1800" fill="{sky}"/>']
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
    return b


def harbour():
    b = harbour_parts()
    b.append('<rect width="1100" height="1800" fill="url(#light)"/>')
    svg("harbour", "".join(b))


def harbour_storm():
    """The same street under a storm: a bruised sky, a dim wash over everything, slanting rain."""
    b = harbour_parts("url(#storm)")
    b.append('<rect width="1100" height="1800" fill="#3E3A5E" opacity=".38"/>')
    b.append('<g filter="url(#far)" opacity=".85">' + "".join(
        f'<ellipse cx="{x}" cy="{y}" rx="{r * 1.6}" ry="{r}" fill="#6E6A8E"/>' for x, y, r in
        [(120, 260, 90), (380, 200, 110), (700, 250, 120), (980, 190, 100), (560, 380, 90)]) + '</g>')
    b.append('<path d="M760 150 L700 330 L760 320 L690 520" stroke="#FFF1C9" stroke-width="10" fill="none" stroke-linejoin="round" opacity=".9"/>')
    b.append('<g stroke="#DCE6F5" stroke-width="4" stroke-linecap="round" opacity=".55">' + "".join(
        f'<path d="M{x} {y} l-30 90"/>' for x in range(20, 1140, 70) for y in range((x * 7) % 180, 1800, 260)) + '</g>')
    b.append('<g fill="#B9C9DE" opacity=".5">' + "".join(
        f'<ellipse cx="{x}" cy="{y}" rx="46" ry="8"/>' for x, y in [(160, 1480), (420, 1610), (760, 1520), (980, 1690), (300, 1740)]) + '</g>')
    svg("harbour_storm", "".join(b))


def harbour_night():
    """Festival night on the street: a deep evening sky, strings of lanterns and bunting, warm windows."""
    b = harbour_parts("url(#dusk)")
    b.append('<rect width="1100" height="1800" fill="#2E1F4A" opacity=".32"/>')
    b.append('<g fill="#FFF6EC">' + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" opacity=".8"/>' for x, y, r in
             [(90, 120, 4), (240, 220, 3), (420, 90, 5), (610, 170, 3), (930, 110, 4), (1040, 260, 3), (330, 330, 3)]) + '</g>')
    colours = ["#F25C93", "#FFC23C", "#7CC3E6", "#9FE0B5", "#C9B7E8"]
    for y0, sag in ((690, 80), (1180, 60)):
        b.append(f'<path d="M0 {y0} Q550 {y0 + sag * 2} 1100 {y0}" stroke="#5A3A55" stroke-width="5" fill="none"/>')
        for i, x in enumerate(range(40, 1100, 90)):
            t = x / 1100
            y = y0 + sag * 4 * t * (1 - t)
            c = colours[i % len(colours)]
            b.append(f'<g><circle cx="{x}" cy="{y + 30}" r="44" fill="{c}" opacity=".25"/>'
                     f'<rect x="{x - 20}" y="{y + 6}" width="40" height="50" rx="16" fill="{c}" stroke="#5A3A55" stroke-width="4"/>'
                     f'<path d="M{x - 12} {y + 31} L{x + 12} {y + 31}" stroke="#FFF6EC" stroke-width="3" opacity=".7"/></g>')
    b.append('<g fill="#FFD98A" opacity=".75">' + "".join(
        f'<rect x="{x}" y="902" width="56" height="86"/>' for x in (42, 132, 302, 392, 802, 892, 1002)) + '</g>')
    b.append('<rect width="1100" height="1800" fill="url(#light)" opacity=".5"/>')
    svg("harbour_night", "".join(b))


def shop_bright():
    """Rosa's boutique restored: fresh paint, a clear window, dresses on the rail, flowers and a mirror."""
    b = ['<rect width="1100" height="1800" fill="url(#fresh)"/>']
    b.append('<g opacity=".18">' + "".join(f'<rect x="{x}" y="0" width="34" height="1200" fill="#F25C93"/>' for x in range(0, 1100, 68)) + '</g>')
    b.append('<g filter="url(#soft)"><path d="M400 900 L400 420 C400 300 700 300 700 420 L700 900 Z" fill="#FFF6EC" stroke="#B58A9A" stroke-width="10"/>'
             '<path d="M424 880 L424 430 C424 330 676 330 676 430 L676 880 Z" fill="url(#sky)"/>'
             '<rect x="424" y="700" width="252" height="180" fill="url(#sea)"/>'
             '<path d="M550 330 L550 880 M424 600 L676 600" stroke="#B58A9A" stroke-width="8"/>'
             '<path d="M440 470 L520 400 M600 520 L660 460" stroke="#FFFFFF" stroke-width="6" opacity=".7"/></g>')
    # a straight shelf with hat boxes and a vase of flowers
    b.append('<g filter="url(#soft)"><rect x="60" y="560" width="280" height="20" rx="6" fill="#B58A9A"/>'
             '<rect x="80" y="470" width="90" height="90" rx="12" fill="#F2A7BF" stroke="#B5657E" stroke-width="5"/>'
             '<path d="M80 500 L170 500" stroke="#FFF6EC" stroke-width="8"/>'
             '<path d="M230 560 L220 500 L290 500 L280 560 Z" fill="#7CC3E6" stroke="#4E7FA0" stroke-width="5"/>'
             + "".join(f'<circle cx="{x}" cy="{y}" r="18" fill="{c}" stroke="#B5657E" stroke-width="3"/>' for x, y, c in
                       [(235, 470, "#FFC23C"), (262, 452, "#F25C93"), (288, 474, "#FFF6EC")]) + '</g>')
    # the rail with three dresses, no dust sheets any more
    b.append('<g filter="url(#soft)"><path d="M760 560 L1070 560" stroke="#B58A9A" stroke-width="12" stroke-linecap="round"/>')
    for x, c in ((790, "#F25C93"), (890, "#7CC3E6"), (990, "#FFC23C")):
        b.append(f'<path d="M{x + 30} 560 L{x + 30} 590 M{x} 600 L{x + 60} 600 L{x + 90} 900 L{x - 30} 900 Z" fill="{c}" stroke="#7A5A4E" stroke-width="5"/>')
    b.append('</g>')
    # polished floor, a round rug and a standing mirror
    b.append('<path d="M0 1100 L1100 1100 L1100 1800 L0 1800 Z" fill="url(#polish)"/>')
    b.append('<g stroke="#B98D72" stroke-width="4" opacity=".5">' + "".join(
        f'<path d="M{550 + (x - 550) * 0.45} 1100 L{x} 1800"/>' for x in range(-400, 1600, 140)) + '</g>')
    b.append('<path d="M0 1100 L1100 1100" stroke="#B58A9A" stroke-width="10"/>')
    b.append('<g filter="url(#soft)"><ellipse cx="550" cy="1420" rx="360" ry="110" fill="#F2A7BF" stroke="#C96F7F" stroke-width="6"/>'
             '<ellipse cx="550" cy="1420" rx="270" ry="76" fill="none" stroke="#FFF6EC" stroke-width="6" opacity=".7"/>'
             '<rect x="120" y="720" width="170" height="420" rx="85" fill="#E6F3FA" stroke="#E0A63A" stroke-width="12"/>'
             '<path d="M160 800 L230 760 M160 880 L250 820" stroke="#FFFFFF" stroke-width="8" opacity=".8"/>'
             '<path d="M150 1140 L130 1200 M260 1140 L280 1200" stroke="#E0A63A" stroke-width="10" stroke-linecap="round"/></g>')
    b.append('<rect width="1100" height="1800" fill="url(#light)"/>')
    svg("shop_bright", "".join(b))


def main():
    os.makedirs(OUT, exist_ok=True)
    shop_dusty()
    shop_bright()
    harbour()
    harbour_storm()
    harbour_night()


if __name__ == "__main__":
    main()
