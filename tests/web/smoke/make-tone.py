#!/usr/bin/env python3
"""Writes the smoke test's tone: one second of a 440 Hz sine at half scale, mono, 44100 Hz, as a
16-bit WAV file that the build then encodes to Ogg Vorbis (smoke.cpp checks what it decodes)."""
import math
import struct
import sys
import wave

RATE = 44100
SAMPLES = 44100
HZ = 440
LEVEL = 0.5

def main() -> None:
    if len(sys.argv) != 2:
        sys.exit("usage: make-tone.py OUT.wav")
    frames = b"".join(
        struct.pack("<h", round(LEVEL * 32767 * math.sin(2 * math.pi * HZ * i / RATE)))
        for i in range(SAMPLES)
    )
    with wave.open(sys.argv[1], "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)

if __name__ == "__main__":
    main()
