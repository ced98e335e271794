"""The world map: one picture per island of the configuration (its surfaces in the shares it is
configured with), the seamless sea, clouds, the lock and the undiscovered-island marker, the dotted
connection line, the airship in eight headings with two propeller frames, its lamps lit and dark,
and the bars of its arrival on an island."""

import math

from iso import Picture, Rand, project, shade, fmt, mix
import palette as P
import tiles as T

SURFACE_COLOURS = {'Grass': P.GRASS, 'Beach': P.BEACH, 'Sand': P.SAND, 'Rock': P.ROCK, 'Mud': P.MUD,
                   'Snow': P.SNOW, 'Water': P.WATER}


def island_shape(rnd, n=24, r=1.0):
    pts = []
    phases = [rnd.uniform(0, 6.28) for _ in range(3)]
    for k in range(n):
        a = k / n * 2 * math.pi
        rr = r * (1 + 0.12 * math.sin(2 * a + phases[0]) + 0.08 * math.sin(3 * a + phases[1]) + 0.05 * math.sin(5 * a + phases[2]))
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    return pts


def smooth_path(pts):
    """A closed smooth path through the points (Catmull-Rom turned into cubic Béziers)."""
    n = len(pts)
    d = 'M%s,%s' % (fmt(pts[0][0]), fmt(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += ' C%s,%s %s,%s %s,%s' % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    return d + ' Z'


def island(pic, key, shares, size):
    """An island seen from the map's camera: land rising from the sea, surfaces in their shares."""
    rnd = Rand('island-' + key)
    R = size
    shape = island_shape(rnd, r=1.0)
    ground = [(x * R, y * R * 0.5) for x, y in shape]
    pic.defs_blur(10)
    pic.raw('<path d="%s" fill="%s" opacity="0.8" filter="url(#blur10)" transform="translate(0,18) scale(1.12)"/>' % (smooth_path(ground), P.FOAM), ys=(-R, R))
    # the floor: the land's face seen below its rim
    floor = [(x, y + 30) for x, y in ground]
    land = [(x, y) for x, y in ground]
    main = shares[0][0] if shares else 'Grass'
    floor_col = {'Snow': '#A9BCC8', 'Rock': '#6A6A6A', 'Sand': '#B9925A', 'Mud': '#5D4037'}.get(main, P.SOIL)
    pic.path2d(smooth_path(floor), shade(floor_col, 0.75), shade(floor_col, 0.5), 3, ys=(R * 0.5 + 30,))
    for k in range(3):
        pic.path2d(smooth_path([(x * (0.98 - 0.01 * k), y + 10 + k * 7) for x, y in ground]), 'none', shade(floor_col, 0.62), 1.5)
    # beach ring, then the surfaces in patches whose areas follow the shares
    has_beach = any(s == 'Beach' for s, _ in shares)
    pic.path2d(smooth_path(land), P.BEACH if has_beach or main != 'Snow' else '#DDE7EC', shade(P.BEACH, 0.6), 3)
    inner = [(x * 0.86, y * 0.86 - 2) for x, y in land]
    inner_col = SURFACE_COLOURS.get(main, P.GRASS) if main != 'Beach' else P.GRASS
    if main == 'Water':
        ring = SURFACE_COLOURS.get(shares[1][0], P.GRASS) if len(shares) > 1 else P.GRASS
        pic.path2d(smooth_path(inner), ring, shade(ring, 0.7), 2)
        inner = [(x * 0.62, y * 0.62 - 2) for x, y in land]
    pic.path2d(smooth_path(inner), inner_col, shade(inner_col, 0.7), 2)
    # the other surfaces as blobs
    angle = rnd.uniform(0, 6.28)
    for name, share in shares[1:]:
        if name in ('Beach',):
            continue
        col = SURFACE_COLOURS.get(name, P.GRASS)
        r = math.sqrt(share) * 0.75
        cx, cy = math.cos(angle) * 0.35 * R, math.sin(angle) * 0.35 * R * 0.5
        angle += 2.4
        blob = [(cx + x * r * R * 0.7, cy + y * r * R * 0.35) for x, y in island_shape(rnd, 14, 1.0)]
        pic.path2d(smooth_path(blob), col, shade(col, 0.7), 2)
        if name == 'Water':
            for k in range(3):
                x, y = cx + rnd.uniform(-0.2, 0.2) * R * r, cy + rnd.uniform(-0.1, 0.1) * R * r
                pic.path2d('M%s,%s q6,-3 12,0' % (fmt(x - 6), fmt(y)), 'none', shade(P.WATER, 1.3), 2)
    # features by surface: trees, hills, dunes, snow peaks, a few houses
    features = []
    lagoon = main == 'Water'
    if lagoon:
        # a lagoon island: its land is the ring around the water
        main = shares[1][0] if len(shares) > 1 else 'Grass'
        shares = [shares[1], shares[0]] + shares[2:] if len(shares) > 1 else shares
    for _ in range(int(8 + size / 30)):
        a = rnd.uniform(0, 6.28)
        rr = rnd.uniform(0.66, 0.74) if lagoon else math.sqrt(rnd.next()) * 0.62
        features.append((math.cos(a) * rr * R, math.sin(a) * rr * R * 0.5))
    features.sort(key=lambda p: p[1])
    for i, (x, y) in enumerate(features):
        kind = main if i % 3 else (shares[1][0] if len(shares) > 1 else main)
        sc = 0.35
        if kind == 'Grass':
            if i % 4 == 0:
                house(pic, x, y)
            else:
                pic.ball(x, y - 12, 11, P.LEAF)
        elif kind in ('Sand', 'Beach'):
            if i % 2:
                pic.path2d('M%s,%s q20,-22 40,0 Z' % (fmt(x - 20), fmt(y)), shade(P.SAND, 0.9), shade(P.SAND, 0.6), 2, ys=(y - 12,))
            else:
                palm_small(pic, x, y)
        elif kind == 'Rock':
            pic.path2d('M%s,%s l18,-34 l10,12 l14,-18 l18,40 Z' % (fmt(x - 30), fmt(y)), '#9E9E9E', '#5E5E5E', 2, ys=(y - 40,))
            pic.path2d('M%s,%s l10,-16 l8,10 Z' % (fmt(x - 16), fmt(y - 18)), '#BDBDBD', None)
        elif kind == 'Snow':
            pic.path2d('M%s,%s l26,-50 l26,50 Z' % (fmt(x - 26), fmt(y)), '#7F8C8D', '#4D5656', 2, ys=(y - 52,))
            pic.path2d('M%s,%s l10,-20 l10,20 l-5,-4 l-5,6 l-5,-6 Z' % (fmt(x - 10), fmt(y - 30)), P.SNOW, None)
        elif kind == 'Mud':
            for k in range(3):
                pic.path2d('M%s,%s q2,-14 4,-22' % (fmt(x - 4 + k * 4), fmt(y)), 'none', '#5C8A3A', 2.5, ys=(y - 24,))
        elif kind == 'Water':
            pic.ellipse2d(x, y, 8, 4, '#3F9A4A', None)
        del sc


def house(pic, x, y):
    pic.poly2d([(x - 10, y - 4), (x, y + 1), (x, y - 12), (x - 10, y - 17)], shade(P.WALL, 0.8), shade(P.WALL, 0.5), 1.5)
    pic.poly2d([(x, y + 1), (x + 10, y - 4), (x + 10, y - 17), (x, y - 12)], shade(P.WALL, 0.6), shade(P.WALL, 0.4), 1.5)
    pic.poly2d([(x - 12, y - 16), (x - 2, y - 30), (x + 12, y - 16), (x, y - 11)], P.ROOF_RED, shade(P.ROOF_RED, 0.6), 1.5)


def palm_small(pic, x, y):
    pic.path2d('M%s,%s q4,-12 2,-22' % (fmt(x), fmt(y)), 'none', '#8D6E63', 3, ys=(y - 30,))
    for dx, dy in ((-12, 4), (12, 4), (-8, -6), (8, -6)):
        pic.path2d('M%s,%s q%s,%s %s,%s' % (fmt(x + 2), fmt(y - 22), fmt(dx * 0.5), fmt(-8), fmt(dx), fmt(dy)), 'none', '#3E8E41', 3)


def sea(pic, size):
    pic.raw('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (size, size, P.WATER))
    rnd = Rand('map-sea')
    marks = [(rnd.uniform(0, size), rnd.uniform(0, size), rnd.uniform(10, 22)) for _ in range(26)]
    for x, y, s in marks:
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                pic.raw('<path d="M%s,%s q%s,-7 %s,0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.6"/>'
                        % (fmt(x + dx - s), fmt(y + dy), fmt(s), fmt(2 * s), shade(P.WATER, 1.25)))


def cloud(pic, seed):
    rnd = Rand('cloud-%d' % seed)
    puffs = [(rnd.uniform(-70, 70), rnd.uniform(-16, 10), rnd.uniform(26, 44)) for _ in range(7)]
    puffs.sort(key=lambda p: p[1])
    for x, y, r in puffs:
        pic.ellipse2d(x + 4, y + 8, r, r * 0.8, '#C9D6DF', None)
    for x, y, r in puffs:
        pic.ball(x, y, r * 0.95, '#FFFFFF', stroke=False, ry=r * 0.78)


def lock(pic):
    pic.path2d('M-16,-8 l0,-12 a16,16 0 0 1 32,0 l0,12', 'none', '#7F8C8D', 9, ys=(-38,))
    pic.path2d('M-16,-8 l0,-12 a16,16 0 0 1 32,0 l0,12', 'none', '#D5D8DC', 5)
    pic.raw('<rect x="-26" y="-10" width="52" height="40" rx="8" fill="%s" stroke="%s" stroke-width="3"/>' % (P.GOLD, '#9A7D0A'), ys=(-10, 30))
    pic.raw('<rect x="-22" y="-6" width="44" height="8" rx="4" fill="#F9E79F" opacity="0.8"/>')
    pic.raw('<circle cx="0" cy="6" r="6" fill="#7D6608"/><rect x="-3" y="8" width="6" height="12" rx="2" fill="#7D6608"/>')


def marker(pic):
    pic.raw('<ellipse cx="0" cy="0" rx="12" ry="5" fill="#14201A" opacity="0.3"/>')
    pic.raw('<path d="M0,0 C-6,-18 -26,-30 -26,-52 a26,26 0 0 1 52,0 C26,-30 6,-18 0,0 Z" fill="#E67E22" stroke="#A04000" stroke-width="3"/>', ys=(-80, 4))
    pic.raw('<circle cx="0" cy="-52" r="17" fill="#FDFEFE"/>')
    pic.raw('<text x="0" y="-43" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" fill="#A04000">?</text>')


def connection(pic, width, height):
    pic.raw('<rect x="4" y="%s" width="%s" height="%s" rx="%s" fill="#FFFFFF" stroke="#1B4F72" stroke-width="2" opacity="0.95"/>'
            % (fmt(height / 2 - 4), fmt(width / 2 - 8), fmt(8), fmt(4)))


def airship(pic, deg, frame):
    du, dv = math.cos(math.radians(deg + 45)), math.sin(math.radians(deg + 45))
    sx, sy = (du - dv) * 100, (du + dv) * 50
    plen = math.hypot(sx, sy)
    ux, uy = sx / plen, sy / plen
    L, R = 1.3, 46.0
    a = max(L / 2 * plen, R * 1.08)
    b = R
    ang = math.degrees(math.atan2(uy, ux))
    cz = 0.0
    facing = uy > 0.05  # the nose toward the viewer
    toward = sy  # >0 coming toward the viewer

    def tail_fins():
        tx, ty = -ux * a * 0.92, -uy * a * 0.92 + cz
        # vertical fin up and two side fins
        px, py = -uy, ux
        pic.poly2d([(tx, ty - 8), (tx - ux * 30, ty - uy * 30 - 40), (tx - ux * 34, ty - uy * 34 - 6)], '#C0392B', '#7B241C')
        for s in (-1, 1):
            pic.poly2d([(tx + px * s * 10, ty + py * s * 10 * 0.5), (tx - ux * 30 + px * s * 40, ty - uy * 30 + py * s * 20),
                        (tx - ux * 36 + px * s * 14, ty - uy * 36 + py * s * 7)], '#E74C3C', '#7B241C')

    def gondola():
        gx, gy = ux * a * 0.05, 58
        gl = max(14, 0.42 * plen * 0.5)
        pic.raw('<g transform="translate(%s,%s) rotate(%s)"><rect x="%s" y="-9" width="%s" height="18" rx="8" fill="%s" stroke="%s" stroke-width="2.5"/></g>'
                % (fmt(gx), fmt(gy), fmt(ang if abs(uy) < 0.99 else 0), fmt(-gl), fmt(2 * gl), '#8E5A2B', '#5D3A1A'), ys=(gy - 20, gy + 20))
        for k in (-1, 0, 1):
            wx, wy = gx + ux * k * gl * 0.55, gy + uy * k * gl * 0.55
            pic.ellipse2d(wx, wy - 1, 3.5, 3, '#F9E79F', None)
        for s in (-1, 1):
            pic.path2d('M%s,%s L%s,%s' % (fmt(gx + ux * s * gl * 0.7), fmt(gy - 6), fmt(ux * s * a * 0.4), fmt(b * 0.7)), 'none', '#5D4037', 1.6)
        # propeller behind the gondola
        pxp, pyp = gx - ux * (gl + 8), gy - uy * (gl + 8)
        blade = 18
        for k in range(2):
            t = math.radians(frame * 45 + k * 90)
            ex, ey = math.cos(t) * blade, math.sin(t) * blade
            qx, qy = -uy * ex, ux * ex + ey * 0.5
            pic.path2d('M%s,%s L%s,%s' % (fmt(pxp - qx), fmt(pyp - qy), fmt(pxp + qx), fmt(pyp + qy)), 'none', '#34495E', 4, ys=(pyp - blade, pyp + blade))
        pic.ellipse2d(pxp, pyp, 4, 4, '#F1C40F', '#9A7D0A', 1.5)

    if not facing:
        gondola()
    if toward <= 0:
        tail_fins()
    # the envelope: a lit ellipsoid with panel seams and a band
    gid = 'env'
    pic.defs.append('<radialGradient id="%s" cx="0.38" cy="0.28" r="0.8"><stop offset="0" stop-color="%s"/>'
                    '<stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
                    % (gid, '#FDFEFE', '#E5E8E8', '#A6ACAF'))
    pic.raw('<g transform="rotate(%s)"><ellipse cx="0" cy="0" rx="%s" ry="%s" fill="url(#%s)" stroke="#7F8C8D" stroke-width="3"/>'
            '<ellipse cx="0" cy="0" rx="%s" ry="%s" fill="none" stroke="#C0392B" stroke-width="7" opacity="0.9"/>'
            '<path d="M%s,0 L%s,0" stroke="#BDC3C7" stroke-width="2"/></g>'
            % (fmt(ang), fmt(a), fmt(b), gid, fmt(a * 0.98), fmt(b * 0.22), fmt(-a * 0.95), fmt(a * 0.95)), ys=(-a, a))
    # bands around the envelope, seen across it, clipped to its outline
    pic.defs.append('<clipPath id="envclip"><ellipse cx="0" cy="0" rx="%s" ry="%s" transform="rotate(%s)"/></clipPath>' % (fmt(a), fmt(b), fmt(ang)))
    bands = []
    for t in (-0.5, 0.5):
        cx, cy = ux * a * t, uy * a * t
        bands.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="none" stroke="#E74C3C" stroke-width="6"/>'
                     % (fmt(cx), fmt(cy), fmt(6 + 10 * (1 - abs(ux))), fmt(b * 1.2), fmt(ang), fmt(cx), fmt(cy)))
    pic.raw('<g clip-path="url(#envclip)">%s</g>' % ''.join(bands))
    if toward > 0:
        tail_fins()
    if facing:
        gondola()


def airship_lights(pic, lit):
    """The moored airship's lamps (heading 225, drawn over its picture): a red one at the nose, a green
    one at the tail and a white one under the gondola; lit, each glows."""
    du, dv = math.cos(math.radians(270)), math.sin(math.radians(270))
    sx, sy = (du - dv) * 100, (du + dv) * 50
    plen = math.hypot(sx, sy)
    ux, uy = sx / plen, sy / plen
    a = max(1.3 / 2 * plen, 46.0 * 1.08)
    lamps = [(ux * a * 0.9, uy * a * 0.9, '#FF4D4D'), (-ux * a * 0.9, -uy * a * 0.9, '#4DFF88'), (0, 70, '#FFF6D5')]
    if lit:
        pic.defs_blur(4)
    for x, y, colour in lamps:
        if lit:
            pic.raw('<circle cx="%s" cy="%s" r="11" fill="%s" opacity="0.55" filter="url(#blur4)"/>' % (fmt(x), fmt(y), colour))
            pic.ellipse2d(x, y, 4.5, 4.5, colour, '#FFFFFF', 1.2)
        else:
            pic.ellipse2d(x, y, 3.5, 3.5, '#5D6D7E', '#2C3E50', 1.0)


def make(out, kinds):
    islands = [(k, v) for k, v in kinds.items() if v.type == 'island']
    for key, kind in islands:
        shares = kind.shares or [('Grass', 1.0)]
        pic = Picture()
        size = 190
        island(pic, key, shares, size)
        out.free(pic, 'worldmap/%s.png' % key, 480, 320, 240, 150, (240, 150))
    pic = Picture()
    sea(pic, 512)
    out.free(pic, 'worldmap/sea.png', 512, 512, 0, 0, (0, 0))
    for i in range(4):
        pic = Picture()
        cloud(pic, i)
        out.free(pic, 'worldmap/cloud_%d.png' % i, 240, 130, 120, 70, (120, 70))
    pic = Picture()
    lock(pic)
    out.free(pic, 'worldmap/lock.png', 72, 84, 36, 44, (36, 44))
    pic = Picture()
    marker(pic)
    out.free(pic, 'worldmap/marker.png', 64, 96, 32, 88, (32, 88))
    pic = Picture()
    connection(pic, 32, 16)
    out.free(pic, 'worldmap/connection.png', 32, 16, 0, 0, (0, 8))
    for deg in range(0, 360, 45):
        for f in range(2):
            pic = Picture()
            airship(pic, deg, f)
            out.free(pic, 'worldmap/airship_%03d_%d.png' % (deg, f), 260, 220, 130, 100, (130, 100))
    pic = Picture()
    pic.defs_blur(6)
    pic.raw('<ellipse cx="0" cy="0" rx="70" ry="26" fill="#14201A" opacity="0.3" filter="url(#blur6)"/>')
    out.free(pic, 'worldmap/airship_shadow.png', 170, 70, 85, 35, (85, 35))
    for f in range(2):
        pic = Picture()
        airship_lights(pic, f == 0)
        out.free(pic, 'worldmap/airship_lights_%d.png' % f, 260, 220, 130, 100, (130, 100))
    # The bars over the top and the bottom of the screen during the airship's first arrival.
    pic = Picture()
    pic.raw('<rect x="0" y="0" width="16" height="16" fill="#0B0F14"/>')
    out.free(pic, 'worldmap/cinematic_bar.png', 16, 16, 0, 0, (8, 8))
