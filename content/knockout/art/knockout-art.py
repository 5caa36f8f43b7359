#!/usr/bin/env python3
"""Draws the knockout's pictures: the emote icons, the match displays' pips, round badges, player
plates and marks, the speech bubble, the emote button and the podium. Run from the repository root
after changing a shape or a colour; every picture is written from the palette below."""
import json
import os
import re

INK = "#4A2545"
CREAM = "#FFF6EC"
BLUSH = "#FFD9E4"
ROSE = "#F25C93"
PLUM = "#7B4BB7"
MINT = "#3CC9A0"
GOLD = "#FFC23C"
SKY = "#52B6F2"
CORAL = "#FF6B5E"

ATLAS = "content/knockout/art/atlas/Knockout"
EMOJI = "tools/content-packages/node_modules/@iconify-json/fluent-emoji/icons.json"

# The emotes, in the order of the configured list ("Expression"), by their emoji.
EMOTES = [
    ("laugh", "grinning-squinting-face"),
    ("joy", "face-with-tears-of-joy"),
    ("love", "smiling-face-with-heart-eyes"),
    ("cool", "smiling-face-with-sunglasses"),
    ("wow", "astonished-face"),
    ("cry", "loudly-crying-face"),
    ("grr", "angry-face"),
    ("thumbs", "thumbs-up"),
]

_icons = None
_uses = 0


def shadow(uid, blur=3, dy=4, alpha=0.45):
    return (f'<filter id="{uid}" x="-30%" y="-30%" width="160%" height="170%" color-interpolation-filters="sRGB">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/><feOffset dx="1" dy="{dy}"/>'
            f'<feColorMatrix values="0 0 0 0 .18 0 0 0 0 .05 0 0 0 0 .17 0 0 0 {alpha} 0"/><feBlend in="SourceGraphic"/></filter>')


def vgrad(uid, top, bottom):
    return f'<linearGradient id="{uid}" x2="0" y2="1"><stop stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def write(name, text):
    os.makedirs(ATLAS, exist_ok=True)
    with open(os.path.join(ATLAS, name + ".svg"), "w") as f:
        f.write(text)


def emoji(name, x, y, size):
    """An installed emoji centred at (x, y), `size` across, with our ink outline and a soft shadow."""
    global _icons, _uses
    if _icons is None:
        _icons = json.load(open(EMOJI))["icons"]
    body = _icons[name]["body"]
    _uses += 1
    tag = f"e{_uses}"
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{tag}-{m.group(1)}"', body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{tag}-{m.group(1)})', body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{tag}-{m.group(1)}"', body)
    s = size / 32.0
    line = (f'<filter id="{tag}-line" x="-20%" y="-20%" width="140%" height="150%">'
            f'<feMorphology in="SourceAlpha" operator="dilate" radius="{1.1 / s:.2f}" result="d"/>'
            f'<feFlood flood-color="{INK}"/><feComposite in2="d" operator="in" result="o"/>'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="1.2" result="b"/><feOffset in="b" dx=".6" dy="1.4" result="s"/>'
            f'<feFlood flood-color="{INK}" flood-opacity=".3"/><feComposite in2="s" operator="in" result="sh"/>'
            f'<feMerge><feMergeNode in="sh"/><feMergeNode in="o"/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    return (f'<defs>{line}</defs><g transform="translate({x} {y}) scale({s}) translate(-16 -16)">'
            f'<g filter="url(#{tag}-line)">{body}</g></g>')


def emotes():
    for short, name in EMOTES:
        write(f"icon_emoji_{short}", svg(96, 96, "", emoji(name, 48, 47, 82)))


def pips():
    # A move left: a glossy rose drop; a move spent: its empty socket.
    on = svg(28, 36, vgrad("g", "#FF9DC0", ROSE) + shadow("s", 1.2, 1.5, .4),
             f'<g filter="url(#s)"><rect x="3" y="2" width="22" height="30" rx="11" fill="url(#g)" stroke="#96205A" stroke-width="2.5"/>'
             f'<ellipse cx="11" cy="10" rx="4" ry="5" fill="#fff" opacity=".55"/></g>')
    off = svg(28, 36, "", f'<rect x="4" y="3" width="20" height="28" rx="10" fill="{INK}" opacity=".28" stroke="{INK}" stroke-opacity=".35" stroke-width="2"/>')
    write("pip_on", on)
    write("pip_off", off)


def rounds():
    on = svg(72, 72, vgrad("g", "#FFE08A", GOLD) + shadow("s", 2, 2.5),
             f'<g filter="url(#s)"><circle cx="36" cy="34" r="29" fill="url(#g)" stroke="#A5621A" stroke-width="4"/>'
             f'<path d="M16 24 A22 22 0 0 1 50 14" stroke="#fff" stroke-width="5" fill="none" opacity=".55" stroke-linecap="round"/></g>')
    off = svg(72, 72, shadow("s", 2, 2, .3),
              f'<g filter="url(#s)"><circle cx="36" cy="34" r="27" fill="{CREAM}" stroke="{PLUM}" stroke-width="4"/></g>')
    write("round_on", on)
    write("round_off", off)


def plates():
    # The player cells: a cream card with the avatar's ring; the player's own in rose.
    for name, edge, fill in (("plate", PLUM, CREAM), ("plate_you", ROSE, BLUSH)):
        write(name, svg(88, 120, vgrad("g", "#FFFFFF", fill) + shadow("s", 2.5, 3, .35),
                        f'<g filter="url(#s)"><rect x="4" y="3" width="80" height="110" rx="18" fill="url(#g)" stroke="{edge}" stroke-width="4"/></g>'))
    # A knocked-out player: a coral stamp across the card.
    write("out_mark", svg(70, 70, shadow("s", 1.5, 2, .35),
                          f'<g filter="url(#s)" stroke-linecap="round"><path d="M16 16 L54 54 M54 16 L16 54" stroke="#8E1D2C" stroke-width="15"/>'
                          f'<path d="M16 16 L54 54 M54 16 L16 54" stroke="{CORAL}" stroke-width="9"/></g>'))
    # A player waiting to join: a dotted ring with a question mark.
    write("plate_wait", svg(88, 120, "",
                            f'<rect x="5" y="4" width="78" height="108" rx="18" fill="{CREAM}" fill-opacity=".55" stroke="{PLUM}" stroke-width="3" stroke-dasharray="8 7"/>'
                            f'<circle cx="44" cy="48" r="17" fill="{PLUM}" fill-opacity=".35"/><path d="M16 100 C18 76 70 76 72 100 Z" fill="{PLUM}" fill-opacity=".35"/>'))


def bubble():
    # A speech bubble pointing down at the player it belongs to.
    write("bubble", svg(104, 108, shadow("s", 2.5, 3, .35),
                        f'<g filter="url(#s)"><path d="M18 6 H86 A14 14 0 0 1 100 20 V76 A14 14 0 0 1 86 90 H62 L52 104 L42 90 H18 A14 14 0 0 1 4 76 V20 A14 14 0 0 1 18 6 Z" '
                        f'fill="#FFFFFF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/></g>'))


def buttons():
    face = vgrad("g", "#9ED8FB", SKY)
    write("btn_emote", svg(104, 104, face + shadow("s", 2.5, 4),
                           f'<g filter="url(#s)"><circle cx="52" cy="50" r="44" fill="#1B559E"/><circle cx="52" cy="46" r="42" fill="url(#g)"/>'
                           f'<path d="M24 34 A32 32 0 0 1 62 14" stroke="#fff" stroke-width="6" fill="none" opacity=".5" stroke-linecap="round"/></g>'
                           + emoji("smiling-face-with-heart-eyes", 52, 46, 52)))
    # The knockout booster: a candy-red button the meter fills under.
    write("btn_redbooster", svg(150, 150, vgrad("g", "#FF9A8E", CORAL) + shadow("s", 3, 5),
                                f'<g filter="url(#s)"><circle cx="75" cy="74" r="64" fill="#8E1D2C"/><circle cx="75" cy="69" r="62" fill="url(#g)"/>'
                                f'<path d="M34 50 A46 46 0 0 1 90 24" stroke="#fff" stroke-width="8" fill="none" opacity=".45" stroke-linecap="round"/></g>'))
    write("icon_timer", svg(64, 64, "", emoji("stopwatch", 32, 32, 56)))
    write("icon_crown", svg(120, 100, "", emoji("crown", 60, 50, 96)))


def podium():
    """The winners' stage: a gold step for first place on the right, a silver one for second, each
    with its lit top, a darker lip, a shine band, a rose drape with gold tassels and a star plaque
    for the place's number (a label of the dialog); a soft floor shadow under both."""
    import math
    defs = (vgrad("gold", "#FFE9A8", "#F2A91E") + vgrad("goldtop", "#FFF8DC", "#FFD870")
            + vgrad("silver", "#F4F6FB", "#AEB8CB") + vgrad("silvertop", "#FFFFFF", "#DCE2EE")
            + vgrad("drape", "#FF8DB6", ROSE) + vgrad("plaque", "#FFFFFF", CREAM)
            + '<radialGradient id="floor"><stop stop-color="#2E1530" stop-opacity=".55"/>'
              '<stop offset="1" stop-color="#2E1530" stop-opacity="0"/></radialGradient>'
            + shadow("s", 4, 6, .4))

    def step(x, top, w, face, lid, edge, lip):
        h = 300 - 16 - top
        cx = x + w / 2
        scallops = "".join(f'<path d="M{x + 8 + i * (w - 16) / 6:.1f} {top + 26} a{(w - 16) / 12:.1f} 20 0 0 0 {(w - 16) / 6:.1f} 0 Z" '
                           f'fill="url(#drape)" stroke="#96205A" stroke-width="3" stroke-linejoin="round"/>' for i in range(6))
        tassels = "".join(f'<circle cx="{x + 8 + i * (w - 16) / 6:.1f}" cy="{top + 28}" r="5" fill="{GOLD}" stroke="#A5621A" stroke-width="2"/>'
                          for i in range(7))
        # The plaque sits in the middle of the face below the drape, as large as the face allows.
        cy = top + (48 + h - 26) / 2
        outer = min(58.0, (h - 86) / 2)
        star = " ".join(f"{cx + r * math.sin(a):.1f},{cy - r * math.cos(a):.1f}"
                        for k in range(10) for a, r in [(k * math.pi / 5, outer if k % 2 == 0 else outer * .48)])
        return (f'<rect x="{x}" y="{top}" width="{w}" height="{h}" rx="18" fill="url(#{face})" stroke="{edge}" stroke-width="5"/>'
                f'<rect x="{x + 3}" y="{top + h - 26}" width="{w - 6}" height="23" rx="12" fill="{lip}" opacity=".45"/>'
                f'<rect x="{x}" y="{top - 12}" width="{w}" height="40" rx="18" fill="url(#{lid})" stroke="{edge}" stroke-width="5"/>'
                f'<path d="M{x + 24} {top - 2} H{x + w - 60}" stroke="#fff" stroke-width="7" opacity=".7" stroke-linecap="round"/>'
                f'{scallops}{tassels}'
                f'<polygon points="{star}" fill="url(#plaque)" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
                f'<path d="M{x + 22} {top + 70} V{top + h - 40}" stroke="#fff" stroke-width="9" opacity=".35" stroke-linecap="round"/>')

    body = (f'<ellipse cx="320" cy="288" rx="330" ry="20" fill="url(#floor)"/>'
            f'<g filter="url(#s)">{step(24, 128, 286, "silver", "silvertop", "#58627A", "#58627A")}'
            f'{step(330, 58, 286, "gold", "goldtop", "#A5621A", "#A5621A")}</g>'
            f'<g fill="#FFFFFF"><path d="M628 18 l4 10 10 4 -10 4 -4 10 -4 -10 -10 -4 10 -4 Z"/>'
            f'<path d="M14 92 l3 8 8 3 -8 3 -3 8 -3 -8 -8 -3 8 -3 Z" opacity=".85"/></g>')
    write("podium", svg(640, 300, defs, body))

    # The rays behind the winners: soft gold beams fading out from a warm glow.
    beams = "".join(
        f'<path d="M256 256 L{256 + 250 * math.cos(a - .075):.1f} {256 + 250 * math.sin(a - .075):.1f} '
        f'L{256 + 250 * math.cos(a + .075):.1f} {256 + 250 * math.sin(a + .075):.1f} Z" fill="{CREAM if k % 2 else GOLD}"/>'
        for k, a in enumerate(i * math.pi / 9 for i in range(18)))
    rays_defs = ('<radialGradient id="fade"><stop offset=".05" stop-color="#fff" stop-opacity=".95"/>'
                 '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>'
                 '<mask id="m"><rect width="512" height="512" fill="url(#fade)"/></mask>'
                 '<radialGradient id="glow"><stop stop-color="#FFF6EC" stop-opacity=".9"/><stop offset=".35" stop-color="#FFC23C" stop-opacity=".45"/>'
                 '<stop offset="1" stop-color="#FFC23C" stop-opacity="0"/></radialGradient>')
    write("podium_rays", svg(512, 512, rays_defs, f'<g mask="url(#m)" opacity=".55">{beams}</g><circle cx="256" cy="256" r="200" fill="url(#glow)"/>'))


if __name__ == "__main__":
    emotes()
    pips()
    rounds()
    plates()
    bubble()
    buttons()
    podium()
