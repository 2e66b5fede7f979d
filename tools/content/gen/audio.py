"""Synthesises every sound: bells, the intro tune, the flourish and three voices.

All music sits in C major pentatonic, so the star chain, the intro and the
level-complete flourish agree.  Every sound is levelled to one loudness and
kept below clipping, then encoded to mono MP3 with lame.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

from common import AUDIO

RATE = 44100
TARGET_RMS = 10 ** (-19 / 20)   # level of the loud part of each sound
PEAK = 10 ** (-1 / 20)


def hz(note):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((note - 69) / 12.0)


C5 = 72
PENTA = [0, 2, 4, 7, 9]          # C D E G A


def penta(step, base=C5):
    return base + PENTA[step % 5] + 12 * (step // 5)


def t_axis(dur):
    return np.arange(int(dur * RATE)) / RATE


def bell(freq, dur=1.2, bright=1.0, decay=2.6):
    """Glockenspiel-like: a few inharmonic partials, the high ones dying first."""
    t = t_axis(dur)
    out = np.zeros_like(t)
    for ratio, amp, d in ((1.0, 1.0, 1.0), (2.756, 0.45 * bright, 2.2), (5.404, 0.22 * bright, 3.6),
                          (8.933, 0.10 * bright, 5.5)):
        f = freq * ratio
        if f > RATE / 2.2:
            continue
        out += amp * np.sin(2 * np.pi * f * t) * np.exp(-t * decay * d)
    attack = np.minimum(1, t / 0.003)
    return out * attack


def pad(freqs, dur, attack=0.6):
    t = t_axis(dur)
    out = np.zeros_like(t)
    for f in freqs:
        for detune in (-0.12, 0.12):
            ph = 2 * np.pi * (f + detune) * t
            out += 0.5 * np.sin(ph) + 0.12 * np.sin(2 * ph) + 0.04 * np.sin(3 * ph)
    env = np.minimum(1, t / attack) * np.minimum(1, (dur - t) / attack)
    return out * np.clip(env, 0, 1) / max(1, len(freqs))


def add(buf, snd, at):
    i = int(at * RATE)
    n = min(len(snd), len(buf) - i)
    if n > 0:
        buf[i:i + n] += snd[:n]


def reverb(x, seconds=1.6, mix=0.22, seed=3):
    r = np.random.RandomState(seed)
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    ir = r.randn(n) * np.exp(-t * 4.0)
    ir[: int(0.012 * RATE)] = 0
    ir /= np.sqrt(np.sum(ir ** 2))
    size = 1 << int(np.ceil(np.log2(len(x) + n)))
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[: len(x) + n]
    dry = np.concatenate([x, np.zeros(n)])
    return dry * (1 - mix) + wet * mix * 3.0


def lowpass(x, cutoff):
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def level(x):
    """Bring the loud part of a sound to the common loudness, never past the peak limit."""
    x = x - np.mean(x)
    win = max(1, int(0.05 * RATE))
    frames = [x[i:i + win] for i in range(0, len(x) - win + 1, win)] or [x]
    rms = np.array([np.sqrt(np.mean(f ** 2)) for f in frames])
    loud = rms[rms >= rms.max() * 0.3]
    gain = TARGET_RMS / max(1e-9, np.sqrt(np.mean(loud ** 2)))
    x = x * gain
    peak = np.max(np.abs(x))
    if peak > PEAK:
        x *= PEAK / peak
    return x


def fade_edges(x, fade_in=0.002, fade_out=0.03):
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    x = x.copy()
    x[:n_in] *= np.linspace(0, 1, n_in)
    x[-n_out:] *= np.linspace(1, 0, n_out)
    return x


def write_mp3(name, x, bitrate=96):
    x = fade_edges(level(x))
    pcm = np.round(np.clip(x, -1, 1) * 32767).astype("<i2")
    os.makedirs(AUDIO, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "s.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "-m", "m", "-q", "2", "--cbr", "-b", str(bitrate),
                        "--noreplaygain", wav, os.path.join(AUDIO, name)], check=True)


# --- the sounds ---------------------------------------------------------------

STAR_NAMES = ["collectableFirst", "collectableSecond", "collectableThird", "collectableFourth",
              "collectableFifth", "collectableSixth", "collectableSeventh"]


def star_note(i):
    # Seven steps up the pentatonic scale from G5: G A C D E G A.
    note = penta(3 + i)
    return reverb(bell(hz(note), 0.7, bright=0.9, decay=4.0), 0.6, 0.15)


def menu_nav():
    t = t_axis(0.12)
    click = np.sin(2 * np.pi * 1800 * t) * np.exp(-t * 90) * 0.5
    return bell(hz(penta(8)), 0.12, bright=0.5, decay=22) + click


def menu_select():
    x = np.zeros(int(0.17 * RATE))
    add(x, bell(hz(penta(5)), 0.17, 0.7, 18), 0.0)
    add(x, bell(hz(penta(8)), 0.12, 0.7, 20), 0.05)
    return x


def intro_music():
    """Twenty gentle seconds: a music-box tune over soft chords, C Am F G twice."""
    bpm = 96.0
    beat = 60.0 / bpm
    length = 32 * beat                       # 20.0 s, the length of the intro
    x = np.zeros(int(length * RATE))
    chords = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]] * 2
    roots = [48, 45, 41, 43] * 2
    for bar, (ch, root) in enumerate(zip(chords, roots)):
        t0 = bar * 4 * beat
        add(x, 0.30 * pad([hz(n) for n in ch], 4 * beat + 0.3, attack=0.8), t0)
        add(x, 0.35 * bell(hz(root), 2.4, bright=0.2, decay=1.2), t0)
        add(x, 0.20 * bell(hz(root + 7), 1.6, bright=0.2, decay=1.6), t0 + 2 * beat)
    # Melody in pentatonic steps (None is a rest), one entry per eighth note.
    tune = [4, None, 5, 6, 7, None, 6, 5,  4, None, 2, 3, 4, None, None, None,
            2, None, 3, 4, 5, None, 4, 3,  3, None, 4, 2, 1, None, None, None,
            4, None, 5, 6, 7, None, 8, 7,  6, None, 5, 4, 5, None, None, None,
            3, 4, 5, None, 4, 3, 2, None,  1, None, 2, None, 0, None, None, None]
    for i, step in enumerate(tune):
        if step is None:
            continue
        add(x, 0.55 * bell(hz(penta(step)), 1.4, bright=0.8, decay=2.8), i * beat / 2)
        add(x, 0.12 * bell(hz(penta(step + 5)), 0.8, bright=0.5, decay=4.0), i * beat / 2 + 0.01)
    wet = reverb(x, 2.0, 0.30)
    # Fold the reverb tail onto the start so the tune loops without a seam.
    n = len(x)
    out = wet[:n].copy()
    tail = wet[n:]
    out[: len(tail)] += tail
    return out


def level_completed():
    x = np.zeros(int(3.0 * RATE))
    for i, step in enumerate((0, 2, 3, 5, 7, 8, 10)):
        add(x, 0.6 * bell(hz(penta(step)), 1.2, bright=0.9, decay=3.0), i * 0.085)
    for note in (penta(5), penta(7), penta(8), penta(10)):
        add(x, 0.45 * bell(hz(note), 2.4, bright=0.8, decay=1.4), 0.66)
    add(x, 0.35 * pad([hz(60), hz(64), hz(67), hz(72)], 2.3, attack=0.15), 0.62)
    r = np.random.RandomState(7)
    for k in range(14):
        add(x, 0.18 * bell(hz(penta(r.randint(10, 15))), 0.5, bright=0.4, decay=6.0),
            0.8 + k * 0.12 + r.uniform(0, 0.05))
    out = reverb(x, 1.2, 0.25)[: len(x)]
    env = np.ones(len(out))
    n = int(0.6 * RATE)
    env[-n:] = np.linspace(1, 0, n) ** 2
    return out * env


def voice(words, pitch, speed, extra=None):
    """A short exclamation from espeak-ng, with a little sound effect under it."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "v.wav")
        subprocess.run(["espeak-ng", "-v", "en-gb+f4", "-p", str(pitch), "-s", str(speed),
                        "-a", "120", "-w", wav, words], check=True)
        with wave.open(wav) as w:
            rate = w.getframerate()
            data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768
    # Resample to the game's rate.
    n = int(len(data) * RATE / rate)
    v = np.interp(np.arange(n) * rate / RATE, np.arange(len(data)), data)
    nz = np.nonzero(np.abs(v) > 0.01)[0]
    v = v[max(0, nz[0] - 200): nz[-1] + 800]
    v = v / max(1e-9, np.max(np.abs(v)))
    if extra is not None:
        m = max(len(v), len(extra))
        v = np.pad(v, (0, m - len(v))) + np.pad(extra, (0, m - len(extra)))
    return reverb(v, 0.4, 0.12)


def sizzle():
    r = np.random.RandomState(11)
    t = t_axis(0.35)
    noise = lowpass(r.randn(len(t)), 3500) - lowpass(r.randn(len(t)), 300)
    return 0.35 * noise * np.exp(-t * 9)


def thump():
    t = t_axis(0.18)
    f = 160 * np.exp(-t * 12) + 60
    return 0.7 * np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 22)


def sparkle():
    x = np.zeros(int(0.7 * RATE))
    for i, step in enumerate((10, 12, 13, 15)):
        add(x, 0.25 * bell(hz(penta(step)), 0.5, bright=0.5, decay=5.0), 0.05 + i * 0.06)
    return x


def melt():
    """A soft hiss that slides down into three drips falling down the scale."""
    r = np.random.RandomState(17)
    x = np.zeros(int(0.9 * RATE))
    t = t_axis(0.4)
    hiss = lowpass(r.randn(len(t)), 2500) - lowpass(r.randn(len(t)), 400)
    add(x, 0.3 * hiss * np.exp(-t * 7) * np.minimum(1, t / 0.04), 0.0)
    for i, step in enumerate((7, 5, 3)):
        drip = bell(hz(penta(step)), 0.35, bright=0.3, decay=7.0)
        add(x, 0.5 * drip, 0.22 + i * 0.16)
    return reverb(x, 0.5, 0.15)


def build():
    for i, name in enumerate(STAR_NAMES):
        write_mp3(name + ".mp3", star_note(i))
    write_mp3("menu-nav.mp3", menu_nav())
    write_mp3("menu-select.mp3", menu_select())
    write_mp3("intro.mp3", intro_music(), bitrate=96)
    write_mp3("level-completed.mp3", level_completed())
    write_mp3("ouch.mp3", voice("Ouch!", 78, 175, sizzle()))
    write_mp3("hey.mp3", voice("Hey!", 80, 170, thump()))
    write_mp3("refreshing.mp3", voice("Aaah!", 70, 140, sparkle()))
    write_mp3("melt.mp3", melt())


if __name__ == "__main__":
    build()
