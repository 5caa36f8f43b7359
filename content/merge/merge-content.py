#!/usr/bin/env python3
"""Writes the merge board's item content: the "MergeCell" rows, one SVG icon per item (each
chain from one silhouette and a palette, richer with every level), the item names in English and
Spanish, and the starting board "Merge1". Run it from the repository root after changing a chain;
its outputs are committed beside it."""
import json, math, os, sys

ROOT = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(ROOT, '..', 'tables', 'merge')
ICONS = os.path.join(ROOT, 'art', 'atlas', 'MergeElement')
INK = '#4A2545'

# ---- Colour helpers -------------------------------------------------------------------------
def hx(c):
    c = c.lstrip('#'); return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
def tohex(t): return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(v)))) for v in t)
def mix(a, b, t): a, b = hx(a), hx(b); return tohex([a[i] + (b[i] - a[i]) * t for i in range(3)])
def dark(c, t=0.45): return mix(c, '#2A1026', t)
def light(c, t=0.45): return mix(c, '#FFFFFF', t)

# ---- Silhouettes, drawn in a 100 x 100 box ----------------------------------------------------
SHAPES = {
    'dress': 'M38 14 Q50 22 62 14 L66 30 Q60 36 60 42 L82 88 Q50 96 18 88 L40 42 Q40 36 34 30 Z',
    'pants': 'M30 12 L70 12 L76 90 L56 90 L50 40 L44 90 L24 90 Z',
    'shoe': 'M14 62 Q14 50 24 50 L52 58 Q66 38 78 26 L86 30 Q82 52 84 78 L78 80 L76 62 Q66 74 56 78 L18 80 Q12 74 14 62 Z',
    'sock': 'M36 10 L64 10 L64 56 Q64 66 72 70 L84 76 Q92 82 86 90 Q80 94 70 90 L42 80 Q34 76 36 66 Z',
    'lipstick': 'M36 50 L64 50 L64 90 L36 90 Z M40 24 Q50 8 60 18 L60 50 L40 50 Z',
    'handbag': 'M16 40 L84 40 L78 88 L22 88 Z M34 40 Q34 14 50 14 Q66 14 66 40 L60 40 Q60 22 50 22 Q40 22 40 40 Z',
    'bone': 'M22 34 A10 10 0 1 1 34 24 L66 52 A10 10 0 1 1 78 64 A10 10 0 1 1 66 76 L34 48 A10 10 0 1 1 22 34 Z',
    'cupcake': 'M24 54 L76 54 L68 90 L32 90 Z M20 54 Q16 36 34 32 Q38 16 52 20 Q66 14 70 30 Q86 34 80 54 Z',
    'cup': 'M26 30 L74 30 L66 90 L34 90 Z M58 30 L66 8 L70 9 L63 30 Z',
    'wardrobe': 'M16 10 L84 10 L84 86 L16 86 Z M22 86 L22 92 L30 92 L30 86 Z M70 86 L70 92 L78 92 L78 86 Z',
    'shoebox': 'M10 40 L90 40 L84 88 L16 88 Z M6 30 L94 30 L94 42 L6 42 Z',
    'vanity': 'M14 56 L86 56 L86 90 L14 90 Z M30 56 Q24 10 50 10 Q76 10 70 56 Z',
    'casebox': 'M14 34 L86 34 L86 86 L14 86 Z M38 34 L38 24 L62 24 L62 34 L56 34 L56 30 L44 30 L44 34 Z',
    'rack': 'M20 20 L80 20 L80 26 L20 26 Z M26 26 L26 90 L32 90 L32 26 Z M68 26 L68 90 L74 90 L74 26 Z M14 84 L86 84 L86 92 L14 92 Z',
    'doghouse': 'M12 46 L50 12 L88 46 L80 46 L80 90 L20 90 L20 46 Z',
    'stand': 'M12 58 L88 58 L88 66 L12 66 Z M46 66 L54 66 L56 86 L44 86 Z M30 86 L70 86 L70 92 L30 92 Z M24 58 Q26 24 50 22 Q74 24 76 58 Z',
    'coffee': 'M20 12 L80 12 L80 90 L20 90 Z',
    'bolt': 'M56 6 L26 56 L46 56 L38 94 L74 40 L54 40 Z',
    'coin': 'M50 14 A36 36 0 1 1 49.9 14 Z',
    'gem': 'M30 22 L70 22 L88 42 L50 90 L12 42 Z',
    'ticket': 'M12 30 L88 30 L88 44 A8 8 0 0 0 88 58 L88 72 L12 72 L12 58 A8 8 0 0 0 12 44 Z',
    'gift': 'M14 40 L86 40 L86 88 L14 88 Z M10 28 L90 28 L90 42 L10 42 Z',
    'chest': 'M12 44 L88 44 L88 88 L12 88 Z M12 44 Q12 18 50 18 Q88 18 88 44 Z',
    'mystery': 'M16 30 L84 30 L84 88 L16 88 Z M12 22 L88 22 L88 34 L12 34 Z',
}

# What each chain is, how it looks and what it is called.
PLAIN = [  # group, code, shape, base colour, levels, English, Spanish
    (1, 0, 'dress', '#F25C93', 10, ['Cotton Slip', 'Sun Dress', 'Polka Frock', 'Bow Dress', 'Silk Gown', 'Lace Gown', 'Velvet Gown', 'Jewel Gown', 'Couture Gown', 'Starlight Gown'],
     ['Combinación', 'Vestido de sol', 'Vestido de lunares', 'Vestido con lazo', 'Vestido de seda', 'Vestido de encaje', 'Vestido de terciopelo', 'Vestido joya', 'Vestido de alta costura', 'Vestido de estrellas']),
    (2, 1, 'pants', '#52B6F2', 8, ['Denim Shorts', 'Capris', 'Wide Trousers', 'Cargo Pants', 'Silk Trousers', 'Tailored Pants', 'Velvet Suit Pants', 'Gala Trousers'],
     ['Shorts vaqueros', 'Piratas', 'Pantalón ancho', 'Pantalón cargo', 'Pantalón de seda', 'Pantalón de sastre', 'Pantalón de terciopelo', 'Pantalón de gala']),
    (3, 2, 'shoe', '#FF6B5E', 10, ['Flip Flop', 'Ballet Flat', 'Kitten Heel', 'Bow Pump', 'Patent Pump', 'Strappy Heel', 'Velvet Heel', 'Crystal Heel', 'Runway Heel', 'Glass Slipper'],
     ['Chancla', 'Bailarina', 'Tacón bajo', 'Salón con lazo', 'Salón de charol', 'Sandalia de tiras', 'Tacón de terciopelo', 'Tacón de cristal', 'Tacón de pasarela', 'Zapato de cristal']),
    (4, 3, 'sock', '#3CC9A0', 8, ['Plain Sock', 'Striped Sock', 'Dotted Sock', 'Bow Sock', 'Lace Sock', 'Silk Stocking', 'Jewel Stocking', 'Gala Stocking'],
     ['Calcetín liso', 'Calcetín a rayas', 'Calcetín de lunares', 'Calcetín con lazo', 'Calcetín de encaje', 'Media de seda', 'Media joya', 'Media de gala']),
    (5, 4, 'lipstick', '#D94A7A', 10, ['Lip Balm', 'Tinted Balm', 'Gloss', 'Matte Lipstick', 'Satin Lipstick', 'Bow Lipstick', 'Velvet Lipstick', 'Jewel Lipstick', 'Gold Lipstick', 'Diamond Lipstick'],
     ['Bálsamo', 'Bálsamo con color', 'Brillo', 'Labial mate', 'Labial satinado', 'Labial con lazo', 'Labial aterciopelado', 'Labial joya', 'Labial dorado', 'Labial de diamante']),
    (6, 5, 'handbag', '#7B4BB7', 9, ['Tote', 'Canvas Bag', 'Dotted Purse', 'Bow Purse', 'Leather Bag', 'Quilted Bag', 'Velvet Clutch', 'Jewel Clutch', 'Icon Bag'],
     ['Bolsa', 'Bolso de lona', 'Monedero de lunares', 'Bolso con lazo', 'Bolso de piel', 'Bolso acolchado', 'Cartera de terciopelo', 'Cartera joya', 'Bolso icónico']),
    (7, 6, 'bone', '#E0A060', 8, ['Chew Bone', 'Striped Bone', 'Dotted Bone', 'Bow Bone', 'Jerky Bone', 'Deluxe Bone', 'Jewel Bone', 'Royal Bone'],
     ['Hueso', 'Hueso a rayas', 'Hueso de lunares', 'Hueso con lazo', 'Hueso de cecina', 'Hueso de lujo', 'Hueso joya', 'Hueso real']),
    (8, 7, 'cupcake', '#FF9FC0', 9, ['Muffin', 'Cupcake', 'Sprinkle Cake', 'Bow Cake', 'Cream Cake', 'Berry Cake', 'Velvet Cake', 'Jewel Cake', 'Wedding Cake'],
     ['Magdalena', 'Cupcake', 'Pastel con virutas', 'Pastel con lazo', 'Pastel de nata', 'Pastel de frutos rojos', 'Pastel red velvet', 'Pastel joya', 'Tarta nupcial']),
    (9, 8, 'cup', '#FFC23C', 8, ['Water', 'Lemonade', 'Iced Tea', 'Smoothie', 'Milkshake', 'Frappé', 'Bubble Tea', 'Golden Latte'],
     ['Agua', 'Limonada', 'Té helado', 'Batido de fruta', 'Batido', 'Frappé', 'Té de burbujas', 'Latte dorado']),
]
CURRENCY = [  # group, code, shape, colour, levels, item, values, English, Spanish
    (15, 9, 'bolt', '#FFC23C', 5, 1, [1, 3, 8, 20, 50], 'Energy', 'Energía'),
    (17, 10, 'gem', '#52B6F2', 5, 2, [1, 3, 8, 20, 50], 'Gems', 'Gemas'),
    (16, 11, 'coin', '#FFC23C', 5, 3, [1, 3, 8, 20, 50], 'Coins', 'Monedas'),
    (21, 12, 'ticket', '#F25C93', 4, 511, [1, 2, 5, 12], 'Heart Button', 'Botón de corazón'),
]
# The NPC gift events' other tokens, after every other chain so the name keys above stay.
TOKENS = [  # group, code, shape, colour, levels, item, values, English, Spanish
    (22, 13, 'gem', '#FFC23C', 4, 512, [1, 2, 5, 12], 'Star Charm', 'Amuleto estrella'),
    (23, 14, 'coin', '#7FC9B8', 4, 513, [1, 2, 5, 12], 'Thread Spool', 'Carrete de hilo'),
]
# group, code, shape, colour, English, Spanish, main chain, side chain, cool-down, recharges
GENERATORS = [
    (101, 100, 'wardrobe', '#C98A5A', 'Wardrobe', 'Armario', 1, 2, 3600, True),
    (102, 101, 'shoebox', '#F2A2B8', 'Shoe Box', 'Caja de zapatos', 3, 4, 3600, True),
    (103, 102, 'vanity', '#B99AE0', 'Vanity', 'Tocador', 5, None, 3600, True),
    (104, 103, 'casebox', '#E47FAF', 'Makeup Case', 'Neceser', 5, None, 0, False),
    (105, 104, 'rack', '#9A7AD0', 'Bag Rack', 'Perchero de bolsos', 6, None, 1800, True),
    (106, 105, 'doghouse', '#E0A060', 'Doghouse', 'Caseta', 7, None, 3600, True),
    (107, 106, 'stand', '#F2C6D2', 'Cake Stand', 'Pastelero', 8, None, 3600, True),
    (108, 107, 'coffee', '#7FC9B8', 'Juice Bar', 'Barra de zumos', 9, None, 3600, True),
]

rows, en, es = [], {}, {}
NAME_KEY = [12000]
def name_key(english, spanish):
    NAME_KEY[0] += 1
    key = NAME_KEY[0]
    en[key], es[key] = english, spanish
    return str(key)

def ident(code, level): return 600000 + 100 * code + level

def row(remark, id, group, icon, level, task=0, sell=0, gems=0, bubble=0, candel=True, title='', build='-1', rates='-1',
        vice='-1', final='-1', pnum=-1, cd=0, ghost=0, opening=0, energy=False, main=False, mainlim='-1', vicelim='-1',
        change=0, value=0, name='', vfx=0):
    b = lambda v: 'True' if v else 'False'
    rows.append('|'.join(str(x) for x in [remark, id, group, 0, icon, level, task, sell, gems, bubble, bubble, b(candel), title,
                                           build, rates, vice, final, pnum, cd, ghost, opening, b(energy), b(main), mainlim,
                                           vicelim, change, value, name, vfx]))

# ---- Icons ------------------------------------------------------------------------------------
def ornaments(level, top, fill):
    """What marks a level: trims, dots, a bow, gems, sparkles, then a crown and a halo."""
    out = []
    if level >= 2: out.append(f'<path d="M22 78 Q50 86 78 78" fill="none" stroke="{light(fill, 0.7)}" stroke-width="5" stroke-linecap="round"/>')
    if level >= 3:
        for x, y in ((38, 64), (58, 70), (48, 52)): out.append(f'<circle cx="{x}" cy="{y}" r="3.6" fill="{light(fill, 0.8)}"/>')
    if level >= 4: out.append(f'<path d="M40 40 L50 46 L60 40 L60 52 L50 46 L40 52 Z" fill="#FFF6EC" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    if level >= 5: out.append(f'<path d="M50 56 L55 62 L50 68 L45 62 Z" fill="#52B6F2" stroke="{INK}" stroke-width="2"/>')
    if level >= 6:
        for x in (36, 64): out.append(f'<path d="M{x} 70 L{x+4} 75 L{x} 80 L{x-4} 75 Z" fill="#FF6B5E" stroke="{INK}" stroke-width="2"/>')
    if level >= 7:
        for x, y, s in ((84, 20, 7), (14, 30, 5), (86, 70, 5)):
            out.append(f'<path d="M{x} {y-s} Q{x} {y} {x+s} {y} Q{x} {y} {x} {y+s} Q{x} {y} {x-s} {y} Q{x} {y} {x} {y-s} Z" fill="#FFF3B0" stroke="#E0A020" stroke-width="1.5"/>')
    if level >= 8:
        out.append(f'<path d="M36 {top} L40 {top-12} L46 {top-4} L50 {top-14} L54 {top-4} L60 {top-12} L64 {top} Z" fill="#FFC23C" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    return ''.join(out)

def svg(body, halo=False, gold=False):
    glow = ''
    if halo:
        glow = ('<radialGradient id="halo"><stop offset="0" stop-color="#FFF3B0" stop-opacity="0.9"/>'
                '<stop offset="1" stop-color="#FFF3B0" stop-opacity="0"/></radialGradient>')
    defs = f'<defs><filter id="sh" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.2"/></filter>{glow}</defs>'
    back = '<circle cx="90" cy="88" r="88" fill="url(#halo)"/>' if halo else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="180" height="180" viewBox="0 0 180 180">{defs}{back}'
            f'<ellipse cx="90" cy="160" rx="52" ry="10" fill="{INK}" opacity="0.22" filter="url(#sh)"/>'
            f'<g transform="translate(10 6) scale(1.6)">{body}</g></svg>\n')

def shape_body(shape, fill, level, maxlv, scale=1.0, pieces=0):
    s = 0.94 + 0.2 * (level / maxlv) * scale
    outline = dark(fill)
    gold = level >= maxlv - 1 and maxlv >= 5 and pieces == 0
    stroke = '#B07A10' if gold else outline
    grad = f'<linearGradient id="g{level}" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="{light(fill, 0.35)}"/><stop offset="1" stop-color="{fill}"/></linearGradient>'
    path = SHAPES[shape]
    tf = f'translate({50 - 50 * s} {56 - 50 * s}) scale({s:.3f})'
    if pieces:
        # A generator before it is built: parts of it, more with each piece level.
        parts = []
        dash = {1: '10 8', 2: '18 5', 3: '0'}[pieces]
        op = {1: 0.45, 2: 0.7, 3: 1.0}[pieces]
        parts.append(f'<path d="{path}" fill="{mix(fill, "#D8C4B0", 0.6)}" fill-opacity="{op}" stroke="{outline}" stroke-width="4" stroke-dasharray="{dash}" stroke-linejoin="round"/>')
        # A hammer and nails say "still to build".
        parts.append(f'<g transform="translate(62 60) rotate(30)"><rect x="-3" y="0" width="6" height="30" rx="2" fill="#C98A5A" stroke="{INK}" stroke-width="2"/>'
                     f'<rect x="-11" y="-6" width="22" height="9" rx="2" fill="#8C8CA0" stroke="{INK}" stroke-width="2"/></g>')
        for i in range(pieces): parts.append(f'<circle cx="{18 + i * 10}" cy="88" r="3.5" fill="#FFC23C" stroke="{INK}" stroke-width="1.5"/>')
        return f'<defs>{grad}</defs><g transform="{tf}">' + ''.join(parts) + '</g>'
    body = (f'<defs>{grad}</defs><g transform="{tf}">'
            f'<path d="{path}" fill="url(#g{level})" stroke="{stroke}" stroke-width="{6 if gold else 5}" stroke-linejoin="round" paint-order="stroke"/>'
            f'<path d="{path}" fill="#FFFFFF" opacity="0.18" transform="translate(-3 -4) scale(0.96)" />'
            f'{ornaments(level, 22, fill)}</g>')
    return body

def generator_extra(shape, fill, level):
    extra = ''
    if shape == 'wardrobe': extra = f'<path d="M50 10 L50 86" stroke="{dark(fill)}" stroke-width="3"/><circle cx="45" cy="48" r="3" fill="#FFC23C"/><circle cx="55" cy="48" r="3" fill="#FFC23C"/>'
    if shape == 'coffee': extra = f'<rect x="30" y="24" width="40" height="18" rx="4" fill="#4A2545" opacity="0.7"/><rect x="38" y="60" width="24" height="22" rx="3" fill="#FFF6EC" stroke="{INK}" stroke-width="2"/>'
    if shape == 'doghouse': extra = f'<path d="M40 90 L40 66 Q50 54 60 66 L60 90 Z" fill="{INK}" opacity="0.75"/>'
    if shape == 'vanity': extra = f'<path d="M36 50 Q32 20 50 18 Q68 20 64 50 Z" fill="#CFEFFF" stroke="{INK}" stroke-width="2"/>'
    return extra

def write_icon(name, content):
    with open(os.path.join(ICONS, name + '.svg'), 'w') as f: f.write(content)

def plain_icon(shape, fill, level, maxlv):
    # Each level steps towards a richer tone of the chain's colour.
    tone = mix(light(fill, 0.22), dark(fill, 0.12), (level - 1) / max(1, maxlv - 1))
    body = shape_body(shape, tone, level, maxlv)
    return svg(body, halo=level >= maxlv - 1 and maxlv >= 8)

def count_icon(shape, fill, level):
    # Currencies: more of them with every level, the top one on a glow.
    n = [1, 2, 3, 4, 6][min(level, 5) - 1]
    spots = [(50, 52), (36, 58), (64, 58), (50, 36), (30, 40), (70, 40)][:n]
    parts = []
    for i, (x, y) in enumerate(reversed(spots)):
        s = 0.62 if n > 1 else 0.82
        parts.append(f'<g transform="translate({x - 50 * s} {y - 50 * s}) scale({s})"><path d="{SHAPES[shape]}" fill="{light(fill, 0.15)}" stroke="{dark(fill)}" stroke-width="5" stroke-linejoin="round"/>'
                     f'<path d="{SHAPES[shape]}" fill="#FFFFFF" opacity="0.25" transform="translate(8 6) scale(0.7)"/></g>')
    if level >= 4: parts.append(ornaments(7, 14, fill).split('<path d="M36')[0][-0:] if False else '')
    return svg(''.join(parts), halo=level >= 4)

def box_icon(shape, fill, level, lid='#FFC23C'):
    s = 0.86 + 0.05 * level
    tf = f'translate({50 - 50 * s} {54 - 50 * s}) scale({s:.3f})'
    body = (f'<g transform="{tf}"><path d="{SHAPES[shape]}" fill="{fill}" stroke="{dark(fill)}" stroke-width="4" stroke-linejoin="round"/>'
            f'<rect x="44" y="28" width="12" height="62" fill="{lid}" stroke="{INK}" stroke-width="2"/>'
            f'<path d="{SHAPES[shape]}" fill="#FFFFFF" opacity="0.18" transform="translate(6 4) scale(0.9)"/></g>')
    if level >= 2: body += ornaments(7, 14, fill).replace('<path d="M36', '<path d="M0', 0)
    return svg(body, halo=level >= 3)

# ---- Rows ---------------------------------------------------------------------------------------
for group, code, shape, colour, levels, names_en, names_es in PLAIN:
    for lv in range(1, levels + 1):
        iid = ident(code, lv)
        icon = f'e{iid}'
        write_icon(icon, plain_icon(shape, colour, lv, levels))
        worth = 2 ** (lv - 1)
        row(f'{names_en[lv - 1]}', iid, group, icon, lv, task=5 * worth, sell=worth, gems=max(1, worth // 2),
            bubble=3 if lv >= 3 else 0, title=name_key(names_en[lv - 1], names_es[lv - 1]),
            name=str(NAME_KEY[0]), vfx=32010)

def count_chains(chains):
    # Collectables: each level pays more of its item.
    for group, code, shape, colour, levels, item, values, name_en, name_es in chains:
        key = name_key(name_en, name_es)
        for lv in range(1, levels + 1):
            iid = ident(code, lv)
            icon = f'e{iid}'
            write_icon(icon, count_icon(shape, colour, lv))
            row(f'{name_en} {lv}', iid, group, icon, lv, sell=0, gems=lv, title=key, change=item, value=values[lv - 1],
                name=key, vfx=32010)

count_chains(CURRENCY)

def chain_ids(group):
    for g, code, shape, colour, levels, *_ in PLAIN:
        if g == group: return [ident(code, lv) for lv in range(1, levels + 1)], levels
    return [], 0

for group, code, shape, colour, name_en, name_es, main, side, cooldown, recharges in GENERATORS:
    key = name_key(name_en, name_es)
    main_ids, main_levels = chain_ids(main)
    side_ids, side_levels = chain_ids(side) if side else ([], 0)
    for lv in range(1, 8):
        iid = ident(code, lv)
        icon = f'e{iid}'
        if lv <= 3:
            write_icon(icon, svg(shape_body(shape, colour, 5, 7, pieces=lv)))
            row(f'{name_en} piece {lv}', iid, group, icon, lv, sell=0, gems=5 * lv, candel=False, title=key, pnum=0, name=key, vfx=32010)
            continue
        tier = lv - 3   # 1 to 4
        body = shape_body(shape, mix(colour, dark(colour, 0.2), (tier - 1) / 3), lv, 7)
        body = body.replace('</g>', generator_extra(shape, colour, lv) + '</g>', 1)
        write_icon(icon, svg(body, halo=lv == 7))
        # Higher makers give higher first levels and more before they rest.
        outs = main_ids[:2] if tier < 3 else main_ids[:3]
        rates = [70, 30] if len(outs) == 2 else [50, 35, 15]
        vice = side_ids[:1] if side_ids else [-1]
        pnum = 10 + 6 * tier
        limit = f'1,{min(main_levels, 4 + tier)}'
        vlimit = f'1,{min(side_levels, 3 + tier)}' if side_ids else '-1'
        cd = cooldown if recharges else 0
        if not recharges: pnum = 6 + 3 * tier
        row(f'{name_en} {lv}', iid, group, icon, lv, sell=0, gems=20 * tier, candel=False, title=key,
            build=','.join(map(str, outs)), rates=','.join(map(str, rates)), vice=','.join(map(str, vice)),
            pnum=pnum, cd=cd, ghost=10 * tier, energy=group != 105, main=True, mainlim=limit, vicelim=vlimit,
            name=key, vfx=32010)

BOXES = [  # group, code, shape, colour, English, Spanish, levels, contents, opening times by level
    (201, 200, 'gift', '#FFC23C', 'Energy Box', 'Caja de energía', 2, 9, [0, 0]),
    (202, 201, 'gift', '#FFE08A', 'Coin Box', 'Caja de monedas', 2, 11, [0, 0]),
    (203, 202, 'gift', '#9AD8FF', 'Gem Box', 'Caja de gemas', 2, 10, [0, 0]),
    (204, 203, 'chest', '#52B6F2', 'Blue Chest', 'Cofre azul', 1, 0, [60]),
    (205, 204, 'chest', '#3CC9A0', 'Green Chest', 'Cofre verde', 1, 2, [600]),
    (206, 205, 'chest', '#FF6B5E', 'Red Chest', 'Cofre rojo', 1, 4, [3600]),
    (207, 206, 'chest', '#B99AE0', 'Star Chest', 'Cofre estrella', 1, 5, [0]),
    (208, 207, 'gift', '#F25C93', 'Gift Box', 'Caja regalo', 1, 6, [0]),
    (209, 208, 'gift', '#7B4BB7', 'Party Box', 'Caja de fiesta', 1, 7, [0]),
]
for group, code, shape, colour, name_en, name_es, levels, contents, opening in BOXES:
    key = name_key(name_en, name_es)
    for lv in range(1, levels + 1):
        iid = ident(code, lv)
        icon = f'e{iid}'
        write_icon(icon, box_icon(shape, colour, lv + (2 if opening[lv - 1] >= 600 else 0)))
        outs = [ident(contents, 1), ident(contents, 2)]
        row(f'{name_en} {lv}', iid, group, icon, lv, sell=0, gems=10 * lv, candel=True, title=key,
            build=','.join(map(str, outs)), rates='80,20', pnum=3 + 2 * lv, cd=0, opening=opening[lv - 1],
            energy=False, name=key, vfx=32010)

for group, code, colour, name_en, name_es in [(301, 300, '#F25C93', 'Pick Box', 'Caja a elegir'), (302, 301, '#7B4BB7', 'Maker Box', 'Caja de creadores')]:
    key = name_key(name_en, name_es)
    iid = ident(code, 1)
    body = (f'<path d="{SHAPES["mystery"]}" fill="{colour}" stroke="{dark(colour)}" stroke-width="4" stroke-linejoin="round"/>'
            f'<text x="50" y="76" font-family="sans-serif" font-weight="900" font-size="40" text-anchor="middle" fill="#FFF6EC" stroke="{INK}" stroke-width="2">?</text>')
    write_icon(f'e{iid}', svg(body, halo=True))
    row(name_en, iid, group, f'e{iid}', 1, sell=0, gems=20, candel=True, title=key, name=key, vfx=32010)

count_chains(TOKENS)

with open(os.path.join(TABLES, 'MergeCell.txt'), 'w') as f:
    f.write('# The merge items, each chain together, level 1 first; written by content/merge/merge-content.py.\n')
    f.write('# Remark|Id|Group|CreateBy|Icon|Level|TaskValue|SellValue|GemsValue|BubbleRate|BubbleRate_R|CanDel|InfoTitle|'
            'BBuildIds|BBuildRates|ViceBBuildIds|FinalBuildGroups|BProductNum|BColddown|BGostGems|OpeningTime|UseEnergy|'
            'MainProduct|MainPtLimit|VicePtLimit|ChangeItem|ChangeValue|Name|MergeVfx\n')
    f.write('\n'.join(rows) + '\n')

# The board's own lines, beside the item names.
UI = {
    28: ('Free', 'Gratis'),
    1024: ('Level', 'Nivel'),
    1060: ('The board is full!', '¡El tablero está lleno!'),
    1088: ('Recharging, come back soon!', 'Recargando, ¡vuelve pronto!'),
    1104: ('Another box is already opening.', 'Ya se está abriendo otra caja.'),
    12800: ('Tap an item to see what it is.', 'Toca un objeto para ver qué es.'),
    12801: ('Tap to produce new items.', 'Toca para crear objetos nuevos.'),
    12802: ('Merge two to make the next one.', 'Junta dos para crear el siguiente.'),
    12803: ('The finest of its kind!', '¡Lo mejor de su clase!'),
    12804: ('Level {0}', 'Nivel {0}'),
    12805: ('Deliver', 'Entregar'),
    12806: ('My tasks', 'Mis tareas'),
    12810: ('More energy', 'Más energía'),
    12811: ('Energy comes back by itself, one every two minutes.', 'La energía vuelve sola, una cada dos minutos.'),
    12812: ('{0} min', '{0} min'),
    12813: ('Energy Refill', 'Recarga de energía'),
    12814: ('Unlimited Energy', 'Energía ilimitada'),
    1074: ("You have coins for every task! Spend them on the makeover.", '¡Tienes monedas para todas las tareas! Gástalas en el cambio de look.'),
}
sys.path.insert(0, ROOT)
from dialog_texts import DIALOG_TEXTS
UI.update(DIALOG_TEXTS)
for key, (english, spanish) in UI.items():
    en[key], es[key] = english, spanish
for lang, table in (('English', en), ('Spanish', es)):
    with open(os.path.join(ROOT, 'texts', f'{lang}.txt'), 'w') as f:
        f.write('# The merge board: its tips and info bar, then the item names (written by merge-content.py).\n')
        f.write('\n'.join(f'{k}|{v}' for k, v in sorted(table.items())) + '\n')

# ---- The starting board ---------------------------------------------------------------------------
W, H = 7, 9
element, layer, icons = [0] * 63, [2] * 63, [0] * 63
open_cells = {30: ident(0, 1), 31: ident(100, 4), 32: ident(101, 4), 33: ident(0, 1),
              37: ident(1, 1), 38: ident(2, 1), 39: ident(2, 1), 40: ident(1, 1)}
fog_pool = [ident(c, l) for c, l in ((0, 1), (0, 2), (1, 1), (2, 1), (2, 2), (3, 1), (0, 3), (1, 2), (3, 2), (2, 3),
                                      (100, 1), (101, 1), (4, 1), (0, 4), (2, 4), (100, 2), (101, 2), (1, 3))]
k = 0
for i in range(63):
    x, y = i % W, i // W
    if i in open_cells:
        element[i], layer[i] = open_cells[i], 0
        continue
    near = any(abs(x - (c % W)) <= 1 and abs(y - (c // W)) <= 1 for c in open_cells)
    layer[i] = 1 if near else 2
    element[i] = fog_pool[(k * 7) % len(fog_pool)]
    k += 1
    if layer[i] == 2: icons[i] = 1 + (x * 3 + y * 5) % 4
with open(os.path.join(ROOT, 'MergeMap', 'Merge1.json'), 'w') as f:
    json.dump({'Width': W, 'height': H, 'Element': element, 'Layer': layer, 'LayerIcon': icons}, f, separators=(',', ':'))
    f.write('\n')
print(len(rows), 'rows')
