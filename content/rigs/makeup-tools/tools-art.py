#!/usr/bin/env python3
"""Draws the makeover's paint tools and the little scenes that hold them, as two rigs:
makeup-tools (one skin a tool, colour skins for its tip, shared animations) and makeup-pretools
(one skin and one animation set a scene). Every tool is drawn with its working tip at the origin
and its handle running to the lower right, where the finger holds it, so it never hides the tip. Also writes one
template a tool and a scene under content/heroine/templates/ToolPrefabs/.

Run from the repository root:
    python3 content/rigs/makeup-tools/tools-art.py
"""
import importlib.util
import os
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
_spec = importlib.util.spec_from_file_location("boutique_art", os.path.join(HERE, "..", "boutique", "boutique-art.py"))
B = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(B)
H = B.HEROINE_ART
INK = B.INK
TEMPLATES = os.path.join(ROOT, "content", "heroine", "templates", "ToolPrefabs")

LIPS = {"Coral": ("#FF9AA8", "#F2687F", "#B83A55"), "Rose": ("#F47A9E", "#DE3A6E", "#9C1F4A"),
        "Berry": ("#D0608A", "#A8325E", "#6E1A3C")}
LIDS = {"Coral": ("#FFB0A0", "#FF6B5E"), "Plum": ("#B48BE6", "#7B4BB7"), "Gold": ("#FFE08A", "#D9962B")}
BLUSH = {"Peach": ("#FFC8B8", "#FF8A7E"), "Rose": ("#FFB3CE", "#F2477E")}

GOLD = B.grad("gold", [("0", "#FFF3B0"), (".5", "#FFC23C"), ("1", "#C98A1E")], x2="1", y2="0")
ROSE = B.grad("rosebody", [("0", "#FFB3CE"), (".5", "#F7779F"), ("1", "#C23A74")], x2="1", y2="0")
STEEL = B.grad("steel", [("0", "#FFFFFF"), (".5", "#C9CFDB"), ("1", "#8A93A6")], x2="1", y2="0")


def diag(body, angle=-45):
    """Lays a tool drawn along +y from its tip at (0, 0) on the diagonal: the handle to the lower right."""
    return '<g transform="rotate(%g)" filter="url(#drop)">%s</g>' % (angle, body)


def lipstick_case():
    return GOLD + ROSE, diag('<rect x="-15" y="26" width="30" height="30" rx="3" fill="url(#gold)" stroke="#9C4E0C" stroke-width="2.5"/>'
                             '<rect x="-18" y="56" width="36" height="64" rx="6" fill="url(#rosebody)" stroke="#96205A" stroke-width="2.5"/>'
                             '<path d="M-9 64V112" stroke="#fff" stroke-width="4" opacity=".45"/>'
                             '<rect x="-18" y="54" width="36" height="6" fill="#FFC23C" stroke="#9C4E0C" stroke-width="1.5"/>')


def lipstick_bullet(light, mid, dark):
    g = B.grad("bullet", [("0", light), (".5", mid), ("1", dark)], x2="1", y2="0")
    return g, diag('<path d="M-11 28V8Q-11 0 -2 -4L11 -10V28Z" fill="url(#bullet)" stroke="%s" stroke-width="2"/>'
                   '<path d="M-6 24V10" stroke="#fff" stroke-width="3" opacity=".5"/>' % dark)


def blush_brush():
    wood = B.grad("handle", [("0", "#FFD9E4"), (".5", "#F7A8C4"), ("1", "#D96A98")], x2="1", y2="0")
    return wood + GOLD, diag('<path d="M-22 40C-26 20-20 0 0 -4C20 0 26 20 22 40Z" fill="#FFF6EC" stroke="#C98F9E" stroke-width="2.5"/>'
                             '<path d="M-12 36C-14 20-10 8 0 4M10 36C12 22 8 10 0 4" fill="none" stroke="#E8D2C8" stroke-width="2"/>'
                             '<path d="M-16 40H16L12 70H-12Z" fill="url(#gold)" stroke="#9C4E0C" stroke-width="2.5"/>'
                             '<path d="M-10 70H10L7 170Q0 178-7 170Z" fill="url(#handle)" stroke="#96205A" stroke-width="2.5"/>'
                             '<path d="M-4 80L-3 160" stroke="#fff" stroke-width="3" opacity=".5"/>')


def blush_tip(light, mid):
    g = B.rgrad("dust", [("0", mid, ".95"), (".7", light, ".8"), ("1", light, "0")])
    return g, diag('<ellipse cx="0" cy="10" rx="20" ry="16" fill="url(#dust)"/>')


def shadow_brush():
    return STEEL, diag('<rect x="-4" y="30" width="8" height="22" fill="url(#steel)" stroke="#525A6E" stroke-width="2"/>'
                       '<path d="M-5 52H5L4 160Q0 166-4 160Z" fill="#4A2545" stroke="#2A1428" stroke-width="2"/>'
                       '<path d="M-2 60V150" stroke="#B48BE6" stroke-width="2" opacity=".7"/>')


def shadow_tip(light, mid):
    g = B.grad("sponge", [("0", light), ("1", mid)], x2="1", y2="0")
    return g, diag('<path d="M-9 32C-11 14-6 0 0 -4C6 0 11 14 9 32Z" fill="url(#sponge)" stroke="%s" stroke-width="2"/>'
                   '<path d="M-4 26C-5 16-3 8 0 4" fill="none" stroke="#fff" stroke-width="2" opacity=".6"/>' % INK)


def brow_pencil():
    wood = B.grad("pencil", [("0", "#8E5E3A"), (".5", "#6E4428"), ("1", "#4A2A18")], x2="1", y2="0")
    return wood, diag('<path d="M0 -6L-7 16H7Z" fill="#4A1C24"/><path d="M-7 16L7 16L9 36H-9Z" fill="#E8C49A" stroke="#8E5E3A" stroke-width="1.5"/>'
                      '<rect x="-9" y="36" width="18" height="120" fill="url(#pencil)" stroke="#2A1810" stroke-width="2"/>'
                      '<rect x="-9" y="150" width="18" height="14" fill="#FFC23C" stroke="#9C4E0C" stroke-width="1.5"/>'
                      '<path d="M-4 44V146" stroke="#fff" stroke-width="2" opacity=".35"/>')


def tweezers():
    return STEEL, diag('<path d="M-3 0L-16 110Q-16 124-4 126L-2 60Z" fill="url(#steel)" stroke="#525A6E" stroke-width="2"/>'
                       '<path d="M3 0L16 110Q16 124 4 126L2 60Z" fill="url(#steel)" stroke="#525A6E" stroke-width="2"/>'
                       '<rect x="-14" y="70" width="28" height="22" rx="4" fill="#F7779F" stroke="#96205A" stroke-width="2"/>')


def cotton_pad():
    quilt = "".join('<path d="M%d -26V26M-26 %dH26" stroke="#E6E0F0" stroke-width="1.5"/>' % (v, v) for v in (-12, 0, 12))
    return "", ('<g filter="url(#drop)"><circle r="34" fill="#FFFFFF" stroke="#B8B0C8" stroke-width="2.5"/>'
                '<clipPath id="padclip"><circle r="30"/></clipPath><g clip-path="url(#padclip)">%s</g>'
                '<circle r="34" fill="none" stroke="#D9D2E6" stroke-width="5" opacity=".7"/>'
                '<ellipse cx="-12" cy="-14" rx="10" ry="6" fill="#fff"/></g>' % quilt)


def sponge():
    lather = "".join(H.task_layers.bubble(x, y, r) for x, y, r in [(-30, -34, 10), (-8, -44, 12), (18, -38, 9)])
    return "", '<g filter="url(#drop)">%s</g>%s' % (B.emoji("sponge", 0, 0, 90), lather)


def comb():
    mint = B.grad("mintcomb", [("0", "#A6F5D0"), (".5", "#5FD8B2"), ("1", "#2FA586")], x2="1", y2="0")
    teeth = "".join('<rect x="%d" y="-2" width="6" height="40" rx="3" fill="url(#mintcomb)" stroke="#0E6E5C" stroke-width="1.5"/>' % (x - 3)
                    for x in range(-48, 52, 12))
    return mint, ('<g transform="rotate(-30)" filter="url(#drop)">%s<rect x="-56" y="-28" width="112" height="30" rx="12" '
                  'fill="url(#mintcomb)" stroke="#0E6E5C" stroke-width="2.5"/><path d="M-46 -18H40" stroke="#fff" '
                  'stroke-width="4" opacity=".5"/></g>' % teeth)


def sparkle():
    return "", "".join('<path transform="translate(%d %d) scale(%g)" d="M0-10Q1.5-1.5 10 0Q1.5 1.5 0 10Q-1.5 1.5-10 0Q-1.5-1.5 0-10Z" fill="%s"/>'
                       % (x, y, s, c) for x, y, s, c in [(-26, -20, 1.6, "#FFC23C"), (24, -30, 1.2, "#fff"), (10, 22, 1.0, "#fff"),
                                                         (-30, 18, .9, "#FFE596")])


TOOL_PIECES = ([("lipstick-case", lipstick_case)]
               + [("lipstick-" + k.lower(), (lambda c=c: lipstick_bullet(*c))) for k, c in LIPS.items()]
               + [("blush-brush", blush_brush)]
               + [("blush-" + k.lower(), (lambda c=c: blush_tip(*c))) for k, c in BLUSH.items()]
               + [("shadow-brush", shadow_brush)]
               + [("shadow-" + k.lower(), (lambda c=c: shadow_tip(*c))) for k, c in LIDS.items()]
               + [("brow-pencil", brow_pencil), ("tweezers", tweezers), ("cotton-pad", cotton_pad),
                  ("sponge", sponge), ("comb", comb), ("sparkle", sparkle)])

TOOL_SKINS = ([("Lipstick", ["lipstick-case", "sparkle"])] + [("Lipstick_" + k, ["lipstick-" + k.lower()]) for k in LIPS]
              + [("BlushBrush", ["blush-brush", "sparkle"])] + [("Blush_" + k, ["blush-" + k.lower()]) for k in BLUSH]
              + [("ShadowBrush", ["shadow-brush", "sparkle"])] + [("Shadow_" + k, ["shadow-" + k.lower()]) for k in LIDS]
              + [("BrowPencil", ["brow-pencil", "sparkle"]), ("Tweezers", ["tweezers", "sparkle"]),
                 ("CottonPad", ["cotton-pad", "sparkle"]), ("Sponge", ["sponge", "sparkle"]), ("Comb", ["comb", "sparkle"]),
                 ("LipstickSet", ["Lipstick", "Lipstick_Coral"]), ("BlushBrushSet", ["BlushBrush", "Blush_Peach"]),
                 ("ShadowBrushSet", ["ShadowBrush", "Shadow_Coral"])])

# Tool -> the skin its template wears. A colour tool wears its lowest colour, so that a paint row's
# tool skin merged over it (a colour slot drawn later) shows that colour.
TOOLS = {"Lipstick": "LipstickSet", "BlushBrush": "BlushBrushSet", "ShadowBrush": "ShadowBrushSet",
         "BrowPencil": "BrowPencil", "Tweezers": "Tweezers", "CottonPad": "CottonPad", "Sponge": "Sponge", "Comb": "Comb"}

TOOL_ANIMATIONS = """
# Picked up: the tool pops in with a turn and settles.
animation Choose length=0.5
  scale  tool    0=0.2,0.2  0.25=1.15,1.15  0.5=1,1   curve=smooth
  rotate tool    0=-30  0.3=6  0.5=0                   curve=smooth
  color  sparkle 0=#FFFFFF00  0.2=#FFFFFFFF  0.5=#FFFFFF00

# Waiting in the hand: a gentle bob.
animation Idle length=1.6
  move   tool    0=0,0  0.8=0,5  1.6=0,0                curve=smooth
  rotate tool    0=0  0.8=2  1.6=0                      curve=smooth
  color  sparkle 0=#FFFFFF00

# Pressed onto her face: it dips towards the tip.
animation Drag length=0.25
  rotate tool    0=0  0.25=-8                           curve=smooth
  scale  tool    0=1,1  0.25=0.96,0.96                  curve=smooth
  color  sparkle 0=#FFFFFF00

# A target done: a twist and a sparkle.
animation Use length=0.6
  rotate tool    0=-8  0.2=10  0.4=-4  0.6=0            curve=smooth
  scale  tool    0=1,1  0.2=1.12,1.12  0.6=1,1          curve=smooth
  color  sparkle 0=#FFFFFF00  0.15=#FFFFFFFF  0.6=#FFFFFF00
"""


# Scenes that hold the tools (pre-tools), drawn about their own centre.

def palette_case(lid):
    case = B.grad("case", [("0", "#FFD9E4"), (".5", "#F7A8C4"), ("1", "#D96A98")], x2="1", y2="1")
    if lid:
        return case, ('<g filter="url(#drop)"><rect x="-120" y="-170" width="240" height="150" rx="22" fill="url(#case)" stroke="#96205A" stroke-width="3"/>'
                      '<rect x="-100" y="-154" width="200" height="118" rx="14" fill="#E6F4FF" stroke="#C98F9E" stroke-width="3"/>'
                      '<path d="M-80 -60L-30 -140M-50 -50L10 -148" stroke="#fff" stroke-width="10" opacity=".6"/></g>')
    pans = "".join('<rect x="%d" y="14" width="60" height="46" rx="10" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   '<ellipse cx="%d" cy="28" rx="18" ry="7" fill="#fff" opacity=".35"/>' % (x - 30, c, INK, x)
                   for x, c in [(-74, LIDS["Coral"][1]), (0, LIDS["Plum"][1]), (74, LIDS["Gold"][1])])
    return case, ('<g filter="url(#drop)"><rect x="-120" y="-10" width="240" height="90" rx="22" fill="url(#case)" stroke="#96205A" stroke-width="3"/>'
                  '%s<rect x="-112" y="-14" width="224" height="10" rx="5" fill="#FFC23C" stroke="#9C4E0C" stroke-width="2"/></g>' % pans)


def lip_tray():
    tray = B.grad("tray", [("0", "#FFF6EC"), ("1", "#F3DCC8")])
    sticks = "".join('<g transform="translate(%d -40)"><rect x="-14" y="20" width="28" height="56" rx="5" fill="url(#rosebody)" stroke="#96205A" stroke-width="2"/>'
                     '<rect x="-11" y="0" width="22" height="22" fill="url(#gold)" stroke="#9C4E0C" stroke-width="2"/>'
                     '<path d="M-8 0V-18Q-8-26 0-30L8-34V0Z" fill="%s" stroke="%s" stroke-width="2"/></g>' % (x, c[1], c[2])
                     for x, c in [(-60, LIPS["Coral"]), (0, LIPS["Rose"]), (60, LIPS["Berry"])])
    return GOLD + ROSE + tray, ('<g filter="url(#drop)">%s<rect x="-110" y="30" width="220" height="40" rx="14" fill="url(#tray)" '
                                'stroke="#C98F9E" stroke-width="3"/><path d="M-96 40H96" stroke="#FFC23C" stroke-width="4"/></g>' % sticks)


def basin():
    bowl = B.grad("bowl", [("0", "#FFFFFF"), (".6", "#E6F4FF"), ("1", "#B8D8F2")], x2="1", y2="1")
    water = B.grad("water", [("0", "#BFE6FF"), ("1", "#52B6F2")])
    bubbles = "".join(H.task_layers.bubble(x, y, r) for x, y, r in [(-70, -30, 14), (-44, -40, 10), (50, -36, 16), (80, -26, 10), (10, -44, 9)])
    return bowl + water, ('<g filter="url(#drop)"><path d="M-140 -20H140Q130 80 0 90Q-130 80-140 -20Z" fill="url(#bowl)" stroke="#5F88B3" stroke-width="3"/>'
                          '<ellipse cx="0" cy="-20" rx="140" ry="26" fill="url(#water)" stroke="#5F88B3" stroke-width="3"/>'
                          '<path d="M-90 -24q20-8 40 0t40 0" fill="none" stroke="#fff" stroke-width="3" opacity=".8"/>'
                          '%s<path d="M-110 10Q-100 60-40 76" fill="none" stroke="#fff" stroke-width="6" opacity=".6"/></g>' % bubbles)


def vanity_bag():
    bag = B.grad("bag", [("0", "#C9A6F2"), (".5", "#9A6AD6"), ("1", "#7B4BB7")], x2="1", y2="1")
    quilt = "".join('<path d="M%d -30L%d 60" stroke="#B48BE6" stroke-width="2" opacity=".7"/>' % (x, x + 40) for x in range(-130, 110, 30))
    peek = ('<path d="M-60 -40L-96 -150" stroke="#4A2545" stroke-width="9"/><path d="M-96 -150L-104 -176" stroke="#FFF6EC" stroke-width="16"/>'
            '<circle cx="40" cy="-50" r="34" fill="url(#gold)" stroke="#9C4E0C" stroke-width="3"/>'
            '<circle cx="40" cy="-50" r="24" fill="%s" stroke="%s" stroke-width="2"/>' % (BLUSH["Peach"][1], INK))
    return bag + GOLD, (peek + '<g filter="url(#drop)"><path d="M-130 -30H130L120 60Q118 70 108 70H-108Q-118 70-120 60Z" fill="url(#bag)" stroke="#43217A" stroke-width="3"/>'
                        '<clipPath id="bagclip"><path d="M-130 -30H130L120 60Q118 70 108 70H-108Q-118 70-120 60Z"/></clipPath>'
                        '<g clip-path="url(#bagclip)">%s</g>'
                        '<path d="M-130 -30Q0 -60 130 -30" fill="none" stroke="#FFC23C" stroke-width="6"/>'
                        '<circle cx="118" cy="-32" r="10" fill="url(#gold)" stroke="#9C4E0C" stroke-width="2"/></g>' % quilt)


def shower():
    drops = "".join(B.tapered(x, 40, x - 8, 150, 2.5, "#8FD3F7", 0, .8) for x in range(-50, 60, 16))
    return "", (B.emoji("shower", 0, -40, 140) + drops)


PRE_PIECES = [("palette-base", lambda: palette_case(False)), ("palette-lid", lambda: palette_case(True)),
              ("lip-tray", lip_tray), ("basin", basin), ("vanity-bag", vanity_bag), ("shower", shower)]
PRE_SKINS = [("Palette", ["palette-base", "palette-lid"]), ("LipTray", ["lip-tray"]), ("Basin", ["basin"]),
             ("VanityBag", ["vanity-bag"]), ("Shower", ["shower"])]
PRE_ANIMATIONS = """
# Arrives on the table: slides up with a bounce; the palette's lid swings open.
animation Show length=0.6
  move   scene   0=0,-140  0.35=0,10  0.6=0,0          curve=smooth
  scale  scene   0=0.8,0.8  0.35=1.05,1.05  0.6=1,1    curve=smooth
  scale  lid     0=1,0.05  0.2=1,0.05  0.5=1,1.06  0.6=1,1   curve=smooth

# At rest.
animation Idle length=2
  move   scene   0=0,0  1=0,3  2=0,0                    curve=smooth
  scale  lid     0=1,1  1=1,1.01  2=1,1                 curve=smooth

# Played for her in automatic mode: the scene works by itself for a moment.
animation Task length=1.6
  rotate scene   0=0  0.3=-4  0.6=4  0.9=-4  1.2=3  1.6=0   curve=smooth
  move   scene   0=0,0  0.8=0,8  1.6=0,0                    curve=smooth
"""


def write_rig(name, header, bones, pieces, skins, default, animations, size):
    """Writes a rig whose pieces are drawn about the origin (svg y down) on the given bones."""
    parts = H.clean_parts(os.path.join(HERE, "..", name, "parts"))
    lines = H.rig_head(name, header, bones) + [""]
    for slot, bone, _ in pieces:
        lines.append("slot %-16s bone=%s show=%s" % (slot, bone, slot))
    lines.append("")
    tmp = tempfile.mkdtemp()
    bone_at = {b: at for b, _, at in bones}
    for slot, bone, draw in pieces:
        defs, body = draw()
        x, y, w, h = B.tight(defs, body, (-size, -size, 2 * size, 2 * size), tmp)
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%g %g %g %g" '
               'stroke-linecap="round" stroke-linejoin="round">\n<defs>%s%s</defs>\n%s\n</svg>\n'
               % (w / 2, h / 2, x, y, w, h, B.SHADOW, defs, body))
        open(os.path.join(parts, slot + ".svg"), "w").write(svg)
        bx, by = bone_at[bone]
        lines.append("picture %-16s slot=%-16s at=%g,%g size=%d,%d" % (slot, slot, x + w / 2 - bx, by - (y + h / 2), w, h))
    lines.append("")
    lines += H.skin_lines(skins, default)
    lines.append(animations.rstrip())
    open(os.path.join(HERE, "..", name, name + ".rig"), "w").write("\n".join(lines) + "\n")


def main():
    # Tools: one bone at the tip (the pen point); a sparkle bone above it.
    tool_bones = [("root", None, (0, 0)), ("tool", "root", (0, 0)), ("glint", "tool", (0, 0))]
    tool_pieces = [(slot, "glint" if slot == "sparkle" else "tool", draw) for slot, draw in TOOL_PIECES]
    write_rig("makeup-tools", ["The makeover's paint tools: one skin a tool, colour skins for its tip, shared animations",
                               "(Choose, Idle, Drag, Use). The tip is the root. Written by tools-art.py."],
              tool_bones, tool_pieces, TOOL_SKINS, "Lipstick", TOOL_ANIMATIONS, 220)
    pre_bones = [("root", None, (0, 0)), ("scene", "root", (0, 0)), ("lid", "scene", (0, -20))]
    pre_pieces = [(slot, "lid" if slot == "palette-lid" else "scene", draw) for slot, draw in PRE_PIECES]
    write_rig("makeup-pretools", ["The scenes that hold the makeover's tools: a make-up palette, a lipstick tray, a basin,",
                                  "a vanity bag and a shower, with Show, Idle and Task. Written by makeup-tools/tools-art.py."],
              pre_bones, pre_pieces, PRE_SKINS, "Palette", PRE_ANIMATIONS, 260)
    os.makedirs(TEMPLATES, exist_ok=True)
    for tool, skin in TOOLS.items():
        open(os.path.join(TEMPLATES, tool + ".xml"), "w").write(
            '<!-- The %s, a paint tool of the makeover: its tip is the node\'s origin; a colour comes from\n'
            '     the paint row\'s tool skins (written by content/rigs/makeup-tools/tools-art.py). -->\n'
            '<Node name="%s" rect="false">\n'
            '  <RigRenderer rig="rigs/makeup-tools/makeup-tools.rig" skin="%s" animation="Idle" sortingOrder="3"/>\n'
            '</Node>\n' % (tool, tool, skin))
    for scene, _ in PRE_SKINS:
        go = "".join('  <Node name="Go%d" rect="false" pos="%d,0"/>\n' % (i + 1, x) for i, x in enumerate((-70, 70)))
        open(os.path.join(TEMPLATES, scene + ".xml"), "w").write(
            '<!-- %s, a scene that holds the makeover\'s tools; Go1 and Go2 hold the tools of a two-tool\n'
            '     action (written by content/rigs/makeup-tools/tools-art.py). -->\n'
            '<Node name="%s" rect="false">\n'
            '  <RigRenderer rig="rigs/makeup-pretools/makeup-pretools.rig" skin="%s" animation="Idle" sortingOrder="2"/>\n'
            '%s</Node>\n' % (scene, scene, scene, go))
    print("wrote makeup-tools (%d parts), makeup-pretools (%d parts) and %d templates"
          % (len(TOOL_PIECES), len(PRE_PIECES), len(TOOLS) + len(PRE_SKINS)))


if __name__ == "__main__":
    main()
