"""The pictures of single particles: a four-pointed sparkle and a soft glow (white, so the game tints
them per effect), a puff of dust and a leaf for scenery that is cleared, a gold coin and a cash coin
for the fountains. Small square pictures with the pivot in the middle, lit from the upper left
like everything else, in the palette's colours."""

import math

from iso import Picture, shade, outline, fmt
import palette as P

SIZE = 64


def sparkle():
    pic = Picture()
    c = SIZE / 2
    pic.defs.append('<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.85"/>'
                    '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    pic.ellipse2d(c, c, c * 0.55, c * 0.55, 'url(#halo)')
    # four long thin points, then a short diagonal cross
    long_r, short_r, waist = c * 0.96, c * 0.5, c * 0.13
    pts = []
    for k in range(8):
        a = math.radians(k * 45 - 90)
        r = long_r if k % 2 == 0 else short_r * 0.55
        pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
        a2 = math.radians(k * 45 - 90 + 22.5)
        pts.append((c + math.cos(a2) * waist, c + math.sin(a2) * waist))
    pic.poly2d(pts, '#FFFFFF')
    return pic


def glow():
    pic = Picture()
    c = SIZE / 2
    pic.defs.append('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
                    '<stop offset="0.35" stop-color="#FFFFFF" stop-opacity="0.6"/>'
                    '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    pic.ellipse2d(c, c, c, c, 'url(#glow)')
    return pic


def dust():
    pic = Picture()
    pic.defs_blur(2.5)
    c = SIZE / 2
    # three soft overlapping puffs, lighter toward the upper left
    for dx, dy, r, f in ((-6, 4, 17, 0.86), (7, 5, 15, 0.8), (0, -6, 18, 1.0)):
        pic.raw('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.9" filter="url(#blur2_5)"/>'
                % (fmt(c + dx), fmt(c + dy), fmt(r), shade(P.CREAM, f)))
    pic.ellipse2d(c - 6, c - 10, 7, 5, P.WHITE, None, extra=' opacity="0.55"')
    return pic


def leaf():
    pic = Picture()
    c = SIZE / 2
    d = ('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z'
         % (fmt(c), fmt(6), fmt(c + 20), fmt(16), fmt(c + 16), fmt(44), fmt(c), fmt(58),
            fmt(c - 16), fmt(44), fmt(c - 20), fmt(16), fmt(c), fmt(6)))
    pic.path2d(d, P.LEAF, outline(P.LEAF))
    pic.line((c, 12), (c, 54), shade(P.LEAF, 0.7), 2)
    pic.path2d('M%s,%s C%s,%s %s,%s %s,%s' % (fmt(c - 4), fmt(20), fmt(c - 12), fmt(14), fmt(c - 14), fmt(22),
                                             fmt(c - 8), fmt(34)), 'none', shade(P.LEAF, 1.3), 3)
    return pic


def coin(color, mark):
    pic = Picture()
    c = SIZE / 2
    rim = shade(color, 0.72)
    pic.ellipse2d(c + 1.5, c + 2, 26, 26, rim, None)
    pic.ball(c, c, 26, color)
    pic.ellipse2d(c, c, 18, 18, 'none', shade(color, 0.8), 2.5)
    if mark == 'star':
        pts = []
        for k in range(10):
            a = math.radians(k * 36 - 90)
            r = 11 if k % 2 == 0 else 4.6
            pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
        pic.poly2d(pts, shade(color, 1.25), shade(color, 0.75), 1.5)
    else:
        # a banknote's band across the cash coin
        pic.poly2d([(c - 11, c - 5), (c + 11, c - 5), (c + 11, c + 5), (c - 11, c + 5)], shade(color, 1.3),
                   shade(color, 0.7), 1.5)
        pic.ellipse2d(c, c, 3.2, 3.2, shade(color, 0.7), None)
    pic.ellipse2d(c - 9, c - 11, 6, 3.5, P.WHITE, None, extra=' opacity="0.7"')
    return pic


def make(out):
    half = (SIZE // 2, SIZE // 2)
    out.free(sparkle(), 'particles/sparkle.png', SIZE, SIZE, 0, 0, half)
    out.free(glow(), 'particles/glow.png', SIZE, SIZE, 0, 0, half)
    out.free(dust(), 'particles/dust.png', SIZE, SIZE, 0, 0, half)
    out.free(leaf(), 'particles/leaf.png', SIZE, SIZE, 0, 0, half)
    out.free(coin(P.GOLD, 'star'), 'particles/coin_gold.png', SIZE, SIZE, 0, 0, half)
    out.free(coin(P.GRASS, 'band'), 'particles/coin_cash.png', SIZE, SIZE, 0, 0, half)
