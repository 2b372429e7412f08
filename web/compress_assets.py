#!/usr/bin/env python3
"""Makes the browser's copy of the game's assets, a third of the desktop's download.

Textures: pngquant's palette PNGs (256 colours, dithered, alpha kept). The art is flat colour
with thick outlines, where a palette is invisible and cuts a texture to a quarter; the result is
still PNG, so the game's own loader (stb_image) reads it and the build needs no new decoder.
A texture that pngquant cannot keep above its quality floor stays as it was.

Sounds: IMA ADPCM WAV (4 bits a sample), a quarter of 16-bit PCM. SDL's WAV loader decodes it,
so the clip loader is the desktop's.

Everything else is linked as it is. Each converted file is kept in a cache named after the
source's digest and the tool's options, so a fresh checkout on the same machine converts
nothing, and a build that changed nothing does nothing.

    web/compress_assets.py --assets DESKTOP_ASSETS --out WEB_ASSETS --cache DIR [--jobs N]
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

PNGQUANT = ["pngquant", "--quality=70-95", "--strip", "--force"]
SOX = ["sox", "{src}", "-e", "ima-adpcm", "{dst}"]
# pngquant's answers for "the result would be worse than the floor": the original is kept.
PNGQUANT_KEEP = {98, 99}


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def recipe(name):
    """The tool line for a file, or None for a file copied as it is."""
    if name.startswith("Purro/Textures/") and name.endswith(".png"):
        return PNGQUANT
    if name.startswith("Purro/Audio/") and name.endswith(".wav"):
        return SOX
    return None


def convert(command, src, dst):
    """Runs one conversion into dst; False when the original is to be kept."""
    if command is PNGQUANT:
        done = subprocess.run(command + ["--output", dst, src], capture_output=True, text=True)
        if done.returncode in PNGQUANT_KEEP:
            return False
    else:
        done = subprocess.run([a.format(src=src, dst=dst) for a in command], capture_output=True,
                              text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command[:1])} failed on {src}: {done.stderr.strip()}")
    return True


def place(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    if os.path.lexists(dst):
        os.remove(dst)
    try:
        os.link(src, dst)
    except OSError:
        shutil.copy2(src, dst)


def one(name, args, tool_key):
    src = os.path.join(args.assets, name)
    dst = os.path.join(args.out, name)
    command = recipe(name)
    if command is None:
        place(src, dst)
        return 0, os.path.getsize(src), os.path.getsize(src)
    key = hashlib.sha256((tool_key[id(command)] + digest(src)).encode()).hexdigest()
    cached = os.path.join(args.cache, key[:2], key + os.path.splitext(name)[1])
    kept = cached + ".original"  # marks a file the tool could not improve
    if not os.path.exists(cached) and not os.path.exists(kept):
        os.makedirs(os.path.dirname(cached), exist_ok=True)
        with tempfile.TemporaryDirectory(dir=os.path.dirname(cached)) as tmp:
            out = os.path.join(tmp, "out" + os.path.splitext(name)[1])
            if convert(command, src, out) and os.path.getsize(out) < os.path.getsize(src):
                os.replace(out, cached)
            else:
                open(kept, "w").close()
    chosen = cached if os.path.exists(cached) else src
    place(chosen, dst)
    return 1, os.path.getsize(src), os.path.getsize(chosen)


def tool_version(command):
    flag = "--version"
    done = subprocess.run([command[0], flag], capture_output=True, text=True)
    return (done.stdout + done.stderr).strip().splitlines()[0] if done.returncode == 0 else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, help="the desktop build's assets folder")
    parser.add_argument("--out", required=True, help="where the browser's assets go")
    parser.add_argument("--cache", required=True, help="converted files, shared by checkouts")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = parser.parse_args()

    names = []
    for folder, _, files in os.walk(args.assets):
        for f in files:
            # The desktop's packed pixels: the browser decodes its own PNGs.
            if f.endswith(".px"):
                continue
            names.append(os.path.relpath(os.path.join(folder, f), args.assets).replace(os.sep, "/"))
    names.sort()
    # A conversion is named after the tool's version and options, so a change to either
    # converts again.
    tool_key = {id(c): tool_version(c) + "\0" + "\0".join(c) for c in (PNGQUANT, SOX)}

    # Files gone from the desktop's assets leave the browser's too.
    wanted = set(names)
    for folder, _, files in os.walk(args.out):
        for f in files:
            rel = os.path.relpath(os.path.join(folder, f), args.out).replace(os.sep, "/")
            if rel not in wanted:
                os.remove(os.path.join(folder, f))

    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda n: one(n, args, tool_key), names))
    converted = sum(r[0] for r in results)
    before = sum(r[1] for r in results)
    after = sum(r[2] for r in results)
    print(f"web assets: {len(names)} files ({converted} converted), "
          f"{before / 1e6:.1f} MB on the desktop, {after / 1e6:.1f} MB for the browser")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except RuntimeError as error:
        sys.stderr.write(f"web assets: {error}\n")
        sys.exit(1)
