#!/usr/bin/env python3
"""Draws the high-score and rush pictures: their hub covers and banners, icons, the stage flags
and shop tags of the result banner, and the step cells and clock of their displays. Run from the
repository root after changing a shape or a colour; the covers share the hub's drawing helpers."""
import importlib.util
import os

spec = importlib.util.spec_from_file_location("discover_art", "content/discover/art/discover-art.py")
hub = importlib.util.module_from_spec(spec)
spec.loader.exec_module(hub)

INK, CREAM, ROSE, PLUM, MINT, GOLD, SKY, CORAL = hub.INK, hub.CREAM, hub.ROSE, hub.PLUM, hub.MINT, hub.GOLD, hub.SKY, hub.CORAL
svg, vgrad, rgrad, shadow, star, write = hub.svg, hub.vgrad, hub.rgrad, hub.shadow, hub.star, hub.write

UIART = "content/discover/art/atlas/UIArt"
ICONS = "content/discover/art/atlas/Discover"
PUZZLE = "content/match3/art/atlas/Puzzle"
OWN = "content/scoremodes/art/atlas/ScoreModes"


def trophy_star(uid):
    # A big gold star on a rising score ribbon, with two small stars beside it.
    return (f'<g filter="url(#{uid}-sh)">'
            f'<path d="M-64,34 C-30,10 30,10 64,34 L58,54 C26,34 -26,34 -58,54Z" fill="{ROSE}" stroke="#96205A" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{star(0, -10, 48)}" fill="url(#{uid}-gold)" stroke="#B36A00" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="{star(-4, -16, 22)}" fill="#FFF3B0" opacity=".75"/>'
            f'<path d="{star(-58, -34, 14)}" fill="{CREAM}" stroke="#B36A00" stroke-width="3"/>'
            f'<path d="{star(60, -40, 11)}" fill="{CREAM}" stroke="#B36A00" stroke-width="3"/></g>')


def trophy_star_defs(uid):
    return shadow(f"{uid}-sh") + vgrad(f"{uid}-gold", "#FFE27A", "#FFAA1E")


def stopwatch(uid):
    # A round stopwatch with a crown button, the hand racing past the twelve.
    ticks = "".join(f'<path d="M0,-40 V-32" stroke="{INK}" stroke-width="4" stroke-linecap="round" transform="rotate({a})"/>'
                    for a in range(0, 360, 45))
    return (f'<g filter="url(#{uid}-sh)">'
            f'<rect x="-12" y="-70" width="24" height="16" rx="5" fill="{CORAL}" stroke="#9C2A22" stroke-width="4"/>'
            f'<path d="M34,-44 l14,-14" stroke="#9C2A22" stroke-width="8" stroke-linecap="round"/>'
            f'<circle r="52" fill="url(#{uid}-rim)" stroke="#1B559E" stroke-width="5"/>'
            f'<circle r="42" fill="{CREAM}"/>{ticks}'
            f'<path d="M0,0 L22,-26" stroke="{CORAL}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M0,0 L0,-20" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle r="6" fill="{INK}"/>'
            f'<path d="M-82,-12 H-62 M-90,6 H-64 M-80,24 H-62" stroke="{CREAM}" stroke-width="6" stroke-linecap="round" opacity=".9"/></g>')


def stopwatch_defs(uid):
    return shadow(f"{uid}-sh") + vgrad(f"{uid}-rim", "#BDE6FF", SKY)


def flag(lit):
    pole, cloth, line = ("#B36A00", "url(#fl-gold)", "#B36A00") if lit else ("#8D7E8B", "url(#fl-grey)", "#6E616C")
    defs = vgrad("fl-gold", "#FFE27A", "#FFAA1E") + vgrad("fl-grey", "#E2DAE0", "#B3A6B0") + shadow("fl-sh", 2, 2, 0.35)
    return svg(64, 72, defs, f'<g filter="url(#fl-sh)"><path d="M14,8 V66" stroke="{pole}" stroke-width="6" stroke-linecap="round"/>'
                             f'<path d="M17,10 H54 L45,22 L54,34 H17Z" fill="{cloth}" stroke="{line}" stroke-width="3" stroke-linejoin="round"/>'
                             f'<ellipse cx="14" cy="66" rx="10" ry="4" fill="{pole}" opacity=".6"/></g>')


def shop_tag(n):
    # The stage tag of the high-score banner: a ribbon rosette, richer for higher stages.
    colours = {1: ("#FFD9A8", "#E38A12"), 2: ("#D8E3F0", "#7A8CA8"), 3: ("#FFE27A", "#E0A100")}
    light, dark = colours[n]
    points = "".join(f'<path d="{star(40, 38, 30, 0.78, 12, -90 + n * 7)}" fill="url(#st{n})" stroke="{dark}" stroke-width="3"/>' for _ in [0])
    return svg(80, 90, vgrad(f"st{n}", light, dark) + shadow(f"st{n}-sh", 2, 2, 0.35),
               f'<g filter="url(#st{n}-sh)"><path d="M24,56 L16,86 L30,78 L38,88 L42,60Z" fill="{ROSE}" stroke="#96205A" stroke-width="3"/>'
               f'<path d="M56,56 L64,86 L50,78 L42,88 L38,60Z" fill="{ROSE}" stroke="#96205A" stroke-width="3"/>'
               f'{points}<circle cx="40" cy="38" r="18" fill="{CREAM}" stroke="{dark}" stroke-width="3"/>'
               + "".join(f'<path d="{star(40 + (i - (n - 1) / 2) * 11, 38, 6.5 if n > 2 else 8)}" fill="{ROSE}" stroke="#96205A" stroke-width="1.5"/>'
                         for i in range(n)) + '</g>')


def step(lit):
    if lit:
        return svg(36, 44, vgrad("sp", "#FFB3CF", ROSE),
                   f'<rect x="3" y="3" width="30" height="38" rx="10" fill="url(#sp)" stroke="#96205A" stroke-width="3"/>'
                   f'<rect x="8" y="7" width="20" height="9" rx="4.5" fill="#fff" opacity=".45"/>')
    return svg(36, 44, "", f'<rect x="3" y="3" width="30" height="38" rx="10" fill="#4A2545" fill-opacity=".22" stroke="#4A2545" stroke-opacity=".35" stroke-width="3"/>')


def clock_icon():
    return svg(64, 64, vgrad("ck", "#BDE6FF", SKY) + shadow("ck-sh", 2, 2, 0.35),
               f'<g filter="url(#ck-sh)"><circle cx="32" cy="34" r="24" fill="url(#ck)" stroke="#1B559E" stroke-width="4"/>'
               f'<circle cx="32" cy="34" r="17" fill="{CREAM}"/><path d="M32,34 L42,24 M32,34 V22" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
               f'<rect x="26" y="4" width="12" height="8" rx="3" fill="{CORAL}"/></g>')


def marker():
    return svg(120, 56, vgrad("mk", CREAM, "#FFE9D6") + shadow("mk-sh", 2, 2, 0.3),
               f'<g filter="url(#mk-sh)"><path d="M60,2 L68,12 H112 a6,6 0 0 1 6,6 V48 a6,6 0 0 1 -6,6 H8 a6,6 0 0 1 -6,-6 V18 a6,6 0 0 1 6,-6 H52Z" '
               f'fill="url(#mk)" stroke="{PLUM}" stroke-width="3"/></g>')


def floor_tag(top, bottom, line):
    return svg(220, 56, vgrad("ft", top, bottom), f'<rect x="3" y="3" width="214" height="50" rx="25" fill="url(#ft)" stroke="{line}" stroke-width="4"/>'
                                                 f'<rect x="18" y="8" width="184" height="12" rx="6" fill="#fff" opacity=".35"/>')


def card_outline(fill, line):
    return svg(200, 120, shadow("co-sh", 3, 3, 0.3), f'<g filter="url(#co-sh)"><rect x="6" y="4" width="188" height="108" rx="26" fill="{fill}" stroke="{line}" stroke-width="5"/></g>')


def reward_well(fill, line):
    return svg(120, 80, "", f'<rect x="3" y="3" width="114" height="74" rx="18" fill="{fill}" stroke="{line}" stroke-width="3"/>')


def floor_icon(kind):
    # Two hearts side by side: the partners of a floor; gold once passed, pink to play, grey locked.
    colours = {"complete": ("#FFE27A", "#E0A100", "#B36A00"), "unlock": ("#FFB3CF", ROSE, "#96205A"), "lock": ("#E2DAE0", "#B3A6B0", "#6E616C")}
    light, dark, line = colours[kind]
    heart = "M0,14 C-18,0 -26,-12 -14,-22 C-6,-28 0,-20 0,-16 C0,-20 6,-28 14,-22 C26,-12 18,0 0,14Z"
    body = (f'<g filter="url(#fi-sh)"><circle cx="60" cy="60" r="52" fill="url(#fi-bg)" stroke="{line}" stroke-width="5"/>'
            f'<path d="{heart}" transform="translate(44,66) scale(1.25) rotate(-12)" fill="{CREAM}" stroke="{line}" stroke-width="3"/>'
            f'<path d="{heart}" transform="translate(76,62) scale(1.25) rotate(12)" fill="{CREAM}" stroke="{line}" stroke-width="3"/>')
    if kind == "complete":
        body += f'<path d="{star(60, 30, 12)}" fill="{CREAM}" stroke="{line}" stroke-width="2"/>'
    body += '</g>'
    return svg(120, 120, rgrad("fi-bg", light, dark) + shadow("fi-sh", 3, 3, 0.35), body)


def main():
    hub.MOTIFS["highscore"] = (trophy_star, trophy_star_defs)
    hub.MOTIFS["rush"] = (stopwatch, stopwatch_defs)
    hub.COVERS["highscore"] = ("#FFC46B", "#E0651E", "#FFF1D0")
    hub.COVERS["rush"] = ("#8FD2FA", "#6E4BC7", "#E4F5FF")
    for name in ("highscore", "rush"):
        write(f"{UIART}/discover_{name}.svg", hub.cover(name, 660, 240, 540, 124, 1.35))
        write(f"{UIART}/discover_{name}_card.svg", hub.cover(name, 320, 300, 160, 118, 1.2))
    write(f"{ICONS}/icon_highscore.svg", hub.icon("highscore", trophy_star, trophy_star_defs))
    write(f"{ICONS}/icon_rush.svg", hub.icon("rush", stopwatch, stopwatch_defs))
    write(f"{PUZZLE}/icon_flag.svg", flag(True))
    write(f"{PUZZLE}/icon_flaggray.svg", flag(False))
    for n in (1, 2, 3):
        write(f"{PUZZLE}/icon_shop{n}.svg", shop_tag(n))
    write(f"{PUZZLE}/first.svg", svg(200, 150, vgrad("fst", "#FFF3B0", "#FFC23C"),
                                     '<rect x="6" y="6" width="188" height="138" rx="26" fill="#FFF3B0" fill-opacity=".25" stroke="url(#fst)" stroke-width="10"/>'))
    write(f"{PUZZLE}/secondRank.svg", svg(200, 150, vgrad("snd", "#FFE27A", "#F25C93") + shadow("snd-sh", 4, 0, 0.35),
                                          '<g filter="url(#snd-sh)"><rect x="8" y="8" width="184" height="134" rx="26" fill="#FFF3B0" fill-opacity=".35" '
                                          'stroke="url(#snd)" stroke-width="10"/></g>'))
    with open(f"{PUZZLE}/secondRank.slice", "w") as f:
        f.write("40 40 40 40\n")
    write(f"{OWN}/step_on.svg", step(True))
    write(f"{OWN}/step_off.svg", step(False))
    write(f"{OWN}/clock.svg", clock_icon())
    write(f"{OWN}/marker.svg", marker())
    # The co-op floor cards.
    for name, (top, bottom, line) in {"pink": ("#FF9DC0", ROSE, "#96205A"), "yellow": ("#FFE27A", "#FFAA1E", "#B36A00"),
                                       "grey": ("#D8D0D6", "#A89AA5", "#6E616C")}.items():
        write(f"{PUZZLE}/co_floor_{name}.svg", floor_tag(top, bottom, line))
        with open(f"{PUZZLE}/co_floor_{name}.slice", "w") as f:
            f.write("28 20 28 20\n")
    for name, (fill, line) in {"pink": ("#FFF1F6", ROSE), "yellow": ("#FFF8E2", "#E0A100"), "grey": (CREAM, "#B3A6B0")}.items():
        write(f"{PUZZLE}/co_listoutline_{name}.svg", card_outline(fill, line))
        with open(f"{PUZZLE}/co_listoutline_{name}.slice", "w") as f:
            f.write("34 34 34 34\n")
    for name, (fill, line) in {"get": ("#FFE9A8", "#E0A100"), "geted": ("#EFE6EC", "#B3A6B0")}.items():
        write(f"{PUZZLE}/coop_reward_{name}.svg", reward_well(fill, line))
        with open(f"{PUZZLE}/coop_reward_{name}.slice", "w") as f:
            f.write("24 24 24 24\n")
    for kind in ("complete", "unlock", "lock"):
        write(f"{PUZZLE}/co_icon_{kind}.svg", floor_icon(kind))


if __name__ == "__main__":
    main()
