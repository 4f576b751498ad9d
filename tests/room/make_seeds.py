#!/usr/bin/env python3
"""Writes the seed corpus of the room-link fuzz entry (roomlink_fuzz.cpp).

A seed is the fuzz input: chunks, each a length byte (the chunk holds that
many bytes plus one) followed by that part of the room's byte stream.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def frame(main, sub, payload=b""):
    return struct.pack("<HHH", 6 + len(payload), main, sub) + payload


def user(chair, name, lookon=0):
    record = struct.pack("<II32sBBHHHi", chair + 1, chair + 1001, name, 1, 2, 0, 0, chair, 1000)
    return struct.pack("<HBB", chair, lookon, 0) + record


def attribute(cell):
    return (struct.pack("<HHHHI", 1, 1, 1, 2, 0) + bytes(32) + b"\0" + b"Hall".ljust(32, b"\0") + bytes(3) +
            struct.pack("<I", 35) + bytes(16) + struct.pack("<iII", cell, 0, 3))


def chunks(stream, size):
    out = b""
    for i in range(0, len(stream), size):
        part = stream[i:i + size]
        out += bytes([len(part) - 1]) + part
    return out


SESSION = (frame(1, 1, attribute(100)) + frame(1, 2, struct.pack("<HBBB3x", 0, 0, 1, 1)) +
           frame(1, 3, user(0, b"Me")) + frame(1, 3, user(1, b"Her")) + frame(1, 6) +
           frame(1, 7, b"\0" + bytes(16)) + frame(100, 100, bytes(24)) + frame(100, 685, bytes(80)) +
           frame(1, 5, struct.pack("<HBBi", 0, 3, 0, 1000)) + frame(1, 8, b"hi") + frame(1, 4, user(1, b"Her")))

SEEDS = {
    "session_whole": chunks(SESSION, 256),
    "session_split": chunks(SESSION, 7),
    "too_long": chunks(struct.pack("<HHH", 16385, 100, 100) + bytes(20), 256),
    "unknown_kind": chunks(frame(100, 1, b"x") + frame(1, 55), 256),
    "truncated": chunks(frame(100, 1, b"x") + struct.pack("<HHH", 40, 100, 101) + b"abc", 256),
    "bad_chair": chunks(frame(1, 3, user(5, b"X")), 256),
    # A chat line, one with a name that fills its field and a long text of
    # bytes that are no GBK, one that ends on a lead byte.
    "chat_lines": chunks(frame(1, 9, struct.pack("<HH32s", 1, 0, b"Her") + b"\xc4\xe3\xba\xc3") +
                         frame(1, 9, struct.pack("<HH", 1, 0) + b"A" * 32 + b"\xff\x80" * 200) +
                         frame(1, 9, struct.pack("<HH32s", 7, 0, b"") + b"ok\xc4"), 256),
}

for name, data in SEEDS.items():
    with open(os.path.join(HERE, "corpus", name), "wb") as f:
        f.write(data)
