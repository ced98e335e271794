"""Interface pieces: nine-sliced panels, buttons (normal, pressed, disabled), progress bars, the HUD's
round buttons and icons, and the overlays of locked land (the buy sign's price tag, the chest).

A nine-sliced picture is stretched by keeping its corners, stretching its edges along one axis and its
middle along both; the insets of every such picture are listed in ui/nineslice.txt."""

import os

from iso import Picture, shade, fmt
import palette as P

S = 2  # interface pieces are drawn at twice their layout size, for dense screens

BUTTONS = {'green': '#2ECC71', 'red': '#E74C3C', 'blue': '#3498DB', 'yellow': '#F1C40F', 'purple': '#9B59B6'}


def rounded(pic, x, y, w, h, r, fill, stroke=None, width=0, extra=''):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(width)) if stroke else ''
    pic.raw('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s%s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fill, s, extra))


def gradient(pic, gid, top, bottom):
    pic.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))
    return 'url(#%s)' % gid


def button(pic, w, h, colour, state):
    lip = 6
    if state == 'disabled':
        colour = '#AAB7B8'
    if state == 'pressed':
        base = shade(colour, 0.85)
        y0, lip_now = lip - 2, 2
    else:
        base = colour
        y0, lip_now = 0, lip
    r = 18
    # the lip under the face (its thickness), then the face with a gradient and a gloss
    rounded(pic, 2, y0 + lip_now + 2, w - 4, h - lip - 4, r, shade(base, 0.62), shade(base, 0.45), 2)
    fill = gradient(pic, 'face', shade(base, 1.18), shade(base, 0.92))
    rounded(pic, 2, y0 + 2, w - 4, h - lip - 4, r, fill, shade(base, 0.55), 2.5)
    rounded(pic, 10, y0 + 6, w - 20, (h - lip) * 0.32, 10, '#FFFFFF', extra=' opacity="%s"' % ('0.18' if state == 'disabled' else '0.35'))


def panel(pic, w, h, fill, border, header=False):
    rounded(pic, 4, 8, w - 8, h - 10, 22, '#1B2631', extra=' opacity="0.25"')
    rounded(pic, 2, 2, w - 4, h - 8, 22, border)
    rounded(pic, 8, 8, w - 16, h - 20, 16, gradient(pic, 'panel', shade(fill, 1.04), shade(fill, 0.96)))
    if header:
        rounded(pic, 8, 8, w - 16, 24, 14, '#FFFFFF', extra=' opacity="0.3"')


def bar(pic, w, h, fill):
    rounded(pic, 1, 1, w - 2, h - 2, h / 2 - 1, fill, shade(fill, 0.6) if fill != 'none' else None, 2)
    if fill not in ('none',):
        rounded(pic, 5, 3, w - 10, (h - 2) * 0.35, (h - 2) * 0.2, '#FFFFFF', extra=' opacity="0.35"')


def round_button(pic, size, state):
    c = size / 2
    base = '#3498DB' if state != 'disabled' else '#AAB7B8'
    dy = 3 if state == 'pressed' else 0
    if state == 'pressed':
        base = shade(base, 0.85)
    pic.raw('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(c), fmt(c + 4), fmt(c - 4), shade(base, 0.6)))
    fill = gradient(pic, 'round', shade(base, 1.2), shade(base, 0.9))
    pic.raw('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % (fmt(c), fmt(c - 1 + dy), fmt(c - 6), fill))
    pic.raw('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.3"/>' % (fmt(c), fmt(c * 0.6 + dy), fmt(c * 0.55), fmt(c * 0.28)))


# ---- icons, drawn on a 64 x 64 square

def icon_text(name):
    o = P.TEXT_OUTLINE
    return {
        'happiness': '<circle cx="32" cy="32" r="26" fill="#F4D03F" stroke="#B7950B" stroke-width="4"/>'
                     '<circle cx="23" cy="26" r="4" fill="%s"/><circle cx="41" cy="26" r="4" fill="%s"/>'
                     '<path d="M18,38 q14,14 28,0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (o, o, o),
        'population': '<circle cx="22" cy="22" r="9" fill="#F0C8A0" stroke="#A0522D" stroke-width="3"/>'
                      '<path d="M8,54 q0,-22 14,-22 q14,0 14,22 Z" fill="#3498DB" stroke="#1F618D" stroke-width="3"/>'
                      '<circle cx="42" cy="24" r="9" fill="#F0C8A0" stroke="#A0522D" stroke-width="3"/>'
                      '<path d="M28,56 q0,-22 14,-22 q14,0 14,22 Z" fill="#E74C3C" stroke="#922B21" stroke-width="3"/>',
        'jobs': '<rect x="8" y="20" width="48" height="34" rx="6" fill="#A0522D" stroke="#5D2E0F" stroke-width="3"/>'
                '<path d="M24,20 l0,-6 q0,-4 4,-4 l8,0 q4,0 4,4 l0,6" fill="none" stroke="#5D2E0F" stroke-width="4"/>'
                '<rect x="8" y="32" width="48" height="6" fill="#5D2E0F"/><rect x="28" y="30" width="8" height="10" rx="2" fill="#F1C40F"/>',
        'level': '<polygon points="32,4 40,22 60,24 45,37 50,58 32,47 14,58 19,37 4,24 24,22" fill="#4FA3F7" stroke="#1D5FA8" stroke-width="4" stroke-linejoin="round"/>',
        'build': '<path d="M14,54 L40,28" stroke="#A0522D" stroke-width="8" stroke-linecap="round"/>'
                 '<path d="M30,14 l18,0 l8,8 l-8,8 l-10,-4 l-10,-4 Z" fill="#95A5A6" stroke="#566573" stroke-width="3" stroke-linejoin="round"/>',
        'roads': '<path d="M22,58 L30,6 L34,6 L42,58 Z" fill="#5D6470" stroke="#2C3E50" stroke-width="3"/>'
                 '<path d="M32,12 l0,8 M32,28 l0,8 M32,44 l0,10" stroke="#FFFFFF" stroke-width="3"/>',
        'worldmap': '<circle cx="32" cy="32" r="26" fill="#3498DB" stroke="#1F618D" stroke-width="4"/>'
                    '<path d="M16,22 q8,-6 14,0 q4,8 -4,12 q-8,2 -10,-4 Z M34,38 q10,-6 16,2 q-2,10 -12,10 q-6,-4 -4,-12 Z M36,14 q6,-2 10,4 l-6,2 Z" fill="#7CB342" stroke="#4E7A2A" stroke-width="2"/>',
        'settings': '<circle cx="32" cy="32" r="20" fill="#95A5A6" stroke="#566573" stroke-width="4" stroke-dasharray="10 5.7"/>'
                    '<circle cx="32" cy="32" r="16" fill="#95A5A6" stroke="#566573" stroke-width="3"/>'
                    '<circle cx="32" cy="32" r="7" fill="#FFFFFF" stroke="#566573" stroke-width="3"/>',
        'quests': '<rect x="12" y="10" width="40" height="46" rx="4" fill="#FDEBD0" stroke="#A0522D" stroke-width="3"/>'
                  '<path d="M20,22 l24,0 M20,32 l24,0 M20,42 l16,0" stroke="#A0522D" stroke-width="3"/>'
                  '<path d="M40,44 l4,4 l8,-10" fill="none" stroke="#27AE60" stroke-width="4" stroke-linecap="round"/>',
        'shop': '<path d="M8,14 l8,0 l6,26 l26,0 l6,-18 l-30,0" fill="none" stroke="#2C3E50" stroke-width="4" stroke-linejoin="round"/>'
                '<rect x="20" y="22" width="30" height="16" fill="#F1C40F"/><circle cx="24" cy="50" r="5" fill="#2C3E50"/><circle cx="44" cy="50" r="5" fill="#2C3E50"/>',
        'plus': '<circle cx="32" cy="32" r="26" fill="#2ECC71" stroke="#1E8449" stroke-width="4"/>'
                '<path d="M32,18 l0,28 M18,32 l28,0" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>',
        'close': '<circle cx="32" cy="32" r="26" fill="#E74C3C" stroke="#922B21" stroke-width="4"/>'
                 '<path d="M22,22 l20,20 M42,22 l-20,20" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>',
        'confirm': '<circle cx="32" cy="32" r="26" fill="#2ECC71" stroke="#1E8449" stroke-width="4"/>'
                   '<path d="M20,33 l8,8 l16,-18" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>',
        'demolish': '<path d="M18,50 L44,24" stroke="#A0522D" stroke-width="7" stroke-linecap="round"/>'
                    '<path d="M36,10 l16,16 l-8,8 l-16,-16 Z" fill="#7F8C8D" stroke="#2C3E50" stroke-width="3"/>'
                    '<path d="M8,56 l16,-6 l-4,-6 Z" fill="#E74C3C"/>',
        'river': '<path d="M20,6 q16,12 0,26 q-16,14 8,26 l14,0 q-20,-12 -6,-26 q14,-14 -2,-26 Z" fill="#3498DB" stroke="#1F618D" stroke-width="3"/>',
        'mirror': '<path d="M32,8 l0,48" stroke="#FFFFFF" stroke-width="3" stroke-dasharray="5 4"/>'
                  '<path d="M26,14 l-18,18 l18,18 Z" fill="#3498DB" stroke="#1F618D" stroke-width="3" stroke-linejoin="round"/>'
                  '<path d="M38,14 l18,18 l-18,18 Z" fill="#85C1E9" stroke="#1F618D" stroke-width="3" stroke-linejoin="round"/>',
        'move': '<path d="M32,6 l9,10 l-6,0 l0,13 l13,0 l0,-6 l10,9 l-10,9 l0,-6 l-13,0 l0,13 l6,0 l-9,10 l-9,-10 l6,0 l0,-13 l-13,0 l0,6 l-10,-9 l10,-9 l0,6 l13,0 l0,-13 l-6,0 Z" '
                'fill="#F1C40F" stroke="#9A7D0A" stroke-width="2.5" stroke-linejoin="round"/>',
        'walkway': '<path d="M22,58 L28,6 L36,6 L42,58 Z" fill="#D9C9A3" stroke="#A89372" stroke-width="3"/>'
                   '<ellipse cx="30" cy="20" rx="3" ry="5" fill="#5D4037"/><ellipse cx="35" cy="36" rx="3" ry="5" fill="#5D4037"/>',
    }[name]


ICONS = ['happiness', 'population', 'jobs', 'level', 'build', 'roads', 'worldmap', 'settings', 'quests', 'shop',
         'plus', 'close', 'confirm', 'demolish', 'river', 'walkway', 'mirror', 'move']


def price_tag(pic):
    """The bubble over a buy sign: a rounded tag with a coin, the price is written by the game beside it."""
    pic.raw('<path d="M8,8 l104,0 q8,0 8,8 l0,36 q0,8 -8,8 l-44,0 l-8,12 l-8,-12 l-44,0 q-8,0 -8,-8 l0,-36 q0,-8 8,-8 Z" '
            'fill="#FFFFFF" stroke="#1B2631" stroke-width="3"/>')
    pic.raw('<circle cx="30" cy="34" r="14" fill="#3FAE49" stroke="#1E6B28" stroke-width="3"/><text x="30" y="41" font-family="DejaVu Sans" '
            'font-weight="bold" font-size="20" text-anchor="middle" fill="#FFFFFF">+</text>')


def chest_icon(pic):
    pic.raw('<rect x="8" y="28" width="48" height="28" rx="3" fill="#9C5A2C" stroke="#5D3A1A" stroke-width="3"/>'
            '<path d="M8,30 l0,-6 q0,-16 24,-16 q24,0 24,16 l0,6 Z" fill="#B9703A" stroke="#5D3A1A" stroke-width="3"/>'
            '<rect x="18" y="10" width="6" height="46" fill="#F1C40F"/><rect x="40" y="10" width="6" height="46" fill="#F1C40F"/>'
            '<rect x="27" y="26" width="10" height="12" rx="2" fill="#F1C40F" stroke="#9A7D0A" stroke-width="2"/>')


def make(out):
    nine = ['# Nine-slice insets of the interface pictures: file, left, top, right, bottom (px).']
    for colour, value in BUTTONS.items():
        for state in ('normal', 'pressed', 'disabled'):
            pic = Picture()
            button(pic, 96, 72, value, state)
            rel = 'ui/button_%s_%s.png' % (colour, state)
            out.free(pic, rel, 96, 72, 0, 0, (48, 36), S)
            nine.append('%s %d %d %d %d' % ((os.path.basename(rel),) + tuple(S * x for x in (24, 20, 24, 28))))
    for name, fill, border, header in (('panel', '#FDF6E3', '#C9A66B', False), ('panel_header', '#FDF6E3', '#2E86C1', True),
                                       ('panel_dark', '#2C3E50', '#1B2631', False)):
        pic = Picture()
        panel(pic, 96, 96, fill, border, header)
        out.free(pic, 'ui/%s.png' % name, 96, 96, 0, 0, (48, 48), S)
        nine.append('%s.png %d %d %d %d' % ((name,) + tuple(S * x for x in (32, 32, 32, 36))))
    for name, fill in (('bar_back', '#1B2631'), ('bar_fill_green', '#2ECC71'), ('bar_fill_blue', '#3498DB'),
                       ('bar_fill_yellow', '#F1C40F'), ('bar_fill_red', '#E74C3C')):
        pic = Picture()
        bar(pic, 48, 24, fill)
        out.free(pic, 'ui/%s.png' % name, 48, 24, 0, 0, (0, 12), S)
        nine.append('%s.png %d %d %d %d' % ((name,) + tuple(S * x for x in (12, 11, 12, 11))))
    for state in ('normal', 'pressed', 'disabled'):
        pic = Picture()
        round_button(pic, 96, state)
        out.free(pic, 'ui/button_round_%s.png' % state, 96, 100, 0, 0, (48, 48), S)
    for name in ICONS:
        pic = Picture()
        pic.raw(icon_text(name))
        out.free(pic, 'ui/icon_%s.png' % name, 64, 64, 0, 0, (32, 32), S)
    pic = Picture()
    price_tag(pic)
    out.free(pic, 'ui/buy_sign_tag.png', 128, 76, 0, 0, (64, 72), S)
    nine.append('buy_sign_tag.png %d %d %d %d' % tuple(S * x for x in (52, 16, 20, 24)))
    pic = Picture()
    chest_icon(pic)
    out.free(pic, 'ui/icon_expansion_chest.png', 64, 64, 0, 0, (32, 32), S)
    nine += surface_extras(out)
    for name, text in ui_sprites().items():
        pic = Picture()
        pic.raw(text)
        out.free(pic, 'ui/%s.png' % name, 64, 64, 0, 0, (32, 32), S)
    for name, text in tile_icons().items():
        pic = Picture()
        pic.raw(text)
        out.free(pic, 'ui/TileIcon%s.png' % name, 64, 64, 0, 0, (32, 32), S)
    for name, text in walker_balloons().items():
        pic = Picture()
        pic.raw(text)
        out.free(pic, 'ui/WalkerBalloon%s.png' % name, 64, 64, 0, 0, (32, 58), S)
    for name, (w, h, text) in opening_banner().items():
        pic = Picture()
        pic.raw(text)
        out.free(pic, 'ui/%s.png' % name, w, h, 0, 0, (w // 2, h // 2), S)
    for name, (w, h, text) in hud_toggles().items():
        pic = Picture()
        pic.raw(text)
        out.free(pic, 'ui/%s.png' % name, w, h, 0, 0, (w // 2, h // 2), S)
    for name, (w, h, text) in tutorial_sprites().items():
        pic = Picture()
        pic.raw(text)
        out.free(pic, 'ui/%s.png' % name, w, h, 0, 0, (w // 2, h // 2), S)
    with open(os.path.join(out.root, 'ui', 'nineslice.txt'), 'w') as f:
        f.write('\n'.join(nine) + '\n')


# ---- the pictures that stand for a surface on building cards and in the world map's lists

GLYPHS = {
    'grass': '<path d="M20,46 l4,-18 l4,18 M30,46 l2,-24 l4,24 M38,46 l4,-16 l3,16" fill="none" stroke="#3E6E24" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>',
    'beach': '<path d="M12,40 q10,-8 20,0 q10,8 20,0" fill="none" stroke="#2E86C1" stroke-width="4" stroke-linecap="round"/>'
             '<path d="M26,30 q6,-12 12,0 Z" fill="#FBEEE6" stroke="#B9925A" stroke-width="2"/>',
    'water': '<path d="M12,28 q10,-8 20,0 q10,8 20,0 M12,40 q10,-8 20,0 q10,8 20,0" fill="none" stroke="#D6EAF8" stroke-width="4" stroke-linecap="round"/>',
    'sand': '<path d="M10,44 q12,-20 24,-8 q8,-10 20,8 Z" fill="#C9A66B" stroke="#8C6B3E" stroke-width="3" stroke-linejoin="round"/>',
    'rock': '<path d="M14,46 l8,-20 l10,-6 l12,8 l6,18 Z" fill="#B0B0B0" stroke="#555555" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M26,28 l6,8 l8,-2" fill="none" stroke="#555555" stroke-width="2"/>',
    'mud': '<ellipse cx="32" cy="38" rx="18" ry="8" fill="#5D4037"/><ellipse cx="30" cy="37" rx="10" ry="4" fill="#7FA3B8"/>'
           '<path d="M40,34 q2,-12 0,-18 M44,34 q4,-10 6,-14" fill="none" stroke="#5C8A3A" stroke-width="3" stroke-linecap="round"/>',
    'snow': '<path d="M32,14 l0,36 M16,23 l32,18 M16,41 l32,-18" stroke="#5DADE2" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M28,16 l4,4 l4,-4 M28,48 l4,-4 l4,4" fill="none" stroke="#5DADE2" stroke-width="3"/>',
}


def surface_icon(pic, name):
    base = P.SURFACES[name][0]
    pic.raw('<circle cx="32" cy="32" r="28" fill="%s" stroke="%s" stroke-width="4"/>' % (base, shade(base, 0.6)))
    pic.raw('<ellipse cx="32" cy="20" rx="18" ry="9" fill="#FFFFFF" opacity="0.25"/>')
    pic.raw(GLYPHS[name])


def surface_background(pic, name):
    base = P.SURFACES[name][0]
    fill = gradient(pic, 'bg', shade(base, 1.12), shade(base, 0.88))
    rounded(pic, 0, 0, 128, 128, 16, fill)
    for i in range(5):
        for j in range(5):
            x, y = 12 + i * 26 + (j % 2) * 13, 12 + j * 26
            pic.raw('<circle cx="%s" cy="%s" r="3" fill="%s" opacity="0.5"/>' % (x, y, shade(base, 0.8)))


def surface_frame(pic, name):
    base = P.SURFACES[name][0]
    rounded(pic, 3, 3, 90, 90, 18, 'none', shade(base, 0.55), 8)
    rounded(pic, 3, 3, 90, 90, 18, 'none', base, 4)


def surface_extras(out):
    from surfaces import texture, FLOOR, SIDES
    from iso import Picture as Pic, project
    nine = []
    for name in P.SURFACES:
        pic = Pic()
        surface_icon(pic, name)
        out.free(pic, 'ui/surface_%s_icon.png' % name, 64, 64, 0, 0, (32, 32), S)
        pic = Pic()
        surface_background(pic, name)
        out.free(pic, 'ui/surface_%s_background.png' % name, 128, 128, 0, 0, (64, 64), S)
        pic = Pic()
        surface_frame(pic, name)
        out.free(pic, 'ui/surface_%s_frame.png' % name, 96, 96, 0, 0, (48, 48), S)
        nine.append('surface_%s_frame.png %d %d %d %d' % ((name,) + (S * 28,) * 4))
        # the floor under a building's picture: one cell of the surface with its earth faces
        pic = Pic()
        floor = P.SURFACES[name][1] or P.DEEP
        for side, f in ((1, 0.8), (8, 0.6)):
            (a, b) = SIDES[side]
            (x0, y0), (x1, y1) = project(*a), project(*b)
            pic.poly2d([(x0, y0), (x1, y1), (x1, y1 + FLOOR * 0.6), (x0, y0 + FLOOR * 0.6)], shade(floor, f), shade(floor, f * 0.62))
        texture(name, pic)
        out.cell(pic, 'ui/surface_%s_floor.png' % name)
    return nine


# ---- the shared interface sprites, one per UISpriteType member (file name = member name), 64 x 64

def _balloon(inner):
    return ('<path d="M32,58 l-7,-10 l-11,0 q-10,0 -10,-10 l0,-24 q0,-10 10,-10 l36,0 q10,0 10,10 l0,24 q0,10 -10,10 l-11,0 Z" '
            'fill="#FFFFFF" stroke="#1B2631" stroke-width="3" stroke-linejoin="round"/>' + inner)


def walker_balloons():
    """The balloons road agents carry, one per WalkerBalloonType member (ui/WalkerBalloon<Member>): the
    speech balloon of the tile badge with the kind's sign inside; the advice kinds in an orange rim."""
    def inside(text, scale=0.55):
        # Centred in the balloon's body (4..60 across, 4..48 down).
        return '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (fmt(32 - 32 * scale), fmt(26 - 32 * scale), fmt(scale), text)

    def advice(text):
        return _balloon(inside(text)).replace('stroke="#1B2631" stroke-width="3"', 'stroke="#D35400" stroke-width="4"', 1)

    key = ('<circle cx="22" cy="32" r="11" fill="#D5DBDB" stroke="#717D7E" stroke-width="3"/>'
           '<circle cx="22" cy="32" r="4" fill="#FFFFFF" stroke="#717D7E" stroke-width="2"/>'
           '<path d="M33,29 l22,0 l0,6 l-4,0 l0,6 l-5,0 l0,-6 l-4,0 l0,5 l-5,0 l0,-5 l-4,0 Z" fill="#D5DBDB" stroke="#717D7E" stroke-width="2.5" stroke-linejoin="round"/>')
    bill = ('<rect x="8" y="18" width="48" height="30" rx="4" fill="#3FAE49" stroke="#1E6B28" stroke-width="3"/>'
            '<circle cx="32" cy="33" r="8" fill="#8DD694"/>')
    rod = ('<path d="M12,56 L46,10" stroke="#8B5A2B" stroke-width="5" stroke-linecap="round"/>'
           '<path d="M46,10 Q54,24 52,40" fill="none" stroke="#1B2631" stroke-width="1.5"/>'
           '<path d="M52,40 q0,8 -6,8 q-5,0 -5,-5" fill="none" stroke="#566573" stroke-width="3" stroke-linecap="round"/>')
    return {
        'Upgrade': advice('<path d="M32,6 l20,22 l-11,0 l0,24 l-18,0 l0,-24 l-11,0 Z" fill="#2ECC71" stroke="#1E8449" stroke-width="3" stroke-linejoin="round"/>'),
        'Community': advice(icon_text('happiness')),
        'Residential': advice(icon_text('population')),
        'Unemployed': advice(icon_text('jobs')),
        'Cash': _balloon(inside(bill)),
        'XP': _balloon(inside(_star(32, 32, 26, '#4FA3F7', '#1D5FA8'))),
        'Advisor': advice('<rect x="25" y="6" width="14" height="34" rx="6" fill="#E67E22" stroke="#A04000" stroke-width="3"/>'
                          '<circle cx="32" cy="51" r="7" fill="#E67E22" stroke="#A04000" stroke-width="3"/>'),
        'SilverKey': _balloon(inside(key)),
        'FishingRod': _balloon(inside(rod)),
    }


def _chest(body, band, lid=None):
    lid = lid or shade(body, 1.15)
    return ('<rect x="8" y="30" width="48" height="26" rx="3" fill="%s" stroke="%s" stroke-width="3"/>'
            '<path d="M8,32 l0,-6 q0,-16 24,-16 q24,0 24,16 l0,6 Z" fill="%s" stroke="%s" stroke-width="3"/>'
            '<rect x="17" y="11" width="6" height="45" fill="%s"/><rect x="41" y="11" width="6" height="45" fill="%s"/>'
            '<rect x="27" y="27" width="10" height="12" rx="2" fill="%s" stroke="%s" stroke-width="2"/>'
            % (body, shade(body, 0.55), lid, shade(body, 0.55), band, band, band, shade(band, 0.6)))


def _frame(colour, width=6, inner=None):
    s = '<rect x="4" y="4" width="56" height="56" rx="10" fill="none" stroke="%s" stroke-width="%d"/>' % (shade(colour, 0.6), width + 3)
    s += '<rect x="4" y="4" width="56" height="56" rx="10" fill="none" stroke="%s" stroke-width="%d"/>' % (colour, width)
    if inner:
        s += '<rect x="10" y="10" width="44" height="44" rx="6" fill="none" stroke="%s" stroke-width="2"/>' % inner
    return s


def _key(x, y, colour, edge):
    return ('<circle cx="%d" cy="%d" r="8" fill="%s" stroke="%s" stroke-width="3"/><circle cx="%d" cy="%d" r="3" fill="%s"/>'
            '<path d="M%d,%d l22,0 M%d,%d l0,7 M%d,%d l0,5" stroke="%s" stroke-width="5" stroke-linecap="square"/>'
            % (x, y, colour, edge, x, y, edge, x + 7, y, x + 25, y, x + 18, y, edge))


def _star(cx, cy, r, fill='#F1C40F', edge='#B7950B'):
    import math
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append('%s,%s' % (fmt(cx + rr * math.cos(a)), fmt(cy + rr * math.sin(a))))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (' '.join(pts), fill, edge)


def ui_sprites():
    cash = '<rect x="18" y="18" width="28" height="18" rx="3" fill="#3FAE49" stroke="#1E6B28" stroke-width="2.5"/><circle cx="32" cy="27" r="5" fill="#8DD694"/>'
    return {
        'GameIcon': '<rect x="2" y="2" width="60" height="60" rx="14" fill="#2E86C1"/>'
                    '<ellipse cx="32" cy="44" rx="26" ry="11" fill="#F2D49B" stroke="#C9A66B" stroke-width="2"/>'
                    '<ellipse cx="32" cy="42" rx="19" ry="7" fill="#7CB342"/>'
                    '<path d="M24,42 l0,-12 l8,-7 l8,7 l0,12 Z" fill="#F5E6CA" stroke="#8C6B3E" stroke-width="2"/>'
                    '<path d="M21,31 l11,-10 l11,10" fill="none" stroke="#C0392B" stroke-width="4" stroke-linejoin="round"/>'
                    '<ellipse cx="48" cy="14" rx="10" ry="5" fill="#FFFFFF" opacity="0.9"/>',
        'FiveStarIcon': ''.join(_star(8 + i * 12, 32, 7) for i in range(5)),
        'Crane': '<path d="M20,58 L20,10 M14,14 L56,14 M20,30 L36,14" fill="none" stroke="#F08A24" stroke-width="6" stroke-linecap="round"/>'
                 '<path d="M48,14 L48,38" stroke="#555555" stroke-width="2.5"/><rect x="42" y="38" width="12" height="8" fill="#555555"/>'
                 '<rect x="10" y="54" width="22" height="6" fill="#555555"/>',
        'RedCross': '<path d="M16,16 L48,48 M48,16 L16,48" stroke="#922B21" stroke-width="13" stroke-linecap="round"/>'
                    '<path d="M16,16 L48,48 M48,16 L16,48" stroke="#E74C3C" stroke-width="8" stroke-linecap="round"/>',
        'LandmarkBuildingBackground': '<defs><radialGradient id="lbb" cx="0.5" cy="0.4" r="0.7"><stop offset="0" stop-color="#D2B4DE"/>'
                                      '<stop offset="1" stop-color="#6C3483"/></radialGradient></defs>'
                                      '<rect x="0" y="0" width="64" height="64" rx="10" fill="url(#lbb)"/>'
                                      + ''.join('<path d="M32,32 L%s,%s" stroke="#F9E79F" stroke-width="3" opacity="0.35"/>' % (fmt(32 + 40 * __import__('math').cos(a / 6.0)), fmt(32 + 40 * __import__('math').sin(a / 6.0))) for a in range(0, 38, 3)),
        'FishingQuestIcon': '<path d="M10,34 q18,-18 36,0 q-18,18 -36,0 Z M46,34 l12,-10 l0,20 Z" fill="#2BB5B0" stroke="#176B68" stroke-width="3"/>'
                            '<circle cx="20" cy="31" r="3" fill="#176B68"/><path d="M32,4 l0,14 q0,6 -5,6" fill="none" stroke="#555555" stroke-width="3"/>',
        'FishingRodBalloonIcon': _balloon('<path d="M16,44 L44,12" stroke="#8A5A2B" stroke-width="4"/><path d="M44,12 L44,34" stroke="#333333" stroke-width="1.6"/>'
                                          '<circle cx="44" cy="36" r="3.5" fill="#E23B3B"/>'),
        'VideoRewardIcon': '<rect x="6" y="14" width="52" height="36" rx="6" fill="#8E44AD" stroke="#5B2C6F" stroke-width="3"/>'
                           '<path d="M26,22 l16,10 l-16,10 Z" fill="#FFFFFF"/>' + _star(52, 14, 9),
        'CitizensIcon': icon_text('population'),
        'JobsIcon': icon_text('jobs'),
        'HappinessIcon': icon_text('happiness'),
        'BalloonIcon': _balloon(''),
        'GoldBackgroundOutline': _frame('#F1C40F', 6),
        'LandmarkBackgroundOutline': _frame('#8E44AD', 6),
        'LandmarkBuildingFrame': _frame('#8E44AD', 8, '#F1C40F') + ''.join(_star(x, y, 5) for x, y in ((6, 6), (58, 6), (6, 58), (58, 58))),
        'ExpansionChest': _chest('#9C5A2C', '#F1C40F'),
        'DemolishIcon': icon_text('demolish'),
        'DemolishCancelIcon': icon_text('demolish') + '<circle cx="46" cy="46" r="12" fill="#E74C3C" stroke="#922B21" stroke-width="2.5"/>'
                              '<path d="M41,41 l10,10 M51,41 l-10,10" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round"/>',
        'WaitIcon': '<path d="M18,8 l28,0 M18,56 l28,0" stroke="#8A5A2B" stroke-width="5" stroke-linecap="round"/>'
                    '<path d="M20,10 q0,16 12,22 q-12,6 -12,22 l24,0 q0,-16 -12,-22 q12,-6 12,-22 Z" fill="#D6EAF8" stroke="#5D6D7E" stroke-width="3"/>'
                    '<path d="M24,50 q8,-10 16,0 Z M26,18 l12,0 q-6,8 -6,8 Z" fill="#F4D03F"/>',
        'UpgradeIcon': '<path d="M32,6 l22,24 l-12,0 l0,26 l-20,0 l0,-26 l-12,0 Z" fill="#2ECC71" stroke="#1E8449" stroke-width="3.5" stroke-linejoin="round"/>',
        'GenericPopupDefaultIconBackground': '<circle cx="32" cy="32" r="30" fill="#FDF6E3" stroke="#C9A66B" stroke-width="3"/>'
                                             '<circle cx="32" cy="32" r="24" fill="none" stroke="#EBDDBF" stroke-width="2"/>',
        'LevelUp': icon_text('level') + '<path d="M32,22 l8,10 l-5,0 l0,10 l-6,0 l0,-10 l-5,0 Z" fill="#FFFFFF"/>',
        'GoldFrameOutline': _frame('#F1C40F', 4, '#F9E79F'),
        'LandmarkFrameOutline': _frame('#8E44AD', 4, '#D2B4DE'),
        # the shop frame of the crane style (a warehouse slot's picture stands in it): crane orange
        'ShopFrameCranes': _frame('#F08A24', 6, '#FAD7A0'),
        'WoodenChest': _chest('#9C5A2C', '#6E4B2A'),
        'SilverChest': _chest('#7F8C8D', '#D5D8DC', '#95A5A6'),
        'GoldChest': _chest('#B9770E', '#F9E79F', '#F1C40F'),
        'PlatinumChest': _chest('#5D6D7E', '#AED6F1', '#D6EAF8'),
        'Keys': _key(14, 24, '#D8D8E0', '#6E6E7A') + _key(18, 42, '#F2C230', '#A67C00'),
        'VideoSmallest': '<rect x="8" y="16" width="48" height="32" rx="6" fill="#8E44AD" stroke="#5B2C6F" stroke-width="3"/>'
                         '<path d="M27,23 l14,9 l-14,9 Z" fill="#FFFFFF"/>',
        'ExclamationBalloonIcon': _balloon('<path d="M32,12 l0,18" stroke="#E67E22" stroke-width="7" stroke-linecap="round"/><circle cx="32" cy="40" r="4" fill="#E67E22"/>'),
        'CashBalloonIcon': _balloon(cash.replace('y="18"', 'y="16"')),
        'XpBalloonIcon': _balloon(_star(32, 28, 14, '#4FA3F7', '#1D5FA8')),
        'SilverKeyBalloonIcon': _balloon(_key(18, 28, '#D8D8E0', '#6E6E7A')),
        # the social sign-in button's picture: a player's bust in white, on any button colour
        'SocialLoginIcon': '<circle cx="32" cy="21" r="12" fill="#FFFFFF" stroke="#2C3E50" stroke-opacity="0.35" stroke-width="2.5"/>'
                           '<path d="M10,58 q0,-22 22,-22 q22,0 22,22 Z" fill="#FFFFFF" stroke="#2C3E50" stroke-opacity="0.35" stroke-width="2.5" stroke-linejoin="round"/>',
        # the fishing minigame: a caught fish, the bar the marker sweeps, the marker, the reel button
        'FishingFish': '<path d="M8,34 q20,-22 40,0 q-20,22 -40,0 Z" fill="#5DADE2" stroke="#1F618D" stroke-width="3"/>'
                       '<path d="M46,34 l12,-11 l0,22 Z" fill="#3498DB" stroke="#1F618D" stroke-width="3" stroke-linejoin="round"/>'
                       '<path d="M16,30 q10,-8 22,-4" fill="none" stroke="#D6EAF8" stroke-width="3" stroke-linecap="round"/>'
                       '<circle cx="18" cy="32" r="3.5" fill="#1B2631"/>',
        'FishingBar': '<rect x="2" y="14" width="60" height="36" rx="12" fill="#1A5276" stroke="#0E2F44" stroke-width="3"/>'
                      '<path d="M8,32 q6,-5 12,0 q6,5 12,0 q6,-5 12,0 q6,5 12,0" fill="none" stroke="#5DADE2" stroke-width="2.5" opacity="0.6"/>',
        'FishingMarker': '<path d="M32,4 l8,10 l-5,0 l0,36 l5,0 l-8,10 l-8,-10 l5,0 l0,-36 l-5,0 Z" fill="#FFFFFF" stroke="#922B21" stroke-width="3" stroke-linejoin="round"/>',
        'FishingReelButton': '<circle cx="32" cy="32" r="29" fill="#E67E22" stroke="#935116" stroke-width="3"/>'
                             '<circle cx="32" cy="28" r="22" fill="#F5B041"/>'
                             '<ellipse cx="32" cy="16" rx="14" ry="5" fill="#FFFFFF" opacity="0.4"/>',
        'FishingReelIcon': '<circle cx="30" cy="34" r="16" fill="#D5D8DC" stroke="#5D6D7E" stroke-width="3"/>'
                           '<circle cx="30" cy="34" r="5" fill="#5D6D7E"/>'
                           '<path d="M30,34 L52,14" stroke="#5D6D7E" stroke-width="4" stroke-linecap="round"/>'
                           '<circle cx="52" cy="14" r="5" fill="#E74C3C" stroke="#922B21" stroke-width="2"/>',
        'WarehouseSlot': '<rect x="6" y="6" width="52" height="52" rx="8" fill="#EBDDBF" stroke="#A0522D" stroke-width="3" stroke-dasharray="8 5"/>'
                         '<path d="M20,40 l12,-6 l12,6 l-12,6 Z M20,40 l0,-12 l12,-6 l0,12 M44,40 l0,-12 l-12,-6" fill="none" stroke="#A0522D" stroke-width="2.5" stroke-linejoin="round"/>',
    }


# ---- the badges over grid tiles, one per GridTileIconType member (ui/TileIcon<Member>), 64 x 64

def _badge(colour, inner, slash=False):
    """A round badge with a white rim and a soft shadow below, the glyph inside; a red slash for what
    is missing."""
    s = '<circle cx="32" cy="35" r="27" fill="#1B2631" opacity="0.25"/>'
    s += '<circle cx="32" cy="32" r="27" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % colour
    s += '<circle cx="32" cy="32" r="23" fill="none" stroke="%s" stroke-width="2"/>' % shade(colour, 0.7)
    s += '<ellipse cx="32" cy="19" rx="15" ry="6" fill="#FFFFFF" opacity="0.3"/>'
    s += inner
    if slash:
        s += '<path d="M16,48 L48,16" stroke="#922B21" stroke-width="9" stroke-linecap="round"/>'
        s += '<path d="M16,48 L48,16" stroke="#E74C3C" stroke-width="5" stroke-linecap="round"/>'
    return s


def _glyph(text, scale=0.6):
    offset = 32 - 32 * scale
    return '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (fmt(offset), fmt(offset), fmt(scale), text)


def tile_icons():
    coin = ('<circle cx="32" cy="32" r="15" fill="#F4D03F" stroke="#B7950B" stroke-width="3"/>'
            '<circle cx="32" cy="32" r="9" fill="none" stroke="#B7950B" stroke-width="2"/>')
    bill = ('<rect x="15" y="21" width="34" height="22" rx="3" fill="#3FAE49" stroke="#1E6B28" stroke-width="2.5"/>'
            '<circle cx="32" cy="32" r="6" fill="#8DD694"/>')
    return {
        'Activate': _badge('#27AE60', '<path d="M25,19 l17,13 l-17,13 Z" fill="#FFFFFF" stroke="#1E8449" stroke-width="2" stroke-linejoin="round"/>'),
        # the wrecking ball swings on its own picture (TileIconDemolishBall) over the plain badge
        'Demolish': _badge('#E74C3C', ''),
        'DemolishBall': _glyph(icon_text('demolish')),
        'MissingRoad': _badge('#F39C12', _glyph(icon_text('roads')), slash=True),
        'NoEmployees': _badge('#95A5A6', _glyph(icon_text('jobs')), slash=True),
        'Level': _star(32, 33, 27, '#4FA3F7', '#1D5FA8'),
        'Profit': _badge('#F1C40F', bill + coin.replace('cx="32" cy="32"', 'cx="40" cy="40"').replace('r="15"', 'r="10"').replace('r="9"', 'r="6"')),
        'LowProfit': _badge('#F9E79F', bill.replace('#3FAE49', '#82C98A')),
        'UpgradeArrow': _badge('#2ECC71', '<path d="M32,14 l14,15 l-8,0 l0,17 l-12,0 l0,-17 l-8,0 Z" fill="#FFFFFF" stroke="#1E8449" stroke-width="2.5" stroke-linejoin="round"/>'),
        'WalkerBalloon': _glyph(_balloon(''), 0.9),
        'OpeningBanner': _badge('#C0392B', '<path d="M14,26 l36,0 l-4,6 l4,6 l-36,0 l4,-6 Z" fill="#F5B7B1" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>'
                                           '<path d="M26,38 l-4,10 l6,-3 l4,5 l0,-12 M38,38 l4,10 l-6,-3 l-4,5" fill="#F1C40F" stroke="#B7950B" stroke-width="1.5"/>'),
        'MultiTapCollect': _badge('#F5B041', ''),
        'IslandVisitingCollect': _badge('#48C9B0', coin),
        'CommercialConvert': _badge('#8E44AD', '<path d="M20,30 a12,12 0 0 1 22,-6 l4,-4 l0,12 l-12,0 l4,-4 a7,7 0 0 0 -12,2 Z '
                                               'M44,34 a12,12 0 0 1 -22,6 l-4,4 l0,-12 l12,0 l-4,4 a7,7 0 0 0 12,-2 Z" fill="#FFFFFF"/>'),
        'FishingMinigame': _badge('#2BB5B0', '<path d="M14,32 q14,-14 28,0 q-14,14 -28,0 Z M42,32 l10,-8 l0,16 Z" fill="#FFFFFF" stroke="#176B68" stroke-width="2.5"/>'
                                            '<circle cx="22" cy="30" r="2.5" fill="#176B68"/>'),
    }


# ---- the grand-opening banner over a finished building: its parts at their layout size (the banner
# is 190 x 110), drawn at twice that; the game cuts the ribbon and lets the halves fall

RIBBON = '#D4342A'
RIBBON_EDGE = shade(RIBBON, 0.65)


def _ribbon(x0, x1, y, notch_left=True, notch_right=True):
    """A ribbon band from x0 to x1 at height y (14 high) with a light stripe; swallowtail ends."""
    top, bottom = y - 7, y + 7
    left = '%s,%s %s,%s %s,%s' % (fmt(x0), fmt(top), fmt(x0 + (5 if notch_left else 0)), fmt(y), fmt(x0), fmt(bottom))
    right = '%s,%s %s,%s %s,%s' % (fmt(x1), fmt(bottom), fmt(x1 - (5 if notch_right else 0)), fmt(y), fmt(x1), fmt(top))
    s = '<polygon points="%s %s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (left, right, RIBBON, RIBBON_EDGE)
    s += '<path d="M%s,%s L%s,%s" stroke="#F5B7B1" stroke-width="2.5" opacity="0.8"/>' % (fmt(x0 + 6), fmt(y - 2), fmt(x1 - 6), fmt(y - 2))
    return s


def _bow(cx, cy):
    return ('<path d="M%s,%s q-16,-12 -16,0 q0,12 16,0 Z M%s,%s q16,-12 16,0 q0,12 -16,0 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            '<path d="M%s,%s l-6,14 l6,-3 l6,3 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
            '<circle cx="%s" cy="%s" r="5" fill="#F1C40F" stroke="#B7950B" stroke-width="2"/>'
            % (fmt(cx), fmt(cy), fmt(cx), fmt(cy), RIBBON, RIBBON_EDGE, fmt(cx), fmt(cy + 2), RIBBON, RIBBON_EDGE, fmt(cx), fmt(cy)))


def _post(x, top, bottom):
    return ('<rect x="%s" y="%s" width="8" height="%s" rx="3" fill="#F5E6CA" stroke="#8C6B3E" stroke-width="2"/>'
            '<circle cx="%s" cy="%s" r="5" fill="#F1C40F" stroke="#B7950B" stroke-width="2"/>'
            '<ellipse cx="%s" cy="%s" rx="9" ry="3" fill="#1B2631" opacity="0.25"/>'
            % (fmt(x - 4), fmt(top), fmt(bottom - top), fmt(x), fmt(top), fmt(x), fmt(bottom)))


def _opening_balloon(colour):
    edge = shade(colour, 0.65)
    return ('<path d="M22,50 q3,4 -1,9" fill="none" stroke="#5D6D7E" stroke-width="1.5"/>'
            '<ellipse cx="22" cy="24" rx="16" ry="20" fill="%s" stroke="%s" stroke-width="2"/>'
            '<path d="M19,44 l3,5 l3,-5 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
            '<ellipse cx="16" cy="15" rx="5" ry="7" fill="#FFFFFF" opacity="0.45"/>' % (colour, edge, colour, edge))


def _scissors(opening):
    """Scissors seen from the side, pointing left; `opening` is the half angle of the blades in degrees."""
    blade = '<path d="M28,28 L4,%s L6,%s Z" fill="#D5DBDB" stroke="#566573" stroke-width="2" stroke-linejoin="round"/>'
    s = '<g transform="rotate(%s 28 28)">%s<circle cx="40" cy="36" r="8" fill="none" stroke="#E67E22" stroke-width="5"/>' \
        '<path d="M28,28 L35,33" stroke="#E67E22" stroke-width="5" stroke-linecap="round"/></g>' % (fmt(-opening), blade % (26, 31))
    s += '<g transform="rotate(%s 28 28)">%s<circle cx="40" cy="20" r="8" fill="none" stroke="#D35400" stroke-width="5"/>' \
         '<path d="M28,28 L35,23" stroke="#D35400" stroke-width="5" stroke-linecap="round"/></g>' % (fmt(opening), blade % (30, 25))
    s += '<circle cx="28" cy="28" r="3" fill="#566573"/>'
    return s


def opening_banner():
    w, h = 190, 110
    posts = _post(14, 22, h - 6) + _post(w - 14, 22, h - 6)
    return {
        'OpeningBannerPosts': (w, h, posts),
        'OpeningBannerRibbon': (152, 44, _ribbon(2, 150, 22, False, False) + _bow(76, 22)),
        'OpeningBannerRibbonLeft': (76, 44, _ribbon(2, 74, 22, False, True) + '<path d="M74,16 l-4,6 l4,6" fill="none" stroke="#FFFFFF" stroke-width="1.5"/>'),
        'OpeningBannerRibbonRight': (76, 44, _ribbon(2, 74, 22, True, False)),
        'OpeningBalloonRed': (44, 60, _opening_balloon('#E74C3C')),
        'OpeningBalloonBlue': (44, 60, _opening_balloon('#3498DB')),
        'OpeningScissors_0': (56, 56, _scissors(24)),
        'OpeningScissors_1': (56, 56, _scissors(14)),
        'OpeningScissors_2': (56, 56, _scissors(5)),
        'OpeningScissors_3': (56, 56, _scissors(0)),
    }


# ---- the heads-up display's two switches: the magnifying glass (hide the buildings) and the
# upgrades (every building's level), and the ring with a tick that marks a switch that is on

def hud_toggles():
    glass = ('<circle cx="27" cy="27" r="15" fill="#D6EAF8" stroke="#2C3E50" stroke-width="5"/>'
             '<path d="M20,22 q4,-6 10,-6" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>'
             '<path d="M38,38 L54,54" stroke="#8A5A2B" stroke-width="9" stroke-linecap="round"/>'
             '<path d="M38,38 L42,42" stroke="#2C3E50" stroke-width="9" stroke-linecap="round"/>')
    upgrades = (_star(26, 34, 20, '#4FA3F7', '#1D5FA8')
                + '<path d="M46,8 l12,13 l-7,0 l0,14 l-10,0 l0,-14 l-7,0 Z" fill="#2ECC71" stroke="#1E8449" stroke-width="2.5" stroke-linejoin="round"/>')
    on = ('<circle cx="42" cy="42" r="38" fill="none" stroke="#F1C40F" stroke-width="6"/>'
          '<circle cx="42" cy="42" r="34" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.7"/>'
          '<circle cx="68" cy="16" r="12" fill="#2ECC71" stroke="#FFFFFF" stroke-width="3"/>'
          '<path d="M62,16 l4,4 l8,-8" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>')
    return {
        'HudToggleMagnifyingGlass': (64, 64, glass),
        'HudToggleUpgrades': (64, 64, upgrades),
        'HudToggleOn': (84, 84, on),
        # The like button's mark while the player likes the visited city: the switches' tick, larger.
        'LikedMark': (48, 48, '<circle cx="24" cy="24" r="20" fill="#2ECC71" stroke="#FFFFFF" stroke-width="4"/>'
                              '<path d="M14,24 l7,7 l13,-13" fill="none" stroke="#FFFFFF" stroke-width="5.5" '
                              'stroke-linecap="round" stroke-linejoin="round"/>'),
        'HudSaleCash': (64, 64, _sale_tag(_cash_note())),
        'HudSaleGold': (64, 64, _sale_tag(_gold_coin())),
    }


# ---- the heads-up display's two sale buttons: a red price tag with a per-cent sign, and the
# currency on sale in its corner (a green note for cash, a coin for gold)

def _sale_tag(currency):
    return ('<path d="M8,30 L30,8 L54,8 Q58,8 58,12 L58,34 L36,56 Q32,60 28,56 L8,36 Q4,33 8,30 Z" '
            'fill="#E74C3C" stroke="#922B21" stroke-width="3" stroke-linejoin="round"/>'
            '<circle cx="48" cy="18" r="4.5" fill="#FDF6E3" stroke="#922B21" stroke-width="2"/>'
            '<path d="M22,44 L42,24" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round"/>'
            '<circle cx="24" cy="27" r="5" fill="none" stroke="#FFFFFF" stroke-width="3.5"/>'
            '<circle cx="40" cy="41" r="5" fill="none" stroke="#FFFFFF" stroke-width="3.5"/>'
            + currency)


def _cash_note():
    return ('<rect x="38" y="44" width="24" height="15" rx="2" fill="#2ECC71" stroke="#1E8449" stroke-width="2.5"/>'
            '<circle cx="50" cy="51.5" r="4" fill="none" stroke="#1E8449" stroke-width="2"/>')


def _gold_coin():
    return ('<circle cx="51" cy="51" r="10" fill="#F1C40F" stroke="#B7950B" stroke-width="2.5"/>'
            '<circle cx="51" cy="51" r="5.5" fill="none" stroke="#B7950B" stroke-width="1.5"/>')


# ---- the tutorial's advisor, who speaks the tutorial's texts, and the arrow that points at targets

def tutorial_sprites():
    """The advisor (a friendly town planner in a blue coat with a rolled-up plan, facing right; the
    dialog mirrors it on the right side) and the pointer, an arrow whose tip, at the picture's top
    left, touches the target."""
    edge = 'stroke="#1B2631" stroke-width="3" stroke-linejoin="round"'
    advisor = (
        # contact shadow
        '<ellipse cx="66" cy="184" rx="44" ry="7" fill="#1B2631" opacity="0.25"/>'
        # legs and shoes
        '<path d="M46,140 l6,38 l14,0 l-2,-38 Z M72,140 l2,38 l14,0 l-4,-38 Z" fill="#34495E" %s/>'
        '<path d="M46,178 l22,0 l0,6 l-24,0 Z M72,178 l22,0 l2,6 l-24,0 Z" fill="#5D4037" %s/>'
        # coat with lapels and buttons
        '<path d="M34,82 q30,-14 62,0 l8,64 l-78,0 Z" fill="#2E86C1" %s/>'
        '<path d="M56,76 l9,20 l9,-20" fill="#FFFFFF" %s/>'
        '<path d="M64,96 l0,46" stroke="#1B4F72" stroke-width="2.5"/>'
        '<circle cx="69" cy="110" r="3" fill="#F1C40F"/><circle cx="69" cy="126" r="3" fill="#F1C40F"/>'
        # the arm holding the rolled plan, the other raised in greeting
        '<path d="M36,88 q-16,26 -6,48 l12,-4 q-6,-18 6,-36 Z" fill="#2874A6" %s/>'
        '<path d="M18,128 l34,-6 l2,10 l-34,6 Z" fill="#FDF6E3" %s/>'
        '<path d="M94,86 q22,-8 26,-34 l-12,-4 q-4,18 -20,24 Z" fill="#2874A6" %s/>'
        '<circle cx="114" cy="44" r="9" fill="#F5CBA7" %s/>'
        # head, hair, face
        '<circle cx="66" cy="52" r="24" fill="#F5CBA7" %s/>'
        '<path d="M42,48 q2,-26 26,-26 q22,0 22,22 q-10,-10 -26,-8 q-14,2 -22,12 Z" fill="#6E4B2A" %s/>'
        '<circle cx="60" cy="54" r="3" fill="#1B2631"/><circle cx="76" cy="54" r="3" fill="#1B2631"/>'
        '<path d="M60,64 q8,8 16,0" fill="none" stroke="#1B2631" stroke-width="2.5" stroke-linecap="round"/>'
        '<circle cx="54" cy="62" r="4" fill="#E59866" opacity="0.6"/><circle cx="82" cy="62" r="4" fill="#E59866" opacity="0.6"/>'
        # safety helmet of the builder in him
        '<path d="M40,40 q26,-30 52,0 Z" fill="#F1C40F" %s/><path d="M36,40 l60,0" stroke="#B7950B" stroke-width="5" stroke-linecap="round"/>'
    ) % ((edge,) * 11)
    finger = (
        '<path d="M9,11 l34,9 l-10,9 l24,24 l-7,7 l-24,-24 l-9,10 Z" fill="#1B2631" opacity="0.25" transform="translate(3,3)"/>'
        '<path d="M6,6 l36,9 l-11,10 l24,24 l-8,8 l-24,-24 l-10,11 Z" fill="#F39C12" stroke="#7E5109" stroke-width="3" stroke-linejoin="round"/>'
        '<path d="M12,12 l22,6" stroke="#FAD7A0" stroke-width="3" stroke-linecap="round"/>'
    )
    return {'TutorialAdvisor': (128, 192, advisor), 'TutorialPointer': (64, 64, finger)}
