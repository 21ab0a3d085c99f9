#!/usr/bin/python3
"""The page's test host finds a port of its own for each host of a run, as
the page's cases need: a browser kept from case to case must meet no
worker or cache of an earlier case's origin."""

import functools
import http.server
import tempfile
import unittest
import unittest.mock
import urllib.request

from testing import suite
from testing.pagedriver.host import StoppingHTTPServer


class FirstPortTaken(set):
    """The ports of a run's earlier hosts, of which the system hands out the
    first one asked about again."""

    def __init__(self):
        super().__init__()
        self.first = None

    def __contains__(self, port):
        if self.first is None:
            self.first = port
        return port == self.first or super().__contains__(port)


class EveryPortTaken(set):
    def __contains__(self, port):
        return True


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass  # each request, on standard error


class HostPortTest(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.TemporaryDirectory()
        with open(self.site.name + '/index.html', 'w', encoding='utf-8') as page:
            page.write('tarvex')
        self.handler = functools.partial(QuietHandler, directory=self.site.name)

    def tearDown(self):
        self.site.cleanup()

    def test_a_port_handed_out_again_is_passed_over(self):
        taken = FirstPortTaken()
        with unittest.mock.patch.object(StoppingHTTPServer, 'ports_taken', taken):
            host = StoppingHTTPServer(self.handler)
        try:
            port = host.server_address[1]
            self.assertNotEqual(port, taken.first)
            self.assertIn(port, taken)
            with urllib.request.urlopen('http://127.0.0.1:%d/' % port, timeout=10) as answer:
                self.assertEqual(answer.read(), b'tarvex')
        finally:
            host.stop()

    def test_a_search_that_finds_no_port_says_so(self):
        with unittest.mock.patch.object(StoppingHTTPServer, 'ports_taken', EveryPortTaken()):
            with self.assertRaisesRegex(OSError, 'no port of its own after 101 tries'):
                StoppingHTTPServer(self.handler)


if __name__ == '__main__':
    raise SystemExit(suite.run('the page\'s test host'))
