#!/usr/bin/env python3
"""Splits the game's assets for the browser by when the game first needs them.

core   is one emscripten file package (core.data and its loader core.js), loaded before the first
       frame: the intro, and the alley of a new game.
soon   what play reaches in its first minutes (junk, boxes, cats, rivals, thumbnails), and
later  everything else (outfit atlases, other markets' grounds) are single files under assets/,
       which the page fetches from the first frame on, soon first, and at once when the game asks
       for one that has not arrived (web/loader.js). assets.js lists them in that order.

A run that finds the same files as the last one does nothing.
"""

import argparse
import fnmatch
import hashlib
import json
import os
import shutil
import subprocess
import sys


def rules(first_cat):
    textures = "Purro/Textures/"
    core = [
        "Host/*", "Purro/*.json", "Purro/Fonts/*", "Purro/Audio/*", "Purro/Intro/*",
        textures + "intro/*", textures + "ui/*", textures + "ui16/*", textures + "can/*",
        textures + "boxes/cardboard/*", textures + "houses/*", textures + "shops/front-0.png",
        textures + "shops/market-0.png", textures + "shops/led.png", textures + "events/shop-*",
        textures + "terrains/alley.png", textures + "cats/" + first_cat + "/base.png",
    ]
    # In the order they are fetched.
    soon = [
        textures + "junk/*", textures + "boxes/*", textures + "cats/*/base.png",
        textures + "events/*", textures + "shops/*", textures + "thumbs/*",
    ]
    return [("core", core), ("soon", soon), ("later", ["*"])]


def png_size(path):
    """Width and height from a PNG's header, or None for another kind of file."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def listing(root):
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            # The pixels packed beside each texture are for the desktop's start; the browser
            # decodes the PNGs itself.
            if name.endswith(".px"):
                continue
            path = os.path.join(folder, name)
            files.append(os.path.relpath(path, root).replace(os.sep, "/"))
    return sorted(files)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, help="the desktop build's assets folder")
    parser.add_argument("--site", required=True, help="where the page's files go")
    parser.add_argument("--work", required=True, help="a folder for the staged packages")
    parser.add_argument("--packager", required=True, help="emscripten's file_packager.py")
    args = parser.parse_args()

    with open(os.path.join(args.assets, "Purro", "catalog.json"), encoding="utf-8") as f:
        first_cat = json.load(f)["cats"][0]
    files = listing(args.assets)
    state = [[name, os.stat(os.path.join(args.assets, name)).st_size,
              os.stat(os.path.join(args.assets, name)).st_mtime_ns] for name in files]
    state_file = os.path.join(args.work, "state.json")
    manifest_file = os.path.join(args.site, "assets.js")
    wanted = {"files": state, "rules": rules(first_cat),
              "packager": os.stat(args.packager).st_mtime_ns,
              "packer": hashlib.sha256(open(__file__, "rb").read()).hexdigest()}
    wanted = json.loads(json.dumps(wanted))  # as it reads back
    try:
        with open(state_file, encoding="utf-8") as f:
            if json.load(f) == wanted and os.path.exists(manifest_file):
                return 0
    except (OSError, ValueError):
        pass

    packages = {name: [] for name, _ in rules(first_cat)}
    for name in files:
        for package, patterns in rules(first_cat):
            rank = next((i for i, p in enumerate(patterns) if fnmatch.fnmatchcase(name, p)), None)
            if rank is not None:
                packages[package].append((rank, name))
                break
    packages = {package: [name for _, name in sorted(names)] for package, names in packages.items()}

    os.makedirs(args.site, exist_ok=True)

    def place(names, root):
        shutil.rmtree(root, ignore_errors=True)
        for name in names:
            target = os.path.join(root, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            try:
                os.link(os.path.join(args.assets, name), target)
            except OSError:
                shutil.copy2(os.path.join(args.assets, name), target)

    stage = os.path.join(args.work, "core")
    place(packages["core"], stage)
    data = os.path.join(args.site, "core.data")
    packed = subprocess.run([sys.executable, args.packager, data, "--preload", stage + "@/assets",
                             "--js-output=" + os.path.join(args.site, "core.js"), "--no-node"],
                            capture_output=True, text=True)
    if packed.returncode != 0:
        sys.stderr.write(packed.stdout + packed.stderr)
        return 1
    print(f"web assets: core: {len(packages['core'])} files, "
          f"{os.path.getsize(data) / 1e6:.1f} MB in core.data")

    remote = packages["soon"] + packages["later"]
    place(remote, os.path.join(args.site, "assets"))
    # Each file's size, and an image's width and height: the game shows a stand-in of that size
    # until the file has come.
    listed = []
    for name in remote:
        full = os.path.join(args.assets, name)
        listed.append([name, os.path.getsize(full), *(png_size(full) or ())])
    with open(manifest_file, "w", encoding="utf-8") as f:
        f.write("// Written by web/pack_assets.py: the assets fetched after the first frame, in "
                "order: [file, bytes, width, height].\nvar purroAssetFiles = ")
        json.dump(listed, f, separators=(",", ":"))
        f.write(";\n")
    for package in ("soon", "later"):
        size = sum(os.path.getsize(os.path.join(args.assets, n)) for n in packages[package])
        print(f"web assets: {package}: {len(packages[package])} files, {size / 1e6:.1f} MB")

    os.makedirs(args.work, exist_ok=True)
    with open(state_file, "w", encoding="utf-8") as f:
        json.dump(wanted, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
