"""Surface cells: seamless ground pictures, the shore pieces (wet rim, foam and the island's earth face
dropping into the sea) and the soft edges where two land surfaces meet.

A surface's texture is periodic over one cell: every mark is drawn at its place and at the eight
places one cell away, then clipped to the diamond, so neighbouring cells continue each other's
marks and the ground shows no seams.
"""

import math

from iso import Picture, Rand, project, shade, fmt, mix
import palette as P

DIAMOND = [(0, 0), (1, 0), (1, 1), (0, 1)]
FLOOR = 36  # px of earth face below a shore toward the viewer

# Direction bits of the neighbour masks and the cell side each lies across, as (start, end) in u, v.
SIDES = {
    1: ((0, 1), (1, 1)),   # NE: v + 1, lower left edge
    2: ((0, 0), (0, 1)),   # SE: u - 1, upper left edge
    4: ((0, 0), (1, 0)),   # SW: v - 1, upper right edge
    8: ((1, 0), (1, 1)),   # NW: u + 1, lower right edge
}


def diamond_path(grow=1.5):
    pts = [project(u, v) for u, v in DIAMOND]
    pts = [(pts[0][0], pts[0][1] - grow), (pts[1][0] + 2 * grow, pts[1][1]), (pts[2][0], pts[2][1] + grow), (pts[3][0] - 2 * grow, pts[3][1])]
    return 'M' + ' L'.join('%s,%s' % (fmt(x), fmt(y)) for x, y in pts) + ' Z'


def clip(pic):
    cid = pic.new_id('clip')
    pic.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, diamond_path()))
    return cid


def periodic(pic, marks):
    """Draws marks(du, dv) for the nine neighbouring periods inside a clip of the diamond."""
    cid = clip(pic)
    start = len(pic.items)
    for du in (-1, 0, 1):
        for dv in (-1, 0, 1):
            marks(du, dv)
    inner = pic.items[start:]
    del pic.items[start:]
    pic.items.append('<g clip-path="url(#%s)">%s</g>' % (cid, ''.join(inner)))


def blob(pic, u, v, r, color, opacity, squash=1.0):
    x, y = project(u, v)
    pic.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s"/>'
                     % (fmt(x), fmt(y), fmt(r * 141 * squash), fmt(r * 71), color, fmt(opacity)))


def stroke_path(pic, pts, color, width, opacity=1.0):
    d = 'M' + ' L'.join('%s,%s' % (fmt(x), fmt(y)) for x, y in pts)
    pic.items.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" opacity="%s"/>'
                     % (d, color, fmt(width), fmt(opacity)))


def base_fill(pic, color):
    pic.items.append('<path d="%s" fill="%s"/>' % (diamond_path(), color))


def texture(name, pic):
    base = P.SURFACES[name][0]
    base_fill(pic, base)
    rnd = Rand('surface-' + name)

    if name == 'grass':
        patches = [(rnd.next(), rnd.next(), rnd.uniform(0.12, 0.22), rnd.choice([0.9, 1.08])) for _ in range(7)]
        tufts = [(rnd.next(), rnd.next()) for _ in range(26)]
        flowers = [(rnd.next(), rnd.next(), rnd.choice([P.WHITE, P.YELLOW, '#F5B7B1'])) for _ in range(2)]

        def marks(du, dv):
            for u, v, r, f in patches:
                blob(pic, u + du, v + dv, r, shade(base, f), 0.55)
            for u, v in tufts:
                x, y = project(u + du, v + dv)
                stroke_path(pic, [(x - 4, y - 5), (x, y + 1), (x + 3, y - 6)], P.GRASS_DARK, 2, 0.9)
            for u, v, c in flowers:
                x, y = project(u + du, v + dv)
                pic.items.append('<circle cx="%s" cy="%s" r="2.2" fill="%s"/>' % (fmt(x), fmt(y), c))
    elif name in ('beach', 'sand'):
        specks = [(rnd.next(), rnd.next(), rnd.uniform(0.8, 1.8)) for _ in range(40)]
        ripples = [(rnd.next(), rnd.next()) for _ in range(6 if name == 'sand' else 3)]
        shells = []

        def marks(du, dv):
            for u, v in ripples:
                pts = [project(u + du + t * 0.5, v + dv + 0.06 * math.sin(t * 6.28)) for t in [i / 8 for i in range(9)]]
                stroke_path(pic, pts, shade(base, 0.86), 2.4, 0.7)
                stroke_path(pic, [(x, y + 3) for x, y in pts], shade(base, 1.08), 1.6, 0.7)
            for u, v, r in specks:
                x, y = project(u + du, v + dv)
                pic.items.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.7"/>' % (fmt(x), fmt(y), fmt(r), shade(base, 0.8)))
            for u, v in shells:
                x, y = project(u + du, v + dv)
                pic.items.append('<ellipse cx="%s" cy="%s" rx="4" ry="3" fill="#FBEEE6" stroke="%s" stroke-width="1.2"/>' % (fmt(x), fmt(y), shade(base, 0.7)))
    elif name == 'water':
        waves = [(rnd.next(), rnd.next(), rnd.uniform(0.12, 0.2)) for _ in range(9)]
        glints = [(rnd.next(), rnd.next()) for _ in range(6)]

        def marks(du, dv):
            blob(pic, 0.5 + du, 0.5 + dv, 0.45, shade(base, 1.06), 0.35)
            for u, v, s in waves:
                x, y = project(u + du, v + dv)
                pic.items.append('<path d="M%s,%s q%s,-6 %s,0" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" opacity="0.75"/>'
                                 % (fmt(x - s * 60), fmt(y), fmt(s * 60), fmt(s * 120), shade(base, 1.25)))
            for u, v in glints:
                x, y = project(u + du, v + dv)
                pic.items.append('<circle cx="%s" cy="%s" r="1.6" fill="#FFFFFF" opacity="0.8"/>' % (fmt(x), fmt(y)))
    elif name == 'rock':
        patches = [(rnd.next(), rnd.next(), rnd.uniform(0.1, 0.2), rnd.choice([0.88, 1.1, 0.94]), rnd.uniform(0.8, 1.2)) for _ in range(8)]
        cracks = [(rnd.next(), rnd.next(), rnd.uniform(0, 6.28)) for _ in range(7)]
        pebbles = [(rnd.next(), rnd.next(), rnd.uniform(2, 4)) for _ in range(10)]

        def marks(du, dv):
            for u, v, r, f, q in patches:
                blob(pic, u + du, v + dv, r, shade(base, f), 0.7, squash=q)
            for u, v, a in cracks:
                pts = [project(u + du + t * 0.16 * math.cos(a + t * 1.3), v + dv + t * 0.16 * math.sin(a + t * 1.3)) for t in (0, 0.4, 0.75, 1)]
                stroke_path(pic, pts, shade(base, 0.62), 1.8, 0.85)
                stroke_path(pic, [(x + 1, y + 2) for x, y in pts], shade(base, 1.18), 1.2, 0.6)
            for u, v, r in pebbles:
                x, y = project(u + du, v + dv)
                pic.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="1.2"/>'
                                 % (fmt(x), fmt(y), fmt(r * 1.4), fmt(r), shade(base, 1.12), shade(base, 0.65)))
    elif name == 'mud':
        puddles = [(rnd.next(), rnd.next(), rnd.uniform(0.07, 0.13)) for _ in range(4)]
        specks = [(rnd.next(), rnd.next()) for _ in range(30)]

        def marks(du, dv):
            for u, v in specks:
                x, y = project(u + du, v + dv)
                pic.items.append('<circle cx="%s" cy="%s" r="1.8" fill="%s" opacity="0.8"/>' % (fmt(x), fmt(y), shade(base, 0.78)))
            for u, v, r in puddles:
                blob(pic, u + du, v + dv, r * 1.2, shade(base, 0.8), 0.9)
                blob(pic, u + du, v + dv, r, mix(base, P.WATER, 0.45), 0.95)
                x, y = project(u + du, v + dv)
                pic.items.append('<path d="M%s,%s q6,-3 12,0" fill="none" stroke="#FFFFFF" stroke-width="1.6" opacity="0.6"/>' % (fmt(x - 8), fmt(y - 2)))
    elif name == 'snow':
        drifts = [(rnd.next(), rnd.next(), rnd.uniform(0.16, 0.26)) for _ in range(5)]
        glints = [(rnd.next(), rnd.next()) for _ in range(10)]

        def marks(du, dv):
            for u, v, r in drifts:
                blob(pic, u + du + 0.03, v + dv + 0.03, r, '#DCE8EE', 0.6)
                blob(pic, u + du, v + dv, r * 0.85, '#FFFFFF', 0.8)
            for u, v in glints:
                x, y = project(u + du, v + dv)
                pic.items.append('<circle cx="%s" cy="%s" r="1.3" fill="#AFC8D8"/>' % (fmt(x), fmt(y)))
    else:
        raise ValueError(name)
    periodic(pic, marks)


def deep_water(pic):
    base_fill(pic, P.DEEP)
    rnd = Rand('deep-water')
    waves = [(rnd.next(), rnd.next(), rnd.uniform(0.12, 0.22)) for _ in range(7)]

    def marks(du, dv):
        for u, v, s in waves:
            x, y = project(u + du, v + dv)
            pic.items.append('<path d="M%s,%s q%s,-6 %s,0" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" opacity="0.7"/>'
                             % (fmt(x - s * 60), fmt(y), fmt(s * 60), fmt(s * 120), shade(P.DEEP, 1.3)))
    periodic(pic, marks)


def band(side, depth):
    """The strip of the diamond along a side, depth in cell units inward."""
    (a, b) = SIDES[side]
    # inward direction: toward the cell's centre
    cu, cv = 0.5, 0.5
    mu, mv = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    iu, iv = (cu - mu) * 2 * depth, (cv - mv) * 2 * depth
    return [a, b, (b[0] + iu, b[1] + iv), (a[0] + iu, a[1] + iv)]


def edge_overlay(name, mask, pic):
    base = P.SURFACES[name][0]
    rnd = Rand('edge-%s-%d' % (name, mask))
    cid = clip(pic)
    start = len(pic.items)
    for side in (2, 4, 1, 8):
        if not mask & side:
            continue
        pts = band(side, 0.09)
        d = 'M' + ' L'.join('%s,%s' % (fmt(x), fmt(y)) for x, y in (project(u, v) for u, v in pts)) + ' Z'
        pic.items.append('<path d="%s" fill="%s" opacity="0.45" filter="url(#blur3)"/>' % (d, shade(base, 0.78)))
        (a, b) = SIDES[side]
        # a frayed line of small marks along the border
        for k in range(9):
            t = (k + rnd.uniform(0.1, 0.9)) / 9
            u = a[0] + (b[0] - a[0]) * t
            v = a[1] + (b[1] - a[1]) * t
            x, y = project(u + (0.5 - u) * 0.06, v + (0.5 - v) * 0.06)
            if name in ('grass',):
                stroke_path(pic, [(x - 3, y - 4), (x, y + 1), (x + 3, y - 5)], P.GRASS_DARK, 2, 0.9)
            else:
                pic.items.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.8"/>' % (fmt(x), fmt(y), fmt(rnd.uniform(1.5, 2.8)), shade(base, 0.72)))
    pic.defs_blur(3)
    inner = pic.items[start:]
    del pic.items[start:]
    pic.items.append('<g clip-path="url(#%s)">%s</g>' % (cid, ''.join(inner)))


def shore_overlay(name, mask, pic):
    base, floor, wet = P.SURFACES[name]
    rnd = Rand('shore-%s-%d' % (name, mask))
    # The earth face below the lower edges, drawn first so the rim and foam lie on top of its lip.
    for side, f in ((1, 0.8), (8, 0.6)):
        if not mask & side:
            continue
        (a, b) = SIDES[side]
        top = [project(a[0], a[1]), project(b[0], b[1])]
        face = [top[0], top[1], (top[1][0], top[1][1] + FLOOR), (top[0][0], top[0][1] + FLOOR)]
        col = shade(floor, f)
        pic.poly2d(face, col, None)
        # strata and stones in the face
        for k in range(2):
            yo = FLOOR * (0.38 + 0.3 * k)
            pic.items.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2" opacity="0.55"/>'
                             % (fmt(top[0][0]), fmt(top[0][1] + yo), fmt(top[1][0]), fmt(top[1][1] + yo), shade(col, 0.8)))
        for k in range(4):
            t = rnd.uniform(0.1, 0.9)
            x = top[0][0] + (top[1][0] - top[0][0]) * t
            y = top[0][1] + (top[1][1] - top[0][1]) * t + rnd.uniform(8, FLOOR - 8)
            pic.items.append('<ellipse cx="%s" cy="%s" rx="4" ry="2.6" fill="%s"/>' % (fmt(x), fmt(y), shade(col, 1.15)))
        # the outline of the face's lower side and the foam where it meets the sea
        pic.items.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2"/>'
                         % (fmt(face[3][0]), fmt(face[3][1]), fmt(face[2][0]), fmt(face[2][1]), shade(col, 0.62)))
        n = 7
        pts = []
        for k in range(n + 1):
            t = k / n
            x = face[3][0] + (face[2][0] - face[3][0]) * t
            y = face[3][1] + (face[2][1] - face[3][1]) * t + (2.5 if k % 2 else -1.5)
            pts.append((x, y))
        stroke_path(pic, pts, P.FOAM, 4, 0.95)
        stroke_path(pic, [(x, y + 6) for x, y in pts], P.FOAM, 2, 0.5)
        # the grass hangs a little over the lip
        if name == 'grass':
            for k in range(8):
                t = (k + 0.5) / 8
                x = top[0][0] + (top[1][0] - top[0][0]) * t
                y = top[0][1] + (top[1][1] - top[0][1]) * t
                pic.items.append('<path d="M%s,%s l3,6 l3,-6 z" fill="%s"/>' % (fmt(x - 3), fmt(y - 1), P.GRASS_DARK))
    # where the side corners meet, the faces close with a vertical line
    if mask & 1 and mask & 8:
        x, y = project(1, 1)
        pic.items.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2" opacity="0.8"/>'
                         % (fmt(x), fmt(y), fmt(x), fmt(y + FLOOR), shade(floor, 0.4)))
    # wet rim and foam along every side toward the water
    cid = clip(pic)
    start = len(pic.items)
    for side in (2, 4, 1, 8):
        if not mask & side:
            continue
        if name != 'beach' and name != 'sand':
            pts = band(side, 0.16)
            d = 'M' + ' L'.join('%s,%s' % (fmt(x), fmt(y)) for x, y in (project(u, v) for u, v in pts)) + ' Z'
            pic.items.append('<path d="%s" fill="%s" opacity="0.9" filter="url(#blur3)"/>' % (d, wet))
        pts = band(side, 0.07)
        d = 'M' + ' L'.join('%s,%s' % (fmt(x), fmt(y)) for x, y in (project(u, v) for u, v in pts)) + ' Z'
        pic.items.append('<path d="%s" fill="%s" opacity="0.9" filter="url(#blur3)"/>' % (d, shade(wet, 0.9)))
        (a, b) = SIDES[side]
        n = 9
        wave = []
        for k in range(n + 1):
            t = k / n
            u = a[0] + (b[0] - a[0]) * t
            v = a[1] + (b[1] - a[1]) * t
            off = 0.025 if k % 2 else 0.045
            wave.append(project(u + (0.5 - u) * off * 2, v + (0.5 - v) * off * 2))
        stroke_path(pic, wave, P.FOAM, 3.2, 0.95)
    pic.defs_blur(3)
    inner = pic.items[start:]
    del pic.items[start:]
    pic.items.append('<g clip-path="url(#%s)">%s</g>' % (cid, ''.join(inner)))


VARIANTS = 3


def details(name, variant, pic):
    """Marks of one variant of a surface, kept inside the diamond so variants may stand side by side."""
    base = P.SURFACES[name][0]
    rnd = Rand('variant-%s-%d' % (name, variant))

    def inside():
        return rnd.uniform(0.28, 0.72), rnd.uniform(0.28, 0.72)
    for _ in range(3 if name != 'water' else 2):
        u, v = inside()
        x, y = project(u, v)
        if name == 'grass':
            kind = rnd.choice(['flowers', 'tuft', 'clover'])
            if kind == 'flowers':
                for k in range(4):
                    c = rnd.choice([P.WHITE, P.YELLOW, '#F5B7B1', '#AF7AC5'])
                    pic.raw('<circle cx="%s" cy="%s" r="2.4" fill="%s"/>' % (fmt(x + rnd.uniform(-7, 7)), fmt(y + rnd.uniform(-3.5, 3.5)), c))
            elif kind == 'tuft':
                for k in range(3):
                    dx = (k - 1) * 5
                    stroke_path(pic, [(x + dx - 3, y - 6), (x + dx, y + 1), (x + dx + 3, y - 7)], shade(P.GRASS_DARK, 0.9), 2.2)
            else:
                blob(pic, u, v, 0.06, shade(base, 0.88), 0.8)
        elif name in ('beach', 'sand'):
            if rnd.next() < 0.5:
                pic.raw('<ellipse cx="%s" cy="%s" rx="4" ry="3" fill="#FBEEE6" stroke="%s" stroke-width="1.2"/>' % (fmt(x), fmt(y), shade(base, 0.7)))
            else:
                blob(pic, u, v, 0.05, shade(base, 0.9), 0.8)
        elif name == 'water':
            pic.raw('<path d="M%s,%s q8,-5 16,0" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.8"/>'
                    % (fmt(x - 8), fmt(y), shade(base, 1.3)))
        elif name == 'rock':
            pic.raw('<ellipse cx="%s" cy="%s" rx="5" ry="3.4" fill="%s" stroke="%s" stroke-width="1.2"/>' % (fmt(x), fmt(y), shade(base, 1.12), shade(base, 0.65)))
        elif name == 'mud':
            blob(pic, u, v, 0.05, mix(base, P.WATER, 0.45), 0.9)
        elif name == 'snow':
            blob(pic, u, v, 0.06, '#DCE8EE', 0.7)


def make(out):
    for name in P.SURFACES:
        pic = Picture()
        texture(name, pic)
        out.cell(pic, 'surfaces/%s.png' % name)
        for variant in range(1, VARIANTS + 1):
            pic = Picture()
            texture(name, pic)
            details(name, variant, pic)
            out.cell(pic, 'surfaces/%s_v%d.png' % (name, variant))
    pic = Picture()
    deep_water(pic)
    out.cell(pic, 'surfaces/water_deep.png')
    for name in P.SURFACES:
        if name == 'water':
            continue
        for mask in range(1, 16):
            pic = Picture()
            shore_overlay(name, mask, pic)
            out.cell(pic, 'surfaces/%s_shore_%d.png' % (name, mask))
            pic = Picture()
            edge_overlay(name, mask, pic)
            out.cell(pic, 'surfaces/%s_edge_%d.png' % (name, mask))
