#!/usr/bin/env python3
"""Writes the pictures of the road into and out of a level: booster icons and packs, the heads-up
display's pause button and moves counter, the dialogs' headers and panels, the level map's pages,
nodes and avatar marker, and the cheer and gift-box rigs.

It draws with the board's own shapes and drawing functions (match3-art.py beside it), so a booster icon is the
very special it drops on the board. Run from the repository root after changing a shape or colour:
    python3 content/match3/art/match3-flow-art.py
(its words need fontTools, Debian's python3-fonttools).
"""
import importlib.util
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("board_art", os.path.join(HERE, "match3-art.py"))
B = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(B)

ROOT = B.ROOT
ATLAS = os.path.join(HERE, "atlas")
ITEM = os.path.join(ROOT, "content", "store", "art", "atlas", "Item")
GENERAL = B.GENERAL
MAP = os.path.join(HERE, "map")

INK = "#4A2545"
CREAM = "#FFF6EC"
svg, write, solid, radial, linear, sparkle, star_points = B.svg, B.write, B.solid, B.radial, B.linear, B.sparkle, B.star_points


def folder(name):
    return os.path.join(ATLAS, name)


def inner(text, prefix):
    """The drawing of a whole picture with its ids made unique, and its size."""
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}-{m.group(1)}"', text)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}-{m.group(1)})', body)
    m = re.match(r'<svg [^>]*width="([\d.]+)" height="([\d.]+)"[^>]*>', body)
    return body[m.end():body.rindex("</svg>")], (float(m.group(1)), float(m.group(2)))


_uses = [0]


def place(text, cx, cy, scale=1.0, turn=0.0):
    """A whole picture drawn centred on (cx, cy), scaled and turned."""
    _uses[0] += 1
    body, (w, h) = inner(text, f"u{_uses[0]}")
    return (f'<g transform="translate({cx:g} {cy:g}) rotate({turn:g}) scale({scale:g}) translate({-w / 2:g} {-h / 2:g})">'
            f'{body}</g>')


def page(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{B.SHADOW}{B.GLOSS}{defs}</defs>{body}</svg>\n')


def slice_file(path_folder, name, border):
    with open(os.path.join(path_folder, name + ".slice"), "w") as f:
        f.write(" ".join(str(v) for v in border) + "\n")


def text_path(text, size, x, y, face=("#FFFFFF", "#FFF6EC", "#FFE2EC"), ink=INK, anchor="middle", tag="t"):
    """A line of Nunito ExtraBold drawn as outlines: a dark rim, the face, a glint."""
    _, width = B.word_path(text, size)
    x0 = x - width / 2 if anchor == "middle" else x
    d, _ = B.word_path(text, size, x0, y)
    grad = (f'<linearGradient id="{tag}" x2="0" y2="1"><stop stop-color="{face[0]}"/><stop offset=".5" stop-color="{face[1]}"/>'
            f'<stop offset="1" stop-color="{face[2]}"/></linearGradient>')
    return (f'<defs>{grad}</defs><path d="{d}" fill="{ink}" stroke="{ink}" stroke-width="{size * .22:.1f}" stroke-linejoin="round" transform="translate(0 {size * .06:.1f})"/>'
            f'<path d="{d}" fill="url(#{tag})" stroke="{ink}" stroke-width="{size * .13:.1f}" stroke-linejoin="round" paint-order="stroke"/>')


# ---------------------------------------------------------------------------------------------
# Booster icons, one per item, drawn from the specials they put on the board.

CELL = B.CELL


def clock_badge(x=98, y=98, r=22):
    return (f'<g filter="url(#shadow)"><circle cx="{x}" cy="{y}" r="{r}" fill="url(#clockface)" stroke="#3D1D70" stroke-width="4"/>'
            f'<circle cx="{x}" cy="{y}" r="{r - 6}" fill="{CREAM}" stroke="#7B4BB7" stroke-width="2"/>'
            f'<path d="M{x} {y - r + 9}V{y}L{x + 8} {y + 6}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="{x}" cy="{y}" r="2.5" fill="#F25C93"/></g>')


CLOCK_DEFS = radial("clockface", "#C9A6F2", "#7B4BB7", "#4A2E7A")


def refresh_art():
    """Two arrows chasing round, with three candies tumbling between them."""
    arrows = ('<path d="M30 58A36 36 0 0 1 92 36" fill="none" stroke="#0E6E5C" stroke-width="18" stroke-linecap="round"/>'
              '<path d="M30 58A36 36 0 0 1 92 36" fill="none" stroke="url(#mintband)" stroke-width="10" stroke-linecap="round"/>'
              '<path d="M98 70A36 36 0 0 1 36 92" fill="none" stroke="#1B559E" stroke-width="18" stroke-linecap="round"/>'
              '<path d="M98 70A36 36 0 0 1 36 92" fill="none" stroke="url(#skyband)" stroke-width="10" stroke-linecap="round"/>'
              '<path d="M80 16L112 36L82 56Z" fill="url(#mintband)" stroke="#0E6E5C" stroke-width="4" stroke-linejoin="round"/>'
              '<path d="M48 112L16 92L46 72Z" fill="url(#skyband)" stroke="#1B559E" stroke-width="4" stroke-linejoin="round"/>'
              '<path d="M36 52A30 30 0 0 1 62 30" fill="none" stroke="#fff" stroke-width="3.5" stroke-linecap="round" opacity=".8"/>')
    candies = (place(B.candy("Red"), 50, 66, .3, -12) + place(B.candy("Yellow"), 76, 56, .3, 10)
               + place(B.candy("Blue"), 66, 80, .28, 4))
    return arrows + candies


REFRESH_DEFS = (linear("mintband", "#A6F5D0", "#3CC9A0", "#1E9C7A") + linear("skyband", "#BDE6FF", "#52B6F2", "#2A84CC"))


def step_art(moves):
    """A mint move token with the number of extra moves on it."""
    ring = ('<circle cx="64" cy="66" r="50" fill="#0E6E5C"/>'
            '<circle cx="64" cy="62" r="50" fill="url(#token)" stroke="#0E6E5C" stroke-width="4"/>'
            '<circle cx="64" cy="62" r="39" fill="none" stroke="#A6F5D0" stroke-width="3" stroke-dasharray="6 5" opacity=".9"/>'
            '<path d="M28 46Q38 22 62 18" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".6"/>')
    label = text_path(f"+{moves}", 54, 64, 82, face=("#FFFFFF", "#FFF6EC", "#FFE2C8"), ink="#0E5A4A", tag=f"step{moves}")
    return ring + label + sparkle(100, 28, 8)


STEP_DEFS = radial("token", "#B8F7DE", "#3CC9A0", "#1E9C7A")


def line_band(vertical, strong=False):
    """The streak a line rocket leaves across a whole row: arrows out to both ends."""
    band = (f'<path d="M8 64H120" stroke="#FFC23C" stroke-width="{30 if strong else 26}" stroke-linecap="round" opacity="{.8 if strong else .35}"/>'
            f'<path d="M14 64H114" stroke="#FFF6A8" stroke-width="{14 if strong else 10}" stroke-linecap="round" opacity=".9"/>'
            '<path d="M4 64L22 48V80Z M124 64L106 48V80Z" fill="#FFC23C" stroke="#8A4A08" stroke-width="3.5" stroke-linejoin="round"/>')
    return f'<g transform="rotate({90 if vertical else 0} 64 64)">{band}</g>'


def booster_pictures():
    """Item id -> (defs, body) of the 128 x 128 icon."""
    rocket_h, rocket_v = B.rocket(False), B.rocket(True)
    bomb, firework, rainbow = B.bomb(), B.firework(), B.rainbow()
    p = {}
    p[4] = ("", place(B.hammer_part(), 66, 62, 1.05))
    p[5] = (REFRESH_DEFS, refresh_art())
    p[6] = ("", line_band(False, True) + line_band(True, True) + place(bomb, 64, 66, .7))
    p[7] = ("", '<path d="M20 96Q64 122 108 96" fill="none" stroke="#4A2545" stroke-width="9" stroke-linecap="round"/>'
                '<path d="M20 96Q64 122 108 96" fill="none" stroke="#FFC23C" stroke-width="4" stroke-linecap="round"/>'
                '<path d="M96 84L112 96L94 106Z M32 84L16 96L34 106Z" fill="#FFC23C" stroke="#4A2545" stroke-width="3.5" stroke-linejoin="round"/>'
                + place(B.candy("Purple"), 30, 80, .36) + place(B.candy("Green"), 98, 80, .36) + place(B.hand_part(False), 64, 50, .8))
    p[8] = ("", place(firework, 34, 70, .62, -22) + place(firework, 94, 70, .62, 22) + place(firework, 64, 60, .72))
    p[9] = ("", place(rainbow, 64, 64, 1.0))
    p[10] = ("", place(rocket_v, 44, 62, .82, -14) + place(bomb, 76, 72, .78))
    p[11] = ("", place(rocket_h, 64, 64, 1.0))
    p[12] = ("", place(rocket_v, 64, 64, 1.0))
    p[13] = ("", place(bomb, 64, 64, 1.0))
    p[14] = ("", place(firework, 64, 64, 1.0))
    p[15] = (STEP_DEFS, step_art(5))
    p[16] = (STEP_DEFS, step_art(3))
    p[17] = ("", line_band(False) + place(rocket_h, 64, 64, .85))
    p[18] = ("", line_band(True) + place(rocket_v, 64, 64, .85))
    for timed, base in ((102, 8), (103, 9), (104, 10), (105, 14), (106, 15)):
        defs, body = p[base]
        p[timed] = (defs + CLOCK_DEFS, f'<g transform="translate(58 58) scale(.9) translate(-64 -64)">{body}</g>' + clock_badge())
    return p


def booster_icons():
    for item, (defs, body) in booster_pictures().items():
        write(ITEM, f"booster_{item}", svg(CELL, CELL, defs, body))


# The outer purchase dialog's pack: the booster three times over, in an open gift box.

def pack_picture(defs, body):
    w, h = 220, 190
    box = ('<path d="M30 104H190L180 176Q179 182 172 182H48Q41 182 40 176Z" fill="url(#pbox)" stroke="#7E1746" stroke-width="5" stroke-linejoin="round"/>'
           '<path d="M96 104H124V182H96Z" fill="url(#pribbon)" stroke="#8A4A08" stroke-width="4"/>'
           '<path d="M22 92H198Q204 92 204 98V108Q204 114 198 114H22Q16 114 16 108V98Q16 92 22 92Z" fill="url(#plid)" stroke="#7E1746" stroke-width="5"/>'
           '<path d="M94 92H126V114H94Z" fill="url(#pribbon)" stroke="#8A4A08" stroke-width="4"/>'
           '<path d="M44 124Q46 160 56 172" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".45"/>'
           '<path d="M28 98H88" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".6"/>')
    pdefs = (linear("pbox", "#FF9DC0", "#F25C93", "#C93A75") + linear("plid", "#FFB8D2", "#F77AA8", "#D94D84")
             + linear("pribbon", "#FFF3A8", "#FFC23C", "#E8901A"))
    glow = '<ellipse cx="110" cy="80" rx="96" ry="60" fill="url(#pglow)"/>'
    pdefs += '<radialGradient id="pglow"><stop stop-color="#FFF6A8" stop-opacity=".9"/><stop offset="1" stop-color="#FFF6A8" stop-opacity="0"/></radialGradient>'
    one = svg(CELL, CELL, defs, body)
    items = place(one, 62, 66, .62, -16) + place(one, 158, 66, .62, 16) + place(one, 110, 54, .74)
    return page(w, h, f'{glow}<g filter="url(#shadow)">{items}{box}</g>' + sparkle(196, 40, 9) + sparkle(22, 56, 6), pdefs)


def pack_pictures():
    pics = booster_pictures()
    for item in (8, 9, 10, 14, 102, 103, 104, 105):
        write(folder("PurchasePack"), f"booster_{item}", pack_picture(*pics[item]))


# ---------------------------------------------------------------------------------------------
# The heads-up display's pause button and moves counter.

def pause_button():
    defs = radial("face", "#C9ECFF", "#52B6F2", "#2A84CC", cx=".38", cy=".3", r=".8")
    body = ('<circle cx="48" cy="52" r="42" fill="#1B559E"/>'
            '<circle cx="48" cy="48" r="42" fill="url(#face)" stroke="#1B559E" stroke-width="4"/>'
            '<path d="M20 38Q28 16 50 12" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".65"/>'
            '<rect x="32" y="28" width="12" height="40" rx="5" fill="#fff" stroke="#1B559E" stroke-width="3.5"/>'
            '<rect x="52" y="28" width="12" height="40" rx="5" fill="#fff" stroke="#1B559E" stroke-width="3.5"/>')
    return svg(96, 96, defs, f'<g filter="url(#shadow)">{body}</g>')


def moves_ring():
    """The counter's ring, drawn light so the difficulty's tint colours it."""
    defs = ('<linearGradient id="ringface" x2="0" y2="1"><stop stop-color="#FFFFFF"/><stop offset="1" stop-color="#C8C8C8"/></linearGradient>')
    body = ('<circle cx="90" cy="94" r="82" fill="#5A5A5A"/>'
            '<circle cx="90" cy="90" r="82" fill="url(#ringface)" stroke="#4A4A4A" stroke-width="4"/>'
            '<circle cx="90" cy="90" r="66" fill="#7A7A7A"/>'
            '<path d="M30 70Q42 26 88 18" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity=".8"/>')
    return svg(180, 180, defs, f'<g filter="url(#shadow)">{body}</g>')


def moves_face():
    defs = radial("disc", "#FFFFFF", "#FFF6EC", "#FFE2D2", cx=".4", cy=".3", r=".8")
    body = ('<circle cx="66" cy="66" r="62" fill="url(#disc)" stroke="#E8C8C0" stroke-width="3"/>'
            '<path d="M24 52Q34 20 66 14" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>')
    return svg(132, 132, defs, body)


def moves_label():
    defs = linear("tag", "#A77BE6", "#7B4BB7", "#5A3296")
    body = ('<rect x="4" y="7" width="112" height="34" rx="17" fill="#3D1D70"/>'
            '<rect x="4" y="3" width="112" height="34" rx="17" fill="url(#tag)" stroke="#3D1D70" stroke-width="3"/>'
            '<path d="M18 11H102" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".5"/>')
    return svg(120, 44, defs, body)


def hud_pieces():
    game = folder("PuzzleGame")
    write(game, "btn_pause", pause_button())
    write(game, "moves_ring", moves_ring())
    write(game, "moves_face", moves_face())
    write(game, "moves_label", moves_label())
    slice_file(game, "moves_label", (22, 10, 22, 10))


# ---------------------------------------------------------------------------------------------
# Dialog pieces: ribbons, banners, panels, the quit dialog's icons, locks.

DIFF = {"normal": ("#FF9DC0", "#F25C93", "#C93A75", "#7E1746"),
        "hard": ("#FF9E92", "#FF6B5E", "#D94338", "#7A1A12"),
        "superhard": ("#C9A6F2", "#9A5FE0", "#6A35B0", "#3D1D70")}


def ribbon(w, h, tint, tails=True):
    """A ribbon for a title: an arched face between two folded tails, lit from the top left; the
    title's text is laid over it by the form."""
    light, mid, dark, ink = tint
    defs = linear("band", light, mid, dark) + linear("tail", mid, dark, ink)
    arch = 0.16 * h
    top, bottom = arch + 6, h - 6
    body = ""
    if tails:
        ty0, ty1 = top + 0.12 * h, bottom
        body += (f'<path d="M6 {ty0:g}H70V{ty1:g}H6L28 {(ty0 + ty1) / 2:g}Z" fill="url(#tail)" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<path d="M{w - 6} {ty0:g}H{w - 70}V{ty1:g}H{w - 6}L{w - 28} {(ty0 + ty1) / 2:g}Z" fill="url(#tail)" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<path d="M48 {ty1 - 16:g}L70 {ty1:g}V{ty1 - 20:g}Z M{w - 48} {ty1 - 16:g}L{w - 70} {ty1:g}V{ty1 - 20:g}Z" fill="{ink}"/>')
    x0, x1 = (48, w - 48) if tails else (6, w - 6)
    band_h = bottom - 14 - top
    body += (f'<path d="M{x0} {top:g}Q{w / 2} {top - 2 * arch:g} {x1} {top:g}V{top + band_h:g}Q{w / 2} {top + band_h - 2 * arch:g} {x0} {top + band_h:g}Z" fill="url(#band)" stroke="{ink}" stroke-width="4.5" stroke-linejoin="round"/>'
             f'<path d="M{x0 + 16} {top + 9:g}Q{w / 2} {top - 2 * arch + 9:g} {x1 - 16} {top + 9:g}" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".55"/>'
             f'<path d="M{x0 + 12} {top + band_h - 9:g}Q{w / 2} {top + band_h - 2 * arch - 9:g} {x1 - 12} {top + band_h - 9:g}" fill="none" stroke="{light}" stroke-width="3" stroke-dasharray="9 7" opacity=".9"/>')
    return svg(w, h, defs, f'<g filter="url(#shadow)">{body}</g>')


def flat_ribbon(w, h, tint):
    """A straight title band that nine-slices: the banner's and goal dialog's title."""
    light, mid, dark, ink = tint
    defs = linear("band", light, mid, dark)
    body = (f'<rect x="6" y="8" width="{w - 12}" height="{h - 16}" rx="{(h - 16) / 2:g}" fill="{ink}"/>'
            f'<rect x="6" y="4" width="{w - 12}" height="{h - 16}" rx="{(h - 16) / 2:g}" fill="url(#band)" stroke="{ink}" stroke-width="4"/>'
            f'<path d="M{h / 2:g} 14H{w - h / 2:g}" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".5"/>'
            f'<rect x="14" y="12" width="{w - 28}" height="{h - 32}" rx="{(h - 32) / 2:g}" fill="none" stroke="{light}" stroke-width="2.5" stroke-dasharray="8 6" opacity=".9"/>')
    return svg(w, h, defs, f'<g filter="url(#shadow)">{body}</g>')


def panel(w, h, face, ink, rim=None, r=36, inset=False):
    """A rounded panel: lip, face, gloss; `rim` adds a coloured outer band (a dialog body)."""
    top, bottom = face
    defs = f'<linearGradient id="pface" x2="0" y2="1"><stop stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'
    if inset:
        body = (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{r}" fill="url(#pface)" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M{r} 9H{w - r}" stroke="{ink}" stroke-width="5" stroke-linecap="round" opacity=".18"/>')
        return svg(w, h, defs, body)
    body = ""
    if rim:
        rl, rm, rd = rim
        defs += linear("rim", rl, rm, rd)
        body += (f'<rect x="6" y="12" width="{w - 12}" height="{h - 18}" rx="{r + 8}" fill="{ink}"/>'
                 f'<rect x="6" y="6" width="{w - 12}" height="{h - 18}" rx="{r + 8}" fill="url(#rim)" stroke="{ink}" stroke-width="5"/>'
                 f'<path d="M{r + 10} 14H{w - r - 10}" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".5"/>')
        body += (f'<rect x="22" y="22" width="{w - 44}" height="{h - 50}" rx="{r}" fill="url(#pface)" stroke="{ink}" stroke-width="3"/>'
                 f'<rect x="32" y="32" width="{w - 64}" height="{h - 70}" rx="{r - 8}" fill="none" stroke="{rl}" stroke-width="3" stroke-dasharray="10 8" opacity=".8"/>')
    else:
        body += (f'<rect x="6" y="12" width="{w - 12}" height="{h - 18}" rx="{r}" fill="{ink}" opacity=".45"/>'
                 f'<rect x="6" y="6" width="{w - 12}" height="{h - 18}" rx="{r}" fill="url(#pface)" stroke="{ink}" stroke-width="4"/>'
                 f'<path d="M{r} 16H{w - r}" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".8"/>')
    return svg(w, h, defs, body)


def heart_icon(cracked):
    defs = radial("face", "#FFA0A6", "#F7334F", "#C80F3C")
    heart = '<path d="M80 140C36 112 12 84 14 54C16 30 34 18 52 18C64 18 74 24 80 36C86 24 96 18 108 18C126 18 144 30 146 54C148 84 124 112 80 140Z"/>'
    crack = ('<path d="M82 36L72 62L90 78L74 100L84 122" fill="none" stroke="#730A2A" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"/>'
             '<path d="M82 36L72 62L90 78L74 100L84 122" fill="none" stroke="#FFD9E4" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"/>') if cracked else ""
    gloss = '<path d="M30 54C30 40 40 32 50 32" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" opacity=".7"/>'
    return svg(160, 160, defs, f'<g filter="url(#shadow)">{solid(heart, "url(#face)", "#730A2A", width=5)}{crack}{gloss}</g>')


def ticket_icon(coop):
    face = ("#BDE6FF", "#52B6F2", "#2A84CC") if coop else ("#FFF3A8", "#FFC23C", "#E8901A")
    ink = "#1B559E" if coop else "#8A4A08"
    defs = linear("face", *face)
    shape = ('<path d="M22 42H138Q146 42 146 50V66A14 14 0 0 0 146 94V110Q146 118 138 118H22Q14 118 14 110V94A14 14 0 0 0 14 66V50Q14 42 22 42Z"/>')
    tear = (f'<path d="M80 46V114" stroke="{ink}" stroke-width="4" stroke-dasharray="7 6"/>'
            '<path d="M10 80L150 80" stroke="#730A2A" stroke-width="0"/>'
            f'<path d="M62 30L100 130" stroke="#730A2A" stroke-width="8" stroke-linecap="round"/><path d="M62 30L100 130" stroke="#FFD9E4" stroke-width="3" stroke-linecap="round"/>')
    star = f'<path d="{star_points(46, 80, 20, 9)}" fill="#fff" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
    second = f'<path d="{star_points(116, 80, 16, 7)}" fill="#fff" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>' if coop else ""
    return svg(160, 160, defs, f'<g filter="url(#shadow)" transform="rotate(-10 80 80)">{solid(shape, "url(#face)", ink, width=5)}{star}{second}{tear}'
               '<path d="M24 52H70" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".7"/></g>')


def lock_icon(w=62):
    defs = linear("lock", "#FFF3A8", "#FFC23C", "#E8901A")
    body = ('<path d="M18 30V22A13 13 0 0 1 44 22V30" fill="none" stroke="#4A2545" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M18 30V22A13 13 0 0 1 44 22V30" fill="none" stroke="#D8C8E8" stroke-width="4" stroke-linecap="round"/>'
            '<rect x="10" y="28" width="42" height="28" rx="8" fill="url(#lock)" stroke="#8A4A08" stroke-width="3.5"/>'
            '<circle cx="31" cy="40" r="4.5" fill="#8A4A08"/><path d="M31 42V49" stroke="#8A4A08" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M16 34H34" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".7"/>')
    return svg(w, w, defs, f'<g filter="url(#shadow)">{body}</g>')


def flag_icon():
    defs = linear("flag", "#FF9DC0", "#F25C93", "#C93A75")
    body = ('<path d="M10 6V38" stroke="#4A2545" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M12 7H34L28 15L34 23H12Z" fill="url(#flag)" stroke="#7E1746" stroke-width="2.5" stroke-linejoin="round"/>'
            '<circle cx="10" cy="5" r="3.5" fill="#FFC23C" stroke="#8A4A08" stroke-width="1.5"/>')
    return svg(42, 42, defs, f'<g filter="url(#shadow)">{body}</g>')


def sunburst(w=300):
    rays = "".join(
        f'<path d="M{w / 2} {w / 2}L{w / 2 + w * .5 * math.cos(math.radians(a - 7)):.1f} {w / 2 + w * .5 * math.sin(math.radians(a - 7)):.1f}'
        f'L{w / 2 + w * .5 * math.cos(math.radians(a + 7)):.1f} {w / 2 + w * .5 * math.sin(math.radians(a + 7)):.1f}Z" fill="#FFF6A8" opacity=".5"/>'
        for a in range(0, 360, 30))
    defs = ('<radialGradient id="sun"><stop stop-color="#FFFBE0"/><stop offset=".35" stop-color="#FFE27A" stop-opacity=".8"/>'
            '<stop offset="1" stop-color="#FFC23C" stop-opacity="0"/></radialGradient>'
            f'<radialGradient id="fade"><stop stop-color="#fff" stop-opacity="1"/><stop offset=".7" stop-color="#fff" stop-opacity=".6"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>'
            f'<mask id="m"><rect width="{w}" height="{w}" fill="url(#fade)"/></mask>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{w}" viewBox="0 0 {w} {w}"><defs>{defs}</defs>'
            f'<g mask="url(#m)">{rays}</g><circle cx="{w / 2}" cy="{w / 2}" r="{w / 2}" fill="url(#sun)"/></svg>\n')


def double_bar(comma=False):
    """The multiplier bar: x3 in the middle, x2, x1.5 and x1.2 outwards, at the arrow's bands;
    with `comma` the decimals are written as Spanish writes them."""
    w, h, cx = 520, 84, 260
    bands = [(-250, -175, "#FF9E92", "1.2"), (-175, -98, "#FFB3CE", "1.5"), (-98, -22, "#C9A6F2", "2"),
             (-22, 22, "#FFC23C", "3"), (22, 98, "#C9A6F2", "2"), (98, 175, "#FFB3CE", "1.5"), (175, 250, "#FF9E92", "1.2")]
    defs = '<clipPath id="bar"><rect x="10" y="14" width="500" height="56" rx="28"/></clipPath>'
    cells = "".join(f'<rect x="{cx + a}" y="14" width="{b - a}" height="56" fill="{c}"/>' for a, b, c, _ in bands)
    seps = "".join(f'<path d="M{cx + a} 14V70" stroke="#7E1746" stroke-width="3" opacity=".6"/>' for a, _, _, _ in bands[1:])
    labels = ""
    for k, (a, b, _, t) in enumerate(bands):
        size = 30 if t == "3" else 24
        labels += text_path("x" + (t.replace(".", ",") if comma else t), size, cx + (a + b) / 2, 52 if t == "3" else 50, ink="#7E1746", tag=f"l{k}")
    body = (f'<rect x="10" y="18" width="500" height="56" rx="28" fill="#7E1746"/>'
            f'<g clip-path="url(#bar)">{cells}<rect x="10" y="14" width="500" height="20" fill="#fff" opacity=".35"/></g>{seps}'
            f'<rect x="10" y="14" width="500" height="56" rx="28" fill="none" stroke="#7E1746" stroke-width="5"/>{labels}')
    return svg(w, h, defs, body)


def double_arrow():
    defs = linear("arrow", "#FFFFFF", "#FFF6EC", "#FFD9E4")
    body = ('<path d="M8 6H40Q44 6 42 10L27 52Q24 58 21 52L6 10Q4 6 8 6Z" fill="url(#arrow)" stroke="#7E1746" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M14 12H30" stroke="#F25C93" stroke-width="4" stroke-linecap="round"/>')
    return svg(48, 60, defs, f'<g filter="url(#shadow)">{body}</g>')


def win_star(lit):
    defs = radial("face", "#FFFBB0", "#FFD23C", "#F09A12") if lit else radial("face", "#E3D6EE", "#B9A6CC", "#8A76A0")
    ink = "#8A4A08" if lit else "#5A4870"
    body = solid(f'<path d="{star_points(80, 84, 72, 34)}"/>', "url(#face)", ink, width=6)
    if lit:
        body += ('<path d="M46 68L72 64L80 36" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round" opacity=".85"/>'
                 + sparkle(120, 50, 10))
    return svg(160, 160, defs, f'<g filter="url(#shadow)">{body}</g>')


def plus_tag():
    defs = radial("face", "#B8F7DE", "#3CC9A0", "#1E9C7A")
    body = ('<circle cx="26" cy="28" r="22" fill="#0E5A4A"/><circle cx="26" cy="26" r="22" fill="url(#face)" stroke="#0E5A4A" stroke-width="3.5"/>'
            '<path d="M26 15V37M15 26H37" stroke="#0E5A4A" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M26 15V37M15 26H37" stroke="#fff" stroke-width="4.5" stroke-linecap="round"/>')
    return svg(52, 54, defs, body)


def off_tag():
    defs = linear("tag", "#FFB3A8", "#FF6B5E", "#D94338")
    body = ('<path d="M4 10Q4 4 10 4H110L122 26L110 48H10Q4 48 4 42Z" fill="#7A1A12" transform="translate(0 3)"/>'
            '<path d="M4 10Q4 4 10 4H110L122 26L110 48H10Q4 48 4 42Z" fill="url(#tag)" stroke="#7A1A12" stroke-width="3.5" stroke-linejoin="round"/>'
            '<circle cx="106" cy="26" r="5" fill="#FFF6EC" stroke="#7A1A12" stroke-width="2.5"/>'
            '<path d="M14 12H96" stroke="#fff" stroke-width="3.5" stroke-linecap="round" opacity=".55"/>')
    return svg(126, 56, defs, body)


def dialog_pieces():
    dialog = folder("Dialog")
    write(dialog, "header_buy_booster", ribbon(560, 120, ("#BDE6FF", "#52B6F2", "#2A84CC", "#1B4F8F")))
    write(dialog, "header_out_of_moves", ribbon(560, 120, DIFF["hard"]))
    write(dialog, "win_banner", ribbon(640, 150, DIFF["normal"]))
    write(dialog, "panel_glow", sunburst(300))
    write(dialog, "double_bar", double_bar())
    write(dialog, "double_bar_es", double_bar(comma=True))
    write(dialog, "double_arrow", double_arrow())
    write(dialog, "win_star", win_star(True))
    write(dialog, "win_star_empty", win_star(False))
    write(dialog, "lost_life", heart_icon(True))
    write(dialog, "tag_plus", plus_tag())
    write(dialog, "tag_off", off_tag())
    slice_file(dialog, "tag_off", (20, 14, 30, 14))
    write(dialog, "lost_ticket", ticket_icon(False))
    write(dialog, "lost_ticket_coop", ticket_icon(True))
    for name, tint in DIFF.items():
        suffix = "" if name == "normal" else "_" + name
        light, mid, dark, ink = tint
        write(dialog, f"bg_goal_toast{suffix}", panel(240, 200, (CREAM, "#FFE9DA"), ink, rim=(light, mid, dark), r=30))
        slice_file(dialog, f"bg_goal_toast{suffix}", (70, 70, 70, 70))
        write(dialog, f"dialog_title{suffix}", flat_ribbon(200, 96, tint))
        slice_file(dialog, f"dialog_title{suffix}", (48, 40, 48, 40))
    write(GENERAL, "icon_locked", lock_icon())
    write(GENERAL, "Flag", flag_icon())


# ---------------------------------------------------------------------------------------------
# The goal dialog: one set of panels per difficulty, the streak block and the booster slots.

GOAL_WELL = {"normal": ("#FFE9F0", "#FFD9E4"), "hard": ("#FFE6E0", "#FFCFC6"), "superhard": ("#F1E6FF", "#E2D0FA")}


def divider(w, tint):
    light, mid, dark, ink = tint
    dots = "".join(f'<circle cx="{x}" cy="8" r="3.5" fill="{mid}" opacity=".8"/>' for x in range(14, w - 10, 18))
    return svg(w, 16, "", dots + f'<path d="{star_points(w / 2, 8, 8, 3.5)}" fill="{mid}" stroke="{ink}" stroke-width="1.5"/>')


def pill(w, h, face, ink, gloss=True):
    defs = linear("pill", *face)
    r = h / 2 - 3
    body = (f'<rect x="3" y="5" width="{w - 6}" height="{h - 8}" rx="{r:g}" fill="{ink}"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 8}" rx="{r:g}" fill="url(#pill)" stroke="{ink}" stroke-width="3"/>')
    if gloss:
        body += f'<path d="M{h / 2:g} {h * .3:g}H{w - h / 2:g}" stroke="#fff" stroke-width="{h * .14:.1f}" stroke-linecap="round" opacity=".55"/>'
    return svg(w, h, defs, body)


def slot_tile(selected):
    face = ("#E8FFF5", "#B8F2DA") if selected else (CREAM, "#FFE4D6")
    ink = "#0E6E5C" if selected else "#C9A0B0"
    defs = f'<linearGradient id="tile" x2="0" y2="1"><stop stop-color="{face[0]}"/><stop offset="1" stop-color="{face[1]}"/></linearGradient>'
    body = (f'<rect x="6" y="10" width="138" height="134" rx="30" fill="{ink}" opacity=".5"/>'
            f'<rect x="6" y="6" width="138" height="134" rx="30" fill="url(#tile)" stroke="{ink}" stroke-width="{5 if selected else 4}"/>'
            '<path d="M30 18H120" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".9"/>')
    if selected:
        body += ('<rect x="-2" y="-2" width="154" height="150" rx="36" fill="none" stroke="#3CC9A0" stroke-width="5" opacity=".6"/>'
                 + sparkle(132, 20, 10) + sparkle(18, 124, 7))
    return svg(150, 150, defs, body)


def locked_tile():
    defs = '<linearGradient id="tile" x2="0" y2="1"><stop stop-color="#D8C8E8"/><stop offset="1" stop-color="#B8A4CC"/></linearGradient>'
    body = ('<rect x="6" y="10" width="138" height="134" rx="30" fill="#5A4870" opacity=".5"/>'
            '<rect x="6" y="6" width="138" height="134" rx="30" fill="url(#tile)" stroke="#6A5680" stroke-width="4"/>'
            + place(lock_icon(), 75, 72, 1.5))
    return svg(150, 150, "", body.replace('url(#tile)', 'url(#ltile)')).replace('<defs>', '<defs>' + defs.replace('id="tile"', 'id="ltile"'), 1)


def gem_badge():
    defs = radial("badge", "#FFFFFF", "#E6F6FF", "#BDE6FF", cx=".4", cy=".3", r=".8")
    gem = B.gems()
    rays = "".join(f'<path d="{star_points(70, 70, 66, 54, n=12, turn=a)}" fill="#52B6F2" opacity=".0"/>' for a in (0,))
    body = (rays + f'<path d="{star_points(70, 70, 66, 56, n=14)}" fill="#1B559E"/>'
            f'<path d="{star_points(70, 66, 66, 56, n=14)}" fill="url(#badge)" stroke="#1B559E" stroke-width="4" stroke-linejoin="round"/>'
            + place(gem, 70, 58, .62) + sparkle(112, 26, 8))
    return svg(140, 140, defs, f'<g filter="url(#shadow)">{body}</g>')


def streak_box(count, w=200, h=190):
    """The streak's gift: a mint box, open, with one to three specials rising out of it."""
    specials = [B.rocket(True), B.bomb(), B.rainbow()][:count]
    spots = {1: [(100, 64, .9, 0)], 2: [(72, 70, .74, -14), (128, 70, .74, 14)],
             3: [(58, 78, .64, -18), (142, 78, .64, 18), (100, 56, .74, 0)]}[count]
    items = "".join(place(sp, x, y, k, t) for sp, (x, y, k, t) in zip(specials, spots))
    defs = (linear("sbox", "#B8F7DE", "#3CC9A0", "#1E9C7A") + linear("slid", "#D2FCEA", "#6FDDB8", "#2FB08A")
            + linear("srib", "#FFB3CE", "#F25C93", "#C93A75")
            + '<radialGradient id="sglow"><stop stop-color="#FFF6A8" stop-opacity=".9"/><stop offset="1" stop-color="#FFF6A8" stop-opacity="0"/></radialGradient>')
    box = ('<path d="M30 108H170L162 176Q161 182 154 182H46Q39 182 38 176Z" fill="url(#sbox)" stroke="#0E5A4A" stroke-width="5" stroke-linejoin="round"/>'
           '<path d="M88 108H112V182H88Z" fill="url(#srib)" stroke="#7E1746" stroke-width="4"/>'
           '<path d="M22 96H178Q184 96 184 102V112Q184 118 178 118H22Q16 118 16 112V102Q16 96 22 96Z" fill="url(#slid)" stroke="#0E5A4A" stroke-width="5"/>'
           '<path d="M86 96H114V118H86Z" fill="url(#srib)" stroke="#7E1746" stroke-width="4"/>'
           '<path d="M44 128Q46 160 54 172" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".5"/>')
    return page(w, h, f'<ellipse cx="100" cy="80" rx="92" ry="64" fill="url(#sglow)"/><g filter="url(#shadow)">{items}{box}</g>'
                + sparkle(184, 36, 9) + sparkle(16, 60, 6), defs)


def info_button():
    defs = radial("face", "#C9ECFF", "#52B6F2", "#2A84CC", cx=".38", cy=".3", r=".8")
    body = ('<circle cx="36" cy="39" r="31" fill="#1B559E"/>'
            '<circle cx="36" cy="36" r="31" fill="url(#face)" stroke="#1B559E" stroke-width="3.5"/>'
            '<path d="M15 28Q21 12 37 9" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".65"/>'
            '<circle cx="36" cy="22" r="5.5" fill="#fff" stroke="#1B559E" stroke-width="2.5"/>'
            '<path d="M36 33V52" stroke="#1B559E" stroke-width="12" stroke-linecap="round"/>'
            '<path d="M36 33V52" stroke="#fff" stroke-width="6.5" stroke-linecap="round"/>')
    return svg(72, 72, defs, f'<g filter="url(#shadow)">{body}</g>')


def goal_dialog_pieces():
    goal = folder("LevelGoal")
    for name, tint in DIFF.items():
        light, mid, dark, ink = tint
        well = GOAL_WELL[name]
        write(goal, f"titleBg_{name}", flat_ribbon(200, 96, tint))
        slice_file(goal, f"titleBg_{name}", (48, 40, 48, 40))
        write(goal, f"dialogBg_{name}", panel(240, 240, (CREAM, "#FFEFE4"), ink, rim=(light, mid, dark), r=34))
        slice_file(goal, f"dialogBg_{name}", (80, 80, 80, 80))
        write(goal, f"dialogFg_{name}", panel(160, 160, ("#FFFFFF", CREAM), "#E8C8C0", r=28, inset=True))
        slice_file(goal, f"dialogFg_{name}", (40, 40, 40, 40))
        write(goal, f"goalBg_{name}", panel(160, 160, well, mid, r=30, inset=True))
        slice_file(goal, f"goalBg_{name}", (40, 40, 40, 40))
        write(goal, f"continueLine_{name}", divider(420, tint))
        write(goal, f"ContinueWinBg_{name}", panel(160, 160, ("#E8FFF5", "#C8F5E2"), "#2FB08A", r=30, inset=True))
        slice_file(goal, f"ContinueWinBg_{name}", (40, 40, 40, 40))
        write(goal, f"ContinueWinProgressBg_{name}", pill(120, 40, ("#3D1D70", "#4A2E7A", "#5A3A8A"), "#2A1050", gloss=False))
        slice_file(goal, f"ContinueWinProgressBg_{name}", (20, 18, 20, 18))
    write(goal, "continue_win_fill", pill(120, 40, ("#FFF3A8", "#FFC23C", "#E8901A"), "#8A4A08"))
    slice_file(goal, "continue_win_fill", (20, 18, 20, 18))
    for n in (1, 2, 3):
        write(goal, f"continue_win_booster{n}", streak_box(n))
        write(folder("Puzzle"), f"staycontinue_booster{n}", streak_box(n))
    write(goal, "gem_badge", gem_badge())
    write(goal, "btn_info", info_button())
    write(goal, "booster_slot", slot_tile(False))
    write(goal, "booster_slot_selected", slot_tile(True))
    write(goal, "booster_locked", locked_tile())


# ---------------------------------------------------------------------------------------------
# Pictures of the heroine drawn flat from the praise rig's own parts (the stakes' faces).

def heroine_picture(outfit, mood):
    parts = B.heroine_parts()
    head = ["hair-back"]

    def put(name):
        box, text = parts[name]
        body, (w, h) = inner(text, f"h-{name}")
        vb = re.search(r'viewBox="([^"]+)"', text).group(1)
        return f'<svg x="{box[0]}" y="{box[1]}" width="{w:g}" height="{h:g}" viewBox="{vb}" overflow="visible">{body}</svg>'
    day = outfit == "day"
    neck, shoulder = (240, 270), (330, 330)
    scale_about = lambda c, k: f'translate({c[0]} {c[1]}) scale({k}) translate({-c[0]} {-c[1]})'
    if mood == "worried":
        # brows lifted at their inner ends over the same eyes
        box, text = parts["eyes-open"]
        parts["eyes-open"] = (box, text.replace('M186 170Q200 160 218 163M262 163Q280 160 294 170',
                                                'M188 168Q204 162 220 152M260 152Q276 162 292 168'))
    head_parts = "".join(put(n) for n in ("face", "eyes-open"))
    mouth = {"worried": '<path d="M229 259Q240 250 251 259" fill="none" stroke="#96205A" stroke-width="4" stroke-linecap="round"/>'
                        '<path d="M318 150Q326 164 320 172Q312 176 310 166Q310 158 318 150Z" fill="#BDE6FF" stroke="#52B6F2" stroke-width="2.5"/>',
             "happy": ""}[mood]
    front = put("hair-front")
    body = (f'<g transform="{scale_about(neck, .86)}">{put("hair-back")}</g>'
            + put("arm-left-sleeve" if day else "arm-left-bare") + put("top-day" if day else "top-evening")
            + f'<g transform="{scale_about(neck, .86)}">{head_parts}{put("mouth-smile") if mood == "happy" else ""}{mouth}{front}</g>')
    return body


def person_picture(outfit):
    # the figure's space is 480 x 640; the picture keeps her from the top of her hair to her waist
    body = heroine_picture(outfit, "worried")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="360" height="420" viewBox="80 60 340 400">'
            f'<defs>{B.SHADOW}</defs><g filter="url(#shadow)">{body}</g></svg>\n')


def stake_pieces():
    puzzle = folder("Puzzle")
    write(puzzle, "person_streak", person_picture("day"))
    write(puzzle, "person_collect", person_picture("evening"))


# ---------------------------------------------------------------------------------------------
# The level map's stage buttons and the avatar marker.

def node_button(open_):
    """A round stage button like a sea-glass pebble: rose when open, dusky plum when locked;
    the stage number and the stars are laid over it by the form."""
    face = ("#FFB8D2", "#F25C93", "#C93A75") if open_ else ("#B8A4CC", "#8A76A0", "#5A4870")
    ink = "#7E1746" if open_ else "#3D2A52"
    defs = radial("pebble", *face, cx=".38", cy=".28", r=".85") + linear("rim", "#FFF3A8", "#FFC23C", "#E8901A")
    rim = "url(#rim)" if open_ else "#D8C8E8"
    body = (f'<ellipse cx="56" cy="66" rx="50" ry="44" fill="{ink}" opacity=".45"/>'
            f'<circle cx="56" cy="56" r="50" fill="{rim}" stroke="{ink}" stroke-width="4"/>'
            f'<circle cx="56" cy="56" r="40" fill="url(#pebble)" stroke="{ink}" stroke-width="3"/>'
            '<path d="M26 44Q32 24 52 18" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".75"/>'
            + (sparkle(86, 26, 7) if open_ else ""))
    return svg(112, 112, defs, body)


def node_glow():
    defs = ('<radialGradient id="glow"><stop offset=".45" stop-color="#FFF6A8" stop-opacity="1"/><stop offset=".62" stop-color="#FFC23C" stop-opacity=".75"/>'
            '<stop offset="1" stop-color="#FFC23C" stop-opacity="0"/></radialGradient>')
    rays = "".join(f'<path d="M80 80L{80 + 78 * math.cos(math.radians(a - 6)):.1f} {80 + 78 * math.sin(math.radians(a - 6)):.1f}'
                   f'L{80 + 78 * math.cos(math.radians(a + 6)):.1f} {80 + 78 * math.sin(math.radians(a + 6)):.1f}Z" fill="#FFF6A8" opacity=".55"/>'
                   for a in range(0, 360, 30))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160"><defs>{defs}</defs>'
            f'{rays}<circle cx="80" cy="80" r="78" fill="url(#glow)"/></svg>\n')


def node_star():
    defs = radial("face", "#FFFBB0", "#FFD23C", "#F09A12")
    return svg(34, 34, defs, solid(f'<path d="{star_points(17, 18, 15, 7)}"/>', "url(#face)", "#8A4A08", lip=False, width=2.5)
               + '<path d="M10 15L15 14L17 8" fill="none" stroke="#fff" stroke-width="2" stroke-linecap="round" opacity=".85"/>')


def avatar_frame():
    """A map pin with a round window for the player's picture; it points down at its node."""
    defs = linear("pin", "#FFF3A8", "#FFC23C", "#E8901A") + linear("pinrim", "#FF9DC0", "#F25C93", "#C93A75")
    ring = '<path d="M75 166C66 150 52 136 38 122A62 62 0 1 1 112 122C98 136 84 150 75 166Z"/>'
    body = (f'<g transform="translate(0 4)" fill="#7E1746">{ring}</g>'
            f'<g fill="url(#pinrim)" stroke="#7E1746" stroke-width="4.5" stroke-linejoin="round">{ring}</g>'
            '<circle cx="75" cy="72" r="56" fill="url(#pin)" stroke="#8A4A08" stroke-width="3"/>'
            '<circle cx="75" cy="72" r="52" fill="#FFF6EC" stroke="#8A4A08" stroke-width="3"/>'
            '<path d="M30 40Q44 14 74 10" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".7"/>'
            + sparkle(128, 22, 9))
    return svg(150, 172, defs, f'<g filter="url(#shadow)">{body}</g>')


def avatar_mask():
    return svg(104, 104, "", '<circle cx="52" cy="52" r="52" fill="#fff"/>')


def map_pieces():
    match = folder("Match")
    write(match, "hard_0", node_button(True))
    write(match, "lv_locked", node_button(False))
    write(match, "lv_current", node_glow())
    write(match, "lv_star", node_star())
    write(match, "avatar_frame", avatar_frame())
    write(match, "avatar_mask", avatar_mask())


# ---------------------------------------------------------------------------------------------
# The level map's pages: a seaside trail seen from above, the sea to the left. Any page meets any
# other: the trail, the shore and the grass cross the top and bottom edges at the same places.

MAP_W, MAP_H, NODES = 750, 1624, 18
DAY = B.TIMES["day"]


def node_xy(i):
    """Node i of a page (0 at the bottom), in page pixels from the top left: the trail zigzags
    between x 175 and 575, turning on a node every third one, so no two buttons crowd."""
    t = (i + 0.5) / 6 - 1 / 12
    f = t - math.floor(t)
    tri = -1 + 4 * f if f < 0.5 else 3 - 4 * f
    return 375 + 200 * tri, MAP_H * (1 - (i + 0.5) / NODES)


def shore_x(y, bulge):
    u = y / MAP_H
    return 84 + 16 * math.sin(4 * math.pi * u + 1.1) - 16 * math.sin(1.1) * (1 - math.sin(math.pi * u) ** 2) \
        + bulge * math.sin(math.pi * u) ** 2 * math.sin(2 * math.pi * u * 3)


def smooth_path(points):
    """A Catmull-Rom curve through the points as cubic Bezier segments."""
    d = f"M{points[1][0]:.1f} {points[1][1]:.1f}"
    for k in range(1, len(points) - 2):
        p0, p1, p2, p3 = points[k - 1], points[k], points[k + 1], points[k + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f"C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d


def trail_points():
    return [node_xy(i) for i in range(-3, NODES + 3)]


def near_trail(x, y, gap):
    pts = [node_xy(i / 8) for i in range(-16, NODES * 8 + 16)]
    return any((x - px) ** 2 + (y - py) ** 2 < gap * gap for px, py in pts)


def rnd(seed):
    """A small repeatable random stream, so a page draws the same every run."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def next_():
        state[0] = (1103515245 * state[0] + 12345) % 2147483648
        return state[0] / 2147483648
    return next_


def ground(bulge):
    shore = [(shore_x(y, bulge), y) for y in range(-40, MAP_H + 41, 8)]
    sea = "M-10 -40" + "".join(f"L{x:.1f} {y}" for x, y in shore) + f"L-10 {MAP_H + 40}Z"
    wet = "M-10 -40" + "".join(f"L{x + 34:.1f} {y}" for x, y in shore) + f"L-10 {MAP_H + 40}Z"
    foam = "M" + "L".join(f"{x + 4 * math.sin(y / 19):.1f} {y}" for x, y in shore)
    grass_edge = [(560 + 60 * math.sin(2 * math.pi * y / MAP_H * 2 + .6) + 20 * math.sin(2 * math.pi * y / MAP_H * 5), y) for y in range(-40, MAP_H + 41, 8)]
    # the grass reaches in from the right; its edge repeats with the page
    grass = f"M{MAP_W + 10} -40" + "".join(f"L{x + 140:.1f} {y}" for x, y in grass_edge) + f"L{MAP_W + 10} {MAP_H + 40}Z"
    defs = ('<linearGradient id="seaw" x2="1" y2="0"><stop stop-color="#2F8FC0"/><stop offset=".7" stop-color="#4FB6DE"/><stop offset="1" stop-color="#7FD8EC"/></linearGradient>'
            '<linearGradient id="sand" x2="1" y2="0"><stop stop-color="#FBE7C8"/><stop offset="1" stop-color="#F4D9B8"/></linearGradient>'
            '<linearGradient id="grass" x2="1" y2="0"><stop stop-color="#A8DB8C"/><stop offset="1" stop-color="#7CC57A"/></linearGradient>'
            '<filter id="blur6" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="6"/></filter>')
    waves = ""
    r = rnd(7)
    for k in range(34):
        y = (k + .5) * MAP_H / 34
        x = 14 + r() * (shore_x(y, bulge) - 60)
        waves += f'<path d="M{x:.0f} {y:.0f}q9 -7 18 0t18 0" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" opacity=".5"/>'
    body = (f'<rect width="{MAP_W}" height="{MAP_H}" fill="url(#sand)"/>'
            f'<path d="{grass}" fill="#6AB46C" transform="translate(-6 6)" opacity=".5" filter="url(#blur6)"/>'
            f'<path d="{grass}" fill="url(#grass)" stroke="#5BA35E" stroke-width="4"/>'
            f'<path d="{wet}" fill="#E6C9A2" opacity=".8"/>'
            f'<path d="{sea}" fill="url(#seaw)"/>'
            f'<path d="{foam}" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity=".85"/>'
            f'<path d="{foam}" fill="none" stroke="#BFEFFA" stroke-width="4" stroke-linecap="round" transform="translate(-14 0)" opacity=".8"/>'
            + waves)
    return defs, body


def ground_details(seed, bulge):
    """Speckles and ripples on the sand, glints on the water, pebbles along the trail's edges."""
    r, out = rnd(seed), []
    for _ in range(220):
        y = r() * MAP_H
        x = shore_x(y, bulge) + 40 + r() * (MAP_W - shore_x(y, bulge) - 40)
        if near_trail(x, y, 46):
            continue
        if r() < .7:
            out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{1.5 + r() * 2:.1f}" fill="#D9B08A" opacity=".45"/>')
        else:
            out.append(f'<path d="M{x:.0f} {y:.0f}q10 -6 20 0q10 -6 20 0" fill="none" stroke="#E3C39A" stroke-width="3" stroke-linecap="round" opacity=".7"/>')
    for _ in range(40):
        y = r() * MAP_H
        x = 10 + r() * (shore_x(y, bulge) - 30)
        out.append(sparkle(round(x), round(y), 4 + r() * 4, "#FFFFFF", .55))
    for k in range(-8, NODES * 10 + 8):
        (x0, y0), (x1, y1) = node_xy(k / 10), node_xy((k + 1) / 10)
        n = math.hypot(x1 - x0, y1 - y0) or 1
        nx, ny = -(y1 - y0) / n, (x1 - x0) / n
        for side in (-1, 1):
            if (k + (side > 0)) % 3:
                continue
            px, py = x0 + side * 47 * nx, y0 + side * 47 * ny
            if near_trail(px, py, 43) or not -20 < py < MAP_H + 20:
                continue
            out.append(f'<ellipse cx="{px:.0f}" cy="{py:.0f}" rx="{5 + r() * 3:.1f}" ry="{4 + r() * 2:.1f}" fill="#CDB8A8" stroke="#8A7060" stroke-width="1.5"/>')
    return "".join(out)


def trail():
    d = smooth_path(trail_points())
    stones = ""
    return ('<g fill="none" stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="{d}" stroke="#B98A62" stroke-width="84" opacity=".35" transform="translate(3 7)"/>'
            f'<path d="{d}" stroke="#C99572" stroke-width="80"/>'
            f'<path d="{d}" stroke="#F7E6CC" stroke-width="68"/>'
            f'<path d="{d}" stroke="#FFF6EC" stroke-width="24" stroke-dasharray="26 30" opacity=".9"/>'
            f'<path d="{d}" stroke="#E8CFA8" stroke-width="50" stroke-dasharray="4 22" opacity=".9"/></g>' + stones)


# Props, each standing on (x, y) with its shadow on the ground.

def shadow(x, y, rx, ry=None):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry or rx * .32:.1f}" fill="#7A5236" opacity=".22"/>'


def umbrella(x, y, c1, c2, s=1.0):
    stripes = "".join(f'<path d="M0 -86L{-58 + k * 29} -52Q{-43.5 + k * 29} -60 {-29 + k * 29} -52Z" fill="{c1 if k % 2 == 0 else c2}"/>' for k in range(4))
    return (shadow(x + 14 * s, y + 2, 56 * s) + f'<g transform="translate({x} {y}) scale({s})">'
            '<path d="M0 -84V0" stroke="#4A2545" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M-60 -50Q0 -120 60 -50Z" fill="{c2}" stroke="#4A2545" stroke-width="4" stroke-linejoin="round"/>'
            f'{stripes}<path d="M-60 -50Q0 -120 60 -50" fill="none" stroke="#4A2545" stroke-width="4"/>'
            '<path d="M-60 -50Q-45 -58 -30 -50Q-15 -58 0 -50Q15 -58 30 -50Q45 -58 60 -50" fill="none" stroke="#4A2545" stroke-width="3.5"/>'
            '<path d="M-34 -76Q-16 -94 6 -96" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".6"/>'
            '<circle cx="0" cy="-90" r="5" fill="#FFC23C" stroke="#4A2545" stroke-width="2.5"/></g>')


def towel(x, y, c, turn=-12):
    return (f'<g transform="translate({x} {y}) rotate({turn})"><rect x="-24" y="-44" width="48" height="88" rx="6" fill="{c}" stroke="#4A2545" stroke-width="3"/>'
            '<path d="M-24 -26H24M-24 26H24" stroke="#FFF6EC" stroke-width="6"/></g>')


def palm(x, y, s=1.0, lean=1):
    fronds = "".join(
        f'<path d="M0 -150Q{lean * 0 + 40 * math.cos(math.radians(a)):.0f} {-150 + 40 * math.sin(math.radians(a)) - 18:.0f} {80 * math.cos(math.radians(a)):.0f} {-150 + 70 * math.sin(math.radians(a)):.0f}'
        f'Q{44 * math.cos(math.radians(a)):.0f} {-150 + 40 * math.sin(math.radians(a)) + 6:.0f} 0 -150Z" fill="{c}" stroke="#2C6E45" stroke-width="3" stroke-linejoin="round"/>'
        for a, c in ((200, "#5FBF7A"), (240, "#6FCF86"), (290, "#5FBF7A"), (330, "#6FCF86"), (20, "#5FBF7A"), (160, "#4FAF6A"), (-20, "#4FAF6A")))
    trunk = "".join(f'<path d="M{-7 + lean * k * 1.2:.1f} {-k * 15}h14l-1 -15h-12z" fill="#C98B5E" stroke="#6B3F1C" stroke-width="2.5" stroke-linejoin="round"/>' for k in range(10))
    return (shadow(x + 40 * s, y + 2, 60 * s) + f'<g transform="translate({x} {y}) scale({s})">{trunk}'
            f'<g transform="translate({lean * 12} 0)">{fronds}<circle cx="-8" cy="-146" r="8" fill="#8A5A2A" stroke="#4A2545" stroke-width="2"/><circle cx="6" cy="-142" r="8" fill="#8A5A2A" stroke="#4A2545" stroke-width="2"/></g></g>')


def sandcastle(x, y, s=1.0):
    return (shadow(x, y + 2, 70 * s) + f'<g transform="translate({x} {y}) scale({s})">'
            '<path d="M-60 0V-40H-40V-50H-26V-40H26V-50H40V-40H60V0Z" fill="#F0C68E" stroke="#8A5A2A" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M-22 0V-70H-14V-80H-4V-70H4V-80H14V-70H22V0Z" fill="#F7D7A4" stroke="#8A5A2A" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M-8 0V-18Q0 -28 8 -18V0Z" fill="#8A5A2A"/><path d="M0 -80V-110" stroke="#4A2545" stroke-width="3"/>'
            '<path d="M0 -110L22 -102L0 -94Z" fill="#F25C93" stroke="#96205A" stroke-width="2.5" stroke-linejoin="round"/>'
            '<circle cx="-44" cy="-22" r="5" fill="#FFF6EC"/><circle cx="40" cy="-20" r="4" fill="#F25C93"/></g>')


def starfish(x, y, c="#FF6B5E", s=1.0, turn=0):
    return (f'<g transform="translate({x} {y}) rotate({turn}) scale({s})"><path d="{star_points(0, 0, 18, 8)}" fill="{c}" stroke="#96205A" stroke-width="2.5" stroke-linejoin="round"/>'
            '<circle r="2.5" fill="#FFD9E4"/></g>')


def shell(x, y, s=1.0, turn=0):
    ribs = "".join(f'<path d="M0 10L{14 * math.cos(math.radians(a)):.1f} {-12 * math.sin(math.radians(a)) + 2:.1f}" stroke="#E0A0B8" stroke-width="2"/>' for a in (30, 60, 90, 120, 150))
    return (f'<g transform="translate({x} {y}) rotate({turn}) scale({s})"><path d="M-16 4Q-14 -14 0 -14Q14 -14 16 4L0 12Z" fill="#FFE9F0" stroke="#C93A75" stroke-width="2.5" stroke-linejoin="round"/>{ribs}</g>')


def tuft(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M-14 0Q-12 -18 -6 -26Q-6 -12 -2 0Q0 -22 6 -30Q6 -12 4 0Q10 -16 16 -20Q12 -8 12 0Z" fill="#5FBF7A" stroke="#2C6E45" stroke-width="2" stroke-linejoin="round"/></g>')


def flowers(x, y, s=1.0):
    cols = ("#F25C93", "#FFF6EC", "#FFC23C", "#7B4BB7")
    return (f'<g transform="translate({x} {y}) scale({s})"><ellipse rx="30" ry="14" fill="#5FBF7A" stroke="#2C6E45" stroke-width="2.5"/>'
            + "".join(f'<circle cx="{dx}" cy="{dy}" r="6" fill="{cols[k % 4]}" stroke="#4A2545" stroke-width="2"/><circle cx="{dx}" cy="{dy}" r="2" fill="#FFC23C"/>'
                      for k, (dx, dy) in enumerate(((-16, -4), (-2, -8), (12, -3), (4, 4), (-10, 5)))) + '</g>')


def rowboat(x, y, hull, s=1.0, turn=-20):
    return (f'<g transform="translate({x} {y}) rotate({turn}) scale({s})">'
            '<ellipse cx="4" cy="6" rx="50" ry="18" fill="#1B559E" opacity=".25"/>'
            f'<path d="M-48 0Q-40 -22 0 -22Q40 -22 50 0Q40 22 0 22Q-40 22 -48 0Z" fill="{hull}" stroke="#4A2545" stroke-width="3.5"/>'
            '<path d="M-38 0Q-32 -14 0 -14Q32 -14 40 0Q32 14 0 14Q-32 14 -38 0Z" fill="#C98B5E" stroke="#6B3F1C" stroke-width="2.5"/>'
            '<path d="M-12 -14V14M12 -14V14" stroke="#8A5A2A" stroke-width="5"/>'
            '<path d="M-20 -30L24 30" stroke="#8A5A2A" stroke-width="4" stroke-linecap="round"/></g>')


def sailboat(x, y, sail, hull, s=1.0):
    return (f'<ellipse cx="{x + 8}" cy="{y + 12 * s}" rx="{48 * s}" ry="{10 * s}" fill="#1B559E" opacity=".25"/>'
            + B.boat(x, y, s, sail, hull))


def gulls(x, y, n=3, s=1.0):
    return "".join(f'<path d="M{x + k * 34 * s} {y + (k % 2) * 14 * s}q{8 * s} {-9 * s} {16 * s} 0q{8 * s} {-9 * s} {16 * s} 0" fill="none" stroke="#FFFFFF" stroke-width="{4 * s:.1f}" stroke-linecap="round"/>' for k in range(n))


def cottage(x, y, wall, roof, s=1.0):
    return (shadow(x + 10 * s, y + 2, 70 * s) + f'<g transform="translate({x} {y}) scale({s})">'
            f'<rect x="-52" y="-78" width="104" height="78" rx="4" fill="{wall}" stroke="#4A2545" stroke-width="3.5"/>'
            f'<path d="M-64 -74L0 -128L64 -74Z" fill="{roof}" stroke="#4A2545" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M-46 -86L0 -122" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".4"/>'
            '<rect x="-12" y="-44" width="24" height="44" rx="8" fill="#8A5A7A" stroke="#4A2545" stroke-width="3"/>'
            '<rect x="-42" y="-60" width="22" height="24" rx="6" fill="#BFE6F7" stroke="#4A2545" stroke-width="3"/>'
            '<rect x="20" y="-60" width="22" height="24" rx="6" fill="#BFE6F7" stroke="#4A2545" stroke-width="3"/>'
            '<path d="M-46 -34H-16M16 -34H46" stroke="#F25C93" stroke-width="6" stroke-linecap="round"/>'
            '<rect x="26" y="-140" width="14" height="30" fill="#C98B5E" stroke="#4A2545" stroke-width="3"/></g>')


def beach_hut(x, y, wall, trim, s=0.7):
    return shadow(x + 40 * s + 10, y + 2, 64 * s) + f'<g transform="translate({x} {y}) scale({s})">{B.hut(0, 0, wall, trim)}</g>'


def wheel(x, y, s=1.0):
    spokes = "".join(f'<path d="M0 -150L{110 * math.cos(math.radians(a)):.1f} {-150 + 110 * math.sin(math.radians(a)):.1f}" stroke="#FFF6EC" stroke-width="4"/>' for a in range(0, 360, 30))
    cabins = "".join(f'<rect x="{110 * math.cos(math.radians(a)) - 11:.1f}" y="{-150 + 110 * math.sin(math.radians(a)) - 4:.1f}" width="22" height="20" rx="6" fill="{c}" stroke="#4A2545" stroke-width="2.5"/>'
                     for a, c in zip(range(0, 360, 30), ["#F25C93", "#FFC23C", "#52B6F2", "#3CC9A0", "#7B4BB7", "#FF6B5E"] * 2))
    return (shadow(x, y + 2, 100 * s) + f'<g transform="translate({x} {y}) scale({s})">'
            '<path d="M-70 0L0 -150L70 0" fill="none" stroke="#4A2545" stroke-width="10" stroke-linejoin="round"/>'
            '<path d="M-70 0L0 -150L70 0" fill="none" stroke="#FFF6EC" stroke-width="5" stroke-linejoin="round"/>'
            f'<circle cx="0" cy="-150" r="110" fill="none" stroke="#4A2545" stroke-width="10"/><circle cx="0" cy="-150" r="110" fill="none" stroke="#F25C93" stroke-width="5"/>'
            f'{spokes}<circle cx="0" cy="-150" r="14" fill="#FFC23C" stroke="#4A2545" stroke-width="3"/>{cabins}</g>')


def pier(y, length, bulge):
    x0 = shore_x(y, bulge) + 30
    planks = "".join(f'<path d="M{x0 - k * 14:.0f} {y - 26}V{y + 26}" stroke="#8A5A2A" stroke-width="2" opacity=".6"/>' for k in range(int(length / 14)))
    posts = "".join(f'<circle cx="{x0 - k * 56:.0f}" cy="{yy}" r="7" fill="#6B3F1C" stroke="#4A2545" stroke-width="2"/>' for k in range(int(length / 56) + 1) for yy in (y - 30, y + 30))
    return (f'<rect x="{x0 - length:.0f}" y="{y - 20}" width="{length}" height="56" fill="#1B559E" opacity=".25"/>'
            f'<rect x="{x0 - length:.0f}" y="{y - 28}" width="{length}" height="56" rx="4" fill="#D9A877" stroke="#6B3F1C" stroke-width="3.5"/>{planks}{posts}')


def rockpool(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})"><ellipse rx="64" ry="34" fill="#9A8A96" stroke="#4A2545" stroke-width="3"/>'
            '<ellipse rx="48" ry="22" fill="#52B6F2" stroke="#2A6FA0" stroke-width="2.5"/><path d="M-30 -6Q-10 -16 14 -12" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".7"/>'
            + starfish(18, 6, "#FFC23C", .6, 20) + '<circle cx="-64" cy="-10" r="16" fill="#B8A8B4" stroke="#4A2545" stroke-width="3"/><circle cx="58" cy="18" r="12" fill="#B8A8B4" stroke="#4A2545" stroke-width="3"/></g>')


def cliff(x, y, w, h):
    """A weathered sandstone bluff with a grassy cap and tumbled rocks at its foot, standing at
    the right; light from the top left leaves its right face in shade."""
    pts = [(0, 0), (6, -h * .38), (-4, -h * .62), (18, -h * .86), (w * .3, -h), (w * .62, -h * .96), (w * .86, -h * .8),
           (w + 6, -h * .56), (w - 4, -h * .24), (w, 0)]
    outline = "M" + "L".join(f"{px:.0f} {py:.0f}" for px, py in pts) + "Z"
    shade = f"M{w * .62:.0f} {-h * .96:.0f}L{w * .86:.0f} {-h * .8:.0f}L{w + 6:.0f} {-h * .56:.0f}L{w - 4:.0f} {-h * .24:.0f}L{w:.0f} 0H{w * .58:.0f}Q{w * .66:.0f} {-h * .5:.0f} {w * .62:.0f} {-h * .96:.0f}Z"
    cap = (f"M{-6} {-h * .6:.0f}Q4 {-h * .9:.0f} {w * .3:.0f} {-h - 14:.0f}Q{w * .6:.0f} {-h - 16:.0f} {w * .88:.0f} {-h * .84:.0f}"
           f"Q{w + 12:.0f} {-h * .66:.0f} {w + 8:.0f} {-h * .52:.0f}Q{w * .7:.0f} {-h * .7:.0f} {w * .5:.0f} {-h * .74:.0f}"
           f"Q{w * .3:.0f} {-h * .8:.0f} {-6} {-h * .6:.0f}Z")
    strata = "".join(f'<path d="M{x0:.0f} {-h * k:.0f}Q{(x0 + x1) / 2:.0f} {-h * k - 6:.0f} {x1:.0f} {-h * k + 4:.0f}" fill="none" stroke="#B9773E" stroke-width="4" stroke-linecap="round" opacity=".8"/>'
                     for x0, x1, k in ((14, w * .5, .5), (w * .3, w * .9, .36), (10, w * .4, .22), (w * .5, w * .95, .14)))
    rocks = "".join(f'<ellipse cx="{rx:.0f}" cy="{ry:.0f}" rx="{rr:.0f}" ry="{rr * .7:.0f}" fill="#C9A07A" stroke="#6B3F1C" stroke-width="3"/>'
                    f'<path d="M{rx - rr * .5:.0f} {ry - rr * .3:.0f}q{rr * .4:.0f} {-rr * .3:.0f} {rr * .8:.0f} 0" fill="none" stroke="#fff" stroke-width="2.5" stroke-linecap="round" opacity=".5"/>'
                    for rx, ry, rr in ((-10, -4, 16), (w * .2, 6, 12), (w * .8, 4, 14), (w + 8, -6, 10)))
    return (shadow(x + w / 2, y + 6, w * .65, 20) + f'<g transform="translate({x} {y})">'
            f'<path d="{outline}" fill="#E8B07A" stroke="#6B3F1C" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{shade}" fill="#C9874E" opacity=".75"/>{strata}'
            f'<path d="M20 {-h * .7:.0f}Q30 {-h * .4:.0f} 24 {-h * .1:.0f}" fill="none" stroke="#FFD9AE" stroke-width="6" stroke-linecap="round" opacity=".7"/>'
            f'<path d="{cap}" fill="#7CC57A" stroke="#2C6E45" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<path d="M{w * .12:.0f} {-h * .82:.0f}Q{w * .3:.0f} {-h - 6:.0f} {w * .55:.0f} {-h - 8:.0f}" fill="none" stroke="#B8F0A8" stroke-width="5" stroke-linecap="round" opacity=".8"/>'
            + tuft(w * .4, -h * .78, 1) + tuft(w * .75, -h * .76, .9) + rocks + '</g>')


def lamp_post(x, y):
    return shadow(x + 16, y + 2, 22) + f'<g transform="translate({x} {y}) scale(.6)">{B.lamp(0, 0)}</g>'


def kiosk(x, y):
    return (shadow(x, y + 2, 60) + f'<g transform="translate({x} {y})">'
            '<rect x="-46" y="-70" width="92" height="70" rx="6" fill="#FFF6EC" stroke="#4A2545" stroke-width="3.5"/>'
            '<rect x="-34" y="-58" width="68" height="30" rx="4" fill="#BFE6F7" stroke="#4A2545" stroke-width="3"/>'
            + "".join(f'<path d="M{-54 + k * 18} -70V-92H{-36 + k * 18}V-70Z" fill="{"#52B6F2" if k % 2 else "#FFF6EC"}" stroke="#4A2545" stroke-width="2.5"/>' for k in range(6))
            + '<path d="M-54 -70Q-45 -60 -36 -70Q-27 -60 -18 -70Q-9 -60 0 -70Q9 -60 18 -70Q27 -60 36 -70Q45 -60 54 -70" fill="#52B6F2" stroke="#4A2545" stroke-width="2.5"/>'
            '<circle cx="0" cy="-112" r="16" fill="#FFB3CE" stroke="#4A2545" stroke-width="3"/><path d="M-10 -104L0 -84L10 -104" fill="#E8B48A" stroke="#4A2545" stroke-width="3" stroke-linejoin="round"/></g>')


def crates(x, y):
    box = lambda bx, by: (f'<rect x="{bx}" y="{by}" width="40" height="36" rx="3" fill="#D9A877" stroke="#6B3F1C" stroke-width="3"/>'
                          f'<path d="M{bx} {by}L{bx + 40} {by + 36}M{bx + 40} {by}L{bx} {by + 36}" stroke="#8A5A2A" stroke-width="2.5"/>')
    return shadow(x + 20, y + 2, 50) + f'<g transform="translate({x} {y})">{box(-40, -36)}{box(0, -36)}{box(-20, -72)}</g>'


def scatter(seed, bulge, count, makers, gap=70, x0=None, x1=MAP_W - 20):
    """Small things on the sand and grass, kept off the trail."""
    r, out, placed = rnd(seed), [], 0
    for _ in range(count * 20):
        if placed >= count:
            break
        y = 30 + r() * (MAP_H - 60)
        lo = (x0 if x0 is not None else shore_x(y, bulge) + 50)
        x = lo + r() * (x1 - lo)
        if near_trail(x, y, gap):
            continue
        out.append(makers[int(r() * len(makers))](x, y, r))
        placed += 1
    return "".join(out)


SMALL = [lambda x, y, r: shell(x, y, .9, r() * 60 - 30), lambda x, y, r: starfish(x, y, "#FF6B5E", .9, r() * 70),
         lambda x, y, r: tuft(x, y, .9 + r() * .4), lambda x, y, r: tuft(x, y, 1.1)]
def bush(x, y, s=1.0):
    return (shadow(x + 6 * s, y + 2, 34 * s) + f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            '<circle cx="-16" cy="-16" r="18" fill="#4FAF6A" stroke="#2C6E45" stroke-width="3"/>'
            '<circle cx="14" cy="-18" r="20" fill="#5FBF7A" stroke="#2C6E45" stroke-width="3"/>'
            '<circle cx="0" cy="-30" r="20" fill="#6FCF86" stroke="#2C6E45" stroke-width="3"/>'
            '<path d="M-8 -40Q0 -48 10 -44" fill="none" stroke="#fff" stroke-width="3.5" stroke-linecap="round" opacity=".5"/>'
            '<circle cx="-6" cy="-22" r="3.5" fill="#F25C93"/><circle cx="12" cy="-30" r="3.5" fill="#FFF6EC"/><circle cx="18" cy="-14" r="3.5" fill="#F25C93"/></g>')


GRASSY = [lambda x, y, r: flowers(x, y, 1 + r() * .3), lambda x, y, r: tuft(x, y, 1.2), lambda x, y, r: bush(x, y, .8 + r() * .3)]


def map_page(n):
    """Page n (1 to 4): the beach, the harbour, the cove, the pier."""
    bulge = (0, 14, -12, 12)[n - 1]
    defs, body = ground(bulge)
    props_back, props_front = "", ""
    # the trail turns left at y 1579, 1037, 496 (free ground to its right) and right at y 1308,
    # 767, 226 (free ground to its left, down to the sea)
    if n == 1:
        props_back = (beach_hut(470, 1110, "#FFD9E4", "#F25C93") + beach_hut(580, 1130, "#DFF3FF", "#52B6F2")
                      + beach_hut(520, 560, "#FFF1C9", "#FFC23C") + palm(670, 520, .8, -1) + palm(660, 1600, .75, -1)
                      + umbrella(250, 1330, "#F25C93", "#FFF6EC") + towel(330, 1360, "#52B6F2") + umbrella(240, 790, "#3CC9A0", "#FFF6EC")
                      + towel(320, 820, "#FFC23C", 10) + sandcastle(300, 260, .8) + rowboat(44, 1050, "#FF6B5E") + sailboat(40, 430, "#FFC23C", "#7B4BB7", .5))
    elif n == 2:
        props_back = (cottage(490, 1090, "#DFF3FF", "#52B6F2") + cottage(630, 1130, "#FFD9E4", "#F25C93", .85)
                      + f'<g transform="translate(560 580) scale(.8)">{B.lighthouse(0, 0, DAY)}</g>' + shadow(560, 582, 60)
                      + pier(1300, 140, bulge) + crates(300, 1350) + pier(760, 130, bulge) + sailboat(36, 1500, "#F25C93", "#52B6F2", .5)
                      + sailboat(40, 560, "#3CC9A0", "#FF6B5E", .45) + lamp_post(300, 820) + crates(620, 1640 - 40) + cottage(300, 270, "#E2F7EE", "#3CC9A0", .8))
    elif n == 3:
        props_back = (cliff(450, 1110, 280, 150) + cliff(470, 570, 260, 170) + rockpool(270, 1330) + rockpool(260, 790, .8)
                      + palm(660, 1580, .7, -1) + starfish(330, 720, "#F25C93", 1.2, 10) + rowboat(40, 980, "#52B6F2", .8, 30) + gulls(20, 420, 3, 1)
                      + rockpool(280, 250, .7))
    else:
        props_back = (wheel(570, 1130, .8) + kiosk(560, 560) + lamp_post(460, 590) + lamp_post(660, 620)
                      + pier(1310, 170, bulge) + pier(770, 160, bulge) + umbrella(300, 1360, "#7B4BB7", "#FFF6EC", .9) + umbrella(290, 260, "#FF6B5E", "#FFF6EC", .9)
                      + sailboat(36, 1000, "#FFC23C", "#F25C93", .5) + gulls(30, 200, 3, 1) + kiosk(600, 1600))
    small = scatter(11 * n, bulge, 26, SMALL, gap=66) + scatter(5 * n, bulge, 10, GRASSY, gap=66, x0=640)
    body += ground_details(3 * n + 1, bulge) + small + trail() + props_back + props_front + gulls(30 + 40 * n, 80 + 300 * n, 2, .8)
    return page(MAP_W, MAP_H, body, defs).replace(B.SHADOW + B.GLOSS, "", 1)


def map_pages():
    for n in range(1, 5):
        write(MAP, f"levelmap-{n}#{41100 + n}", map_page(n))


# ---------------------------------------------------------------------------------------------
# The win dialog's cheer: the heroine, waist up, throwing a thumbs-up with Toffee hopping beside
# her and the run's stars popping in over them. Canvas units, y up, root at the bottom centre.

TOFFEE = os.path.join(ROOT, "content", "rigs", "toffee", "parts")
# Toffee's parts at her own rig's places: bone, bone position, part position, size
KITTY = [("kshadow", "kground", None, (0, 0), (180, 32)), ("kbody", "kbody", None, (0, 58), (164, 148)),
         ("kpaw-left", "kpaw-left", (-27, 60), (0, -31), (48, 90)), ("kpaw-right", "kpaw-right", (27, 60), (0, -31), (48, 90)),
         ("kear-left", "kear-left", (-44, 196), (-4, 11), (72, 78)), ("kear-right", "kear-right", (44, 196), (4, 11), (72, 78)),
         ("khead", "khead", (0, 105), (0, 51), (184, 140)), ("keyes-open", "khead", (0, 105), (0, 52), (96, 38)),
         ("keyes-closed", "khead", (0, 105), (0, 52), (96, 38)), ("kmouth-open", "khead", (0, 105), (0, 17), (40, 28)),
         ("kbow", "kear-right", (44, 196), (2, 14), (68, 68))]
STAR_AT = {1: (-180, 600, .8), 2: (0, 680, 1.0), 3: (180, 600, .8)}


def toffee_part(name):
    with open(os.path.join(TOFFEE, name[1:] + ".svg")) as f:
        return f.read()


def cheer_rig():
    parts = B.heroine_parts()
    r = B.Rig("match3-cheer", "The win dialog's cheer: the heroine, waist up, throws a thumbs-up with Toffee hopping beside her\n"
              "and the run's stars popping in over them (\"Show_happy_New\", then \"Idle_happy_New\" loops). Skins\n"
              "\"Zezar01\" (day blouse) and \"Zezar02\" (evening gown) dress her; \"Star/Star00\" .. \"Star/Star03\" light\n"
              "the stars. Events: \"Effect\" and \"Effect02\" for the two side effects, \"Star01\" .. \"Star03\" as each\n"
              "star lands. Canvas units, y up, root at the bottom centre of the heroine.")
    neck, shoulder = (0, 370), (90, 310)
    r.bone("body", at=(0, 0)).bone("head", "body", neck, scale=(0.86, 0.86)).bone("arm", "body", shoulder, scale=(0.88, 0.88))
    r.bone("kitty", "root", (205, 0), scale=(0.95, 0.95)).bone("kground", "kitty", (0, 2)).bone("kbody", "kitty", (0, 0))
    r.bone("khead", "kbody", (0, 105)).bone("kear-left", "khead", (-44, 91)).bone("kear-right", "khead", (44, 91))
    r.bone("kpaw-left", "kbody", (-27, 60)).bone("kpaw-right", "kbody", (27, 60))
    for k, (x, y, size) in STAR_AT.items():
        r.bone(f"star{k}", "root", (x, y), scale=(size, size))

    face = B.put_heroine(r, parts, neck, shoulder)
    for name, bone, _, at, size in KITTY:
        colour = "#FFFFFF00" if name in ("keyes-closed", "kmouth-open") else None
        r.part(name, name, toffee_part(name), size, at=at, bone=bone, color=colour)
    for k in STAR_AT:
        r.part(f"star{k}", f"star{k}-empty", win_star(False), (160, 160), bone=f"star{k}")
        r.part(f"star{k}", f"star{k}-lit", win_star(True), (160, 160), bone=f"star{k}")
    kitty = [k[0] for k in KITTY]
    r.skin("Zezar01", *face, "arm-left-sleeve", "top-day", "arm-up-sleeve", *kitty)
    r.skin("Zezar02", *face, "arm-left-bare", "top-evening", "arm-up-bare", *kitty)
    for n in range(4):
        r.skin(f"Star/Star0{n}", *[f"star{k}-{'lit' if k <= n else 'empty'}" for k in STAR_AT])
    r.skin("default", include=["Zezar01", "Star/Star03"])
    star_pop = []
    for k, t in ((1, 0.9), (2, 1.15), (3, 1.4)):
        star_pop.append(f"scale star{k} 0=0,0 {t - 0.2:g}=0,0 {t:g}=1.3,1.3 {t + 0.12:g}=0.92,0.92 {t + 0.24:g}=1,1 2=1,1 curve=smooth")
        star_pop.append(f"rotate star{k} 0=-40 {t - 0.2:g}=-40 {t + 0.12:g}=6 {t + 0.24:g}=0 2=0 curve=smooth")
    kblink = ("color keyes-open 0=#FFFFFFFF 1.9=#FFFFFFFF 1.95=#FFFFFF00 2.1=#FFFFFFFF 3=#FFFFFFFF",
              "color keyes-closed 0=#FFFFFF00 1.9=#FFFFFF00 1.95=#FFFFFFFF 2.1=#FFFFFF00 3=#FFFFFF00")
    add_idle = ("Idle_happy_New", 3, "scale body 0=1,1 1.5=1.01,1.015 3=1,1 curve=smooth", "rotate head 0=-4 1.5=-2 3=-4 curve=smooth",
                "rotate arm 0=0 1.5=4 3=0 curve=smooth", "move kbody 0=0,0 0.75=0,10 1.5=0,0 2.25=0,10 3=0,0 curve=smooth",
                "scale kground 0=1,1 0.75=0.9,0.9 1.5=1,1 2.25=0.9,0.9 3=1,1 curve=smooth", "rotate khead 0=0 1.5=-5 3=0 curve=smooth",
                "rotate kear-left 0=0 2.4=0 2.5=10 2.65=0 3=0",
                "color eyes 0=#FFFFFFFF 2.2=#FFFFFFFF 2.25=#FFFFFF00 2.4=#FFFFFFFF 3=#FFFFFFFF",
                "color eyes-shut 0=#FFFFFF00 2.2=#FFFFFF00 2.25=#FFFFFFFF 2.4=#FFFFFF00 3=#FFFFFF00", *kblink,
                *[f"scale star{k} 0=1,1 {0.5 * k:g}=1,1 {0.5 * k + 0.3:g}=1.08,1.08 {0.5 * k + 0.6:g}=1,1 3=1,1 curve=smooth" for k in STAR_AT],
                *[f"rotate star{k} 0=0 1.5={(-1) ** k * 5} 3=0 curve=smooth" for k in STAR_AT])
    B.add_anims(r, ("Show_happy_New", 2,
                    "move body 0=0,-460 0.35=0,18 0.5=0,-6 0.62=0,0 2=0,0 curve=smooth",
                    "rotate head 0=6 0.5=-9 0.75=-4 2=-4 curve=smooth",
                    "rotate arm 0=-70 0.4=-70 0.6=14 0.75=-4 0.9=3 1.05=0 2=0 curve=smooth",
                    "move kitty 0=0,-420 0.45=0,-420 0.7=0,40 0.85=0,0 1.05=0,18 1.2=0,0 2=0,0 curve=smooth",
                    "scale kground 0=0,0 0.7=0,0 0.85=1,1 1.05=0.8,0.8 1.2=1,1 2=1,1",
                    "rotate kpaw-left 0=0 0.7=-40 1.1=-20 1.5=0 2=0 curve=smooth",
                    "rotate kpaw-right 0=0 0.7=40 1.1=20 1.5=0 2=0 curve=smooth",
                    "color eyes 0=#FFFFFFFF 0.55=#FFFFFFFF 0.6=#FFFFFF00 1.3=#FFFFFF00 1.35=#FFFFFFFF 2=#FFFFFFFF",
                    "color eyes-shut 0=#FFFFFF00 0.55=#FFFFFF00 0.6=#FFFFFFFF 1.3=#FFFFFFFF 1.35=#FFFFFF00 2=#FFFFFF00",
                    "color mouth 0=#FFFFFFFF 0.5=#FFFFFFFF 0.55=#FFFFFF00 1.5=#FFFFFF00 1.55=#FFFFFFFF 2=#FFFFFFFF",
                    "color mouth-open 0=#FFFFFF00 0.5=#FFFFFF00 0.55=#FFFFFFFF 1.5=#FFFFFFFF 1.55=#FFFFFF00 2=#FFFFFF00",
                    "color keyes-open 0=#FFFFFFFF 0.7=#FFFFFFFF 0.72=#FFFFFF00 1.4=#FFFFFF00 1.42=#FFFFFFFF 2=#FFFFFFFF",
                    "color keyes-closed 0=#FFFFFF00 0.7=#FFFFFF00 0.72=#FFFFFFFF 1.4=#FFFFFFFF 1.42=#FFFFFF00 2=#FFFFFF00",
                    "color kmouth-open 0=#FFFFFF00 0.7=#FFFFFF00 0.72=#FFFFFFFF 1.4=#FFFFFFFF 1.42=#FFFFFF00 2=#FFFFFF00",
                    *star_pop,
                    "event 0.45=Effect 0.6=Effect02 0.9=Star01 1.15=Star02 1.4=Star03"),
                add_idle)
    r.write()


# ---------------------------------------------------------------------------------------------
# The win streak's gift box: it flies in, shakes, throws its lid off and waits open while its
# specials go to the board, then flies away. Root at the box's bottom centre.

def giftbox_parts():
    defs = (linear("gbox", "#B8F7DE", "#3CC9A0", "#1E9C7A") + linear("glid", "#D2FCEA", "#6FDDB8", "#2FB08A")
            + linear("grib", "#FFB3CE", "#F25C93", "#C93A75"))
    box = svg(240, 180, defs,
              '<g filter="url(#shadow)"><path d="M14 6H226L212 166Q211 174 202 174H38Q29 174 28 166Z" fill="url(#gbox)" stroke="#0E5A4A" stroke-width="5" stroke-linejoin="round"/>'
              '<path d="M20 8H220L218 26H22Z" fill="#0E5A4A" opacity=".55"/>'
              + "".join(f'<path d="{star_points(x, y, 10, 4.5)}" fill="#E8FFF5" opacity=".75"/>' for x, y in ((52, 60), (78, 120), (176, 54), (196, 128), (58, 150), (168, 100)))
              + '<path d="M104 6H136V174H104Z" fill="url(#grib)" stroke="#7E1746" stroke-width="4"/>'
              '<path d="M30 24Q34 110 46 160" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity=".45"/>'
              '<path d="M22 14H218" stroke="#0E5A4A" stroke-width="6" opacity=".35"/></g>')
    lid = svg(276, 130, defs,
              '<g filter="url(#shadow)"><path d="M138 60C112 16 70 10 70 34C70 54 104 60 138 60Z" fill="url(#grib)" stroke="#7E1746" stroke-width="4" stroke-linejoin="round"/>'
              '<path d="M138 60C164 16 206 10 206 34C206 54 172 60 138 60Z" fill="url(#grib)" stroke="#7E1746" stroke-width="4" stroke-linejoin="round"/>'
              '<path d="M86 32Q96 24 108 30" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".6"/>'
              '<path d="M14 60H262Q270 60 270 68V94Q270 102 262 102H14Q6 102 6 94V68Q6 60 14 60Z" fill="url(#glid)" stroke="#0E5A4A" stroke-width="5"/>'
              '<path d="M120 60H156V102H120Z" fill="url(#grib)" stroke="#7E1746" stroke-width="4"/>'
              '<circle cx="138" cy="60" r="14" fill="url(#grib)" stroke="#7E1746" stroke-width="4"/>'
              '<path d="M24 70H100" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".7"/></g>')
    glow = node_glow().replace('width="160" height="160" viewBox="0 0 160 160"', 'width="360" height="360" viewBox="0 0 160 160"')
    return box, lid, glow


def giftbox_rig():
    box, lid, glow = giftbox_parts()
    r = B.Rig("match3-giftbox", "The win streak's gift box: \"FlyIn\" brings it in, shakes it and throws the lid off (event\n"
              "\"chuxiangaizi\" as the lid pops, \"yincanggaizi\" once it has flown out of sight); \"Idle\" keeps it\n"
              "bobbing open while its specials fly to the board; \"FlyOut\" sends it away. Canvas units, y up, root at\n"
              "the box's bottom centre.")
    r.bone("body", at=(0, 0)).bone("lid", "body", (0, 170)).bone("glow", "root", (0, 190))
    r.part("glow", "glow", glow, (360, 360), bone="glow", color="#FFFFFF00")
    r.part("box", "box", box, (240, 180), at=(0, 90), bone="body")
    r.part("lid", "lid", lid, (276, 130), at=(0, 4), bone="lid")
    for k, (x, y) in enumerate(((-150, 230), (150, 260), (0, 330))):
        r.bone(f"spark{k}", "root", (x, y))
        r.part(f"spark{k}", f"spark{k}", svg(48, 48, "", sparkle(24, 24, 22, "#FFF6A8") + sparkle(24, 24, 9)), (48, 48), bone=f"spark{k}", color="#FFFFFF00")
    r.skin("default", "glow", "box", "lid", "spark0", "spark1", "spark2")
    sparks = [f"color spark{k} 0=#FFFFFF00 {1.05 + 0.08 * k:g}=#FFFFFF00 {1.15 + 0.08 * k:g}=#FFFFFFFF {1.6:g}=#FFFFFF00" for k in range(3)]
    B.add_anims(r, ("FlyIn", 1.6,
                    "move body 0=0,-760 0.4=0,30 0.52=0,-10 0.62=0,0 1.6=0,0 curve=smooth",
                    "scale body 0=0.4,0.4 0.4=1.08,0.92 0.52=0.95,1.06 0.62=1,1 0.75=1,1 0.8=1.05,0.95 0.85=1,1 0.9=1.05,0.95 0.95=1,1 1.0=0.9,1.1 1.05=1.06,0.94 1.2=1,1 1.6=1,1",
                    "rotate body 0=0 0.62=0 0.7=-6 0.78=6 0.86=-5 0.94=5 1.0=0 1.6=0 curve=smooth",
                    "move lid 0=0,0 1.02=0,0 1.2=40,160 1.45=110,420 1.6=110,420 curve=smooth",
                    "rotate lid 0=0 1.02=0 1.45=-38 1.6=-38",
                    "color lid 0=#FFFFFFFF 1.25=#FFFFFFFF 1.45=#FFFFFF00 1.6=#FFFFFF00",
                    "color glow 0=#FFFFFF00 1.02=#FFFFFF00 1.2=#FFFFFFFF 1.6=#FFFFFFFF",
                    "scale glow 0=0.2,0.2 1.02=0.2,0.2 1.25=1.1,1.1 1.4=1,1 1.6=1,1 curve=smooth",
                    *sparks,
                    "event 1.05=chuxiangaizi 1.45=yincanggaizi"),
                ("Idle", 1.2,
                 "move body 0=0,0 0.6=0,8 1.2=0,0 curve=smooth", "scale body 0=1,1 0.6=1.02,0.98 1.2=1,1 curve=smooth",
                 "color lid 0=#FFFFFF00 1.2=#FFFFFF00", "color glow 0=#FFFFFFFF 1.2=#FFFFFFFF", "rotate glow 0=0 1.2=-30"),
                ("FlyOut", 0.6,
                 "color lid 0=#FFFFFF00 0.6=#FFFFFF00",
                 "move body 0=0,0 0.15=0,-20 0.6=0,520 curve=smooth", "scale body 0=1,1 0.15=1.1,0.9 0.6=0.3,0.3 curve=smooth",
                 "color glow 0=#FFFFFFFF 0.3=#FFFFFF00 0.6=#FFFFFF00", "scale glow 0=1,1 0.3=0.4,0.4 0.6=0.4,0.4"))
    r.write()
    write(folder("Puzzle"), "giftbox_box", box)
    write(folder("Puzzle"), "giftbox_lid", lid)


# The streak's info dialog: a card per step, the current one lit, and a pointer over it.

def streak_card(current):
    face = ("#FFF9E0", "#FFE9A8") if current else (CREAM, "#FFE9DA")
    ink = "#C46C0A" if current else "#C9A0B0"
    defs = f'<linearGradient id="card" x2="0" y2="1"><stop stop-color="{face[0]}"/><stop offset="1" stop-color="{face[1]}"/></linearGradient>'
    body = (f'<rect x="6" y="12" width="188" height="222" rx="30" fill="{ink}" opacity=".45"/>'
            f'<rect x="6" y="6" width="188" height="222" rx="30" fill="url(#card)" stroke="{ink}" stroke-width="{5 if current else 4}"/>'
            '<path d="M34 20H166" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity=".9"/>')
    if current:
        body += sparkle(176, 26, 11) + sparkle(22, 210, 8)
    return svg(200, 240, defs, body)


def streak_mark():
    defs = radial("face", "#FFFBB0", "#FFD23C", "#F09A12") + linear("tag", "#B8F7DE", "#3CC9A0", "#1E9C7A")
    body = ('<path d="M40 70L22 44H58Z" fill="url(#tag)" stroke="#0E5A4A" stroke-width="4" stroke-linejoin="round"/>'
            '<circle cx="40" cy="30" r="26" fill="url(#tag)" stroke="#0E5A4A" stroke-width="4"/>'
            + f'<path d="{star_points(40, 31, 16, 7)}" fill="url(#face)" stroke="#8A4A08" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M22 22Q28 10 40 8" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".7"/>')
    return svg(80, 76, defs, f'<g filter="url(#shadow)">{body}</g>')


def streak_info_pieces():
    puzzle = folder("Puzzle")
    write(puzzle, "streak_card", streak_card(False))
    write(puzzle, "streak_card_current", streak_card(True))
    slice_file(puzzle, "streak_card", (50, 50, 50, 50))
    slice_file(puzzle, "streak_card_current", (50, 50, 50, 50))
    write(puzzle, "streak_mark", streak_mark())


def main():
    booster_icons()
    pack_pictures()
    hud_pieces()
    dialog_pieces()
    goal_dialog_pieces()
    stake_pieces()
    map_pieces()
    map_pages()
    cheer_rig()
    giftbox_rig()
    streak_info_pieces()


if __name__ == "__main__":
    main()
