#!/usr/bin/python3
"""Writes the game's two music loops, composed and synthesised here, as Ogg Vorbis under assets/SoundEffects/.

    /usr/bin/python3 tools/art/make_music.py [ASSETS_DIR]

    BGM.ogg     the floor theme: A minor, 100 beats a minute, 32 bars (77 s) in four sections
    song18.ogg  the menu theme: C major, 76 beats a minute, 24 bars (76 s), no drums

Needs Debian's python3-numpy and vorbis-tools (oggenc); scripts/setup installs both. Deterministic (fixed
seeds): edit, run, listen, commit the result. Each loop joins its end to its start without a seam: note tails
and the room's echo wrap round to the beginning.
"""
import os
import random
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 32000
QUALITY = "2"  # oggenc -q: about 70 kbit/s for these mellow stereo mixes


def midi_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12)


class Track:
    """A stereo loop of `seconds`; what runs past the end wraps to the start."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = np.zeros((2, self.n))

    def add(self, at_seconds, mono, pan=0.0, gain=1.0):
        start = int(round(at_seconds * RATE)) % self.n
        left, right = np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4)
        pos = 0
        while pos < len(mono):
            take = min(len(mono) - pos, self.n - start)
            chunk = mono[pos:pos + take] * gain
            self.buf[0, start:start + take] += chunk * left
            self.buf[1, start:start + take] += chunk * right
            pos += take
            start = 0


def times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def envelope(t, attack, release, length):
    """Rises over `attack`, holds, and falls over `release` ending at `length`."""
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    r = np.clip((length - t) / max(release, 1e-4), 0, 1)
    return a * r


# ---- instruments ----

def pluck(freq, length, brightness=1.0, decay=1.2):
    """A plucked string or soft piano: harmonics that fade faster the higher they are."""
    t = times(length)
    out = np.zeros_like(t)
    for k in range(1, 9):
        amp = (0.9 ** (k - 1)) / k ** (1.3 / brightness)
        out += amp * np.sin(2 * np.pi * freq * k * t * (1 + 0.0004 * k * k)) * np.exp(-t * decay * (0.6 + 0.5 * k))
    return out * envelope(t, 0.004, 0.05, length)


def pad(freq, length, attack=0.6, release=0.9):
    """Three slightly detuned voices of a mellow tone, swelling in and out."""
    t = times(length)
    out = np.zeros_like(t)
    for detune in (-0.35, 0.0, 0.4):
        f = freq * 2 ** (detune / 1200 * 12)
        for k, amp in ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.06)):
            out += amp * np.sin(2 * np.pi * f * k * t + detune * k)
    return out / 3 * envelope(t, attack, release, length)


def lead(freq, length):
    """A soft flute-like voice with a gentle vibrato that comes in after the note starts."""
    t = times(length)
    vib = 1 + 0.004 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.18) / 0.3, 0, 1)
    phase = 2 * np.pi * freq * np.cumsum(vib) / RATE
    out = np.sin(phase) + 0.35 * np.sin(2 * phase) + 0.18 * np.sin(3 * phase) + 0.08 * np.sin(4 * phase)
    out += 0.04 * np.sin(5 * phase)
    return out * envelope(t, 0.035, min(0.25, length * 0.4), length)


def bell(freq, length):
    """A small bell: a frequency-modulated tone whose brightness fades."""
    t = times(length)
    index = 2.2 * np.exp(-t * 3.0)
    out = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * freq * 3.5 * t))
    return out * np.exp(-t * 2.4) * envelope(t, 0.002, 0.08, length)


def bass(freq, length):
    """A round plucked bass."""
    t = times(length)
    out = np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(4 * np.pi * freq * t) * np.exp(-t * 6)
    return out * np.exp(-t * 1.1) * envelope(t, 0.006, 0.08, length)


def kick(length=0.35):
    t = times(length)
    f = 45 + 75 * np.exp(-t * 28)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 9)


def noise_hit(length, seed, cutoff_keep, decay):
    """Filtered noise: `cutoff_keep` near 1 keeps the highs (a hat), near 0 the lows (a brush)."""
    rng = np.random.default_rng(seed)
    x = rng.uniform(-1, 1, int(length * RATE))
    if cutoff_keep < 1:
        x = x - np.convolve(x, np.ones(3) / 3, mode="same") * cutoff_keep
    t = times(length)
    return x * np.exp(-t * decay)


def snare(length=0.25):
    t = times(length)
    return 0.6 * noise_hit(length, 7, 0.5, 22) + 0.4 * np.sin(2 * np.pi * 190 * t) * np.exp(-t * 30)


# ---- harmony and melody ----

MINOR = [0, 2, 3, 5, 7, 8, 10]  # natural minor steps
MAJOR = [0, 2, 4, 5, 7, 9, 11]
CHORDS = {  # pitch classes from C = 0
    "C": (0, 4, 7), "Dm": (2, 5, 9), "Em": (4, 7, 11), "E": (4, 8, 11), "F": (5, 9, 0), "G": (7, 11, 2),
    "Am": (9, 0, 4), "Bb": (10, 2, 5), "Gsus": (7, 0, 2), "D": (2, 6, 9),
}
ROOTS = {"C": 0, "Dm": 2, "Em": 4, "E": 4, "F": 5, "G": 7, "Am": 9, "Bb": 10, "Gsus": 7, "D": 2}


def nearest(pitch, classes):
    """The pitch of one of `classes` nearest to `pitch` (ties go up)."""
    for d in range(0, 12):
        for cand in (pitch + d, pitch - d):
            if cand % 12 in classes:
                return cand
    return pitch


def scale_over(chord, tonic, steps):
    """The scale's pitch classes bent to the chord: a chord tone outside the scale (the dominant's raised
    seventh, the flat second's B flat) replaces its neighbours, so no passing note clashes with it."""
    classes = {(tonic + s) % 12 for s in steps}
    for pc in CHORDS[chord]:
        if pc not in classes:
            classes -= {(pc - 1) % 12, (pc + 1) % 12} - set(CHORDS[chord])
            classes.add(pc)
    return classes


def scale_step(pitch, step, classes):
    """Moves `step` degrees of the pitch classes `classes` from the nearest of them to `pitch`."""
    p = nearest(pitch, classes)
    direction = 1 if step > 0 else -1
    for _ in range(abs(step)):
        p += direction
        while p % 12 not in classes:
            p += direction
    return p


RHYTHMS = [  # beats per bar of 4: note lengths (a negative length is a rest)
    [1, 1, 1, 1], [1.5, 0.5, 1, 1], [2, 1, 1], [1, 0.5, 0.5, 2], [0.5, 0.5, 1, 2], [3, 1], [1, 1, 2],
    [-1, 1, 1, 1], [1.5, 0.5, 2], [4],
]


def melody(chords, tonic, steps, seed, low, high, start, motif_bars=2, calm=False):
    """A line over the chords: chord tones on the strong beats, steps between, a motif that returns.

    Returns (bar, beat, length in beats, pitch) tuples."""
    rng = random.Random(seed)
    notes, pitch = [], start
    motif = [rng.choice(RHYTHMS[:7] if not calm else [RHYTHMS[i] for i in (2, 5, 6, 8, 9)]) for _ in range(motif_bars)]
    for bar, chord in enumerate(chords):
        classes = set(CHORDS[chord])
        rhythm = motif[bar % motif_bars] if bar % 4 < 2 else rng.choice(RHYTHMS if not calm else RHYTHMS[2:])
        if bar == len(chords) - 1 or bar % 8 == 7:
            rhythm = [2, 2] if not calm else [4]  # phrase ends rest on a long note
        beat = 0.0
        scale = scale_over(chord, tonic, steps)
        for length in rhythm:
            if length < 0:
                beat += -length
                continue
            if beat in (0.0, 2.0):
                target = pitch + rng.choice([-4, -2, 0, 2, 3, 5])
                pitch = nearest(target, classes)
            else:
                pitch = scale_step(pitch, rng.choice([-2, -1, -1, 1, 1, 2]), scale)
            while pitch > high:
                pitch -= 12
            while pitch < low:
                pitch += 12
            notes.append((bar, beat, length, pitch))
            beat += length
    return notes


def chord_pitches(chord, low):
    """The chord's tones stacked upwards from the first at or above `low`."""
    out = []
    for pc in CHORDS[chord]:
        p = low + ((pc - low) % 12)
        out.append(p)
    return sorted(out)


def reverb(track, seconds=2.2, wet=0.28, seed=3):
    """A room: circular convolution with decaying noise, so the echo of the end falls on the start."""
    rng = np.random.default_rng(seed)
    length = int(seconds * RATE)
    t = np.arange(length) / RATE
    out = np.empty_like(track.buf)
    for ch in range(2):
        ir = rng.normal(0, 1, length) * np.exp(-t * 6.9 / seconds)
        ir[: int(0.012 * RATE)] = 0  # a short gap before the first reflections
        ir = np.convolve(ir, np.ones(8) / 8, mode="same")  # darker tail
        ir /= np.sqrt(np.sum(ir ** 2))
        spectrum = np.fft.rfft(track.buf[ch]) * np.fft.rfft(ir, track.n)
        out[ch] = track.buf[ch] + wet * np.fft.irfft(spectrum, track.n)
    track.buf = out


def finish(track):
    """Evens the level and rounds off peaks gently, leaving the effects room above the music."""
    track.buf /= np.max(np.abs(track.buf)) + 1e-9
    track.buf = np.tanh(track.buf * 1.2) / np.tanh(1.2) * 0.62


def write_ogg(track, path):
    pcm = (np.clip(track.buf.T, -1, 1) * 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "music.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-o", path, wav_path], check=True)


# ---- the floor theme ----

FLOOR_SECTIONS = [
    ["Am", "F", "C", "G", "Am", "F", "Dm", "E"],    # A: the walk begins
    ["F", "G", "Em", "Am", "Dm", "G", "C", "E"],    # B: climbing
    ["Am", "F", "C", "G", "Am", "Dm", "E", "Am"],   # A again, answered
    ["Dm", "Am", "Bb", "F", "Dm", "Am", "E", "E"],  # C: the dark turn, back to the start
]


def floor_theme():
    beat = 60 / 100
    chords = [c for section in FLOOR_SECTIONS for c in section]
    track = Track(len(chords) * 4 * beat)
    bar_s = 4 * beat
    for bar, chord in enumerate(chords):
        section = bar // 8
        at = bar * bar_s
        for p in chord_pitches(chord, 52):
            track.add(at, pad(midi_hz(p), bar_s + 0.8), pan=-0.3 + 0.3 * (p % 3), gain=0.05 if section else 0.07)
        root = 33 + ROOTS[chord] - (12 if ROOTS[chord] > 7 else 0) + 12
        pattern = [(0, 1.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)] if section in (1, 3) else [(0, 2), (2, 2)]
        for b, length in pattern:
            fifth = 7 if b in (1.5, 3.5) else 0
            track.add(at + b * beat, bass(midi_hz(root + fifth), length * beat + 0.3), gain=0.18)
        # The arpeggio: bells in the climb and the dark turn, a soft pluck elsewhere.
        tones = chord_pitches(chord, 64)
        order = [0, 1, 2, 1, 0, 2, 1, 2] if section != 3 else [2, 1, 0, 1, 2, 0, 1, 0]
        for i, idx in enumerate(order):
            p = tones[idx] + (12 if i in (2, 5) else 0)
            if section in (1, 3):
                track.add(at + i * beat / 2, bell(midi_hz(p), 1.2), pan=0.45, gain=0.07)
            elif i % 2 == 0 or section == 2:
                track.add(at + i * beat / 2, pluck(midi_hz(p), 0.9, 1.4, 2.5), pan=0.35, gain=0.08)
        # Drums: none for the first four bars, brushes in A, the full beat in B and A again, half time in C.
        if bar < 4:
            continue
        for b in range(8):
            hat = noise_hit(0.08, 11 + b, 1.0, 60)
            track.add(at + b * beat / 2, hat, pan=0.2, gain=(0.08 if b % 2 == 0 else 0.05) * (0.6 if section == 3 else 1))
        if section == 3:
            track.add(at, kick(), gain=0.4)
            track.add(at + 2 * beat, snare(), gain=0.12)
        else:
            track.add(at, kick(), gain=0.38 if section else 0.25)
            track.add(at + 2 * beat, kick(), gain=0.3 if section else 0.2)
            if section:
                track.add(at + beat, snare(), gain=0.1)
                track.add(at + 3 * beat, snare(), gain=0.11)
                if bar % 4 == 3:
                    track.add(at + 3.5 * beat, kick(), gain=0.22)
    # The tune: one motif per section, the third answering the first.
    for section, (seed, start) in enumerate([(5, 69), (17, 74), (5, 72), (29, 69)]):
        line = melody(chords[section * 8:section * 8 + 8], 9, MINOR, seed, 64, 84, start)
        for bar, b, length, p in line:
            at = (section * 8 + bar) * bar_s + b * beat
            track.add(at, lead(midi_hz(p), length * beat * 0.95 + 0.05), pan=-0.1, gain=0.16)
            if section == 1:  # a harmony a sixth below in the climb
                low = nearest(p - 9, set(CHORDS[chords[section * 8 + bar]]))
                track.add(at, lead(midi_hz(low), length * beat * 0.9), pan=0.25, gain=0.06)
    reverb(track, 2.0, 0.3)
    finish(track)
    return track


# ---- the menu theme ----

MENU_SECTIONS = [
    ["C", "Am", "F", "G", "C", "Em", "F", "G"],
    ["Am", "F", "C", "G", "Am", "Dm", "F", "Gsus"],
    ["F", "G", "Em", "Am", "Dm", "G", "C", "C"],
]


def menu_theme():
    beat = 60 / 76
    chords = [c for section in MENU_SECTIONS for c in section]
    track = Track(len(chords) * 4 * beat)
    bar_s = 4 * beat
    for bar, chord in enumerate(chords):
        section = bar // 8
        at = bar * bar_s
        for p in chord_pitches(chord, 55):
            track.add(at, pad(midi_hz(p), bar_s + 1.2, 1.2, 1.4), pan=0.3 - 0.3 * (p % 3), gain=0.05)
        root = 36 + ROOTS[chord]
        track.add(at, bass(midi_hz(root), bar_s), gain=0.14)
        # The piano's broken chord: root, fifth, the chord an octave up, a different figure each section.
        tones = chord_pitches(chord, 48 + ROOTS[chord] % 12)
        figure = [[0, 2, 1, 2, 0 + 3, 2, 1, 2], [0, 1, 2, 3, 4, 3, 2, 1], [0, 2, 4, 2, 3, 2, 4, 2]][section]
        for i, idx in enumerate(figure):
            octave, k = divmod(idx, 3)
            p = tones[k] + 12 * octave
            track.add(at + i * beat / 2, pluck(midi_hz(p), 1.8, 1.3, 1.4), pan=-0.25, gain=0.09)
    for section, (seed, start) in enumerate([(3, 76), (8, 79), (21, 76)]):
        line = melody(chords[section * 8:section * 8 + 8], 0, MAJOR, seed, 67, 88, start, calm=True)
        for bar, b, length, p in line:
            at = (section * 8 + bar) * bar_s + b * beat
            voice = bell if section != 1 else lead
            gain = 0.1 if voice is bell else 0.12
            track.add(at, voice(midi_hz(p), length * beat + (1.5 if voice is bell else 0.1)), pan=0.15, gain=gain)
    reverb(track, 3.0, 0.4)
    finish(track)
    return track


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write_ogg(floor_theme(), os.path.join(root, "SoundEffects", "BGM.ogg"))
    write_ogg(menu_theme(), os.path.join(root, "SoundEffects", "song18.ogg"))


if __name__ == "__main__":
    main()
