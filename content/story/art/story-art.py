#!/usr/bin/env python3
"""Writes the story scene's interface pictures (atlas "Story") from a few shapes and the palette.

Run from the repository root after changing a shape or a colour:
    python3 content/story/art/story-art.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ATLAS = os.path.join(HERE, "atlas", "Story")

INK = "#4A2545"
CREAM = "#FFF6EC"
BLUSH = "#FFD9E4"
ROSE = "#F25C93"
ROSE_LIP = "#96205A"
PLUM = "#7B4BB7"
PLUM_DARK = "#43217A"
GOLD = "#FFC23C"
GOLD_LIP = "#9C4E0C"

SHADOW = ('<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%" color-interpolation-filters="sRGB">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="4"/><feOffset dx="2" dy="6"/>'
          '<feColorMatrix values="0 0 0 0 .24 0 0 0 0 .08 0 0 0 0 .23 0 0 0 .35 0"/><feBlend in="SourceGraphic"/></filter>')


def write(name, width, height, body, defs="", slice_=None):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
           f'<defs>{SHADOW}{defs}</defs>{body}</svg>\n')
    with open(os.path.join(ATLAS, name + ".svg"), "w") as f:
        f.write(svg)
    path = os.path.join(ATLAS, name + ".slice")
    if slice_:
        with open(path, "w") as f:
            f.write(" ".join(str(v) for v in slice_) + "\n")
    elif os.path.exists(path):
        os.remove(path)


def gradient(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x2="0" y2="1">{s}</linearGradient>'


def bubble():
    # A cream bubble with a soft rose rim, a gloss along the top and the shadow below.
    defs = gradient("face", [(0, "#FFFEFA"), (0.6, CREAM), (1, "#FFE9E0")])
    body = ('<g filter="url(#shadow)">'
            f'<rect x="10" y="8" width="180" height="132" rx="44" fill="url(#face)" stroke="#E7A9C0" stroke-width="5"/>'
            '<rect x="34" y="16" width="132" height="14" rx="7" fill="#fff" opacity=".7"/></g>')
    write("bubble", 200, 160, body, defs, (60, 60, 60, 56))
    # The pointer: a tapered tail that rises from the bubble's edge toward the speaker.
    body = ('<g filter="url(#shadow)">'
            f'<path d="M14 60 C30 42 38 22 40 6 C52 24 66 44 86 60 Z" fill="#FFFDF8" stroke="#E7A9C0" stroke-width="5" '
            'stroke-linejoin="round"/>'
            '<rect x="8" y="56" width="84" height="8" fill="#FFFDF8"/></g>')
    write("bubble_arrow", 97, 64, body)


def think():
    # A thought cloud: scalloped edge drawn as overlapping circles, and a trail of two bubbles.
    defs = gradient("cloud", [(0, "#FFFFFF"), (1, "#F3E8FB")])
    circles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in
                      [(40, 56, 30), (80, 40, 34), (130, 38, 34), (172, 52, 30), (186, 92, 28), (160, 124, 30),
                       (110, 132, 32), (60, 126, 30), (30, 96, 28), (105, 86, 62)])
    body = ('<g filter="url(#shadow)">'
            f'<g fill="#C9B3E6">{circles}</g>'
            f'<g fill="url(#cloud)" transform="translate(105 86) scale(.95) translate(-105 -86)">{circles}</g>'
            '<circle cx="40" cy="176" r="12" fill="#fff" stroke="#C9B3E6" stroke-width="4"/>'
            '<circle cx="22" cy="200" r="7" fill="#fff" stroke="#C9B3E6" stroke-width="3"/></g>')
    write("think", 216, 216, body, defs, (64, 96, 64, 64))


def caption():
    defs = gradient("plum", [(0, "#8B5CC4"), (1, "#5E3593")])
    body = ('<g filter="url(#shadow)">'
            '<rect x="8" y="6" width="184" height="120" rx="26" fill="url(#plum)" stroke="#FFD9E4" stroke-width="4"/>'
            '<rect x="22" y="18" width="156" height="96" rx="18" fill="none" stroke="#FFF6EC" stroke-opacity=".35" '
            'stroke-width="2" stroke-dasharray="6 6"/></g>')
    write("caption", 200, 140, body, defs, (44, 44, 44, 40))


def nametag():
    defs = gradient("rose", [(0, "#FF9DC0"), (0.5, ROSE), (1, "#E04384")])
    body = ('<g filter="url(#shadow)">'
            f'<rect x="6" y="6" width="148" height="52" rx="26" fill="url(#rose)" stroke="{ROSE_LIP}" stroke-width="4"/>'
            '<rect x="22" y="12" width="116" height="12" rx="6" fill="#fff" opacity=".45"/></g>')
    write("nametag", 160, 68, body, defs, (32, 30, 32, 30))


def tap(name, colour):
    # A small rose chevron that bobs: "there is more".
    body = (f'<path d="M6 10 L20 26 L34 10" fill="none" stroke="{colour}" stroke-width="7" stroke-linecap="round" '
            'stroke-linejoin="round"/><path d="M10 22 L20 34 L30 22" fill="none" stroke="' + colour +
            '" stroke-opacity=".5" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    write(name, 40, 40, body)


def pill(name, light, mid, shade, lip, text_band=True):
    defs = gradient(name + "g", [(0, light), (0.55, mid), (1, shade)])
    body = ('<g filter="url(#shadow)">'
            f'<rect x="8" y="12" width="184" height="80" rx="40" fill="{lip}"/>'
            f'<rect x="8" y="6" width="184" height="78" rx="39" fill="url(#{name}g)" stroke="{lip}" stroke-width="4"/>'
            '<rect x="30" y="13" width="140" height="14" rx="7" fill="#fff" opacity=".6"/></g>')
    write(name, 200, 104, body, defs, (48, 50, 48, 44))


def shade():
    # The choice panel's dimming: plum from the bottom, clear at the top.
    defs = ('<linearGradient id="dim" x2="0" y2="1"><stop offset="0" stop-color="#2E1530" stop-opacity="0"/>'
            '<stop offset=".55" stop-color="#2E1530" stop-opacity=".35"/><stop offset="1" stop-color="#2E1530" stop-opacity=".7"/>'
            '</linearGradient>')
    write("choice_shade", 32, 256, '<rect width="32" height="256" fill="url(#dim)"/>', defs.replace("filter", "f"), (4, 4, 4, 4))


def back():
    defs = gradient("cream", [(0, "#FFFEFA"), (1, "#FFE3D6")])
    body = ('<g filter="url(#shadow)">'
            f'<circle cx="48" cy="46" r="38" fill="url(#cream)" stroke="{PLUM}" stroke-width="5"/>'
            f'<path d="M56 26 L36 46 L56 66" fill="none" stroke="{PLUM_DARK}" stroke-width="9" stroke-linecap="round" '
            'stroke-linejoin="round"/></g>')
    write("back", 96, 96, body, defs)


def guide_hand():
    # Toffee's paw that taps: a cream paw with rose beans.
    body = ('<g filter="url(#shadow)" transform="rotate(-18 60 60)">'
            '<path d="M40 104 C30 80 34 56 46 44 L46 22 C46 12 60 12 60 22 L60 50 C70 44 84 48 86 60 C92 58 100 64 98 76 '
            'C96 92 86 104 76 110 Z" fill="#FFF1E0" stroke="#C98A5A" stroke-width="4" stroke-linejoin="round"/>'
            '<ellipse cx="53" cy="24" rx="5" ry="6" fill="#F7A3BE"/><ellipse cx="70" cy="86" rx="11" ry="9" fill="#F7A3BE"/></g>')
    write("guide_hand", 120, 120, body)


def vip():
    body = ('<g filter="url(#shadow)">'
            f'<path d="M6 44 L10 14 L22 28 L30 8 L38 28 L50 14 L54 44 Z" fill="{GOLD}" stroke="{GOLD_LIP}" stroke-width="4" '
            'stroke-linejoin="round"/><circle cx="30" cy="34" r="4" fill="#F72D4B"/></g>')
    write("vip_crown", 60, 56, body)
    body = ('<path d="M20 60 C60 40 100 70 140 50 S 200 40 240 56" fill="none" stroke="#FFC23C" stroke-width="8" '
            'stroke-linecap="round" opacity=".85"/>')
    write("vip_scribble", 260, 104, body, "", (40, 30, 40, 30))


def card(name, light, mid, rim, lip):
    # The catalog's cell card: a soft panel with a rim in the set's colour.
    defs = gradient(name + "g", [(0, light), (1, mid)])
    body = ('<g filter="url(#shadow)">'
            f'<rect x="8" y="6" width="184" height="180" rx="34" fill="url(#{name}g)" stroke="{rim}" stroke-width="6"/>'
            f'<rect x="18" y="16" width="164" height="160" rx="26" fill="none" stroke="{lip}" stroke-opacity=".35" stroke-width="3"/></g>')
    write(name, 200, 200, body, defs, (56, 60, 56, 52))


def titlebar(name, light, mid, lip):
    defs = gradient(name + "g", [(0, light), (0.6, mid), (1, mid)])
    body = ('<g filter="url(#shadow)">'
            f'<path d="M14 12 L186 12 L176 40 L186 68 L14 68 L24 40 Z" fill="url(#{name}g)" stroke="{lip}" stroke-width="4" '
            'stroke-linejoin="round"/><rect x="34" y="18" width="132" height="9" rx="4" fill="#fff" opacity=".5"/></g>')
    write(name, 200, 80, body, defs, (40, 20, 40, 20))


def badge():
    defs = gradient("badge", [(0, "#FF9DC0"), (0.55, ROSE), (1, "#E04384")])
    body = ('<g filter="url(#shadow)">'
            f'<circle cx="48" cy="46" r="38" fill="url(#badge)" stroke="{ROSE_LIP}" stroke-width="5"/>'
            '<path d="M22 34 C30 20 50 14 66 22" stroke="#fff" stroke-width="6" stroke-linecap="round" fill="none" opacity=".5"/></g>')
    write("ep_badge", 96, 96, body, defs)


STAR = "M50 6 L62 36 L94 38 L69 58 L78 90 L50 72 L22 90 L31 58 L6 38 L38 36 Z"


def stars():
    for name, fill, stroke in (("star_on", GOLD, GOLD_LIP), ("star_off", "#F1E3EA", "#C9A9BA")):
        body = (f'<g filter="url(#shadow)"><path d="{STAR}" fill="{fill}" stroke="{stroke}" stroke-width="5" stroke-linejoin="round"/>'
                + ('<path d="M36 40 L46 22" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".7"/>' if name == "star_on" else "")
                + '</g>')
        write(name, 100, 100, body)
    # The rating bar: five stars in a row, an empty track and a gold fill cut by the image's fill amount.
    row = "".join(f'<path d="{STAR}" transform="translate({i * 72} 2) scale(.64)"/>' for i in range(5))
    write("stars_track", 360, 70, f'<g fill="#EBDCE4" stroke="#C9A9BA" stroke-width="6">{row}</g>')
    write("stars_fill", 360, 70, f'<g fill="{GOLD}" stroke="{GOLD_LIP}" stroke-width="6">{row}</g>')


def lock():
    body = ('<g filter="url(#shadow)">'
            f'<path d="M30 46 L30 32 C30 12 70 12 70 32 L70 46" fill="none" stroke="{PLUM_DARK}" stroke-width="10" stroke-linecap="round"/>'
            f'<rect x="18" y="44" width="64" height="50" rx="12" fill="#B58AEC" stroke="{PLUM_DARK}" stroke-width="5"/>'
            f'<circle cx="50" cy="66" r="7" fill="{PLUM_DARK}"/><rect x="47" y="66" width="6" height="14" rx="3" fill="{PLUM_DARK}"/></g>')
    write("lock", 100, 104, body)


def check():
    body = ('<g filter="url(#shadow)"><circle cx="46" cy="44" r="36" fill="#3CC9A0" stroke="#0E6E5C" stroke-width="5"/>'
            '<path d="M28 44 L42 58 L66 30" fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/></g>')
    write("done", 96, 96, body)


def tabs():
    for name, light, mid, lip in (("tab_on", "#FFEB86", GOLD, GOLD_LIP), ("tab_off", "#FFFFFF", "#F3E6F4", "#B79AC9")):
        defs = gradient(name + "g", [(0, light), (1, mid)])
        body = ('<g filter="url(#shadow)">'
                f'<rect x="8" y="8" width="184" height="70" rx="35" fill="url(#{name}g)" stroke="{lip}" stroke-width="5"/></g>')
        write(name, 200, 92, body, defs, (44, 40, 44, 40))


def letter():
    # Rosa's paper: cream with faint lines, a rose ribbon across the corner and a stamp.
    defs = gradient("paper", [(0, "#FFFDF6"), (1, "#FBEBDC")])
    lines = "".join(f'<path d="M40 {y} L220 {y}" stroke="#E9CFC0" stroke-width="2"/>' for y in range(70, 250, 26))
    body = ('<g filter="url(#shadow)">'
            f'<rect x="10" y="8" width="240" height="270" rx="14" fill="url(#paper)" stroke="#D9A98C" stroke-width="4"/></g>'
            f'{lines}'
            '<path d="M10 58 L58 10 L82 10 L10 82 Z" fill="#F25C93" opacity=".85"/>'
            '<rect x="190" y="22" width="44" height="52" rx="4" fill="#BFE0D6" stroke="#7AA99A" stroke-width="3" stroke-dasharray="4 3"/>'
            '<path d="M212 34 C220 40 220 54 212 62 C204 54 204 40 212 34 Z" fill="#F25C93"/>')
    write("letter", 260, 290, body, defs, (90, 70, 90, 90))


def chat():
    # The phone: a plum body with a soft screen edge; the chat's header strip; two bubbles.
    defs = gradient("phone", [(0, "#8B5CC4"), (1, "#5E3593")])
    body = ('<g filter="url(#shadow)">'
            f'<rect x="8" y="6" width="224" height="300" rx="44" fill="url(#phone)" stroke="{PLUM_DARK}" stroke-width="6"/>'
            '<rect x="96" y="16" width="48" height="8" rx="4" fill="#43217A"/>'
            '<rect x="22" y="34" width="196" height="250" rx="20" fill="#FFF6EC" opacity=".25"/></g>')
    write("phone", 240, 320, body, defs, (70, 80, 70, 80))
    defs = gradient("head", [(0, "#FF9DC0"), (1, ROSE)])
    write("phone_header", 120, 80, f'<rect x="4" y="4" width="112" height="72" rx="22" fill="url(#head)" stroke="{ROSE_LIP}" stroke-width="3"/>',
          defs, (30, 30, 30, 30))
    write("chat_other", 120, 80, '<rect x="4" y="4" width="112" height="72" rx="28" fill="#F1E7EE" stroke="#D9C3D3" stroke-width="3"/>'
          '<path d="M4 22 L-2 8 L20 10 Z" fill="#F1E7EE"/>', "", (34, 30, 34, 30))
    defs = gradient("mine", [(0, "#FF8DB6"), (1, "#E04384")])
    write("chat_mine", 120, 80, f'<rect x="4" y="4" width="112" height="72" rx="28" fill="url(#mine)" stroke="{ROSE_LIP}" stroke-width="3"/>',
          defs, (34, 30, 34, 30))
    write("chat_failed", 40, 40, '<circle cx="20" cy="20" r="17" fill="#FF6B5E" stroke="#9E2630" stroke-width="3"/>'
          '<path d="M20 10 L20 23" stroke="#fff" stroke-width="5" stroke-linecap="round"/><circle cx="20" cy="30" r="3" fill="#fff"/>')
    defs = gradient("note", [(0, "#FFFFFF"), (1, "#FBF1F6")])
    body = ('<g filter="url(#shadow)">'
            f'<rect x="8" y="6" width="184" height="120" rx="30" fill="url(#note)" stroke="#E7A9C0" stroke-width="4"/></g>')
    write("notify", 200, 140, body, defs, (50, 50, 50, 50))


HANDSET = ('<path d="M-26 -6 C-26 -14 -18 -18 0 -18 C18 -18 26 -14 26 -6 L26 2 C26 6 22 8 18 7 L10 5 C7 4 6 2 6 -1 '
           'L6 -5 C2 -6 -2 -6 -6 -5 L-6 -1 C-6 2 -7 4 -10 5 L-18 7 C-22 8 -26 6 -26 2 Z" fill="#fff"/>')


def calls():
    # The incoming-call bar: a deep plum pill with a soft gloss.
    defs = gradient("bar", [(0, "#5E3593"), (1, "#3A1B66")])
    body = ('<g filter="url(#shadow)">'
            f'<rect x="8" y="6" width="224" height="116" rx="40" fill="url(#bar)" stroke="{PLUM_DARK}" stroke-width="4"/>'
            '<rect x="30" y="14" width="180" height="10" rx="5" fill="#fff" opacity=".18"/></g>')
    write("call_bar", 240, 136, body, defs, (60, 56, 60, 56))
    # The call screen: a tall plum card, lighter toward the top, with a screen inset.
    defs = gradient("card", [(0, "#8B5CC4"), (0.55, "#5E3593"), (1, "#3A1B66")])
    body = ('<g filter="url(#shadow)">'
            f'<rect x="8" y="6" width="244" height="304" rx="46" fill="url(#card)" stroke="{PLUM_DARK}" stroke-width="6"/>'
            '<rect x="104" y="16" width="52" height="8" rx="4" fill="#2A1050"/></g>')
    write("call_card", 260, 320, body, defs, (80, 80, 80, 80))
    # The window the caller stands in: a soft rose glow.
    defs = ('<radialGradient id="glow" cx=".5" cy=".42" r=".62"><stop offset="0" stop-color="#FFE6EF"/>'
            '<stop offset=".7" stop-color="#F7B8D0"/><stop offset="1" stop-color="#C58AD8"/></radialGradient>')
    write("call_window", 200, 200, '<rect x="0" y="0" width="200" height="200" rx="36" fill="url(#glow)"/>', defs, (50, 50, 50, 50))
    # Round buttons: answer (green), decline (red), each with a handset lying flat.
    for name, light, dark in (("call_accept", "#5FE0A0", "#128A58"), ("call_reject", "#FF7A73", "#B02636")):
        defs = f'<linearGradient id="b" x2="0" y2="1"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient>'
        body = (f'<g filter="url(#shadow)"><circle cx="48" cy="46" r="40" fill="url(#b)" stroke="{dark}" stroke-width="3"/></g>'
                f'<g transform="translate(48 48) scale(1.15)">{HANDSET}</g>')
        write(name, 96, 100, body, defs)
    # A ring that frames a caller's round picture.
    write("call_ring", 140, 140, '<circle cx="70" cy="70" r="64" fill="none" stroke="#FFF6EC" stroke-width="7"/>'
          f'<circle cx="70" cy="70" r="68" fill="none" stroke="{ROSE}" stroke-width="3"/>')
    write("round_mask", 128, 128, '<circle cx="64" cy="64" r="64" fill="#fff"/>')


def shake_phone():
    # The phone lying on the counter: rose-gold body, a dark screen that lights up.
    defs = gradient("body", [(0, "#FFC9D9"), (1, "#E58FAE")])
    body = ('<g filter="url(#shadow)">'
            f'<rect x="8" y="6" width="264" height="500" rx="48" fill="url(#body)" stroke="{ROSE_LIP}" stroke-width="6"/>'
            '<rect x="112" y="22" width="56" height="10" rx="5" fill="#96205A" opacity=".6"/>'
            '<rect x="24" y="37" width="232" height="440" rx="30" fill="#2E1530"/>'
            '<path d="M40 60 L120 60 L60 200 Z" fill="#fff" opacity=".06"/></g>')
    write("shake_phone", 280, 520, body, defs)
    defs = ('<linearGradient id="s" x2=".4" y2="1"><stop offset="0" stop-color="#9C7BE0"/><stop offset=".6" stop-color="#F28FB5"/>'
            '<stop offset="1" stop-color="#FFD28A"/></linearGradient>')
    write("shake_screen", 232, 440, '<rect x="0" y="0" width="232" height="440" rx="30" fill="url(#s)"/>'
          '<circle cx="180" cy="90" r="60" fill="#fff" opacity=".12"/><circle cx="60" cy="330" r="90" fill="#fff" opacity=".08"/>', defs)
    # The shaking lines either side of the phone.
    write("shake_lines", 80, 120, f'<g stroke="{ROSE}" stroke-width="7" stroke-linecap="round" fill="none">'
          '<path d="M20 20 C6 44 6 76 20 100"/><path d="M46 36 C38 50 38 70 46 84"/></g>')


def overlays():
    # The subtitle band and the tap prompt's tag.
    defs = gradient("band", [(0, "#2E1530"), (1, "#1E0F1D")])
    write("subtitle_band", 120, 60, '<rect x="0" y="0" width="120" height="60" rx="22" fill="url(#band)" opacity=".82"/>', defs, (26, 26, 26, 26))
    defs = gradient("tag", [(0, "#FFFEFA"), (1, "#FFE9F1")])
    write("tips_tag", 200, 96, '<g filter="url(#shadow)">'
          f'<rect x="8" y="6" width="184" height="76" rx="34" fill="url(#tag)" stroke="{ROSE}" stroke-width="4"/></g>', defs, (44, 40, 44, 40))
    # Sparkles over the stage (the still overlay of a bright moment).
    star = '<path d="M0 -30 C4 -6 6 -4 30 0 C6 4 4 6 0 30 C-4 6 -6 4 -30 0 C-6 -4 -4 -6 0 -30 Z"/>'
    stars = "".join(f'<g transform="translate({x} {y}) scale({k})" fill="{c}" opacity="{o}">{star}</g>'
                    for x, y, k, c, o in ((120, 140, 1.4, "#FFE89A", .95), (560, 90, 1.0, "#FFFFFF", .9), (640, 420, 1.6, "#FFD1E2", .9),
                                          (90, 520, 0.9, "#FFFFFF", .85), (380, 260, 0.7, "#FFE89A", .8), (260, 640, 1.2, "#FFD1E2", .85),
                                          (600, 700, 0.8, "#FFFFFF", .8)))
    write("sparkles", 750, 800, stars)


def main():
    os.makedirs(ATLAS, exist_ok=True)
    chat()
    letter()
    card("card_progress", "#FFFBEA", "#FFEFC2", GOLD, GOLD_LIP)
    card("card_reached", "#FFFEFA", CREAM, "#F0B6CB", ROSE_LIP)
    card("card_locked", "#F4EEF2", "#E3D9E1", "#BDAFBB", "#75657A")
    titlebar("title_progress", "#FFB3CE", ROSE, ROSE_LIP)
    titlebar("title_reached", "#C9A6F2", PLUM, PLUM_DARK)
    titlebar("title_locked", "#D8CED7", "#AFA2AE", "#75657A")
    badge()
    stars()
    lock()
    check()
    tabs()
    bubble()
    think()
    caption()
    nametag()
    tap("tap", ROSE)
    tap("tap_light", BLUSH)
    pill("choice", "#FFFEFA", CREAM, "#FFE1D6", "#E07AA3")
    pill("choice_vip", "#FFF2B8", "#FFD65C", "#FFB530", GOLD_LIP)
    pill("skip", "#B58AEC", "#8A57CC", "#7B4BB7", PLUM_DARK)
    shade()
    back()
    guide_hand()
    vip()
    calls()
    shake_phone()
    overlays()


if __name__ == "__main__":
    main()
