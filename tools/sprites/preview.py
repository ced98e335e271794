"""A sample island put together from the sprites the way the game lays them out, so a reviewer sees
surfaces, shores, floors, roads and tiles meet: content/sprites/preview-island.png.

Cells are drawn as the README says: every surface first, then edge and shore overlays in depth order
(so floors lie over the sea below them), then roads and tiles by depth.
"""

import os
import subprocess

from iso import project

# One character per cell, rows are v, columns are u. ~ water, g grass, b beach, s sand, r rock,
# m mud, w snow.
LAYOUT = [
    '~~~~~~~~~~~~~~',
    '~~~bbbbbb~~~~~',
    '~~bbggggbb~~~~',
    '~bbggggggsb~~~',
    '~bgggggggssb~~',
    '~bgggggrrrsb~~',
    '~bbgggrrrwwb~~',
    '~~bgggmmrwwb~~',
    '~~bbgmmmggb~~~',
    '~~~bbggggbb~~~',
    '~~~~bbbbbb~~~~',
    '~~~~~~~~~~~~~~',
]
NAMES = {'~': 'water', 'g': 'grass', 'b': 'beach', 's': 'sand', 'r': 'rock', 'm': 'mud', 'w': 'snow'}
# (u, v) of the anchor (south cell), relative path; roads give (u, v, base key) and are masked here.
TILES = [
    (4, 4, 'buildings/residentialCottage.png'), (7, 3, 'buildings/commercialBakery.png'),
    (6, 7, 'tiles/sceneryOak.png'), (3, 6, 'tiles/sceneryPine.png'), (10, 4, 'tiles/sceneryCactus.png'),
    (2, 8, 'tiles/sceneryPalm.png'), (9, 6, 'tiles/scenerySnowPine.png'), (8, 5, 'tiles/sceneryBoulder.png'),
    (6, 8, 'tiles/sceneryReeds.png'), (9, 8, 'buildings/decorationFountain.png'),
    (4, 9, 'buildings/communityLighthouse.png'), (11, 1, 'tiles/sceneryLilyPads.png'),
    (12, 6, 'tiles/BuySign.png'), (7, 9, 'tiles/ExpansionChest.png'),
]
ROADS = [(5, 2), (5, 3), (5, 4), (5, 5), (6, 5), (7, 5)]
# agents at grid points (u, v) with their picture
AGENTS = [(5.4, 3.5, 'agents/car_045.png'), (6.5, 5.8, 'agents/van_315.png'), (3.2, 0.6, 'agents/boat_315.png'),
          (5.12, 4.3, 'agents/pedestrian_045_0.png')]
DIRS = {1: (0, 1), 2: (-1, 0), 4: (0, -1), 8: (1, 0)}


def cell_at(u, v):
    if 0 <= v < len(LAYOUT) and 0 <= u < len(LAYOUT[0]):
        return NAMES[LAYOUT[v][u]]
    return None


def make(out):
    root = out.root
    rows, cols = len(LAYOUT), len(LAYOUT[0])
    # screen bounds of the grid in px, plus room for tall sprites
    left = project(0, rows)[0] - 20
    right = project(cols, 0)[0] + 20
    top = project(0, 0)[1] - 260
    bottom = project(cols, rows)[1] + 60
    width, height = int(right - left), int(bottom - top)
    ops = []

    def place(rel, u, v):
        """Places a sprite whose pivot is the south corner of cell (u, v)."""
        if rel not in out.manifest:
            return
        _, _, px, py = out.manifest[rel]
        x, y = project(u + 1, v + 1)
        ops.extend([os.path.join(root, rel), '-geometry', '+%d+%d' % (int(x - left - px), int(y - top - py)), '-composite'])

    for v in range(-1, rows + 1):
        for u in range(-1, cols + 1):
            name = cell_at(u, v)
            variant = (u * 7 + v * 13) % 4
            if name and variant:
                place('surfaces/%s_v%d.png' % (name, variant), u, v)
            else:
                place('surfaces/%s.png' % name if name else 'surfaces/water_deep.png', u, v)
    cells = sorted(((u, v) for v in range(rows) for u in range(cols)), key=lambda c: (c[0] + c[1], c[0]))
    for u, v in cells:
        name = cell_at(u, v)
        if name == 'water':
            continue
        shore = edge = 0
        for bit, (du, dv) in DIRS.items():
            other = cell_at(u + du, v + dv)
            if other is None or other == 'water':
                shore |= bit
            elif other != name:
                edge |= bit
        if edge:
            place('surfaces/%s_edge_%d.png' % (name, edge), u, v)
        if shore:
            place('surfaces/%s_shore_%d.png' % (name, shore), u, v)
    things = [(u, v, 'road') for u, v in ROADS] + list(TILES)
    for u, v, rel in sorted(things, key=lambda t: (t[0] + t[1], t[0])):
        if rel == 'road':
            mask = 0
            for bit, (du, dv) in DIRS.items():
                if (u + du, v + dv) in ROADS:
                    mask |= bit
            place('roads/Road_%02d.png' % mask, u, v)
        else:
            place(rel, u, v)
    for u, v, rel in AGENTS:
        if rel in out.manifest:
            _, _, px, py = out.manifest[rel]
            x, y = project(u, v)
            ops.extend([os.path.join(root, rel), '-geometry', '+%d+%d' % (int(x - left - px), int(y - top - py)), '-composite'])
    dest = os.path.join(root, 'preview-island.png')
    subprocess.run(['convert', '-size', '%dx%d' % (width, height), 'xc:#1B4F72'] + ops +
                   ['-colors', '255', '-define', 'png:exclude-chunks=date,time,tIME', '-strip', 'PNG8:' + dest], check=True)
