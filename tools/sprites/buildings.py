"""Buildings: the first picture of every building kind of the configuration, drawn to its footprint,
and a construction picture (scaffold and crane over the footprint) for each.

Kinds read apart by shape and colour: houses have pitched roofs, doors and gardens; shops have
awnings, shop windows and signs; community buildings open space, flags, a bell or a lamp; decorations
stay on one cell and low; landmarks are tall, stone and gold. A kind without a drawer of its own gets
the generic picture of its type, drawn to its footprint.
"""

import math

from iso import Picture, Rand, project, shade, fmt
import palette as P
import tiles as T


# ---- shared pieces

# Called after a lot is laid and before the building stands on it: a later level's things behind it.
LOT_HOOK = []


def lot(pic, w, h, color, inset=0.06, z=4, stroke=True):
    pic.shadow([(inset, inset), (w - inset, inset), (w - inset, h - inset), (inset, h - inset)], 0, 0.18, 4)
    pic.box(inset, inset, w - inset, h - inset, 0, z, color, stroke=stroke)
    for hook in LOT_HOOK:
        hook(pic)


def awning(pic, u0, u1, v, z, depth, colors, drop=18, valance=8):
    """A striped awning on the wall at v (lower left), sloping out and down."""
    n = max(2, int(round((u1 - u0) / 0.12)))
    for i in range(n):
        a0 = u0 + (u1 - u0) * i / n
        a1 = u0 + (u1 - u0) * (i + 1) / n
        c = colors[i % len(colors)]
        pic.face([(a0, v, z), (a1, v, z), (a1, v + depth, z - drop), (a0, v + depth, z - drop)], c, 0.95, width=1.4)
        pic.face([(a0, v + depth, z - drop), (a1, v + depth, z - drop), (a1, v + depth, z - drop - valance),
                  ((a0 + a1) / 2, v + depth, z - drop - valance - 4), (a0, v + depth, z - drop - valance)], c, 0.8, width=1.4)


def awning_u(pic, v0, v1, u, z, depth, colors, drop=18, valance=8):
    """The same on the wall at u (lower right)."""
    n = max(2, int(round((v1 - v0) / 0.12)))
    for i in range(n):
        a0 = v0 + (v1 - v0) * i / n
        a1 = v0 + (v1 - v0) * (i + 1) / n
        c = colors[i % len(colors)]
        pic.face([(u, a0, z), (u, a1, z), (u + depth, a1, z - drop), (u + depth, a0, z - drop)], c, 0.85, width=1.4)
        pic.face([(u + depth, a1, z - drop), (u + depth, a0, z - drop), (u + depth, a0, z - drop - valance),
                  (u + depth, (a0 + a1) / 2, z - drop - valance - 4), (u + depth, a1, z - drop - valance)], c, 0.6, width=1.4)


def window_row(pic, axis, fixed, a0, a1, count, z0, z1, frame=P.WHITE, glass=P.GLASS, fill=0.55):
    step = (a1 - a0) / count
    for i in range(count):
        c = a0 + step * (i + 0.5)
        half = step * fill / 2
        pic.window(axis, fixed, c - half, c + half, z0, z1, frame, glass)


def fence(pic, w, h, color=P.WHITE, z=22, gap=None):
    """A picket fence along the two front edges of the lot (v = h and u = w)."""
    e = 0.1
    posts_v = [e + i * 0.16 for i in range(int((w - 2 * e) / 0.16) + 1)]
    posts_u = [e + i * 0.16 for i in range(int((h - 2 * e) / 0.16) + 1)]
    for u in posts_v:
        if gap and gap[0] <= u <= gap[1]:
            continue
        pic.box(u - 0.02, h - e - 0.02, u + 0.02, h - e + 0.02, 4, z, color)
    for v in posts_u:
        pic.box(w - e - 0.02, v - 0.02, w - e + 0.02, v + 0.02, 4, z, color)
    pic.line((e, h - e, z - 6), (gap[0] if gap else w - e, h - e, z - 6), shade(color, 0.8), 3)
    if gap:
        pic.line((gap[1], h - e, z - 6), (w - e, h - e, z - 6), shade(color, 0.8), 3)
    pic.line((w - e, e, z - 6), (w - e, h - e, z - 6), shade(color, 0.7), 3)


def chimney(pic, u, v, z0, z1, color=P.BRICK, smoke=False):
    pic.box(u - 0.07, v - 0.07, u + 0.07, v + 0.07, z0, z1, color)
    pic.box(u - 0.085, v - 0.085, u + 0.085, v + 0.085, z1, z1 + 5, shade(color, 0.8))
    if smoke:
        x, y = project(u, v, z1 + 14)
        for k, (dx, dy, r) in enumerate([(0, 0, 7), (8, -14, 9), (18, -30, 11)]):
            pic.ellipse2d(x + dx, y + dy, r, r * 0.85, '#ECF0F1', '#BDC3C7', 1.5)


def flag(pic, u, v, z0, z1, color, pole=P.WHITE):
    pic.cylinder(u, v, 0.02, z0, z1, pole)
    x, y = project(u, v, z1 - 4)
    pic.path2d('M%s,%s q18,-8 34,0 q-2,12 0,24 q-16,-8 -34,0 Z' % (fmt(x), fmt(y)), color, shade(color, 0.6), 2, ys=(y - 10, y + 28))
    pic.ball(x, y - 6, 4, P.GOLD, stroke=False)


def lamp(pic, u, v, z0=4, height=56):
    pic.cylinder(u, v, 0.018, z0, z0 + height, '#34495E')
    x, y = project(u, v, z0 + height + 6)
    pic.ball(x, y, 7, '#F9E79F')


def bench(pic, u, v, along='u'):
    if along == 'u':
        pic.box(u - 0.16, v - 0.05, u + 0.16, v + 0.05, 12, 16, P.WOOD)
        pic.box(u - 0.16, v - 0.07, u + 0.16, v - 0.05, 16, 28, P.WOOD)
    else:
        pic.box(u - 0.05, v - 0.16, u + 0.05, v + 0.16, 12, 16, P.WOOD)
        pic.box(u - 0.07, v - 0.16, u - 0.05, v + 0.16, 16, 28, P.WOOD)


def flowers(pic, u0, v0, u1, v1, rnd, colors, z=4, count=10):
    pts = sorted([(rnd.uniform(u0, u1), rnd.uniform(v0, v1)) for _ in range(count)], key=lambda p: p[0] + p[1])
    for u, v in pts:
        x, y = project(u, v, z)
        pic.ellipse2d(x, y - 4, 4, 5, '#3E8E41', None)
        pic.ball(x, y - 9, 4.5, rnd.choice(colors), stroke=False)


# ---- residential

def cottage(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, P.GRASS_DARK)
    rnd = Rand('cottage')
    # garden: path to the door and flowers
    pic.face([(0.8, 1.5, 4), (1.0, 1.5, 4), (1.0, h - 0.06, 4), (0.8, h - 0.06, 4)], P.PAVING, 1.0, width=1.4)
    flowers(pic, 0.15, 1.55, 0.7, 1.85, rnd, ['#E74C3C', '#F1C40F', '#FFFFFF', '#AF7AC5'], count=8)
    u0, v0, u1, v1 = 0.35, 0.5, 1.5, 1.5
    lv = k.level
    top = 70 + (44 if lv >= 3 else 0)
    pic.shadow([(u0, v0), (u1, v0), (u1, v1), (u0, v1)], 100)
    pic.box(u0, v0, u1, v1, 4, top, P.WALL)
    if lv >= 3:
        # the added storey: a timber band and a second row of windows
        pic.wall_quad('v', v1, u0, u1, 70, 75, P.WOOD)
        pic.wall_quad('u', u1, v0, v1, 70, 75, P.WOOD)
        for a0, a1 in ((0.45, 0.68), (0.8, 1.02), (1.14, 1.38)):
            pic.window('v', v1, a0, a1, 84, 108)
        pic.window('u', u1, 0.65, 0.95, 84, 108)
        pic.window('u', u1, 1.08, 1.36, 84, 108)
    if lv >= 4:
        pic.box(0.7, v1, 1.1, v1 + 0.14, 76, 80, P.WOOD)
        pic.line((0.7, v1 + 0.14, 92), (1.1, v1 + 0.14, 92), P.WHITE, 2.5)
        for i in range(5):
            pic.line((0.7 + i * 0.1, v1 + 0.14, 80), (0.7 + i * 0.1, v1 + 0.14, 92), P.WHITE, 2)
    pic.door('v', v1, 0.78, 1.02, 48)
    pic.window('v', v1, 0.45, 0.68, 26, 54)
    pic.window('v', v1, 1.14, 1.38, 26, 54)
    pic.window('u', u1, 0.65, 0.95, 26, 54)
    pic.window('u', u1, 1.08, 1.36, 26, 54)
    # flower boxes under the front windows
    for a0, a1 in ((0.44, 0.69), (1.13, 1.39)):
        pic.box(a0, v1, a1, v1 + 0.05, 20, 27, P.WOOD)
        for i in range(4):
            x, y = project(a0 + (a1 - a0) * (i + 0.5) / 4, v1 + 0.03, 30)
            pic.ball(x, y, 3.5, ['#E74C3C', '#F5B7B1'][i % 2], stroke=False)
    chimney(pic, 0.6, 0.8, top + 30, top + 76, smoke=True)
    pic.gable(u0, v0, u1, v1, top, top + 62, P.ROOF_RED, P.WALL, along='u')
    pic.window('u', u1, 0.88, 1.12, top + 10, top + 34, glass='#F9E79F')
    if lv >= 2:
        # a dormer on the front slope
        pic.box(0.75, 1.12, 1.05, 1.3, top + 14, top + 40, P.WALL)
        pic.window('v', 1.3, 0.8, 1.0, top + 18, top + 36)
        pic.gable(0.75, 1.12, 1.05, 1.3, top + 40, top + 56, P.ROOF_RED, P.WALL, along='v', over=0.03)
    fence(pic, w, h, gap=(0.75, 1.05))
    T.bush(pic, 1.75, 0.35, 0.8)


def townhouse(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, P.PAVING)
    lv = k.level
    extra = 34 * ((lv >= 2) + (lv >= 4))
    units = [(0.25, 1.0, '#AED6F1', P.ROOF_BLUE, 150 + extra), (1.0, 1.75, '#F5CBA7', '#7F8C8D', 136 + extra)]
    v0, v1 = 0.35, 1.45
    pic.shadow([(0.25, v0), (1.75, v0), (1.75, v1), (0.25, v1)], 150)
    for u0, u1, wall, roof, top in units:
        pic.box(u0, v0, u1, v1, 4, top, wall)
        mid = (u0 + u1) / 2
        pic.door('v', v1, mid - 0.1, mid + 0.1, 46, '#1F618D' if wall == '#AED6F1' else '#7B241C')
        pic.box(mid - 0.16, v1, mid + 0.16, v1 + 0.12, 4, 10, P.STONE)
        pic.window('v', v1, u0 + 0.06, mid - 0.14, 22, 48)
        pic.window('v', v1, mid + 0.14, u1 - 0.06, 22, 48)
        window_row(pic, 'v', v1, u0, u1, 3, 70, 100)
        base_top = top - extra
        if base_top > 140:
            window_row(pic, 'v', v1, u0, u1, 3, 112, 136)
        else:
            window_row(pic, 'v', v1, u0, u1, 3, 110, 128)
        for z in range(base_top + 8, top - 10, 34):
            window_row(pic, 'v', v1, u0, u1, 3, z, z + 22)
        # a small balcony on the upper floor
        pic.box(mid - 0.18, v1, mid + 0.18, v1 + 0.1, 64, 68, P.STONE)
        pic.line((mid - 0.18, v1 + 0.1, 80), (mid + 0.18, v1 + 0.1, 80), '#2C3E50', 2.5)
        for i in range(5):
            a = mid - 0.18 + 0.09 * i
            pic.line((a, v1 + 0.1, 68), (a, v1 + 0.1, 80), '#2C3E50', 2)
    window_row(pic, 'u', 1.75, v0, v1, 3, 22, 48)
    window_row(pic, 'u', 1.75, v0, v1, 3, 70, 100)
    window_row(pic, 'u', 1.75, v0, v1, 3, 110, 128)
    for z in range(136 + 8, 136 + extra - 10, 34):
        window_row(pic, 'u', 1.75, v0, v1, 3, z, z + 22)
    for u0, u1, wall, roof, top in units:
        pic.gable(u0, v0, u1, v1, top, top + 52, roof, wall, along='v', over=0.04)
    chimney(pic, 0.5, 0.55, 180 + extra, 200 + extra)
    chimney(pic, 1.5, 0.55, 166 + extra, 186 + extra)
    T.bush(pic, 0.2, 1.7, 0.6, '#58A63A')
    T.bush(pic, 1.8, 1.7, 0.6, '#58A63A')


def beach_villa(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, '#E8D3A8')
    rnd = Rand('villa')
    # wooden deck and a pool in front
    pic.box(0.15, 1.25, 1.85, 1.9, 4, 10, '#C89A64')
    for i in range(9):
        a = 0.15 + i * 0.19
        pic.line((a, 1.25, 10), (a, 1.9, 10), '#A47748', 1.2)
    pic.face([(0.95, 1.38, 10), (1.75, 1.38, 10), (1.75, 1.8, 10), (0.95, 1.8, 10)], '#5DADE2', 1.0)
    pic.face([(1.0, 1.42, 10), (1.7, 1.42, 10), (1.7, 1.76, 10), (1.0, 1.76, 10)], '#85C1E9', 1.0, stroke=False)
    x, y = project(1.3, 1.55, 10)
    pic.path2d('M%s,%s q10,-4 20,0 q10,4 20,0' % (fmt(x - 20), fmt(y)), 'none', P.WHITE, 2)
    # the villa: a wide white ground floor and a smaller upper floor with a roof terrace
    pic.shadow([(0.3, 0.3), (1.7, 0.3), (1.7, 1.2), (0.3, 1.2)], 110)
    pic.box(0.3, 0.3, 1.7, 1.2, 4, 72, P.WHITE)
    pic.window('v', 1.2, 0.36, 0.8, 12, 62, P.ROOF_TEAL, '#A9DFEF')
    pic.window('v', 1.2, 0.9, 1.3, 12, 62, P.ROOF_TEAL, '#A9DFEF')
    pic.window('u', 1.7, 0.4, 0.7, 26, 60, P.ROOF_TEAL, '#A9DFEF')
    pic.window('u', 1.7, 0.85, 1.1, 26, 60, P.ROOF_TEAL, '#A9DFEF')
    pic.flat_roof(0.3, 0.3, 1.7, 1.2, 72, '#EAEDED')
    pic.box(0.3, 0.3, 1.05, 0.95, 78, 136, P.WHITE)
    pic.window('v', 0.95, 0.4, 0.92, 90, 128, P.ROOF_TEAL, '#A9DFEF')
    pic.window('u', 1.05, 0.42, 0.86, 92, 126, P.ROOF_TEAL, '#A9DFEF')
    pic.flat_roof(0.25, 0.25, 1.1, 1.0, 136, P.ROOF_TEAL, rim=8)
    # terrace rail and a parasol on the roof of the ground floor
    pic.line((1.1, 1.2, 92), (1.7, 1.2, 92), P.ROOF_TEAL, 3)
    pic.line((1.7, 0.3, 92), (1.7, 1.2, 92), P.ROOF_TEAL, 3)
    pic.cylinder(1.4, 0.75, 0.015, 78, 120, P.WHITE)
    x, y = project(1.4, 0.75, 124)
    pic.path2d('M%s,%s q%s,%s %s,%s l%s,%s q%s,%s %s,%s Z' % (fmt(x - 50), fmt(y + 14), fmt(20), fmt(-30), fmt(50), fmt(-28),
                                                          fmt(50), fmt(28), fmt(-20), fmt(6), fmt(-100), fmt(0)),
               '#E74C3C', '#922B21', 2, ys=(y - 16, y + 16))
    pic.path2d('M%s,%s l26,-24 l26,24' % (fmt(x - 26), fmt(y + 10)), 'none', P.WHITE, 2)
    # a sun lounger by the pool, a second one and a hot tub on the terrace at later levels
    pic.box(0.35, 1.45, 0.75, 1.6, 10, 16, P.WHITE)
    if k.level >= 2:
        pic.box(0.35, 1.68, 0.75, 1.83, 10, 16, P.WHITE)
    if k.level >= 3:
        pic.cylinder(1.45, 0.95, 0.14, 78, 90, '#D5D8DC', top='#76D7EA')
    T.palm(pic, 1.85, 0.25, 0.75)


def penthouse(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, '#BFC9CA')
    u0, v0, u1, v1 = 0.45, 0.45, 2.45, 2.45
    T.bush(pic, 2.75, 0.35, 0.7)
    pic.shadow([(u0, v0), (u1, v0), (u1, v1), (u0, v1)], 300)
    floors_count = 6 + k.level
    top = 270 + 34 * k.level
    pic.box(u0, v0, u1, v1, 4, top, '#EDE7DA')
    # glass entrance
    pic.window('v', v1, 1.2, 1.7, 4, 44, '#5B2C6F', '#85C1E9', sill=False)
    pic.box(1.1, v1, 1.8, v1 + 0.18, 44, 50, '#8E44AD')
    floors = [(58 + i * 34) for i in range(floors_count)]
    for z in floors:
        window_row(pic, 'v', v1, u0, u1, 6, z, z + 22, '#F8F9F9', '#5DADE2', 0.7)
        window_row(pic, 'u', u1, v0, v1, 6, z, z + 22, '#F8F9F9', '#5DADE2', 0.7)
        # balconies every other floor
        if (z - 58) % 68 == 0:
            pic.box(u0 + 0.1, v1, u0 + 0.75, v1 + 0.12, z - 6, z - 2, '#D5D8DC')
            pic.line((u0 + 0.1, v1 + 0.12, z + 8), (u0 + 0.75, v1 + 0.12, z + 8), '#5B2C6F', 2.5)
            pic.box(u1, v0 + 1.25, u1 + 0.12, v0 + 1.9, z - 6, z - 2, '#D5D8DC')
            pic.line((u1 + 0.12, v0 + 1.25, z + 8), (u1 + 0.12, v0 + 1.9, z + 8), '#5B2C6F', 2.5)
    # purple bands between floors
    for z in (50, top - 4):
        pic.face([(u0, v1, z), (u1, v1, z), (u1, v1, z + 5), (u0, v1, z + 5)], P.ROOF_PURPLE, 0.8, width=1)
        pic.face([(u1, v1, z), (u1, v0, z), (u1, v0, z + 5), (u1, v1, z + 5)], P.ROOF_PURPLE, 0.6, width=1)
    pic.flat_roof(u0, v0, u1, v1, top, '#D5D8DC')
    # the penthouse on the roof: glass box under a purple hipped roof, a roof garden beside it
    pic.box(0.7, 0.7, 1.7, 1.6, top + 6, top + 62, '#F8F9F9')
    window_row(pic, 'v', 1.6, 0.7, 1.7, 3, top + 14, top + 54, '#F8F9F9', '#85C1E9', 0.8)
    window_row(pic, 'u', 1.7, 0.7, 1.6, 3, top + 14, top + 54, '#F8F9F9', '#85C1E9', 0.8)
    pic.hip(0.7, 0.7, 1.7, 1.6, top + 62, top + 100, P.ROOF_PURPLE, ridge=0.3)
    T.bush(pic, 2.0, 2.05, 0.5, '#58A63A')
    for u, v in ((2.05, 1.0), (1.2, 2.05)):
        x, y = project(u, v, top + 6)
        pic.ball(x, y - 10, 11, '#58A63A')
    pic.box(1.9, 0.7, 2.2, 1.0, top + 6, top + 30, '#A6ACAF')


# ---- commercial

def bakery(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, P.PAVING)
    u0, v0, u1, v1 = 0.3, 0.35, 1.6, 1.35
    pic.shadow([(u0, v0), (u1, v0), (u1, v1), (u0, v1)], 110)
    wall = '#F6DDCC'
    lv = k.level
    top = 86 + (46 if lv >= 2 else 0)
    pic.box(u0, v0, u1, v1, 4, top, wall)
    if lv >= 2:
        window_row(pic, 'v', v1, u0, u1, 4, 96, 122)
        window_row(pic, 'u', u1, v0, v1, 3, 96, 122)
    # brick socle and the shop window with loaves
    pic.wall_quad('v', v1, u0, u1, 4, 14, P.BRICK)
    pic.window('v', v1, 0.36, 0.95, 16, 58, '#6E2C00', '#FAE5D3')
    for i in range(4):
        x, y = project(0.45 + i * 0.13, v1, 28)
        pic.ellipse2d(x, y, 10, 6, '#D68910', '#9C640C', 1.5)
        pic.path2d('M%s,%s l4,-3 M%s,%s l4,-3' % (fmt(x - 4), fmt(y + 1), fmt(x + 1), fmt(y + 1)), 'none', '#F8C471', 1.5)
    pic.door('v', v1, 1.12, 1.36, 56, '#6E2C00')
    pic.window('u', u1, 0.5, 0.85, 24, 58, P.WHITE)
    pic.window('u', u1, 0.95, 1.25, 24, 58, P.WHITE)
    awning(pic, 0.32, 1.58, v1, 72, 0.22, ['#C0392B', '#FDFEFE'])
    pic.hip(u0, v0, u1, v1, top, top + 44, '#A04000', ridge=0.5)
    chimney(pic, 0.55, 0.6, top + 26, top + 64, smoke=True)
    if lv >= 4:
        chimney(pic, 1.35, 0.6, top + 20, top + 56, smoke=True)
    # hanging sign with a loaf, and a table with chairs outside
    sx, sy = project(1.6, 1.45, 96)
    pic.path2d('M%s,%s l26,13' % (fmt(sx), fmt(sy)), 'none', '#2C3E50', 3)
    pic.ellipse2d(sx + 22, sy + 28, 15, 15, '#FDEBD0', '#6E2C00', 2.5)
    pic.ellipse2d(sx + 22, sy + 28, 9, 5.5, '#D68910', '#9C640C', 1.5)
    pic.cylinder(1.85, 1.0, 0.12, 4, 26, P.WHITE)
    pic.box(1.78, 1.3, 1.9, 1.4, 4, 18, P.WOOD)
    x, y = project(1.85, 1.0, 30)
    pic.ball(x - 4, y, 4, '#D68910', stroke=False)


def market(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, '#D5C6A6')
    rnd = Rand('market')
    # cobbles
    for _ in range(40):
        u, v = rnd.uniform(0.15, w - 0.15), rnd.uniform(0.15, h - 0.15)
        x, y = project(u, v, 4)
        pic.ellipse2d(x, y, 4, 2, shade('#D5C6A6', 0.85), None)
    stalls = [(0.25, 0.25, P.ROOF_RED), (1.25, 0.25, '#27AE60'), (2.25, 0.25, P.ROOF_BLUE),
              (0.25, 1.15, '#F39C12'), (1.25, 1.15, P.ROOF_PURPLE), (2.25, 1.15, '#C0392B')]
    produce = ['#E74C3C', '#F39C12', '#F4D03F', '#27AE60', '#8E44AD', '#D35400']
    for i, (u0, v0, color) in enumerate(stalls):
        u1, v1 = u0 + 0.55, v0 + 0.55
        pic.shadow([(u0, v0), (u1, v0), (u1, v1), (u0, v1)], 60, 0.2)
        # table with crates of produce
        pic.box(u0 + 0.05, v0 + 0.25, u1 - 0.05, v1 - 0.05, 4, 30, P.WOOD)
        for j in range(3):
            cu = u0 + 0.1 + j * 0.14
            pic.box(cu, v0 + 0.3, cu + 0.12, v1 - 0.1, 30, 38, '#D4AC0D' if j % 2 else '#B9770E')
            c = produce[(i + j) % len(produce)]
            for q in range(3):
                x, y = project(cu + 0.03 + q * 0.035, v0 + 0.38, 40)
                pic.ball(x, y, 4, c, stroke=False)
        # poles and a striped canopy
        for pu, pv in ((u0 + 0.05, v0 + 0.05), (u1 - 0.05, v0 + 0.05), (u0 + 0.05, v1 - 0.05), (u1 - 0.05, v1 - 0.05)):
            pic.box(pu - 0.015, pv - 0.015, pu + 0.015, pv + 0.015, 4, 76, '#5D4037')
        stripes = 5
        for s in range(stripes):
            a0 = u0 + (u1 - u0) * s / stripes
            a1 = u0 + (u1 - u0) * (s + 1) / stripes
            col = color if s % 2 == 0 else P.WHITE
            pic.face([(a0, v0, 92), (a1, v0, 92), (a1, (v0 + v1) / 2, 104), (a0, (v0 + v1) / 2, 104)], col)
            pic.face([(a0, (v0 + v1) / 2, 104), (a1, (v0 + v1) / 2, 104), (a1, v1 + 0.04, 80), (a0, v1 + 0.04, 80)], col)
            pic.face([(a0, v1 + 0.04, 80), (a1, v1 + 0.04, 80), (a1, v1 + 0.04, 72), (a0, v1 + 0.04, 72)], col, 0.8, width=1.2)
        pic.face([(u1, v0, 92), (u1, v1 + 0.04, 80), (u1, (v0 + v1) / 2, 104)], color, 0.6)
    # bunting over the rows of stalls, one more string per level from level 1
    colours = ['#E74C3C', '#F1C40F', '#3498DB', '#2ECC71', '#9B59B6']
    for row in range(min(k.level, 2)):
        v = 1.78 - row * 0.9
        for i in range(16):
            a0 = 0.2 + i * 0.17
            (x0, y0), (x1, y1) = project(a0, v, 112), project(a0 + 0.17, v, 112)
            pic.path2d('M%s,%s L%s,%s L%s,%s Z' % (fmt(x0), fmt(y0), fmt(x1), fmt(y1), fmt((x0 + x1) / 2), fmt((y0 + y1) / 2 + 12)),
                       colours[i % len(colours)], shade(colours[i % len(colours)], 0.6), 1, ys=(y0, y1 + 12))
        pic.line((0.2, v, 112), (0.2 + 16 * 0.17, v, 112), '#5D4037', 1.4)
    # a sign arch at the front and baskets
    flag(pic, 2.9, 1.9, 4, 120, '#E74C3C')
    for u, v in ((0.9, 1.95), (1.05, 1.9)):
        pic.cylinder(u, v, 0.06, 4, 18, '#B9770E')
        x, y = project(u, v, 20)
        pic.ball(x, y, 5, '#27AE60', stroke=False)


def harbour_shop(pic, k):
    w, h = k.w, k.h
    deck = 22
    # piles standing in the water, with ripples
    for u in (0.15, 0.7, 1.3, 1.85):
        for v in (0.15, 0.7, 1.3, 1.85):
            if u < 1.8 and v < 1.8:
                continue
            x, y = project(u, v)
            pic.ellipse2d(x, y + 2, 16, 7, 'none', P.FOAM, 2)
    pic.shadow([(0.05, 0.05), (1.95, 0.05), (1.95, 1.95), (0.05, 1.95)], 20, 0.3)
    for u in (0.15, 0.7, 1.3, 1.85):
        pic.box(u - 0.04, 1.81, u + 0.04, 1.89, -14, deck, '#6E4B2A')
    for v in (0.15, 0.7, 1.3):
        pic.box(1.81, v - 0.04, 1.89, v + 0.04, -14, deck, '#6E4B2A')
    pic.box(0.05, 0.05, 1.95, 1.95, deck - 8, deck, '#B07D4F')
    for i in range(10):
        a = 0.05 + i * 0.19
        pic.line((a, 0.05, deck), (a, 1.95, deck), '#8E6238', 1.3)
    # the shed: planked walls, a teal gable roof with its end toward the sea
    u0, v0, u1, v1 = 0.25, 0.25, 1.35, 1.3
    wall = '#5DADE2'
    pic.box(u0, v0, u1, v1, deck, deck + 72, wall)
    for i in range(1, 8):
        z = deck + i * 9
        pic.line((u0, v1, z), (u1, v1, z), shade(wall, 0.65), 1.2)
        pic.line((u1, v1, z), (u1, v0, z), shade(wall, 0.5), 1.2)
    pic.door('v', v1, 0.6, 0.95, deck + 52, '#F5F5F5')
    pic.window('u', u1, 0.5, 0.9, deck + 26, deck + 56, P.WHITE)
    pic.gable(u0, v0, u1, v1, deck + 72, deck + 124, '#E74C3C', wall, along='u')
    # a fish sign on the gable, a lifebuoy, barrels and a crate of fish
    x, y = project(u1, (v0 + v1) / 2, deck + 96)
    pic.path2d('M%s,%s q14,-10 28,0 q-14,10 -28,0 Z M%s,%s l8,-7 l0,14 Z' % (fmt(x - 18), fmt(y), fmt(x + 10), fmt(y)),
               '#F5B041', '#9C640C', 2, ys=(y - 10, y + 10))
    x, y = project(0.3, v1, deck + 42)
    pic.ellipse2d(x + 4, y, 11, 13, 'none', '#E74C3C', 6)
    pic.ellipse2d(x + 4, y, 11, 13, 'none', P.WHITE, 6, extra=' stroke-dasharray="8 9"')
    for u, v in ((1.55, 0.45), (1.7, 0.7)):
        pic.cylinder(u, v, 0.09, deck, deck + 30, '#935116')
        x, y = project(u, v, deck + 12)
        pic.path2d('M%s,%s l26,0' % (fmt(x - 13), fmt(y)), 'none', '#5D4037', 2)
    pic.box(1.45, 1.35, 1.8, 1.7, deck, deck + 14, '#CA6F1E')
    for i in range(4):
        x, y = project(1.52 + i * 0.07, 1.5, deck + 16)
        pic.ellipse2d(x, y, 7, 3, '#AEB6BF', '#5D6D7E', 1)
    # a bollard with a rope at the corner
    pic.cylinder(1.85, 1.85, 0.05, deck, deck + 14, '#2C3E50')
    if k.level >= 2:
        pic.box(1.65, 1.0, 1.75, 1.1, deck, deck + 96, P.YELLOW)
        pic.box(1.7, 1.0, 2.05, 1.06, deck + 88, deck + 96, P.YELLOW)
        pic.line((2.0, 1.03, deck + 88), (2.0, 1.03, deck + 40), '#2C3E50', 1.6)
        pic.box(1.92, 0.97, 2.08, 1.09, deck + 26, deck + 40, '#CA6F1E')
    if k.level >= 3:
        x, y = project(0.25, 0.8, deck + 40)
        pic.path2d('M%s,%s l-20,10 l0,30 l20,-10 Z' % (fmt(x), fmt(y)), 'none', '#ECF0F1', 1.2,
                   extra=' stroke-dasharray="3 3"')


def boutique(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, '#E5E8E8')
    u0, v0, u1, v1 = 0.3, 0.3, 1.65, 1.4
    pic.shadow([(u0, v0), (u1, v0), (u1, v1), (u0, v1)], 150)
    wall = '#F4ECF7'
    extra = 40 if k.level >= 2 else 0
    pic.box(u0, v0, u1, v1, 4, 140 + extra, wall)
    if extra:
        window_row(pic, 'v', v1, u0, u1, 4, 146, 172, P.GOLD, '#AED6F1', 0.6)
        window_row(pic, 'u', u1, v0, v1, 3, 146, 172, P.GOLD, '#AED6F1', 0.6)
    # tall display windows in gold frames, each with a dress on a stand
    for a0, a1 in ((0.38, 0.78), (1.2, 1.58)):
        pic.window('v', v1, a0, a1, 10, 70, P.GOLD, '#D6EAF8')
        x, y = project((a0 + a1) / 2, v1, 20)
        pic.path2d('M%s,%s l-9,24 l18,0 Z' % (fmt(x), fmt(y - 36)), '#C39BD3', '#7D3C98', 1.5, ys=(y - 40, y))
        pic.ellipse2d(x, y - 40, 3.5, 3.5, '#7D3C98', None)
    pic.door('v', v1, 0.88, 1.1, 64, '#4A235A')
    pic.window('u', u1, 0.45, 0.85, 14, 66, P.GOLD, '#D6EAF8')
    pic.window('u', u1, 0.95, 1.3, 14, 66, P.GOLD, '#D6EAF8')
    awning(pic, 0.32, 1.63, v1, 92, 0.18, [P.ROOF_PURPLE, '#BB8FCE'], drop=14)
    # an upper floor with arched windows and a gold name plate
    window_row(pic, 'v', v1, u0, u1, 4, 104, 132, P.WHITE, '#AED6F1', 0.6)
    window_row(pic, 'u', u1, v0, v1, 3, 104, 132, P.WHITE, '#AED6F1', 0.6)
    pic.face([(0.7, v1, 76), (1.25, v1, 76), (1.25, v1, 88), (0.7, v1, 88)], P.GOLD, 0.9, width=1.5)
    e = extra
    pic.hip(u0, v0, u1, v1, 140 + e, 184 + e, '#5B2C6F', ridge=0.6)
    pic.box(0.8, 0.75, 1.15, 1.0, 160 + e, 190 + e, wall)
    pic.window('v', 1.0, 0.86, 1.09, 166 + e, 186 + e, P.WHITE, '#AED6F1')
    pic.hip(0.8, 0.75, 1.15, 1.0, 190 + e, 206 + e, '#5B2C6F')
    if k.level >= 3:
        x, y = project(0.98, 0.88, 206 + e)
        pic.ball(x, y - 4, 6, P.GOLD)
    # topiary in pots at the door
    for u in (0.8, 1.2):
        pic.cylinder(u, 1.6, 0.06, 4, 18, '#7F8C8D')
        x, y = project(u, 1.6, 18)
        pic.ball(x, y - 12, 12, '#1E8449')


# ---- community

def park(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, P.GRASS, z=3)
    rnd = Rand('park')
    # gravel paths in a cross and a round pond with a small jet in the middle
    pic.face([(0.05, 0.9, 3), (w - 0.05, 0.9, 3), (w - 0.05, 1.1, 3), (0.05, 1.1, 3)], P.PAVING, 1.0, width=1.4)
    pic.face([(0.9, 0.05, 3), (1.1, 0.05, 3), (1.1, h - 0.05, 3), (0.9, h - 0.05, 3)], P.PAVING, 1.0, width=1.4)
    x, y = project(1.0, 1.0, 3)
    pic.ellipse2d(x, y, 0.42 * 141, 0.42 * 71, '#BFB6A8', '#8C8377', 2)
    pic.ellipse2d(x, y, 0.34 * 141, 0.34 * 71, '#5DADE2', '#2E86C1', 2)
    pic.path2d('M%s,%s q-8,-26 -20,-6 M%s,%s q8,-26 20,-6 M%s,%s l0,-30' % (fmt(x), fmt(y), fmt(x), fmt(y), fmt(x), fmt(y)),
               'none', '#D6EAF8', 3, ys=(y - 34,))
    flowers(pic, 0.15, 1.25, 0.75, 1.85, rnd, ['#E74C3C', '#F1C40F', '#EC7063', '#FFFFFF'], z=3, count=12)
    flowers(pic, 1.25, 0.15, 1.85, 0.75, rnd, ['#AF7AC5', '#F1C40F', '#F5B7B1'], z=3, count=10)
    T.broadleaf(pic, 0.45, 0.45, 0.55, '#4E9A3A', Rand('park-oak'))
    if k.level >= 2:
        # a gazebo where the pine stood
        pic.box(1.3, 0.2, 1.8, 0.7, 3, 10, P.STONE)
        for u, v in ((1.35, 0.25), (1.75, 0.25), (1.35, 0.65), (1.75, 0.65)):
            pic.box(u - 0.025, v - 0.025, u + 0.025, v + 0.025, 10, 62, P.WHITE)
        pic.hip(1.3, 0.2, 1.8, 0.7, 62, 100, P.ROOF_TEAL, over=0.06)
        x, y = project(1.55, 0.45, 100)
        pic.ball(x, y - 3, 4, P.GOLD)
    else:
        T.pine(pic, 1.55, 0.45, 0.6)
    if k.level >= 1:
        # a swing in the corner of the flower meadow
        for u in (0.3, 0.65):
            pic.box(u - 0.02, 1.55, u + 0.02, 1.59, 3, 56, '#C0392B')
        pic.box(0.3, 1.55, 0.65, 1.59, 52, 58, '#C0392B')
        for u in (0.42, 0.54):
            pic.line((u, 1.57, 52), (u, 1.57, 22), '#2C3E50', 1.4)
        pic.box(0.4, 1.54, 0.56, 1.6, 18, 22, P.WOOD)
    bench(pic, 1.5, 1.35, 'u')
    bench(pic, 1.35, 1.55, 'v')
    lamp(pic, 1.2, 1.25)
    T.broadleaf(pic, 1.6, 1.65, 0.45, '#58A63A', Rand('park-oak-2'))
    T.bush(pic, 0.3, 1.0, 0.5, '#5AA33E', '#E74C3C')


def school(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, '#BDC3C7')
    # the schoolyard in front: painted court lines and a flagpole
    pic.face([(0.2, 1.9, 4), (2.8, 1.9, 4), (2.8, 2.8, 4), (0.2, 2.8, 4)], '#A9CCE3', 1.0, width=1.4)
    pic.line((0.3, 2.35, 4.5), (2.7, 2.35, 4.5), P.WHITE, 2)
    x, y = project(1.5, 2.35, 4)
    pic.ellipse2d(x, y, 0.25 * 141, 0.25 * 71, 'none', P.WHITE, 2)
    brick = '#C8683F'
    u0, v0, u1, v1 = 0.25, 0.25, 2.75, 1.7
    pic.shadow([(u0, v0), (u1, v0), (u1, v1), (u0, v1)], 140)
    pic.box(u0, v0, u1, v1, 4, 112, brick)
    # white bands and window rows on two floors
    for z in (50, 108):
        pic.face([(u0, v1, z), (u1, v1, z), (u1, v1, z + 4), (u0, v1, z + 4)], P.WHITE, 0.8, width=1)
        pic.face([(u1, v1, z), (u1, v0, z), (u1, v0, z + 4), (u1, v1, z + 4)], P.WHITE, 0.6, width=1)
    window_row(pic, 'v', v1, u0, 1.25, 3, 16, 42)
    window_row(pic, 'v', v1, 1.75, u1, 3, 16, 42)
    window_row(pic, 'v', v1, u0, u1, 8, 62, 96)
    window_row(pic, 'u', u1, v0, v1, 4, 16, 42)
    window_row(pic, 'u', u1, v0, v1, 4, 62, 96)
    # the entrance portico with columns and a pediment
    pic.box(1.25, v1, 1.75, v1 + 0.22, 4, 10, P.STONE)
    pic.door('v', v1, 1.36, 1.64, 44, '#1F618D')
    for u in (1.3, 1.43, 1.57, 1.7):
        pic.cylinder(u, v1 + 0.16, 0.025, 10, 58, P.WHITE)
    pic.box(1.22, v1, 1.78, v1 + 0.22, 58, 66, P.WHITE)
    pic.face([(1.22, v1 + 0.22, 66), (1.78, v1 + 0.22, 66), (1.5, v1 + 0.22, 90)], P.WHITE, 0.85)
    pic.hip(u0, v0, u1, v1, 112, 160, '#5D6D7E', ridge=1.4)
    if k.level >= 1:
        # solar panels on the front slope of the roof
        vm = (v0 + v1) / 2
        for i in range(3 + k.level):
            a0 = 0.45 + i * 0.3
            if 1.2 < a0 < 1.8:
                continue
            pts = []
            for t, a in ((0.25, a0), (0.25, a0 + 0.24), (0.7, a0 + 0.24), (0.7, a0)):
                v = v1 + 0.06 - (v1 + 0.06 - vm) * t
                pts.append((a, v, 112 + 48 * t + 1.5))
            pic.face(pts, '#1F3A5F', 1.0, width=1.5)
    # the bell tower with a clock
    pic.box(1.3, 0.75, 1.7, 1.15, 140, 200, P.WHITE)
    x, y = project(1.5, 1.15, 178)
    pic.ellipse2d(x, y, 10, 11, '#FDFEFE', '#2C3E50', 2)
    pic.path2d('M%s,%s l0,-7 M%s,%s l5,2' % (fmt(x), fmt(y), fmt(x), fmt(y)), 'none', '#2C3E50', 2)
    pic.wall_quad('u', 1.7, 0.85, 1.05, 170, 192, '#5D6D7E')
    pic.hip(1.26, 0.71, 1.74, 1.19, 200, 240, '#5D6D7E')
    x, y = project(1.5, 0.95, 240)
    pic.ball(x, y - 4, 5, P.GOLD)
    flag(pic, 2.55, 2.6, 4, 150, '#2E86C1')
    if k.level >= 2:
        flag(pic, 2.3, 2.7, 4, 130, '#F1C40F')
        pic.box(2.1, 1.85, 2.75, 2.1, 4, 8, '#7F8C8D')
        for u in (2.15, 2.7):
            pic.box(u - 0.02, 1.88, u + 0.02, 1.92, 8, 40, '#566573')
        pic.face([(2.1, 1.82, 44), (2.75, 1.82, 44), (2.75, 2.12, 36), (2.1, 2.12, 36)], '#27AE60')
    # a small slide in the yard
    pic.box(0.45, 2.25, 0.6, 2.4, 4, 40, '#E74C3C')
    pic.face([(0.6, 2.25, 40), (0.95, 2.25, 6), (0.95, 2.4, 6), (0.6, 2.4, 40)], P.YELLOW)


def lighthouse(pic, k):
    pic.shadow_ellipse(0.55, 0.5, 0.42, 60, 0.3)
    c = (0.5, 0.5)
    pic.cylinder(c[0], c[1], 0.4, 0, 18, '#A6ACAF')
    bands = 6 + k.level
    top = 250 + 34 * k.level
    for i in range(bands):
        z0 = 18 + (top - 18) * i / bands
        z1 = 18 + (top - 18) * (i + 1) / bands
        r = 0.26 - 0.07 * (i + 0.5) / bands
        pic.cylinder(c[0], c[1], r, z0, z1, '#E74C3C' if i % 2 == 0 else P.WHITE)
    pic.window('v', 0.5 + 0.22, 0.45, 0.55, 60, 80, P.WHITE, '#34495E')
    pic.window('v', 0.5 + 0.2, 0.46, 0.54, 150, 168, P.WHITE, '#34495E')
    pic.door('v', 0.76, 0.44, 0.56, 46, '#5D4037')
    # gallery, lantern and cap
    pic.cylinder(c[0], c[1], 0.27, top, top + 8, '#2C3E50')
    pic.cylinder(c[0], c[1], 0.15, top + 8, top + 44, '#F9E79F', top='#FCF3CF')
    x, y = project(c[0], c[1], top + 26)
    pic.ellipse2d(x, y, 30, 22, '#FFF9C4', None, extra=' opacity="0.55"')
    for i in range(5):
        ax = x - 20 + i * 10
        pic.path2d('M%s,%s l0,34' % (fmt(ax), fmt(y - 16)), 'none', '#2C3E50', 1.6)
    pic.cone(c[0], c[1], 0.18, top + 44, top + 78, '#C0392B')
    x, y = project(c[0], c[1], top + 80)
    pic.ball(x, y, 4, P.GOLD)
    # gallery railing in front
    x, y = project(c[0], c[1], top + 20)
    pic.ellipse2d(x, y, 0.27 * 141, 0.27 * 71, 'none', '#2C3E50', 2)


# ---- decorations

def flower_bed(pic, k):
    rnd = Rand('flowerbed')
    pic.shadow([(0.15, 0.15), (0.85, 0.15), (0.85, 0.85), (0.15, 0.85)], 10, 0.25)
    pic.box(0.15, 0.15, 0.85, 0.85, 0, 16, '#A1887F')
    pic.face([(0.2, 0.2, 16), (0.8, 0.2, 16), (0.8, 0.8, 16), (0.2, 0.8, 16)], '#6D4C41', 1.0)
    colors = ['#E74C3C', '#F1C40F', '#FFFFFF', '#AF7AC5', '#EC7063', '#F39C12']
    for i in range(4):
        for j in range(4):
            u, v = 0.28 + i * 0.15, 0.28 + j * 0.15
            x, y = project(u, v, 16)
            pic.path2d('M%s,%s l0,-10' % (fmt(x), fmt(y)), 'none', '#27AE60', 2)
            pic.ellipse2d(x - 5, y - 5, 4, 2, '#2ECC71', None)
            col = colors[(i + 2 * j) % len(colors)]
            for a in range(5):
                ang = a / 5 * 2 * math.pi + rnd.uniform(0, 0.5)
                pic.ellipse2d(x + 4 * math.cos(ang), y - 13 + 2.6 * math.sin(ang), 3.2, 2.6, col, None)
            pic.ellipse2d(x, y - 13, 2, 1.6, '#F7DC6F' if col != '#F1C40F' else '#D35400', None)


def fountain(pic, k):
    pic.shadow_ellipse(0.55, 0.5, 0.42, 20)
    pic.cylinder(0.5, 0.5, 0.42, 0, 20, '#BFB6A8', top='#D5CDBF')
    x, y = project(0.5, 0.5, 20)
    pic.ellipse2d(x, y, 0.35 * 141, 0.35 * 71, '#5DADE2', '#2E86C1', 2)
    pic.ellipse2d(x - 10, y - 4, 20, 6, '#AED6F1', None, extra=' opacity="0.7"')
    pic.cylinder(0.5, 0.5, 0.06, 20, 60, '#BFB6A8')
    pic.cylinder(0.5, 0.5, 0.17, 60, 66, '#BFB6A8', top='#5DADE2')
    pic.cylinder(0.5, 0.5, 0.03, 66, 84, '#BFB6A8')
    x, y = project(0.5, 0.5, 84)
    for dx in (-1, 1):
        pic.path2d('M%s,%s q%s,-22 %s,18 q%s,18 %s,32' % (fmt(x), fmt(y), fmt(dx * 20), fmt(dx * 34), fmt(dx * 6), fmt(dx * 10)),
                   'none', '#D6EAF8', 3, ys=(y - 14, y + 50))
    pic.path2d('M%s,%s l0,-22' % (fmt(x), fmt(y)), 'none', P.WHITE, 3.5, ys=(y - 24,))
    for dx, dy in ((-34, 42), (38, 44), (-12, 50), (16, 52)):
        pic.ellipse2d(x + dx, y + dy, 2.5, 2.5, P.WHITE, None)


def statue(pic, k):
    pic.shadow([(0.2, 0.2), (0.8, 0.2), (0.8, 0.8), (0.2, 0.8)], 80, 0.3)
    pic.box(0.2, 0.2, 0.8, 0.8, 0, 12, '#BFB6A8')
    pic.box(0.3, 0.3, 0.7, 0.7, 12, 58, '#D5CDBF')
    pic.wall_quad('v', 0.7, 0.36, 0.64, 26, 44, P.GOLD)
    pic.box(0.26, 0.26, 0.74, 0.74, 58, 64, '#BFB6A8')
    bronze = '#5FA08E'
    x, y = project(0.5, 0.5, 64)
    # a figure holding a torch high: legs, body, head, raised arm
    pic.path2d('M%s,%s l-6,-34 l12,0 Z' % (fmt(x - 4), fmt(y)), shade(bronze, 0.8), shade(bronze, 0.5), 2)
    pic.path2d('M%s,%s l6,-34 l-10,0 Z' % (fmt(x + 5), fmt(y)), shade(bronze, 0.65), shade(bronze, 0.5), 2)
    pic.path2d('M%s,%s q-14,-20 -2,-40 l16,0 q10,20 -2,40 Z' % (fmt(x - 8), fmt(y - 30)), bronze, shade(bronze, 0.5), 2, ys=(y - 72,))
    pic.ball(x, y - 80, 9, bronze)
    pic.path2d('M%s,%s l14,-30' % (fmt(x + 6), fmt(y - 64)), 'none', shade(bronze, 0.5), 8)
    pic.path2d('M%s,%s l14,-30' % (fmt(x + 6), fmt(y - 64)), 'none', bronze, 5)
    pic.path2d('M%s,%s l-12,22' % (fmt(x - 8), fmt(y - 64)), 'none', shade(bronze, 0.5), 7)
    tx, ty = x + 20, y - 96
    pic.poly2d([(tx - 4, ty + 4), (tx + 4, ty + 4), (tx + 3, ty - 6), (tx - 3, ty - 6)], shade(bronze, 0.8), shade(bronze, 0.5))
    pic.path2d('M%s,%s q-8,-10 0,-22 q8,12 0,22 Z' % (fmt(tx), fmt(ty - 6)), '#F5B041', '#D35400', 1.5, ys=(ty - 30,))


# ---- landmarks

def clock_tower(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, '#D5CDBF')
    stone = '#D8C9A8'
    pic.shadow([(0.55, 0.55), (1.45, 0.55), (1.45, 1.45), (0.55, 1.45)], 400, 0.3)
    pic.box(0.35, 0.35, 1.65, 1.65, 4, 20, '#BFB6A8')
    pic.box(0.55, 0.55, 1.45, 1.45, 20, 60, shade(stone, 0.95))
    pic.door('v', 1.45, 0.85, 1.15, 52, '#5D4037')
    rise = 36 * k.level  # each level raises the clock and the belfry
    pic.box(0.65, 0.65, 1.35, 1.35, 60, 300 + rise, stone)
    # stone courses
    for z in range(80, 300 + rise, 40):
        pic.face([(0.65, 1.35, z), (1.35, 1.35, z), (1.35, 1.35, z + 3), (0.65, 1.35, z + 3)], shade(stone, 0.8), 0.8, width=0.8)
        pic.face([(1.35, 1.35, z), (1.35, 0.65, z), (1.35, 0.65, z + 3), (1.35, 1.35, z + 3)], shade(stone, 0.8), 0.6, width=0.8)
    for z in range(100, 200 + rise, 60):
        pic.window('v', 1.35, 0.92, 1.08, z, z + 30, '#A9A18F', '#34495E')
        pic.window('u', 1.35, 0.92, 1.08, z, z + 30, '#A9A18F', '#34495E')
    # everything from the clocks up stands higher by the rise
    raised_from = len(pic.items)
    # clock faces on both visible sides
    for axis in ('v', 'u'):
        if axis == 'v':
            x, y = project(1.0, 1.35, 245)
            f = 0.8
        else:
            x, y = project(1.35, 1.0, 245)
            f = 0.6
        pic.ellipse2d(x, y, 26, 30, shade(P.GOLD, f + 0.1), shade(P.GOLD, 0.5), 2.5)
        pic.ellipse2d(x, y, 20, 24, shade('#FDFEFE', f + 0.15), '#7F8C8D', 1.5)
        for t in range(12):
            a = t / 12 * 2 * math.pi
            pic.ellipse2d(x + 16 * math.sin(a), y - 19 * math.cos(a), 1.3, 1.3, '#2C3E50', None)
        pic.path2d('M%s,%s l0,-16 M%s,%s l10,5' % (fmt(x), fmt(y), fmt(x), fmt(y)), 'none', '#1B2631', 2.5)
    # belfry with arches, a gold rim and the spire
    pic.box(0.6, 0.6, 1.4, 1.4, 300, 310, '#BFB6A8')
    pic.box(0.68, 0.68, 1.32, 1.32, 310, 350, stone)
    for axis, fixed in (('v', 1.32), ('u', 1.32)):
        for a0 in (0.76, 1.04):
            pic.wall_quad(axis, fixed, a0, a0 + 0.2, 316, 344, '#2C3E50')
    pic.box(0.62, 0.62, 1.38, 1.38, 350, 356, P.GOLD)
    pic.hip(0.64, 0.64, 1.36, 1.36, 356, 470, '#1F618D', over=0.0)
    x, y = project(1.0, 1.0, 470)
    pic.path2d('M%s,%s l0,-26' % (fmt(x), fmt(y)), 'none', '#9A7D0A', 3, ys=(y - 30,))
    pic.ball(x, y - 8, 6, P.GOLD)
    if rise:
        raised = pic.items[raised_from:]
        del pic.items[raised_from:]
        pic.items.append('<g transform="translate(0,%d)">%s</g>' % (-rise, ''.join(raised)))
        pic.min_y -= rise
    # lamps on the plinth
    lamp(pic, 0.4, 1.6, 20, 30)
    lamp(pic, 1.6, 0.4, 20, 30)
    lamp(pic, 1.6, 1.6, 20, 30)


def observatory(pic, k):
    w, h = k.w, k.h
    lot(pic, w, h, '#A6ACAF')
    c = (1.5, 1.5)
    pic.shadow_ellipse(c[0] + 0.1, c[1], 1.25, 120, 0.3)
    # a round terraced base with a stair in front
    pic.cylinder(c[0], c[1], 1.3, 4, 28, '#D5D8DC')
    pic.cylinder(c[0], c[1], 1.1, 28, 112, '#F4F6F7')
    for i in range(9):
        a = -0.2 + i * 0.4
        u = c[0] + 1.1 * math.cos(a + math.pi / 4) * 0.999
        v = c[1] + 1.1 * math.sin(a + math.pi / 4) * 0.999
        if (u - c[0]) + (v - c[1]) > 0.2:
            x, y = project(u, v, 60)
            pic.path2d('M%s,%s l0,-22 a7,7 0 0 1 14,0 l0,22 Z' % (fmt(x - 7), fmt(y + 14)), '#34495E', '#1B2631', 1.5, ys=(y - 16,))
    pic.cylinder(c[0], c[1], 1.14, 112, 122, P.GOLD)
    # the dome with its opened slit and the telescope
    pic.dome(c[0], c[1], 1.0, 122, '#D6DBDF', height=120)
    x, y = project(c[0], c[1], 122)
    pic.path2d('M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z' % (fmt(x - 6), fmt(y + 14), fmt(x - 14), fmt(y - 70),
                                                        fmt(x + 4), fmt(y - 124), fmt(x + 22), fmt(y - 112), fmt(x + 22), fmt(y + 12)),
               '#1B2631', '#0E1621', 2, ys=(y - 124,))
    pic.path2d('M%s,%s L%s,%s' % (fmt(x + 4), fmt(y - 60), fmt(x + 70), fmt(y - 150)), 'none', '#566573', 20, ys=(y - 160,))
    pic.path2d('M%s,%s L%s,%s' % (fmt(x + 4), fmt(y - 60), fmt(x + 70), fmt(y - 150)), 'none', '#AEB6BF', 14)
    pic.path2d('M%s,%s L%s,%s' % (fmt(x + 62), fmt(y - 140), fmt(x + 72), fmt(y - 153)), 'none', P.GOLD, 18)
    for sx, sy in ((-120, -210), (90, -230), (-40, -250), (140, -190)):
        pic.path2d('M%s,%s l3,8 l8,3 l-8,3 l-3,8 l-3,-8 l-8,-3 l8,-3 Z' % (fmt(x + sx), fmt(y + sy)), '#F9E79F', '#D4AC0D', 1, ys=(y + sy,))
    pic.box(1.3, 2.55, 1.7, 2.8, 4, 28, '#BFC9CA')
    for s in range(4):
        pic.box(1.3, 2.8 + s * 0.04, 1.7, 2.84 + s * 0.04, 4, 24 - s * 6, '#D5D8DC')
    flag(pic, 2.7, 2.7, 4, 110, '#1F618D')
    if k.level >= 1:
        pic.cylinder(0.3, 2.5, 0.02, 4, 170, '#7F8C8D')
        for z in (120, 145, 165):
            pic.line((0.3 - 0.1, 2.5, z), (0.3 + 0.1, 2.5, z), '#7F8C8D', 2)
        x, y = project(0.3, 2.5, 174)
        pic.ball(x, y, 5, '#E74C3C')
    if k.level >= 2:
        pic.cylinder(2.55, 0.55, 0.3, 4, 40, '#F4F6F7')
        pic.dome(2.55, 0.55, 0.28, 40, '#D6DBDF', height=36)


# ---- generic pictures of a type without a drawer of its own

def generic(pic, k):
    w, h = k.w, k.h
    colours = {'residential': (P.WALL, P.ROOF_RED), 'commercial': ('#F6DDCC', P.ROOF_BLUE),
               'community': (P.WHITE, P.ROOF_TEAL), 'decoration': (P.STONE, P.GOLD), 'landmark': ('#D8C9A8', '#1F618D')}
    wall, roof = colours.get(k.type, (P.WALL, P.ROOF_RED))
    lot(pic, w, h, P.PAVING)
    u0, v0, u1, v1 = 0.2, 0.2, w - 0.2, h - 0.2
    tall = {'landmark': 200, 'community': 90, 'commercial': 80, 'residential': 70}.get(k.type, 30)
    pic.shadow([(u0, v0), (u1, v0), (u1, v1), (u0, v1)], tall)
    pic.box(u0, v0, u1, v1, 4, tall, wall)
    window_row(pic, 'v', v1, u0, u1, max(1, int(w * 2)), tall * 0.4, tall * 0.75)
    window_row(pic, 'u', u1, v0, v1, max(1, int(h * 2)), tall * 0.4, tall * 0.75)
    if k.type == 'commercial':
        awning(pic, u0, u1, v1, tall * 0.35, 0.15, [roof, P.WHITE])
    pic.hip(u0, v0, u1, v1, tall, tall + 40 * min(w, h), roof)


DRAWERS = {
    'residentialCottage': cottage, 'residentialTownhouse': townhouse, 'residentialBeachVilla': beach_villa,
    'residentialPenthouse': penthouse, 'commercialBakery': bakery, 'commercialMarket': market,
    'commercialHarbourShop': harbour_shop, 'commercialBoutique': boutique, 'communityPark': park,
    'communitySchool': school, 'communityLighthouse': lighthouse, 'decorationFlowerBed': flower_bed,
    'decorationFountain': fountain, 'decorationStatue': statue, 'landmarkClockTower': clock_tower,
    'landmarkObservatory': observatory,
}


# ---- construction

def construction(pic, k, accent, part='all'):
    """A building site; part 'back' or 'front' gives only that half of a scaffold, to stand behind
    and in front of a building being upgraded."""
    w, h = k.w, k.h
    rnd = Rand('construction-%dx%d' % (w, h))
    small = w * h == 1
    if part == 'all':
        pic.shadow([(0.05, 0.05), (w - 0.05, 0.05), (w - 0.05, h - 0.05), (0.05, h - 0.05)], 0, 0.15)
        pic.box(0.05, 0.05, w - 0.05, h - 0.05, 0, 4, '#A1887F')
        for _ in range(int(12 * w * h)):
            x, y = project(rnd.uniform(0.1, w - 0.1), rnd.uniform(0.1, h - 0.1), 4)
            pic.ellipse2d(x, y, rnd.uniform(2, 4), 1.6, '#8D6E63', None)
        m = 0.18 if not small else 0.2
        levels = 2 if small else (3 if w * h <= 4 else 4)
    else:
        m = 0.1
        levels = 3 if small else (4 if w * h <= 4 else 5)
    u0, v0, u1, v1 = m, m, w - m, h - m
    storey = 34 if small else 40
    top = levels * storey
    posts_u = [u0 + i * (u1 - u0) / max(1, round((u1 - u0) / 0.45)) for i in range(int(max(1, round((u1 - u0) / 0.45))) + 1)]
    posts_v = [v0 + i * (v1 - v0) / max(1, round((v1 - v0) / 0.45)) for i in range(int(max(1, round((v1 - v0) / 0.45))) + 1)]
    pole = '#7F8C8D'
    plank = '#C8A165'
    # the crane at the back corner, outside the walls, its jib along the upper right side
    if not small and part != 'front':
        crane(pic, 0.06 if part == 'back' else 0.1, 0.06 if part == 'back' else 0.1, top + 100 + 30 * max(w, h), w, accent, top)
    # the back of the scaffold, then the unfinished concrete walls, then its front
    if part == 'front':
        return scaffold_front(pic, w, h, u0, v0, u1, v1, posts_u, posts_v, levels, storey, top, small, pole, plank)
    for u in posts_u:
        pic.box(u - 0.015, v0 - 0.015, u + 0.015, v0 + 0.015, 4, top + 12, pole, stroke=False)
    for v in posts_v:
        pic.box(u0 - 0.015, v - 0.015, u0 + 0.015, v + 0.015, 4, top + 12, pole, stroke=False)
    for lv in range(1, levels + 1):
        z = lv * storey
        pic.box(u0, v0 - 0.03, u1, v0 + 0.03, z - 3, z, plank)
        pic.box(u0 - 0.03, v0, u0 + 0.03, v1, z - 3, z, plank)
    if part == 'back':
        return
    wz = top * 0.55
    pic.box(u0 + 0.06, v0 + 0.06, u1 - 0.06, v1 - 0.06, 4, wz, '#BFC9CA')
    pic.face([(u0 + 0.06, v0 + 0.06, wz), (u1 - 0.06, v0 + 0.06, wz), (u1 - 0.06, v1 - 0.06, wz), (u0 + 0.06, v1 - 0.06, wz)], '#95A5A6', 1.0)
    # rebar sticking out of the walls
    for i in range(int((u1 - u0) / 0.2)):
        u = u0 + 0.12 + i * 0.2
        pic.line((u, v1 - 0.06, wz), (u, v1 - 0.06, wz + 12), '#6E4B2A', 2)
    scaffold_front(pic, w, h, u0, v0, u1, v1, posts_u, posts_v, levels, storey, top, small, pole, plank)
    # a safety net across part of the front, a pallet of bricks and a barrier
    pic.wall_quad('v', v1 + 0.04, u0 + (u1 - u0) * 0.5, u1, storey, storey * 2 if levels > 1 else storey * 1.6,
                  '#27AE60', 0.8, stroke=False, opacity=0.35)
    pb = (w - 0.4, h - 0.2) if not small else (0.85, 0.88)
    pic.box(pb[0] - 0.14, pb[1] - 0.1, pb[0] + 0.1, pb[1] + 0.06, 4, 10, P.WOOD)
    pic.box(pb[0] - 0.12, pb[1] - 0.08, pb[0] + 0.08, pb[1] + 0.04, 10, 26, P.BRICK)
    for i in range(3):
        x, y = project(0.15 + i * 0.12, h - 0.08, 14)
        pic.poly2d([(x - 5, y + 10), (x + 5, y + 10), (x + 1.5, y - 10), (x - 1.5, y - 10)], '#E67E22', '#A04000')
        pic.poly2d([(x - 3.5, y + 2), (x + 3.5, y + 2), (x + 2.5, y - 3), (x - 2.5, y - 3)], P.WHITE, None)


def scaffold_front(pic, w, h, u0, v0, u1, v1, posts_u, posts_v, levels, storey, top, small, pole, plank):
    for lv in range(1, levels + 1):
        z = lv * storey
        pic.box(u0, v1 - 0.03, u1, v1 + 0.03, z - 3, z, plank)
        pic.box(u1 - 0.03, v0, u1 + 0.03, v1, z - 3, z, plank)
        pic.line((u0, v1 + 0.03, z + 12), (u1, v1 + 0.03, z + 12), '#E67E22', 2)
        pic.line((u1 + 0.03, v0, z + 12), (u1 + 0.03, v1, z + 12), '#E67E22', 2)
    for u in posts_u:
        pic.box(u - 0.02, v1 - 0.02, u + 0.02, v1 + 0.02, 4, top + 12, pole)
    for v in posts_v:
        pic.box(u1 - 0.02, v - 0.02, u1 + 0.02, v + 0.02, 4, top + 12, pole)
    for i in range(len(posts_u) - 1):
        for lv in range(levels):
            a, b = posts_u[i], posts_u[i + 1]
            if (i + lv) % 2 == 0:
                pic.line((a, v1 + 0.02, lv * storey + 4), (b, v1 + 0.02, (lv + 1) * storey - 4), '#95A5A6', 2)


def crane(pic, cu, cv, mast, w, accent, top):
    pic.box(cu - 0.08, cv - 0.08, cu + 0.08, cv + 0.08, 0, 14, '#566573')
    z = 14
    step = 24
    while z < mast:
        pic.box(cu - 0.05, cv - 0.05, cu + 0.05, cv + 0.05, z, z + step, P.YELLOW)
        (xa, ya), (xb, yb) = project(cu - 0.05, cv + 0.05, z), project(cu + 0.05, cv + 0.05, z + step)
        pic.raw('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#9A7D0A" stroke-width="1.5"/>' % (fmt(xa), fmt(ya), fmt(xb), fmt(yb)))
        (xa, ya), (xb, yb) = project(cu + 0.05, cv + 0.05, z), project(cu + 0.05, cv - 0.05, z + step)
        pic.raw('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#9A7D0A" stroke-width="1.5"/>' % (fmt(xa), fmt(ya), fmt(xb), fmt(yb)))
        z += step
    reach = w * 0.85
    # counter-jib with its weight, the jib, the cab and the top
    pic.box(cu - 0.45, cv - 0.04, cu, cv + 0.04, mast + 10, mast + 18, P.YELLOW)
    pic.box(cu - 0.5, cv - 0.07, cu - 0.33, cv + 0.07, mast - 2, mast + 20, '#7F8C8D')
    pic.box(cu - 0.1, cv - 0.1, cu + 0.1, cv + 0.1, mast, mast + 24, '#D35400')
    pic.box(cu, cv - 0.035, cu + reach, cv + 0.035, mast + 12, mast + 20, P.YELLOW)
    for i in range(int(reach / 0.1)):
        a = cu + 0.1 + i * 0.1
        pic.line((a, cv + 0.035, mast + 12), (a + 0.05, cv + 0.035, mast + 20), '#9A7D0A', 1.2)
    pic.box(cu - 0.02, cv - 0.02, cu + 0.02, cv + 0.02, mast + 24, mast + 50, '#D35400')
    pic.line((cu, cv, mast + 50), (cu + reach, cv, mast + 20), '#7F8C8D', 1.5)
    pic.line((cu, cv, mast + 50), (cu - 0.45, cv, mast + 18), '#7F8C8D', 1.5)
    (xc, yc) = project(cu + 0.1, cv + 0.1, mast + 4)
    pic.poly2d([(xc - 2, yc), (xc + 16, yc + 8), (xc + 16, yc - 10), (xc - 2, yc - 18)], '#5DADE2', '#1F618D')
    # the hook with a load of beams
    hu = cu + reach * 0.7
    hz = top + 40
    pic.line((hu, cv, mast + 12), (hu, cv, hz + 10), '#2C3E50', 1.6)
    pic.box(hu - 0.2, cv - 0.05, hu + 0.2, cv + 0.05, hz - 8, hz, accent)
    pic.line((hu, cv, hz + 10), (hu - 0.18, cv, hz), '#2C3E50', 1.2)
    pic.line((hu, cv, hz + 10), (hu + 0.18, cv, hz), '#2C3E50', 1.2)


# ---- later levels: each upgrade adds to the lot around the building, so a player reads its level

def level_back(pic, k, level):
    """Hedges along the two back edges (level 2 and up), drawn on the lot before the building."""
    w, h = k.w, k.h
    if level >= 2 and w * h > 1:
        pic.box(0.1, 0.08, w - 0.1, 0.2, 4, 16, '#3E8E41')
        pic.box(0.08, 0.1, 0.2, h - 0.1, 4, 16, '#3E8E41')


def level_front(pic, k, level, accent):
    w, h = k.w, k.h
    small = w * h == 1
    if small:
        # one-cell kinds: a ring of flowers, then a gold rim, then a second ring
        rnd = Rand('level-%s-%d' % (k.key, level))
        if level >= 1:
            flowers(pic, 0.05, 0.85, 0.9, 0.96, rnd, ['#E74C3C', '#F1C40F', '#AF7AC5'], z=0, count=5)
        if level >= 2:
            flag(pic, 0.9, 0.1, 0, 90, accent)
        if level >= 3:
            lamp(pic, 0.1, 0.9, 0, 40)
        return
    # lamps at the side corners
    if level >= 1:
        lamp(pic, 0.16, h - 0.16, 4, 50)
        lamp(pic, w - 0.16, 0.16, 4, 50)
    # a flag in the kind's colour at the right corner
    if level >= 3:
        flag(pic, w - 0.3, 0.14, 4, 130, accent)
    # flower beds at the front corner and a gold star plaque
    if level >= 2:
        rnd = Rand('level-%s-%d' % (k.key, level))
        pic.box(w - 0.42, h - 0.2, w - 0.1, h - 0.1, 4, 10, '#A1887F')
        flowers(pic, w - 0.4, h - 0.19, w - 0.12, h - 0.11, rnd, ['#E74C3C', '#F1C40F', '#FFFFFF', '#AF7AC5'], z=10, count=5)
    if level >= 4:
        pic.box(w - 0.24, h - 0.34, w - 0.12, h - 0.22, 4, 30, '#BFB6A8')
        x, y = project(w - 0.18, h - 0.22, 40)
        pic.ball(x, y - 6, 9, P.GOLD)
        pic.path2d('M%s,%s l2,5 l5,0 l-4,3 l2,5 l-5,-3 l-5,3 l2,-5 l-4,-3 l5,0 Z' % (fmt(x), fmt(y - 14)), '#FFFFFF', None)


def draw_level(pic, kind, level, accent):
    LOT_HOOK.clear()
    LOT_HOOK.append(lambda p: level_back(p, kind, level))
    kind.level = level
    try:
        (DRAWERS.get(kind.key) or generic)(pic, kind)
    finally:
        LOT_HOOK.clear()
        kind.level = 0
    level_front(pic, kind, level, accent)


ACCENTS = {'residential': P.ROOF_RED, 'commercial': P.ROOF_BLUE, 'community': P.ROOF_TEAL,
           'decoration': P.GOLD, 'landmark': P.ROOF_PURPLE}


def make(out, kinds):
    footprints = set()
    for key, kind in kinds.items():
        if kind.category != 'buildings':
            continue
        accent = ACCENTS.get(kind.type, P.ROOF_RED)
        pic = Picture()
        (DRAWERS.get(key) or generic)(pic, kind)
        out.footprint(pic, kind.w, kind.h, 'buildings/%s.png' % key)
        for level in range(1, kind.upgrades + 1):
            pic = Picture()
            draw_level(pic, kind, level, accent)
            out.footprint(pic, kind.w, kind.h, 'buildings/%s_level%d.png' % (key, level))
        pic = Picture()
        construction(pic, kind, ACCENTS.get(kind.type, P.ROOF_RED))
        out.footprint(pic, kind.w, kind.h, 'buildings/%s_construction.png' % key)
        footprints.add((kind.w, kind.h))
    # the two halves of the scaffold over a building being upgraded, one pair per footprint
    import config
    for w, h in sorted(footprints):
        k = config.Kind('scaffold')
        k.w, k.h = w, h
        for part in ('back', 'front'):
            pic = Picture()
            construction(pic, k, P.ROOF_RED, part)
            out.footprint(pic, w, h, 'buildings/scaffold_%dx%d_%s.png' % (w, h, part))
    make_site(out)
    make_sign(out)


# ---- the upgrade sign on a building: a plaque on a short post, in the style of the tile badges (white
# rim, darker inner ring, soft shadow, highlight). The level-0 plaque shows the upgrade arrow; the
# upgraded plaque leaves its face free for the level, which the game writes with the digit pictures
# (white glyphs with a dark edge, tinted by the game). Drawn at twice their size in world units; the
# pivot is the foot of the post.

SIGN_W, SIGN_H = 44, 58   # world units: the plaque's canvas
DIGIT_W, DIGIT_H = 18, 24


def sign_plaque(pic, face, inner=''):
    c = SIGN_W / 2
    pic.raw('<rect x="%s" y="34" width="4" height="22" rx="1.5" fill="%s" stroke="%s" stroke-width="1"/>'
            % (fmt(c - 2), P.WOOD, shade(P.WOOD, 0.6)))
    pic.raw('<ellipse cx="%s" cy="56" rx="8" ry="2.5" fill="#1B2631" opacity="0.25"/>' % fmt(c))
    pic.raw('<rect x="4" y="6" width="36" height="32" rx="7" fill="#1B2631" opacity="0.25"/>')
    pic.raw('<rect x="4" y="3" width="36" height="32" rx="7" fill="%s" stroke="#FFFFFF" stroke-width="2.5"/>' % face)
    pic.raw('<rect x="7" y="6" width="30" height="26" rx="5" fill="none" stroke="%s" stroke-width="1.2"/>' % shade(face, 0.7))
    pic.raw('<ellipse cx="%s" cy="10" rx="11" ry="3.5" fill="#FFFFFF" opacity="0.3"/>' % fmt(c))
    pic.raw(inner)


def sign_digit(pic, digit):
    pic.raw('<text x="%s" y="%s" font-family="DejaVu Sans" font-weight="bold" font-size="22" text-anchor="middle" '
            'fill="#FFFFFF" stroke="#1B2631" stroke-width="2.2" paint-order="stroke" stroke-linejoin="round">%d</text>'
            % (fmt(DIGIT_W / 2), fmt(DIGIT_H - 4), digit))


def make_sign(out):
    arrow = ('<path d="M22,9 l9,10 l-5,0 l0,9 l-8,0 l0,-9 l-5,0 Z" fill="#FFFFFF" stroke="#1E8449" '
             'stroke-width="1.5" stroke-linejoin="round"/>')
    pic = Picture()
    sign_plaque(pic, '#2ECC71', arrow)
    out.free(pic, 'buildings/sign_level0.png', SIGN_W, SIGN_H, 0, 0, (SIGN_W // 2, SIGN_H - 2), 2)
    pic = Picture()
    sign_plaque(pic, '#2E4053')
    out.free(pic, 'buildings/sign_upgraded.png', SIGN_W, SIGN_H, 0, 0, (SIGN_W // 2, SIGN_H - 2), 2)
    for digit in range(10):
        pic = Picture()
        sign_digit(pic, digit)
        out.free(pic, 'buildings/sign_digit_%d.png' % digit, DIGIT_W, DIGIT_H, 0, 0, (DIGIT_W // 2, DIGIT_H // 2), 2)


# ---- the construction site's pieces: ground cells and scaffold segments, one cell each, that the game
# lays over a building's footprint and raises stage by stage while it is built

SITE_EDGES = {  # the cell edges each floor piece borders with planks: (axis, at)
    'n': [('u', 0), ('v', 0)], 'ne': [('u', 0)], 'e': [('u', 0), ('v', 1)], 'se': [('v', 1)],
    's': [('u', 1), ('v', 1)], 'sw': [('u', 1)], 'w': [('u', 1), ('v', 0)], 'nw': [('v', 0)],
    'c1': [], 'c2': [],
}
# the edge each scaffold side stands on
SITE_SIDES = {'ne': ('u', 0), 'se': ('v', 1), 'sw': ('u', 1), 'nw': ('v', 0)}


def site_floor(pic, name):
    rnd = Rand('site-floor-' + name)
    pic.box(0.0, 0.0, 1.0, 1.0, 0, 4, '#A1887F', stroke=False)
    for _ in range(10):
        x, y = project(rnd.uniform(0.1, 0.9), rnd.uniform(0.1, 0.9), 4)
        pic.ellipse2d(x, y, rnd.uniform(2, 4), 1.6, '#8D6E63', None)
    if name == 'c2':
        pic.box(0.35, 0.35, 0.65, 0.55, 4, 14, P.WOOD)
    for axis, at in SITE_EDGES[name]:
        a = 0.0 if at == 0 else 0.92
        if axis == 'u':
            pic.box(a, 0.0, a + 0.08, 1.0, 4, 8, P.WOOD)
        else:
            pic.box(0.0, a, 1.0, a + 0.08, 4, 8, P.WOOD)


def site_scaffold(pic, side, stage):
    axis, at = SITE_SIDES[side]
    storey = 40
    top = (stage + 1) * storey
    pole, plank = '#7F8C8D', '#C8A165'
    c = 0.04 if at == 0 else 0.96
    ends = [(c, 0.06), (c, 0.94)] if axis == 'u' else [(0.06, c), (0.94, c)]
    for pu, pv in ends:
        pic.box(pu - 0.02, pv - 0.02, pu + 0.02, pv + 0.02, 4, top + 12, pole)
    for lv in range(1, stage + 2):
        z = lv * storey
        if axis == 'u':
            pic.box(c - 0.03, 0.04, c + 0.03, 0.96, z - 3, z, plank)
        else:
            pic.box(0.04, c - 0.03, 0.96, c + 0.03, z - 3, z, plank)
    if stage == 2:
        p0 = (ends[0][0], ends[0][1], top + 10)
        p1 = (ends[1][0], ends[1][1], top + 10)
        pic.line(p0, p1, '#E67E22', 2)
    for lv in range(stage + 1):
        a, b = ends
        pic.line((a[0], a[1], lv * storey + 6), (b[0], b[1], (lv + 1) * storey - 4), '#95A5A6', 2)


def make_site(out):
    for name in SITE_EDGES:
        pic = Picture()
        site_floor(pic, name)
        out.footprint(pic, 1, 1, 'buildings/site_floor_%s.png' % name)
    for side in SITE_SIDES:
        for stage in range(3):
            pic = Picture()
            site_scaffold(pic, side, stage)
            out.footprint(pic, 1, 1, 'buildings/site_scaffold_%s_%d.png' % (side, stage))
