#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 with the two isolation headers its threads need.

usage: web/serve.py [--port N] [--no-isolation] [--log FILE] [FOLDER]   (FOLDER: build/web)

Prints the page's address once it listens (port 0: any free one). The game's code, its first
package and its page go out gzipped when the browser takes that; the pictures and sounds as
they are, which barely compress. --no-isolation leaves the headers out (the page must say so);
--log writes a line per answer: the time (seconds since the epoch), the bytes sent, the path.
"""
import argparse
import functools
import gzip
import http.server
import os
import sys
import threading
import time

COMPRESSED = ('.html', '.js', '.wasm', '.data', '.txt', '.json')


class Handler(http.server.SimpleHTTPRequestHandler):
    isolation = True
    log = None
    cache = {}
    lock = threading.Lock()
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'})

    def end_headers(self):
        if self.isolation:
            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
            self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def gzipped(self, path):
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self.lock:
            if key not in self.cache:
                with open(path, 'rb') as f:
                    self.cache[key] = gzip.compress(f.read(), 6)
            return self.cache[key]

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if (path.endswith(COMPRESSED) and os.path.isfile(path)
                and 'gzip' in self.headers.get('Accept-Encoding', '')):
            body = self.gzipped(path)
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            self.sent(len(body))
            return
        super().do_GET()
        if os.path.isfile(path):
            self.sent(os.path.getsize(path))

    def sent(self, size):
        if self.log:
            with self.lock:
                self.log.write(f'{time.time():.3f} {size} {self.path}\n')
                self.log.flush()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description='Serves the browser build on 127.0.0.1.')
    parser.add_argument('--port', type=int, default=8040)
    parser.add_argument('--no-isolation', action='store_true')
    parser.add_argument('--log')
    parser.add_argument('folder', nargs='?', default=os.path.join(os.path.dirname(__file__), '..', 'build', 'web'))
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, 'index.html')):
        print(f'serve: no page in {args.folder} (build it with scripts/build-web)', file=sys.stderr)
        return 1
    Handler.isolation = not args.no_isolation
    if args.log:
        Handler.log = open(args.log, 'a', buffering=1)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port),
                                             functools.partial(Handler, directory=args.folder))
    print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
