"""Serves the page's folder on this computer with the headers that make it
cross-origin isolated (the program's worker needs shared memory).
Usage: serve.py FOLDER [PORT]"""
import argparse
import errno
import http.server
import os
import signal
import stat
import sys
import urllib.parse

# Only this computer reaches it, and a browser counts it as a secure context.
HOST = "127.0.0.1"
# Browsers ask for it whether the page names an icon or not.
ICON_ALIASES = {"favicon.ico": "favicon.svg"}


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    """Answers with the regular files inside the folder only: no listings,
    and no symbolic link is followed, so nothing outside it can be reached."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".svg": "image/svg+xml"}

    def __init__(self, *args, folder_fd, **kwargs):
        self.folder_fd = folder_fd
        super().__init__(*args, **kwargs)

    def send_head(self):
        path = urllib.parse.urlsplit(self.path).path
        parts = [part for part in urllib.parse.unquote(path).split("/") if part not in ("", ".")]
        if path.endswith("/"):
            parts.append("index.html")
        if len(parts) == 1:
            parts = [ICON_ALIASES.get(parts[0], parts[0])]
        file = self.open_inside(parts)
        if file is None:
            self.send_error(404, "File not found")
            return None
        size = os.fstat(file.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(parts[-1]))
        self.send_header("Content-Length", str(size))
        self.end_headers()
        return file

    def open_inside(self, parts):
        """The regular file at the path below the folder, opened, or None."""
        if ".." in parts:
            return None
        descriptors = []
        try:
            folder = self.folder_fd
            for part in parts[:-1]:
                folder = os.open(part, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC, dir_fd=folder)
                descriptors.append(folder)
            fd = os.open(parts[-1], os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC, dir_fd=folder)
        except (OSError, ValueError):
            return None
        finally:
            for descriptor in descriptors:
                os.close(descriptor)
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            os.close(fd)
            return None
        return os.fdopen(fd, "rb")

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def port_number(text):
    if not text.isdigit() or int(text) > 65535:
        raise argparse.ArgumentTypeError(f"'{text}' is no port number (0 to 65535)")
    return int(text)


def parse_arguments(arguments, prog, folder):
    parser = argparse.ArgumentParser(
        prog=prog,
        description=f"Serves I2C bus check's page on http://{HOST}:PORT/ and prints that address; "
        "it runs until interrupted (Ctrl+C).",
        epilog="Without PORT (or with 0) the system gives a port that is free: another user of this "
        "computer cannot have taken it first, and a browser keeps its serial port grants per address.")
    if folder is None:
        parser.add_argument("folder", metavar="FOLDER", help="the page's folder")
    parser.add_argument("port", metavar="PORT", nargs="?", type=port_number, default=0,
                        help="the port to serve on (a free one when not given)")
    parser.error = lambda message: parser.exit(2, f"{prog}: {message} (see {prog} --help)\n")
    options = parser.parse_args(arguments)
    return options.folder if folder is None else folder, options.port


def fail(prog, message):
    print(f"{prog}: {message}", file=sys.stderr)
    return 1


def main(arguments=None, prog=None, folder=None):
    prog = prog or os.path.basename(sys.argv[0])
    folder, port = parse_arguments(arguments, prog, folder)
    try:
        folder_fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
    except OSError as error:
        return fail(prog, f"cannot serve the folder {folder}: {error.strerror}")

    def handler(*args, **kwargs):
        return IsolatedHandler(*args, folder_fd=folder_fd, **kwargs)

    try:
        server = http.server.ThreadingHTTPServer((HOST, port), handler)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            return fail(prog, f"port {port} is in use; give another one, or none for a free one")
        return fail(prog, f"cannot serve on port {port}: {error.strerror}")
    with server:
        try:
            print(f"http://{HOST}:{server.server_address[1]}/", flush=True)
        except OSError as error:
            sys.stdout = None
            return fail(prog, f"cannot print the page's address: {error.strerror}")
        server.serve_forever()


def run(arguments=None, prog=None, folder=None):
    """main(), ended by Ctrl+C as the signal would end it, so that the caller sees it."""
    try:
        return main(arguments, prog, folder)
    except KeyboardInterrupt:
        signal.signal(signal.SIGINT, signal.SIG_DFL)
        os.kill(os.getpid(), signal.SIGINT)
        return 130


if __name__ == "__main__":
    sys.exit(run())
