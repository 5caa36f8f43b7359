"""Layers of the makeover tasks, drawn in the heroine's layer space (x = 0 the centre line, floor
y = 1260; face layers share the head's tilt): stray brow hairs, water, foam, clippings and
sparkles that a task animation shows for a moment, the effect objects of the task animations, and
the pictures the paint and erase targets show. heroine-art.py adds them to the library."""
import math

TILT = 'transform="rotate(5 -30 235) scale(.96 1)"'
HAIR_INK = "#70352E"


def sliver(x, y, angle, length, width, fill, opacity=1.0):
    """A tapered filled stroke: thick in the middle, pointed at both ends."""
    a = math.radians(angle)
    dx, dy = math.cos(a) * length / 2, math.sin(a) * length / 2
    nx, ny = -math.sin(a) * width / 2, math.cos(a) * width / 2
    x0, y0, x1, y1 = x - dx, y - dy, x + dx, y + dy
    return ('<path d="M%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1fZ" fill="%s"%s/>'
            % (x0, y0, x + nx * 2, y + ny * 2, x1, y1, x - nx * 2, y - ny * 2, x0, y0, fill,
               ' opacity="%g"' % opacity if opacity < 1 else ""))


def drop(x, y, size, opacity=1.0):
    """A water drop with a rim and a glint."""
    s = size
    return ('<g transform="translate(%g %g) scale(%g)"%s><path d="M0-10C-3-4-6 0-6 4C-6 8-3 10 0 10C3 10 6 8 6 4C6 0 3-4 0-10Z" '
            'fill="#C9ECFF" stroke="#52B6F2" stroke-width="1.1"/><ellipse cx="-2" cy="4" rx="1.4" ry="2.4" fill="#fff"/></g>'
            % (x, y, s / 10, ' opacity="%g"' % opacity if opacity < 1 else ""))


def bubble(x, y, r, shade="#DCE7F5", rim="#9FB3CF"):
    """A foam bubble: a soft sphere, a darker lower rim, a glint at the top left."""
    return ('<circle cx="%g" cy="%g" r="%g" fill="url(#foam)" stroke="%s" stroke-width="1.2"/>'
            '<path d="M%g %gA%g %g 0 0 0 %g %g" fill="none" stroke="%s" stroke-width="%g" opacity=".55"/>'
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#fff" opacity=".9"/>'
            % (x, y, r, rim, x - r * .8, y + r * .3, r, r, x + r * .8, y + r * .3, shade, max(1, r * .18),
               x - r * .38, y - r * .4, r * .24, r * .16))


def spark(x, y, size, fill):
    return '<use href="#spark" transform="translate(%g %g) scale(%g)" fill="%s"/>' % (x, y, size / 10, fill)


def brow_hairs():
    """Stray hairs around both brows, tapered, some above and some below the line."""
    out = []
    # (x along the brow, y, angle, length) for the viewer's-right brow; mirrored for the other
    hairs = [(21, 115, -50, 8), (28, 113.5, -35, 9), (36, 113, -48, 7), (45, 114.5, -20, 8), (54, 118, -5, 7),
             (62, 123, 10, 6), (22, 127, 55, 7), (31, 125.5, 40, 8), (41, 125, 62, 6), (50, 126, 30, 7),
             (59, 129, 55, 5), (18, 121, -70, 6)]
    for x, y, ang, ln in hairs:
        out.append(sliver(x, y, ang, ln, 1.4, HAIR_INK, .85))
        out.append(sliver(-x + 1, y + 0.5, 180 - ang, ln, 1.4, HAIR_INK, .85))
    for x, y, ang in [(-7, 124, 95), (-2, 122, 80), (4, 123.5, 100), (9, 125, 75)]:
        out.append(sliver(x, y, ang, 6, 1.2, HAIR_INK, .7))
    return '<g id="brows-messy" %s>%s</g>' % (TILT, "".join(out))


def water():
    """Drops on the hair and face and a few running down, for washing."""
    drops = [(-70, 60, 11), (-30, 40, 9), (20, 34, 10), (62, 52, 12), (88, 96, 9), (-92, 110, 10),
             (-58, 150, 7), (66, 160, 7), (-20, 212, 6), (30, 226, 7), (96, 190, 8), (-100, 200, 8)]
    streaks = "".join(sliver(x, y, 90, 22, 2.2, "#8FD3F7", .7) for x, y in [(-84, 130), (90, 128), (-64, 236), (70, 240)])
    return '<g id="tmp-water" %s>%s%s</g>' % (TILT, streaks, "".join(drop(x, y, s) for x, y, s in drops))


def foam_face():
    """Foam on the cheeks, forehead and chin."""
    spots = [(-46, 190, 11), (-60, 180, 8), (-34, 198, 8), (-52, 201, 7), (48, 190, 11), (62, 181, 8),
             (36, 199, 8), (55, 202, 7), (-14, 100, 9), (2, 96, 11), (18, 101, 8), (0, 236, 8), (-10, 232, 6),
             (11, 233, 6)]
    return '<g id="tmp-foam" %s>%s</g>' % (TILT, "".join(bubble(x, y, r) for x, y, r in spots))


def clippings():
    """Trimmed brow hairs tumbling down past the eyes."""
    bits = [(-40, 150, 30), (-26, 170, -40), (-52, 190, 70), (34, 152, -20), (48, 174, 50), (26, 196, -60),
            (-36, 214, 10), (42, 220, -30)]
    return '<g id="tmp-clippings" %s>%s</g>' % (TILT, "".join(sliver(x, y, a, 7, 1.6, HAIR_INK, .85) for x, y, a in bits))


def sparkles(name, points):
    body = "".join(spark(x, y, s, c) for x, y, s, c in points)
    return '<g id="%s">%s</g>' % (name, body)


SPARKLES_BODY = [(-150, 300, 16, "#FFC23C"), (150, 330, 12, "#fff"), (-120, 470, 10, "#fff"), (170, 520, 15, "#FFC23C"),
                 (-170, 640, 13, "#FFC23C"), (140, 720, 10, "#fff"), (-110, 860, 12, "#fff"), (150, 930, 16, "#FFC23C"),
                 (-60, 250, 9, "#FFE596"), (90, 250, 11, "#fff")]
SPARKLES_HAIR = [(-80, 40, 12, "#fff"), (70, 30, 14, "#FFE596"), (100, 120, 10, "#fff"), (-105, 140, 11, "#FFE596"),
                 (-40, 10, 9, "#fff"), (30, 5, 10, "#fff")]
SPARKLES_NECK = [(-60, 270, 11, "#fff"), (55, 262, 13, "#FFE596"), (-25, 300, 8, "#fff"), (80, 300, 9, "#fff"),
                 (-90, 310, 10, "#FFE596")]


# Effect objects (drawn about their own origin; the hero template places them)

def fx_wash_hair():
    """A cap of shampoo foam over the crown, with loose bubbles."""
    big = [(-70, 0, 26), (-38, -18, 30), (0, -26, 32), (38, -18, 30), (72, 0, 26), (-94, 28, 18), (96, 28, 18),
           (-50, 16, 22), (0, 6, 24), (50, 16, 22)]
    loose = [(-120, -40, 9), (118, -52, 8), (-20, -70, 7), (60, -66, 10), (130, 10, 6)]
    return ('<g id="fx-wash-hair">%s%s</g>'
            % ("".join(bubble(x, y, r) for x, y, r in big), "".join(bubble(x, y, r) for x, y, r in loose)))


def fx_trimmer():
    """A small rose electric brow trimmer with a silver head, held at an angle."""
    return ('<g id="fx-trimmer" transform="rotate(-28)">'
            '<rect x="-9" y="-6" width="18" height="16" rx="3" fill="url(#steel)" stroke="#525A6E" stroke-width="1.4"/>'
            '<path d="M-7-6V-10M-3.5-6V-11M0-6V-11.5M3.5-6V-11M7-6V-10" stroke="#525A6E" stroke-width="1.6"/>'
            '<path d="M-11 10H11L9 66C9 72 5 76 0 76C-5 76-9 72-9 66Z" fill="url(#rose-body)" stroke="#96205A" stroke-width="1.6"/>'
            '<path d="M-6 16L-5 62" stroke="#fff" stroke-width="3" opacity=".45"/>'
            '<circle cx="0" cy="38" r="4.5" fill="#FFF6EC" stroke="#96205A" stroke-width="1.2"/></g>')


def fx_wash_ball():
    """A round foam puff: a pink sponge ball crowned with lather."""
    lather = [(-14, -20, 9), (2, -26, 11), (17, -19, 9), (-22, -8, 7), (24, -6, 7)]
    return ('<g id="fx-wash-ball"><circle r="26" fill="url(#puff)" stroke="#B43F74" stroke-width="1.6"/>'
            '<path d="M-16 8Q0 20 16 8" fill="none" stroke="#E9769F" stroke-width="2"/>'
            '<path d="M-20 -2Q-6 8 8 0" fill="none" stroke="#E9769F" stroke-width="1.6" opacity=".7"/>'
            '%s</g>' % "".join(bubble(x, y, r) for x, y, r in lather))


def fx_perfume():
    """A faceted perfume bottle with a gold collar and a tasselled bulb, and its mist."""
    mist = "".join('<circle cx="%g" cy="%g" r="%g" fill="#fff" opacity="%g"/>' % (x, y, r, o)
                   for x, y, r, o in [(-40, -70, 10, .5), (-58, -78, 13, .4), (-78, -70, 15, .3), (-96, -84, 17, .22),
                                      (-62, -98, 9, .35), (-86, -56, 9, .3)])
    return ('<g id="fx-perfume">%s'
            '<path d="M-22-30H22L30 4V34C30 42 24 46 16 46H-16C-24 46-30 42-30 34V4Z" fill="url(#glass)" stroke="#7B4BB7" stroke-width="1.8"/>'
            '<path d="M-16-22L-20 30" stroke="#fff" stroke-width="4" opacity=".6"/><path d="M8-20L14 34" stroke="#fff" stroke-width="2" opacity=".35"/>'
            '<rect x="-10" y="-46" width="20" height="16" rx="3" fill="url(#gold)" stroke="#9C4E0C" stroke-width="1.4"/>'
            '<path d="M-10-40H-30" stroke="#9C4E0C" stroke-width="3"/>'
            '<path d="M10-40C26-40 30-52 44-50C56-48 58-30 46-26C36-23 28-34 10-34Z" fill="url(#rose-body)" stroke="#96205A" stroke-width="1.4"/>'
            '%s</g>' % (mist, spark(-44, -100, 9, "#FFE596")))


# Paint and erase target pictures (face layers, so they share the tilt)

def lid_masks():
    """Bare lids: skin over the eye-shadow area, above the lash line."""
    lid = ('<path d="M18 158C20 140 32 132 45 132C55 132 64 137 72 141L63 141Q57 142 53 142.5C45 140 30 141 21 152Z" '
           'fill="#FCD5B9" filter="url(#lid-soft)"/>')
    return ('<g id="mask-lids" transform="rotate(5 -30 235) scale(.93 1)"><g id="mask-lid">%s</g>'
            '<use href="#mask-lid" transform="scale(-1 1)"/></g>' % lid)


def cheek_masks():
    """Bare cheeks: skin-coloured soft ovals where the blush goes."""
    return ('<g id="mask-cheeks" %s><ellipse cx="49" cy="188" rx="26" ry="16" fill="url(#bare-cheek)"/>'
            '<ellipse cx="-49" cy="188" rx="26" ry="16" fill="url(#bare-cheek)"/></g>' % TILT)


def calc(name, shapes):
    """A sampling picture: solid where the target counts."""
    return '<g id="%s" %s fill="#4A2545">%s</g>' % (name, TILT, shapes)


def area(name, shapes):
    """Where to paint: a soft glow with a dashed edge."""
    return ('<g id="%s" %s fill="#FFF6EC" fill-opacity=".28" stroke="#FFF6EC" stroke-width="2.2" '
            'stroke-dasharray="5 5" stroke-opacity=".95">%s</g>' % (name, TILT, shapes))


LIPS_SHAPE = '<ellipse cx="-2" cy="211" rx="19" ry="9"/>'
CHEEK_SHAPE = '<ellipse cx="49" cy="188" rx="22" ry="13"/><ellipse cx="-49" cy="188" rx="22" ry="13"/>'
LID_SHAPE = ('<ellipse cx="40" cy="141" rx="22" ry="8" transform="rotate(8 40 141)"/>'
             '<ellipse cx="-40" cy="141" rx="22" ry="8" transform="rotate(-8 -40 141)"/>')
BROW_SHAPE = ('<ellipse cx="42" cy="121" rx="29" ry="12" transform="rotate(10 42 121)"/>'
              '<ellipse cx="-42" cy="121" rx="29" ry="12" transform="rotate(-10 -42 121)"/>')
SMUDGE_SHAPE = ('<ellipse cx="-48" cy="198" rx="22" ry="14"/><ellipse cx="44" cy="202" rx="17" ry="12"/>'
                '<ellipse cx="-6" cy="104" rx="21" ry="11"/>')

PAINTS = """
<linearGradient id="foam" x1="0" y1="0" x2=".4" y2="1"><stop offset="0" stop-color="#FFFFFF"/><stop offset=".6" stop-color="#F4F8FD"/><stop offset="1" stop-color="#D9E4F2"/></linearGradient>
<linearGradient id="steel" x2="0" y2="1"><stop offset="0" stop-color="#F4F6FA"/><stop offset=".5" stop-color="#C9CFDB"/><stop offset="1" stop-color="#9AA3B5"/></linearGradient>
<linearGradient id="rose-body" x1="0" x2="1"><stop offset="0" stop-color="#FFB3CE"/><stop offset=".45" stop-color="#F7779F"/><stop offset="1" stop-color="#D04080"/></linearGradient>
<radialGradient id="puff" cx=".35" cy=".3" r=".8"><stop offset="0" stop-color="#FFD9E4"/><stop offset=".6" stop-color="#FF9FC0"/><stop offset="1" stop-color="#E9769F"/></radialGradient>
<linearGradient id="glass" x1="0" x2="1" y1="0" y2="1"><stop offset="0" stop-color="#F1E6FF"/><stop offset=".5" stop-color="#C9A6F2"/><stop offset="1" stop-color="#9A6AD6"/></linearGradient>
<radialGradient id="bare-cheek"><stop offset="0" stop-color="#FCD5B9"/><stop offset=".7" stop-color="#FCD5B9" stop-opacity=".9"/><stop offset="1" stop-color="#FCD5B9" stop-opacity="0"/></radialGradient>
"""


def layers():
    return "\n".join([
        PAINTS, brow_hairs(), water(), foam_face(), clippings(),
        sparkles("tmp-sparkles", SPARKLES_BODY), sparkles("tmp-hair-shine", SPARKLES_HAIR),
        sparkles("tmp-perfume-mist", SPARKLES_NECK),
        fx_wash_hair(), fx_trimmer(), fx_wash_ball(), fx_perfume(),
        lid_masks(), cheek_masks(),
        calc("calc-lips", LIPS_SHAPE), calc("calc-cheeks", CHEEK_SHAPE), calc("calc-lids", LID_SHAPE),
        calc("calc-brows", BROW_SHAPE), calc("calc-smudge", SMUDGE_SHAPE),
        area("area-lips", LIPS_SHAPE), area("area-cheeks", CHEEK_SHAPE), area("area-lids", LID_SHAPE),
        area("area-brows", BROW_SHAPE), area("area-smudge", SMUDGE_SHAPE),
    ])
