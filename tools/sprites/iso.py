"""Isometric drawing into SVG: the projection, the light and the primitives every sprite is made of.

Coordinates: u and v are grid-cell units (u runs right and down on the screen, v left and down), z is
the height above the ground in pixels. A picture is drawn in the frame of its footprint: the
footprint's top corner (u = v = 0) is the origin, 2 pixels per world unit, so one cell is a
200 x 100 px diamond. Light comes from the upper left: faces toward -u are lit most, toward +v
(lower left on the screen) 80 %, toward +u (lower right) 60 %, faces looking up 100 %.
"""

import math

CELL_X = 100.0  # half the width of a cell's diamond in px
CELL_Y = 50.0   # half its height
EDGE = math.hypot(CELL_X, CELL_Y)  # screen length of one cell side, used to weigh heights for shading


def project(u, v, z=0.0):
    return ((u - v) * CELL_X, (u + v) * CELL_Y - z)


def hexrgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(rgb):
    return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(x)))) for x in rgb)


def shade(color, f):
    """The colour scaled by f (below 1 darker; above 1 toward white)."""
    r, g, b = hexrgb(color)
    if f <= 1.0:
        return rgbhex((r * f, g * f, b * f))
    t = min(1.0, f - 1.0)
    return rgbhex((r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t))


def mix(a, b, t):
    ra, ga, ba = hexrgb(a)
    rb, gb, bb = hexrgb(b)
    return rgbhex((ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t))


def outline(color):
    return shade(color, 0.62)


def light(normal):
    """Brightness factor of a face with the given normal (u, v, z components, any length)."""
    nu, nv, nz = normal
    n = math.sqrt(nu * nu + nv * nv + nz * nz) or 1.0
    nu, nv, nz = nu / n, nv / n, nz / n
    h = math.sqrt(nu * nu + nv * nv)
    fh = 0.8 - 0.2 * (nu / h) if h > 1e-6 else 1.0
    up = nz * nz
    return fh * (1 - up) + 1.0 * up


def fmt(x):
    s = '%.2f' % x
    s = s.rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


class Picture:
    """A list of SVG elements in the footprint frame, with the lowest y drawn (for the canvas)."""

    def __init__(self):
        self.items = []
        self.defs = []
        self.min_y = 0.0
        self.max_y = 0.0
        self._ids = 0

    def _track(self, pts):
        for _, y in pts:
            self.min_y = min(self.min_y, y)
            self.max_y = max(self.max_y, y)

    def new_id(self, prefix):
        self._ids += 1
        return '%s%d' % (prefix, self._ids)

    def raw(self, text, ys=()):
        self.items.append(text)
        for y in ys:
            self.min_y = min(self.min_y, y)
            self.max_y = max(self.max_y, y)

    # ---- flat shapes in screen space
    def poly2d(self, pts, fill, stroke=None, width=2.0, opacity=None, extra=''):
        self._track(pts)
        d = ' '.join('%s,%s' % (fmt(x), fmt(y)) for x, y in pts)
        attrs = 'points="%s" fill="%s"' % (d, fill)
        if stroke:
            attrs += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, fmt(width))
        if opacity is not None:
            attrs += ' opacity="%s"' % fmt(opacity)
        self.items.append('<polygon %s%s/>' % (attrs, extra))

    def path2d(self, d, fill='none', stroke=None, width=2.0, extra='', ys=()):
        attrs = 'd="%s" fill="%s"' % (d, fill)
        if stroke:
            attrs += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(width))
        self.items.append('<path %s%s/>' % (attrs, extra))
        for y in ys:
            self.min_y = min(self.min_y, y)
            self.max_y = max(self.max_y, y)

    def ellipse2d(self, cx, cy, rx, ry, fill, stroke=None, width=2.0, extra=''):
        self._track([(cx, cy - ry), (cx, cy + ry)])
        attrs = 'cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill)
        if stroke:
            attrs += ' stroke="%s" stroke-width="%s"' % (stroke, fmt(width))
        self.items.append('<ellipse %s%s/>' % (attrs, extra))

    def line(self, p, q, color, width=2.0, extra=''):
        (x1, y1), (x2, y2) = project(*p), project(*q)
        self._track([(x1, y1), (x2, y2)])
        self.items.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"%s/>'
                          % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), color, fmt(width), extra))

    # ---- shapes in the grid's space
    def face(self, pts3, color, f=None, stroke=True, width=2.0, opacity=None):
        """A flat polygon given by (u, v, z) points, lit by its normal unless f is given."""
        if f is None:
            f = light(normal_of(pts3))
        fill = shade(color, f)
        self.poly2d([project(*p) for p in pts3], fill, outline(fill) if stroke else None, width, opacity)
        return fill

    def ground(self, pts_uv, color, stroke=True, z=0.0, width=2.0, opacity=None):
        self.face([(u, v, z) for u, v in pts_uv], color, 1.0, stroke, width, opacity)

    def shadow(self, pts_uv, height=0.0, strength=0.28, blur=5.0):
        """A soft contact shadow of a base outline, leaning toward the lower right with the height."""
        k = min(0.25, height / 600.0)
        pts = [project(u + k, v - k * 0.3, 0) for u, v in pts_uv]
        self.defs_blur(blur)
        self._track(pts)
        d = ' '.join('%s,%s' % (fmt(x), fmt(y)) for x, y in pts)
        self.items.append('<polygon points="%s" fill="#14201A" opacity="%s" filter="url(#blur%s)"/>'
                          % (d, fmt(strength), fmt(blur).replace('.', '_')))

    def shadow_ellipse(self, cu, cv, r, height=0.0, strength=0.28, blur=4.0):
        k = min(0.2, height / 600.0)
        x, y = project(cu + k, cv - k * 0.3, 0)
        self.defs_blur(blur)
        self._track([(x, y - r * 71), (x, y + r * 71)])
        self.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#14201A" opacity="%s" filter="url(#blur%s)"/>'
                          % (fmt(x), fmt(y), fmt(r * 141), fmt(r * 71), fmt(strength), fmt(blur).replace('.', '_')))

    def defs_blur(self, blur):
        key = 'blur%s' % fmt(blur).replace('.', '_')
        text = ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                '<feGaussianBlur stdDeviation="%s"/></filter>' % (key, fmt(blur)))
        if text not in self.defs:
            self.defs.append(text)

    def box(self, u0, v0, u1, v1, z0, z1, color, top=None, left=None, right=None, stroke=True):
        """An axis-aligned block: its two front walls and its top."""
        self.face([(u0, v1, z0), (u1, v1, z0), (u1, v1, z1), (u0, v1, z1)], left or color, 0.8, stroke)
        self.face([(u1, v1, z0), (u1, v0, z0), (u1, v0, z1), (u1, v1, z1)], right or color, 0.6, stroke)
        self.face([(u0, v0, z1), (u1, v0, z1), (u1, v1, z1), (u0, v1, z1)], top or color, 1.0, stroke)

    def gable(self, u0, v0, u1, v1, z0, z1, color, wall, along='u', over=0.08):
        """A pitched roof with its ridge along u or v, eaves at z0, ridge at z1, a gable wall in front."""
        if along == 'u':
            vm = (v0 + v1) / 2
            self.face([(u0 - over, v0 - over, z0), (u1 + over, v0 - over, z0), (u1 + over, vm, z1), (u0 - over, vm, z1)], color)
            self.face([(u1, v0, z0), (u1, v1, z0), (u1, vm, z1)], wall, 0.6)
            self.face([(u0 - over, vm, z1), (u1 + over, vm, z1), (u1 + over, v1 + over, z0), (u0 - over, v1 + over, z0)], color)
        else:
            um = (u0 + u1) / 2
            self.face([(u0 - over, v0 - over, z0), (u0 - over, v1 + over, z0), (um, v1 + over, z1), (um, v0 - over, z1)], color)
            self.face([(u0, v1, z0), (u1, v1, z0), (um, v1, z1)], wall, 0.8)
            self.face([(um, v0 - over, z1), (um, v1 + over, z1), (u1 + over, v1 + over, z0), (u1 + over, v0 - over, z0)], color)

    def hip(self, u0, v0, u1, v1, z0, z1, color, over=0.06, ridge=0.0):
        """A hipped roof (a pyramid when ridge is 0; else a ridge of that length along the longer side)."""
        u0 -= over; v0 -= over; u1 += over; v1 += over
        cu, cv = (u0 + u1) / 2, (v0 + v1) / 2
        if (u1 - u0) >= (v1 - v0):
            a, b = (cu - ridge / 2, cv, z1), (cu + ridge / 2, cv, z1)
            self.face([(u0, v0, z0), (u1, v0, z0), b, a], color)       # back (-v)
            self.face([(u0, v0, z0), a, (u0, v1, z0)], color)          # back (-u)
            self.face([(u0, v1, z0), a, b, (u1, v1, z0)], color)       # front (+v)
            self.face([(u1, v0, z0), (u1, v1, z0), b], color)          # front (+u)
        else:
            a, b = (cu, cv - ridge / 2, z1), (cu, cv + ridge / 2, z1)
            self.face([(u0, v0, z0), (u1, v0, z0), a], color)
            self.face([(u0, v0, z0), a, b, (u0, v1, z0)], color)
            self.face([(u0, v1, z0), b, (u1, v1, z0)], color)
            self.face([(u1, v0, z0), (u1, v1, z0), b, a], color)

    def flat_roof(self, u0, v0, u1, v1, z, color, rim=6, inset=0.06):
        """A flat roof with a low parapet."""
        self.box(u0, v0, u1, v1, z, z + rim, shade(color, 1.0))
        self.face([(u0 + inset, v0 + inset, z + rim), (u1 - inset, v0 + inset, z + rim),
                   (u1 - inset, v1 - inset, z + rim), (u0 + inset, v1 - inset, z + rim)], shade(color, 0.82), 1.0)

    def window(self, axis, fixed, a0, a1, z0, z1, frame='#FFFFFF', glass='#7FB3D5', f=None, sill=True):
        """A window on a front wall: axis 'v' means the wall at v = fixed (lower left), 'u' at u = fixed."""
        f = f if f is not None else (0.8 if axis == 'v' else 0.6)
        pts = self._wall_quad(axis, fixed, a0, a1, z0, z1)
        self.face(pts, frame, f)
        m = 0.18 * (a1 - a0)
        mz = 0.16 * (z1 - z0)
        inner = self._wall_quad(axis, fixed, a0 + m, a1 - m, z0 + mz, z1 - mz)
        self.face(inner, glass, f, stroke=False)
        # a glint in the upper left of the pane
        g = self._wall_quad(axis, fixed, a0 + m, a0 + m + (a1 - a0 - 2 * m) * 0.35, z1 - mz - (z1 - z0) * 0.3, z1 - mz)
        self.face(g, '#FFFFFF', 1.0, stroke=False, opacity=0.45)

    def door(self, axis, fixed, a0, a1, z1, color='#7B4A2A'):
        f = 0.8 if axis == 'v' else 0.6
        self.face(self._wall_quad(axis, fixed, a0, a1, 0, z1), color, f)
        knob = self._wall_quad(axis, fixed, a0 + (a1 - a0) * 0.7, a0 + (a1 - a0) * 0.8, z1 * 0.45, z1 * 0.52)
        self.face(knob, '#F1C40F', 1.0, stroke=False)

    def wall_quad(self, axis, fixed, a0, a1, z0, z1, color, f=None, stroke=True, opacity=None):
        f = f if f is not None else (0.8 if axis == 'v' else 0.6)
        self.face(self._wall_quad(axis, fixed, a0, a1, z0, z1), color, f, stroke, opacity=opacity)

    @staticmethod
    def _wall_quad(axis, fixed, a0, a1, z0, z1):
        if axis == 'v':
            return [(a0, fixed, z0), (a1, fixed, z0), (a1, fixed, z1), (a0, fixed, z1)]
        return [(fixed, a1, z0), (fixed, a0, z0), (fixed, a0, z1), (fixed, a1, z1)]

    def cylinder(self, cu, cv, r, z0, z1, color, top=None, stroke=True):
        x, y0 = project(cu, cv, z0)
        _, y1 = project(cu, cv, z1)
        rx, ry = r * 141.42, r * 70.71
        gid = self.new_id('cyl')
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0">'
                         '<stop offset="0" stop-color="%s"/><stop offset="0.35" stop-color="%s"/>'
                         '<stop offset="1" stop-color="%s"/></linearGradient>'
                         % (gid, shade(color, 0.85), shade(color, 0.95), shade(color, 0.58)))
        d = ('M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z'
             % (fmt(x - rx), fmt(y1), fmt(x - rx), fmt(y0), fmt(rx), fmt(ry), fmt(x + rx), fmt(y0),
                fmt(x + rx), fmt(y1), fmt(rx), fmt(ry), fmt(x - rx), fmt(y1)))
        self.path2d(d, 'url(#%s)' % gid, outline(shade(color, 0.7)) if stroke else None, ys=(y1 - ry, y0 + ry))
        t = top or color
        self.ellipse2d(x, y1, rx, ry, shade(t, 1.0), outline(t) if stroke else None)

    def cone(self, cu, cv, r, z0, z1, color):
        x, y0 = project(cu, cv, z0)
        _, y1 = project(cu, cv, z1)
        rx, ry = r * 141.42, r * 70.71
        gid = self.new_id('cone')
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0">'
                         '<stop offset="0" stop-color="%s"/><stop offset="0.4" stop-color="%s"/>'
                         '<stop offset="1" stop-color="%s"/></linearGradient>'
                         % (gid, shade(color, 0.9), shade(color, 1.05), shade(color, 0.6)))
        d = 'M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s Z' % (fmt(x), fmt(y1), fmt(x - rx), fmt(y0), fmt(rx), fmt(ry), fmt(x + rx), fmt(y0))
        self.path2d(d, 'url(#%s)' % gid, outline(shade(color, 0.75)), ys=(y1, y0 + ry))

    def dome(self, cu, cv, r, z0, color, height=None):
        x, y0 = project(cu, cv, z0)
        rx, ry = r * 141.42, r * 70.71
        h = height if height is not None else rx
        gid = self.new_id('dome')
        self.defs.append('<radialGradient id="%s" cx="0.35" cy="0.3" r="0.8">'
                         '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/>'
                         '<stop offset="1" stop-color="%s"/></radialGradient>'
                         % (gid, shade(color, 1.35), shade(color, 0.95), shade(color, 0.6)))
        d = 'M%s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 1 %s,%s Z' % (
            fmt(x - rx), fmt(y0), fmt(rx), fmt(h), fmt(x + rx), fmt(y0), fmt(rx), fmt(ry), fmt(x - rx), fmt(y0))
        self.path2d(d, 'url(#%s)' % gid, outline(color), ys=(y0 - h, y0 + ry))

    def ball(self, x, y, r, color, stroke=True, ry=None):
        """A lit sphere in screen space (foliage, lamps): radial gradient from the upper left."""
        gid = 'ball' + color.lstrip('#')
        text = ('<radialGradient id="%s" cx="0.35" cy="0.3" r="0.75">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></radialGradient>'
                % (gid, shade(color, 1.25), shade(color, 0.95), shade(color, 0.68)))
        if text not in self.defs:
            self.defs.append(text)
        self.ellipse2d(x, y, r, ry if ry is not None else r, 'url(#%s)' % gid, outline(shade(color, 0.8)) if stroke else None)

    def svg(self, width, height, ox, oy):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (width, height, width, height))
        defs = '<defs>%s</defs>' % ''.join(self.defs) if self.defs else ''
        body = '<g transform="translate(%s,%s)">%s</g>' % (fmt(ox), fmt(oy), '\n'.join(self.items))
        return head + defs + body + '</svg>\n'


def normal_of(pts):
    """Normal of a face (u, v, z px), turned to face up, or toward the viewer when vertical."""
    p = [(a * EDGE, b * EDGE, c) for a, b, c in pts]
    nu = nv = nz = 0.0
    for i in range(len(p)):
        x1, y1, z1 = p[i]
        x2, y2, z2 = p[(i + 1) % len(p)]
        nu += (y1 - y2) * (z1 + z2)
        nv += (z1 - z2) * (x1 + x2)
        nz += (x1 - x2) * (y1 + y2)
    n = math.sqrt(nu * nu + nv * nv + nz * nz) or 1.0
    nu, nv, nz = nu / n, nv / n, nz / n
    if abs(nz) > 0.05:
        if nz < 0:
            nu, nv, nz = -nu, -nv, -nz
    elif nu + nv < 0:
        nu, nv, nz = -nu, -nv, -nz
    return nu, nv, nz


class Rand:
    """A small deterministic generator (same seed, same pictures on every machine)."""

    def __init__(self, seed):
        self.state = (hash_text(seed) or 1) & 0xFFFFFFFF

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


def hash_text(text):
    h = 2166136261
    for ch in text.encode('utf-8'):
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h
