"""Road agents: cars, vans, boats and pedestrians, one picture per heading (eight headings, 0 to 315
degrees, clockwise; 45 is NE = +v, 135 SE = -u, 225 SW = -v, 315 NW = +u) and walking frames for
the pedestrians. Each is drawn around its ground point, the pivot."""

import math

from iso import Picture, project, shade, fmt, normal_of, light
import palette as P

HEADINGS = list(range(0, 360, 45))


def heading_vector(deg):
    a = math.radians(deg + 45)
    return math.cos(a), math.sin(a)


def oriented_box(pic, cu, cv, d, length, width, z0, z1, color, top=None, sides=None):
    """A box of the given length along the unit vector d and width across it, lit by its faces."""
    du, dv = d
    nu, nv = -dv, du
    hl, hw = length / 2, width / 2
    corners = [(cu + du * hl + nu * hw, cv + dv * hl + nv * hw), (cu + du * hl - nu * hw, cv + dv * hl - nv * hw),
               (cu - du * hl - nu * hw, cv - dv * hl - nv * hw), (cu - du * hl + nu * hw, cv - dv * hl + nv * hw)]
    names = ['front', 'right', 'back', 'left']
    faces = []
    for i in range(4):
        a, b = corners[i], corners[(i + 1) % 4]
        mu, mv = (a[0] + b[0]) / 2 - cu, (a[1] + b[1]) / 2 - cv
        # a side faces the viewer when its outward direction points down the screen (+u and +v)
        if mu + mv > 1e-6:
            faces.append((names[i], [(a[0], a[1], z0), (b[0], b[1], z0), (b[0], b[1], z1), (a[0], a[1], z1)], (mu, mv)))
    for name, pts, (mu, mv) in faces:
        col = (sides or {}).get(name, color)
        pic.face(pts, col, light((mu, mv, 0)))
    pic.face([(u, v, z1) for u, v in corners], top or color, 1.0)
    return corners


def car(pic, deg, body, cabin_glass='#85C1E9', van=False):
    d = heading_vector(deg)
    length, width = (0.42, 0.2) if van else (0.36, 0.18)
    pic.shadow_ellipse(0.02, -0.01, 0.17 if not van else 0.2, 10, 0.35, 3)
    # wheels peeking out under the body
    du, dv = d
    nu, nv = -dv, du
    for s in (-1, 1):
        for f in (-1, 1):
            u = du * f * length * 0.32 + nu * s * width * 0.5
            v = dv * f * length * 0.32 + nv * s * width * 0.5
            x, y = project(u, v, 5)
            pic.ellipse2d(x, y, 5, 4, '#1B2631', None)
    oriented_box(pic, 0, 0, d, length, width, 4, 16, body)
    if van:
        oriented_box(pic, -du * 0.04, -dv * 0.04, d, length * 0.78, width * 0.96, 16, 40, shade(body, 1.05),
                     sides={'front': cabin_glass})
    else:
        oriented_box(pic, -du * 0.02, -dv * 0.02, d, length * 0.5, width * 0.86, 16, 28, body,
                     top=shade(body, 1.1), sides={'front': cabin_glass, 'back': cabin_glass, 'left': cabin_glass, 'right': cabin_glass})
    # headlights
    fu, fv = du * length / 2, dv * length / 2
    for s in (-1, 1):
        u, v = fu + nu * s * width * 0.33, fv + nv * s * width * 0.33
        if du + dv > -0.2:
            x, y = project(u, v, 11)
            pic.ellipse2d(x, y, 2.5, 2, '#FEF9E7', None)


def boat(pic, deg):
    d = heading_vector(deg)
    du, dv = d
    nu, nv = -dv, du
    L, W = 0.5, 0.22
    # the wake behind the boat
    for s in (-1, 1):
        a = project(-du * L * 0.45 + nu * s * W * 0.4, -dv * L * 0.45 + nv * s * W * 0.4)
        b = project(-du * L * 1.1 + nu * s * W * 1.1, -dv * L * 1.1 + nv * s * W * 1.1)
        pic.line((-du * L * 0.45 + nu * s * W * 0.4, -dv * L * 0.45 + nv * s * W * 0.4, 0),
                 (-du * L * 1.0 + nu * s * W * 1.0, -dv * L * 1.0 + nv * s * W * 1.0, 0), P.FOAM, 4, extra=' opacity="0.7"')
        del a, b
    # hull: a pointed deck outline, its visible sides, the red boot stripe, then the deck
    outline = [(du * L * 0.5, dv * L * 0.5), (du * L * 0.15 + nu * W / 2, dv * L * 0.15 + nv * W / 2),
               (-du * L * 0.5 + nu * W * 0.42, -dv * L * 0.5 + nv * W * 0.42),
               (-du * L * 0.5 - nu * W * 0.42, -dv * L * 0.5 - nv * W * 0.42),
               (du * L * 0.15 - nu * W / 2, dv * L * 0.15 - nv * W / 2)]
    pic.ellipse2d(*project(0, 0), 0.26 * 141, 0.12 * 71 + 6, P.FOAM, None, extra=' opacity="0.55"')
    sides = []
    for i in range(len(outline)):
        a, b = outline[i], outline[(i + 1) % len(outline)]
        mu, mv = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        if mu + mv > 1e-6:
            sides.append((a, b, mu, mv))
    for a, b, mu, mv in sides:
        pic.face([(a[0], a[1], -2), (b[0], b[1], -2), (b[0], b[1], 12), (a[0], a[1], 12)], P.WHITE, light((mu, mv, 0)))
        pic.face([(a[0], a[1], -2), (b[0], b[1], -2), (b[0], b[1], 3), (a[0], a[1], 3)], '#C0392B', light((mu, mv, 0)), stroke=False)
    pic.face([(u, v, 12) for u, v in outline], '#D7BDA0', 1.0)
    oriented_box(pic, -du * 0.06, -dv * 0.06, d, 0.18, 0.13, 12, 28, P.WHITE, top='#2E86C1', sides={'front': '#85C1E9'})


def person(pic, deg, frame, shirt, trousers, hair, skin='#F0C8A0'):
    du, dv = heading_vector(deg)
    # screen direction of the heading: x right, y down
    sx, sy = (du - dv) * 100, (du + dv) * 50
    n = math.hypot(sx, sy) or 1
    sx, sy = sx / n, sy / n
    pic.shadow_ellipse(0.0, 0.0, 0.06, 0, 0.35, 2)
    swing = (1 if frame == 0 else -1) * 4
    x, y = 0.0, 0.0
    # legs: step along the screen direction
    for s in (-1, 1):
        fx = x + s * 3 + sx * swing * s
        fy = y + sy * swing * s * 0.5
        pic.path2d('M%s,%s L%s,%s' % (fmt(x + s * 2.5), fmt(y - 14), fmt(fx), fmt(fy - 1)), 'none', shade(trousers, 0.6), 5.5, ys=(y - 14, y))
        pic.path2d('M%s,%s L%s,%s' % (fmt(x + s * 2.5), fmt(y - 14), fmt(fx), fmt(fy - 1)), 'none', trousers, 3.5)
    # body and arms
    pic.path2d('M%s,%s l-7,0 l1,-16 q6,-4 12,0 l1,16 Z' % (fmt(x + 3.5), fmt(y - 12)), shirt, shade(shirt, 0.6), 1.5, ys=(y - 30,))
    for s in (-1, 1):
        ax = x + s * 7 - sx * swing * s * 0.8
        pic.path2d('M%s,%s L%s,%s' % (fmt(x + s * 6), fmt(y - 26), fmt(ax), fmt(y - 15)), 'none', shade(shirt, 0.7), 3.5)
    # head: face toward the viewer when walking down the screen, hair when walking up
    hx, hy = x + sx * 1.5, y - 34
    pic.ellipse2d(hx, hy, 5.5, 5.5, skin, shade(skin, 0.6), 1.4)
    if sy > 0.1:
        pic.path2d('M%s,%s a5.5,5.5 0 0 1 11,0 q-5,-2 -11,0 Z' % (fmt(hx - 5.5), fmt(hy - 1)), hair, None)
        pic.ellipse2d(hx + sx * 2 - 2, hy + 0.5, 0.9, 1.1, '#1B2631', None)
        pic.ellipse2d(hx + sx * 2 + 2, hy + 0.5, 0.9, 1.1, '#1B2631', None)
    elif sy < -0.1:
        pic.ellipse2d(hx, hy - 0.5, 5.5, 5.2, hair, shade(hair, 0.6), 1.2)
    else:
        pic.path2d('M%s,%s a5.5,5.5 0 0 1 11,0 l%s,4 Z' % (fmt(hx - 5.5), fmt(hy), fmt(-sx * 4)), hair, None)
        pic.ellipse2d(hx + sx * 3, hy + 0.5, 0.9, 1.1, '#1B2631', None)


AGENTS = {
    'car': lambda p, deg, f: car(p, deg, '#E74C3C'),
    'van': lambda p, deg, f: car(p, deg, '#F4F6F7', van=True),
    'boat': lambda p, deg, f: boat(p, deg),
    'pedestrian': lambda p, deg, f: person(p, deg, f, '#3498DB', '#2C3E50', '#5D4037'),
    'pedestrianB': lambda p, deg, f: person(p, deg, f, '#F5B041', '#6C3483', '#1B2631', '#C68E62'),
}
FRAMES = {'pedestrian': 2, 'pedestrianB': 2}
CANVAS = {'car': (110, 80, 55, 50), 'van': (120, 96, 60, 62), 'boat': (170, 110, 85, 64),
          'pedestrian': (40, 52, 20, 46), 'pedestrianB': (40, 52, 20, 46)}


def make(out):
    for name, draw in AGENTS.items():
        w, h, px, py = CANVAS[name]
        for deg in HEADINGS:
            frames = FRAMES.get(name)
            for f in range(frames or 1):
                pic = Picture()
                draw(pic, deg, f)
                rel = 'agents/%s_%03d%s.png' % (name, deg, '_%d' % f if frames else '')
                out.free(pic, rel, w, h, px, py, (px, py))
