#!/usr/bin/env python3
"""Writes the episode covers of the story catalog (atlas "LegendCatalog"): a crop of the episode's
place with its cast in front, from the same shapes the places and the cast are drawn from.

Run from the repository root after changing a place, a character or a cover:
    python3 content/story/art/covers-art.py
"""
import importlib.util
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "atlas", "LegendCatalog")
W, H = 640, 300


def load(name):
    spec = importlib.util.spec_from_file_location(name.replace("-", "_"), os.path.join(HERE, name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


places = load("places-art")
cast = load("cast-art")


def inner(svg_text):
    """The drawing of an SVG document without its outer element, defs kept."""
    return re.sub(r"^<svg[^>]*>", "", svg_text.strip()).removesuffix("</svg>")


def place_svg(name):
    captured = {}
    original = places.svg
    places.svg = lambda n, body: captured.setdefault(n, body)
    getattr(places, name)()
    places.svg = original
    return places.DEFS + captured[name]


def figure_svg(who, status):
    c = cast.CAST[who]
    return (f'{cast.hair_back(c)}{cast.body(c)}<g transform="rotate(4 300 310)">{cast.face(c, status)}{cast.hair_front(c)}</g>')


COVERS = {
    # episode: place, the crop (x, y, width of the place shown), cast (who, status, x, scale)
    "e1": ("harbour", (150, 560, 800), [("pippa", "laugh", 150, 0.36), ("nell", "normal", 330, 0.4)]),
    "e2": ("shop_dusty", (150, 300, 800), [("theo", "laugh", 120, 0.38), ("nell", "surprised", 350, 0.4)]),
    "e3": ("harbour", (150, 560, 800), [("vex", "laugh", 130, 0.38), ("nell", "surprised", 350, 0.4)]),
    "e4": ("harbour_storm", (150, 560, 800), [("vex", "sad", 130, 0.38), ("nell", "surprised", 350, 0.4)]),
    "e5": ("harbour_night", (150, 560, 800), [("pippa", "laugh", 120, 0.36), ("nell", "laugh", 340, 0.4)]),
    "e6": ("shop_bright", (150, 300, 800), [("theo", "laugh", 40, 0.36), ("vex", "laugh", 200, 0.36), ("nell", "laugh", 370, 0.4)]),
    "e7": ("harbour_night", (150, 120, 800), [("nell", "surprised", 240, 0.4)]),
}


def cover(name, place, crop, people):
    x, y, w = crop
    h = w * H / W
    figures = "".join(
        f'<g transform="translate({fx} {40}) scale({s})">{figure_svg(who, status)}</g>' for who, status, fx, s in people)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
           '<defs><clipPath id="card"><rect width="640" height="300" rx="26"/></clipPath>'
           '<linearGradient id="foot" x2="0" y2="1"><stop offset=".55" stop-color="#4A2545" stop-opacity="0"/>'
           '<stop offset="1" stop-color="#4A2545" stop-opacity=".45"/></linearGradient></defs>'
           '<g clip-path="url(#card)">'
           f'<svg x="0" y="0" width="{W}" height="{H}" viewBox="{x} {y} {w} {h}" preserveAspectRatio="xMidYMid slice">{place_svg(place)}</svg>'
           f'{figures}<rect width="640" height="300" fill="url(#foot)"/></g>'
           '<rect x="3" y="3" width="634" height="294" rx="24" fill="none" stroke="#FFF6EC" stroke-width="6"/></svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (place, crop, people) in COVERS.items():
        cover(name, place, crop, people)


if __name__ == "__main__":
    main()
