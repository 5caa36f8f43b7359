#!/usr/bin/env python3
"""Draws the merge board's customers: one cut-out bust in the heroine's proportions (a tilted
head, big eyes with tapered lashes, hair as overlapping locks with a broken shine band, shadows
clipped to each shape, outlines a darker tone of their fill), varied by hair cut, palette and top.
Writes content/rigs/customer-N/ (parts and the .rig) for each of the seven customers. Run it from
the repository root after changing a look."""
import os

ROOT = os.path.dirname(os.path.abspath(__file__))
INK = '#4A2545'

def hx(c): c = c.lstrip('#'); return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
def tohex(t): return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(v)))) for v in t)
def mix(a, b, t): a, b = hx(a), hx(b); return tohex([a[i] + (b[i] - a[i]) * t for i in range(3)])
def dark(c, t=0.35): return mix(c, '#2A1026', t)
def light(c, t=0.4): return mix(c, '#FFFFFF', t)

# name, skin, hair, hair cut, top colour, top kind, eyes
CUSTOMERS = [
    ('customer-1', '#F6D2BC', '#8A4B2A', 'long', '#3CC9A0', 'blouse', '#2E9C8C'),
    ('customer-2', '#E8B898', '#2E1E2A', 'bob', '#F25C93', 'tee', '#6A4A2A'),
    ('customer-3', '#FBE0CC', '#E8B860', 'bun', '#52B6F2', 'blouse', '#3A7AC8'),
    ('customer-4', '#B97E5E', '#1E1418', 'long', '#FFC23C', 'tee', '#4A2A1A'),
    ('customer-5', '#F3CDB5', '#C0482E', 'bob', '#7B4BB7', 'blouse', '#2E8A5C'),
    ('customer-6', '#8C5A40', '#2A1A14', 'bun', '#FF6B5E', 'tee', '#3A2418'),
    ('customer-7', '#F9DCC8', '#6E4A8A', 'long', '#FFD9E4', 'blouse', '#7B4BB7'),
]

def svg(w, h, body, defs=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')

def parts(skin, hair, cut, top, kind, eyes):
    p = {}
    so, ho, to = dark(skin, 0.3), dark(hair, 0.4), dark(top, 0.35)
    # Torso: shoulders in the top, a collar, shading clipped to the shape.
    shape = 'M20 120 Q14 54 52 40 Q80 30 100 30 Q120 30 148 40 Q186 54 180 120 Z'
    collar = ('<path d="M76 32 Q100 62 124 32 L118 30 Q100 50 82 30 Z" fill="#FFFFFF" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % to
              if kind == 'blouse' else '<path d="M80 31 Q100 52 120 31" fill="none" stroke="%s" stroke-width="4"/>' % to)
    bow = ('<path d="M92 46 L100 52 L108 46 L108 58 L100 52 L92 58 Z" fill="#F25C93" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % INK
           if kind == 'blouse' else '')
    p['torso'] = svg(200, 124, f'<path d="{shape}" fill="{top}" stroke="{to}" stroke-width="4" stroke-linejoin="round"/>'
                     f'<path d="M20 120 Q26 70 60 52 Q40 80 44 120 Z" fill="{to}" opacity="0.25" clip-path="url(#t)"/>'
                     f'<path d="M150 44 Q172 60 176 96" fill="none" stroke="{light(top, 0.5)}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
                     f'<path d="M86 30 Q100 44 114 30" fill="{skin}" stroke="{so}" stroke-width="3"/>{collar}{bow}',
                     f'<clipPath id="t"><path d="{shape}"/></clipPath>')
    p['neck'] = svg(40, 44, f'<path d="M8 0 L32 0 L34 40 Q20 46 6 40 Z" fill="{skin}" stroke="{so}" stroke-width="3"/>'
                    f'<path d="M8 4 Q20 16 32 4 L32 14 Q20 24 8 14 Z" fill="{so}" opacity="0.3"/>')
    # Face: a soft oval, ears, blush and a nose line.
    face = 'M14 64 Q12 18 60 14 Q108 18 106 64 Q104 108 60 122 Q16 108 14 64 Z'
    p['face'] = svg(120, 126, f'<ellipse cx="10" cy="70" rx="9" ry="13" fill="{skin}" stroke="{so}" stroke-width="3"/>'
                    f'<ellipse cx="110" cy="70" rx="9" ry="13" fill="{skin}" stroke="{so}" stroke-width="3"/>'
                    f'<path d="{face}" fill="{skin}" stroke="{so}" stroke-width="3.5"/>'
                    f'<path d="M14 64 Q18 100 60 120 Q30 96 26 60 Z" fill="{so}" opacity="0.18"/>'
                    f'<ellipse cx="32" cy="84" rx="11" ry="6" fill="#F25C93" opacity="0.28"/>'
                    f'<ellipse cx="88" cy="84" rx="11" ry="6" fill="#F25C93" opacity="0.28"/>'
                    f'<path d="M60 76 Q57 86 61 88" fill="none" stroke="{so}" stroke-width="2.5" stroke-linecap="round"/>')
    def eye(cx, flip):
        s = -1 if flip else 1
        lash = f'M{cx - 15} {50} Q{cx} {38} {cx + 15} {48} L{cx + 15 + 6 * s if not flip else cx + 15} {44} Q{cx} {33} {cx - 17} {46} Z'
        return (f'<ellipse cx="{cx}" cy="58" rx="13" ry="14" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/>'
                f'<ellipse cx="{cx}" cy="60" rx="9" ry="11" fill="{eyes}"/>'
                f'<ellipse cx="{cx}" cy="61" rx="5" ry="6" fill="{INK}"/>'
                f'<circle cx="{cx - 3}" cy="55" r="3.4" fill="#FFFFFF"/><circle cx="{cx + 4}" cy="65" r="1.6" fill="#FFFFFF"/>'
                f'<path d="{lash}" fill="{INK}"/>')
    p['eyes-open'] = svg(120, 90, eye(38, False) + eye(82, True) +
                         f'<path d="M24 34 Q38 26 50 32" fill="none" stroke="{ho}" stroke-width="4" stroke-linecap="round"/>'
                         f'<path d="M70 32 Q82 26 96 34" fill="none" stroke="{ho}" stroke-width="4" stroke-linecap="round"/>')
    closed = (f'<path d="M25 58 Q38 66 51 58" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
              f'<path d="M69 58 Q82 66 95 58" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>')
    brows = (f'<path d="M24 34 Q38 26 50 32" fill="none" stroke="{ho}" stroke-width="4" stroke-linecap="round"/>'
             f'<path d="M70 32 Q82 26 96 34" fill="none" stroke="{ho}" stroke-width="4" stroke-linecap="round"/>')
    p['eyes-closed'] = svg(120, 90, closed + brows)
    happy = (f'<path d="M25 62 Q38 48 51 62" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
             f'<path d="M69 62 Q82 48 95 62" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    p['eyes-happy'] = svg(120, 90, happy + brows.replace('34 Q38 26', '30 Q38 22').replace('32 Q82 26', '28 Q82 22'))
    p['mouth-closed'] = svg(40, 20, f'<path d="M8 6 Q20 16 32 6" fill="none" stroke="#C2406E" stroke-width="3.5" stroke-linecap="round"/>')
    p['mouth-open'] = svg(40, 26, f'<path d="M6 4 Q20 6 34 4 Q32 24 20 24 Q8 24 6 4 Z" fill="#9E2E58" stroke="#7A2044" stroke-width="2"/>'
                          f'<path d="M12 16 Q20 12 28 16 Q26 22 20 22 Q14 22 12 16 Z" fill="#FF8FB0"/><path d="M8 5 H32" stroke="#FFFFFF" stroke-width="3"/>')
    # Hair: the back mass by cut, and the front as overlapping locks with a broken shine band.
    backs = {
        'long': 'M10 60 Q4 10 70 6 Q136 10 130 60 Q140 150 118 196 L96 196 Q104 140 100 100 L40 100 Q36 140 44 196 L22 196 Q0 150 10 60 Z',
        'bob': 'M8 66 Q4 10 70 6 Q136 10 132 66 Q136 112 112 128 L28 128 Q4 112 8 66 Z',
        'bun': 'M14 64 Q10 14 70 10 Q130 14 126 64 Q126 96 112 104 L28 104 Q14 96 14 64 Z M46 18 A24 22 0 1 1 94 18 A24 22 0 1 1 46 18 Z',
    }
    back = backs[cut]
    p['hair-back'] = svg(140, 200, f'<path d="{back}" fill="{hair}" stroke="{ho}" stroke-width="4" stroke-linejoin="round"/>'
                         f'<path d="{back}" fill="{ho}" opacity="0.25" transform="translate(6 8) scale(0.92)"/>')
    locks = ('M10 70 Q8 14 64 10 Q40 30 30 76 Z', 'M32 40 Q60 4 112 26 Q84 26 66 58 Q58 40 32 40 Z',
             'M88 22 Q128 30 128 74 Q116 50 96 44 Z', 'M50 16 Q70 20 74 50 Q64 32 44 34 Z')
    front = ''.join(f'<path d="{d}" fill="{hair}" stroke="{ho}" stroke-width="3.5" stroke-linejoin="round"/>' for d in locks)
    shine = (f'<path d="M40 24 Q60 16 80 20" fill="none" stroke="{light(hair, 0.6)}" stroke-width="5" stroke-linecap="round" stroke-dasharray="14 7"/>'
             f'<path d="M98 30 Q112 38 118 52" fill="none" stroke="{light(hair, 0.55)}" stroke-width="4" stroke-linecap="round" stroke-dasharray="8 6"/>')
    p['hair-front'] = svg(140, 90, front + shine)
    # Arms: sleeves of the top and a hand at each side.
    arm = (f'<path d="M8 14 Q18 2 30 12 Q32 40 26 70 L8 70 Q2 40 8 14 Z" fill="{top}" stroke="{to}" stroke-width="3.5" stroke-linejoin="round"/>'
           f'<ellipse cx="17" cy="78" rx="10" ry="12" fill="{skin}" stroke="{so}" stroke-width="3"/>')
    p['arm-left'] = svg(36, 94, arm)
    p['arm-right'] = svg(36, 94, arm)
    p['shadow'] = svg(180, 24, f'<ellipse cx="90" cy="12" rx="86" ry="10" fill="{INK}" opacity="0.2"/>')
    return p

RIG = '''# {name}: a customer of the merge board, a bust in the heroine's proportions; written by
# content/rigs/customer-art.py. Rig units are canvas units, y up, the root at the waist.
rig {name}

bone root
bone body      parent=root at=0,0
bone head      parent=body at=2,150 rotate=-4
bone arm-left  parent=body at=-70,90 rotate=-8
bone arm-right parent=body at=70,90 rotate=8

# Back to front.
slot shadow     bone=root      show=shadow
slot hair-back  bone=head      show=hair-back
slot arm-left   bone=arm-left  show=arm-left
slot arm-right  bone=arm-right show=arm-right
slot torso      bone=body      show=torso
slot neck       bone=body      show=neck
slot face       bone=head      show=face
slot eyes       bone=head      show=eyes-open
slot mouth      bone=head      show=mouth-closed
slot hair-front bone=head      show=hair-front

picture shadow       slot=shadow     at=0,-2     size=180,24
picture hair-back    slot=hair-back  at=0,-28    size=140,200
picture arm-left     slot=arm-left   at=0,-54    size=36,94
picture arm-right    slot=arm-right  at=0,-54    size=36,94
picture torso        slot=torso      at=0,62     size=200,124
picture neck         slot=neck       at=0,134    size=40,44
picture face         slot=face       at=0,10     size=120,126
picture eyes-open    slot=eyes       at=0,8      size=120,90
picture eyes-closed  slot=eyes       at=0,8      size=120,90
picture eyes-happy   slot=eyes       at=0,8      size=120,90
picture mouth-closed slot=mouth      at=0,-30    size=40,20
picture mouth-open   slot=mouth      at=0,-32    size=40,26
picture hair-front   slot=hair-front at=0,52     size=140,90

skin default
  shadow hair-back arm-left arm-right torso neck face eyes-open eyes-closed eyes-happy
  mouth-closed mouth-open hair-front

# Breathing, a slow sway of the head and a blink.
animation Idle length=3
  scale  body      0=1,1  1.5=1.01,1.025  3=1,1   curve=smooth
  move   head      0=0,0  1.5=0,2  3=0,0          curve=smooth
  rotate head      0=0  1.5=2  3=0                curve=smooth
  rotate arm-left  0=0  1.5=-2  3=0               curve=smooth
  rotate arm-right 0=0  1.5=2  3=0                curve=smooth
  show   eyes      0=eyes-open  2.2=eyes-closed  2.34=eyes-open
  event  2.2=blink

# The same, smiling: her order is coming together.
animation Idle_Smile length=3
  scale  body      0=1,1  1.5=1.01,1.025  3=1,1   curve=smooth
  move   head      0=0,0  1.5=0,3  3=0,0          curve=smooth
  rotate head      0=0  1.5=3  3=0                curve=smooth
  show   eyes      0=eyes-open  1.4=eyes-happy  2.6=eyes-open
  show   mouth     0=mouth-open  3=mouth-open

# She steps up to the counter from below.
animation Enter length=0.8
  move   root      0=0,-90  0.5=0,8  0.8=0,0      curve=smooth
  scale  body      0=0.9,1.1  0.5=1.04,0.96  0.8=1,1  curve=smooth
  show   eyes      0=eyes-happy  0.7=eyes-open

# Happy with what she got, she turns and goes.
animation Exit length=0.7
  move   root      0=0,0  0.2=0,10  0.7=0,-140    curve=smooth
  rotate head      0=0  0.3=6  0.7=6              curve=smooth
  show   eyes      0=eyes-happy
  show   mouth     0=mouth-open

# An item she wants is ready: a little hop, eyes shut with joy, a wave of the arm.
animation Response length=1
  move   body      0=0,0  0.2=0,14  0.4=0,0  0.6=0,6  0.8=0,0  1=0,0  curve=smooth
  rotate arm-right 0=0  0.25=-40  0.5=-28  0.75=-40  1=0  curve=smooth
  rotate head      0=0  0.3=5  0.7=-3  1=0        curve=smooth
  show   eyes      0=eyes-happy  0.9=eyes-open
  show   mouth     0=mouth-open  0.9=mouth-closed
  event  0.2=hop
'''

for name, skin, hair, cut, top, kind, eyes in CUSTOMERS:
    folder = os.path.join(ROOT, name)
    os.makedirs(os.path.join(folder, 'parts'), exist_ok=True)
    for part, text in parts(skin, hair, cut, top, kind, eyes).items():
        with open(os.path.join(folder, 'parts', part + '.svg'), 'w') as f: f.write(text)
    with open(os.path.join(folder, name + '.rig'), 'w') as f: f.write(RIG.format(name=name))
print(len(CUSTOMERS), 'customers')
