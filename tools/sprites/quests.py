"""Quest icons, one pair per QuestSpriteType member: quests/<Type>Large.png (the popup's rows and the
flying icons, a round badge with the glyph) and quests/<Type>Small.png (the heads-up display's quest
buttons, the glyph alone so it reads at a small size). Drawn on 64 x 64 like the other interface
icons; the large ones at three times that, the small ones at one and a half."""

from iso import Picture
import ui

# A badge colour per family of quests: building, earning and spending, playing, people.
BUILD = '#E67E22'
SURFACE = '#16A085'
MONEY = '#27AE60'
PLAY = '#8E44AD'
PEOPLE = '#2E86C1'


def _house(roof='#C0392B', wall='#F5E6CA'):
    return ('<path d="M18,50 l0,-18 l14,-12 l14,12 l0,18 Z" fill="%s" stroke="#8C6B3E" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M14,34 l18,-16 l18,16" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>'
            '<rect x="28" y="38" width="8" height="12" fill="#8C6B3E"/>' % (wall, roof))


def _shop():
    return ('<rect x="14" y="28" width="36" height="24" fill="#F5E6CA" stroke="#8C6B3E" stroke-width="3"/>'
            '<path d="M12,28 l4,-12 l32,0 l4,12 Z" fill="#E74C3C" stroke="#922B21" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M20,16 l-2,12 M28,16 l-1,12 M36,16 l1,12 M44,16 l2,12" stroke="#FFFFFF" stroke-width="2.5"/>'
            '<rect x="20" y="36" width="10" height="16" fill="#5DADE2" stroke="#8C6B3E" stroke-width="2"/>')


def _hall():
    return ('<path d="M12,24 l20,-12 l20,12 Z" fill="#D5D8DC" stroke="#566573" stroke-width="3" stroke-linejoin="round"/>'
            '<rect x="14" y="24" width="36" height="6" fill="#D5D8DC" stroke="#566573" stroke-width="2.5"/>'
            '<path d="M19,30 l0,18 M27,30 l0,18 M37,30 l0,18 M45,30 l0,18" stroke="#AAB7B8" stroke-width="5"/>'
            '<rect x="12" y="48" width="40" height="6" fill="#D5D8DC" stroke="#566573" stroke-width="2.5"/>')


def _tree():
    return ('<rect x="29" y="38" width="6" height="16" fill="#8A5A2B"/>'
            '<circle cx="32" cy="28" r="15" fill="#58B04A" stroke="#2F6B26" stroke-width="3"/>'
            '<circle cx="26" cy="24" r="4" fill="#8DD694"/>')


def _crane():
    return ('<path d="M20,56 L20,12 M14,16 L54,16 M20,32 L36,16" fill="none" stroke="#F08A24" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M46,16 L46,36" stroke="#555555" stroke-width="2.5"/><rect x="40" y="36" width="12" height="9" fill="#7F8C8D"/>')


def _arrow(colour='#2ECC71', edge='#1E8449'):
    return ('<path d="M32,8 l20,22 l-11,0 l0,24 l-18,0 l0,-24 l-11,0 Z" fill="%s" stroke="%s" stroke-width="3.5" '
            'stroke-linejoin="round"/>' % (colour, edge))


def _coin(cx=32, cy=32, r=18, fill='#F4D03F', edge='#B7950B'):
    return ('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="3.5"/>'
            '<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="2"/>' % (cx, cy, r, fill, edge, cx, cy, r - 6, edge))


def _bill():
    return ('<rect x="10" y="20" width="44" height="26" rx="4" fill="#3FAE49" stroke="#1E6B28" stroke-width="3"/>'
            '<circle cx="32" cy="33" r="7" fill="#8DD694"/>')


def _clock():
    return ('<circle cx="32" cy="33" r="22" fill="#FDFEFE" stroke="#5D6D7E" stroke-width="4"/>'
            '<path d="M32,33 l0,-13 M32,33 l10,6" stroke="#2C3E50" stroke-width="4" stroke-linecap="round"/>')


def _bolt():
    return '<path d="M36,6 l-18,30 l12,0 l-6,22 l20,-32 l-12,0 Z" fill="#F1C40F" stroke="#9A7D0A" stroke-width="3" stroke-linejoin="round"/>'


def _land():
    return ('<path d="M32,16 l24,12 l-24,12 l-24,-12 Z" fill="#7CB342" stroke="#33691E" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M8,28 l0,8 l24,12 l24,-12 l0,-8" fill="#A1887F" stroke="#5D4037" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M32,10 l0,14 M32,10 l10,4 l-10,4" fill="#E74C3C" stroke="#922B21" stroke-width="2"/>')


def _surface(fill, edge, mark=''):
    return ('<path d="M32,22 l26,13 l-26,13 l-26,-13 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '%s' % (fill, edge, mark)) + '<g transform="translate(16,0) scale(0.5)">%s</g>' % _house()


def _fish():
    return ('<path d="M8,34 q20,-20 40,0 q-20,20 -40,0 Z M48,34 l12,-10 l0,20 Z" fill="#2BB5B0" stroke="#176B68" stroke-width="3"/>'
            '<circle cx="18" cy="31" r="3" fill="#176B68"/>')


def glyphs():
    house, key = _house(), ui._key
    return {
        'PlayTime': (PLAY, _clock()),
        'Upgrades': (BUILD, _arrow()),
        'Population': (PEOPLE, ui.icon_text('population')),
        'Speedup': (PLAY, _bolt()),
        'Facilities': (BUILD, _crane()),
        'FacilitiesGold': (BUILD, _crane() + _coin(46, 46, 12)),
        'Employees': (PEOPLE, ui.icon_text('jobs')),
        'AllDailyQuests': ('#F39C12', ui._star(32, 33, 26)),
        'UpgradesMax': (BUILD, _arrow() + ui._star(48, 14, 10)),
        'Expansion': (SURFACE, _land()),
        'Cash': (MONEY, _bill()),
        'Gold': (MONEY, _coin()),
        'SilverKeys': (MONEY, key(16, 32, '#D8D8E0', '#6E6E7A')),
        'GoldKeys': (MONEY, key(16, 32, '#F2C230', '#A67C00')),
        'FacilitiesGrass': (SURFACE, _surface('#7CB342', '#33691E')),
        'FacilitiesBeach': (SURFACE, _surface('#F2D49B', '#C9A66B')),
        'FacilitiesWater': (SURFACE, _surface('#5DADE2', '#1F618D', '<path d="M16,36 q4,-3 8,0 q4,3 8,0" fill="none" stroke="#FFFFFF" stroke-width="2"/>')),
        'FacilitiesSand': (SURFACE, _surface('#E8C77E', '#A67C3D')),
        'FacilitiesRock': (SURFACE, _surface('#A6ACAF', '#566573')),
        'FacilitiesMud': (SURFACE, _surface('#8D6E63', '#4E342E')),
        'FacilitiesSnow': (SURFACE, _surface('#F4F6F7', '#AAB7B8')),
        'FacilitiesCommercial': (BUILD, _shop()),
        'FacilitiesResidential': (BUILD, house),
        'FacilitiesCommunity': (BUILD, _hall()),
        'FacilitiesDecoration': (BUILD, _tree()),
        'Roads': (BUILD, ui.icon_text('roads')),
        'FishingEvent': (PEOPLE, _fish()),
    }


def make(out):
    for name, (colour, glyph) in glyphs().items():
        pic = Picture()
        pic.raw(ui._badge(colour, ui._glyph(glyph, 0.72)))
        out.free(pic, 'quests/%sLarge.png' % name, 64, 64, 0, 0, (32, 32), 3)
        pic = Picture()
        pic.raw(glyph)
        out.free(pic, 'quests/%sSmall.png' % name, 64, 64, 0, 0, (32, 32), 1.5)
