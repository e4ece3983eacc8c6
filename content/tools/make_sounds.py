#!/usr/bin/env python3
"""Synthesises every sound of the game and writes it to content/sounds/.

Run from anywhere: python3 content/tools/make_sounds.py
The effects are short 16-bit mono WAV files; the music loop is rendered to a temporary WAV and
encoded as Ogg Vorbis with oggenc (Debian's vorbis-tools), so that it stays small. Everything is
made here from sine, triangle and square waves and seeded noise: the output is the same on every
run. The two loops (the music and the saw's whir) are seamless: notes that ring past the loop's
end are wrapped round to its start, and the whir's partials complete whole cycles.
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sounds")
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def sine(phase):
    return math.sin(TAU * phase)


def triangle(phase):
    p = phase % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


def square(phase, duty=0.5):
    return 1.0 if phase % 1.0 < duty else -1.0


def envelope(t, length, attack=0.005, release=0.05):
    """A linear attack, then a hold, then a linear release that ends at `length`."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(samples, start, length, freq, wave_fn=sine, gain=0.5, decay=0.0, glide=None,
         attack=0.005, release=0.05, wrap=False):
    """Adds a note to `samples`; `glide` is the frequency it slides to; `decay` an exponential
    fade per second; with `wrap` a note past the end continues at the start."""
    first = int(start * RATE)
    count = int(length * RATE)
    phase = 0.0
    end_freq = glide if glide is not None else freq
    for i in range(count):
        t = i / RATE
        f = freq + (end_freq - freq) * (t / length)
        phase += f / RATE
        value = wave_fn(phase) * gain * envelope(t, length, attack, release)
        if decay:
            value *= math.exp(-decay * t)
        index = first + i
        if wrap:
            index %= len(samples)
        elif index >= len(samples):
            break
        samples[index] += value


def noise(samples, start, length, gain, seed, decay=0.0, smooth=0.0, wrap=False):
    """Seeded white noise, low-passed by `smooth` (0 to 1)."""
    rng = random.Random(seed)
    first = int(start * RATE)
    held = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        held = held * smooth + rng.uniform(-1.0, 1.0) * (1.0 - smooth)
        value = held * gain * envelope(t, length, 0.002, 0.02) * math.exp(-decay * t)
        index = first + i
        if wrap:
            index %= len(samples)
        elif index >= len(samples):
            break
        samples[index] += value


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        frames = bytearray()
        for s in samples:
            frames += struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767)))
        out.writeframes(bytes(frames))


def note(name):
    """Frequency of a note such as "C4" or "F#3"."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9,
             "A#": 10, "B": 11}
    octave = int(name[-1])
    semitone = names[name[:-1]] + 12 * (octave + 1)
    return 440.0 * 2.0 ** ((semitone - 69) / 12.0)


# The effects.

def click():
    s = silence(0.05)
    tone(s, 0, 0.05, 1400, sine, 0.8, decay=70, attack=0.001, release=0.01)
    tone(s, 0, 0.02, 2800, triangle, 0.2, decay=120, attack=0.001, release=0.005)
    return normalise(s, 0.7)


def cube_knock():
    s = silence(0.14)
    noise(s, 0, 0.14, 0.9, seed=11, decay=28, smooth=0.35)
    tone(s, 0, 0.10, 220, triangle, 0.6, decay=35, glide=110, attack=0.001)
    noise(s, 0.03, 0.06, 0.4, seed=12, decay=45, smooth=0.1)
    return normalise(s, 0.8)


def gate_gain():
    s = silence(0.36)
    for i, n in enumerate(["C5", "E5", "G5"]):
        tone(s, i * 0.08, 0.2, note(n), triangle, 0.5, decay=8)
    tone(s, 0, 0.34, 500, sine, 0.25, glide=1000, release=0.1)
    return normalise(s, 0.75)


def gate_loss():
    s = silence(0.42)
    tone(s, 0, 0.4, 620, lambda p: square(p, 0.3), 0.35, glide=190, release=0.12)
    tone(s, 0, 0.4, 310, triangle, 0.4, glide=95, release=0.12)
    return normalise(s, 0.7)


def roadblock_hit():
    s = silence(0.34)
    tone(s, 0, 0.3, 140, sine, 0.9, glide=45, decay=9, attack=0.001)
    noise(s, 0, 0.22, 0.7, seed=21, decay=16, smooth=0.6)
    tone(s, 0, 0.08, 900, lambda p: square(p, 0.5), 0.15, glide=300, decay=30)
    return normalise(s, 0.85)


def finish():
    s = silence(0.8)
    for i, n in enumerate(["G4", "C5", "E5"]):
        tone(s, i * 0.12, 0.3, note(n), triangle, 0.45, decay=4)
    tone(s, 0.36, 0.42, note("G5"), triangle, 0.5, decay=3, release=0.2)
    tone(s, 0.36, 0.42, note("G4"), sine, 0.3, decay=3, release=0.2)
    return normalise(s, 0.75)


def multiple_gate():
    s = silence(0.22)
    tone(s, 0, 0.22, 880, sine, 0.6, decay=14, attack=0.001, release=0.05)
    tone(s, 0, 0.22, 1760, sine, 0.2, decay=20, attack=0.001, release=0.05)
    tone(s, 0, 0.22, 2640, sine, 0.08, decay=26, attack=0.001, release=0.05)
    return normalise(s, 0.7)


def win():
    s = silence(1.3)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        tone(s, i * 0.14, 0.35, note(n), triangle, 0.45, decay=3)
    for n in ["C5", "E5", "G5"]:
        tone(s, 0.56, 0.72, note(n), triangle, 0.25, decay=2, release=0.35)
    tone(s, 0.56, 0.72, note("C4"), sine, 0.3, decay=2, release=0.35)
    return normalise(s, 0.8)


def lose():
    s = silence(1.15)
    for i, n in enumerate(["G4", "F#4", "F4"]):
        tone(s, i * 0.27, 0.26, note(n), lambda p: square(p, 0.4), 0.25, decay=2, release=0.06)
    # The last note sags with a slow wobble.
    first = int(0.81 * RATE)
    phase = 0.0
    for i in range(int(0.33 * RATE)):
        t = i / RATE
        f = note("E4") * (1.0 - 0.06 * t) * (1.0 + 0.015 * math.sin(TAU * 6.0 * t))
        phase += f / RATE
        s[first + i] += square(phase, 0.4) * 0.25 * envelope(t, 0.33, 0.005, 0.15)
    return normalise(s, 0.65)


def coin_burst():
    s = silence(0.55)
    rng = random.Random(31)
    for i in range(9):
        start = i * 0.045 + rng.uniform(0.0, 0.015)
        freq = rng.choice([note("E6"), note("G6"), note("B6"), note("D7")])
        tone(s, start, 0.12, freq, sine, 0.35, decay=25, attack=0.001)
        tone(s, start, 0.06, freq * 2.0, sine, 0.1, decay=40, attack=0.001)
    return normalise(s, 0.7)


def purchase():
    s = silence(0.45)
    tone(s, 0, 0.12, note("B5"), sine, 0.5, decay=15, attack=0.001)
    tone(s, 0.1, 0.34, note("E6"), sine, 0.55, decay=7, attack=0.001, release=0.12)
    tone(s, 0.1, 0.34, note("E7"), sine, 0.12, decay=10, attack=0.001, release=0.12)
    noise(s, 0, 0.05, 0.3, seed=41, decay=60)
    return normalise(s, 0.75)


def saw_whir():
    """Half a second, every partial a whole number of cycles, so that it loops seamlessly."""
    length = 0.5
    s = silence(length)
    count = len(s)
    partials = [(120, 0.5), (240, 0.3), (360, 0.22), (600, 0.12), (1320, 0.06), (2280, 0.04)]
    for i in range(count):
        t = i / RATE
        wobble = 0.8 + 0.2 * sine(16.0 * t)  # the teeth going by, 16 times a second
        value = 0.0
        for freq, gain in partials:
            value += gain * triangle(freq * t)
        s[i] = value * wobble
    return normalise(s, 0.6)


# The music: 16 bars at 120 beats a minute, 32 seconds, C - Am - F - G over and over.

BEAT = 0.5
BARS = 16


def music():
    s = silence(BARS * 4 * BEAT)
    chords = [["C3", "E4", "G4", "C5"], ["A2", "E4", "A4", "C5"], ["F2", "F4", "A4", "C5"],
              ["G2", "D4", "G4", "B4"]]
    melody = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5"]
    for bar in range(BARS):
        root, *arp = chords[bar % 4]
        bar_start = bar * 4 * BEAT
        # Bass on every beat, an octave jump on the off-beats.
        for beat in range(4):
            t = bar_start + beat * BEAT
            tone(s, t, BEAT * 0.9, note(root), triangle, 0.35, decay=2.5, wrap=True)
            tone(s, t + BEAT / 2, BEAT * 0.4, note(root) * 2, triangle, 0.18, decay=4, wrap=True)
        # Arpeggio in eighths.
        for step in range(8):
            n = arp[step % len(arp)]
            tone(s, bar_start + step * BEAT / 2, BEAT * 0.6, note(n), sine, 0.12, decay=5,
                 wrap=True)
        # A melody over the second half of the loop.
        if bar >= BARS // 2:
            for step in range(2):
                n = melody[(bar * 2 + step) % len(melody)]
                tone(s, bar_start + step * 2 * BEAT, 2 * BEAT * 0.9, note(n), triangle, 0.14,
                     decay=1.2, release=0.15, wrap=True)
        # Drums: a kick on 1 and 3, a snare on 2 and 4, hats on the eighths.
        for beat in range(4):
            t = bar_start + beat * BEAT
            if beat % 2 == 0:
                tone(s, t, 0.18, 110, sine, 0.55, glide=40, decay=14, attack=0.001, wrap=True)
            else:
                noise(s, t, 0.14, 0.22, seed=bar * 4 + beat, decay=22, smooth=0.2, wrap=True)
        for step in range(8):
            noise(s, bar_start + step * BEAT / 2, 0.03, 0.06, seed=1000 + bar * 8 + step,
                  decay=90, wrap=True)
    return normalise(s, 0.8)


EFFECTS = {
    "Click": click,
    "CubeKnock": cube_knock,
    "GateGain": gate_gain,
    "GateLoss": gate_loss,
    "RoadblockHit": roadblock_hit,
    "Finish": finish,
    "MultipleGate": multiple_gate,
    "Win": win,
    "Lose": lose,
    "CoinBurst": coin_burst,
    "Purchase": purchase,
    "SawWhir": saw_whir,
}


def main():
    os.makedirs(SOUNDS, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(os.path.join(SOUNDS, name + ".wav"), make())
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "Music.wav")
        write_wav(raw, music())
        # A fixed serial number keeps the file the same from run to run.
        subprocess.run(["oggenc", "--quiet", "--quality", "1", "--serial", "1",
                        "--discard-comments", "-o", os.path.join(SOUNDS, "Music.ogg"), raw],
                       check=True)
    for name in sorted(os.listdir(SOUNDS)):
        print(name, os.path.getsize(os.path.join(SOUNDS, name)))


if __name__ == "__main__":
    main()
