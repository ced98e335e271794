"""Road pictures: sixteen per kind, one for each neighbour index (bits NE 1, SE 2, SW 4, NW 8), and a
foreground picture for the bridges (their front railing, drawn over the agents on the deck). The road
builder draws these same pictures with a greyscale material and tints them to show a road not yet built
(blue) or one marked for removal (red).

The pieces follow the agents' lanes: cars and boats keep to u (or v) = 0.4 and 0.8 of the cell, so a
carriageway and a river run centred on 0.6, from 0.2 to 1.0; pedestrians keep to 0.4 and 0.6, so a
walkway runs centred on 0.5. An arm toward a side runs from the middle of the cell to that side, so
two neighbouring pieces always meet edge to edge.
"""

from iso import Picture, Rand, project, shade, fmt
import palette as P

NE, SE, SW, NW = 1, 2, 4, 8


def rect(u0, v0, u1, v1):
    return [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]


def area(mask, lo, hi):
    """Rectangles (u0, v0, u1, v1) of a piece spanning lo..hi across its arms: the middle and each arm."""
    parts = [(lo, lo, hi, hi)]
    if mask & NE:
        parts.append((lo, hi - 0.01, hi, 1.0))
    if mask & SW:
        parts.append((lo, 0.0, hi, lo + 0.01))
    if mask & SE:
        parts.append((0.0, lo, lo + 0.01, hi))
    if mask & NW:
        parts.append((hi - 0.01, lo, 1.0, hi))
    return parts


def fill_parts(pic, parts, color, z=0.0):
    for u0, v0, u1, v1 in parts:
        pic.face([(u0, v0, z), (u1, v0, z), (u1, v1, z), (u0, v1, z)], color, 1.0, stroke=False)


def borders(mask, lo, hi):
    """The outline segments of a piece: the sides of the middle without an arm and both sides of every arm."""
    segs = []
    if not mask & SW:
        segs.append(((lo, lo), (hi, lo)))
    if not mask & NE:
        segs.append(((lo, hi), (hi, hi)))
    if not mask & SE:
        segs.append(((lo, lo), (lo, hi)))
    if not mask & NW:
        segs.append(((hi, lo), (hi, hi)))
    if mask & NE:
        segs += [((lo, hi), (lo, 1.0)), ((hi, hi), (hi, 1.0))]
    if mask & SW:
        segs += [((lo, 0.0), (lo, lo)), ((hi, 0.0), (hi, lo))]
    if mask & SE:
        segs += [((0.0, lo), (lo, lo)), ((0.0, hi), (lo, hi))]
    if mask & NW:
        segs += [((hi, lo), (1.0, lo)), ((hi, hi), (1.0, hi))]
    return segs


def draw_segments(pic, segs, color, width, z=0.0):
    for (a, b) in segs:
        pic.line((a[0], a[1], z), (b[0], b[1], z), color, width)


def centre_dashes(pic, mask, c, color, z=0.0, skip=0.0):
    arms = [(NE, (c, c), (c, 1.0)), (SW, (c, c), (c, 0.0)), (SE, (c, c), (0.0, c)), (NW, (c, c), (1.0, c))]
    for bit, a, b in arms:
        if not mask & bit:
            continue
        n = 4
        for i in range(n):
            t0 = (i + 0.25) / n
            t1 = (i + 0.65) / n
            if t0 < skip:
                continue
            p = (a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0, z)
            q = (a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1, z)
            pic.line(p, q, color, 3)


def road(pic, mask, z=0.0, zebra=False):
    lo, hi = 0.2, 1.0
    # pavement along the low sides, the carriageway, the kerbs
    fill_parts(pic, area(mask, 0.04, hi), '#B9BEC4', z)
    fill_parts(pic, area(mask, lo, hi), P.ASPHALT, z)
    rnd = Rand('asphalt-%d' % mask)
    for _ in range(12):
        u, v = rnd.uniform(lo + 0.05, hi - 0.05), rnd.uniform(lo + 0.05, hi - 0.05)
        x, y = project(u, v, z)
        pic.raw('<circle cx="%s" cy="%s" r="1.4" fill="%s"/>' % (fmt(x), fmt(y), shade(P.ASPHALT, 0.85)))
    draw_segments(pic, borders(mask, 0.04, hi), shade('#B9BEC4', 0.6), 2, z)
    draw_segments(pic, borders(mask, lo, hi), P.KERB, 3.5, z)
    draw_segments(pic, borders(mask, lo, hi), shade(P.KERB, 0.7), 1.2, z)
    arms = bin(mask).count('1')
    if zebra:
        # a zebra crossing over the middle, across the road's main direction
        along_v = bool(mask & (NE | SW)) or not mask
        for i in range(6):
            a = lo + 0.06 + i * 0.125
            if along_v:
                pic.face([(a, 0.42, z), (a + 0.07, 0.42, z), (a + 0.07, 0.78, z), (a, 0.78, z)], P.WHITE, 1.0, stroke=False)
            else:
                pic.face([(0.42, a, z), (0.78, a, z), (0.78, a + 0.07, z), (0.42, a + 0.07, z)], P.WHITE, 1.0, stroke=False)
    elif arms == 2 and mask in (5, 10):
        centre_dashes(pic, mask, 0.6, '#F7F9F9', z)
    elif arms >= 1:
        centre_dashes(pic, mask, 0.6, '#F7F9F9', z, skip=0.45 if arms >= 3 else 0.0)
    if arms == 0:
        x, y = project(0.6, 0.6, z)
        pic.ellipse2d(x, y, 30, 15, 'none', '#F7F9F9', 3)


def path(pic, mask, z=0.0):
    lo, hi = 0.3, 0.7
    parts = area(mask, lo, hi)
    fill_parts(pic, area(mask, lo - 0.03, hi + 0.03), '#A89372', z)
    fill_parts(pic, parts, P.PAVING, z)
    rnd = Rand('path-%d' % mask)
    for u0, v0, u1, v1 in parts:
        n = int(((u1 - u0) * (v1 - v0)) * 260) + 1
        for _ in range(n):
            u, v = rnd.uniform(u0 + 0.03, u1 - 0.03), rnd.uniform(v0 + 0.03, v1 - 0.03)
            x, y = project(u, v, z)
            pic.raw('<ellipse cx="%s" cy="%s" rx="5" ry="2.6" fill="%s" stroke="%s" stroke-width="1"/>'
                    % (fmt(x), fmt(y), shade(P.PAVING, 1.06), shade(P.PAVING, 0.8)))
    draw_segments(pic, borders(mask, lo - 0.03, hi + 0.03), shade('#A89372', 0.7), 2, z)


def river(pic, mask):
    lo, hi = 0.2, 1.0
    # grassy banks on both sides, the water between them
    fill_parts(pic, area(mask, 0.06, 1.0), P.GRASS_DARK)
    fill_parts(pic, area(mask, lo - 0.06, hi), '#8D6E63')
    fill_parts(pic, area(mask, lo, hi), P.WATER)
    fill_parts(pic, area(mask, lo + 0.1, hi - 0.1), shade(P.WATER, 0.9))
    rnd = Rand('river-%d' % mask)
    for u0, v0, u1, v1 in area(mask, lo + 0.05, hi - 0.05):
        for _ in range(3):
            u, v = rnd.uniform(u0, u1), rnd.uniform(v0, v1)
            x, y = project(u, v)
            pic.raw('<path d="M%s,%s q8,-4 16,0" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.8"/>'
                    % (fmt(x - 8), fmt(y), shade(P.WATER, 1.3)))
    draw_segments(pic, borders(mask, lo, hi), P.FOAM, 2.5)
    draw_segments(pic, borders(mask, 0.06, 1.0), shade(P.GRASS_DARK, 0.7), 2)


def bridge(pic, fg, mask, kind):
    """A bridge deck over open water along the arms; its front railing goes into fg."""
    if kind == 'road':
        lo, hi, deck, colour = 0.2, 1.0, 14, '#A6ACAF'
    else:
        lo, hi, deck, colour = 0.3, 0.7, 12, '#B07D4F'
    # the water under the bridge, the whole cell
    pic.face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)], P.WATER, 1.0, stroke=False)
    pic.raw('<path d="M%s,%s q10,-5 20,0 M%s,%s q10,-5 20,0" fill="none" stroke="%s" stroke-width="2" opacity="0.8"/>'
            % (fmt(-40), fmt(60), fmt(30), fmt(30), shade(P.WATER, 1.3)))
    parts = area(mask, lo, hi)
    # piers into the water under the middle
    for pu, pv in ((lo + 0.05, hi - 0.05), (hi - 0.05, hi - 0.05), (hi - 0.05, lo + 0.05)):
        pic.box(pu - 0.04, pv - 0.04, pu + 0.04, pv + 0.04, -24, deck, '#7F8C8D' if kind == 'road' else '#6E4B2A')
    # deck: a slab with its front faces
    for u0, v0, u1, v1 in parts:
        pic.face([(u0, v1, deck - 8), (u1, v1, deck - 8), (u1, v1, deck), (u0, v1, deck)], colour, 0.8, stroke=False)
        pic.face([(u1, v1, deck - 8), (u1, v0, deck - 8), (u1, v0, deck), (u1, v1, deck)], colour, 0.6, stroke=False)
    if kind == 'road':
        road(pic, mask, deck)
    else:
        fill_parts(pic, parts, '#C89A64', deck)
        for u0, v0, u1, v1 in parts:
            along_u = (u1 - u0) > (v1 - v0)
            n = int(max(u1 - u0, v1 - v0) / 0.07)
            for i in range(n + 1):
                if along_u:
                    a = u0 + (u1 - u0) * i / max(1, n)
                    pic.line((a, v0, deck), (a, v1, deck), '#8E6238', 1.2)
                else:
                    a = v0 + (v1 - v0) * i / max(1, n)
                    pic.line((u0, a, deck), (u1, a, deck), '#8E6238', 1.2)
    # railings: the back ones (low u or v sides) in the picture, the front ones in the foreground
    rail = '#ECF0F1' if kind == 'road' else '#8E6238'
    post = '#95A5A6' if kind == 'road' else '#6E4B2A'
    for (a, b) in borders(mask, lo, hi):
        front = (a[0] == b[0] and a[0] == hi) or (a[1] == b[1] and a[1] == hi)
        target = fg if front else pic
        steps = 4
        for i in range(steps + 1):
            t = i / steps
            u = a[0] + (b[0] - a[0]) * t
            v = a[1] + (b[1] - a[1]) * t
            target.line((u, v, deck), (u, v, deck + 16), post, 3)
        target.line((a[0], a[1], deck + 16), (b[0], b[1], deck + 16), shade(rail, 0.6), 5)
        target.line((a[0], a[1], deck + 16), (b[0], b[1], deck + 16), rail, 3)


def make(out, kinds):
    names = [k for k, v in kinds.items() if v.category == 'roads']
    for name in names:
        for mask in range(16):
            pic = Picture()
            fg = Picture()
            if name == 'Road':
                road(pic, mask)
            elif name == 'Path':
                path(pic, mask)
            elif name == 'RoadOverPath':
                road(pic, mask, zebra=True)
            elif name == 'River':
                river(pic, mask)
            elif name == 'RoadOverWater':
                bridge(pic, fg, mask, 'road')
            elif name == 'PathOverWater':
                bridge(pic, fg, mask, 'path')
            else:
                road(pic, mask)
            out.cell(pic, 'roads/%s_%02d.png' % (name, mask))
            if fg.items:
                out.cell(fg, 'roads/%s_%02d_fg.png' % (name, mask))
