"""The expected texts and the edge table, as window/tests keeps them for
every front end's tests."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'window', 'tests'))
from edge_table import PROMPTS, RESULTS, TEXTS, rows  # noqa: E402,F401
