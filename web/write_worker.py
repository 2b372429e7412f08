#!/usr/bin/env python3
"""Writes the site's build description and its service worker, after everything else is built.

build.js      the build's version and the sizes of the two files the loading screen counts
sw.js         web/service_worker.js after a header naming the build and every file of the site
              with the first 16 hex digits of its SHA-256; the worker checks each download
              against it.
version.json  the version alone, which pages read from the network to find a newer build; it is
              never kept offline.

The version is the digest of every other file's name and digest, so any change to the site is a
new build. A run that would write the same bytes leaves the files alone.

    web/write_worker.py --site SITE --template web/service_worker.js
"""

import argparse
import hashlib
import json
import os
import sys

# Counted by the loading screen; the rest comes after the first frame.
LOADED_FIRST = ["purro.wasm", "core.data"]
WRITTEN = ["build.js", "sw.js", "version.json"]


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()[:16]


def site_files(site):
    files = {}
    for folder, _, names in os.walk(site):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if rel not in WRITTEN:
                files[rel] = digest(os.path.join(site, rel))
    return dict(sorted(files.items()))


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--template", required=True)
    args = parser.parse_args()

    with open(args.template, encoding="utf-8") as f:
        template = f.read()
    files = site_files(args.site)
    missing = [name for name in LOADED_FIRST + ["index.html"] if name not in files]
    if missing:
        sys.stderr.write(f"web worker: the site has no {', '.join(missing)}\n")
        return 1
    listing = json.dumps(files, separators=(",", ":"))
    version = hashlib.sha256((listing + template).encode()).hexdigest()[:16]

    sizes = {name: os.path.getsize(os.path.join(args.site, name)) for name in LOADED_FIRST}
    build_js = ("// Written by web/write_worker.py: this build's version and the bytes the loading "
                "screen counts.\nvar purroBuild = " +
                json.dumps({"version": version, "bytes": sizes}, separators=(",", ":")) + ";\n")
    write_if_changed(os.path.join(args.site, "build.js"), build_js)
    files["build.js"] = digest(os.path.join(args.site, "build.js"))
    files = dict(sorted(files.items()))

    header = ("// Written by web/write_worker.py from web/service_worker.js: the build and every "
              "file of the site\n// with its digest.\n"
              f"const BUILD = '{version}';\n"
              f"const FILES = {json.dumps(files, separators=(',', ':'))};\n\n")
    write_if_changed(os.path.join(args.site, "sw.js"), header + template)
    write_if_changed(os.path.join(args.site, "version.json"), json.dumps({"version": version}) + "\n")
    print(f"web worker: build {version}, {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
