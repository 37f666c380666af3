#!/usr/bin/env python3
"""Runs every content generator, in the order their outputs feed each other.

    python3 tools/regenerate_all.py            rewrite resources/
    python3 tools/regenerate_all.py --check    regenerate into a copy of resources/ and
                                               list every file that differs (exit 1)

The check keeps generated files equal to their generators: a hand edit of a
generated file, or a generator change without its regenerated output, fails it.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "resources"))

# Models first: the player reuses the character's skeleton and clips, and the
# talking characters the player's model and atlas painter.
GENERATORS = [
    "gen_models.py",
    "gen_player.py",
    "gen_characters.py",
    "gen_character_demo.py",
    "gen_sounds.py",
    "gen_ad_icons.py",
    "gen_items.py",
    "gen_hunt_scenes.py",
    "gen_monster.py",
    "gen_skins_shop.py",
    "gen_train.py",
]


def run_all(out):
    env = dict(os.environ, BH_CONTENT_OUT=out)
    for g in GENERATORS:
        r = subprocess.run([sys.executable, os.path.join(HERE, g)], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            sys.stderr.write("%s failed:\n%s" % (g, r.stderr))
            return False
    return True


def differences(a, b):
    out = []
    cmp = filecmp.dircmp(a, b, ignore=[])
    stack = [("", cmp)]
    while stack:
        prefix, c = stack.pop()
        out += ["only in the checked-in tree: " + os.path.join(prefix, n) for n in c.left_only]
        out += ["made by a generator but not checked in: " + os.path.join(prefix, n) for n in c.right_only]
        # Byte comparison: dircmp's shallow check trusts size and time.
        for n in c.common_files:
            if not filecmp.cmp(os.path.join(c.left, n), os.path.join(c.right, n), shallow=False):
                out.append("differs from its generator's output: " + os.path.join(prefix, n))
        for n, sub in sorted(c.subdirs.items()):
            stack.append((os.path.join(prefix, n), sub))
    return sorted(out)


def main():
    if "--check" not in sys.argv[1:]:
        return 0 if run_all(RES) else 1
    with tempfile.TemporaryDirectory(prefix="bh_regen_") as tmp:
        copy = os.path.join(tmp, "resources")
        shutil.copytree(RES, copy, ignore=shutil.ignore_patterns("*.navcache"))
        if not run_all(copy):
            return 1
        diff = differences(RES, copy)
        for line in diff:
            print(line)
        if diff:
            print("%d generated files are out of date: run python3 tools/regenerate_all.py and commit" % len(diff))
            return 1
        print("all generated content matches its generators")
        return 0


if __name__ == "__main__":
    sys.exit(main())
