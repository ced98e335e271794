"""The tile, building and island kinds of the configuration: base key, type, footprint and surfaces."""

TILE_TYPES = {
    'residential': 'buildings', 'commercial': 'buildings', 'community': 'buildings',
    'decoration': 'buildings', 'landmark': 'buildings',
    'scenery': 'tiles', 'expansionSign': 'tiles', 'expansionChest': 'tiles', 'airshipPlatform': 'tiles',
    'road': 'roads',
    'island': 'worldmap',
}


class Kind:
    def __init__(self, key):
        self.key = key
        self.type = None
        self.w = 1
        self.h = 1
        self.surface = None
        self.shares = []  # an island's surfaces and their shares, largest first
        self.upgrades = 0  # a building's upgrade steps: its levels above the first
        self.level = 0  # the level a picture is drawn for

    @property
    def category(self):
        return TILE_TYPES.get(self.type)


def read(path):
    """Kinds by base key, in the order of the file, for every object whose type is a tile type."""
    objects = {}
    for line in open(path, encoding='utf-8'):
        if line.startswith('#') or '=' not in line:
            continue
        key, value = line.split('=', 1)
        key = key.strip()
        if key.startswith('['):
            key = key[key.index(']') + 1:]
        if '.' not in key:
            continue
        base, field = key.split('.', 1)
        kind = objects.setdefault(base, Kind(base))
        value = value.strip()
        if field == 'type':
            kind.type = value
        elif field == 'blocksX':
            kind.w = int(value)
        elif field == 'blocksY':
            kind.h = int(value)
        elif field == 'surface':
            kind.surface = value
        elif field == 'upgradeCash':
            kind.upgrades = len([x for x in value.strip('[]').split(',') if x.strip()])
        elif field == 'surfaceTypes':
            items = value.strip('[]').split(',')
            pairs = [(items[i].strip(), float(items[i + 1])) for i in range(0, len(items) - 1, 2)]
            kind.shares = sorted(pairs, key=lambda p: -p[1])
    return {k: o for k, o in objects.items() if o.category}
