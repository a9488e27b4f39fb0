#!/usr/bin/python3
"""Generates the game's sounds (mono 16-bit PCM WAV) and its background music
(stereo Ogg Vorbis, stored as precalc/precalc.dat), all synthesised here.

Usage: gen_sounds.py [output resources folder] [--quick-music]
  --quick-music  renders a short version of the music (for tests that only
                 check that the generator still runs)
"""

import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100


def write_wav(path, samples, rate=RATE, channels=1):
    data = np.clip(samples, -1.0, 1.0)
    pcm = np.round(data * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def normalize(x, peak=0.9):
    m = np.abs(x).max()
    return x * (peak / m) if m > 0 else x


def t_axis(seconds, rate=RATE):
    return np.arange(int(seconds * rate)) / rate


def lowpass(x, cutoff, rate=RATE, circular=False):
    """Gentle low-pass in the frequency domain (circular for loops)."""
    n = len(x)
    pad = 0 if circular else int(0.05 * rate)
    y = np.concatenate([x, np.zeros(pad)])
    f = np.fft.rfftfreq(len(y), 1.0 / rate)
    spec = np.fft.rfft(y) / (1.0 + (f / cutoff) ** 4)
    return np.fft.irfft(spec, len(y))[:n]


def bandpass(x, lo, hi, rate=RATE, circular=False):
    n = len(x)
    pad = 0 if circular else int(0.05 * rate)
    y = np.concatenate([x, np.zeros(pad)])
    f = np.fft.rfftfreq(len(y), 1.0 / rate)
    shape = 1.0 / (1.0 + (f / hi) ** 4) * (1.0 / (1.0 + (lo / np.maximum(f, 1e-3)) ** 4))
    return np.fft.irfft(np.fft.rfft(y) * shape, len(y))[:n]


def modes(t, parts):
    """A struck body: sum of decaying sine modes (freq, amp, decay per second)."""
    out = np.zeros_like(t)
    for f, a, d in parts:
        out += a * np.sin(2 * math.pi * f * t) * np.exp(-d * t)
    return out


def click(t, rng, decay, cutoff):
    return lowpass(rng.standard_normal(len(t)) * np.exp(-decay * t), cutoff)


# ------------------------------------------------------------------ sound effects

def roll_sound(rng):
    """A ball rolling over felt: a low rumble with the patter of its seams,
    made periodic so that the sound loops without a seam."""
    seconds = 2.0
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    rumble = lowpass(rng.standard_normal(n), 180, circular=True)
    hiss = bandpass(rng.standard_normal(n), 800, 3000, circular=True)
    # The seam patter: soft taps at a steady rate that divides the loop exactly.
    taps = np.zeros(n)
    rate_hz = 14.0
    period = n / (rate_hz * seconds)
    for k in range(int(rate_hz * seconds)):
        pos = int(k * period + rng.uniform(-0.1, 0.1) * period)
        length = int(0.02 * RATE)
        idx = (pos + np.arange(length)) % n
        taps[idx] += rng.uniform(0.5, 1.0) * np.exp(-np.arange(length) / (0.004 * RATE))
    taps = bandpass(taps, 200, 1500, circular=True)
    wobble = 1.0 + 0.25 * np.sin(2 * math.pi * 1.5 * t) + 0.15 * np.sin(2 * math.pi * 3.5 * t + 1.0)
    out = normalize(rumble) * 0.8 * wobble + normalize(hiss) * 0.12 + normalize(taps) * 0.35
    return normalize(out, 0.8)


def kick_sound(rng):
    """A plastic foot hitting the ball: a short bright knock."""
    t = t_axis(0.14)
    body = modes(t, [(820, 1.0, 45), (1460, 0.6, 60), (2350, 0.35, 80), (380, 0.5, 35)])
    attack = click(t, rng, 300, 6000) * 2.0
    env = np.minimum(1.0, t / 0.0008)
    return normalize((body + attack) * env, 0.95)


def rodwall_sound(rng):
    """A rod's end piece knocking on the wall: a hard, short clack."""
    t = t_axis(0.16)
    body = modes(t, [(1900, 1.0, 70), (3100, 0.5, 90), (620, 0.7, 40), (4700, 0.25, 120)])
    attack = click(t, rng, 500, 9000) * 2.5
    env = np.minimum(1.0, t / 0.0005)
    return normalize((body + attack) * env, 0.95)


def ballwall_sound(rng):
    """The ball against a wooden wall: a round thud with a woody ring."""
    t = t_axis(0.25)
    body = modes(t, [(210, 1.0, 28), (430, 0.6, 35), (690, 0.35, 45), (1120, 0.2, 60)])
    attack = click(t, rng, 220, 3500) * 1.2
    env = np.minimum(1.0, t / 0.001)
    return normalize((body + attack) * env, 0.95)


def score1_sound(rng):
    """The ball dropping into the goal box and rattling down to its end."""
    t = t_axis(1.3)
    out = np.zeros_like(t)
    hit_time, gap, strength = 0.0, 0.16, 1.0
    while hit_time < 1.1 and strength > 0.05:
        start = int(hit_time * RATE)
        tt = t[: len(t) - start]
        freq = rng.uniform(0.9, 1.1)
        hit = modes(tt, [(240 * freq, 1.0, 22), (520 * freq, 0.5, 30), (910 * freq, 0.3, 45)])
        hit += click(tt, rng, 260, 4000) * 0.8
        out[start:] += strength * hit
        hit_time += gap
        gap *= 0.78
        strength *= 0.72
    # The first, heaviest drop into the box.
    out += modes(t, [(95, 0.9, 9), (150, 0.5, 12)]) * np.minimum(1, t / 0.002)
    return normalize(out, 0.95)


def crowd(rng, seconds, swell):
    """Many voices: noise shaped by moving vowel-like formants."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for k in range(14):
        f1 = rng.uniform(450, 800)
        f2 = rng.uniform(1000, 1800)
        voice = bandpass(rng.standard_normal(n), f1 * 0.8, f1 * 1.25) + 0.6 * bandpass(rng.standard_normal(n), f2 * 0.85, f2 * 1.2)
        pitch = rng.uniform(120, 260)
        buzz = 0.6 + 0.4 * np.sign(np.sin(2 * math.pi * pitch * t * (1 + 0.05 * np.sin(2 * math.pi * rng.uniform(0.3, 1.2) * t))))
        onset = rng.uniform(0.0, 0.25)
        env = np.clip((t - onset) / 0.15, 0, 1) * swell(t) * rng.uniform(0.6, 1.0)
        out += voice * buzz * env
    return out


def score2_sound(rng):
    """A short cheer of the crowd after a goal."""
    seconds = 2.0

    def swell(t):
        return np.exp(-np.maximum(t - 0.5, 0) * 1.6)

    out = crowd(rng, seconds, swell)
    t = t_axis(seconds)
    out *= np.clip((seconds - t) / 0.3, 0, 1)
    return normalize(out, 0.85)


def applause_sound(rng):
    """Applause at the end of a match: many claps and a cheering crowd, 3.5 s."""
    seconds = 3.5
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    claps = np.zeros(n)
    clap_len = int(0.03 * RATE)
    shape = np.exp(-np.arange(clap_len) / (0.006 * RATE))
    for _ in range(900):
        pos = int(rng.uniform(0, seconds - 0.05) * RATE)
        claps[pos:pos + clap_len] += rng.uniform(0.3, 1.0) * shape * rng.standard_normal(clap_len)
    claps = bandpass(claps, 600, 5000)
    env = np.clip(t / 0.25, 0, 1) * np.clip((seconds - t) / 1.2, 0, 1) ** 1.5

    def swell(tt):
        return np.clip((seconds - tt) / 1.5, 0, 1)

    cheer = crowd(rng, seconds, swell)
    out = normalize(claps) * env + 0.35 * normalize(cheer) * env
    return normalize(out, 0.85)


SOUNDS = {
    "roll.wav": roll_sound,
    "kick.wav": kick_sound,
    "rodwall.wav": rodwall_sound,
    "ballwall.wav": ballwall_sound,
    "score1.wav": score1_sound,
    "score2.wav": score2_sound,
    "applause.wav": applause_sound,
}


# ------------------------------------------------------------------ music

BPM = 112
BEAT = 60.0 / BPM


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


class Track:
    """A stereo buffer that wraps around: note tails that run past the end
    sound again at the start, so the piece loops without a seam."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = np.zeros((self.n, 2))

    def add(self, start, signal, pan=0.0, gain=1.0):
        s = int(round(start * RATE))
        idx = (s + np.arange(len(signal))) % self.n
        left = math.cos((pan + 1) * math.pi / 4) * gain
        right = math.sin((pan + 1) * math.pi / 4) * gain
        np.add.at(self.buf[:, 0], idx, signal * left)
        np.add.at(self.buf[:, 1], idx, signal * right)


def env_adsr(n, a, d, s, r, hold):
    t = np.arange(n) / RATE
    env = np.where(t < a, t / max(a, 1e-6), np.where(t < a + d, 1 - (1 - s) * (t - a) / d, s))
    rel = np.clip((t - hold) / r, 0, 1)
    return env * (1 - rel)


def pluck(freq, dur, bright=1.0):
    n = int((dur + 0.4) * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for h in range(1, 7):
        out += (1.0 / h) * np.sin(2 * math.pi * freq * h * t) * np.exp(-t * (3 + 2.5 * h / bright))
    return out * env_adsr(n, 0.004, 0.1, 0.6, 0.15, dur)


def bass_note(freq, dur):
    n = int((dur + 0.15) * RATE)
    t = np.arange(n) / RATE
    sub = np.sin(2 * math.pi * freq * t)
    saw = sum(np.sin(2 * math.pi * freq * h * t) / h * np.exp(-t * 6 * h) for h in range(2, 6))
    return (sub + 0.5 * saw) * env_adsr(n, 0.005, 0.08, 0.75, 0.08, dur)


def pad_chord(freqs, dur):
    n = int((dur + 0.8) * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for f in freqs:
        for detune in (-0.004, 0.0, 0.004):
            ff = f * (1 + detune)
            out += sum(np.sin(2 * math.pi * ff * h * t + h) / (h * h) for h in range(1, 5))
    return out * env_adsr(n, 0.35, 0.5, 0.7, 0.7, dur) / (3 * len(freqs))


def bell(freq, dur):
    n = int((dur + 1.0) * RATE)
    t = np.arange(n) / RATE
    mod = np.sin(2 * math.pi * freq * 3.5 * t) * 1.8 * np.exp(-t * 4)
    return np.sin(2 * math.pi * freq * t + mod) * np.exp(-t * 2.8) * env_adsr(n, 0.003, 0.05, 1.0, 0.5, dur + 0.5)


def kick_drum():
    n = int(0.35 * RATE)
    t = np.arange(n) / RATE
    f = 45 + 90 * np.exp(-t * 30)
    phase = 2 * math.pi * np.cumsum(f) / RATE
    return np.sin(phase) * np.exp(-t * 9)


def snare_drum(rng):
    n = int(0.25 * RATE)
    t = np.arange(n) / RATE
    noise = bandpass(rng.standard_normal(n), 1200, 7000) * np.exp(-t * 18)
    tone = np.sin(2 * math.pi * 190 * t) * np.exp(-t * 25)
    return normalize(noise) * 0.8 + tone * 0.5


def hat(rng, open_=False):
    n = int((0.2 if open_ else 0.05) * RATE)
    t = np.arange(n) / RATE
    return normalize(bandpass(rng.standard_normal(n), 6000, 14000)) * np.exp(-t * (14 if open_ else 70))


# Chords (MIDI roots and chord tones) of a bright, easy-going progression in D major.
PROGRESSIONS = [
    [(50, [62, 66, 69, 73]), (47, [59, 62, 66, 69]), (43, [62, 67, 71, 74]), (45, [61, 64, 69, 73])],
    [(43, [59, 62, 67, 71]), (45, [61, 64, 69, 73]), (42, [61, 66, 69, 73]), (47, [59, 62, 66, 71])],
]
SCALE = [62, 64, 66, 67, 69, 71, 73, 74, 76, 78, 79, 81]


def melody_for(rng, chord_tones, bars_seed):
    local = np.random.default_rng(bars_seed)
    notes = []
    pattern = local.choice([0, 1, 2])
    rhythm = [[0, 1, 1.5, 2.5, 3], [0, 0.5, 1.5, 2, 3], [0, 1.5, 2, 2.5, 3.5]][pattern]
    for k, beat in enumerate(rhythm):
        if k == 0:
            m = chord_tones[local.integers(len(chord_tones))] + 12
        else:
            m = SCALE[local.integers(len(SCALE))] + 12
        dur = (rhythm[k + 1] - beat) if k + 1 < len(rhythm) else 4 - beat
        notes.append((beat, m, dur * BEAT))
    return notes


def music(seconds_target, rng):
    bar = 4 * BEAT
    bars = max(8, int(round(seconds_target / bar / 8)) * 8)
    total = bars * bar
    tr = Track(total)
    kick, snare = kick_drum(), snare_drum(rng)
    hats = [hat(rng), hat(rng, True)]
    # Sections: intro (pads and bass), A (with drums and melody), B (second
    # progression), A again, breakdown; the last bar leads back into the first.
    # Sections of eight bars: intro, A, B, A, B, breakdown; the breakdown
    # leads back into the intro when the piece loops.
    order = [0, 1, 2, 3, 2, 4]
    for b in range(bars):
        section = order[(b // 8) % len(order)]
        prog = PROGRESSIONS[1 if section in (2,) else 0]
        root, tones = prog[b % 4]
        start = b * bar
        tr.add(start, pad_chord([midi_freq(m) for m in tones], bar), pan=0.0, gain=0.22)
        drums = section in (1, 2, 3)
        # Bass: root on the beat with a syncopated push.
        for beat, off, dur in ((0, 0, 0.9), (1.5, 0, 0.4), (2, 0, 0.9), (3.5, 7, 0.4)):
            tr.add(start + beat * BEAT, bass_note(midi_freq(root - 12 + off), dur * BEAT), pan=0.0,
                   gain=0.32 if section != 0 else 0.22)
        # Arpeggio of plucks, panned from side to side.
        for k in range(8):
            m = tones[[0, 1, 2, 3, 2, 1, 2, 3][k]] + (12 if section in (2, 3) and k % 4 == 3 else 0)
            tr.add(start + k * 0.5 * BEAT, pluck(midi_freq(m), 0.45 * BEAT), pan=-0.5 + k / 7.0,
                   gain=0.12 if section != 4 else 0.08)
        if drums:
            for beat in (0, 1, 2, 3):
                tr.add(start + beat * BEAT, kick, gain=0.55 if beat in (0, 2) else 0.35)
            for beat in (1, 3):
                tr.add(start + beat * BEAT, snare, gain=0.28, pan=0.1)
            for k in range(8):
                tr.add(start + k * 0.5 * BEAT, hats[1 if k == 7 else 0], gain=0.07 if k % 2 else 0.1,
                       pan=0.35)
        elif section == 4:
            tr.add(start, kick, gain=0.4)
        if section in (1, 3) or (section == 2 and b % 2 == 0):
            for beat, m, dur in melody_for(rng, tones, 1000 + (b % 8)):
                tr.add(start + beat * BEAT, bell(midi_freq(m), dur), pan=0.2, gain=0.16)
    out = tr.buf
    # A little room: a circular echo keeps the loop seamless.
    echo = np.roll(out[:, ::-1], int(0.28 * RATE), axis=0) * 0.18
    out = out + echo
    return normalize(out, 0.85), total


def write_music(path, seconds, rng):
    samples, _ = music(seconds, rng)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        write_wav(wav, samples.reshape(-1), channels=2)
        subprocess.run(["oggenc", "-Q", "-q", "4", "-o", path, wav], check=True)


def main():
    args = sys.argv[1:]
    quick = "--quick-music" in args
    args = [a for a in args if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "resources")
    sounds = os.path.join(root, "sounds")
    os.makedirs(sounds, exist_ok=True)
    for k, (name, make) in enumerate(SOUNDS.items()):
        write_wav(os.path.join(sounds, name), make(np.random.default_rng(100 + k)))
    precalc = os.path.join(root, "precalc")
    os.makedirs(precalc, exist_ok=True)
    write_music(os.path.join(precalc, "precalc.dat"), 10.0 if quick else 100.0, np.random.default_rng(7))
    return 0


if __name__ == "__main__":
    sys.exit(main())
