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
from gen_player import RATE, RES, sound_template, write_json, write_wav  # noqa: E402  (one WAV and template writer)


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


def monster_step(seed):
    """A heavy, dull stomp: the blue monster's foot."""
    return noise_hit(seed, 0.3, 0.08, 16, 0.9, 55)


def growl(seed, length=1.1, pitch=70, rasp=0.5):
    """A low voice that swells and fades, roughened by noise: the monster has seen you."""
    rnd = random.Random(seed)
    out, phase, lp = [], 0.0, 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        swell = math.sin(math.pi * t / length) ** 0.7
        f = pitch * (1 + 0.08 * math.sin(2 * math.pi * 5.5 * t)) * (1 + 0.25 * t / length)
        phase += 2 * math.pi * f / RATE
        lp += (rnd.uniform(-1, 1) - lp) * 0.15
        voice = math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.3 * math.sin(3 * phase)
        out.append(0.45 * swell * voice * (1 - rasp + rasp * (0.5 + lp)))
    return out


def roar(seed):
    """A longer, louder, rising growl: the catch."""
    return [min(1.0, max(-1.0, 1.5 * x)) for x in growl(seed, 1.6, 95, 0.7)]


def loop_fade(samples, fade):
    """Ends cross-faded into the start, so the loop has no click."""
    n = int(RATE * fade)
    head, body = samples[:n], samples[n:]
    for i in range(n):
        w = i / n
        body[len(body) - n + i] = body[len(body) - n + i] * (1 - w) + head[i] * w
    return body


def ambient(seed):
    """Quiet slow chords (A minor, F, C, G), two seconds each: the menus' music."""
    chords = [(220.0, 261.6, 329.6), (174.6, 220.0, 261.6), (196.0, 261.6, 329.6), (196.0, 246.9, 293.7)]
    out = []
    for k, chord in enumerate(chords + chords[:1]):
        for i in range(int(RATE * 2)):
            t = i / RATE
            env = min(1.0, t / 0.6) * min(1.0, (2 - t) / 0.6 + 0.3)
            v = sum(math.sin(2 * math.pi * f * (t + k * 2)) + 0.2 * math.sin(4 * math.pi * f * (t + k * 2))
                    for f in chord)
            out.append(0.09 * env * v)
    return loop_fade(out, 2.0)


def tension(seed):
    """A low pulse like a fast heartbeat over a droning fifth: a chase is on."""
    out = []
    for i in range(int(RATE * 4.5)):
        t = i / RATE
        beat = t % 0.5
        pulse = math.exp(-beat * 18) * math.sin(2 * math.pi * 55 * t) + math.exp(-(beat - 0.16) ** 2 * 900) * 0.6 * \
            math.sin(2 * math.pi * 50 * t)
        drone = 0.25 * (math.sin(2 * math.pi * 73.4 * t) + math.sin(2 * math.pi * 110 * t)) * \
            (0.7 + 0.3 * math.sin(2 * math.pi * 0.5 * t))
        out.append(0.35 * (pulse + drone))
    return loop_fade(out, 0.5)


MUSIC = {
    # path: (generator, volume)
    "Sounds/Music/ambient": (ambient, 0.35),
    "Sounds/Music/tension": (tension, 0.5),
}


def flat_template(path, clip, volume, seconds):
    # Heard wherever the player is: the catch sends the player back to the start
    # in the same moment, out of reach of a sound placed at the monster.
    write_json(os.path.join(RES, path + ".prefab.json"), {
        "name": os.path.basename(path),
        "components": [{"type": "AudioSource", "fields": {"clip": clip, "volume": volume, "spatialBlend": 0}},
                       {"type": "DestroyObject", "fields": {"_TimeLeft": seconds}}]})


def music_template(path, volume):
    # Flat (2D) looping music, under the player's music volume.
    write_json(os.path.join(RES, path + ".prefab.json"), {
        "name": os.path.basename(path),
        "components": [{"type": "AudioSource", "fields": {"clip": path, "volume": volume, "loop": True,
                                                          "music": True, "spatialBlend": 0}}]})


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

FLAT = {"Sounds/Monster/roar"}

# Apart from SOUNDS so that their seeds stay as they were.
MONSTER_SOUNDS = {
    "Sounds/Monster/step": (monster_step, 0.8, 1),
    "Sounds/Monster/growl": (growl, 1.0, 2),
    "Sounds/Monster/roar": (roar, 1.0, 2),
}


def main():
    for seed, (path, (gen, volume, seconds)) in enumerate(sorted(SOUNDS.items())):
        write_wav(os.path.join(RES, path + ".wav"), gen(seed + 1))
        sound_template(path, path, volume, seconds)
        print("wrote", path)
    for seed, (path, (gen, volume, seconds)) in enumerate(sorted(MONSTER_SOUNDS.items())):
        write_wav(os.path.join(RES, path + ".wav"), gen(seed + 200))
        (flat_template if path in FLAT else sound_template)(path, path, volume, seconds)
        print("wrote", path)
    for seed, (path, (gen, volume)) in enumerate(sorted(MUSIC.items())):
        write_wav(os.path.join(RES, path + ".wav"), gen(seed + 100))
        music_template(path, volume)
        print("wrote", path)


if __name__ == "__main__":
    main()
