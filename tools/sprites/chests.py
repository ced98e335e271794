"""The treasure chests of the chest popup's small scene: each of the four kinds (wooden, silver,
gold, platinum) closed, open (the box with its glowing inside, without its lid) and its lid alone,
which flies off as the chest bursts open; the warm glow and the rays behind an open chest; and the
soft light each item flying out of the chest carries. Lit from the upper left like the rest of the
interface, 2 px outlines in a darker shade, in the palette's colours; pivots in the middle. The closed,
open and lid pictures share one frame, so the lid drawn over the open box lands where it was."""

import math

from iso import Picture, mix
import palette as P

CHEST = (260, 220)
LID_TOP = 24      # the lid's dome starts here
LID_BOTTOM = 96   # where the lid meets the box
BOX_BOTTOM = 206
GLOW = 300
RAYS = 420
FLIGHT = 160

# kind: body, its dark edge, the bands and lock, their dark edge
KINDS = [
    ('wooden', P.WOOD, '#6E3B1F', P.METAL, '#5F6A6A'),
    ('silver', '#AAB7B8', '#5F6A6A', '#E5E8E8', '#7F8C8D'),
    ('gold', P.GOLD, '#B7950B', P.ORANGE, '#A04000'),
    ('platinum', '#D6EAF8', '#5D6D7E', P.ROOF_PURPLE, '#5B2C6F'),
]


def gradient(pic, name, base, edge):
    pic.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0.5" y2="1">'
                    '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></linearGradient>' % (name, mix(base, P.WHITE, 0.35), base,
                                                                             mix(base, edge, 0.55)))


def box(pic, base, edge, band, band_edge):
    w = CHEST[0]
    gradient(pic, 'box', base, edge)
    pic.raw('<rect x="22" y="%g" width="%g" height="%g" rx="10" fill="url(#box)" stroke="%s" stroke-width="3"/>'
            % (LID_BOTTOM - 4, w - 44, BOX_BOTTOM - LID_BOTTOM, edge))
    # planks or panels: two darker lines across the box
    for y in (LID_BOTTOM + 34, LID_BOTTOM + 72):
        pic.raw('<path d="M 26,%g H %g" stroke="%s" stroke-opacity="0.35" stroke-width="3"/>' % (y, w - 26, edge))
    # the bands at both sides and the lock's plate
    for x in (52, w - 52):
        pic.raw('<rect x="%g" y="%g" width="18" height="%g" fill="%s" stroke="%s" stroke-width="2"/>'
                % (x - 9, LID_BOTTOM - 4, BOX_BOTTOM - LID_BOTTOM, band, band_edge))
    # a soft contact shadow toward the lower right
    pic.raw('<ellipse cx="%g" cy="%g" rx="%g" ry="8" fill="%s" fill-opacity="0.25"/>' % (w / 2 + 8, BOX_BOTTOM + 6, w / 2 - 20, P.NAVY))


def lid(pic, base, edge, band, band_edge):
    w = CHEST[0]
    gradient(pic, 'lid', base, edge)
    d = 'M 18,%g C 18,%g %g,%g %g,%g C %g,%g %g,%g %g,%g Z' % (
        LID_BOTTOM, LID_TOP - 6, w * 0.3, LID_TOP - 10, w / 2, LID_TOP - 10, w * 0.7, LID_TOP - 10, w - 18, LID_TOP - 6,
        w - 18, LID_BOTTOM)
    pic.raw('<path d="%s" fill="url(#lid)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, edge))
    for x in (52, w - 52):
        pic.raw('<path d="M %g,%g V %g" stroke="%s" stroke-width="18"/>' % (x, LID_TOP - 2, LID_BOTTOM, band))
        pic.raw('<path d="M %g,%g V %g M %g,%g V %g" stroke="%s" stroke-width="2"/>'
                % (x - 9, LID_TOP, LID_BOTTOM, x + 9, LID_TOP, LID_BOTTOM, band_edge))
    # a gloss along the dome
    pic.raw('<path d="M 40,%g C %g,%g %g,%g %g,%g" fill="none" stroke="%s" stroke-opacity="0.55" stroke-width="5" '
            'stroke-linecap="round"/>' % (LID_TOP + 18, w * 0.3, LID_TOP + 2, w * 0.5, LID_TOP, w * 0.62, LID_TOP + 2, P.WHITE))


def lock(pic, band, band_edge):
    c = CHEST[0] / 2
    pic.raw('<rect x="%g" y="%g" width="36" height="42" rx="6" fill="%s" stroke="%s" stroke-width="2.5"/>'
            % (c - 18, LID_BOTTOM - 22, band, band_edge))
    pic.raw('<circle cx="%g" cy="%g" r="5" fill="%s"/>' % (c, LID_BOTTOM - 5, band_edge))


def closed(kind):
    _, base, edge, band, band_edge = kind
    pic = Picture()
    box(pic, base, edge, band, band_edge)
    lid(pic, base, edge, band, band_edge)
    lock(pic, band, band_edge)
    return pic


def opened(kind):
    _, base, edge, band, band_edge = kind
    pic = Picture()
    w = CHEST[0]
    # the inside, lit by what lies in it
    pic.defs.append('<radialGradient id="inside" cx="0.5" cy="0.6" r="0.6">'
                    '<stop offset="0" stop-color="#FFF7C2"/><stop offset="0.6" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></radialGradient>' % (P.YELLOW, mix(edge, P.NAVY, 0.3)))
    pic.raw('<ellipse cx="%g" cy="%g" rx="%g" ry="20" fill="url(#inside)" stroke="%s" stroke-width="3"/>'
            % (w / 2, LID_BOTTOM - 2, w / 2 - 24, edge))
    box(pic, base, edge, band, band_edge)
    # the front edge over the inside, the lock's plate hanging open
    pic.raw('<path d="M 24,%g H %g" stroke="%s" stroke-width="4"/>' % (LID_BOTTOM + 6, w - 24, edge))
    c = w / 2
    pic.raw('<rect x="%g" y="%g" width="30" height="30" rx="5" fill="%s" stroke="%s" stroke-width="2.5"/>'
            % (c - 15, LID_BOTTOM + 2, band, band_edge))
    return pic


def lid_only(kind):
    _, base, edge, band, band_edge = kind
    pic = Picture()
    lid(pic, base, edge, band, band_edge)
    lock(pic, band, band_edge)
    return pic


def glow():
    pic = Picture()
    c = GLOW / 2
    pic.defs.append('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0" stop-color="#FFFBE0" stop-opacity="0.95"/>'
                    '<stop offset="0.45" stop-color="%s" stop-opacity="0.55"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (P.YELLOW, P.ORANGE))
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="url(#glow)"/>' % (c, c, c))
    return pic


def rays():
    pic = Picture()
    c = RAYS / 2
    pic.defs.append('<radialGradient id="ray" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0" stop-color="#FFF7C2" stop-opacity="0.9"/>'
                    '<stop offset="0.7" stop-color="%s" stop-opacity="0.35"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (P.YELLOW, P.YELLOW))
    for k in range(16):
        a0 = math.radians(k * 22.5 - 5)
        a1 = math.radians(k * 22.5 + 5)
        pic.raw('<path d="M %g,%g L %g,%g L %g,%g Z" fill="url(#ray)"/>'
                % (c, c, c + math.cos(a0) * c, c + math.sin(a0) * c, c + math.cos(a1) * c, c + math.sin(a1) * c))
    return pic


def flight():
    pic = Picture()
    c = FLIGHT / 2
    pic.defs.append('<radialGradient id="flight" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0" stop-color="%s" stop-opacity="0.8"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (P.WHITE, P.YELLOW))
    pic.raw('<circle cx="%g" cy="%g" r="%g" fill="url(#flight)"/>' % (c, c, c))
    # four glints around it
    for k in range(4):
        a = math.radians(45 + k * 90)
        x, y = c + math.cos(a) * c * 0.62, c + math.sin(a) * c * 0.62
        pic.raw('<path d="M %g,%g L %g,%g L %g,%g L %g,%g Z" fill="%s" fill-opacity="0.9"/>'
                % (x, y - 9, x + 3, y, x, y + 9, x - 3, y, P.WHITE))
    return pic


def make(out):
    w, h = CHEST
    for kind in KINDS:
        name = kind[0]
        out.free(closed(kind), 'chests/%s_closed.png' % name, w, h, 0, 0, (w // 2, h // 2))
        out.free(opened(kind), 'chests/%s_open.png' % name, w, h, 0, 0, (w // 2, h // 2))
        out.free(lid_only(kind), 'chests/%s_lid.png' % name, w, h, 0, 0, (w // 2, h // 2))
    out.free(glow(), 'chests/glow.png', GLOW, GLOW, 0, 0, (GLOW // 2, GLOW // 2))
    out.free(rays(), 'chests/rays.png', RAYS, RAYS, 0, 0, (RAYS // 2, RAYS // 2))
    out.free(flight(), 'chests/flight.png', FLIGHT, FLIGHT, 0, 0, (FLIGHT // 2, FLIGHT // 2))
