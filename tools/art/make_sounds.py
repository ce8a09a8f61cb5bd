#!/usr/bin/env python3
"""Writes the game's sound effects as small mono WAV files under assets/SoundEffects/ (the music: make_music.py).

    python3 tools/art/make_sounds.py [ASSETS_DIR]

Deterministic (fixed noise seeds). The game asks for .mp3 addresses; the loader finds these .wav files
with the same stems.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def write_wav(path, samples, rate=RATE):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    gain = 0.85 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


def env(t, attack, decay):
    """A quick attack and an exponential tail."""
    a = min(1.0, t / attack) if attack > 0 else 1.0
    return a * math.exp(-t / decay)


def tone(freq, dur, attack=0.005, decay=0.1, wave_kind="sine", sweep=0.0, rate=RATE):
    out = []
    phase = 0.0
    for i in range(int(dur * rate)):
        t = i / rate
        f = freq * (1 + sweep * t / dur)
        phase += 2 * math.pi * f / rate
        if wave_kind == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif wave_kind == "tri":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        out.append(v * env(t, attack, decay))
    return out


def noise(dur, seed, decay=0.1, attack=0.002, smooth=0.0):
    rnd = random.Random(seed)
    out, prev = [], 0.0
    for i in range(int(dur * RATE)):
        t = i / RATE
        v = rnd.uniform(-1, 1)
        prev = prev * smooth + v * (1 - smooth)  # one-pole low-pass: higher smooth, darker noise
        out.append(prev * env(t, attack, decay))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts, gap=0.0):
    out = []
    for p in parts:
        out += p + [0.0] * int(gap * RATE)
    return out


def scale(track, k):
    return [s * k for s in track]


EFFECTS = {
    "hit_0": lambda: mix(noise(0.18, 1, decay=0.05, smooth=0.2), tone(900, 0.12, decay=0.03, sweep=-0.6)),
    "hit_1": lambda: mix(tone(140, 0.2, decay=0.06, sweep=-0.5), scale(noise(0.08, 2, decay=0.02, smooth=0.6), 0.6)),
    "hit_2": lambda: mix(noise(0.16, 3, decay=0.03, smooth=0.0), tone(1800, 0.06, decay=0.015, sweep=-0.8)),
    "arrow": lambda: mix(scale(noise(0.3, 4, attack=0.12, decay=0.08, smooth=0.5), 0.8), tone(600, 0.25, 0.1, 0.08,
                                                                                                sweep=0.8)),
    "dig": lambda: seq(noise(0.12, 5, decay=0.04, smooth=0.75), noise(0.14, 6, decay=0.05, smooth=0.8), gap=0.03),
    "poison": lambda: seq(*[tone(300 + 90 * k, 0.07, decay=0.03, sweep=0.8) for k in (0, 2, 1, 3)]),
    "pjt_1": lambda: tone(1200, 0.25, decay=0.08, wave_kind="square", sweep=-0.7),
    "thunder": lambda: mix(noise(0.9, 7, attack=0.001, decay=0.3, smooth=0.9), scale(noise(0.15, 8, decay=0.03), 0.7)),
    "summon": lambda: seq(*[tone(f, 0.12, decay=0.08, wave_kind="tri") for f in (392, 494, 587, 784)]),
    "openChest": lambda: seq(scale(noise(0.15, 9, attack=0.05, decay=0.06, smooth=0.85), 0.6),
                             mix(tone(1047, 0.35, decay=0.15), tone(1319, 0.35, decay=0.12))),
    "resumeHP": lambda: seq(*[tone(f, 0.1, decay=0.09) for f in (523, 659, 784)]),
    "click": lambda: tone(1500, 0.04, attack=0.001, decay=0.01, wave_kind="tri"),
    "buff": lambda: tone(440, 0.25, decay=0.12, wave_kind="tri", sweep=1.0),
    "gameOver": lambda: seq(*[tone(f, 0.32, decay=0.25, wave_kind="tri") for f in (392, 349, 311, 262)]),
    "move": lambda: scale(noise(0.07, 10, decay=0.02, smooth=0.85), 0.7),
    "mouseMove": lambda: seq(scale(noise(0.04, 11, decay=0.01, smooth=0.7), 0.5),
                             scale(noise(0.04, 12, decay=0.01, smooth=0.7), 0.4), gap=0.04),
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for name, make in EFFECTS.items():
        write_wav(os.path.join(root, "SoundEffects", name + ".wav"), make())


if __name__ == "__main__":
    main()
