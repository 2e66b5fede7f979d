"""The music: a calm loop for the title menu and one for each level.

Each loop is slow and sparse, music-box bells over a soft pad, in the key of
the star notes (C major pentatonic), a shade of its level's palette: the
dusk forest darker and lower, the aurora airy and high.  A loop is made on a
circle: every note that rings past the end is folded onto the start, and the
reverb is a circular convolution, so the last sample leads into the first as
any two neighbours do and the loop has no seam.  It is levelled about 10 dB
under the effects and written as mono Ogg Vorbis, whose decoders give back
exactly the samples written (no encoder delay or padding to click at the
seam, as an MP3 would).  A level's loop lives in its level's folder, so the
browser fetches it with that level's pack.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

from audio import bell, hz, pad, penta
from common import DATA

RATE = 44100
# The effects' loud parts sit at -19 dB; the music some 10 dB under them.
TARGET_RMS = 10 ** (-29 / 20)
PEAK = 10 ** (-6 / 20)

# Per loop: tempo, the octave of its tune and chords, the chords (C Am F G
# and kin, as MIDI roots of the triads' bottom notes), how often a tune note
# sounds, its brightness, and the seed of its tune.
LOOPS = {
    "Audio/music-title.ogg": dict(bpm=60, base=72, chord_base=60, chords=[[0, 4, 7], [-3, 0, 4], [-7, -3, 0], [-5, -1, 2]],
                            density=0.45, bright=0.7, seed=11),
    "Levels/Snowdrift/music.ogg": dict(bpm=58, base=72, chord_base=60, chords=[[0, 4, 7], [-7, -3, 0], [-3, 0, 4], [-5, -1, 2]],
                             density=0.40, bright=0.6, seed=21),
    "Levels/Duskwood/music.ogg": dict(bpm=52, base=60, chord_base=48, chords=[[-3, 0, 4], [-7, -3, 0], [0, 4, 7], [-5, -1, 2]],
                             density=0.30, bright=0.35, seed=31),
    "Levels/Moonmere/music.ogg": dict(bpm=50, base=72, chord_base=57, chords=[[-3, 0, 4], [-5, -1, 2], [-7, -3, 0], [-3, 0, 4]],
                             density=0.25, bright=0.5, seed=41),
    "Levels/Lanternfold/music.ogg": dict(bpm=62, base=72, chord_base=60, chords=[[-7, -3, 0], [0, 4, 7], [-5, -1, 2], [0, 4, 7]],
                             density=0.50, bright=0.8, seed=51),
    "Levels/Skyreach/music.ogg": dict(bpm=54, base=84, chord_base=72, chords=[[0, 4, 7], [-5, -1, 2], [-3, 0, 4], [-7, -3, 0]],
                             density=0.30, bright=0.9, seed=61),
}
BARS = 16  # four beats each: 62 to 77 seconds at the tempos above


def add_round(buf, snd, at):
    """Adds `snd` from sample `at`, what rings past the end folded onto the start."""
    n = len(buf)
    idx = (np.arange(len(snd)) + at) % n
    np.add.at(buf, idx, snd)


def circular_reverb(x, seconds=2.2, mix=0.3, seed=3):
    r = np.random.RandomState(seed)
    m = int(seconds * RATE)
    t = np.arange(m) / RATE
    ir = r.randn(m) * np.exp(-t * 3.0)
    ir[: int(0.015 * RATE)] = 0
    ir /= np.sqrt(np.sum(ir ** 2))
    full = np.zeros(len(x))
    full[:m] = ir
    wet = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(full), len(x))
    return x * (1 - mix) + wet * mix * 3.0


def loop(bpm, base, chord_base, chords, density, bright, seed):
    beat = 60.0 / bpm
    n = int(round(BARS * 4 * beat * RATE))
    x = np.zeros(n)
    rnd = np.random.RandomState(seed)
    for bar in range(BARS):
        chord = chords[bar % len(chords)]
        t0 = int(bar * 4 * beat * RATE)
        add_round(x, 0.22 * pad([hz(chord_base + c) for c in chord], 4 * beat + 1.2, attack=1.4), t0)
        add_round(x, 0.28 * bell(hz(chord_base - 12 + chord[0]), 3.0, bright=0.15, decay=0.9), t0)
    # The tune: a slow walk up and down the pentatonic scale, eighth notes
    # sounding now and then, resting longer at the end of every fourth bar.
    step = 5
    for i in range(BARS * 8):
        if i % 32 >= 28 or rnd.rand() > density:
            continue
        step = int(np.clip(step + rnd.choice([-2, -1, -1, 1, 1, 2]), 0, 9))
        at = int(i * beat / 2 * RATE)
        add_round(x, 0.50 * bell(hz(penta(step, base)), 2.2, bright=bright, decay=1.6), at)
        add_round(x, 0.10 * bell(hz(penta(step + 5, base)), 1.0, bright=bright * 0.6, decay=3.0), at + 220)
    return circular_reverb(x)


def level(x):
    x = x - np.mean(x)
    x = x * TARGET_RMS / max(1e-9, np.sqrt(np.mean(x ** 2)))
    peak = np.max(np.abs(x))
    if peak > PEAK:
        x *= PEAK / peak
    return x


def write_ogg(name, x):
    pcm = np.round(np.clip(level(x), -1, 1) * 32767).astype("<i2")
    path = os.path.join(DATA, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "m.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        # A fixed serial number, so a rebuild gives the same bytes.
        subprocess.run(["oggenc", "--quiet", "-q", "1", "-s", "1", "-o", path, wav],
                       check=True)


def build():
    for name, shape in LOOPS.items():
        write_ogg(name, loop(**shape))


if __name__ == "__main__":
    build()
