"""The page's local server as its command i2cbuscheck-web starts it, in a tree
laid out as the package installs it: its answers, its refusals, its end.
Usage: page_server_test.py COMMAND SERVER ICON
  COMMAND: the configured i2cbuscheck-web; SERVER: web/serve.py;
  ICON: the program's icon, which the page's folder carries as favicon.svg"""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

COMMAND, SERVER, ICON = sys.argv[1:4]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class InstalledTree:
    """bin/i2cbuscheck-web and share/i2cbuscheck/{serve.py,web/} in a folder of
    their own, with a page folder that holds what a page must not give away."""

    def __init__(self, with_page=True):
        self.root = tempfile.mkdtemp(prefix="page-server-")
        share = os.path.join(self.root, "share", "i2cbuscheck")
        os.makedirs(os.path.join(self.root, "bin"))
        os.makedirs(share)
        self.command = os.path.join(self.root, "bin", "i2cbuscheck-web")
        shutil.copy(COMMAND, self.command)
        shutil.copy(SERVER, share)
        with open(os.path.join(share, "secret.txt"), "w") as secret:
            secret.write("outside the page")
        if not with_page:
            return
        web = os.path.join(share, "web")
        os.makedirs(os.path.join(web, "sub"))
        os.makedirs(os.path.join(web, "nothing-to-list"))
        with open(os.path.join(web, "index.html"), "w") as page:
            page.write("<title>I2C bus check</title>")
        with open(os.path.join(web, "sub", "inner.js"), "w") as inner:
            inner.write("inner")
        shutil.copy(ICON, os.path.join(web, "favicon.svg"))
        os.symlink("../secret.txt", os.path.join(web, "linked.txt"))
        os.symlink("index.html", os.path.join(web, "alias.html"))
        os.symlink("..", os.path.join(web, "up"))
        os.mkfifo(os.path.join(web, "pipe"))

    def run(self, *arguments):
        return subprocess.run([self.command, *arguments], capture_output=True, text=True, timeout=30)

    def start(self, *arguments):
        server = subprocess.Popen([self.command, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        address = server.stdout.readline().strip()
        if not address:
            server.kill()
            raise AssertionError(f"no address printed: {server.communicate()}")
        return server, address

    def remove(self):
        shutil.rmtree(self.root)


def fetch(url):
    """(status, content type, body) of a GET."""
    try:
        with urllib.request.urlopen(url, timeout=10) as answer:
            return answer.status, answer.headers["Content-Type"], answer.read()
    except urllib.error.HTTPError as error:
        return error.code, None, b""


class Refusals(unittest.TestCase):
    """Each ends with one line on stderr, no traceback, and a failing status."""

    def setUp(self):
        self.tree = InstalledTree()

    def tearDown(self):
        self.tree.remove()

    def assertRefused(self, result, status, text):
        self.assertEqual(result.returncode, status, result)
        self.assertEqual(result.stdout, "")
        self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
        self.assertTrue(result.stderr.startswith("i2cbuscheck-web: "), result.stderr)
        self.assertIn(text, result.stderr)

    def test_a_port_that_is_no_number_or_out_of_range(self):
        for port in ["abc", "80x", "-1", "65536", "1e3", ""]:
            with self.subTest(port=port):
                self.assertRefused(self.tree.run(port), 2, f"'{port}' is no port number (0 to 65535)")

    def test_more_than_one_argument(self):
        self.assertRefused(self.tree.run("8080", "extra"), 2, "unrecognized arguments: extra")

    def test_a_port_in_use(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            self.assertRefused(self.tree.run(str(port)), 1, f"port {port} is in use")

    def test_a_missing_folder(self):
        bare = InstalledTree(with_page=False)
        try:
            self.assertRefused(bare.run(), 1, "cannot serve the folder")
        finally:
            bare.remove()


class Answers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = InstalledTree()
        cls.server, cls.address = cls.tree.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.communicate()
        cls.tree.remove()

    def test_help_names_the_command_and_the_port(self):
        result = self.tree.run("--help")
        self.assertEqual(result.returncode, 0, result)
        self.assertTrue(result.stdout.startswith("usage: i2cbuscheck-web [-h] [PORT]"), result.stdout)
        self.assertIn("a free one when not given", result.stdout)

    def test_without_a_port_a_free_one_on_this_computer_only(self):
        self.assertRegex(self.address, r"^http://127\.0\.0\.1:[1-9][0-9]*/$")

    def test_the_files_of_the_page(self):
        cases = [("", "text/html", b"<title>I2C bus check</title>"), ("index.html", "text/html", None),
                 ("sub/inner.js", "text/javascript", b"inner"), ("sub/./inner.js?x=1", "text/javascript", b"inner")]
        for path, kind, body in cases:
            with self.subTest(path=path):
                status, content_type, content = fetch(self.address + path)
                self.assertEqual((status, content_type), (200, kind))
                if body is not None:
                    self.assertEqual(content, body)

    def test_the_icon_under_the_name_browsers_ask_for(self):
        with open(ICON, "rb") as icon:
            self.assertEqual(fetch(self.address + "favicon.ico"), (200, "image/svg+xml", icon.read()))

    def test_nothing_but_regular_files_inside_the_folder(self):
        for path in ["linked.txt", "alias.html", "up/secret.txt", "up/serve.py", "../secret.txt", "%2e%2e/secret.txt",
                     "sub/..%2f..%2fsecret.txt", "sub/", "nothing-to-list/", "sub", "pipe", "missing.js", "%00"]:
            with self.subTest(path=path):
                self.assertEqual(fetch(self.address + path), (404, None, b""))

    def test_still_answering_after_the_refusals(self):
        self.assertEqual(fetch(self.address)[0], 200)


class Ending(unittest.TestCase):
    def test_ctrl_c_ends_it_as_the_signal_does_and_quietly(self):
        tree = InstalledTree()
        try:
            server, address = tree.start(str(free_port()))
            self.assertEqual(fetch(address)[0], 200)
            server.send_signal(signal.SIGINT)
            out, err = server.communicate(timeout=30)
            self.assertEqual((server.returncode, out, err), (-signal.SIGINT, "", ""))
        finally:
            tree.remove()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
