#!/usr/bin/env python3
"""Writes the reference tables and texts of data/ (Windows-1251, CR LF after
every line).

Profile tables are read from the reference CSV files (path given as the first
argument, default /work/shared/reference-data); every other table is written
from the lists below, and the two texts for reading from readme.txt and
material-gost.txt beside this script. Rows left out and values corrected are
listed in data/SOURCES.md.

    python3 data-src/make_data.py [reference-data-dir]
"""
import csv
import os
import sys
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, '..', 'data')
TABL = os.path.join(DATA, 'tabl')
REF = sys.argv[1] if len(sys.argv) > 1 else '/work/shared/reference-data'


def write(name, lines):
    path = os.path.join(DATA, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    for line in lines:
        assert line == line.rstrip(), f'{name}: trailing blank in {line!r}'
        assert '\r' not in line and '\n' not in line
    with open(path, 'w', encoding='cp1251', newline='') as f:
        for line in lines:
            f.write(line + '\r\n')


def write_pair(names_file, values_file, rows):
    names = [n for n, _ in rows]
    assert len(set(names)) == len(names), f'{names_file}: duplicate names'
    write(names_file, names)
    write(values_file, [v for _, v in rows])


def comma(text):
    return text.replace('.', ',')


def read_csv(name):
    with open(os.path.join(REF, name), encoding='utf-8') as f:
        return list(csv.DictReader(f))


def mm(text):
    """A size as written in a designation: 4.5 -> 4,5; 5 -> 5."""
    return comma(text[:-2] if text.endswith('.0') else text)


# --- Equal-leg angles -------------------------------------------------------
# The masses of ГОСТ 8509-86 as printed there (b, t -> kg/m), for the sizes
# that ГОСТ 8509-93 does not list and for 160x160x14 (see below).
GOST_8509_86 = {
    ('25', '5'): '1,78', ('30', '5'): '2,18', ('40', '6'): '3,52',
    ('50', '7'): '5,15', ('50', '8'): '5,82',
    ('60', '4'): '3,71', ('60', '5'): '4,58', ('60', '6'): '5,43',
    ('60', '8'): '7,10', ('60', '10'): '8,70',
    ('70', '10'): '10,29', ('80', '10'): '11,88', ('80', '12'): '14,05',
    ('90', '10'): '13,5', ('90', '12'): '16,0', ('100', '15'): '22,0',
    ('120', '8'): '14,8', ('120', '10'): '18,2', ('120', '12'): '21,7',
    ('120', '15'): '26,7',
    ('150', '10'): '23,0', ('150', '12'): '27,4', ('150', '15'): '33,8',
    ('150', '18'): '40,1',
    ('160', '14'): '34,0',
    ('180', '15'): '41,0', ('180', '18'): '48,7', ('180', '20'): '53,7',
    ('200', '24'): '71,3',
}


def equal_angles():
    rows = []
    for r in read_csv('angles_equal_gost8509.csv'):
        b, t = r['b_mm'], r['t_mm']
        name = f'{b}х{b}х{mm(t)}'
        only86 = r['standard'].startswith('ГОСТ 8509-86')
        # 160x160x14: the 8509-93 mass could not be confirmed (34,20 in one
        # listing, 33,97 from the area of another); the row is kept with the
        # value ГОСТ 8509-86 prints, and marked so.
        if only86 or (b, t) == ('160', '14'):
            rows.append((name + ' (ГОСТ 8509-86)', GOST_8509_86[(b, t)]))
        else:
            rows.append((name, comma(r['mass_kg_m'])))
    return rows


# --- Unequal-leg angles -----------------------------------------------------
# 40x30x4 and 40x30x5: the only listing gives 2,26 and 2,46 kg/m, which the
# areas (2,67 and 3,28 cm²) contradict; the printed values are unconfirmed.
UNEQUAL_LEFT_OUT = {'40x30x4', '40x30x5'}


def unequal_angles():
    rows = []
    for r in read_csv('angles_unequal_gost8510_86.csv'):
        if r['designation'] in UNEQUAL_LEFT_OUT:
            continue
        rows.append((f"{r['B_mm']}х{r['b_mm']}х{mm(r['t_mm'])}",
                     comma(r['mass_kg_m'])))
    return rows


def three_figures(text):
    """The printed form of ГОСТ 8239/8240 masses: three significant figures."""
    v = Decimal(text)
    if v < 10:
        q = Decimal('0.01')
    elif v < 100:
        q = Decimal('0.1')
    else:
        q = Decimal('1')
    return comma(str(v.quantize(q, rounding=ROUND_HALF_UP)))


def channels():
    rows = []
    for series in ('У', 'П'):
        for r in read_csv('channels_gost8240_97.csv'):
            if r['series'] == series:
                rows.append((r['designation'], three_figures(r['mass_kg_m'])))
    return rows


def ibeams():
    return [(r['designation'].lstrip('№'), three_figures(r['mass_kg_m']))
            for r in read_csv('ibeams_gost8239_89.csv')]


# --- Sheet and bar materials, kg/m³ -------------------------------------------
METALS = [
    ('Сталь углеродистая Ст3, 10, 20', '7850'),
    ('Сталь котельная 20К, 16ГС', '7850'),
    ('Сталь низколегированная 09Г2С', '7850'),
    ('Сталь теплоустойчивая 12Х1МФ', '7800'),
    ('Сталь теплоустойчивая 15Х5М', '7750'),
    ('Сталь хромистая 08Х13, 12Х13, 12Х17, 08Х17Т', '7700'),
    ('Сталь 12Х18Н10Т, 08Х18Н10Т, 08Х18Н10', '7900'),
    ('Сталь 12Х18Н12Т', '7950'),
    ('Сталь 10Х17Н13М2Т', '8000'),
    ('Чугун серый СЧ15 - СЧ25', '7200'),
    ('Латунь Л63, ЛС59-1', '8500'),
    ('Медь М1, М2', '8940'),
    ('Алюминий и алюминиевые сплавы', '2700'),
    ('Титан ВТ1-0', '4500'),
    ('Цинк Ц0 - Ц3', '7130'),
    ('Свинец С1, С2', '11340'),
]
SHEET_NONMETALS = [
    ('Картон асбестовый КАОН', '1200'),
    ('Лист асбестоцементный', '1900'),
]

# --- Lining materials, kg/m³ ---------------------------------------------------
LINING = [
    ('Кирпич шамотный ША, ШБ', '1900'),
    ('Кирпич шамотный лёгковесный ШЛ-1,3', '1300'),
    ('Кирпич шамотный лёгковесный ШЛ-1,0', '1000'),
    ('Кирпич шамотный лёгковесный ШЛ-0,8', '800'),
    ('Кирпич шамотный лёгковесный ШЛ-0,4', '400'),
    ('Кирпич динасовый плотный', '2100'),
    ('Кирпич керамический полнотелый (красный)', '1700'),
    ('Кирпич диатомитовый Д-500', '500'),
    ('Кирпич диатомитовый Д-600', '600'),
    ('Кирпич пенодиатомитовый ПД-350', '350'),
    ('Кирпич пенодиатомитовый ПД-400', '400'),
    ('Бетон жаростойкий лёгкий на керамзите 1200', '1200'),
    ('Бетон жаростойкий лёгкий на керамзите 1500', '1500'),
    ('Бетон тяжёлый', '2400'),
    ('Вата муллитокремнезёмистая МКРВ', '100'),
    ('Рулонный материал МКРР-130', '130'),
    ('Войлок муллитокремнезёмистый МКРВ-200', '200'),
    ('Плиты муллитокремнезёмистые МКРП-340', '340'),
    ('Плиты ШВП-350', '350'),
    ('Маты минераловатные прошивные М100', '100'),
    ('Маты минераловатные 250', '250'),
    ('Плиты минераловатные 250', '250'),
    ('Вермикулит вспученный, засыпка', '125'),
    ('Перлит вспученный, засыпка 100', '100'),
    ('Перлитоцементные изделия 300', '300'),
    ('Перлитоцементные изделия 350', '350'),
    ('Вулканитовые плиты 300', '300'),
    ('Известково-кремнезёмистые изделия 200', '200'),
    ('Асбозурит', '600'),
    ('Асбовермикулитовые изделия 250', '250'),
    ('Асбовермикулитовые изделия 300', '300'),
    ('Совелит 350', '350'),
    ('Совелит 400', '400'),
    ('Картон асбестовый КАОН', '1200'),
]

# --- Bricks: code (5 characters with the blank), L x B x H in mm, note ------
# Characters 6 to 8, 10 to 12 and 14 to 16 of a name are the three sizes.
BRICKS = [
    ('ШБ-8', 250, 124, 65, 'шамотный прямой №8 (ША-8, ШБ-8), ГОСТ 8691-73'),
    ('ШБ-5', 230, 114, 65,
     'шамотный прямой №5 (ША-5, ШБ-5, лёгковесный №5), ГОСТ 8691-73'),
    ('Кер.', 250, 120, 65, 'керамический одинарный 1НФ, ГОСТ 530-2012'),
    ('Кер.', 250, 120, 88, 'керамический утолщённый 1,4НФ, ГОСТ 530-2012'),
]


def bricks():
    rows = []
    for code, l, b, h, note in BRICKS:
        head = f'{code:<4} {l:03d}х{b:03d}х{h:03d}'
        assert len(head) == 16
        volume = Decimal(l * b * h) / 1000
        text = f'{volume:f}'
        if '.' in text:
            text = text.rstrip('0').rstrip('.')
        rows.append((f'{head} {note}', comma(text)))
    return rows


# The density the program gives for each line of the density list (built into
# the brick-lining calculation), with the material that line stands for.
BRICK_DENSITY_LINES = [
    ('Динас плотный', 2100),
    ('Шамот ША', 2100),
    ('Динас обычный', 2000),
    ('Шамот плотный', 2000),
    ('Бетон жаростойкий на шамоте', 2000),
    ('Шамот ШБ', 1900),
    ('Шамот ШВ', 1900),
    ('Шамот ШБ №5', 1900),
    ('Шамот ШБ №8', 1900),
    ('Шамот ШУС', 1900),
    ('Полукислый ПБ', 1900),
    ('Полукислый ПВ', 1900),
    ('Шамот лёгковесный ШЛ-1,3', 1300),
    ('Шамот лёгковесный ШЛ-1,3 №5', 1300),
    ('Шамот лёгковесный ШЛ-1,3 №8', 1300),
    ('Шамот лёгковесный ШЛ-1,0', 1000),
    ('Шамот лёгковесный ШЛ-1,0 №5', 1000),
    ('Шамот лёгковесный ШЛ-0,9', 900),
    ('Диатомит Д-600', 600),
    ('Шамот лёгковесный ШЛ-0,4', 400),
    ('Пенодиатомит ПД-400', 400),
    ('Динас лёгковесный', 1000),
    ('Шамот лёгковесный ШЛ-0,8', 800),
    ('Шамот лёгковесный ШЛ-0,8 №5', 800),
    ('Огнеупор лёгковесный', 700),
    ('Диатомит Д-500', 500),
    ('Огнеупор лёгковесный', 1300),
    ('Кирпич керамический пустотелый', 1300),
    ('Огнеупор лёгковесный', 1100),
    ('Бетон жаростойкий на керамзите', 1200),
    ('Картон асбестовый КАОН', 1200),
    ('Кирпич многошамотный', 2500),
    ('Огнеупор плотный', 2300),
]

# --- Insulation: name, thermal conductivity in W/(m·K) -----------------------
# Materials with a law λ = a + b·t carry the law in the name; the value is λ
# at t = 150 °C. Materials known by points carry them in the name; the value
# is the point at 200 °C.
T_REF = Decimal(150)
INSULATION_LAWS = [
    ('Кирпич шамотный ША, ШБ', '0,70', '0,00064'),
    ('Кирпич шамотный лёгковесный ШЛ-1,3', '0,47', '0,00038'),
    ('Кирпич шамотный лёгковесный ШЛ-1,0', '0,32', '0,00035'),
    ('Кирпич шамотный лёгковесный ШЛ-0,8', '0,23', '0,00022'),
    ('Кирпич шамотный лёгковесный ШЛ-0,4', '0,12', '0,00016'),
    ('Кирпич динасовый плотный', '1,60', '0,00038'),
    ('Кирпич керамический полнотелый', '0,47', '0,00051'),
    ('Диатомовые изделия 500', '0,116', '0,00023'),
    ('Диатомовые изделия 600', '0,14', '0,00023'),
    ('Бетон жаростойкий на шамотном заполнителе', '0,683', '0,000659'),
    ('Бетон жаростойкий лёгкий на керамзите 1200', '0,363', '0,000442'),
    ('Бетон жаростойкий лёгкий на керамзите 1500', '0,396', '0,000676'),
    ('Вермикулит вспученный 125', '0,074', '0,000235'),
    ('Маты минераловатные прошивные 100', '0,045', '0,0002'),
    ('Маты минераловатные прошивные 125', '0,049', '0,0002'),
    ('Маты из минеральной ваты 75', '0,043', '0,00022'),
    ('Плиты из минеральной ваты 75', '0,043', '0,00022'),
    ('Плиты минераловатные полужёсткие 100', '0,044', '0,00021'),
    ('Плиты минераловатные полужёсткие 125', '0,047', '0,000185'),
    ('Плиты минераловатные 250', '0,056', '0,000185'),
    ('Цилиндры минераловатные 150', '0,049', '0,0002'),
    ('Цилиндры минераловатные 200', '0,052', '0,000185'),
    ('Цилиндры минераловатные 250', '0,056', '0,000185'),
    ('Полуцилиндры минераловатные 150', '0,049', '0,0002'),
    ('Полуцилиндры минераловатные 200', '0,052', '0,000185'),
    ('Скорлупы минераловатные оштукатуренные', '0,069', '0,00019'),
    ('Шнур минераловатный 200', '0,056', '0,000185'),
    ('Шнур минераловатный 250', '0,058', '0,000185'),
    ('Шнур минераловатный 300', '0,061', '0,000185'),
    ('Маты стекловатные 50', '0,042', '0,00028'),
    ('Плиты стекловатные 50', '0,042', '0,00028'),
    ('Плиты стекловатные полужёсткие 75', '0,044', '0,00023'),
    ('Маты из непрерывного стекловолокна', '0,040', '0,00026'),
    ('Полосы из непрерывного стекловолокна', '0,040', '0,00026'),
    ('Перлитоцементные изделия 300', '0,076', '0,000185'),
    ('Перлитоцементные изделия 350', '0,081', '0,000185'),
    ('Вулканитовые плиты 300', '0,074', '0,00015'),
    ('Известково-кремнезёмистые изделия 200', '0,069', '0,00015'),
    ('Пенобетонные изделия', '0,11', '0,0003'),
]
INSULATION_POINTS = [
    ('Вата муллитокремнезёмистая МКРВ, 100 кг/м^3', ('0,08', '0,12', '0,17')),
    ('Войлок муллитокремнезёмистый МКРВ-200', ('0,09', '0,12', '0,14')),
    ('Рулонный материал МКРР-130', ('0,14', '0,17', '0,22')),
    ('Плиты муллитокремнезёмистые МКРП-340', ('0,15', '0,19', '0,23')),
    ('Плиты ШВП-350', ('0,15', '0,17', '0,19')),
    ('Шнур из муллитокремнезёмистой ваты', ('0,07', '0,12', '0,19')),
    ('Плиты минераловатные на синтетическом связующем 100',
     ('0,086', '0,109', '0,188')),
    ('Плиты минераловатные повышенной жёсткости 200',
     ('0,105', '0,14', '0,174')),
]


def dec(text):
    return Decimal(text.replace(',', '.'))


def insulation():
    rows = []
    for name, a, b in INSULATION_LAWS:
        value = (dec(a) + dec(b) * T_REF).quantize(Decimal('0.001'),
                                                    rounding=ROUND_HALF_UP)
        rows.append((f'{name}: {a}+{b}·t', comma(str(value))))
    for name, (p200, p400, p600) in INSULATION_POINTS:
        rows.append((f'{name}: {p200} при 200 °C, {p400} при 400 °C, '
                     f'{p600} при 600 °C', p200))
    return rows


BASES = [
    'Изоляционные материалы (теплопроводность, Вт/(м·К))',
    'Кирпич (объём одного кирпича, см^3)',
    'Круг/Квадрат: материалы (плотность, кг/м^3)',
    'Лист: материалы (плотность, кг/м^3)',
    'Швеллеры ГОСТ 8240-97 (масса 1 м, кг)',
    'Двутавры ГОСТ 8239-89 (масса 1 м, кг)',
    'Уголки неравнополочные ГОСТ 8510-86 (масса 1 м, кг)',
    'Уголки равнополочные ГОСТ 8509-93 (масса 1 м, кг)',
    'Обмуровка: материалы (плотность, кг/м^3)',
]

KINDS = [
    'Листовой прокат',
    'Фасонный прокат',
    'Сортовой прокат',
    'Трубы',
    'Прочие материалы',
    'Стандартные изделия',
]
KIND_FILES = [
    ('лист', 'tabl/Gosty List.txt'),
    ('фасонный прокат', 'tabl/Gosty fason.txt'),
    ('сортовой прокат', 'tabl/Gosty sortovoy.txt'),
    ('трубы', 'tabl/Gosty truba.txt'),
    ('проволока и прочие', 'tabl/Gosty pro4ie.txt'),
    ('стандартные изделия', 'tabl/Gosty Standart.txt'),
]
# Designations left out (an abbreviated duplicate) or corrected (the grade
# ВСт3пс belongs to ГОСТ 380-71, not to ГОСТ 535-88).
DESIGNATIONS_LEFT_OUT = {'Уголок 50х50х5 ГОСТ 8509-93 / Ст3 ГОСТ 535-05'}
DESIGNATIONS_CORRECTED = {
    'Швеллер 16 ГОСТ 8240-89 / ВСт3пс ГОСТ 535-88':
        'Швеллер 16 ГОСТ 8240-89 / Ст3пс ГОСТ 535-88',
}
EXTRA_DESIGNATIONS = {
    'лист': ['Лист Б-ПН-4 ГОСТ 19903-74 / Ст3сп ГОСТ 14637-89'],
}


def cyrillic_designation(text):
    """One style for all lists: Cyrillic М (thread), А (version) and х."""
    out = []
    for i, ch in enumerate(text):
        prev = text[i - 1] if i else ' '
        nxt = text[i + 1] if i + 1 < len(text) else ' '
        if ch == 'x' and (prev.isdigit() or prev in 'gh)') and nxt.isdigit():
            ch = 'х'
        elif ch == 'M' and nxt.isdigit():
            ch = 'М'
        elif ch == 'A' and nxt == '.' and prev == ' ':
            ch = 'А'
        out.append(ch)
    return ''.join(out)


def designations():
    by_kind = {kind: [] for kind, _ in KIND_FILES}
    for r in read_csv('material_designations.csv'):
        text = cyrillic_designation(r['designation'])
        text = DESIGNATIONS_CORRECTED.get(text, text)
        if text in DESIGNATIONS_LEFT_OUT:
            continue
        if text not in by_kind[r['kind']]:
            by_kind[r['kind']].append(text)
    for kind, extra in EXTRA_DESIGNATIONS.items():
        for text in extra:
            if text not in by_kind[kind]:
                by_kind[kind].insert(1, text)
    return by_kind


def text_lines(source):
    with open(os.path.join(HERE, source), encoding='utf-8') as f:
        return [line.rstrip() for line in f.read().splitlines()]


def main():
    write_pair('tabl/list.tbf', 'tabl/list_m.tbf', METALS + SHEET_NONMETALS)
    write_pair('tabl/krug.tbf', 'tabl/krug_m.tbf', METALS)
    write_pair('tabl/ur_r.tbf', 'tabl/ur_m.tbf', equal_angles())
    write_pair('tabl/unr_r.tbf', 'tabl/unr_m.tbf', unequal_angles())
    write_pair('tabl/shk_r.tbf', 'tabl/shk_m.tbf', channels())
    write_pair('tabl/tavr_r.tbf', 'tabl/tavr_m.tbf', ibeams())
    write_pair('tabl/obmurovka.tbf', 'tabl/obmurovka_m.tbf', LINING)
    write_pair('tabl/kirpich.tbf', 'tabl/kirpich_v.tbf', bricks())
    assert len(BRICK_DENSITY_LINES) == 33
    write('tabl/kirpich_ro.tbf',
          [f'{name}  {density} кг/м^3' for name, density in BRICK_DENSITY_LINES])
    write_pair('tabl/izol.tbf', 'tabl/izol_l.tbf', insulation())
    write('base material.txt', BASES)
    write('tabl/type-material.txt', KINDS)
    lists = designations()
    for kind, path in KIND_FILES:
        write(path, lists[kind])
    write('tabl/readme.txt', text_lines('readme.txt'))
    write('tabl/Material GOST.txt', text_lines('material-gost.txt'))


if __name__ == '__main__':
    main()
