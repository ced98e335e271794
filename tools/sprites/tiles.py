"""Scenery and the other small grid tiles: trees, rocks, reeds, lily pads, the buy sign, the expansion
chest and the airship platform. Each is drawn to its footprint with its pivot at the south corner."""

import math

from iso import Picture, Rand, project, shade, fmt
import palette as P


def trunk(pic, x, y, h, wid=7, color=P.TRUNK):
    pic.poly2d([(x - wid / 2, y), (x - wid / 2 * 0.7, y - h), (x + wid / 2 * 0.7, y - h), (x + wid / 2, y)],
               shade(color, 0.85), shade(color, 0.55))


def pine(pic, cu, cv, scale=1.0, snow=False, color=P.PINE):
    pic.shadow_ellipse(cu + 0.05, cv - 0.02, 0.22 * scale, 60)
    x, y = project(cu, cv)
    trunk(pic, x, y, 26 * scale, 8 * scale)
    tiers = [(0, 62, 40), (28, 50, 34), (52, 38, 30)]
    for i, (lift, half, height) in enumerate(tiers):
        base = y - 18 * scale - lift * scale
        top = base - height * scale - 10 * scale
        half *= scale
        left = [(x - half, base), (x, top), (x, base + 8 * scale)]
        right = [(x, top), (x + half, base), (x, base + 8 * scale)]
        pic.poly2d(left, shade(color, 1.05), shade(color, 0.6))
        pic.poly2d(right, shade(color, 0.72), shade(color, 0.5))
        if snow:
            s = 0.45
            pic.poly2d([(x - half * s, top + (base - top) * s), (x, top), (x + half * s, top + (base - top) * s),
                        (x + half * s * 0.4, top + (base - top) * s - 3), (x, top + (base - top) * s + 3),
                        (x - half * s * 0.5, top + (base - top) * s - 2)], P.SNOW, '#B8CAD6')
            pic.path2d('M%s,%s q%s,6 %s,2 q%s,5 %s,0' % (fmt(x - half), fmt(base), fmt(half * 0.5), fmt(half * 0.9),
                                                       fmt(half * 0.5), fmt(half * 1.1)), 'none', P.SNOW, 4)


def broadleaf(pic, cu, cv, scale=1.0, color=P.LEAF, rnd=None):
    rnd = rnd or Rand('oak')
    pic.shadow_ellipse(cu + 0.1, cv - 0.05, 0.5 * scale, 80)
    x, y = project(cu, cv)
    trunk(pic, x, y, 60 * scale, 18 * scale)
    # two branches into the crown
    pic.path2d('M%s,%s l-14,-18 M%s,%s l16,-22' % (fmt(x), fmt(y - 40 * scale), fmt(x), fmt(y - 46 * scale)),
               'none', shade(P.TRUNK, 0.7), 5 * scale)
    blobs = [(-48, -92, 40), (44, -90, 40), (-20, -128, 46), (26, -124, 44), (0, -96, 44), (-2, -160, 36), (40, -150, 30), (-42, -142, 30)]
    for dx, dy, r in sorted(blobs, key=lambda b: b[1]):
        pic.ball(x + dx * scale, y + dy * scale, r * scale, color)
    for _ in range(6):
        px, py = rnd.uniform(-50, 50), rnd.uniform(-170, -80)
        pic.ellipse2d(x + px * scale, y + py * scale, 6 * scale, 4 * scale, shade(color, 1.3), None)


def bush(pic, cu, cv, scale=1.0, color='#5AA33E', berries=None):
    pic.shadow_ellipse(cu + 0.04, cv - 0.02, 0.24 * scale, 20)
    x, y = project(cu, cv)
    for dx, dy, r in [(-20, -16, 18), (18, -16, 18), (0, -28, 20), (-6, -12, 16), (10, -10, 15)]:
        pic.ball(x + dx * scale, y + dy * scale, r * scale, color)
    if berries:
        for dx, dy in [(-14, -24), (8, -34), (16, -18), (-2, -16)]:
            pic.ellipse2d(x + dx * scale, y + dy * scale, 3.2 * scale, 3.2 * scale, berries, shade(berries, 0.6), 1)


def palm(pic, cu, cv, scale=1.0):
    pic.shadow_ellipse(cu + 0.1, cv - 0.06, 0.3, 50)
    x, y = project(cu, cv)
    # a curved trunk made of rings
    pts = []
    for i in range(11):
        t = i / 10
        pts.append((x + 26 * scale * t * t, y - 150 * scale * t))
    for i in range(len(pts) - 1):
        (x1, y1), (x2, y2) = pts[i], pts[i + 1]
        w1 = 9 * scale * (1 - 0.35 * i / 10)
        pic.poly2d([(x1 - w1, y1), (x2 - w1 * 0.95, y2 + 1), (x2 + w1 * 0.95, y2 + 1), (x1 + w1, y1)],
                   shade('#B08150', 1.0 if i % 2 else 0.9), shade('#B08150', 0.6), 1.6)
    tx, ty = pts[-1]
    fronds = [(-80, 10), (-60, 36), (-20, 44), (30, 42), (72, 26), (86, -2), (40, -30), (-40, -28), (0, -36)]
    back = [f for f in fronds if f[1] < 0]
    front = [f for f in fronds if f[1] >= 0]
    for group, col in ((back, shade('#3E8E41', 0.8)), (front, '#4CAF50')):
        for dx, dy in group:
            ex, ey = tx + dx * scale, ty + dy * scale
            mx, my = tx + dx * 0.5 * scale, ty + dy * 0.5 * scale - 26 * scale
            nx, ny = -(ey - ty), (ex - tx)
            n = math.hypot(nx, ny) or 1
            nx, ny = nx / n * 9 * scale, ny / n * 9 * scale
            d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
                fmt(tx), fmt(ty), fmt(mx + nx), fmt(my + ny), fmt(ex), fmt(ey), fmt(mx - nx), fmt(my - ny), fmt(tx), fmt(ty))
            pic.path2d(d, col, shade(col, 0.6), 1.8, ys=(ey, my - 12))
            pic.path2d('M%s,%s Q%s,%s %s,%s' % (fmt(tx), fmt(ty), fmt(mx), fmt(my), fmt(ex), fmt(ey)), 'none', shade(col, 0.7), 1.4)
        if group is back:
            for dx in (-7, 6, 0):
                pic.ball(tx + dx * scale, ty + 6 * scale, 6 * scale, '#6D4C2F')


def cactus(pic, cu, cv):
    pic.shadow_ellipse(cu + 0.08, cv - 0.04, 0.2, 70)
    x, y = project(cu, cv)
    green = '#4F9A48'

    def limb(d, w):
        pic.path2d(d, 'none', shade(green, 0.55), w + 4)
        pic.path2d(d, 'none', green, w)
        pic.path2d(d, 'none', shade(green, 1.25), w * 0.28, extra=' transform="translate(%s,0)"' % fmt(-w * 0.22))
    limb('M%s,%s L%s,%s' % (fmt(x), fmt(y - 4), fmt(x), fmt(y - 120)), 22)
    limb('M%s,%s l-22,0 q-6,0 -6,-8 l0,-30' % (fmt(x - 4), fmt(y - 48)), 13)
    limb('M%s,%s l20,0 q6,0 6,-8 l0,-44' % (fmt(x + 4), fmt(y - 64)), 13)
    pic.raw('', ys=(y - 134,))
    for dy in (-30, -60, -90):
        pic.ellipse2d(x - 3, y + dy, 1.4, 1.4, '#FFF3C4', None)
    pic.ball(x, y - 124, 6, '#F1948A')


def boulder(pic, cu, cv, scale=1.0, seed='boulder', color=P.ROCK):
    from worldmap import smooth_path
    rnd = Rand(seed)
    pic.shadow_ellipse(cu + 0.06, cv - 0.02, 0.3 * scale, 30)
    x, y = project(cu, cv)
    w, h = 40 * scale, 64 * scale
    pts = []
    for k in range(9):
        a = k / 9 * 2 * math.pi
        r = rnd.uniform(0.85, 1.05)
        py = math.sin(a) * h * 0.5 * r
        if py > 0:
            py *= 0.45  # the base sits flat on the ground
        pts.append((x + math.cos(a) * w * r, y - h * 0.24 + py))
    gid = pic.new_id('rock')
    pic.defs.append('<radialGradient id="%s" cx="0.35" cy="0.3" r="0.85"><stop offset="0" stop-color="%s"/>'
                    '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
                    % (gid, shade(color, 1.25), shade(color, 0.92), shade(color, 0.6)))
    pic.path2d(smooth_path(pts), 'url(#%s)' % gid, shade(color, 0.55), 2, ys=(y - h, y + 4))
    # a facet edge, two cracks and a patch of moss
    pic.path2d('M%s,%s q%s,%s %s,%s' % (fmt(x - w * 0.3), fmt(y - h * 0.54), fmt(w * 0.35), fmt(h * 0.1), fmt(w * 0.55), fmt(h * 0.6)),
               'none', shade(color, 0.7), 1.6)
    pic.path2d('M%s,%s l%s,%s l%s,%s' % (fmt(x + w * 0.35), fmt(y - h * 0.29), fmt(-w * 0.12), fmt(h * 0.15), fmt(w * 0.05), fmt(h * 0.2)),
               'none', shade(color, 0.6), 1.4)
    pic.ellipse2d(x - w * 0.35, y - h * 0.57, w * 0.22, h * 0.1, '#7D9A4A', None, extra=' opacity="0.85"')


def reeds(pic, cu, cv):
    rnd = Rand('reeds')
    pic.shadow_ellipse(cu + 0.05, cv, 0.3, 20, 0.2)
    stems = sorted([(cu + rnd.uniform(-0.28, 0.28), cv + rnd.uniform(-0.28, 0.28)) for _ in range(16)], key=lambda p: p[0] + p[1])
    for u, v in stems:
        x, y = project(u, v)
        h = rnd.uniform(50, 90)
        lean = rnd.uniform(-12, 12)
        pic.path2d('M%s,%s q%s,%s %s,%s' % (fmt(x), fmt(y), fmt(lean * 0.3), fmt(-h * 0.5), fmt(lean), fmt(-h)),
                   'none', '#5C8A3A', 3, ys=(y - h - 14,))
        if rnd.next() < 0.55:
            pic.poly2d([(x + lean - 3.5, y - h + 2), (x + lean - 3, y - h - 14), (x + lean + 3, y - h - 14), (x + lean + 3.5, y - h + 2)],
                       '#7B4A2A', '#4E2E1A', 1.5)
        else:
            pic.path2d('M%s,%s q%s,%s %s,%s' % (fmt(x), fmt(y - 6), fmt(-lean), fmt(-h * 0.3), fmt(-lean * 2 - 10), fmt(-h * 0.55)),
                       'none', '#7DAF4C', 2.5)


def lily_pads(pic, cu, cv):
    rnd = Rand('lily')
    for u, v, r in [(cu - 0.2, cv - 0.1, 0.14), (cu + 0.15, cv - 0.2, 0.11), (cu + 0.1, cv + 0.18, 0.15), (cu - 0.18, cv + 0.22, 0.1)]:
        x, y = project(u, v)
        rx, ry = r * 141, r * 71
        a = rnd.uniform(0, 1.5)
        nx, ny = x + rx * math.cos(a), y + ry * math.sin(a)
        d = 'M%s,%s L%s,%s A%s,%s 0 1 1 %s,%s Z' % (fmt(x), fmt(y), fmt(nx), fmt(ny), fmt(rx), fmt(ry),
                                                  fmt(x + rx * math.cos(a + 0.5)), fmt(y + ry * math.sin(a + 0.5)))
        pic.path2d(d, '#3F9A4A', '#2A6A33', 2, ys=(y - ry - 2, y + ry + 2))
        pic.ellipse2d(x - rx * 0.3, y - ry * 0.3, rx * 0.3, ry * 0.25, '#6CC072', None)
    x, y = project(cu + 0.1, cv + 0.18)
    for k in range(6):
        a = k / 6 * 2 * math.pi
        pic.ellipse2d(x + 6 * math.cos(a), y - 6 + 3 * math.sin(a), 5, 3.5, '#F5B7B1', '#C0605A', 1.2)
    pic.ball(x, y - 8, 3.5, P.YELLOW, stroke=False)


def fishing_spot(pic, cu, cv):
    """Rings on the water over the shadows of a few fish, where the rod may be cast."""
    x, y = project(cu, cv)
    for r, o in ((0.34, 0.35), (0.24, 0.6), (0.13, 0.85)):
        pic.ellipse2d(x, y, r * 141, r * 71, 'none', P.FOAM, 3, extra=' opacity="%s"' % fmt(o))
    for dx, dy, s in ((-30, 6, 1.0), (22, -8, 0.8), (4, 14, 0.7)):
        fx, fy = x + dx, y + dy
        pic.path2d('M%s,%s q%s,%s %s,0 q%s,%s %s,0 Z M%s,%s l%s,%s l0,%s Z' % (
            fmt(fx - 12 * s), fmt(fy), fmt(12 * s), fmt(-6 * s), fmt(24 * s), fmt(-12 * s), fmt(6 * s), fmt(-24 * s),
            fmt(fx + 12 * s), fmt(fy), fmt(8 * s), fmt(-6 * s), fmt(12 * s)), '#1B4F72', None, extra=' opacity="0.55"', ys=(fy - 8, fy + 8))
    pic.ball(x + 10, y - 6, 5, '#E74C3C')
    pic.path2d('M%s,%s l0,-8' % (fmt(x + 10), fmt(y - 10)), 'none', '#ECF0F1', 2, ys=(y - 20,))


def driftwood(pic, cu, cv):
    pic.shadow([(cu - 0.35, cv - 0.1), (cu + 0.3, cv - 0.2), (cu + 0.35, cv + 0.05), (cu - 0.3, cv + 0.15)], 10, 0.25)
    col = '#B7A58C'
    for a, b, w in [((cu - 0.35, cv + 0.05), (cu + 0.32, cv - 0.12), 14), ((cu + 0.05, cv - 0.05), (cu + 0.2, cv + 0.22), 8)]:
        (x1, y1), (x2, y2) = project(a[0], a[1], 6), project(b[0], b[1], 6)
        pic.path2d('M%s,%s L%s,%s' % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)), 'none', shade(col, 0.55), w + 4, ys=(y1 - w, y2 - w))
        pic.path2d('M%s,%s L%s,%s' % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)), 'none', col, w)
        pic.path2d('M%s,%s L%s,%s' % (fmt(x1), fmt(y1 - w * 0.25), fmt(x2), fmt(y2 - w * 0.25)), 'none', shade(col, 1.2), w * 0.25)


def buy_sign(pic):
    pic.shadow([(0.3, 0.45), (0.7, 0.45), (0.7, 0.6), (0.3, 0.6)], 60, 0.3)
    for u in (0.3, 0.7):
        pic.box(u - 0.035, 0.5, u + 0.035, 0.57, 0, 70, P.WOOD)
    # the board, facing the lower left
    pic.box(0.2, 0.48, 0.8, 0.54, 48, 104, '#C98B4F')
    x, y = project(0.5, 0.54, 76)
    pic.ball(x, y, 17, P.GOLD)
    pic.path2d('M%s,%s l0,14 M%s,%s l14,0' % (fmt(x), fmt(y - 7), fmt(x - 7), fmt(y)), 'none', '#9A7D0A', 4)
    # a little pennant on the right post
    px, py = project(0.73, 0.535, 70)
    pic.path2d('M%s,%s l0,-30' % (fmt(px), fmt(py)), 'none', '#5D4037', 3, ys=(py - 32,))
    pic.poly2d([(px, py - 30), (px + 24, py - 24), (px, py - 16)], '#2ECC71', '#1E8449')


def chest(pic):
    pic.shadow([(0.2, 0.26), (0.8, 0.26), (0.8, 0.74), (0.2, 0.74)], 40, 0.32)
    u0, v0, u1, v1 = 0.26, 0.32, 0.74, 0.68
    body, lid, gold = '#9C5A2C', '#B9703A', P.GOLD
    pic.box(u0, v0, u1, v1, 0, 30, body)
    # planks on the body's front walls
    for z in (10, 20):
        pic.line((u0, v1, z), (u1, v1, z), shade(body, 0.55), 1.4)
        pic.line((u1, v1, z), (u1, v0, z), shade(body, 0.45), 1.4)
    # the lid: a slab and a three-sided rounded top along u
    pic.box(u0 - 0.02, v0 - 0.02, u1 + 0.02, v1 + 0.02, 30, 38, lid)
    vm = (v0 + v1) / 2
    a, b = (v1 - v0) / 2 + 0.02, 0.0
    prof = [(-a, 38), (-a * 0.7, 50), (0, 55), (a * 0.7, 50), (a, 38)]
    for i in range(len(prof) - 1):
        (p0, z0), (p1, z1) = prof[i], prof[i + 1]
        pic.face([(u0 - 0.02, vm + p0, z0), (u1 + 0.02, vm + p0, z0), (u1 + 0.02, vm + p1, z1), (u0 - 0.02, vm + p1, z1)], lid)
    pic.face([(u1 + 0.02, vm + p, z) for p, z in prof], lid, 0.6)
    # gold bands over body and lid, corner fittings and the lock
    for u in (u0 + 0.1, u1 - 0.1):
        pic.wall_quad('v', v1 + 0.021, u - 0.025, u + 0.025, 0, 38, gold)
        for i in range(len(prof) - 1):
            (p0, z0), (p1, z1) = prof[i], prof[i + 1]
            pic.face([(u - 0.025, vm + p0, z0 + 0.5), (u + 0.025, vm + p0, z0 + 0.5), (u + 0.025, vm + p1, z1 + 0.5), (u - 0.025, vm + p1, z1 + 0.5)], gold)
    pic.wall_quad('u', u1 + 0.021, v0 + 0.02, v0 + 0.07, 0, 38, gold)
    pic.wall_quad('u', u1 + 0.021, v1 - 0.07, v1 - 0.02, 0, 38, gold)
    pic.wall_quad('v', v1 + 0.022, 0.45, 0.55, 20, 40, gold)
    x, y = project(0.5, v1 + 0.022, 28)
    pic.ellipse2d(x, y, 2.2, 3, '#5D4037', None)
    # sparkles
    for sx, sy, sz in [(-40, -70, 7), (44, -62, 5), (10, -88, 4)]:
        cx, cy = project(0.5, 0.5, 40)
        cx, cy = cx + sx, cy + sy
        pic.path2d('M%s,%s l%s,%s l%s,%s l%s,%s l%s,%s l%s,%s l%s,%s l%s,%s Z' % (
            fmt(cx), fmt(cy - 2 * sz), fmt(sz * 0.4), fmt(sz * 1.6), fmt(sz * 1.6), fmt(sz * 0.4), fmt(-sz * 1.6), fmt(sz * 0.4),
            fmt(-sz * 0.4), fmt(sz * 1.6), fmt(-sz * 0.4), fmt(-sz * 1.6), fmt(-sz * 1.6), fmt(-sz * 0.4), fmt(sz * 1.6), fmt(-sz * 0.4)),
            '#FFF7C2', '#F1C40F', 1.2, ys=(cy - 2 * sz,))


def airship_platform(pic):
    w = h = 3
    pic.shadow([(0.15, 0.15), (2.85, 0.15), (2.85, 2.85), (0.15, 2.85)], 20, 0.3, 6)
    pic.box(0.15, 0.15, 2.85, 2.85, 0, 16, '#B9B2A6')
    # wooden deck planks
    for i in range(11):
        a = 0.3 + i * 0.22
        pic.face([(a, 0.3, 16), (a + 0.22, 0.3, 16), (a + 0.22, 2.7, 16), (a, 2.7, 16)], '#C89A64' if i % 2 else '#BD8E58', 1.0, width=1.2)
    # the landing ring
    x, y = project(1.5, 1.5, 16)
    pic.ellipse2d(x, y, 0.95 * 141, 0.95 * 71, 'none', '#F1C40F', 8)
    pic.ellipse2d(x, y, 0.55 * 141, 0.55 * 71, 'none', P.WHITE, 5)
    pic.ellipse2d(x, y, 0.16 * 141, 0.16 * 71, '#E74C3C', '#922B21', 2)
    # lamps at the corners and the mooring mast at the back
    for u, v in ((0.3, 0.3), (2.7, 0.3), (0.3, 2.7), (2.7, 2.7)):
        pic.box(u - 0.05, v - 0.05, u + 0.05, v + 0.05, 16, 40, '#566573')
        lx, ly = project(u, v, 46)
        pic.ball(lx, ly, 7, '#F9E79F')
    pic.cylinder(0.45, 0.45, 0.07, 16, 150, '#8E6E53')
    mx, my = project(0.45, 0.45, 150)
    pic.ball(mx, my, 8, '#E74C3C')
    pic.path2d('M%s,%s l46,12 l-4,12 l-42,-8 Z' % (fmt(mx), fmt(my + 14)), '#E74C3C', '#922B21', 2)
    pic.path2d('M%s,%s l16,4 l-2,12 l-14,-4 Z' % (fmt(mx + 16), fmt(my + 18)), '#FFFFFF', None)
    # steps down to the ground on the front side
    for k in range(3):
        pic.box(1.2, 2.85 + k * 0.06, 1.8, 2.91 + k * 0.06, 0, 16 - k * 5, '#A89F92')


def make(out, kinds):
    drawers = {
        'sceneryPine': lambda p, k: pine(p, k.w / 2, k.h / 2),
        'scenerySnowPine': lambda p, k: pine(p, k.w / 2, k.h / 2, snow=True, color='#2F5E4A'),
        'sceneryOak': lambda p, k: broadleaf(p, k.w / 2, k.h / 2, 0.65 * min(k.w, k.h)),
        'sceneryPalm': lambda p, k: palm(p, k.w / 2, k.h / 2),
        'sceneryCactus': lambda p, k: cactus(p, k.w / 2, k.h / 2),
        'sceneryBoulder': lambda p, k: boulder(p, k.w / 2, k.h / 2),
        'sceneryReeds': lambda p, k: reeds(p, k.w / 2, k.h / 2),
        'sceneryLilyPads': lambda p, k: lily_pads(p, k.w / 2, k.h / 2),
        'sceneryBush': lambda p, k: bush(p, k.w / 2, k.h / 2, berries='#C0392B'),
        'sceneryDriftwood': lambda p, k: driftwood(p, k.w / 2, k.h / 2),
        'fishingSpot': lambda p, k: fishing_spot(p, k.w / 2, k.h / 2),
        'sceneryRocks': lambda p, k: (boulder(p, 0.35, 0.4, 0.5, 'r1'), boulder(p, 0.65, 0.55, 0.7, 'r2')),
        'BuySign': lambda p, k: buy_sign(p),
        'ExpansionChest': lambda p, k: chest(p),
        'airshipPlatform': lambda p, k: airship_platform(p),
    }
    by_type = {
        'scenery': lambda p, k: bush(p, k.w / 2, k.h / 2),
        'expansionSign': lambda p, k: buy_sign(p),
        'expansionChest': lambda p, k: chest(p),
        'airshipPlatform': lambda p, k: airship_platform(p),
    }
    import config
    wanted = {k: v for k, v in kinds.items() if v.category == 'tiles'}
    # scenery the islands may use that has no configuration object yet
    for extra in ('sceneryBush', 'sceneryDriftwood', 'sceneryRocks', 'fishingSpot'):
        if extra not in wanted:
            k = config.Kind(extra)
            k.type = 'scenery'
            wanted[extra] = k
    for key, kind in wanted.items():
        pic = Picture()
        draw = drawers.get(key) or by_type[kind.type]
        draw(pic, kind)
        out.footprint(pic, kind.w, kind.h, 'tiles/%s.png' % key)
    boost_underlay(out)


def boost_underlay(out):
    """The ground marking of a landmark's boost range: one cell's diamond, pivot in its middle, scaled
    by the game to the range (translucent landmark purple with a dashed rim)."""
    pic = Picture()
    pic.raw('<polygon points="2,25 50,1 98,25 50,49" fill="#8E44AD" fill-opacity="0.28" stroke="#D2B4DE" '
            'stroke-width="1.5" stroke-dasharray="5 3" stroke-linejoin="round"/>')
    out.free(pic, 'tiles/BoostUnderlay.png', 100, 50, 0, 0, (50, 25), 2)
