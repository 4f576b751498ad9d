#!/usr/bin/env python3
"""Writes the seed corpus of the game dialog's fuzz entry: one valid record of
every kind the dialog takes, each as a one-message input in an ordinary room,
and one input that plays a short hand. Run it from anywhere; it rewrites the
corpus folder beside it."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

GAME, SCENE = 0, 1
ORDINARY = 0x01  # an ordinary room, the client at chair 0

HAND13 = bytes([0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14])


def message(kind, code, payload):
    return struct.pack("<BHH", kind, code, len(payload)) + payload


def game_start():
    return struct.pack("<HHHH", 0x0304, 0, 0, 0) + HAND13 + bytes([0x15]) + bytes(2)


def game_end():
    body = struct.pack("<ii", 10, -10) + struct.pack("<HBB", 0xFFFF, 0, 0)
    body += struct.pack("<ii", 0, 0) + struct.pack("<II", 0, 0) + struct.pack("<ii", 0, 0)
    body += bytes([13, 13]) + HAND13 + bytes(1) + HAND13 + bytes(1) + bytes([0x31, 0])
    body += struct.pack("<ii", 0, 0) * 3 + bytes([0x11, 0x12]) + bytes(50)
    return body


def look_ting():
    entry = bytes([0x11, 0, 2, 0x21, 0x24, 0, 0, 3, 2, 0, 0])
    return struct.pack("<i", 1) + entry + bytes(11 * 4) + bytes(1)


def free_scene():
    return struct.pack("<iHHIBBH", 100, 0, 0, 0, 0, 0, 0)


def play_scene():
    body = struct.pack("<iHHHBBH", 100, 0x0304, 0, 0, 0, 0, 0)
    body += bytes([0, 0, 109, 0, 0, 0]) + struct.pack("<II", 0, 0)
    body += struct.pack("<HB", 0xFFFF, 0) + bytes([1, 0]) + bytes([0x21]) + bytes(54) + bytes(55)
    body += bytes([14]) + HAND13 + bytes([0x15]) + bytes([0x15, 0])
    weave = struct.pack("<HBBH", 0x08, 0x31, 1, 1) + bytes([0, 0, 0, 0])
    body += bytes([1, 0]) + weave + bytes(10 * 3) + bytes(10 * 4) + bytes(2) + struct.pack("<I", 0) + bytes(24)
    return body


RECORDS = {
    "game_start": (GAME, 100, game_start()),
    "out_card": (GAME, 101, struct.pack("<HBB", 1, 0x21, 0)),
    "send_card": (GAME, 102, struct.pack("<BBHHBB", 0x22, 0, 0x0010, 0, 0, 0)),
    "listen_card": (GAME, 103, struct.pack("<H", 1) + bytes(576)),
    "operate_notify": (GAME, 104, struct.pack("<HHB", 0, 0x0008, 0x21) + bytes(3)),
    "operate_result": (GAME, 105, struct.pack("<HHHBB", 1, 0, 0x0008, 0x21, 0)),
    "game_end": (GAME, 106, game_end()),
    "trustee": (GAME, 107, struct.pack("<BBH", 1, 0, 1)),
    "ignored_108": (GAME, 108, bytes(3)),
    "remove_card": (GAME, 109, struct.pack("<HBB", 0, 0x01, 0)),
    "banker_user": (GAME, 110, struct.pack("<H", 1)),
    "user_value": (GAME, 111, struct.pack("<HH", 1, 7)),
    "ignored_112": (GAME, 112, bytes(5)),
    "ignored_113": (GAME, 113, b""),
    "ignored_114": (GAME, 114, bytes(8)),
    "look_ting": (GAME, 115, look_ting()),
    "scene_free": (SCENE, 0, free_scene()),
    "scene_play": (SCENE, 101, play_scene()),
}

SIZES = {100: 24, 101: 4, 102: 8, 103: 578, 104: 8, 105: 8, 106: 144, 107: 4, 109: 4, 110: 2, 111: 4,
         114: 8, 115: 60}


def main():
    os.makedirs(CORPUS, exist_ok=True)
    for name, (kind, code, payload) in RECORDS.items():
        if kind == GAME and code in SIZES:
            assert len(payload) == SIZES[code], (name, len(payload))
    assert len(free_scene()) == 16 and len(play_scene()) == 272
    for name, (kind, code, payload) in RECORDS.items():
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(bytes([ORDINARY]) + message(kind, code, payload))
    hand = [RECORDS[n] for n in ("scene_free", "game_start", "send_card", "out_card", "operate_notify",
                                  "operate_result", "look_ting", "game_end")]
    with open(os.path.join(CORPUS, "hand"), "wb") as f:
        f.write(bytes([ORDINARY]) + b"".join(message(*m) for m in hand))


if __name__ == "__main__":
    main()
