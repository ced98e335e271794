"""The interface kit: nine-sliced panels and popup backgrounds, the title ribbon, pill and round
buttons in every colour and state, the HUD's capsule, tabs, badges, progress bars, a tooltip and a
speech bubble. The widget kit in code draws every screen with these pictures.

The colours are read from the widget kit's palette (src/presentation/widgets/kit/Palette.h), so the
pictures and the screens built in code share one palette; every picture is drawn at twice its layout
size, and the nine-slice insets of each (in the picture's pixels) are listed in kit/nineslice.txt."""

import os
import re

from iso import Picture, shade, fmt, rgbhex

S = 2
HERE = os.path.dirname(os.path.abspath(__file__))
PALETTE_H = os.path.join(HERE, '..', '..', 'src', 'presentation', 'widgets', 'kit', 'Palette.h')


def read_palette(path=PALETTE_H):
    """Palette.h's roles as '#RRGGBB' (and their alpha): 'static constexpr engine::Color Name{r, g, b[, a]};'."""
    roles = {}
    pattern = re.compile(r'static constexpr engine::Color (\w+)\{([^}]*)\}')
    for name, values in pattern.findall(open(path).read()):
        numbers = [float(v.strip().rstrip('f')) for v in values.split(',')]
        alpha = numbers[3] if len(numbers) > 3 else 1.0
        roles[name] = (rgbhex(tuple(255 * x for x in numbers[:3])), alpha)
    return roles


PAL = read_palette()


def col(name):
    return PAL[name][0]


def rounded(pic, x, y, w, h, r, fill, stroke=None, width=0, extra=''):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(width)) if stroke else ''
    pic.raw('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s%s/>'
            % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fill, s, extra))


def gradient(pic, top, bottom, split=None):
    gid = pic.new_id('g')
    if split is None:
        stops = '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>' % (top, bottom)
    else:
        # a lighter top half over a darker bottom half, blended over a short band
        stops = ('<stop offset="0" stop-color="%s"/><stop offset="%s" stop-color="%s"/>'
                 '<stop offset="%s" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                 % (shade(top, 1.08), fmt(split - 0.04), top, fmt(split + 0.04), bottom, shade(bottom, 0.94)))
    pic.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (gid, stops))
    return 'url(#%s)' % gid


def shadow(pic, x, y, w, h, r, depth=4):
    rounded(pic, x, y + depth, w, h, r, col('OutlineInk'), extra=' opacity="0.28"')


# ---- panels

def panel(pic, w, h, fill, edge):
    shadow(pic, 2, 2, w - 4, h - 8, 14)
    rounded(pic, 2, 2, w - 4, h - 8, 14, gradient(pic, shade(fill, 1.03), shade(fill, 0.97)), edge, 3)
    # a fine inner line, as if the panel's edge were bevelled
    rounded(pic, 7, 7, w - 14, h - 18, 10, 'none', shade(fill, 0.86), 1.5)


def ribbon(pic, w, h):
    """A title ribbon: a band with folded, notched ends behind it."""
    base = col('Ribbon')
    edge = col('PanelEdge')
    dark = shade(base, 0.62)
    # the ends behind the band
    for side in (0, 1):
        x0 = 2 if side == 0 else w - 30
        notch = x0 + 8 if side == 0 else x0 + 20
        xs = (x0, x0 + 28) if side == 0 else (x0, x0 + 28)
        pic.raw('<polygon points="%s,%s %s,%s %s,%s %s,%s %s,%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (fmt(xs[0]), fmt(14), fmt(xs[1]), fmt(14), fmt(xs[1]), fmt(h - 6), fmt(xs[0]), fmt(h - 6),
                   fmt(notch), fmt((h + 8) / 2), dark, edge))
    band = gradient(pic, shade(base, 1.15), shade(base, 0.9), 0.5)
    rounded(pic, 16, 4, w - 32, h - 16, 6, band, edge, 3)
    rounded(pic, 22, 8, w - 44, (h - 16) * 0.3, 4, '#FFFFFF', extra=' opacity="0.28"')


# ---- buttons

def pill(pic, w, h, base, pressed):
    """A pill: lighter top half, a 2 px darker bottom edge under the face; pressed, 2 px lower, no edge."""
    edge = col('PanelEdge')
    r = (h - 8) / 2
    top = 4 if pressed else 2
    face_h = h - 8
    if not pressed:
        rounded(pic, 2, top + 4, w - 4, face_h, r, shade(base, 0.55), edge, 3)
    rounded(pic, 2, top, w - 4, face_h, r, gradient(pic, shade(base, 1.12), shade(base, 0.9), 0.5), edge, 3)
    rounded(pic, 10, top + 4, w - 20, face_h * 0.28, face_h * 0.14, '#FFFFFF', extra=' opacity="0.35"')


def round_button(pic, size, base, pressed):
    edge = col('PanelEdge')
    c = size / 2
    r = c - 4
    cy = c + (1 if pressed else -1)
    if not pressed:
        pic.raw('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (fmt(c), fmt(cy + 3), fmt(r), shade(base, 0.55), edge))
    fill = gradient(pic, shade(base, 1.12), shade(base, 0.9), 0.5)
    pic.raw('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (fmt(c), fmt(cy), fmt(r), fill, edge))
    pic.raw('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.33"/>' % (fmt(c), fmt(cy - r * 0.45), fmt(r * 0.6), fmt(r * 0.28)))


def cross(pic, size):
    c = size / 2
    d = size * 0.17
    path = 'M%s,%s L%s,%s M%s,%s L%s,%s' % (fmt(c - d), fmt(c - d - 1), fmt(c + d), fmt(c + d - 1), fmt(c + d), fmt(c - d - 1), fmt(c - d), fmt(c + d - 1))
    pic.raw('<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (path, col('OutlineInk'), fmt(size * 0.16)))
    pic.raw('<path d="%s" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round"/>' % (path, fmt(size * 0.1)))


# ---- the HUD, tabs, badges, bars, tips

def capsule(pic, w, h):
    base, alpha = PAL['HudCapsule']
    r = h / 2 - 2
    rounded(pic, 2, 2, w - 4, h - 4, r, base, shade(base, 0.6), 2.5, ' fill-opacity="%s"' % fmt(alpha))
    rounded(pic, 8, 5, w - 16, (h - 4) * 0.3, r * 0.5, '#FFFFFF', extra=' opacity="0.10"')


def tab(pic, w, h, selected):
    """A tab: rounded top corners only; the selected one in the panel's fill, open at the bottom so it
    joins the panel, the others darker and closed."""
    edge = col('PanelEdge')
    fill = col('CreamPanel') if selected else col('TabBack')
    r = 12
    bottom = h if selected else h - 2
    d = 'M2,%s L2,%s Q2,2 %s,2 L%s,2 Q%s,2 %s,%s L%s,%s' % (fmt(bottom), fmt(2 + r), fmt(2 + r), fmt(w - 2 - r), fmt(w - 2), fmt(w - 2), fmt(2 + r), fmt(w - 2), fmt(bottom))
    pic.raw('<path d="%s Z" fill="%s"/>' % (d, fill))
    pic.raw('<path d="%s%s" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, '' if selected else ' Z', edge))
    if selected:
        rounded(pic, 8, 6, w - 16, h * 0.22, 6, '#FFFFFF', extra=' opacity="0.4"')


def badge(pic, size):
    c = size / 2
    pic.raw('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.3"/>' % (fmt(c), fmt(c + 2), fmt(c - 2), col('OutlineInk')))
    pic.raw('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#FFFFFF" stroke-width="3"/>' % (fmt(c), fmt(c - 1), fmt(c - 3.5), gradient(pic, shade(col('BadgeRed'), 1.15), shade(col('BadgeRed'), 0.9))))


def bar(pic, w, h, fill, track=False):
    r = h / 2 - 1
    if track:
        base, alpha = PAL['BarTrack']
        rounded(pic, 1, 1, w - 2, h - 2, r, base, col('PanelEdge'), 2, ' fill-opacity="%s"' % fmt(alpha))
        return
    rounded(pic, 1, 1, w - 2, h - 2, r, gradient(pic, shade(fill, 1.1), shade(fill, 0.88), 0.5), shade(fill, 0.55), 2)
    rounded(pic, 5, 3, w - 10, (h - 2) * 0.3, (h - 2) * 0.15, '#FFFFFF', extra=' opacity="0.35"')


def tooltip(pic, w, h):
    shadow(pic, 2, 2, w - 4, h - 6, 10, 3)
    rounded(pic, 2, 2, w - 4, h - 6, 10, col('TipBack'), col('PanelEdge'), 2.5)


def bubble(pic, w, h):
    """A speech bubble with its tail at the bottom left (inside the corner the nine-slice keeps)."""
    edge = col('PanelEdge')
    body_h = h - 18
    d = ('M14,2 L%s,2 Q%s,2 %s,14 L%s,%s Q%s,%s %s,%s L34,%s L14,%s L20,%s L14,%s Q2,%s 2,%s L2,14 Q2,2 14,2 Z'
         % (fmt(w - 14), fmt(w - 2), fmt(w - 2), fmt(w - 2), fmt(body_h - 12), fmt(w - 2), fmt(body_h), fmt(w - 14), fmt(body_h),
            fmt(body_h), fmt(h - 2), fmt(body_h), fmt(body_h), fmt(body_h), fmt(body_h - 12)))
    pic.raw('<path d="%s" fill="#FFFFFF" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, edge))


def reward_glow(pic, size):
    """The light behind an item of a reward row: a warm radial glow with soft rays."""
    import math
    c = size / 2
    gid = pic.new_id('r')
    gold = col('Gold')
    pic.defs.append('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.95"/>'
                    '<stop offset="0.35" stop-color="%s" stop-opacity="0.7"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
                    '</radialGradient>' % (gid, shade(gold, 1.25), gold))
    for k in range(12):
        a = k * math.pi / 6
        da = math.pi / 24
        x1, y1 = c + c * math.cos(a - da), c + c * math.sin(a - da)
        x2, y2 = c + c * math.cos(a + da), c + c * math.sin(a + da)
        pic.raw('<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s" opacity="0.22"/>'
                % (fmt(c), fmt(c), fmt(x1), fmt(y1), fmt(x2), fmt(y2), shade(gold, 1.3)))
    pic.raw('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (fmt(c), fmt(c), fmt(c), gid))


def label_new(pic, w, h):
    """The tag on a building the new level unlocks for the first time (the game writes the word)."""
    red = col('BadgeRed')
    rounded(pic, 2, 4, w - 4, h - 6, (h - 6) / 2, col('OutlineInk'), extra=' opacity="0.28"')
    rounded(pic, 2, 2, w - 4, h - 6, (h - 6) / 2, gradient(pic, shade(red, 1.15), shade(red, 0.9), 0.5), '#FFFFFF', 2.5)
    rounded(pic, 8, 5, w - 16, (h - 6) * 0.28, (h - 6) * 0.14, '#FFFFFF', extra=' opacity="0.35"')


# ---- the kit's pictures and their insets (layout pixels; the list holds picture pixels)

# White is the face a button tints itself (the social sign-in changes its colour with its state).
BUTTON_COLOURS = ['Green', 'Gold', 'Red', 'Blue', 'ConversionGreen', 'White']


def pictures():
    """(name, width, height, draw, insets or None) for every picture of the kit."""
    items = [
        ('panel', 96, 96, lambda p: panel(p, 96, 96, col('CreamPanel'), col('PanelEdge')), (24, 24, 24, 30)),
        ('row', 64, 64, lambda p: rounded(p, 2, 2, 60, 60, 10, col('RowBack'), shade(col('RowBack'), 0.78), 2), (16, 16, 16, 16)),
        ('row_locked', 64, 64, lambda p: rounded(p, 2, 2, 60, 60, 10, col('LockedRowBack'), shade(col('LockedRowBack'), 0.78), 2), (16, 16, 16, 16)),
        ('ribbon', 160, 60, lambda p: ribbon(p, 160, 60), (44, 22, 44, 26)),
        ('capsule', 96, 48, lambda p: capsule(p, 96, 48), (24, 22, 24, 22)),
        ('tab', 96, 56, lambda p: tab(p, 96, 56, False), (18, 18, 18, 12)),
        ('tab_selected', 96, 56, lambda p: tab(p, 96, 56, True), (18, 18, 18, 12)),
        ('badge', 40, 40, lambda p: badge(p, 40), None),
        ('bar_track', 48, 20, lambda p: bar(p, 48, 20, None, True), (10, 9, 10, 9)),
        ('tooltip', 64, 48, lambda p: tooltip(p, 64, 48), (14, 14, 14, 16)),
        ('bubble', 96, 80, lambda p: bubble(p, 96, 80), (40, 18, 18, 32)),
        ('reward_glow', 128, 128, lambda p: reward_glow(p, 128), None),
        ('label_new', 64, 32, lambda p: label_new(p, 64, 32), (14, 12, 14, 12)),
    ]
    for role in ('Green', 'LevelFill', 'CityFill', 'Gold'):
        items.append(('bar_fill_%s' % role.lower(), 48, 20, lambda p, c=col(role): bar(p, 48, 20, c), (10, 9, 10, 9)))
    for role in BUTTON_COLOURS + ['Grey']:
        name = role.lower()
        for pressed in (False, True):
            if role == 'Grey' and pressed:
                continue  # a disabled button is never pressed
            state = 'pressed' if pressed else 'normal'
            items.append(('pill_%s_%s' % (name, state), 96, 64, lambda p, c=col(role), q=pressed: pill(p, 96, 64, c, q), (28, 22, 28, 28)))
            items.append(('round_%s_%s' % (name, state), 64, 64, lambda p, c=col(role), q=pressed: round_button(p, 64, c, q), None))
    items.append(('close', 64, 64, lambda p: (round_button(p, 64, col('Red'), False), cross(p, 64)), None))
    items.append(('close_pressed', 64, 64, lambda p: (round_button(p, 64, col('Red'), True), cross(p, 64)), None))
    return items


def make(out):
    nine = ['# Nine-slice insets of the kit pictures: file, left, top, right, bottom (px of the picture).']
    for name, w, h, draw, insets in pictures():
        pic = Picture()
        draw(pic)
        out.free(pic, 'kit/%s.png' % name, w, h, 0, 0, (w / 2, h / 2), S)
        if insets:
            nine.append('%s %d %d %d %d' % ((name,) + tuple(S * x for x in insets)))
    with open(os.path.join(out.root, 'kit', 'nineslice.txt'), 'w') as f:
        f.write('\n'.join(nine) + '\n')
