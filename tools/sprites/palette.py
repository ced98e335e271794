"""The game's one palette: every sprite takes its colours from here."""

GRASS = '#7CB342'
GRASS_DARK = '#5E9A35'
BEACH = '#F2D49B'
SAND = '#E6C27A'
WATER = '#2E86C1'
DEEP = '#1B4F72'
FOAM = '#D6EAF8'
ROCK = '#8D8D8D'
MUD = '#8D6E63'
SNOW = '#F4F6F7'

WALL = '#F5E6CA'
WOOD = '#A0522D'
ROOF_RED = '#C0392B'
ROOF_BLUE = '#2E86C1'
ROOF_TEAL = '#16A085'
ROOF_PURPLE = '#8E44AD'
GOLD = '#F1C40F'
TEXT = '#FFFFFF'
TEXT_OUTLINE = '#1B2631'

SOIL = '#7A5230'
TRUNK = '#7B4A2A'
LEAF = '#4E9A3A'
PINE = '#2F6B3A'
STONE = '#C9C1B3'
BRICK = '#C8683F'
GLASS = '#7FB3D5'
METAL = '#95A5A6'
ASPHALT = '#5D6470'
KERB = '#C9CCD1'
PAVING = '#D9C9A3'
ORANGE = '#E67E22'
YELLOW = '#F4D03F'
PINK = '#F1948A'
WHITE = '#FFFFFF'
CREAM = '#FFF8E7'
NAVY = '#1B2631'

# surface name -> (base colour, colour of its floor, colour of its wet shore band)
SURFACES = {
    'grass': (GRASS, SOIL, '#D9C08A'),
    'beach': (BEACH, '#C9A66B', '#D8B878'),
    'water': (WATER, None, None),
    'sand': (SAND, '#B9925A', '#CFAA6A'),
    'rock': (ROCK, '#6A6A6A', '#777A7D'),
    'mud': (MUD, '#5D4037', '#74594F'),
    'snow': (SNOW, '#A9BCC8', '#CFE0EA'),
}
