"""The shop's pictures: the icons of its eight tabs, the gold and cash frames its packs stand in, six
gold and six cash pack pictures (the later the pack, the larger the pile), the four value badges, the
sale tag of a tab, the rays behind a sale pack or a landmark, the owned checkmark, the platinum
chest's sparkles and building, the small pictures drifting behind the chest contents and that popup's
two backgrounds. Lit from the upper left like the rest of the interface, in the palette's colours;
pivots in the middle."""

import math

from iso import Picture, mix, shade
import palette as P

TAB = 64
PACK = (200, 170)
BADGE = 96
FRAME = (125, 200)
DRIFT = 40
CASH_GREEN = '#58B368'
CASH_DARK = '#2E7D43'
SILVER = '#AAB7B8'


def _coin(pic, cx, cy, r, face=P.GOLD, edge='#B7950B'):
    pic.raw('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="2"/>'
            % (cx, cy + r * 0.18, r, r * 0.42, shade(face, 0.8), edge))
    pic.raw('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="2"/>'
            % (cx, cy, r, r * 0.42, face, edge))
    pic.raw('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-opacity="0.7" stroke-width="1.5"/>'
            % (cx, cy, r * 0.6, r * 0.24, P.WHITE))


def _note(pic, x, y, w, h):
    pic.raw('<rect x="%g" y="%g" width="%g" height="%g" rx="3" fill="%s" stroke="%s" stroke-width="2"/>'
            % (x, y, w, h, CASH_GREEN, CASH_DARK))
    pic.raw('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="1.5"/>'
            % (x + w / 2, y + h / 2, h * 0.32, h * 0.32, mix(CASH_GREEN, P.WHITE, 0.45), CASH_DARK))
    pic.raw('<rect x="%g" y="%g" width="%g" height="%g" fill="%s" fill-opacity="0.8"/>'
            % (x + w * 0.1, y + h * 0.38, w * 0.08, h * 0.24, mix(CASH_GREEN, P.WHITE, 0.3)))


def gold_pack(n):
    """Piles of coins: the n-th pack has more and higher piles."""
    pic = Picture()
    w, h = PACK
    piles = [(100, 0), (66, 8), (134, 8), (40, 18), (160, 18), (100, 26)][:n]
    height = 3 + 2 * n
    if n >= 5:
        # an open chest of gold behind the biggest packs
        pic.raw('<rect x="58" y="44" width="84" height="40" rx="4" fill="%s" stroke="#6E4B2A" stroke-width="3"/>' % P.WOOD)
        pic.raw('<path d="M 58,46 Q 100,8 142,46 Z" fill="%s" stroke="#6E4B2A" stroke-width="3"/>' % shade(P.WOOD, 1.15))
        pic.raw('<ellipse cx="100" cy="46" rx="38" ry="8" fill="%s"/>' % P.GOLD)
    for k, (x, dy) in enumerate(sorted(piles, key=lambda p: p[1])):
        coins = max(2, height - k)
        for c in range(coins):
            _coin(pic, x, h - 34 - dy - c * 9 + 18, 24)
    return pic


def cash_pack(n):
    """Stacks of notes: the n-th pack has more and higher stacks."""
    pic = Picture()
    w, h = PACK
    stacks = [(100, 0), (62, 10), (138, 10), (40, 22), (160, 22), (100, 30)][:n]
    for k, (x, dy) in enumerate(sorted(stacks, key=lambda s: s[1])):
        notes = 3 + n - min(k, n - 1)
        for c in range(notes):
            _note(pic, x - 34, h - 40 - dy - c * 7 + 10, 68, 30)
        # the paper band round the stack
        pic.raw('<rect x="%g" y="%g" width="12" height="%g" fill="%s" stroke="#B9925A" stroke-width="1.5"/>'
                % (x - 6, h - 40 - dy - (notes - 1) * 7 + 10, (notes - 1) * 7 + 30, P.CREAM))
    return pic


def frame(colour, light):
    pic = Picture()
    w, h = FRAME
    pic.raw('<rect x="3" y="3" width="%g" height="%g" rx="14" fill="%s" stroke="%s" stroke-width="5"/>'
            % (w - 6, h - 6, mix(light, P.WHITE, 0.55), colour))
    pic.raw('<rect x="10" y="10" width="%g" height="%g" rx="9" fill="none" stroke="%s" stroke-opacity="0.6" stroke-width="2"/>'
            % (w - 20, h - 20, P.WHITE))
    return pic


def badge(colour, edge):
    pic = Picture()
    c = BADGE / 2
    pts = []
    for k in range(32):
        r = c - 2 if k % 2 == 0 else c - 9
        a = math.radians(k * 360 / 32)
        pts.append('%g,%g' % (c + math.cos(a) * r, c + math.sin(a) * r))
    pic.raw('<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            % (' '.join(pts), colour, edge))
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-opacity="0.6" stroke-width="2"/>'
            % (c, c, c - 16, mix(colour, P.WHITE, 0.2), P.WHITE))
    return pic


def sale_tag():
    pic = Picture()
    pic.raw('<path d="M 4,6 H 50 L 60,16 L 50,26 H 4 Z" fill="%s" stroke="#7B241C" stroke-width="2.5" stroke-linejoin="round"/>'
            % P.ROOF_RED)
    pic.raw('<circle cx="50" cy="16" r="3" fill="%s"/>' % P.WHITE)
    # a percent sign
    pic.raw('<path d="M 20,22 L 34,10" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % P.WHITE)
    pic.raw('<circle cx="20" cy="12" r="3" fill="%s"/><circle cx="34" cy="20" r="3" fill="%s"/>' % (P.WHITE, P.WHITE))
    return pic


def rays(size=230):
    pic = Picture()
    c = size / 2
    pic.defs.append('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0" stop-color="#FFF7C2" stop-opacity="0.9"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % P.YELLOW)
    for k in range(16):
        a0 = math.radians(k * 22.5 - 4)
        a1 = math.radians(k * 22.5 + 4)
        pic.raw('<path d="M %g,%g L %g,%g L %g,%g Z" fill="url(#glow)"/>'
                % (c, c, c + math.cos(a0) * c, c + math.sin(a0) * c, c + math.cos(a1) * c, c + math.sin(a1) * c))
    return pic


def checkmark():
    pic = Picture()
    pic.raw('<circle cx="24" cy="24" r="21" fill="%s" stroke="%s" stroke-width="3"/>' % (P.GRASS, P.GRASS_DARK))
    pic.raw('<path d="M 13,25 L 21,33 L 36,15" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % P.WHITE)
    return pic


def sparkles():
    pic = Picture()
    for cx, cy, r in ((40, 40, 14), (180, 60, 10), (60, 150, 9), (170, 150, 13), (110, 24, 8)):
        pts = []
        for k in range(8):
            rr = r if k % 2 == 0 else r * 0.3
            a = math.radians(-90 + k * 45)
            pts.append('%g,%g' % (cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        pic.raw('<polygon points="%s" fill="%s" fill-opacity="0.9"/>' % (' '.join(pts), '#D6EAF8'))
    return pic


def chest_building():
    """The landmark a platinum chest may hold: a domed tower on a plinth."""
    pic = Picture()
    pic.raw('<rect x="40" y="120" width="90" height="20" rx="3" fill="%s" stroke="#7F7F7F" stroke-width="2"/>' % P.STONE)
    pic.raw('<rect x="60" y="60" width="50" height="62" fill="%s" stroke="#B9925A" stroke-width="2"/>' % P.WALL)
    pic.raw('<path d="M 56,62 Q 85,10 114,62 Z" fill="%s" stroke="#1F618D" stroke-width="2"/>' % P.ROOF_BLUE)
    for x in (68, 92):
        pic.raw('<rect x="%d" y="78" width="10" height="22" rx="5" fill="%s"/>' % (x, P.GLASS))
    pic.raw('<path d="M 85,18 V 6" stroke="%s" stroke-width="3"/>' % P.GOLD)
    return pic


def tab_icon(kind):
    pic = Picture()
    if kind == 'Gold':
        for k, (x, y) in enumerate(((24, 42), (40, 42), (32, 30))):
            _coin(pic, x, y, 13)
    elif kind == 'Cash':
        for k in range(3):
            _note(pic, 10, 38 - k * 8, 44, 20)
    elif kind == 'Chests':
        pic.raw('<rect x="10" y="28" width="44" height="26" rx="3" fill="%s" stroke="#6E4B2A" stroke-width="3"/>' % P.WOOD)
        pic.raw('<path d="M 10,30 Q 32,8 54,30 Z" fill="%s" stroke="#6E4B2A" stroke-width="3"/>' % shade(P.WOOD, 1.15))
        pic.raw('<rect x="28" y="28" width="8" height="12" rx="2" fill="%s" stroke="#B7950B" stroke-width="2"/>' % P.GOLD)
    elif kind == 'Residential':
        pic.raw('<rect x="16" y="30" width="32" height="24" fill="%s" stroke="#B9925A" stroke-width="2.5"/>' % P.WALL)
        pic.raw('<path d="M 10,32 L 32,12 L 54,32 Z" fill="%s" stroke="#7B241C" stroke-width="2.5" stroke-linejoin="round"/>' % P.ROOF_RED)
        pic.raw('<rect x="28" y="40" width="8" height="14" fill="%s"/>' % P.WOOD)
    elif kind == 'Commercial':
        pic.raw('<rect x="12" y="26" width="40" height="28" fill="%s" stroke="#B9925A" stroke-width="2.5"/>' % P.WALL)
        for k in range(4):
            pic.raw('<rect x="%d" y="18" width="10" height="10" fill="%s"/>' % (12 + k * 10, P.ROOF_TEAL if k % 2 else P.WHITE))
        pic.raw('<rect x="18" y="34" width="28" height="12" fill="%s"/>' % P.GLASS)
    elif kind == 'Community':
        pic.raw('<path d="M 32,54 C 8,38 10,16 24,16 C 30,16 32,22 32,22 C 32,22 34,16 40,16 C 54,16 56,38 32,54 Z" '
                'fill="%s" stroke="#922B21" stroke-width="2.5"/>' % P.PINK)
    elif kind == 'Decorations':
        pic.raw('<rect x="29" y="36" width="6" height="18" fill="%s"/>' % P.TRUNK)
        pic.raw('<circle cx="32" cy="28" r="16" fill="%s" stroke="%s" stroke-width="2.5"/>' % (P.LEAF, P.PINE))
        pic.raw('<circle cx="26" cy="24" r="3" fill="%s"/><circle cx="38" cy="30" r="3" fill="%s"/>' % (P.PINK, P.YELLOW))
    elif kind == 'Landmarks':
        pic.raw('<rect x="14" y="48" width="36" height="8" fill="%s" stroke="#7F7F7F" stroke-width="2"/>' % P.STONE)
        pic.raw('<path d="M 24,48 L 28,14 L 36,14 L 40,48 Z" fill="%s" stroke="#7F7F7F" stroke-width="2.5"/>' % P.STONE)
        pic.raw('<path d="M 28,14 L 32,6 L 36,14 Z" fill="%s"/>' % P.GOLD)
    return pic


def drift(kind):
    pic = Picture()
    c = DRIFT / 2
    if kind == 'Gold':
        _coin(pic, c, c, 15)
    elif kind == 'Cash':
        _note(pic, 4, 10, 32, 18)
    else:  # a boost: an upward arrow
        pic.raw('<path d="M 20,4 L 34,20 H 26 V 36 H 14 V 20 H 6 Z" fill="%s" stroke="#A04000" stroke-width="2.5" '
                'stroke-linejoin="round"/>' % P.ORANGE)
    return pic


def contents_background(colour, light):
    pic = Picture()
    w, h = 200, 200
    pic.defs.append('<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></linearGradient>' % (light, colour))
    pic.raw('<rect x="2" y="2" width="%g" height="%g" rx="16" fill="url(#bg)" stroke="%s" stroke-width="4"/>'
            % (w - 4, h - 4, shade(colour, 0.7)))
    return pic


def make(out):
    for kind in ('Gold', 'Cash', 'Chests', 'Residential', 'Commercial', 'Community', 'Decorations', 'Landmarks'):
        out.free(tab_icon(kind), 'shop/Tab%s.png' % kind, TAB, TAB, 0, 0, (TAB // 2, TAB // 2))
    for n in range(1, 7):
        out.free(gold_pack(n), 'shop/packs/gold%d.png' % n, PACK[0], PACK[1], 0, 0, (PACK[0] // 2, PACK[1] // 2))
        out.free(cash_pack(n), 'shop/packs/cash%d.png' % n, PACK[0], PACK[1], 0, 0, (PACK[0] // 2, PACK[1] // 2))
    out.free(frame('#B7950B', P.GOLD), 'shop/FrameGold.png', FRAME[0], FRAME[1], 0, 0, (FRAME[0] // 2, FRAME[1] // 2))
    out.free(frame(CASH_DARK, CASH_GREEN), 'shop/FrameCash.png', FRAME[0], FRAME[1], 0, 0, (FRAME[0] // 2, FRAME[1] // 2))
    # the later the badge, the warmer its colour
    for n, (colour, edge) in enumerate((('#5DADE2', '#1F618D'), ('#58B368', '#2E7D43'), (P.ORANGE, '#A04000'),
                                        (P.ROOF_RED, '#7B241C')), 1):
        out.free(badge(colour, edge), 'shop/ValueBadge%d.png' % n, BADGE, BADGE, 0, 0, (BADGE // 2, BADGE // 2))
    out.free(sale_tag(), 'shop/SaleTag.png', 64, 32, 0, 0, (32, 16))
    out.free(rays(), 'shop/Rays.png', 230, 230, 0, 0, (115, 115))
    out.free(checkmark(), 'shop/Checkmark.png', 48, 48, 0, 0, (24, 24))
    out.free(sparkles(), 'shop/Sparkles.png', 220, 180, 0, 0, (110, 90))
    out.free(chest_building(), 'shop/ChestBuilding.png', 170, 150, 0, 0, (85, 75))
    for kind in ('Gold', 'Cash', 'Boost'):
        out.free(drift(kind), 'shop/Drift%s.png' % kind, DRIFT, DRIFT, 0, 0, (DRIFT // 2, DRIFT // 2))
    out.free(contents_background('#7F8C8D', '#D5D8DC'), 'shop/ContentsSilver.png', 200, 200, 0, 0, (100, 100))
    out.free(contents_background('#B9770E', '#F9E79F'), 'shop/ContentsGold.png', 200, 200, 0, 0, (100, 100))
