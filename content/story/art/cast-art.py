#!/usr/bin/env python3
"""Writes the story cast's picture-only half figures: one shape for everyone, a palette and a hair
style per character, and a face per status (normal, laugh, surprised, sad). They stand in until
the characters' rigs exist.

Run from the repository root after changing a shape or a colour:
    python3 content/story/art/cast-art.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "cast")
W, H = 600, 1500

CAST = {
    "nell": dict(skin="#F6CDB4", skin_shade="#E3A98E", hair="#6B3F2A", hair_light="#9C6244", hair_dark="#47261A",
                 top="#F2A7BF", top_shade="#D77C9C", top_dark="#A5506F", eyes="#5A7D3A", lips="#D9707F", style="bun",
                 collar="hood", stain=True),
    "pippa": dict(skin="#FBD9C4", skin_shade="#EDB39A", hair="#D8572F", hair_light="#F08A55", hair_dark="#9E3519",
                  top="#FFD25E", top_shade="#F2AE33", top_dark="#B97A12", eyes="#3F7FC0", lips="#E36A7C", style="curls",
                  collar="round", freckles=True),
    "theo": dict(skin="#C98F6C", skin_shade="#A86F50", hair="#2C1E1A", hair_light="#54392F", hair_dark="#170F0C",
                 top="#7FB7D9", top_shade="#5A95BB", top_dark="#3C6F91", eyes="#4A2E1E", lips="#A8605A", style="short",
                 collar="apron", male=True),
    "vex": dict(skin="#F3D3C7", skin_shade="#DDAE9F", hair="#1F1A2E", hair_light="#463D63", hair_dark="#0D0A15",
                top="#8A57CC", top_shade="#6B3FA8", top_dark="#43217A", eyes="#6E3FA0", lips="#A02858", style="bob",
                collar="coat"),
}

FACES = ["normal", "laugh", "surprised", "sad"]

# Aunt Rosa is seen only in her framed photo.
ROSA = dict(skin="#F1C9B0", skin_shade="#D9A68C", hair="#D9D2DA", hair_light="#FFFFFF", hair_dark="#9E93A3",
            top="#F25C93", top_shade="#D2447A", top_dark="#96205A", eyes="#4F7A9C", lips="#C8566E", style="bun",
            collar="round")


def hair_back(c):
    h, d = c["hair"], c["hair_dark"]
    if c["style"] == "bun":
        return (f'<path d="M190 250 C180 330 188 420 214 470 L386 470 C412 420 420 330 410 250 Z" fill="{d}"/>'
                f'<circle cx="300" cy="128" r="62" fill="{h}" stroke="{d}" stroke-width="6"/>'
                f'<path d="M262 112 C282 92 318 92 338 112" fill="none" stroke="{c["hair_light"]}" stroke-width="8" '
                'stroke-linecap="round" stroke-dasharray="30 10"/>')
    if c["style"] == "curls":
        curls = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{h}" stroke="{d}" stroke-width="5"/>' for x, y, r in
                        [(180, 300, 52), (200, 400, 50), (222, 480, 44), (420, 300, 52), (400, 400, 50), (378, 480, 44),
                         (210, 200, 56), (390, 200, 56), (300, 160, 66)])
        return curls
    if c["style"] == "bob":
        return f'<path d="M176 230 C170 330 178 420 200 452 L400 452 C422 420 430 330 424 230 Z" fill="{d}"/>'
    return ""


def hair_front(c):
    h, l, d = c["hair"], c["hair_light"], c["hair_dark"]
    if c["style"] == "short":
        return (f'<path d="M206 268 C200 180 250 140 302 142 C360 140 404 184 396 272 C384 224 352 200 320 210 '
                f'C300 190 262 196 240 214 C222 226 210 246 206 268 Z" fill="{h}" stroke="{d}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M250 180 C276 166 316 164 344 178" fill="none" stroke="{l}" stroke-width="9" stroke-linecap="round" '
                'stroke-dasharray="26 12"/>')
    locks = []
    if c["style"] == "bob":
        locks.append(f'<path d="M196 300 C184 200 240 150 300 150 C366 150 420 204 404 300 C392 250 360 222 300 226 '
                     f'C246 222 208 250 196 300 Z" fill="{h}" stroke="{d}" stroke-width="6"/>')
        locks.append(f'<path d="M196 300 C190 360 196 410 214 446 L236 440 C222 400 220 350 226 300 Z" fill="{h}" stroke="{d}" stroke-width="5"/>')
        locks.append(f'<path d="M404 300 C410 360 404 410 386 446 L364 440 C378 400 380 350 374 300 Z" fill="{h}" stroke="{d}" stroke-width="5"/>')
    else:
        locks.append(f'<path d="M204 292 C192 196 246 156 302 156 C362 156 414 198 398 292 C386 240 350 214 314 226 '
                     f'C282 206 244 214 224 240 C212 256 206 272 204 292 Z" fill="{h}" stroke="{d}" stroke-width="6" stroke-linejoin="round"/>')
        # loose strands framing the face, tapered
        locks.append(f'<path d="M214 260 C204 320 208 372 222 404 C214 350 220 300 236 258 Z" fill="{h}" stroke="{d}" stroke-width="4"/>')
        locks.append(f'<path d="M388 260 C398 320 394 372 380 404 C388 350 382 300 366 258 Z" fill="{h}" stroke="{d}" stroke-width="4"/>')
    locks.append(f'<path d="M246 196 C272 178 326 176 356 194" fill="none" stroke="{l}" stroke-width="10" stroke-linecap="round" '
                 'stroke-dasharray="34 14" opacity=".9"/>')
    return "".join(locks)


def body(c):
    t, s, d, sk, sks = c["top"], c["top_shade"], c["top_dark"], c["skin"], c["skin_shade"]
    wide = 30 if c.get("male") else 0
    parts = [
        # neck with its shadow under the chin
        f'<path d="M270 400 L270 470 C284 486 316 486 330 470 L330 400 Z" fill="{sk}" stroke="{sks}" stroke-width="4"/>',
        f'<path d="M270 430 C290 452 310 452 330 430 L330 456 C310 474 290 474 270 456 Z" fill="{sks}" opacity=".6"/>',
        # torso: shoulders, a waist turning to the hips, hips shifted
        f'<path d="M{150 - wide} 560 C{160 - wide} 500 220 474 274 466 L326 466 C380 474 {440 + wide} 500 {450 + wide} 560 '
        f'L{462 + wide} 900 C{430 + wide} 980 {420 + wide} 1060 {430 + wide} 1500 L{160 - wide} 1500 C{172 - wide} 1060 '
        f'{160 - wide} 980 {130 - wide} 900 Z" fill="{t}" stroke="{d}" stroke-width="6" stroke-linejoin="round"/>',
        # shading clipped by drawing it inside the silhouette: the right side away from the light
        f'<path d="M400 520 C{440 + wide} 560 {452 + wide} 700 {458 + wide} 900 C{428 + wide} 980 {418 + wide} 1060 {428 + wide} '
        f'1500 L380 1500 C392 1000 400 800 380 560 Z" fill="{s}" opacity=".85"/>',
        # folds: tapered filled shapes
        f'<path d="M250 760 C262 820 258 880 240 930 C270 880 278 820 262 760 Z" fill="{d}" opacity=".45"/>',
        f'<path d="M352 800 C346 860 350 910 364 960 C338 916 334 860 342 800 Z" fill="{d}" opacity=".45"/>',
        # arms hanging at the sides, sleeves belonging to the pose
        f'<path d="M{150 - wide} 560 C{120 - wide} 660 {112 - wide} 780 {124 - wide} 880 L{170 - wide} 884 C{172 - wide} 790 '
        f'{182 - wide} 690 {206 - wide} 610 Z" fill="{t}" stroke="{d}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M{450 + wide} 560 C{480 + wide} 660 {488 + wide} 780 {476 + wide} 880 L{430 + wide} 884 C{428 + wide} 790 '
        f'{418 + wide} 690 {394 + wide} 610 Z" fill="{s}" stroke="{d}" stroke-width="6" stroke-linejoin="round"/>',
        f'<ellipse cx="{146 - wide}" cy="905" rx="30" ry="34" fill="{sk}" stroke="{sks}" stroke-width="4"/>',
        f'<ellipse cx="{454 + wide}" cy="905" rx="30" ry="34" fill="{sk}" stroke="{sks}" stroke-width="4"/>',
    ]
    collar = c["collar"]
    if collar == "hood":
        parts.append(f'<path d="M214 492 C240 540 360 540 386 492 C372 470 330 462 300 470 C270 462 228 470 214 492 Z" '
                     f'fill="{s}" stroke="{d}" stroke-width="5"/>')
        parts.append(f'<path d="M286 530 L280 640 M314 530 L320 640" stroke="{CREAM}" stroke-width="6" stroke-linecap="round"/>')
        parts.append(f'<path d="M230 860 L370 860 L380 960 L220 960 Z" fill="{s}" stroke="{d}" stroke-width="5" stroke-linejoin="round"/>')
    elif collar == "round":
        parts.append(f'<path d="M250 470 C262 510 338 510 350 470" fill="none" stroke="{d}" stroke-width="8" stroke-linecap="round"/>')
        parts.append('<g fill="#FFFFFF" opacity=".8">' + "".join(
            f'<circle cx="{x}" cy="{y}" r="9"/>' for x, y in [(220, 620), (300, 700), (380, 640), (250, 800), (350, 840), (300, 980)]) + '</g>')
    elif collar == "apron":
        parts.append(f'<path d="M230 560 L370 560 L392 1500 L208 1500 Z" fill="#FFF6EC" stroke="#C9A98E" stroke-width="5" stroke-linejoin="round"/>')
        parts.append('<path d="M230 560 L210 480 M370 560 L390 480" stroke="#C9A98E" stroke-width="8" stroke-linecap="round"/>')
        parts.append('<rect x="262" y="760" width="76" height="60" rx="10" fill="#F4E3D3" stroke="#C9A98E" stroke-width="4"/>')
    elif collar == "coat":
        parts.append(f'<path d="M274 466 L300 620 L326 466" fill="{CREAM}" stroke="{d}" stroke-width="5" stroke-linejoin="round"/>')
        parts.append(f'<path d="M252 480 L300 700 L236 640 Z M348 480 L300 700 L364 640 Z" fill="{s}" stroke="{d}" stroke-width="5" '
                     'stroke-linejoin="round"/>')
        parts.append(f'<circle cx="300" cy="780" r="10" fill="{GOLD}"/><circle cx="300" cy="880" r="10" fill="{GOLD}"/>')
    if c.get("stain"):
        parts.append('<path d="M196 700 C210 690 230 696 226 712 C240 720 230 740 214 734 C200 744 186 730 196 700 Z" fill="#B7967E" opacity=".55"/>')
    return "".join(parts)


def face(c, status):
    sk, sks, e, lips = c["skin"], c["skin_shade"], c["eyes"], c["lips"]
    jaw = 'M212 300 C210 370 246 420 300 424 C354 420 390 370 388 300 C388 230 350 196 300 196 C250 196 212 230 212 300 Z'
    parts = [f'<path d="{jaw}" fill="{sk}" stroke="{sks}" stroke-width="5"/>',
             f'<ellipse cx="214" cy="320" rx="14" ry="22" fill="{sk}" stroke="{sks}" stroke-width="4"/>',
             f'<ellipse cx="386" cy="320" rx="14" ry="22" fill="{sk}" stroke="{sks}" stroke-width="4"/>',
             '<ellipse cx="246" cy="356" rx="22" ry="12" fill="#F58EA4" opacity=".45"/>',
             '<ellipse cx="354" cy="356" rx="22" ry="12" fill="#F58EA4" opacity=".45"/>',
             f'<path d="M296 330 C292 346 296 356 306 356" fill="none" stroke="{sks}" stroke-width="4" stroke-linecap="round"/>']
    if c.get("freckles"):
        parts.append('<g fill="#C9774F" opacity=".6">' + "".join(
            f'<circle cx="{x}" cy="{y}" r="2.5"/>' for x, y in [(236, 344), (248, 352), (258, 342), (342, 342), (352, 352), (364, 344)]) + '</g>')
    brow_y = {"normal": 0, "laugh": -4, "surprised": -14, "sad": 6}[status]
    tilt = {"normal": 0, "laugh": 0, "surprised": -4, "sad": 8}[status]
    hd = c["hair_dark"]
    parts.append(f'<path d="M236 {272 + brow_y + tilt} C250 {262 + brow_y} 266 {262 + brow_y} 278 {268 + brow_y}" fill="none" '
                 f'stroke="{hd}" stroke-width="7" stroke-linecap="round"/>')
    parts.append(f'<path d="M364 {272 + brow_y + tilt} C350 {262 + brow_y} 334 {262 + brow_y} 322 {268 + brow_y}" fill="none" '
                 f'stroke="{hd}" stroke-width="7" stroke-linecap="round"/>')
    for cx, side in ((258, -1), (342, 1)):
        if status == "laugh":
            parts.append(f'<path d="M{cx - 18} 308 C{cx - 8} 294 {cx + 8} 294 {cx + 18} 308" fill="none" stroke="{c["hair_dark"]}" '
                         'stroke-width="6" stroke-linecap="round"/>')
            continue
        ry = 20 if status == "surprised" else 17
        parts.append(f'<ellipse cx="{cx}" cy="306" rx="15" ry="{ry}" fill="#FFFFFF" stroke="{sks}" stroke-width="2"/>')
        parts.append(f'<circle cx="{cx + side}" cy="{308 if status != "sad" else 311}" r="{10 if status != "surprised" else 8}" fill="{e}"/>')
        parts.append(f'<circle cx="{cx + side}" cy="{308 if status != "sad" else 311}" r="5" fill="#2A1424"/>')
        parts.append(f'<circle cx="{cx + side + 4}" cy="302" r="3.5" fill="#FFFFFF"/>')
        # tapered upper lash line with a flick at the outer corner
        parts.append(f'<path d="M{cx - 17} 300 C{cx - 8} {288 - (4 if status == "surprised" else 0)} {cx + 8} {288 - (4 if status == "surprised" else 0)} '
                     f'{cx + 17} 298 L{cx + 17 * side + 6 * side} {292} L{cx + 14} 302 C{cx + 6} 294 {cx - 6} 294 {cx - 15} 303 Z" '
                     f'fill="{c["hair_dark"]}"/>')
        if status == "sad":
            parts.append(f'<path d="M{cx - 15} 300 C{cx - 5} 296 {cx + 5} 296 {cx + 15} 300" fill="none" stroke="{sks}" stroke-width="4"/>')
    if status == "normal":
        parts.append(f'<path d="M276 382 C290 392 310 392 324 382" fill="none" stroke="{lips}" stroke-width="7" stroke-linecap="round"/>')
    elif status == "laugh":
        parts.append(f'<path d="M268 376 C282 414 318 414 332 376 Z" fill="#8E2C45" stroke="{lips}" stroke-width="5" stroke-linejoin="round"/>')
        parts.append('<path d="M276 380 L324 380 L320 388 L280 388 Z" fill="#FFFFFF"/>')
    elif status == "surprised":
        parts.append(f'<ellipse cx="300" cy="390" rx="14" ry="18" fill="#8E2C45" stroke="{lips}" stroke-width="5"/>')
    else:
        parts.append(f'<path d="M280 392 C292 382 308 382 320 392" fill="none" stroke="{lips}" stroke-width="7" stroke-linecap="round"/>')
        parts.append('<path d="M236 326 C232 342 236 352 242 356 C248 350 246 338 236 326 Z" fill="#8FD3F5" opacity=".85"/>')
    return "".join(parts)


def figure(name, c, status):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
           '<defs><filter id="soft" x="-10%" y="-10%" width="120%" height="120%" color-interpolation-filters="sRGB">'
           '<feGaussianBlur in="SourceAlpha" stdDeviation="6"/><feOffset dx="6" dy="10"/>'
           '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 .3 0"/><feBlend in="SourceGraphic"/></filter></defs>'
           # a tilted head and shifted hips: the whole figure leans a little
           f'<g filter="url(#soft)" transform="rotate(-2 300 700)">{hair_back(c)}{body(c)}'
           f'<g transform="rotate(4 300 310)">{face(c, status)}{hair_front(c)}</g></g></svg>\n')
    with open(os.path.join(OUT, f"{name}_{status}.svg"), "w") as f:
        f.write(svg)


CREAM = "#FFF6EC"
GOLD = "#FFC23C"


def photo():
    # A gilt frame on the wall, Rosa smiling inside it, the glass catching the light.
    inner = f'{hair_back(ROSA)}{body(ROSA)}<g transform="rotate(4 300 310)">{face(ROSA, "laugh")}{hair_front(ROSA)}</g>'
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="520" height="620" viewBox="0 0 520 620">'
           '<defs><linearGradient id="gilt" x2="1" y2="1"><stop stop-color="#FFE7A0"/><stop offset=".5" stop-color="#E0A63A"/>'
           '<stop offset="1" stop-color="#A8701E"/></linearGradient><linearGradient id="wash" x2="0" y2="1">'
           '<stop stop-color="#FFE3D3"/><stop offset="1" stop-color="#F6C9C2"/></linearGradient>'
           '<clipPath id="pane"><rect x="60" y="60" width="400" height="500" rx="16"/></clipPath>'
           '<filter id="drop" x="-10%" y="-10%" width="130%" height="130%" color-interpolation-filters="sRGB">'
           '<feGaussianBlur in="SourceAlpha" stdDeviation="8"/><feOffset dx="6" dy="12"/>'
           '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 .35 0"/><feBlend in="SourceGraphic"/></filter></defs>'
           '<g filter="url(#drop)"><rect x="20" y="20" width="480" height="580" rx="30" fill="url(#gilt)" stroke="#7A4E14" stroke-width="6"/>'
           '<rect x="60" y="60" width="400" height="500" rx="16" fill="url(#wash)"/>'
           f'<g clip-path="url(#pane)"><g transform="translate(40 40) scale(.73)">{inner}</g>'
           '<path d="M60 200 L200 60 L250 60 L60 250 Z" fill="#FFFFFF" opacity=".25"/></g>'
           '<rect x="60" y="60" width="400" height="500" rx="16" fill="none" stroke="#7A4E14" stroke-width="5"/></g></svg>\n')
    os.makedirs(os.path.join(HERE, "props"), exist_ok=True)
    with open(os.path.join(HERE, "props", "rosa_photo.svg"), "w") as f:
        f.write(svg)


def avatar(name, c):
    # A round portrait for chats and calls: the head and shoulders inside a blush ring.
    inner = f'{hair_back(c)}{body(c)}<g transform="rotate(4 300 310)">{face(c, "normal")}{hair_front(c)}</g>'
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
           '<defs><clipPath id="round"><circle cx="64" cy="64" r="58"/></clipPath></defs>'
           '<circle cx="64" cy="64" r="62" fill="#FFD9E4"/>'
           f'<g clip-path="url(#round)"><circle cx="64" cy="64" r="58" fill="#FFF6EC"/>'
           f'<g transform="translate(-32 -18) scale(.32)">{inner}</g></g>'
           '<circle cx="64" cy="64" r="58" fill="none" stroke="#F25C93" stroke-width="5"/></svg>\n')
    with open(os.path.join(OUT, f"{name}_avatar.svg"), "w") as f:
        f.write(svg)


def main():
    os.makedirs(OUT, exist_ok=True)
    photo()
    for name, c in CAST.items():
        avatar(name, c)
    for name, c in CAST.items():
        for status in FACES:
            figure(name, c, status)


if __name__ == "__main__":
    main()
