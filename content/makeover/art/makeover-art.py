#!/usr/bin/env python3
"""Draws the makeover screens' pictures: the task list icons (atlas ChapterTask), the skin bar
icons of every outfit piece (atlas ChapterSkinIcon) and the redo icons (atlas ChapterTaskReDo).
Each kind of piece is one shape; its variants come from a palette. Run it after changing a shape
or a palette; the SVGs it writes are the sources the content build rasterises."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#4A2545"


def shade(hex_color, factor):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(c * factor))) for c in (r, g, b))


def svg(size, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
            f'<defs><filter id="sh" x="-20%" y="-20%" width="140%" height="140%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="2" dy="4" result="b"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="0.35"/></feComponentTransfer>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>{defs}</defs>'
            f'<g filter="url(#sh)">{body}</g></svg>\n')


def grad(gid, color):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0.4" y2="1">'
            f'<stop offset="0" stop-color="{shade(color, 1.18)}"/><stop offset="1" stop-color="{shade(color, 0.86)}"/>'
            f'</linearGradient>')


def filled(path, color, gid="g", width=4):
    return f'<path d="{path}" fill="url(#{gid})" stroke="{shade(color, 0.55)}" stroke-width="{width}" stroke-linejoin="round"/>'


def gloss(path):
    return f'<path d="{path}" fill="#FFFFFF" opacity="0.45"/>'


# ---- Outfit pieces (140 x 140) ----------------------------------------------------------------------
def hair(color, style):
    d = grad("g", color)
    back = "M30 70 C30 30 110 30 110 70 L110 %d C100 122 40 122 30 %d Z" % ((118, 118) if style == "waves" else (88, 88))
    body = filled(back, color)
    if style == "bun":
        body += filled("M52 30 C52 8 88 8 88 30 C88 44 52 44 52 30 Z", color)
    if style == "chignon":
        body += filled("M82 96 C82 80 112 80 112 96 C112 112 82 112 82 96 Z", color)
    if style == "bob":
        body = filled("M30 70 C30 30 110 30 110 70 L112 96 L28 96 Z", color)
    if style == "short":
        body = filled("M34 70 C30 28 110 28 106 70 C96 56 84 50 70 52 C56 50 44 56 34 70 Z", color)
    if style == "waves":
        body += ''.join(f'<path d="M{x} 74 C{x - 8} 90 {x + 8} 100 {x} 116" fill="none" stroke="{shade(color, 0.6)}" stroke-width="4" stroke-linecap="round"/>' for x in (46, 70, 94))
    body += '<path d="M44 66 C48 54 92 54 96 66 L96 80 C80 72 60 72 44 80 Z" fill="#F6C8A8" stroke="#B97A5A" stroke-width="3"/>'
    body += gloss("M42 48 C52 36 74 32 84 36 C70 40 56 46 46 58 Z")
    return svg(140, body, d)


def top(color, bow):
    d = grad("g", color)
    body = filled("M40 34 L58 26 C62 36 78 36 82 26 L100 34 L120 62 L104 72 L98 62 L98 116 L42 116 L42 62 L36 72 L20 62 Z", color)
    body += f'<path d="M58 40 L70 50 L58 58 Z M82 40 L70 50 L82 58 Z" fill="{bow}" stroke="{shade(bow, 0.55)}" stroke-width="3" stroke-linejoin="round"/>'
    body += f'<circle cx="70" cy="50" r="5" fill="{shade(bow, 0.8)}"/>'
    body += gloss("M46 64 C50 56 60 54 64 56 L62 100 C54 96 48 84 46 64 Z")
    return svg(140, body, d)


def skirt(color, dots):
    d = grad("g", color)
    body = f'<rect x="44" y="22" width="52" height="14" rx="5" fill="{dots}" stroke="{shade(dots, 0.55)}" stroke-width="3"/>'
    body += filled("M46 36 L94 36 L118 118 C86 126 54 126 22 118 Z", color)
    body += ''.join(f'<circle cx="{x}" cy="{y}" r="5" fill="#FFFFFF" opacity="0.9"/><circle cx="{x}" cy="{y}" r="2" fill="#FFC23C"/>'
                    for x, y in ((50, 60), (82, 70), (62, 92), (96, 100), (40, 104)))
    body += gloss("M50 42 L62 42 L50 104 L34 108 Z")
    return svg(140, body, d)


def dress(color):
    d = grad("g", color)
    body = filled("M56 18 L64 40 L76 40 L84 18 L92 22 L88 52 C104 78 116 100 122 124 C90 132 50 132 18 124 C24 100 36 78 52 52 L48 22 Z", color)
    body += f'<path d="M52 52 C64 60 76 60 88 52" fill="none" stroke="{shade(color, 0.55)}" stroke-width="3"/>'
    body += gloss("M54 58 C58 56 62 58 62 62 L44 118 L30 118 C36 96 44 76 54 58 Z")
    return svg(140, body, d)


def shoes(color):
    d = grad("g", color)
    body = filled("M20 92 C20 76 36 70 50 74 L70 82 C84 86 100 80 112 86 C124 92 124 108 112 110 L28 110 C22 110 20 104 20 92 Z", color)
    body += f'<path d="M44 76 C52 62 64 62 70 82" fill="none" stroke="{shade(color, 0.55)}" stroke-width="5" stroke-linecap="round"/>'
    body += f'<rect x="22" y="106" width="96" height="8" rx="4" fill="{shade(color, 0.6)}"/>'
    body += gloss("M30 86 C34 80 42 78 48 80 C42 84 36 88 32 94 Z")
    return svg(140, body, d)


def lips(color):
    d = grad("g", color)
    body = '<path d="M70 108 L52 34 L88 34 Z" fill="#FFD9E4" stroke="#96205A" stroke-width="3" stroke-linejoin="round" opacity="0"/>'
    body += '<rect x="52" y="70" width="36" height="52" rx="6" fill="#FFC23C" stroke="#9C4E0C" stroke-width="4"/>'
    body += '<rect x="56" y="74" width="8" height="44" rx="3" fill="#FFFFFF" opacity="0.45"/>'
    body += filled("M56 72 L56 40 C56 28 66 18 84 14 L84 72 Z", color)
    body += gloss("M60 42 C62 32 68 26 74 22 L74 60 L60 60 Z")
    return svg(140, body, d)


def blush(color):
    d = f'<radialGradient id="g"><stop offset="0" stop-color="{color}"/><stop offset="1" stop-color="{shade(color, 0.8)}"/></radialGradient>'
    body = '<circle cx="70" cy="70" r="52" fill="#FFF6EC" stroke="#B97A5A" stroke-width="4"/>'
    body += f'<circle cx="70" cy="70" r="40" fill="url(#g)" stroke="{shade(color, 0.55)}" stroke-width="3"/>'
    body += '<path d="M52 60 C58 48 72 44 82 46 C70 52 62 58 56 70 Z" fill="#FFFFFF" opacity="0.5"/>'
    return svg(140, body, d)


def lids(color):
    d = grad("g", color)
    body = '<rect x="20" y="34" width="100" height="72" rx="18" fill="#4A2545" stroke="#2E1530" stroke-width="4"/>'
    body += filled("M34 70 C46 48 94 48 106 70 C94 92 46 92 34 70 Z", color)
    body += '<path d="M34 70 C46 82 94 82 106 70" fill="none" stroke="#2E1530" stroke-width="4"/>'
    body += gloss("M44 62 C54 54 72 52 84 54 C70 58 56 62 48 68 Z")
    return svg(140, body, d)


def brows(color):
    body = ''.join(f'<path d="M{a} 78 C{a + 10} 54 {a + 36} 50 {a + 46} 64" fill="none" stroke="{color}" stroke-width="12" stroke-linecap="round"/>'
                   for a in (14, 80))
    return svg(140, '<circle cx="70" cy="70" r="60" fill="#FFF6EC" stroke="#B97A5A" stroke-width="4"/>' + body)


def jewel(color, kind):
    d = grad("g", color)
    if kind == "hoops":
        body = ''.join(f'<circle cx="{x}" cy="74" r="28" fill="none" stroke="{shade(color, 0.55)}" stroke-width="12"/>'
                       f'<circle cx="{x}" cy="74" r="28" fill="none" stroke="{color}" stroke-width="7"/>' for x in (42, 98))
    elif kind == "necklace":
        body = f'<path d="M24 30 C30 90 110 90 116 30" fill="none" stroke="{color}" stroke-width="6"/>'
        body += filled("M70 80 L84 98 L70 120 L56 98 Z", "#7B4BB7", "p") 
        d += grad("p", "#7B4BB7")
    elif kind == "bangle":
        body = f'<ellipse cx="70" cy="74" rx="48" ry="30" fill="none" stroke="{shade(color, 0.55)}" stroke-width="16"/>'
        body += f'<ellipse cx="70" cy="74" rx="48" ry="30" fill="none" stroke="{color}" stroke-width="10"/>'
    else:
        body = ''.join(f'<circle cx="{70 + dx}" cy="{56 + dy}" r="16" fill="#F25C93" stroke="#96205A" stroke-width="3"/>'
                       for dx, dy in ((-18, 0), (18, 0), (0, -16), (0, 16)))
        body += f'<circle cx="70" cy="56" r="10" fill="{color}" stroke="{shade(color, 0.55)}" stroke-width="3"/>'
        body += f'<path d="M70 78 L70 100" stroke="{color}" stroke-width="4"/>' + filled("M70 100 L80 114 L70 128 L60 114 Z", "#52B6F2", "p")
        d += grad("p", "#52B6F2")
    return svg(140, body, d)


def glasses(color):
    body = ''.join(f'<circle cx="{x}" cy="74" r="24" fill="#DFF4FF" fill-opacity="0.6" stroke="{color}" stroke-width="7"/>' for x in (42, 98))
    body += f'<path d="M66 70 C68 62 72 62 74 70" fill="none" stroke="{color}" stroke-width="6"/>'
    body += f'<path d="M18 70 L6 60 M122 70 L134 60" stroke="{color}" stroke-width="6" stroke-linecap="round"/>'
    return svg(140, body)


def apron(color):
    d = grad("g", color)
    body = filled("M46 30 L94 30 L94 56 C110 60 116 74 112 120 L28 120 C24 74 30 60 46 56 Z", color)
    body += f'<rect x="52" y="78" width="36" height="24" rx="6" fill="{shade(color, 0.85)}" stroke="{shade(color, 0.55)}" stroke-width="3"/>'
    body += f'<path d="M46 30 C40 18 30 16 26 24 M94 30 C100 18 110 16 114 24" fill="none" stroke="{shade(color, 0.55)}" stroke-width="4"/>'
    return svg(140, body, d)


def freckles(color):
    body = '<circle cx="70" cy="70" r="58" fill="#F6C8A8" stroke="#B97A5A" stroke-width="4"/>'
    body += ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="{color}"/>' for x, y in
                    ((40, 64), (50, 74), (36, 80), (56, 62), (100, 64), (90, 74), (104, 80), (84, 62), (70, 70)))
    return svg(140, body)


def mark(color):
    body = '<circle cx="70" cy="70" r="58" fill="#FFF6EC" stroke="#B97A5A" stroke-width="4"/>'
    body += ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{color}" opacity="0.75"/>'
                    for x, y, rx, ry in ((50, 60, 18, 10), (86, 84, 22, 12), (70, 40, 12, 7)))
    return svg(140, body)


PIECES = {
    "hair_bun": hair("#7A4A30", "bun"), "hair_waves": hair("#6B3A24", "waves"), "hair_chignon": hair("#4A2A1E", "chignon"),
    "hair_waves_honey": hair("#D9A441", "waves"),
    "top_hoodie": top("#9A9AA6", "#9A9AA6"), "top_tank": top("#FFD9E4", "#F25C93"), "top_blouse": top("#FFF6EC", "#F25C93"),
    "top_blouse_sky": top("#52B6F2", "#FFC23C"), "top_blouse_mint": top("#3CC9A0", "#7B4BB7"),
    "bottom_joggers": skirt("#7D7F8C", "#7D7F8C"), "bottom_skirt": skirt("#3CC9A0", "#F25C93"), "bottom_skirt_rose": skirt("#F25C93", "#FFC23C"),
    "bottom_skirt_sky": skirt("#52B6F2", "#FFF6EC"), "bottom_skirt_plum": skirt("#7B4BB7", "#FFC23C"),
    "dress_evening": dress("#7B4BB7"), "dress_evening_teal": dress("#1F9E94"), "dress_evening_rose": dress("#F25C93"),
    "shoes_trainers": shoes("#B9B9C4"), "shoes_strap": shoes("#F25C93"), "shoes_gold": shoes("#FFC23C"), "shoes_strap_mint": shoes("#3CC9A0"),
    "lips_coral": lips("#FF6B5E"), "lips_rose": lips("#F25C93"), "lips_berry": lips("#9E2A5E"),
    "cheeks_blush": blush("#FFB38A"), "cheeks_rose": blush("#FF8FB3"),
    "lids_coral": lids("#FF8A6E"), "lids_plum": lids("#9B6BD6"), "lids_gold": lids("#FFC23C"),
    "brows_messy": brows("#6B4A3A"), "brows_defined": brows("#3E2418"),
    "acc_hoops": jewel("#FFC23C", "hoops"), "acc_jewels": jewel("#FFC23C", "jewels"), "acc_necklace": jewel("#FFC23C", "necklace"),
    "acc_bangle": jewel("#FFC23C", "bangle"), "marks_smudges": mark("#5A4A48"),
    "hair_chignon_honey": hair("#D9A441", "chignon"), "hair_bun_honey": hair("#D9A441", "bun"), "hair_bob": hair("#2A1A22", "bob"),
    "hair_short": hair("#6B3A24", "short"), "top_hoodie_pink": top("#FFB3C8", "#FFB3C8"), "top_tank_rose": top("#F25C93", "#FFF6EC"),
    "bottom_joggers_sky": skirt("#52B6F2", "#52B6F2"), "shoes_silver": shoes("#C9D2DE"), "shoes_trainers_white": shoes("#FFFFFF"),
    "acc_hoops_silver": jewel("#C9D2DE", "hoops"), "acc_glasses": glasses("#C9962A"), "acc_apron": apron("#3CC9A0"),
    "dress_evening_gold": dress("#FFC23C"), "marks_freckles": freckles("#A0603A"),
}


# ---- Task icons (120 x 120): a blush medallion with the task's object --------------------------------
def medallion(inner, ring="#F25C93"):
    d = grad("m", "#FFD9E4")
    body = f'<circle cx="60" cy="60" r="54" fill="url(#m)" stroke="{ring}" stroke-width="6"/>'
    body += '<path d="M24 40 C34 22 56 14 74 16 C54 22 40 30 30 48 Z" fill="#FFFFFF" opacity="0.6"/>'
    return d, body + inner


def task_icon(kind):
    extra = ""
    if kind == "wash":
        inner = ('<path d="M60 22 C76 44 84 56 84 70 C84 84 72 94 60 94 C48 94 36 84 36 70 C36 56 44 44 60 22 Z" fill="#52B6F2" stroke="#1B559E" stroke-width="4"/>'
                 '<circle cx="84" cy="36" r="8" fill="#FFFFFF" stroke="#52B6F2" stroke-width="3"/><circle cx="30" cy="44" r="6" fill="#FFFFFF" stroke="#52B6F2" stroke-width="3"/>'
                 '<path d="M48 70 C48 62 52 56 56 52" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>')
    elif kind == "hair":
        inner = ('<rect x="26" y="34" width="68" height="18" rx="8" fill="#FFC23C" stroke="#9C4E0C" stroke-width="4"/>'
                 + ''.join(f'<rect x="{x}" y="50" width="6" height="36" rx="3" fill="#FFC23C" stroke="#9C4E0C" stroke-width="2"/>' for x in range(30, 90, 10)))
    elif kind == "lips":
        inner = ('<path d="M22 62 C34 44 50 46 60 54 C70 46 86 44 98 62 C86 84 34 84 22 62 Z" fill="#F25C93" stroke="#96205A" stroke-width="4"/>'
                 '<path d="M22 62 C40 68 80 68 98 62" fill="none" stroke="#96205A" stroke-width="4"/>'
                 '<path d="M40 56 C46 52 52 52 56 56" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>')
    elif kind == "dress":
        inner = ('<path d="M60 18 C66 18 68 24 64 28 L60 32" fill="none" stroke="#9C4E0C" stroke-width="4" stroke-linecap="round"/>'
                 '<path d="M60 32 L94 50 L26 50 Z" fill="none" stroke="#9C4E0C" stroke-width="4" stroke-linejoin="round"/>'
                 '<path d="M48 50 L72 50 L92 100 L28 100 Z" fill="#7B4BB7" stroke="#43217A" stroke-width="4" stroke-linejoin="round"/>')
    elif kind == "shoes":
        inner = ('<path d="M18 72 C18 60 30 56 40 60 L56 66 C66 70 80 64 90 68 C102 72 102 86 90 88 L26 88 C20 88 18 82 18 72 Z" fill="#F25C93" stroke="#96205A" stroke-width="4"/>'
                 '<rect x="20" y="84" width="80" height="8" rx="4" fill="#96205A"/>')
    elif kind == "jewel":
        inner = ('<circle cx="42" cy="62" r="20" fill="none" stroke="#FFC23C" stroke-width="8"/><circle cx="80" cy="62" r="20" fill="none" stroke="#FFC23C" stroke-width="8"/>'
                 '<circle cx="42" cy="42" r="6" fill="#F25C93"/><circle cx="80" cy="42" r="6" fill="#F25C93"/>')
    elif kind == "makeup":
        inner = ('<rect x="54" y="58" width="14" height="46" rx="5" fill="#7B4BB7" stroke="#43217A" stroke-width="4" transform="rotate(-30 61 81)"/>'
                 '<path d="M70 24 C88 30 94 46 84 60 L64 48 C62 36 64 28 70 24 Z" fill="#FFD9E4" stroke="#96205A" stroke-width="4" transform="rotate(-30 61 81)"/>'
                 '<circle cx="34" cy="40" r="6" fill="#FFC23C"/><circle cx="88" cy="86" r="5" fill="#FFC23C"/>')
    elif kind == "story":
        inner = ('<path d="M20 34 C34 28 48 30 60 38 C72 30 86 28 100 34 L100 90 C86 84 72 86 60 94 C48 86 34 84 20 90 Z" fill="#FFF6EC" stroke="#7B4BB7" stroke-width="4" stroke-linejoin="round"/>'
                 '<path d="M60 38 L60 94" stroke="#7B4BB7" stroke-width="4"/>'
                 '<path d="M60 70 C52 62 44 58 48 52 C52 46 58 50 60 54 C62 50 68 46 72 52 C76 58 68 62 60 70 Z" fill="#F25C93"/>')
    elif kind == "room":
        inner = ('<path d="M22 58 L60 26 L98 58 L98 98 L22 98 Z" fill="#FFF6EC" stroke="#9C4E0C" stroke-width="4" stroke-linejoin="round"/>'
                 '<rect x="50" y="70" width="20" height="28" rx="3" fill="#F25C93" stroke="#96205A" stroke-width="3"/>'
                 '<rect x="30" y="62" width="14" height="14" rx="2" fill="#52B6F2" stroke="#1B559E" stroke-width="3"/>'
                 '<rect x="76" y="62" width="14" height="14" rx="2" fill="#52B6F2" stroke="#1B559E" stroke-width="3"/>')
    else:  # gift
        inner = ('<rect x="24" y="52" width="72" height="48" rx="6" fill="#F25C93" stroke="#96205A" stroke-width="4"/>'
                 '<rect x="18" y="40" width="84" height="18" rx="5" fill="#FF8FB3" stroke="#96205A" stroke-width="4"/>'
                 '<rect x="54" y="40" width="12" height="60" fill="#FFC23C"/>'
                 '<path d="M60 40 C46 20 30 30 40 40 Z M60 40 C74 20 90 30 80 40 Z" fill="#FFC23C" stroke="#9C4E0C" stroke-width="3"/>')
    d, body = medallion(inner)
    return svg(120, body, d + extra)


TASKS = ["wash", "hair", "lips", "dress", "shoes", "jewel", "makeup", "story", "room", "gift"]


def write(folder, name, text):
    path = os.path.join(HERE, "atlas", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name + ".svg"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    for name, text in PIECES.items():
        write("ChapterSkinIcon", name, text)
    for kind in TASKS:
        write("ChapterTask", "task_" + kind, task_icon(kind))
        write("ChapterTaskReDo", "redo_" + kind, task_icon(kind))
    write("ChapterTask", "ic_gift_3", task_icon("gift"))
