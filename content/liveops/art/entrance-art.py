#!/usr/bin/env python3
"""Draws the atlas "MergeActivityEntrance": the merge strip's activity cards (a card, a bar track
and an icon per activity, from one palette each), the race places, the reward marks and the race
toast's strips. Run from the repository root."""
import os

INK = "#4A2545"
ROOT = "content/liveops/art/atlas/MergeActivityEntrance"
# activity: card top, card bottom, rim, icon face, icon shape
CARDS = {
    "51": ("#FFD9E4", "#F7A8C4", "#C2185B", "#F25C93", "dress"),
    "210": ("#E6DDF7", "#C4B0EE", "#5B3496", "#7B4BB7", "star"),
    "211": ("#D8F5EC", "#9FE3CC", "#1E8E70", "#3CC9A0", "spool"),
    "71": ("#FFF0C8", "#FFD36E", "#B8860B", "#FFC23C", "cup"),
    "74": ("#DDF0FF", "#A6D8FA", "#2176B8", "#52B6F2", "star"),
    "76": ("#FFE0DC", "#FFAFA6", "#C0392B", "#FF6B5E", "flag"),
}
SHAPES = {
    "dress": "M50 18 Q58 24 66 18 L70 34 Q64 40 64 46 L84 84 Q58 92 32 84 L52 46 Q52 40 46 34 Z",
    "star": "M58 16 L67 40 L92 41 L72 56 L80 82 L58 67 L36 82 L44 56 L24 41 L49 40 Z",
    "spool": "M34 22 L82 22 L76 32 L76 72 L82 82 L34 82 L40 72 L40 32 Z",
    "cup": "M34 24 L82 24 Q82 56 62 62 L62 74 L74 80 L42 80 L54 74 L54 62 Q34 56 34 24 Z",
    "flag": "M40 16 L44 16 L44 92 L40 92 Z M44 20 Q62 12 86 22 L86 54 Q62 46 44 54 Z",
}
PLACES = {1: ("#FFC23C", "#B8860B"), 2: ("#C9D6E3", "#6C7F94"), 3: ("#E8A36A", "#8C5A2E"), 4: ("#B99AE0", "#5B3496")}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text.strip() + "\n")


def card(top, bottom, rim):
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="126" height="126" viewBox="0 0 126 126">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>
  <rect x="6" y="10" width="114" height="112" rx="30" fill="{INK}" opacity="0.22"/>
  <rect x="6" y="4" width="114" height="112" rx="30" fill="{rim}"/>
  <rect x="10" y="6" width="106" height="104" rx="27" fill="url(#g)"/>
  <ellipse cx="44" cy="24" rx="28" ry="9" fill="#FFFFFF" opacity="0.45"/>
</svg>'''


def track(rim):
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="104" height="26" viewBox="0 0 104 26">
  <rect x="0" y="1" width="104" height="25" rx="12.5" fill="{INK}" opacity="0.3"/>
  <rect x="0" y="0" width="104" height="24" rx="12" fill="{rim}"/>
  <rect x="3" y="3" width="98" height="18" rx="9" fill="#3A1B36" opacity="0.75"/>
</svg>'''


def icon(face, rim, shape, badge=""):
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="116" height="116" viewBox="0 0 116 116">
  <defs><linearGradient id="f" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs>
  <path d="{SHAPES[shape]}" transform="translate(2 5)" fill="{INK}" opacity="0.25"/>
  <path d="{SHAPES[shape]}" fill="{face}" stroke="{rim}" stroke-width="5" stroke-linejoin="round" paint-order="stroke"/>
  <path d="{SHAPES[shape]}" fill="url(#f)"/>
  {badge}
</svg>'''


def round_badge(n):
    return (f'<circle cx="88" cy="26" r="17" fill="#FFF6EC" stroke="{INK}" stroke-width="4"/>'
            f'<text x="88" y="34" font-family="Nunito, sans-serif" font-weight="900" font-size="24" text-anchor="middle" fill="{INK}">{n}</text>')


def place(n):
    face, rim = PLACES[n]
    label = str(n) if n < 4 else ""
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50" viewBox="0 0 50 50">
  <circle cx="25" cy="28" r="21" fill="{INK}" opacity="0.25"/>
  <circle cx="25" cy="25" r="21" fill="{rim}"/>
  <circle cx="25" cy="23" r="17" fill="{face}"/>
  <ellipse cx="19" cy="15" rx="8" ry="4" fill="#FFFFFF" opacity="0.5"/>
  <text x="25" y="32" font-family="Nunito, sans-serif" font-weight="900" font-size="22" text-anchor="middle" fill="#FFFFFF" stroke="{INK}" stroke-width="3" paint-order="stroke">{label}</text>
</svg>'''


def coin():
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <circle cx="20" cy="22" r="17" fill="{INK}" opacity="0.25"/>
  <circle cx="20" cy="20" r="17" fill="#B8860B"/>
  <circle cx="20" cy="19" r="14" fill="#FFC23C"/>
  <path d="M20 10 L20 28 M15 14 Q20 10 25 14 M15 24 Q20 28 25 24" stroke="#B8860B" stroke-width="3" fill="none" stroke-linecap="round"/>
</svg>'''


def star():
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <path d="M20 4 L25 15 L37 16 L28 24 L31 36 L20 29 L9 36 L12 24 L3 16 L15 15 Z" transform="translate(0 2)" fill="{INK}" opacity="0.25"/>
  <path d="M20 4 L25 15 L37 16 L28 24 L31 36 L20 29 L9 36 L12 24 L3 16 L15 15 Z" fill="#FFC23C" stroke="#B8860B" stroke-width="3" stroke-linejoin="round"/>
</svg>'''


def strip(top, bottom, rim, width=560, height=96):
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>
  <rect x="2" y="6" width="{width - 4}" height="{height - 8}" rx="{(height - 8) // 2}" fill="{INK}" opacity="0.22"/>
  <rect x="2" y="2" width="{width - 4}" height="{height - 8}" rx="{(height - 8) // 2}" fill="{rim}"/>
  <rect x="6" y="5" width="{width - 12}" height="{height - 14}" rx="{(height - 14) // 2}" fill="url(#s)"/>
  <ellipse cx="{width // 3}" cy="18" rx="{width // 4}" ry="6" fill="#FFFFFF" opacity="0.35"/>
</svg>'''


def flag(face, rim):
    return f'''
<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">
  <path d="M18 10 L22 10 L22 74 L18 74 Z" fill="{INK}"/>
  <path d="M22 14 Q40 6 66 16 L66 44 Q40 36 22 44 Z" fill="{face}" stroke="{rim}" stroke-width="4" stroke-linejoin="round"/>
</svg>'''


def main():
    for act, (top, bottom, rim, face, shape) in CARDS.items():
        write(f"{ROOT}/activity_{act}/bg.svg", card(top, bottom, rim))
        write(f"{ROOT}/activity_{act}/processBg.svg", track(rim))
        write(f"{ROOT}/activity_{act}/icon.svg", icon(face, rim, shape))
        if act == "71":
            for n in (1, 2):
                write(f"{ROOT}/activity_{act}/icon_{n}.svg", icon(face, rim, shape, round_badge(n)))
        if act in ("74", "76"):
            write(f"{ROOT}/anim/bg_{act}.svg", strip(top, bottom, rim))
            write(f"{ROOT}/anim/re_{act}.svg", strip(face, rim, INK, 150, 96))
            write(f"{ROOT}/anim/flag_{act}.svg", flag(face, rim))
            write(f"{ROOT}/anim/end_{act}.svg", strip("#FFF6EC", top, rim, 120, 96))
    for n in PLACES:
        write(f"{ROOT}/ranking_{n}.svg", place(n))
    write(f"{ROOT}/coin.svg", coin())
    write(f"{ROOT}/star.svg", star())


if __name__ == "__main__":
    main()
