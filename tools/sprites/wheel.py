"""The wheel of fortune: the disc's background in the colour set of each currency a partition can
hold (cash, gold, experience, silver and gold keys, tokens) and of an empty partition, each a whole
disc that the game cuts into its wedge; the rim the lamps sit on, the hub, a lamp lit and dark, and
the pointer over the top of the disc. Lit from the upper left like the rest of the interface, in
the palette's colours; pivots in the middle (the pointer's at its tip)."""

import math

from iso import Picture, mix
import palette as P

DISC = 524          # the disc's diameter on screen, in pixels
# A wedge of the disc for a wheel of eight partitions, apex at the disc's centre (the bottom middle
# of its picture): drawn as a plain picture, it is far cheaper to draw than a disc cut by a sweep.
WEDGE_ANGLE = 45.0
WEDGE = (int(math.ceil(DISC * math.sin(math.radians(WEDGE_ANGLE / 2)))) + 4, DISC // 2 + 2)
RIM = 660           # the rim's outer diameter
LAMP = 40
POINTER = (72, 104)

# The colour set of a partition: its base colour and the darker edge it is drawn with.
SETS = [
    ('Cash', P.GRASS, P.GRASS_DARK),
    ('Gold', P.GOLD, '#B7950B'),
    ('XP', '#3498DB', '#1F618D'),
    ('SilverKey', '#AAB7B8', '#6C7A7B'),
    ('GoldKey', P.ORANGE, '#A04000'),
    ('Token', P.ROOF_PURPLE, '#5B2C6F'),
    ('empty', '#922B21', '#5B1A14'),
]


def partition(base, edge):
    pic = Picture()
    c = DISC / 2
    pic.defs.append('<radialGradient id="face" cx="0.42" cy="0.38" r="0.65">'
                    '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></radialGradient>' % (mix(base, P.WHITE, 0.35), base, mix(base, edge, 0.6)))
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="url(#face)"/>' % (c, c, c))
    # a ring of light near the edge and the darker outline
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-opacity="0.45" stroke-width="6"/>'
            % (c, c, c - 22, mix(base, P.WHITE, 0.5)))
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="4"/>' % (c, c, c - 2, edge))
    return pic


def wedge(base, edge):
    """The partition's disc cut to one wedge pointing up from the centre."""
    pic = partition(base, edge)
    c = DISC / 2
    half = math.radians(WEDGE_ANGLE / 2)
    x0, y0 = c - c * math.sin(half), c - c * math.cos(half)
    x1 = c + c * math.sin(half)
    pic.defs.append('<clipPath id="wedge"><path d="M %g,%g L %g,%g A %g,%g 0 0,1 %g,%g Z"/></clipPath>'
                    % (c, c, x0, y0, c, c, x1, y0))
    pic.items = ['<g clip-path="url(#wedge)">'] + pic.items + ['</g>']
    # a light line along both straight edges keeps neighbours of one colour apart
    pic.raw('<path d="M %g,%g L %g,%g M %g,%g L %g,%g" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="3"/>'
            % (c, c, x0, y0, c, c, x1, y0))
    return pic


def rim():
    pic = Picture()
    c = RIM / 2
    inner = DISC / 2 - 4
    pic.defs.append('<linearGradient id="gold" x1="0" y1="0" x2="1" y2="1">'
                    '<stop offset="0" stop-color="#FCE38A"/><stop offset="0.5" stop-color="%s"/>'
                    '<stop offset="1" stop-color="#B7950B"/></linearGradient>' % P.GOLD)
    # the ring between the disc and the outer edge, with a dark groove for the lamps
    path = ('M %g,%g a %g,%g 0 1,0 %g,0 a %g,%g 0 1,0 %g,0 Z '
            'M %g,%g a %g,%g 0 1,1 %g,0 a %g,%g 0 1,1 %g,0 Z'
            % (c - c + 4, c, c - 4, c - 4, 2 * (c - 4), c - 4, c - 4, -2 * (c - 4),
               c - inner, c, inner, inner, 2 * inner, inner, inner, -2 * inner))
    pic.raw('<path d="%s" fill="url(#gold)" fill-rule="evenodd" stroke="#8C6B3E" stroke-width="4"/>' % path)
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#7E5109" stroke-opacity="0.55" stroke-width="30"/>'
            % (c, c, 292.5))
    return pic


def hub():
    pic = Picture()
    c = 60
    pic.defs.append('<radialGradient id="cap" cx="0.38" cy="0.34" r="0.7">'
                    '<stop offset="0" stop-color="#FFF5C2"/><stop offset="0.6" stop-color="%s"/>'
                    '<stop offset="1" stop-color="#B7950B"/></radialGradient>' % P.GOLD)
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="url(#cap)" stroke="#8C6B3E" stroke-width="5"/>' % (c, c, c - 4))
    pts = []
    for k in range(10):
        r = 34 if k % 2 == 0 else 14
        a = math.radians(-90 + k * 36)
        pts.append('%g,%g' % (c + math.cos(a) * r, c + math.sin(a) * r))
    pic.raw('<polygon points="%s" fill="%s" stroke="#B9770E" stroke-width="3" stroke-linejoin="round"/>'
            % (' '.join(pts), P.WHITE))
    return pic


def lamp(on):
    pic = Picture()
    c = LAMP / 2
    if on:
        pic.defs.append('<radialGradient id="lit" cx="0.5" cy="0.5" r="0.5">'
                        '<stop offset="0" stop-color="#FFFFFF"/><stop offset="0.45" stop-color="#FFF3A0"/>'
                        '<stop offset="0.75" stop-color="%s" stop-opacity="0.9"/>'
                        '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (P.YELLOW, P.YELLOW))
        pic.raw('<circle cx="%g" cy="%g" r="%g" fill="url(#lit)"/>' % (c, c, c))
        pic.raw('<circle cx="%g" cy="%g" r="%g" fill="#FFFBE0" stroke="#F39C12" stroke-width="2"/>' % (c, c, 12))
    else:
        pic.raw('<circle cx="%g" cy="%g" r="%g" fill="#8E7A4A" stroke="#5E4B22" stroke-width="2"/>' % (c, c, 12))
        pic.raw('<circle cx="%g" cy="%g" r="%g" fill="#C8B98A" fill-opacity="0.7"/>' % (c - 3, c - 3, 3))
    return pic


def pointer():
    pic = Picture()
    w, h = POINTER
    d = 'M %g,%g C %g,%g %g,%g %g,%g C %g,%g %g,%g %g,%g Z' % (
        w / 2, h - 4, 4, h * 0.45, 6, 6, w / 2, 6, w - 6, 6, w - 4, h * 0.45, w / 2, h - 4)
    pic.raw('<path d="%s" fill="%s" stroke="#7B241C" stroke-width="4" stroke-linejoin="round"/>' % (d, P.ROOF_RED))
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="#B7950B" stroke-width="3"/>' % (w / 2, 30, 11, P.GOLD))
    pic.raw('<path d="M %g,%g q 8,-10 18,-10" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="4" '
            'stroke-linecap="round"/>' % (w / 2 - 20, 30))
    return pic


def make(out):
    for name, base, edge in SETS:
        out.free(partition(base, edge), 'wheel/partition_%s.png' % name, DISC, DISC, 0, 0, (DISC // 2, DISC // 2))
        w, h = WEDGE
        out.free(wedge(base, edge), 'wheel/wedge8_%s.png' % name, w, h, w / 2 - DISC / 2, h - 1 - DISC / 2, (w // 2, h - 1))
    out.free(rim(), 'wheel/rim.png', RIM, RIM, 0, 0, (RIM // 2, RIM // 2))
    out.free(hub(), 'wheel/hub.png', 120, 120, 0, 0, (60, 60))
    out.free(lamp(True), 'wheel/lamp_on.png', LAMP, LAMP, 0, 0, (LAMP // 2, LAMP // 2))
    out.free(lamp(False), 'wheel/lamp_off.png', LAMP, LAMP, 0, 0, (LAMP // 2, LAMP // 2))
    out.free(pointer(), 'wheel/pointer.png', POINTER[0], POINTER[1], 0, 0, (POINTER[0] // 2, POINTER[1] - 4))
