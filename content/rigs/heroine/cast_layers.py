"""Layers that tell the cast apart by parts, drawn in the heroine's layer space with her head's tilt
and her hair's paints (so each character's palette recolours them): a sharp bob, a short tousled
cut, a man's eyes and brows, a bib apron, freckles and reading glasses. heroine-art.py adds them
to the library."""

TILT = 'transform="rotate(5 -30 235) scale(.96 1)"'
EYE_TILT = 'transform="rotate(5 -30 235) scale(.93 1)"'
DARK, DEEP, SHINE, WARM = "#4F2229", "#682C2C", "#F0A874", "#E0915C"


def lock(shape_id, d, inner):
    """A hair mass: its shape in the hair paint, darker locks and a broken shine inside it, and an
    outline in the hair's darkest tone."""
    return ('<clipPath id="%s-clip"><path id="%s" d="%s"/></clipPath><use href="#%s" fill="url(#hair)"/>'
            '<g clip-path="url(#%s-clip)">%s</g><use href="#%s" fill="none" stroke="%s"/>'
            % (shape_id, shape_id, d, shape_id, shape_id, inner, shape_id, DARK))


def bob():
    back = lock("bob-back-shape",
                "M0 28C-72 26-108 72-108 134C-108 184-104 222-96 256L-62 250C-44 246 44 246 62 250L96 256C104 222 108 184 108 134C108 72 72 26 0 28Z",
                '<path d="M-100 120C-98 180-92 220-82 252L-60 250C-76 210-82 170-80 120Z" fill="%s" opacity=".7"/>'
                '<path d="M100 120C98 180 92 220 82 252L60 250C76 210 82 170 80 120Z" fill="%s" opacity=".7"/>' % (DEEP, DEEP))
    crown = ("M30 30C-20 14-90 40-100 112C-104 150-102 196-98 236L-94 262L-74 258C-84 220-88 170-84 130"
             "C-80 96-50 74-4 70C30 66 52 56 58 40C52 34 42 30 30 30Z")
    crown_inner = ('<path d="M24 64C-20 76-78 86-86 170C-82 100-30 86 24 64Z" fill="%s" opacity=".55"/>'
                   '<path d="M-96 180C-94 214-92 236-88 258" stroke="%s" stroke-width="3" opacity=".6" fill="none"/>'
                   '<path d="M10 36C-24 34-60 48-78 76C-54 58-26 46 10 36Z" fill="%s" opacity=".9"/>'
                   '<path d="M-40 46C-58 56-70 68-76 82C-66 72-54 60-40 46Z" fill="%s" opacity=".7"/>'
                   '<path d="M-70 96C-76 108-80 120-80 134C-76 122-74 110-70 96Z" fill="%s" opacity=".9"/>' % (DEEP, DARK, SHINE, WARM, SHINE))
    side = ("M40 32C84 38 106 82 104 134C103 176 100 214 96 252L78 248C84 214 88 176 86 140"
            "C84 104 70 76 50 64C56 54 52 40 40 32Z")
    side_inner = ('<path d="M54 62C76 92 88 130 88 190C94 130 84 88 54 62Z" fill="%s" opacity=".55"/>'
                  '<path d="M62 46C80 56 92 72 96 92C88 76 76 62 62 46Z" fill="%s" opacity=".85"/>' % (DEEP, SHINE))
    front = '<g id="hair-front-bob" %s>%s%s</g>' % (TILT, lock("bob-side-shape", side, side_inner),
                                                    lock("bob-crown-shape", crown, crown_inner))
    return '<g id="hair-back-bob" %s>%s</g>%s' % (TILT, back, front)


def short_cut():
    back = lock("short-back-shape",
                "M0 26C-62 24-96 62-96 120C-96 150-90 170-84 184L-76 150L76 150L84 184C90 170 96 150 96 120C96 62 62 24 0 26Z",
                '<path d="M-90 110C-90 140-86 162-80 180L-72 150C-78 136-80 122-80 110Z" fill="%s" opacity=".7"/>' % DEEP)
    top = ("M-88 136C-96 72-54 22 4 20C60 18 96 58 90 128C86 112 80 102 72 96L70 112C62 98 52 90 40 86"
           "L36 102C26 90 12 84-4 84L-10 100C-22 92-38 90-52 96L-58 110C-68 106-80 114-88 136Z")
    top_inner = ('<path d="M-80 120C-74 80-40 56 0 50C-36 64-62 88-80 120Z" fill="%s" opacity=".6"/>'
                 '<path d="M20 24C52 30 76 52 84 86C70 60 50 42 20 24Z" fill="%s" opacity=".5"/>'
                 '<path d="M-40 34C-60 44-72 58-78 76C-66 62-54 50-40 34Z" fill="%s" opacity=".9"/>'
                 '<path d="M-12 28C-26 30-38 36-46 44C-34 40-22 34-12 28Z" fill="%s" opacity=".8"/>'
                 '<path d="M14 30C28 32 40 38 50 48C38 44 26 38 14 30Z" fill="%s" opacity=".8"/>'
                 '<path d="M-30 96L-26 70M6 90L10 62M44 92L40 66" stroke="%s" stroke-width="3" opacity=".55"/>'
                 % (DEEP, DEEP, SHINE, WARM, SHINE, DARK))
    return ('<g id="hair-back-short" %s>%s</g><g id="hair-front-short" %s>%s</g>'
            % (TILT, back, TILT, lock("short-top-shape", top, top_inner)))


def man_eyes():
    """Open and laughing eyes with a plain lid line (no flicked lashes), on her eye whites."""
    eye = ('<path d="M16 162C18 144 32 137 44 138C54 139 61 144 65 151Z" fill="#F0B09A" opacity=".45"/>'
           '<use href="#eye-open-white-shape" fill="#FFFCFA"/>'
           '<g clip-path="url(#eye-open-white-clip)"><ellipse cx="38" cy="158" rx="13.5" ry="14.5" fill="url(#iris)" stroke="#1B3540" stroke-width="1.2"/>'
           '<ellipse cx="38" cy="157.5" rx="6.4" ry="7.2" fill="#22162E"/></g>'
           '<path d="M15 166C18 151 29 143 41 143C52 143 60 148 65 157C59 151 51 148 41 148C30 148 21 155 15 166Z" fill="#3A1B30"/>'
           '<path d="M24 170C32 173 46 174 58 166" fill="none" stroke="#B96C5C" stroke-width="1.2" opacity=".7"/>')
    glints = ('<circle cx="-43" cy="154" r="3.6" fill="#fff"/><circle cx="-32" cy="164" r="1.6" fill="#fff" opacity=".9"/>'
              '<circle cx="33" cy="154" r="3.6" fill="#fff"/><circle cx="44" cy="164" r="1.6" fill="#fff" opacity=".9"/>')
    happy = ('<path d="M17 163C22 148 50 144 63 155C50 151 29 152 17 163Z" fill="#3A1B30"/>'
             '<path d="M22 147C31 140 46 139 57 144" fill="none" stroke="#B96C5C" stroke-width="1.2" opacity=".7"/>')
    lids = ('<path d="M12 171C13 147 27 133 44 133C58 133 70 139 78 146L77 160C70 171 56 177 41 177C27 177 17 175 12 171Z" '
            'fill="url(#lid-skin)" filter="url(#lid-soft)"/>'
            '<path d="M24 154C33 148 49 147 60 152" fill="none" stroke="#E2A48E" stroke-width="1.2" opacity=".55"/>'
            '<path d="M15 163C27 173 50 174 65 160C52 177 27 176 15 163Z" fill="#3A1B30"/>')
    return ('<g id="eyelids-m" %s><g id="eyelid-m">%s</g><use href="#eyelid-m" transform="scale(-1 1)"/></g>' % (EYE_TILT, lids)
            + '<g id="eyes-open-m" %s><g id="eye-open-m">%s</g><use href="#eye-open-m" transform="scale(-1 1)"/>%s</g>'
            '<g id="eyes-happy-m" %s><g id="eye-happy-m">%s</g><use href="#eye-happy-m" transform="scale(-1 1)"/></g>'
            % (EYE_TILT, eye, glints, EYE_TILT, happy))


def man_brows():
    calm = '<path d="M14 124C26 114 46 113 66 124C58 124 48 121 38 121C28 121 20 125 16 130Q11 128 14 124Z" fill="#70352E"/>'
    worried = '<path d="M13 114C26 119 46 123 66 134C56 132 46 129 36 128C26 127 18 124 13 121Q10 117 13 114Z" fill="#70352E"/>'
    return ''.join('<g id="%s" %s><g id="%s-one"%s>%s</g><use href="#%s-one" transform="scale(-1 1)"/></g>'
                   % (name, TILT, name, extra, path, name)
                   for name, extra, path in [("brows-calm-m", "", calm), ("brows-raised-m", ' transform="translate(0 -7)"', calm),
                                             ("brows-worried-m", "", worried)])


def apron():
    return ('<linearGradient id="canvas" x1="0" x2="1"><stop offset="0" stop-color="#D9A066"/><stop offset=".55" stop-color="#C68A50"/>'
            '<stop offset="1" stop-color="#A87440"/></linearGradient>'
            '<g id="apron"><path d="M-52 312C-46 282-30 266-16 260M66 312C60 282 44 266 30 258" fill="none" stroke="#7A4E2A" stroke-width="7"/>'
            '<path d="M-58 312H72L78 410C104 414 118 430 114 460L122 760Q12 778-100 760L-92 460C-96 430-84 414-64 410Z" '
            'fill="url(#canvas)" stroke="#7A4E2A" stroke-width="3"/>'
            '<path d="M-50 322H64L70 404M-56 404L-50 322M-84 470L-90 748M112 470L116 748" fill="none" stroke="#FFF6EC" '
            'stroke-width="2" stroke-dasharray="6 5" opacity=".8"/>'
            '<path d="M-92 460C-40 476 60 476 114 460" fill="none" stroke="#7A4E2A" stroke-width="6"/>'
            '<path d="M-54 560H70V640Q8 650-54 640Z" fill="#B07A46" stroke="#7A4E2A" stroke-width="3"/>'
            '<path d="M8 560V644" stroke="#7A4E2A" stroke-width="2.5"/>'
            '<path d="M-80 500C-76 580-80 680-86 750" fill="none" stroke="#8E5E32" stroke-width="5" opacity=".35"/>'
            '<path d="M60 490C66 580 74 680 84 752" fill="none" stroke="#8E5E32" stroke-width="4" opacity=".3"/>'
            '<path d="M-70 340C-72 380-70 400-66 412" fill="none" stroke="#fff" stroke-width="4" opacity=".3"/></g>')


def freckles():
    dots = [(-34, 192, 1.7), (-26, 186, 1.4), (-40, 184, 1.3), (-20, 194, 1.2), (30, 190, 1.6), (38, 183, 1.3),
            (22, 186, 1.3), (44, 191, 1.2), (-8, 176, 1.1), (6, 174, 1.2)]
    return '<g id="freckles" %s>%s</g>' % (TILT, "".join('<circle cx="%g" cy="%g" r="%g" fill="#B2624C" opacity=".65"/>'
                                                       % d for d in dots))


def glasses():
    return ('<g id="glasses" %s><circle cx="38" cy="160" r="25" fill="#E6F4FF" fill-opacity=".18" stroke="#C98A1E" stroke-width="3.2"/>'
            '<circle cx="-42" cy="160" r="25" fill="#E6F4FF" fill-opacity=".18" stroke="#C98A1E" stroke-width="3.2"/>'
            '<path d="M-17 156Q-2 146 13 156" fill="none" stroke="#C98A1E" stroke-width="3"/>'
            '<path d="M63 156L82 150M-67 156L-84 150" stroke="#C98A1E" stroke-width="3"/>'
            '<path d="M24 146L34 140M-56 146L-46 140" stroke="#fff" stroke-width="3" opacity=".7"/></g>' % EYE_TILT)


def layers():
    return "\n".join([bob(), short_cut(), man_eyes(), man_brows(), apron(), freckles(), glasses()])
