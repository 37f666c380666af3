#!/usr/bin/env python3
"""Interface and world sounds under resources/Sounds/Standart: a WAV clip and a
sound template (AudioSource + sound3D) per sound. Python standard library only.

Every run rewrites them, as every generator does."""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gen_player import RATE, RES, sound_template, write_wav  # noqa: E402  (one WAV and template writer)


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t * decay)


def click(seed):
    """A dry tick: a very short high blip."""
    return [envelope(i / RATE, 0.0005, 90) * math.sin(2 * math.pi * 2200 * i / RATE) for i in range(int(RATE * 0.05))]


def coin(seed):
    """Two bright bell tones, the second a fourth up."""
    out = []
    for i in range(int(RATE * 0.35)):
        t = i / RATE
        f = 1320 if t < 0.07 else 1760
        tt = t if t < 0.07 else t - 0.07
        out.append(0.6 * envelope(tt, 0.002, 12) * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)))
    return out


def pickup(seed):
    """A quick rising chirp."""
    out, phase = [], 0.0
    for i in range(int(RATE * 0.15)):
        t = i / RATE
        phase += 2 * math.pi * (500 + 5000 * t) / RATE
        out.append(0.6 * envelope(t, 0.003, 20) * math.sin(phase))
    return out


def noise_hit(seed, length, cutoff, decay, tone=0.0, pitch=100):
    """Filtered noise with an optional low tone: doors, shots, mechanics."""
    rnd = random.Random(seed)
    out, lp = [], 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        lp += (rnd.uniform(-1, 1) - lp) * cutoff
        out.append(envelope(t, 0.001, decay) * (lp * 1.6 + tone * math.sin(2 * math.pi * pitch * t)))
    return out


def door(seed):
    """A creak (a wobbling saw) and a closing knock."""
    out = []
    for i in range(int(RATE * 0.6)):
        t = i / RATE
        f = 180 + 40 * math.sin(2 * math.pi * 7 * t)
        saw = 2 * ((f * t) % 1) - 1
        out.append(0.25 * saw * min(1, t * 20) * max(0, 1 - t / 0.45))
    knock = noise_hit(seed, 0.2, 0.2, 25, tone=0.6, pitch=90)
    start = int(RATE * 0.42)
    for i, s in enumerate(knock):
        if start + i < len(out):
            out[start + i] += s
        else:
            out.append(s)
    return out


def reload(seed):
    """Two metallic clacks."""
    a = noise_hit(seed, 0.08, 0.7, 60, tone=0.3, pitch=900)
    gap = [0.0] * int(RATE * 0.18)
    b = noise_hit(seed + 1, 0.1, 0.6, 50, tone=0.3, pitch=700)
    return a + gap + b


SOUNDS = {
    # path: (generator, volume, template lifetime in seconds)
    "Sounds/Standart/click": (click, 0.8, 1),
    "Sounds/Standart/item": (pickup, 0.8, 1),
    "Sounds/Standart/coin": (coin, 0.8, 1),
    "Sounds/Standart/Door": (door, 0.9, 2),
    "Sounds/Standart/Weapons/gun-reload": (reload, 0.9, 2),
    "Sounds/Standart/Weapons/pistols": (lambda s: noise_hit(s, 0.25, 0.5, 22, 0.5, 140), 1.0, 1),
    "Sounds/Standart/Weapons/shotguns": (lambda s: noise_hit(s, 0.45, 0.35, 12, 0.7, 80), 1.0, 1),
    "Sounds/Standart/Weapons/smgs": (lambda s: noise_hit(s, 0.15, 0.6, 35, 0.4, 180), 1.0, 1),
    "Sounds/Standart/Weapons/assaults": (lambda s: noise_hit(s, 0.22, 0.45, 26, 0.5, 120), 1.0, 1),
}


def main():
    for seed, (path, (gen, volume, seconds)) in enumerate(sorted(SOUNDS.items())):
        write_wav(os.path.join(RES, path + ".wav"), gen(seed + 1))
        sound_template(path, path, volume, seconds)
        print("wrote", path)


if __name__ == "__main__":
    main()
