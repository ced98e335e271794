"""Turning pictures into PNG files: canvases, pivots, the manifest and the contact sheets."""

import os
import subprocess
import tempfile

MARGIN = 12


class Output:
    def __init__(self, root):
        self.root = root
        self.manifest = {}
        self.work = tempfile.mkdtemp(prefix='make-sprites-')

    def write_svg_png(self, svg, rel, width, height):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        src = os.path.join(self.work, rel.replace('/', '__') + '.svg')
        with open(src, 'w') as f:
            f.write(svg)
        raw = src + '.png'
        subprocess.run(['rsvg-convert', '-w', str(width), '-h', str(height), '-o', raw, src], check=True)
        # ImageMagick writes no time stamps with these options, so the bytes depend only on the picture.
        subprocess.run(['convert', raw, '-define', 'png:exclude-chunks=date,time,tIME', '-strip',
                        '-define', 'png:compression-level=9', 'PNG32:' + path], check=True)

    def footprint(self, pic, w, h, rel, top_margin=10):
        """A tile or building of w x h cells: pivot at the south corner of the footprint diamond."""
        width = (w + h) * 100 + 2 * MARGIN
        oy = max(MARGIN, top_margin - pic.min_y)
        oy = int(round(oy))
        height = oy + (w + h) * 50 + MARGIN
        ox = MARGIN + h * 100
        self.write_svg_png(pic.svg(width, height, ox, oy), rel, width, height)
        self.manifest[rel] = (width, height, MARGIN + 100 * w, height - MARGIN)

    def cell(self, pic, rel):
        """A surface or road piece: one cell on a 200 x 180 canvas, pivot (100, 140)."""
        self.write_svg_png(pic.svg(200, 180, 100, 40), rel, 200, 180)
        self.manifest[rel] = (200, 180, 100, 140)

    def free(self, pic, rel, width, height, ox, oy, pivot, scale=1):
        """A picture on a canvas of its own; scale renders it larger (interface pieces for dense screens)."""
        self.write_svg_png(pic.svg(width, height, ox, oy), rel, width * scale, height * scale)
        self.manifest[rel] = (width * scale, height * scale, pivot[0] * scale, pivot[1] * scale)

    def write_manifest(self):
        lines = ['# Every sprite made by tools/make-sprites: path, width, height, pivot x, pivot y (px from the top left).']
        for rel in sorted(self.manifest):
            w, h, px, py = self.manifest[rel]
            lines.append('%s %d %d %d %d' % (rel, w, h, px, py))
        with open(os.path.join(self.root, 'sprites.txt'), 'w') as f:
            f.write('\n'.join(lines) + '\n')

    def contact_sheet(self, category, columns=8, tile='240x240'):
        names = sorted(r for r in self.manifest if r.startswith(category + '/'))
        if not names:
            return
        files = [os.path.join(self.root, r) for r in names]
        out = os.path.join(self.root, 'contact-%s.png' % category)
        args = ['montage']
        for f, r in zip(files, names):
            args += ['-label', os.path.splitext(os.path.basename(r))[0], f]
        args += ['-tile', '%dx' % columns, '-geometry', tile + '>+6+6', '-background', '#6C8EA4',
                 '-fill', '#FFFFFF', '-pointsize', '13', '-font', 'DejaVu-Sans',
                 '-define', 'png:exclude-chunks=date,time,tIME', '-strip', out]
        subprocess.run(args, check=True)
        # a smaller palette keeps the sheet light; it is for people, not for the game
        subprocess.run(['convert', out, '-colors', '255', '-define', 'png:exclude-chunks=date,time,tIME', '-strip', 'PNG8:' + out], check=True)
