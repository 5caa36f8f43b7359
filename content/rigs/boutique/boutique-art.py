#!/usr/bin/env python3
"""Draws the boutique, the room the heroine makes over step by step, as one rig of pieces in two
states (run-down, made over) and writes boutique.rig with a look for the start of every room step.
Props are installed Fluent emoji composed into our pieces, with our outline and shadow.
Large pieces are drawn at half resolution (the room is shown at about half its size).

Run from the repository root after changing a piece:
    python3 content/rigs/boutique/boutique-art.py
"""
import importlib.util
import json
import os
import re
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
EMOJI = os.path.join(ROOT, "tools", "content-packages", "node_modules", "@iconify-json", "fluent-emoji", "icons.json")
TEMPLATES = os.path.join(ROOT, "content", "heroine", "templates")
W, H = 1220, 1624          # the room, in rig units; svg x from -610, y down from the ceiling
HORIZON = 1100             # where the back wall meets the floor (svg y)
VANISH = (0, 640)          # the floor's vanishing point
INK = "#4A2545"

_emoji = None
_uses = 0


def emoji(name, x, y, size, flip=False, tint=None, opacity=1.0):
    """An installed emoji at (x, y) (its centre), `size` units across, with our ink outline and a
    soft shadow below it; ids inside are made unique per use."""
    global _emoji, _uses
    if _emoji is None:
        _emoji = json.load(open(EMOJI))
    icons = _emoji["icons"]
    name = _emoji.get("aliases", {}).get(name, {}).get("parent", name)
    body = icons[name]["body"]
    _uses += 1
    tag = "e%d" % _uses
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s-%s"' % (tag, m.group(1)), body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s-%s)' % (tag, m.group(1)), body)
    body = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s-%s"' % (tag, m.group(1)), body)
    s = size / 32.0
    fx = "scale(-1 1) translate(-32 0)" if flip else ""
    tint_filter = ""
    if tint:
        tint_filter = (' filter="url(#%s-tint)"' % tag)
    defs = ('<filter id="%s-line" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="%.2f" result="d"/>'
            '<feFlood flood-color="%s"/><feComposite in2="d" operator="in" result="o"/>'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%.2f" result="b"/><feOffset in="b" dx="%.2f" dy="%.2f" result="s"/>'
            '<feFlood flood-color="%s" flood-opacity=".28"/><feComposite in2="s" operator="in" result="sh"/>'
            '<feMerge><feMergeNode in="sh"/><feMergeNode in="o"/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (tag, 0.9 / s * 1.2 if s > 0 else 1, INK, 1.2, 0.6, 1.2, INK))
    if tint:
        r, g, b = int(tint[1:3], 16) / 255, int(tint[3:5], 16) / 255, int(tint[5:7], 16) / 255
        defs += ('<filter id="%s-tint"><feColorMatrix type="matrix" values="%.3f %.3f %.3f 0 0 %.3f %.3f %.3f 0 0 '
                 '%.3f %.3f %.3f 0 0 0 0 0 1 0"/></filter>' % (tag, r * .5, r * .3, r * .2, g * .5, g * .3, g * .2,
                                                             b * .5, b * .3, b * .2))
    inner = '<g%s>%s</g>' % (tint_filter, body)
    return ('<defs>%s</defs><g transform="translate(%g %g) scale(%g) translate(-16 -16)"%s>'
            '<g filter="url(#%s-line)"><g transform="%s">%s</g></g></g>'
            % (defs, x, y, s, ' opacity="%g"' % opacity if opacity < 1 else "", tag, fx, inner))


def grad(gid, stops, x2="0", y2="1", x1="0", y1="0"):
    st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, ' stop-opacity="%s"' % a if a is not None else "")
                 for o, c, a in [(t + (None,))[:3] for t in stops])
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (gid, x1, y1, x2, y2, st)


def rgrad(gid, stops, cx=".5", cy=".5", r=".5"):
    st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, ' stop-opacity="%s"' % a if a is not None else "")
                 for o, c, a in [(t + (None,))[:3] for t in stops])
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, cx, cy, r, st)


SHADOW = ('<filter id="drop" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="6"/><feOffset dx="6" dy="10"/>'
          '<feColorMatrix values="0 0 0 0 .29 0 0 0 0 .15 0 0 0 0 .27 0 0 0 .32 0"/><feBlend in="SourceGraphic"/></filter>')


def tapered(x0, y0, x1, y1, width, fill, bend=0.0, opacity=1.0):
    """A crack, fold or strand: a filled shape pointed at both ends."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    ln = max(1e-6, (dx * dx + dy * dy) ** .5)
    nx, ny = -dy / ln, dx / ln
    cx, cy = mx + nx * bend, my + ny * bend
    return ('<path d="M%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1fZ" fill="%s"%s/>'
            % (x0, y0, cx + nx * width, cy + ny * width, x1, y1, cx - nx * width, cy - ny * width, x0, y0, fill,
               ' opacity="%g"' % opacity if opacity < 1 else ""))


# ---------------------------------------------------------------------------------------------
# Pieces: name -> (bone, box (x, y, w, h) in svg units, half resolution?, drawing)

def wall(paper, paper_dark, stripe, wains, wains_dark, trim, worn):
    d = [grad("paper", [("0", paper), ("1", paper_dark)]),
         rgrad("daylight", [("0", "#FFFFFF", ".35"), ("1", "#FFFFFF", "0")], cx=".2", cy=".15", r=".7"),
         grad("wains", [("0", wains), ("1", wains_dark)])]
    b = ['<rect x="-610" y="0" width="1220" height="1110" fill="url(#paper)"/>']
    for i in range(-610, 610, 60):
        b.append('<rect x="%d" y="40" width="22" height="860" fill="%s" opacity="%s"/>' % (i + 19, stripe, ".35" if worn else ".5"))
        if not worn:
            for j in range(90, 880, 90):
                b.append('<path d="M%d %dl6 10l-6 10l-6-10Z" fill="%s" opacity=".55"/>' % (i + 60, j + ((i // 60) % 2) * 45, trim))
    b.append('<rect x="-610" y="0" width="1220" height="1110" fill="url(#daylight)"/>')
    b.append('<rect x="-610" y="0" width="1220" height="44" fill="%s"/><rect x="-610" y="44" width="1220" height="8" fill="%s"/>'
             % (wains, trim))
    b.append('<rect x="-610" y="880" width="1220" height="230" fill="url(#wains)"/>'
             '<rect x="-610" y="872" width="1220" height="14" fill="%s"/>' % trim)
    for i in range(-590, 600, 200):
        b.append('<rect x="%d" y="910" width="160" height="160" rx="8" fill="none" stroke="%s" stroke-width="5" opacity=".6"/>'
                 % (i, wains_dark))
    if worn:
        # water stains, peeling paper, cracks
        d.append(rgrad("stain", [("0", "#8C7358", ".45"), (".7", "#8C7358", ".18"), ("1", "#8C7358", "0")]))
        b += ['<ellipse cx="-330" cy="160" rx="150" ry="110" fill="url(#stain)"/>',
              '<ellipse cx="420" cy="760" rx="120" ry="150" fill="url(#stain)"/>',
              '<ellipse cx="60" cy="60" rx="220" ry="70" fill="url(#stain)"/>']
        for x, y in [(-120, 300), (260, 190), (500, 560)]:
            # a torn patch of bare plaster, the paper curling away from its top edge
            b.append('<path d="M%d %dl40-8l36 10l34-4l8 22l-18 16l-40 6l-34-8l-30 4l-12-20Z" fill="#B5A084" stroke="#8C7558" stroke-width="2.5"/>'
                     % (x - 20, y))
            b.append('<path d="M%d %dq30 10 60 2" fill="none" stroke="#8C7558" stroke-width="2" opacity=".6"/>' % (x + 4, y + 24))
            b.append('<path d="M%d %dl40-8l36 10l34-4q-4 14-30 16q-50 4-80-14Z" fill="#4A2545" opacity=".14" transform="translate(3 8)"/>'
                     % (x - 20, y))
            b.append('<path d="M%d %dl40-8l36 10l34-4q-4 14-30 16q-50 4-80-14Z" fill="#F3EADB" stroke="#9C8A70" stroke-width="2.5"/>'
                     % (x - 20, y))
        b += [tapered(150, 360, 210, 520, 5, "#6E5C48", 20), tapered(205, 515, 180, 640, 4, "#6E5C48", -15),
              tapered(-470, 880, -430, 780, 4, "#6E5C48", 10), tapered(-20, 890, 40, 800, 4, "#6E5C48", -12),
              tapered(330, 900, 300, 990, 4, "#5A4A3A", 8)]
    return "".join(d), "".join(b)


def floor(light, mid, dark, line, worn):
    d = [grad("planks", [("0", dark), (".35", mid), ("1", light)])]
    b = ['<rect x="-610" y="1100" width="1220" height="524" fill="url(#planks)"/>']
    vx, vy = VANISH
    for i in range(-9, 10):
        x = i * 150
        b.append('<path d="M%d 1100L%d 1624" stroke="%s" stroke-width="4" opacity=".55"/>'
                 % (vx + (x - vx) * (1100 - vy) / (1624 - vy) + x * 0.0, x, line))
    rows = [1100, 1140, 1195, 1265, 1350, 1455, 1580, 1624]
    for k in range(len(rows) - 1):
        y0, y1 = rows[k], rows[k + 1]
        for i in range(-9, 10):
            if (i + k) % 3:
                continue
            # a joint across one plank, at this row: between the plank lines i and i + 1
            t = (y1 - vy) / (1624 - vy)
            xa, xb = vx + (i * 150 - vx) * t, vx + ((i + 1) * 150 - vx) * t
            b.append('<path d="M%.1f %dL%.1f %d" stroke="%s" stroke-width="%d" opacity=".45"/>'
                     % (xa + 3, y1, xb - 3, y1, line, 2 + k // 2))
    for x, y, w in [(-400, 1300, 120), (120, 1420, 160), (380, 1220, 90), (-100, 1540, 140)]:
        b.append('<path d="M%d %dh%d" stroke="#FFFFFF" stroke-width="5" opacity=".25"/>' % (x, y, w))
    b.append('<rect x="-610" y="1100" width="1220" height="16" fill="%s" opacity=".5"/>' % dark)
    if worn:
        d.append(rgrad("spill", [("0", "#5A4A3A", ".45"), ("1", "#5A4A3A", "0")]))
        b += ['<ellipse cx="-180" cy="1390" rx="130" ry="40" fill="url(#spill)"/>',
              '<ellipse cx="330" cy="1510" rx="90" ry="28" fill="url(#spill)"/>',
              tapered(-520, 1240, -380, 1300, 4, "#4A3A2E", 6), tapered(200, 1580, 330, 1560, 4, "#4A3A2E", -5)]
    return "".join(d), "".join(b)


def window(boarded):
    x0, y0, w, h = -540, 210, 300, 560
    arch = ("M%d %dV%dA%d %d 0 0 1 %d %dV%dZ" % (x0, y0 + h, y0 + w / 2, w / 2, w / 2, x0 + w, y0 + w / 2, y0 + h))
    d = [grad("sky", [("0", "#9FD8FF"), (".6", "#D8F1FF"), ("1", "#FFF0E0")]),
         grad("sea", [("0", "#52B6F2"), ("1", "#1B6FB0")]),
         grad("grime", [("0", "#9BA6A4"), ("1", "#7E8784")]),
         grad("curtain", [("0", "#FFB3CE"), (".5", "#FF8FB5"), ("1", "#F25C93")], x2="1", y2="0"),
         '<clipPath id="glass"><path d="%s"/></clipPath>' % arch]
    b = []
    if boarded:
        b += ['<path d="%s" fill="url(#grime)"/>' % arch,
              '<g clip-path="url(#glass)">%s%s</g>' % (
                  "".join(tapered(x0 + i * 50, y0 + 60, x0 + i * 50 + 30, y0 + h, 9, "#6F7A76", 10, .6) for i in range(7)),
                  '<rect x="%d" y="%d" width="%d" height="%d" fill="#5A524A" opacity=".15"/>' % (x0, y0, w, h))]
        b += ['<path d="%s" fill="none" stroke="#8E8068" stroke-width="22"/>' % arch,
              '<path d="%s" fill="none" stroke="#5E5242" stroke-width="4"/>' % arch]
        for a, c in [((x0 - 20, y0 + 180), (x0 + w + 20, y0 + 420)), ((x0 - 20, y0 + 440), (x0 + w + 20, y0 + 260))]:
            b.append('<path d="M%d %dL%d %d" stroke="#7A5A3A" stroke-width="46" stroke-linecap="butt"/>' % (a + c))
            b.append('<path d="M%d %dL%d %d" stroke="#A07A52" stroke-width="34" stroke-linecap="butt"/>' % (a + c))
            b.append(tapered(a[0] + 40, a[1] + (c[1] - a[1]) * 0.12, c[0] - 60, c[1] - (c[1] - a[1]) * 0.1, 3, "#7A5A3A", 4, .8))
            for t in (0.08, 0.92):
                b.append('<circle cx="%.1f" cy="%.1f" r="5" fill="#3A2A20"/>' % (a[0] + (c[0] - a[0]) * t, a[1] + (c[1] - a[1]) * t))
        # a torn rag of curtain
        b.append('<path d="M%d %dC%d %d %d %d %d %dL%d %dL%d %dL%d %dZ" fill="#B7A08A" stroke="#6E5C48" stroke-width="3"/>'
                 % (x0 - 30, y0 + 40, x0 - 10, y0 + 200, x0 - 40, y0 + 300, x0 - 20, y0 + 380, x0 + 10, y0 + 330,
                    x0 + 24, y0 + 390, x0 + 40, y0 + 60))
    else:
        b += ['<path d="%s" fill="url(#sky)"/>' % arch,
              '<g clip-path="url(#glass)"><rect x="%d" y="%d" width="%d" height="%d" fill="url(#sea)"/>'
              '%s<path d="M%d %dq40-14 80 0t80 0t80 0t80 0" fill="none" stroke="#fff" stroke-width="4" opacity=".7"/>'
              '<ellipse cx="%d" cy="%d" rx="60" ry="18" fill="#fff" opacity=".8"/><ellipse cx="%d" cy="%d" rx="40" ry="12" fill="#fff" opacity=".7"/>'
              '%s</g>' % (x0, y0 + 380, w, 200, emoji("sailboat", x0 + 210, y0 + 365, 70),
                          x0, y0 + 430, x0 + 90, y0 + 150, x0 + 200, y0 + 110,
                          emoji("sun", x0 + 70, y0 + 90, 70, opacity=.9))]
        b += ['<path d="M%d %dV%d" stroke="#FFF6EC" stroke-width="12"/>' % (x0 + w / 2, y0, y0 + h),
              '<path d="M%d %dH%d" stroke="#FFF6EC" stroke-width="12"/>' % (x0, y0 + 330, x0 + w),
              '<path d="%s" fill="none" stroke="#FFF6EC" stroke-width="24"/>' % arch,
              '<path d="%s" fill="none" stroke="#C98F9E" stroke-width="4"/>' % arch,
              '<rect x="%d" y="%d" width="%d" height="26" rx="6" fill="#FFF6EC" stroke="#C98F9E" stroke-width="4"/>'
              % (x0 - 30, y0 + h - 6, w + 60)]
        # curtains tied back, folds as tapered shapes
        for side in (-1, 1):
            cx = x0 - 20 if side < 0 else x0 + w + 20
            b.append('<path d="M%d %dC%d %d %d %d %d %dC%d %d %d %d %d %dZ" fill="url(#curtain)" stroke="#B43F74" stroke-width="3"/>'
                     % (cx - 40 * side, y0 - 30, cx + 60 * side, y0 + 150, cx + 10 * side, y0 + 330, cx + 30 * side, y0 + 600,
                        cx - 30 * side, y0 + 610, cx - 60 * side, y0 + 300, cx - 40 * side, y0 - 30))
            b.append(tapered(cx - 10 * side, y0 + 20, cx + 10 * side, y0 + 560, 6, "#B43F74", 20 * side, .45))
            b.append('<ellipse cx="%d" cy="%d" rx="22" ry="12" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>'
                     % (cx + 5 * side, y0 + 340))
        b.append('<rect x="%d" y="%d" width="%d" height="18" rx="9" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>'
                 % (x0 - 90, y0 - 40, w + 180))
    return "".join(d), "".join(b)


def lamp(pendant):
    if not pendant:
        return "", ('<path d="M40 0V200" stroke="#5E5242" stroke-width="4"/>' + emoji("light-bulb", 40, 235, 80, tint=None, opacity=.85))
    d = grad("dome", [("0", "#FFD9E4"), (".5", "#F7779F"), ("1", "#C23A74")], x2="1", y2="0")
    return d, ('<path d="M40 0V170" stroke="#9C4E0C" stroke-width="5"/>'
               '<rect x="28" y="160" width="24" height="20" rx="4" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>'
               '<path d="M-50 270Q-40 180 40 176Q120 180 130 270Z" fill="url(#dome)" stroke="#96205A" stroke-width="4"/>'
               '<path d="M-30 250Q-20 200 20 192" fill="none" stroke="#fff" stroke-width="6" opacity=".55"/>'
               '<rect x="-54" y="262" width="188" height="12" rx="6" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>'
               '<ellipse cx="40" cy="282" rx="30" ry="14" fill="#FFF3B0"/>')


def lamp_glow():
    return (rgrad("glow", [("0", "#FFF3B0", ".8"), (".45", "#FFE08A", ".3"), ("1", "#FFE08A", "0")]),
            '<ellipse cx="40" cy="330" rx="260" ry="200" fill="url(#glow)"/>')


def rail(stocked):
    d, b = _rail(stocked)
    return d, SOFT + CONTACT % (-230, 1162, 50, 10) + CONTACT % (130, 1162, 50, 10) + b


def _rail(stocked):
    d = grad("brass", [("0", "#FFE596"), (".5", "#FFC23C"), ("1", "#C98A1E")], x2="1", y2="0")
    if not stocked:
        b = ('<path d="M-230 1160V600M130 1160V580" stroke="#8E8A84" stroke-width="14"/>'
             '<path d="M-240 600Q-50 630 140 578" fill="none" stroke="#8E8A84" stroke-width="14"/>'
             '<path d="M-260 1160h60M100 1160h60" stroke="#5E5A54" stroke-width="14"/>')
        for x, ang in [(-150, 8), (-60, -6), (60, 14)]:
            b += ('<g transform="rotate(%d %d 610)"><path d="M%d 596q0-18 12-18q12 0 10 14L%d 616" fill="none" stroke="#6E6A64" stroke-width="5"/>'
                  '<path d="M%d 640L%d 616L%d 640Z" fill="none" stroke="#6E6A64" stroke-width="5"/></g>'
                  % (ang, x, x, x, x - 50, x, x + 50))
        return d, b
    b = ('<path d="M-230 1160V600M130 1160V600" stroke="url(#brass)" stroke-width="14"/>'
         '<path d="M-240 600H140" stroke="#FFC23C" stroke-width="14"/><path d="M-240 596H140" stroke="#FFF3B0" stroke-width="4"/>'
         '<circle cx="-240" cy="600" r="14" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>'
         '<circle cx="140" cy="600" r="14" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>'
         '<path d="M-270 1160h80M90 1160h80" stroke="#C98A1E" stroke-width="14"/>')
    for x, item, size in [(-185, "coat", 150), (-100, "dress", 170), (-15, "kimono", 150), (65, "dress", 150)]:
        b += '<path d="M%d 600q0-18 12-18" fill="none" stroke="#9C4E0C" stroke-width="5"/>' % x
        b += emoji(item, x, 600 + size * .55, size, flip=(x > 0))
    return d, b


CONTACT = '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#4A2545" opacity=".2" filter="url(#soft)"/>'
SOFT = '<filter id="soft" x="-30%" y="-80%" width="160%" height="260%"><feGaussianBlur stdDeviation="8"/></filter>'


def counter(new):
    shadow = SOFT + CONTACT % (405, 1262, 230, 22)
    d, b = _counter(new)
    return d, shadow + b


def _counter(new):
    if not new:
        d = grad("ply", [("0", "#C9AE88"), ("1", "#9E8462")])
        b = ('<path d="M210 860H600V1250H210Z" fill="url(#ply)" stroke="#5E4A34" stroke-width="5"/>'
             '<path d="M196 836H612V872H196Z" fill="#B59A78" stroke="#5E4A34" stroke-width="5"/>'
             '<path d="M240 900H570M240 1000H570M240 1100H570" stroke="#7E6648" stroke-width="3" opacity=".6"/>'
             '<path d="M540 1250l-30-60l40 10Z" fill="#7E6648"/>'
             + tapered(300, 880, 340, 990, 4, "#5E4A34", 8)
             + emoji("package", 300, 786, 110) + emoji("package", 420, 800, 80, flip=True)
             + emoji("teacup-without-handle", 530, 810, 50, opacity=.9))
        return d, b
    d = grad("mintfront", [("0", "#A6F5D0"), (".5", "#5FD8B2"), ("1", "#3CC9A0")], x2="1", y2="0")
    b = ('<path d="M210 870H600V1250Q600 1262 588 1262H222Q210 1262 210 1250Z" fill="url(#mintfront)" stroke="#0E6E5C" stroke-width="5"/>'
         '<path d="M250 910H560V1210H250Z" fill="none" stroke="#FFF6EC" stroke-width="6" opacity=".8"/>'
         '<path d="M405 910V1210" stroke="#FFF6EC" stroke-width="6" opacity=".8"/>'
         '<path d="M190 836H620Q630 836 630 846V866Q630 876 620 876H190Q180 876 180 866V846Q180 836 190 836Z" fill="#FFF6EC" stroke="#C98F9E" stroke-width="4"/>'
         '<path d="M180 880H630" stroke="#FFC23C" stroke-width="8"/>'
         + emoji("bellhop-bell", 270, 806, 70) + emoji("bouquet", 540, 762, 140) + emoji("shopping-bags", 400, 790, 100))
    return d, b


def shelves(stocked):
    if not stocked:
        b = ('<path d="M240 470Q410 490 580 470" fill="none" stroke="#8E7A60" stroke-width="16"/>'
             '<path d="M240 680Q410 700 580 680" fill="none" stroke="#8E7A60" stroke-width="16"/>'
             '<path d="M260 470l20 30M560 470l-20 30M260 680l20 30M560 680l-20 30" stroke="#6E5C48" stroke-width="6"/>'
             + emoji("package", 330, 420, 90) + emoji("package", 500, 640, 70, flip=True)
             + emoji("spider-web", 540, 380, 110, opacity=.8))
        return "", b
    b = ('<path d="M236 470H584" stroke="#FFF6EC" stroke-width="18"/><path d="M236 480H584" stroke="#C98F9E" stroke-width="4"/>'
         '<path d="M236 680H584" stroke="#FFF6EC" stroke-width="18"/><path d="M236 690H584" stroke="#C98F9E" stroke-width="4"/>'
         '<path d="M260 488l16 22M560 488l-16 22M260 698l16 22M560 698l-16 22" stroke="#FFC23C" stroke-width="7"/>')
    # folded sweaters as stacked rounded bands, each with a fold line
    for x, cols in [(300, ["#FF8FB5", "#FFE08A", "#8FD0F7"]), (470, ["#B48BE6", "#A6F5D0", "#FFB3CE"])]:
        for k, c in enumerate(cols):
            y = 452 - k * 26
            b += ('<rect x="%d" y="%d" width="110" height="28" rx="10" fill="%s" stroke="%s" stroke-width="3"/>'
                  '<path d="M%d %dh80" stroke="#fff" stroke-width="3" opacity=".5"/>' % (x - 55, y - 14, c, INK, x - 40, y - 6))
    b += emoji("womans-hat", 310, 630, 100) + emoji("handbag", 420, 628, 90) + emoji("high-heeled-shoe", 530, 640, 80)
    return "", b


def mirror(new):
    d, b = _mirror(new)
    return d, SOFT + CONTACT % (-500, 1402, 120, 14) + b


def _mirror(new):
    if not new:
        b = ('<ellipse cx="-500" cy="1000" rx="96" ry="190" fill="#8E8A84" stroke="#5E5A54" stroke-width="6"/>'
             '<ellipse cx="-500" cy="1000" rx="76" ry="168" fill="#A9B2B4"/>'
             + "".join(tapered(-500, 960, x, y, 3, "#5E6668") for x, y in [(-560, 880), (-450, 870), (-440, 1060), (-570, 1090), (-520, 1150)])
             + '<path d="M-560 1180L-600 1400M-440 1180L-400 1400" stroke="#5E5A54" stroke-width="12"/>')
        return "", b
    d = (grad("gild", [("0", "#FFF3B0"), (".5", "#FFC23C"), ("1", "#C98A1E")], x2="1", y2="1")
         + grad("silver", [("0", "#E6F4FF"), (".6", "#B8D8F2"), ("1", "#8FB8DA")], x2="1", y2="1"))
    b = ('<path d="M-560 1180L-600 1400M-440 1180L-400 1400" stroke="#C98A1E" stroke-width="12"/>'
         '<ellipse cx="-500" cy="1000" rx="104" ry="198" fill="url(#gild)" stroke="#9C4E0C" stroke-width="5"/>'
         '<ellipse cx="-500" cy="1000" rx="80" ry="172" fill="url(#silver)" stroke="#9C4E0C" stroke-width="3"/>'
         '<path d="M-550 900L-470 820M-555 960L-450 850" stroke="#fff" stroke-width="10" opacity=".6"/>'
         '<circle cx="-500" cy="800" r="14" fill="#F25C93" stroke="#96205A" stroke-width="3"/>')
    return d, b


def plant(lush):
    d, b = _plant(lush)
    return d, SOFT + CONTACT % (535, 1602, 80, 12) + b


def _plant(lush):
    pot = ('<path d="M470 1470H600L585 1590Q584 1600 574 1600H496Q486 1600 485 1590Z" fill="%s" stroke="%s" stroke-width="5"/>'
           '<rect x="460" y="1452" width="150" height="28" rx="8" fill="%s" stroke="%s" stroke-width="5"/>')
    if not lush:
        return "", (pot % ("#A8866A", "#5E4A34", "#B99A7E", "#5E4A34")
                    + tapered(500, 1520, 560, 1560, 4, "#5E4A34", 6) + emoji("wilted-flower", 535, 1390, 130))
    return "", (emoji("potted-plant", 535, 1330, 260) + pot % ("#FF8FB5", "#96205A", "#FFB3CE", "#96205A"))


def junk():
    return "", (emoji("package", -60, 1340, 150) + emoji("package", 60, 1380, 120, flip=True) + emoji("package", -10, 1240, 110)
                + emoji("broom", 180, 1220, 200) + emoji("bucket", 260, 1420, 110) + emoji("wastebasket", -300, 1480, 100))


def cobwebs():
    return "", (emoji("spider-web", -540, 110, 160, opacity=.75) + emoji("spider-web", 540, 90, 150, flip=True, opacity=.7)
                + emoji("spider-web", 560, 1040, 100, opacity=.6))


def rug(c1, c2, c3):
    d = rgrad("rugfill", [("0", c1), (".7", c2), ("1", c3)])
    scallops = "".join('<circle cx="%.1f" cy="%.1f" r="16" fill="%s"/>'
                       % (math_cos(a) * 290, 1440 + math_sin(a) * 100, c3) for a in [i * 3.14159 * 2 / 28 for i in range(28)])
    return d, (scallops + '<ellipse cx="0" cy="1440" rx="290" ry="100" fill="url(#rugfill)" stroke="%s" stroke-width="4"/>'
               '<ellipse cx="0" cy="1440" rx="200" ry="66" fill="none" stroke="#FFF6EC" stroke-width="6" stroke-dasharray="14 10"/>' % INK)


def math_cos(a):
    import math
    return math.cos(a)


def math_sin(a):
    import math
    return math.sin(a)


def pouf():
    d = grad("velvet", [("0", "#C9A6F2"), (".5", "#9A6AD6"), ("1", "#7B4BB7")], x2="1", y2="1")
    return d, ('<ellipse cx="240" cy="1500" rx="110" ry="26" fill="%s" opacity=".18"/>'
               '<path d="M140 1380Q140 1350 240 1350Q340 1350 340 1380V1470Q340 1500 240 1500Q140 1500 140 1470Z" fill="url(#velvet)" stroke="#43217A" stroke-width="5"/>'
               '<ellipse cx="240" cy="1380" rx="100" ry="28" fill="#B48BE6" stroke="#43217A" stroke-width="4"/>'
               '<circle cx="240" cy="1380" r="7" fill="#FFC23C" stroke="#9C4E0C" stroke-width="2"/>'
               '<path d="M170 1400Q180 1460 200 1490" fill="none" stroke="#fff" stroke-width="6" opacity=".35"/>' % INK)


def sign():
    d = grad("heart", [("0", "#FF8FB5"), (".55", "#F25C93"), ("1", "#C23A74")], x2="1", y2="1")
    return d, ('<g transform="translate(400 40)"><path d="M-60 60L0 130L60 60" fill="none" stroke="#9C4E0C" stroke-width="5"/>'
               '<circle cx="0" cy="56" r="9" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>'
               '<path d="M0 300C-120 230-140 160-100 134C-64 110-20 126 0 162C20 126 64 110 100 134C140 160 120 230 0 300Z" '
               'fill="url(#heart)" stroke="#96205A" stroke-width="6"/>'
               '<path d="M-80 160C-70 140-44 136-30 150" fill="none" stroke="#fff" stroke-width="8" opacity=".6"/>'
               '<path d="M-34 196H34M-20 222H20" stroke="#FFF6EC" stroke-width="10"/>'
               '<path d="M-34 196L-50 176M34 196L50 176" stroke="#FFF6EC" stroke-width="8"/></g>')


def garland():
    cols = ["#F25C93", "#FFC23C", "#3CC9A0", "#52B6F2", "#7B4BB7", "#FF6B5E"]
    b = ['<path d="M-610 70Q0 230 610 70" fill="none" stroke="#9C4E0C" stroke-width="4"/>']
    for i in range(15):
        t = (i + 0.5) / 15
        x = -610 + 1220 * t
        y = (1 - t) ** 2 * 70 + 2 * (1 - t) * t * 230 + t * t * 70
        c = cols[i % len(cols)]
        b.append('<path d="M%.1f %.1fL%.1f %.1fL%.1f %.1fZ" fill="%s" stroke="%s" stroke-width="3"/>'
                 '<path d="M%.1f %.1fL%.1f %.1f" stroke="#fff" stroke-width="4" opacity=".5"/>'
                 % (x - 30, y - 4, x + 30, y - 4, x, y + 62, c, INK, x - 16, y + 4, x - 4, y + 34))
    return "", "".join(b)


def flowers():
    return "", (emoji("tulip", -330, 1490, 110) + emoji("hibiscus", 330, 1550, 80) + emoji("cherry-blossom", -250, 1560, 70)
                + emoji("balloon", -360, 980, 120) + emoji("balloon", -300, 930, 100, flip=True) + emoji("wrapped-gift", 120, 1290, 110))


def sunbeam():
    d = grad("beam", [("0", "#FFF3D0", ".55"), ("1", "#FFF3D0", "0")], x2="1", y2="1")
    return d, '<path d="M-540 220L-260 220L220 1624L-380 1624Z" fill="url(#beam)"/>'


def shade():
    d = rgrad("vignette", [("0", INK, "0"), (".75", INK, "0"), ("1", INK, ".22")], r=".75")
    return d, '<rect x="-610" y="0" width="1220" height="1624" fill="url(#vignette)"/>'


def sparkles():
    pts = [(-380, 420, 26, "#FFC23C"), (300, 260, 22, "#fff"), (-80, 760, 18, "#fff"), (420, 1080, 24, "#FFE596"),
           (-450, 1260, 20, "#fff"), (160, 1520, 22, "#FFC23C"), (-200, 180, 16, "#fff"), (520, 620, 18, "#fff")]
    b = "".join('<path transform="translate(%d %d) scale(%g)" d="M0-10Q1.5-1.5 10 0Q1.5 1.5 0 10Q-1.5 1.5-10 0Q-1.5-1.5 0-10Z" fill="%s"/>'
                % (x, y, s / 10, c) for x, y, s, c in pts)
    return "", b


PINK = ("#FFE3EA", "#FFD0DC", "#FFC2D2", "#FFF6EC", "#F3DCC8", "#C98F9E")
MINT = ("#E3FBF1", "#CDF3E3", "#B5EBD4", "#FFF6EC", "#D6EEE2", "#2F8F72")
SKY = ("#E6F4FF", "#D2EAFB", "#BFE0F7", "#FFF6EC", "#D5E6F2", "#5F88B3")
OLD = ("#D9CBB8", "#BFAD96", "#C9B9A2", "#A89882", "#8E7E68", "#7E6E58")

# (slot = picture, bone, the box it lies in, resolution, drawing). The content build draws a part at
# twice its SVG size: 0.5 keeps one pixel a unit, 0.25 half a pixel (walls, glows, the vignette).
PIECES = [
    ("wall-old", "root", (-610, 0, 1220, 1110), 0.25, lambda: wall(*OLD, worn=True)),
    ("wall-pink", "root", (-610, 0, 1220, 1110), 0.25, lambda: wall(*PINK, worn=False)),
    ("wall-mint", "root", (-610, 0, 1220, 1110), 0.25, lambda: wall(*MINT, worn=False)),
    ("wall-sky", "root", (-610, 0, 1220, 1110), 0.25, lambda: wall(*SKY, worn=False)),
    ("floor-old", "root", (-610, 1090, 1220, 534), 0.25, lambda: floor("#A89682", "#8E7E6C", "#6E6052", "#4A3E34", True)),
    ("floor-wood", "root", (-610, 1090, 1220, 534), 0.25, lambda: floor("#E8B478", "#D09A5C", "#A87440", "#7A4E2A", False)),
    ("sunbeam", "root", (-560, 200, 800, 1424), 0.25, sunbeam),
    ("window-boarded", "root", (-600, 180, 400, 640), 0.5, lambda: window(True)),
    ("window-sea", "root", (-640, 140, 460, 700), 0.5, lambda: window(False)),
    ("shelves-dusty", "root", (220, 320, 400, 420), 0.5, lambda: shelves(False)),
    ("shelves-stocked", "root", (220, 340, 400, 400), 0.5, lambda: shelves(True)),
    ("sign", "sign", (250, 80, 300, 300), 0.5, sign),
    ("garland", "garland", (-610, 60, 1220, 240), 0.25, garland),
    ("mirror-cracked", "root", (-620, 780, 240, 640), 0.5, lambda: mirror(False)),
    ("mirror-gold", "root", (-620, 770, 240, 650), 0.5, lambda: mirror(True)),
    ("rail-empty", "root", (-300, 540, 480, 640), 0.5, lambda: rail(False)),
    ("rail-dresses", "rail", (-300, 540, 480, 700), 0.5, lambda: rail(True)),
    ("counter-old", "root", (180, 720, 450, 560), 0.5, lambda: counter(False)),
    ("counter-mint", "root", (160, 660, 490, 620), 0.5, lambda: counter(True)),
    ("rug", "root", (-330, 1320, 660, 240), 0.5, lambda: rug("#FFD9E4", "#FFB3CE", "#F25C93")),
    ("rug-mint", "root", (-330, 1320, 660, 240), 0.5, lambda: rug("#D2FBEA", "#A6F5D0", "#3CC9A0")),
    ("pouf", "root", (120, 1330, 240, 200), 0.5, pouf),
    ("junk", "root", (-380, 1100, 720, 500), 0.5, junk),
    ("plant-wilted", "plant", (440, 1300, 190, 320), 0.5, lambda: plant(False)),
    ("plant-lush", "plant", (390, 1180, 300, 440), 0.5, lambda: plant(True)),
    ("flowers", "root", (-440, 850, 640, 770), 0.5, flowers),
    ("cobwebs", "root", (-640, 0, 1280, 1140), 0.25, cobwebs),
    ("lamp-bulb", "lamp", (-10, 0, 100, 300), 0.5, lambda: lamp(False)),
    ("lamp-pendant", "lamp", (-70, 0, 220, 300), 0.5, lambda: lamp(True)),
    ("lamp-glow", "lamp", (-230, 120, 540, 420), 0.25, lamp_glow),
    ("shade", "root", (-610, 0, 1220, 1624), 0.25, shade),
    ("sparkles", "sparkle", (-480, 150, 1040, 1400), 0.25, sparkles),
]

BONES = [("root", None, (0, H)), ("sign", "root", (400, 96)), ("garland", "root", (0, 70)), ("rail", "root", (-50, 600)),
         ("plant", "root", (535, 1600)), ("lamp", "root", (40, 0)), ("sparkle", "root", (0, 800))]

# Skins: pieces by name. Room_Base holds what every look has.
SKINS = [
    ("Room_Base", ["shade", "sparkles"]),
    ("Room_WallOld", ["wall-old"]), ("Room_WallPink", ["wall-pink"]), ("Room_WallMint", ["wall-mint"]),
    ("Room_WallSky", ["wall-sky"]),
    ("Room_FloorOld", ["floor-old"]), ("Room_FloorWood", ["floor-wood"]),
    ("Room_WindowBoarded", ["window-boarded"]), ("Room_WindowSea", ["window-sea", "sunbeam"]),
    ("Room_ShelvesDusty", ["shelves-dusty"]), ("Room_ShelvesStocked", ["shelves-stocked"]),
    ("Room_Sign", ["sign"]), ("Room_Garland", ["garland"]),
    ("Room_MirrorCracked", ["mirror-cracked"]), ("Room_MirrorGold", ["mirror-gold"]),
    ("Room_RailEmpty", ["rail-empty"]), ("Room_RailDresses", ["rail-dresses"]),
    ("Room_CounterOld", ["counter-old"]), ("Room_CounterMint", ["counter-mint"]),
    ("Room_RugRose", ["rug"]), ("Room_RugMint", ["rug-mint"]), ("Room_Pouf", ["pouf"]),
    ("Room_Junk", ["junk"]), ("Room_Cobwebs", ["cobwebs"]),
    ("Room_PlantWilted", ["plant-wilted"]), ("Room_PlantLush", ["plant-lush"]),
    ("Room_Flowers", ["flowers"]),
    ("Room_LampBulb", ["lamp-bulb"]), ("Room_LampPendant", ["lamp-pendant", "lamp-glow"]),
]

# The look at the start of each room step, and the finished room.
STEP1 = ["Room_Base", "Room_WallOld", "Room_FloorOld", "Room_WindowBoarded", "Room_ShelvesDusty", "Room_MirrorCracked",
         "Room_RailEmpty", "Room_CounterOld", "Room_Junk", "Room_PlantWilted", "Room_Cobwebs", "Room_LampBulb"]
STEP2 = ["Room_Base", "Room_WallPink", "Room_FloorWood", "Room_WindowSea", "Room_ShelvesDusty", "Room_MirrorCracked",
         "Room_RailEmpty", "Room_CounterOld", "Room_PlantWilted", "Room_LampBulb"]
STEP3 = ["Room_Base", "Room_WallPink", "Room_FloorWood", "Room_WindowSea", "Room_ShelvesStocked", "Room_MirrorCracked",
         "Room_RailDresses", "Room_CounterMint", "Room_PlantWilted", "Room_LampBulb"]
STEP4 = ["Room_Base", "Room_WallPink", "Room_FloorWood", "Room_WindowSea", "Room_ShelvesStocked", "Room_MirrorGold",
         "Room_RailDresses", "Room_CounterMint", "Room_PlantLush", "Room_LampPendant", "Room_RugRose", "Room_Pouf"]
DONE = STEP4 + ["Room_Sign", "Room_Garland", "Room_Flowers"]
LOOKS = [("Look_Step1", STEP1), ("Look_Step2", STEP2), ("Look_Step3", STEP3), ("Look_Step4", STEP4), ("Look_Done", DONE)]
ROOM_STEPS = {8001: "Look_Step1", 8002: "Look_Step2", 8003: "Look_Step3", 8004: "Look_Step4"}

ANIMATIONS = """
# The shop at rest: the sign and the garland sway, the clothes stir, the lamp breathes, sparkles
# rest unseen.
animation Idle length=4
  rotate sign    0=0  1=2.5  3=-2.5  4=0          curve=smooth
  rotate garland 0=0  2=0.6  4=0                  curve=smooth
  rotate rail    0=0  2=0.4  4=0                  curve=smooth
  rotate plant   0=0  1.5=1.2  3.2=-0.8  4=0      curve=smooth
  rotate lamp    0=0  2=1  4=0                    curve=smooth
  color  lamp-glow 0=#FFFFFFCC  2=#FFFFFFFF  4=#FFFFFFCC  curve=smooth
  color  sparkles  0=#FFFFFF00

# A change lands: the room gives a little bounce and sparkles flash across it.
animation show length=1.2
  scale  root    0=1,1  0.15=1.012,0.99  0.4=0.996,1.006  0.7=1,1  1.2=1,1  curve=smooth
  scale  sparkle 0=0.8,0.8  0.5=1.05,1.05  1.2=1,1                     curve=smooth
  color  sparkles 0=#FFFFFF00  0.25=#FFFFFFFF  0.8=#FFFFFFFF  1.2=#FFFFFF00
  rotate sign    0=0  0.3=5  0.7=-3  1.2=0                              curve=smooth
  event  0.25=show
"""


def tight(defs, body, box, tmp):
    """The box shrunk to what the drawing covers (found on a quarter-size render), kept inside it."""
    x, y, w, h = box
    src, png = os.path.join(tmp, "p.svg"), os.path.join(tmp, "p.png")
    open(src, "w").write('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%g %g %g %g">'
                         '<defs>%s%s</defs>%s</svg>' % (w / 4, h / 4, x, y, w, h, SHADOW, defs, body))
    subprocess.run(["rsvg-convert", src, "-o", png], check=True)
    found = HEROINE_ART.png_alpha_box(png)
    if not found:
        return box
    x0, y0, x1, y1 = found
    m = 8
    nx0, ny0 = max(x, x + x0 * 4 - m), max(y, y + y0 * 4 - m)
    nx1, ny1 = min(x + w, x + x1 * 4 + m), min(y + h, y + y1 * 4 + m)
    return round(nx0), round(ny0), round(nx1 - nx0), round(ny1 - ny0)


_spec = importlib.util.spec_from_file_location("heroine_art", os.path.join(HERE, "..", "heroine", "heroine-art.py"))
HEROINE_ART = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(HEROINE_ART)


def main():
    parts = HEROINE_ART.clean_parts(os.path.join(HERE, "parts"))
    bone_at = {b: at for b, _, at in BONES}
    lines = HEROINE_ART.rig_head("boutique", [
        "The boutique the heroine takes over, made over step by step: each piece in its run-down and",
        "made-over state, a look for the start of every room step. Rig units are canvas units, y up,",
        "the root at the bottom centre of the room (1220 x 1624). Written by boutique-art.py."], BONES)
    lines.append("")
    for slot, bone, _, _, _ in PIECES:
        lines.append("slot %-16s bone=%s show=%s" % (slot, bone, slot))
    lines.append("")
    tmp = tempfile.mkdtemp()
    for slot, bone, box, resolution, draw in PIECES:
        defs, body = draw()
        x, y, w, h = tight(defs, body, box, tmp)
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%g %g %g %g" '
               'stroke-linecap="round" stroke-linejoin="round">\n<defs>%s%s</defs>\n%s\n</svg>\n'
               % (w * resolution, h * resolution, x, y, w, h, SHADOW, defs, body))
        open(os.path.join(parts, slot + ".svg"), "w").write(svg)
        bx, by = bone_at[bone]
        lines.append("picture %-16s slot=%-16s at=%g,%g size=%d,%d" % (slot, slot, x + w / 2 - bx, by - (y + h / 2), w, h))
    lines.append("")
    lines += HEROINE_ART.skin_lines(SKINS + LOOKS, "Look_Step1")
    lines.append(ANIMATIONS.rstrip())
    open(os.path.join(HERE, "boutique.rig"), "w").write("\n".join(lines) + "\n")
    os.makedirs(TEMPLATES, exist_ok=True)
    for hero, look in ROOM_STEPS.items():
        open(os.path.join(TEMPLATES, "Room#%d.xml" % hero), "w").write(
            '<!-- The boutique at the start of room step %d, dressed like a hero (written by\n'
            '     content/rigs/boutique/boutique-art.py). -->\n'
            '<Node name="Room%d" rect="false">\n'
            '  <RigRenderer rig="rigs/boutique/boutique.rig" skin="%s" animation="Idle"/>\n'
            '</Node>\n' % (hero - 8000, hero, look))
    print("wrote %d parts, boutique.rig and %d room templates" % (len(PIECES), len(ROOM_STEPS)))


if __name__ == "__main__":
    main()
