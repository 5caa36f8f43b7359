#!/usr/bin/env python3
"""Draws the NPC gift events' pictures: the dressing-room backdrops of the exchange screens, the
atlas "NpcGift" (item cards, title banners and dividers, the reveal line), the three tokens and the
home entrance icon. One shape each, coloured by the event's palette. Run from the repository root."""
import os

INK = "#4A2545"
PALETTES = {
    # event: wall top, wall bottom, accent, accent dark, floor, curtain
    "51": ("#FFE3EC", "#FFC9DA", "#3CC9A0", "#1E8E70", "#E9B68E", "#F25C93"),
    "210": ("#E6DDF7", "#CDBDEE", "#FFC23C", "#B8860B", "#B98E7A", "#7B4BB7"),
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text.strip() + "\n")


def backdrop(event, pal):
    top, bottom, accent, dark, floor, curtain = pal
    bulbs = "".join(
        f'<circle cx="{x}" cy="{y}" r="9" fill="#FFF6D8" stroke="{INK}" stroke-width="3"/>'
        for x, y in [(206, 392), (206, 520), (206, 648), (206, 776), (544, 392), (544, 520), (544, 648), (544, 776),
                     (290, 330), (375, 318), (460, 330)])
    stripes = "".join(f'<rect x="{x}" y="0" width="36" height="1180" fill="#FFFFFF" opacity="0.18"/>' for x in range(0, 750, 72))
    planks = "".join(f'<path d="M0 {y} H750" stroke="{INK}" stroke-width="2" opacity="0.18"/>' for y in range(1240, 1624, 64))
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="750" height="1624" viewBox="0 0 750 1624">
  <defs>
    <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>
    <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{floor}"/><stop offset="1" stop-color="#8C5A44"/></linearGradient>
    <linearGradient id="drape" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{curtain}"/><stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.25"/><stop offset="1" stop-color="{curtain}"/></linearGradient>
    <radialGradient id="glow" cx="0.5" cy="0.45" r="0.55"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.85"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>
    <filter id="soft"><feGaussianBlur stdDeviation="6"/></filter>
  </defs>
  <rect width="750" height="1624" fill="url(#wall)"/>
  {stripes}
  <rect y="1180" width="750" height="444" fill="url(#floor)"/>
  {planks}
  <path d="M0 1180 H750" stroke="{INK}" stroke-width="6" opacity="0.35"/>
  <!-- the mirror she stands before -->
  <rect x="190" y="300" width="370" height="520" rx="185" fill="{accent}" stroke="{INK}" stroke-width="6"/>
  <rect x="212" y="322" width="326" height="476" rx="163" fill="#E9F8FF"/>
  <ellipse cx="375" cy="520" rx="150" ry="200" fill="url(#glow)"/>
  <path d="M262 420 q30 -70 90 -84" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" fill="none" opacity="0.8"/>
  {bulbs}
  <!-- curtains at the sides -->
  <path d="M0 120 H150 Q120 600 170 1180 H0 Z" fill="url(#drape)" stroke="{INK}" stroke-width="5"/>
  <path d="M750 120 H600 Q630 600 580 1180 H750 Z" fill="url(#drape)" stroke="{INK}" stroke-width="5"/>
  <path d="M40 130 Q70 640 40 1180 M100 130 Q130 640 110 1180 M710 130 Q680 640 710 1180 M650 130 Q620 640 640 1180" stroke="{INK}" stroke-width="3" opacity="0.25" fill="none"/>
  <rect x="0" y="96" width="750" height="40" fill="{dark}" stroke="{INK}" stroke-width="4"/>
  <!-- a rack of dresses and a plant -->
  <path d="M560 980 V1180 M700 980 V1180 M548 980 H712" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
  <path d="M580 990 l-18 150 h56 z" fill="{accent}" stroke="{INK}" stroke-width="4"/>
  <path d="M640 990 l-22 170 h60 z" fill="#FFC23C" stroke="{INK}" stroke-width="4"/>
  <path d="M690 990 l-14 140 h40 z" fill="#52B6F2" stroke="{INK}" stroke-width="4"/>
  <rect x="60" y="1100" width="90" height="90" rx="14" fill="#C97B4A" stroke="{INK}" stroke-width="5"/>
  <path d="M105 1100 q-60 -80 -30 -160 q20 60 30 160 q10 -110 50 -170 q10 90 -50 170" fill="#3CC9A0" stroke="{INK}" stroke-width="4"/>
  <!-- a rug under her -->
  <ellipse cx="375" cy="1330" rx="270" ry="70" fill="{curtain}" opacity="0.55" stroke="{INK}" stroke-width="4"/>
  <ellipse cx="375" cy="1330" rx="220" ry="48" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.6"/>
  <rect width="750" height="1624" fill="#4A2545" opacity="0.08"/>
</svg>'''


def card(fill, rim):
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="150" height="170" viewBox="0 0 150 170">
  <defs><linearGradient id="f" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="{fill}"/></linearGradient></defs>
  <rect x="6" y="10" width="138" height="154" rx="26" fill="{INK}" opacity="0.25"/>
  <rect x="4" y="4" width="142" height="156" rx="26" fill="{rim}" stroke="{INK}" stroke-width="4"/>
  <rect x="12" y="10" width="126" height="140" rx="20" fill="url(#f)"/>
  <ellipse cx="58" cy="30" rx="38" ry="12" fill="#FFFFFF" opacity="0.6"/>
</svg>'''


def card_fg():
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="150" height="170" viewBox="0 0 150 170">
  <path d="M18 26 q0 -12 12 -12 h20" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" fill="none" opacity="0.8"/>
  <circle cx="126" cy="140" r="5" fill="#FFFFFF" opacity="0.7"/>
  <path d="M120 20 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 l10 -4 z" fill="#FFFFFF" opacity="0.9"/>
</svg>'''


def banner(face, dark):
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="600" height="140" viewBox="0 0 600 140">
  <defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs>
  <path d="M10 50 L70 40 L60 80 L70 120 L10 110 L30 80 Z" fill="{dark}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M590 50 L530 40 L540 80 L530 120 L590 110 L570 80 Z" fill="{dark}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M60 22 Q300 -4 540 22 L540 112 Q300 86 60 112 Z" fill="{face}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M72 30 Q300 6 528 30 L528 62 Q300 40 72 62 Z" fill="url(#f)"/>
</svg>'''


def divider(color):
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="520" height="40" viewBox="0 0 520 40">
  <path d="M20 20 H220 M300 20 H500" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>
  <path d="M20 20 H220 M300 20 H500" stroke="{color}" stroke-width="5" stroke-linecap="round"/>
  <path d="M260 4 l8 16 l-8 16 l-8 -16 z" fill="{color}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
</svg>'''


def sweep():
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="600" height="40" viewBox="0 0 600 40">
  <defs><linearGradient id="l" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="0.5" stop-color="#FFFFFF"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs>
  <rect x="0" y="12" width="600" height="16" rx="8" fill="#FFC23C" opacity="0.6"/>
  <rect x="0" y="16" width="600" height="8" rx="4" fill="url(#l)"/>
</svg>'''


def token(kind):
    if kind == "511":  # a heart button
        body = f'''<circle cx="60" cy="62" r="44" fill="#C2185B" stroke="{INK}" stroke-width="5"/>
  <circle cx="60" cy="58" r="38" fill="url(#f)"/>
  <path d="M60 84 C30 66 34 42 50 42 C56 42 60 48 60 52 C60 48 64 42 70 42 C86 42 90 66 60 84 Z" fill="#FFF6EC" stroke="{INK}" stroke-width="4"/>
  <circle cx="50" cy="60" r="4" fill="{INK}"/><circle cx="70" cy="60" r="4" fill="{INK}"/>'''
        stops = ("#FF8FB8", "#F25C93")
    elif kind == "512":  # a star charm
        body = f'''<circle cx="60" cy="64" r="44" fill="#B8860B" stroke="{INK}" stroke-width="5"/>
  <circle cx="60" cy="60" r="38" fill="url(#f)"/>
  <path d="M60 30 l9 19 l21 3 l-15 14 l4 21 l-19 -10 l-19 10 l4 -21 l-15 -14 l21 -3 z" fill="#FFF6EC" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'''
        stops = ("#FFE08A", "#FFC23C")
    else:  # a spool of thread
        body = f'''<rect x="30" y="24" width="60" height="14" rx="6" fill="#C97B4A" stroke="{INK}" stroke-width="5"/>
  <rect x="30" y="88" width="60" height="14" rx="6" fill="#C97B4A" stroke="{INK}" stroke-width="5"/>
  <rect x="38" y="36" width="44" height="54" fill="url(#f)" stroke="{INK}" stroke-width="5"/>
  <path d="M40 48 L80 44 M40 62 L80 58 M40 76 L80 72" stroke="#FFFFFF" stroke-width="4" opacity="0.7"/>
  <path d="M82 70 q22 10 18 30" stroke="{INK}" stroke-width="4" fill="none"/>'''
        stops = ("#9FE6D2", "#3CC9A0")
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <defs><linearGradient id="f" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="{stops[0]}"/><stop offset="1" stop-color="{stops[1]}"/></linearGradient></defs>
  <ellipse cx="60" cy="108" rx="36" ry="8" fill="{INK}" opacity="0.2"/>
  {body}
  <ellipse cx="44" cy="36" rx="14" ry="6" fill="#FFFFFF" opacity="0.5"/>
</svg>'''


def entrance():
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <defs><linearGradient id="f" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#FF9CC0"/><stop offset="1" stop-color="#F25C93"/></linearGradient></defs>
  <circle cx="60" cy="64" r="50" fill="{INK}" opacity="0.25"/>
  <circle cx="60" cy="60" r="50" fill="#C2185B"/>
  <circle cx="60" cy="57" r="44" fill="url(#f)"/>
  <ellipse cx="46" cy="34" rx="22" ry="10" fill="#FFFFFF" opacity="0.35"/>
  <path d="M60 26 q-4 -10 -12 -8 M60 26 q4 -10 12 -8" stroke="{INK}" stroke-width="4" fill="none" stroke-linecap="round"/>
  <path d="M60 28 L40 40 L34 92 Q60 100 86 92 L80 40 Z" fill="#FFF6EC" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M40 40 L60 54 L80 40" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M36 80 Q60 88 84 80" stroke="#3CC9A0" stroke-width="6" fill="none"/>
  <path d="M60 62 C52 56 50 48 55 46 C58 45 60 48 60 50 C60 48 62 45 65 46 C70 48 68 56 60 62 Z" fill="#F25C93"/>
</svg>'''


def milestone():
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">
  <circle cx="40" cy="44" r="34" fill="{INK}" opacity="0.25"/>
  <circle cx="40" cy="40" r="34" fill="#FFF6EC" stroke="{INK}" stroke-width="4"/>
  <circle cx="40" cy="40" r="27" fill="#FFD9E4"/>
</svg>'''


def main():
    root = "content/liveops/art"
    for event, pal in PALETTES.items():
        write(f"{root}/npcgift/bg-{event}#23{int(event):03d}.svg", backdrop(event, pal))
        write(f"{root}/atlas/NpcGift/title_{event}.svg", banner(pal[5], pal[3]))
        write(f"{root}/atlas/NpcGift/line_{event}.svg", divider(pal[2]))
    write(f"{root}/atlas/NpcGift/cell_bg.svg", card("#FFD9E4", "#F25C93"))
    write(f"{root}/atlas/NpcGift/cell_fg.svg", card_fg())
    write(f"{root}/atlas/NpcGift/sweep.svg", sweep())
    write(f"{root}/atlas/NpcGift/milestone.svg", milestone())
    for kind in ("511", "512", "513"):
        write(f"content/ui/art/atlas/General/token_{kind}.svg", token(kind))
        # The endless board's gem cells wear the token while its event runs.
        write(f"{root}/atlas/EndlessCell/token_{kind}.svg", token(kind))
    write("content/home/art/atlas/Entrance/icon_npc_gift.svg", entrance())


if __name__ == "__main__":
    main()
