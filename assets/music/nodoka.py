#!/usr/bin/env python3
"""The title music as a Standard MIDI File, Python standard library only: a calm Sunday
afternoon in D major pentatonic, koto arpeggios under a flute, 20 bars of 4/4 at 80 BPM,
exactly 60 seconds.

--repeat N writes the piece N times: the loop is cut from the middle pass of a render, whose
start already carries the reverb tail of its own end.

usage: nodoka.py OUT.mid [--repeat N]
"""
import random
import struct
import sys

PPQ = 480
BPM = 80

# One chord per bar: (bass note, four chord tones for the koto and the pad).
D, BM7, GMAJ7, A7SUS4 = (38, [54, 57, 62, 64]), (47, [54, 57, 59, 62]), (43, [55, 59, 62, 66]), (45, [55, 57, 62, 64])
A, FSM7, EM7, ASUS4 = (45, [57, 61, 64, 69]), (42, [54, 57, 61, 64]), (40, [55, 59, 62, 64]), (45, [57, 62, 64, 69])
CHORDS = [D, BM7, GMAJ7, A7SUS4,
          D, FSM7, GMAJ7, A,
          GMAJ7, FSM7, EM7, A7SUS4,
          BM7, FSM7, GMAJ7, A,
          GMAJ7, FSM7, EM7, ASUS4]

# Melody: (note, or None for a rest; beats), every bar four beats.
MELODY = [
    [(74, 1.5), (71, .5), (69, 2)], [(66, 1), (69, 1), (71, 2)],
    [(74, 1), (76, 1), (78, 1.5), (76, .5)], [(74, 3), (None, 1)],
    [(78, 1.5), (76, .5), (74, 1), (71, 1)], [(69, 2), (66, 1), (69, 1)],
    [(71, 1), (74, 1), (71, 1), (69, 1)], [(76, 3), (None, 1)],
    [(71, 1), (74, 1), (78, 2)], [(76, 1.5), (74, .5), (73, 2)],
    [(71, 1), (67, 1), (71, 1), (74, 1)], [(76, 4)],
    [(78, 1), (81, 1), (78, 1), (76, 1)], [(73, 1.5), (76, .5), (69, 2)],
    [(71, 1), (74, 1), (78, 1), (76, 1)], [(76, 3), (None, 1)],
    [(74, 1), (71, 1), (69, 1), (71, 1)], [(69, 2), (66, 2)],
    [(67, 1), (71, 1), (74, 2)], [(69, 3), (None, 1)],
]
BARS = len(CHORDS)
assert BARS == len(MELODY) and all(sum(b for _, b in bar) == 4 for bar in MELODY)


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track(events):
    """events: list of (tick, message bytes); note-offs sort before note-ons at equal ticks."""
    events.sort(key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80))
    data, last = b"", 0
    for tick, msg in events:
        data += vlq(tick - last) + msg
        last = tick
    data += vlq(0) + b"\xFF\x2F\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def note(ev, ch, start, dur, key, vel):
    ev.append((start, bytes([0x90 | ch, key, max(1, min(127, vel))])))
    ev.append((start + dur, bytes([0x80 | ch, key, 0])))


def build(repeat):
    rng = random.Random(7)  # small, repeatable unevenness so it sounds played, not typed
    bar = 4 * PPQ
    total = bar * BARS * repeat
    meta = [(0, b"\xFF\x51\x03" + (60_000_000 // BPM).to_bytes(3, "big")),
            (0, b"\xFF\x58\x04\x04\x02\x18\x08"),
            (total, b"\xFF\x01\x03end")]  # keeps the file exactly `repeat` passes long
    # channel: (program, volume, reverb, chorus)
    setup = {0: (107, 78, 60, 10),  # koto: arpeggios
             1: (32, 70, 40, 0),    # acoustic bass
             2: (73, 82, 75, 15),   # flute: melody
             3: (89, 38, 90, 40),   # warm pad
             4: (8, 46, 90, 20)}    # celesta: a few bell notes
    per_ch = {ch: [(0, bytes([0xC0 | ch, p])), (0, bytes([0xB0 | ch, 7, v])),
                   (0, bytes([0xB0 | ch, 91, r])), (0, bytes([0xB0 | ch, 93, c]))]
              for ch, (p, v, r, c) in setup.items()}
    for rep in range(repeat):
        for b in range(BARS):
            t0 = (rep * BARS + b) * bar
            root, tones = CHORDS[b]
            for i, idx in enumerate([0, 2, 1, 3, 2, 1, 3, 2]):
                vel = 58 + (10 if i % 4 == 0 else 0) + rng.randint(-5, 5)
                note(per_ch[0], 0, t0 + i * PPQ // 2 + rng.randint(0, 12), PPQ, tones[idx] + 12, vel)
            note(per_ch[1], 1, t0, 3 * PPQ - 40, root, 70)
            note(per_ch[1], 1, t0 + 3 * PPQ, PPQ - 40, root + 7, 58)
            for k in tones:
                note(per_ch[3], 3, t0, bar - 10, k, 44)
            t = t0
            for key, beats in MELODY[b]:
                d = int(beats * PPQ)
                if key is not None:
                    note(per_ch[2], 2, t + rng.randint(0, 10), d - 30, key, 70 + rng.randint(-6, 6))
                t += d
            if b % 4 == 3:  # a bell at the end of each phrase
                note(per_ch[4], 4, t0 + 3 * PPQ, PPQ, tones[-1] + 24, 52)
    tracks = [track(meta)] + [track(per_ch[ch]) for ch in sorted(per_ch)]
    return b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ) + b"".join(tracks)


if __name__ == "__main__":
    out = sys.argv[1]
    rep = int(sys.argv[sys.argv.index("--repeat") + 1]) if "--repeat" in sys.argv else 1
    with open(out, "wb") as f:
        f.write(build(rep))
