#!/usr/bin/env python3
"""Serves the browser build (build/web by default) on 127.0.0.1 and prints its address.

Usage: serve-web.py [--dir DIR] [--port N]   (port 0, the default for tests, picks a free one;
`make serve-web` asks for 8080). The first line printed is the address; every request after it
is one line on standard error. Stops on Ctrl-C or SIGTERM."""

import argparse
import functools
import http.server
import pathlib
import signal
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt page is what the next load gets.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent / "build" / "web")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    if not (args.dir / "index.html").is_file():
        sys.exit(f"serve-web: {args.dir}/index.html does not exist (run `make web` first)")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port),
                                             functools.partial(Handler, directory=str(args.dir)))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
