"""The one static test host the page's tests and benchmarks serve from, and
the releases they put on it.

Host serves a folder on 127.0.0.1 over kept-alive connections, as web
servers send, and behaves as the hosts people deploy to where a case asks.
Releases writes the page from the build's parts with the build's own
PageFiles.cmake, each with a marker of its own; deploy() and upload() put a
release on a site as careful and careless uploads do.
"""

import functools
import http.server
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time


class StoppingHTTPServer(http.server.ThreadingHTTPServer):
    """A threaded HTTP server on 127.0.0.1, on a free port, whose stop() ends
    the connections that browsers keep open as well as the listening one:
    once stopped, nothing answers, as when a host is really gone."""

    daemon_threads = True
    # Each host a port, and so an origin, of its own for the whole run: a
    # browser kept from case to case has no worker or cache of an earlier
    # case's for it.
    ports_taken = set()

    def __init__(self, handler):
        self.connections = set()
        self.connections_lock = threading.Lock()
        super().__init__(('127.0.0.1', 0), handler, bind_and_activate=False)
        held = []
        while True:
            self.server_bind()
            if self.server_address[1] not in self.ports_taken:
                break
            # Kept listening, so that the next try gets another port: a port
            # only bound may be handed out again to a socket that, like this
            # one, allows the address's reuse.
            self.socket.listen(0)
            held.append(self.socket)
            if len(held) > 100:
                raise OSError('no port of its own after %d tries: %s' % (len(held), sorted(self.ports_taken)))
            self.socket = socket.socket(self.address_family, self.socket_type)
            # server_bind() left the taken port there; the system picks again.
            self.server_address = ('127.0.0.1', 0)
        for taken in held:
            taken.close()
        self.ports_taken.add(self.server_address[1])
        self.server_activate()
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def process_request(self, request, client_address):
        with self.connections_lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.connections_lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def handle_error(self, request, client_address):
        # A browser that quits ends its connections, mid-request or not.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)

    def stop(self):
        self.shutdown()
        self.server_close()
        with self.connections_lock:
            open_connections = list(self.connections)
        for connection in open_connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass  # closed by the browser meanwhile


class Host:
    """`site` on 127.0.0.1, on a free port, and as real hosts behave where a
    case asks for it:

    - `cache_rules`: Cache-Control by the file's extension ('*' for the
      rest); without them, none;
    - `policy`: a Content-Security-Policy on every answer;
    - `core_delay`: seconds before the WebAssembly is sent;
    - `vary`: a Vary header on every answer;
    - `missing_as_index`: a missing file answered with 200 and the site's
      index.html, as hosts of single-page apps do;
    - `index_redirect`: …/index.html redirected to …/ (301);
    - `inject`: a snippet of the host's own added to every HTML answer
      before </body>, as analytics and banners are;
    - `refuse_folder`: a folder's URL refused (403) and only its
      index.html served, as storage buckets behind CDNs do;
    - `no_slash`: a folder's URL without its slash answered with its
      index.html, not redirected;
    - `rate`: bytes a second, as over a slow link that every connection
      shares;
    - `edge`: file names whose contents a CDN edge still holds from an
      earlier release (set and cleared while the host runs).

    `served` lists the paths it has answered; stop() ends every connection,
    so that a stopped host is offline for the browser."""

    def __init__(self, site, cache_rules=None, policy=None, core_delay=0.0, vary=None, missing_as_index=False,
                 index_redirect=False, inject=None, refuse_folder=False, no_slash=False, rate=None):
        self.site = site
        self.edge = {}
        self.served = []
        self.link_lock = threading.Lock()
        self.link_free_at = 0.0
        host = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            # As web servers send: over connections kept open, and each
            # response's headers and body without waiting for the browser to
            # acknowledge the headers (Nagle's algorithm against delayed ACKs
            # costs 40 ms a file).
            protocol_version = 'HTTP/1.1'
            disable_nagle_algorithm = True
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json'}

            def log_message(self, *args):
                pass

            def end_headers(self):
                path = self.path.split('?')[0]
                extension = os.path.splitext(path)[1] or '.html'
                if cache_rules is not None:
                    self.send_header('Cache-Control', cache_rules.get(extension, cache_rules.get('*', 'no-cache')))
                if policy:
                    self.send_header('Content-Security-Policy', policy)
                if vary:
                    self.send_header('Vary', vary)
                super().end_headers()

            def do_GET(self):
                path = self.path.split('?')[0]
                host.served.append(path)
                name = os.path.basename(path) or 'index.html'
                if core_delay and path.endswith('.wasm'):
                    time.sleep(core_delay)
                if index_redirect and path.endswith('/index.html'):
                    self.send_response(301)
                    self.send_header('Location', path[:-len('index.html')])
                    self.send_header('Content-Length', '0')
                    self.end_headers()
                    return
                if refuse_folder and path.endswith('/'):
                    self.send_contents(b'<!DOCTYPE html><title>403</title>', 'text/html', 403)
                    return
                folder = self.translate_path(path)
                if no_slash and not path.endswith('/') and os.path.isdir(folder):
                    with open(os.path.join(folder, 'index.html'), 'rb') as index:
                        self.send_contents(index.read(), 'text/html')
                    return
                if inject and (path.endswith('/') or path.endswith('/index.html')):
                    index = os.path.join(folder, 'index.html') if path.endswith('/') else folder
                    if os.path.exists(index):
                        with open(index, 'rb') as html:
                            self.send_contents(html.read().replace(b'</body>', inject.encode() + b'</body>'),
                                               'text/html')
                        return
                if name in host.edge:
                    self.send_contents(host.edge[name], self.guess_type(name))
                    return
                if missing_as_index and not os.path.exists(self.translate_path(path)):
                    with open(os.path.join(host.site, 'index.html'), 'rb') as index:
                        self.send_contents(index.read(), 'text/html')
                    return
                super().do_GET()

            def copyfile(self, source, outputfile):
                if not rate:
                    super().copyfile(source, outputfile)
                    return
                # A slow link: a few kilobytes at a time, each when the
                # link has carried what every connection sent before it.
                while True:
                    chunk = source.read(4096)
                    if not chunk:
                        return
                    with host.link_lock:
                        sent_at = max(time.monotonic(), host.link_free_at) + len(chunk) / rate
                        host.link_free_at = sent_at
                    time.sleep(max(0.0, sent_at - time.monotonic()))
                    outputfile.write(chunk)

            def send_contents(self, contents, content_type, status=200):
                self.send_response(status)
                self.send_header('Content-Type', content_type)
                self.send_header('Content-Length', str(len(contents)))
                self.end_headers()
                self.wfile.write(contents)

        self.httpd = StoppingHTTPServer(functools.partial(Handler, directory=site))
        self.port = self.httpd.server_address[1]
        self.url = 'http://127.0.0.1:%d/' % self.port

    def stop(self):
        self.httpd.stop()


class Releases:
    """Releases of the page, written as the build writes it."""

    def __init__(self, parts_dir, page_files, worker_template):
        self.parts_dir, self.page_files, self.worker_template = parts_dir, page_files, worker_template

    def release(self, marker, core_changed=False):
        """A folder with the page as PageFiles.cmake writes it from the
        build's parts, the page's script marked with `marker`
        (window.tarvexRelease); where the core must change, a custom section
        added to the WebAssembly changes the file, not what it does."""
        work = tempfile.mkdtemp(prefix='tarvex-release-')
        parts = os.path.join(work, 'parts')
        shutil.copytree(self.parts_dir, parts)
        with open(os.path.join(parts, 'page.js'), 'a', encoding='utf-8') as script:
            script.write("\nwindow.tarvexRelease = '%s';\n" % marker)
        if core_changed:
            name = marker.encode()
            payload = bytes([len(name)]) + name + b'release'
            with open(os.path.join(parts, 'tarvex.wasm'), 'ab') as core:
                core.write(bytes([0, len(payload)]) + payload)
        page = os.path.join(work, 'page')
        subprocess.run(['cmake', '-DPARTS_DIR=' + parts, '-DPAGE_DIR=' + page,
                        '-DWORKER_TEMPLATE=' + self.worker_template, '-P', self.page_files],
                       check=True, stdout=subprocess.DEVNULL)
        return page


def version_of(page):
    """The version that the release's worker keeps, as its cache is named."""
    with open(os.path.join(page, 'sw.js'), encoding='utf-8') as worker:
        for line in worker:
            if line.startswith('const cacheName'):
                return line.split("'")[1].strip()
    raise AssertionError('no version in sw.js')


def upload(page, site, names):
    """Uploads the named files of a release in this order, each replaced
    whole (never half written): on its own, as far as an upload under way
    has come, or in another order than deploy()'s."""
    for name in names:
        staged, final = os.path.join(site, '.' + name + '.new'), os.path.join(site, name)
        shutil.copy(os.path.join(page, name), staged)
        if os.path.exists(final):
            # A host's Last-Modified has whole seconds: a file replaced in the
            # second it was last served in would be "not modified" (304) to a
            # browser that checks it. Real uploads come minutes apart; this
            # one comes at least in the next second.
            later = max(time.time(), int(os.stat(final).st_mtime) + 1)
            os.utime(staged, (later, later))
        os.replace(staged, final)


def digest_named(page):
    """The release's files whose names carry their digest."""
    return sorted(name for name in os.listdir(page) if name.count('.') == 2)


def core_of(page):
    """The release's core: its WebAssembly."""
    return next(name for name in digest_named(page) if name.startswith('tarvex.') and name.endswith('.wasm'))


def deploy(page, site, path=''):
    """Puts a release at `path` of the site, as a careful upload does: each
    file replaced whole (never half written), the files with new names
    before index.html and sw.js, which name them, and the old files gone
    last. Other deployments in folders below stay as they are."""
    target = os.path.join(site, path)
    os.makedirs(target, exist_ok=True)
    names = set(os.listdir(page))
    upload(page, target, sorted(names, key=lambda n: (n == 'index.html', n == 'sw.js')))
    for name in os.listdir(target):
        if name not in names and os.path.isfile(os.path.join(target, name)):
            os.remove(os.path.join(target, name))
