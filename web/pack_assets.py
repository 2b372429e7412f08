#!/usr/bin/env python3
"""Splits the game's assets into packages for the browser, by when the game first needs them.

core   is loaded before the first frame: the intro, and the alley of a new game.
soon   is fetched in the background from the first frame: what play reaches in its first minutes.
later  follows it: outfit atlases, other markets' grounds, everything else.

Each package is an emscripten file package (NAME.data and its loader NAME.js) that puts its files
under /assets. packages.json lists them in load order with their sizes, for the page's progress.
A run that finds the same files as the last one does nothing.
"""

import argparse
import fnmatch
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
    soon = [
        textures + "junk/*", textures + "events/*", textures + "boxes/*",
        textures + "cats/*/base.png", textures + "thumbs/*/base.png", textures + "shops/*",
    ]
    return [("core", core), ("soon", soon), ("later", ["*"])]


def listing(root):
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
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
    manifest_file = os.path.join(args.site, "packages.json")
    wanted = {"files": state, "rules": rules(first_cat),
              "packager": os.stat(args.packager).st_mtime_ns}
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
            if any(fnmatch.fnmatchcase(name, p) for p in patterns):
                packages[package].append(name)
                break

    os.makedirs(args.site, exist_ok=True)
    manifest = []
    for package, names in packages.items():
        stage = os.path.join(args.work, package)
        shutil.rmtree(stage, ignore_errors=True)
        for name in names:
            target = os.path.join(stage, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            try:
                os.link(os.path.join(args.assets, name), target)
            except OSError:
                shutil.copy2(os.path.join(args.assets, name), target)
        data = os.path.join(args.site, package + ".data")
        subprocess.run([sys.executable, args.packager, data, "--preload", stage + "@/assets",
                        "--js-output=" + os.path.join(args.site, package + ".js"), "--no-node"],
                       check=True, stdout=subprocess.DEVNULL)
        manifest.append({"name": package, "files": len(names), "bytes": os.path.getsize(data)})
        print(f"web assets: {package}: {len(names)} files, {os.path.getsize(data) / 1e6:.1f} MB")

    with open(manifest_file, "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
    os.makedirs(args.work, exist_ok=True)
    with open(state_file, "w", encoding="utf-8") as f:
        json.dump(wanted, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
