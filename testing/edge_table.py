"""The edge table (fixtures/EdgeScenarios.tsv) and the expected texts
(fixtures/ExpectedTexts.json) as every medium's harness reads them: each
row's steps as (verb, argument) pairs with repetitions spelt out, the
printed text that must follow with the results' names resolved, the dialog
then open, what screen readers were last told, and how the program ends.
A driver brings only its way of doing each verb and of reading what
follows; what must follow is checked here, once for every medium, and
with_rows() gives a suite one case per row.

It reads the two files; it drives nothing, and it knows no front end.
"""

import csv
import json
import os
import re
from dataclasses import dataclass

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'fixtures')
TABLE = os.path.join(FIXTURES, 'EdgeScenarios.tsv')
TEXTS_FILE = os.path.join(FIXTURES, 'ExpectedTexts.json')

with open(TEXTS_FILE, encoding='utf-8') as _texts:
    TEXTS = json.load(_texts)
RESULTS = TEXTS['results']
PROMPTS = TEXTS['prompts']

VERBS = {'press', 'hold', 'click', 'tap', 'type', 'paste', 'dialog', 'answer', 'see', 'close', 'end'}
KEYS = {'Return', 'space', 'Escape'}


@dataclass
class Row:
    id: str
    what: str
    steps: list          # [(verb, argument)], argument '' where there is none
    printed: str         # the whole printed text; None where the program has ended
    dialog: str          # 'none', 'height' or 'weight'
    field_empty: bool    # the open dialog's answer field must be empty
    announced: str       # what screen readers were last told ('' for nothing)
    ends: str            # '', '0' or 'yes'
    cells: dict          # every column, by name: why a front end cannot run it

    def runs_on(self, medium):
        return self.cells[medium] == 'run'

    def why_not(self, medium):
        return self.cells[medium]


def expand(text):
    """{N×C} is C N times."""
    return re.sub(r'\{(\d+)×([^}]*)\}', lambda m: m.group(2) * int(m.group(1)), text)


def printed_text(cell):
    """'nothing', or results by name: {ideal}{no weight}, {10×ideal}."""
    if cell == '':
        return None
    if cell == 'nothing':
        return ''
    text, at = '', 0
    for match in re.finditer(r'\{(?:(\d+)×)?([^}]+)\}', cell):
        if match.start() != at:
            raise ValueError('printed: %r is not a result name' % cell[at:match.start()])
        if match.group(2) not in RESULTS:
            raise ValueError('printed: no result named %r in %s' % (match.group(2), TEXTS_FILE))
        text += RESULTS[match.group(2)] * int(match.group(1) or 1)
        at = match.end()
    if at != len(cell):
        raise ValueError('printed: %r is not a result name' % cell[at:])
    return text


def announcement(cell):
    """'nothing', 'cleared', or a result by name, {name}: the text a screen
    reader is told (a result without the line feeds that end it)."""
    if cell in ('', 'nothing'):
        return ''
    if cell == 'cleared':
        return TEXTS['cleared']
    return printed_text(cell).rstrip('\n')


def split_steps(text):
    """Parts by '; ' outside parentheses."""
    parts, depth, current = [], 0, ''
    for character in text:
        depth += character == '('
        depth -= character == ')'
        if character == ';' and depth == 0:
            parts.append(current.strip())
            current = ''
        else:
            current += character
    if current.strip():
        parts.append(current.strip())
    return parts


def parse_steps(text):
    steps = []
    for part in split_steps(text):
        repeated = re.fullmatch(r'(\d+)×\((.*)\)', part)
        if repeated:
            steps += parse_steps(repeated.group(2)) * int(repeated.group(1))
            continue
        verb, _, argument = part.partition(' ')
        if verb not in VERBS:
            raise ValueError('step %r: no verb %r' % (part, verb))
        if verb in ('press', 'hold') and argument not in KEYS:
            raise ValueError('step %r: no key %r' % (part, argument))
        if verb == 'dialog' and argument not in PROMPTS:
            raise ValueError('step %r: no dialog %r' % (part, argument))
        if verb in ('type', 'paste', 'answer'):
            argument = expand(argument)
        if verb == 'see':
            argument = printed_text(argument)
        steps.append((verb, argument))
    return steps


def rows():
    """Every row of the table, in its order."""
    with open(TABLE, encoding='utf-8') as table:
        lines = [line for line in table if not line.startswith('#')]
    found = []
    for cells in csv.DictReader(lines, delimiter='\t', quoting=csv.QUOTE_NONE):
        dialog, _, qualifier = cells['dialog'].partition(', ')
        found.append(Row(id=cells['id'], what=cells['what the user does'], steps=parse_steps(cells['steps']),
                         printed=printed_text(cells['printed']), dialog=dialog, field_empty=qualifier == 'empty',
                         announced=announcement(cells['announced']), ends=cells['ends'], cells=cells))
    return found


def with_rows(medium):
    """A class decorator: one case per row of the table, test_<id>, each
    calling the suite's run_row(row); a row the medium cannot run is
    skipped with the table's reason."""
    def add(suite):
        for row in rows():
            def case(self, row=row):
                if not row.runs_on(medium):
                    self.skipTest(row.why_not(medium))
                self.run_row(row)
            case.__doc__ = row.what
            setattr(suite, 'test_' + row.id.replace('-', '_'), case)
        return suite
    return add


def stays_so(seen, condition, seconds):
    """The one check that something does not happen: `condition` holds now
    and still holds once `seconds` have passed with nothing done (no late
    press, repeat or result has changed it). It waits for a time, as such a
    check must; every other wait of the harness is for a state."""
    if not condition():
        return False
    seen.idle(seconds)
    return condition()


def assert_what_follows(test, row, seen):
    """What must follow the row's steps, and still hold a moment later (no
    late press or repeat changes it), in every medium alike. `seen` is the
    medium's reader: printed(), open_dialog(), answer_field(), announced()
    (None where the medium has no way to read it), wait_until(condition,
    seconds) and idle(seconds)."""
    def told(announced):
        return announced is None or announced == row.announced
    def as_it_must_be():
        return seen.printed() == row.printed and seen.open_dialog() == row.dialog and told(seen.announced())
    seen.wait_until(as_it_must_be, 10)
    stays_so(seen, as_it_must_be, 0.5)
    test.assertEqual(seen.printed(), row.printed, 'the printed text')
    test.assertEqual(seen.open_dialog(), row.dialog, 'the dialog open')
    if row.field_empty:
        test.assertEqual(seen.answer_field(), '', "the dialog's answer field")
    announced = seen.announced()
    if announced is not None:
        test.assertEqual(announced, row.announced, 'what screen readers were last told')
