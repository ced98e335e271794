"""The island's weather: drifting clouds in three shapes, the soft shadow a cloud throws on the ground,
and the streak of a falling raindrop. Clouds are puffs lit from the upper left like the foliage, in
the palette's whites and greys; the game tints them darker in rain."""

from iso import Picture, Rand, shade, fmt
import palette as P

CLOUD_W, CLOUD_H = 520, 260
CLOUD = '#F7FAFC'


def cloud(seed):
    pic = Picture()
    rnd = Rand('cloud' + seed)
    cx, base = CLOUD_W / 2, CLOUD_H * 0.72
    puffs = []
    count = 6 + int(rnd.uniform(0, 3))
    for i in range(count):
        t = (i + 0.5) / count
        x = cx + (t - 0.5) * CLOUD_W * 0.68 + rnd.uniform(-14, 14)
        # the middle puffs rise highest: a heap, flat underneath
        r = 46 + 44 * (1 - abs(t - 0.5) * 2) + rnd.uniform(-8, 10)
        puffs.append((x, base - r * 0.55, r))
    # a flat grey belly first, then the puffs from the back (highest) to the front
    pic.ellipse2d(cx, base - 6, CLOUD_W * 0.40, 34, shade(CLOUD, 0.82), None)
    for x, y, r in sorted(puffs, key=lambda p: p[1]):
        pic.ball(x, y, r, CLOUD, stroke=False)
    # highlights on the upper left of the largest puffs
    for x, y, r in sorted(puffs, key=lambda p: -p[2])[:3]:
        pic.ellipse2d(x - r * 0.3, y - r * 0.35, r * 0.32, r * 0.2, P.WHITE, None, extra=' opacity="0.7"')
    return pic


def cloud_shadow():
    pic = Picture()
    pic.defs_blur(18)
    pic.raw('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#14201A" opacity="0.55" filter="url(#blur18)"/>'
            % (fmt(CLOUD_W / 2), fmt(CLOUD_H / 2), fmt(CLOUD_W * 0.36), fmt(CLOUD_H * 0.3)))
    return pic


def raindrop():
    pic = Picture()
    # a thin streak falling to the lower left (the wind from the upper right), bright at its head
    grad = ('<linearGradient id="drop" x1="1" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s" stop-opacity="0"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0.9"/></linearGradient>' % (P.FOAM, P.WHITE))
    pic.defs.append(grad)
    pic.raw('<path d="M21,2 L5,44" stroke="url(#drop)" stroke-width="3.2" stroke-linecap="round" fill="none"/>')
    return pic


def make(out):
    for i, seed in enumerate(['a', 'b', 'c'], 1):
        out.free(cloud(seed), 'weather/cloud_%d.png' % i, CLOUD_W, CLOUD_H, 0, 0, (CLOUD_W // 2, CLOUD_H // 2))
    out.free(cloud_shadow(), 'weather/cloud_shadow.png', CLOUD_W, CLOUD_H, 0, 0, (CLOUD_W // 2, CLOUD_H // 2))
    out.free(raindrop(), 'weather/raindrop.png', 26, 48, 0, 0, (13, 24))
