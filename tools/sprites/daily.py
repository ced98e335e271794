"""The daily rewards: a day's card in the colour set of each currency a day can pay (cash, gold,
experience, silver and gold keys, tokens; the same sets as the wheel's), the rays glowing behind
today's card, the tick on a collected day, the ribbon over today's card, the round badge that
tells the reward was doubled, and the small coin that drifts behind the collect popup's amount.
Lit from the upper left like the rest of the interface, in the palette's colours; pivots in the
middle."""

import math

from iso import Picture, mix
import palette as P

CARD = (150, 196)
RAYS = 260
CHECK = 64
RIBBON = (170, 48)
BADGE = 112
SPARK = 40

SETS = [
    ('Cash', P.GRASS, P.GRASS_DARK),
    ('Gold', P.GOLD, '#B7950B'),
    ('XP', '#3498DB', '#1F618D'),
    ('SilverKey', '#AAB7B8', '#6C7A7B'),
    ('GoldKey', P.ORANGE, '#A04000'),
    ('Token', P.ROOF_PURPLE, '#5B2C6F'),
]


def card(base, edge):
    pic = Picture()
    w, h = CARD
    pic.defs.append('<linearGradient id="face" x1="0" y1="0" x2="0.4" y2="1">'
                    '<stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></linearGradient>' % (mix(base, P.WHITE, 0.45), base, mix(base, edge, 0.5)))
    pic.raw('<rect x="3" y="3" width="%g" height="%g" rx="18" fill="url(#face)" stroke="%s" stroke-width="4"/>'
            % (w - 6, h - 6, edge))
    # the lighter field the currency's icon sits on
    pic.raw('<rect x="14" y="40" width="%g" height="%g" rx="12" fill="%s" fill-opacity="0.55"/>'
            % (w - 28, h - 92, P.CREAM))
    # a gloss along the top edge
    pic.raw('<path d="M 20,10 H %g" stroke="%s" stroke-opacity="0.6" stroke-width="4" stroke-linecap="round"/>'
            % (w - 20, P.WHITE))
    return pic


def rays():
    pic = Picture()
    c = RAYS / 2
    pic.defs.append('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0" stop-color="#FFF7C2" stop-opacity="0.95"/>'
                    '<stop offset="0.6" stop-color="%s" stop-opacity="0.45"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (P.YELLOW, P.YELLOW))
    for k in range(12):
        a0 = math.radians(k * 30 - 6)
        a1 = math.radians(k * 30 + 6)
        pic.raw('<path d="M %g,%g L %g,%g L %g,%g Z" fill="url(#glow)"/>'
                % (c, c, c + math.cos(a0) * c, c + math.sin(a0) * c, c + math.cos(a1) * c, c + math.sin(a1) * c))
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="url(#glow)"/>' % (c, c, c * 0.55))
    return pic


def check():
    pic = Picture()
    c = CHECK / 2
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="3"/>' % (c, c, c - 3, P.GRASS, P.GRASS_DARK))
    pic.raw('<path d="M 17,33 L 28,44 L 48,21" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % P.WHITE)
    return pic


def ribbon():
    pic = Picture()
    w, h = RIBBON
    d = 'M 4,8 H %g L %g,%g L %g,%g H 4 L 16,%g Z' % (w - 4, w - 16, h / 2, w - 4, h - 8, h / 2)
    pic.raw('<path d="%s" fill="%s" stroke="#7B241C" stroke-width="3" stroke-linejoin="round"/>' % (d, P.ROOF_RED))
    pic.raw('<path d="M 22,14 H %g" stroke="%s" stroke-opacity="0.45" stroke-width="3" stroke-linecap="round"/>'
            % (w - 22, P.WHITE))
    return pic


def badge():
    pic = Picture()
    c = BADGE / 2
    pts = []
    for k in range(24):
        r = c - 2 if k % 2 == 0 else c - 12
        a = math.radians(k * 15)
        pts.append('%g,%g' % (c + math.cos(a) * r, c + math.sin(a) * r))
    pic.raw('<polygon points="%s" fill="%s" stroke="#A04000" stroke-width="3" stroke-linejoin="round"/>'
            % (' '.join(pts), P.ORANGE))
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="3"/>'
            % (c, c, c - 20, mix(P.ORANGE, P.YELLOW, 0.5), P.WHITE))
    return pic


def spark():
    pic = Picture()
    c = SPARK / 2
    pts = []
    for k in range(8):
        r = c - 1 if k % 2 == 0 else c * 0.35
        a = math.radians(-90 + k * 45)
        pts.append('%g,%g' % (c + math.cos(a) * r, c + math.sin(a) * r))
    pic.raw('<polygon points="%s" fill="%s" fill-opacity="0.85"/>' % (' '.join(pts), P.WHITE))
    return pic


def make(out):
    for name, base, edge in SETS:
        out.free(card(base, edge), 'daily/card_%s.png' % name, CARD[0], CARD[1], 0, 0, (CARD[0] // 2, CARD[1] // 2))
    out.free(rays(), 'daily/rays.png', RAYS, RAYS, 0, 0, (RAYS // 2, RAYS // 2))
    out.free(check(), 'daily/check.png', CHECK, CHECK, 0, 0, (CHECK // 2, CHECK // 2))
    out.free(ribbon(), 'daily/ribbon.png', RIBBON[0], RIBBON[1], 0, 0, (RIBBON[0] // 2, RIBBON[1] // 2))
    out.free(badge(), 'daily/badge.png', BADGE, BADGE, 0, 0, (BADGE // 2, BADGE // 2))
    out.free(spark(), 'daily/spark.png', SPARK, SPARK, 0, 0, (SPARK // 2, SPARK // 2))
