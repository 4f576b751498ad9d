#!/usr/bin/env python3
"""Writes the seed corpus of the game dialog's fuzz entry: one valid record of
every kind the dialog takes, each as a one-message input in an ordinary room,
one input that plays a short hand, every match message as a one-message input
in a match room of kind 35, and one input that runs a short tournament. Run it
from anywhere; it rewrites the corpus folder beside it."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

GAME, SCENE, WINDOW = 0, 1, 2
ORDINARY = 0x01  # an ordinary room, the client at chair 0
MATCH = 0x12  # a match room of room type 9 and match kind 35, the client at chair 0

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


def s_play(banker=0, current=0, action_card=0, mask=0, listen=(0, 0), left=80, trustee=(0, 0), out_user=0xFFFF,
           out_card=0, discards=([], []), discard_counts=None, tiles=HAND13 + bytes([0x15]), card_count=None,
           send=0x15, weaves=([], []), weave_counts=None, dice=0x0304):
    """A play scene; the counts default to the lists' lengths, so that a seed can claim more than it holds."""
    discard_counts = discard_counts or [len(d) for d in discards]
    weave_counts = weave_counts or [len(w) for w in weaves]
    body = struct.pack("<iHHHBBH", 100, dice, banker, current, action_card, 0, mask)
    body += bytes(listen) + bytes([left]) + bytes(trustee) + bytes(1) + struct.pack("<II", 0, 0)
    body += struct.pack("<HB", out_user, out_card) + bytes(discard_counts)
    for d in discards:
        body += bytes(d) + bytes(55 - len(d))
    body += bytes([len(tiles) if card_count is None else card_count]) + bytes(tiles) + bytes(14 - len(tiles))
    body += bytes([send, 0]) + bytes(weave_counts)
    for w in weaves:
        for kind, centre, public, provider in w:
            body += struct.pack("<HBBH", kind, centre, public, provider) + bytes(4)
        body += bytes(10 * (4 - len(w)))
    return (SCENE, 101, body + bytes(2) + struct.pack("<I", 0) + bytes(24))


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

def match_info(round_, counter2, phase, line1, line2):
    body = struct.pack("<iiiiiii", round_, 4, counter2, 8, 5, 16, phase) + bytes(8)
    return body + line1.encode("gbk").ljust(64, b"\0") + line2.encode("gbk").ljust(32, b"\0")


def match_rows(first, count):
    return b"".join(struct.pack("<ii", i, 1000 - i) + ("P%d" % i).encode().ljust(32, b"\0")
                    for i in range(first, first + count))


# The match messages, each valid for its size rule.
MATCH_RECORDS = {
    "match_score": (GAME, 120, struct.pack("<iii", 20, 900, 1100)),
    "match_out_score": (GAME, 121, struct.pack("<i", 500)),
    "match_playing": (GAME, 654, b""),
    "match_promote": (GAME, 680, struct.pack("<i", 2)),
    "match_round_over": (GAME, 681, struct.pack("<i", 3)),
    "match_info": (GAME, 682, match_info(1, 1, 1, "初赛第1轮", "祝您好运")),
    "match_award": (GAME, 683, struct.pack("<iiIIiii", 1, 8000, 31, 150, 1, 2, 50)),
    "match_list_begin": (GAME, 684, b""),
    "match_list": (GAME, 685, match_rows(1, 12)),
    "match_list_end": (GAME, 686, b""),
    "match_rank": (GAME, 687, struct.pack("<i", 40)),
    "match_wait_tables": (GAME, 688, struct.pack("<i", 1)),
    "match_689": (GAME, 689, b""),
    "match_690": (GAME, 690, b""),
}

MATCH_SIZES = {120: 12, 121: 4, 680: 4, 681: 4, 682: 132, 683: 28, 687: 4, 688: 4}

SIZES = {100: 24, 101: 4, 102: 8, 103: 578, 104: 8, 105: 8, 106: 144, 107: 4, 109: 4, 110: 2, 111: 4,
         114: 8, 115: 60}


# The dialog's window messages, as the fuzz entry numbers them.
IDM = {"start": 0, "out_card": 1, "trustee": 2, "diaoyu": 3, "listen_card": 4, "card_operate": 5,
       "dice_finish": 6, "deal_finish": 7, "guess_baopai": 8, "query_ting": 9}

ACT_NULL = 0
ACT_LEFT, ACT_CENTER, ACT_RIGHT, ACT_PENG, ACT_GANG, ACT_LISTEN, ACT_CHI_HU = 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40
ACT_ONES, ACT_NINES, ACT_WINDS, ACT_DRAGONS = 0x80, 0x100, 0x200, 0x400
ACT_GANG_SPECIAL, ACT_LB, ACT_BZB, ACT_QIANG = 0x1000, 0x2000, 0x4000, 0x8000


def g_start(dice, banker, current, mask, tiles):
    tiles = bytes(tiles) + bytes(14 - len(tiles))
    return (GAME, 100, struct.pack("<HHHH", dice, banker, current, mask) + tiles + bytes(2))


def g_out(chair, tile):
    return (GAME, 101, struct.pack("<HBB", chair, tile, 0))


def g_send(tile, mask, current, fen=0, tail=0):
    return (GAME, 102, struct.pack("<BBHHBB", tile, 0, mask, current, fen, tail))


def g_listen(chair):
    return (GAME, 103, struct.pack("<H", chair) + bytes(576))


def g_notify(timer_user, mask, tile):
    return (GAME, 104, struct.pack("<HHB", timer_user, mask, tile) + bytes(3))


def g_result(user, provider, code, tile):
    return (GAME, 105, struct.pack("<HHHBB", user, provider, code, tile, 0))


def g_trustee(on, chair):
    return (GAME, 107, struct.pack("<BBH", on, 0, chair))


def g_remove(chair, tile):
    return (GAME, 109, struct.pack("<HBB", chair, tile, 0))


def g_end(provider, hu_card, chi_hu, kinds, scores, counts, hands, last=(0, 0)):
    body = struct.pack("<ii", 1, -1) + struct.pack("<HBB", provider, hu_card, 0)
    body += struct.pack("<ii", *chi_hu) + struct.pack("<II", *kinds) + struct.pack("<ii", *scores)
    body += bytes(counts)
    for hand in hands:
        body += bytes(hand) + bytes(14 - len(hand))
    body += bytes([0x31, 0]) + struct.pack("<ii", 2, -2) + struct.pack("<ii", 0, 0) + struct.pack("<ii", *scores)
    body += bytes(last) + bytes(50)
    return (GAME, 106, body)


def g_look_ting(count, entries):
    data = b"".join(bytes(e) for e in entries)
    return (GAME, 115, struct.pack("<i", count) + data + bytes(55 - len(data)) + bytes(1))


def window(name, wparam=0, lparam=0):
    return (WINDOW, IDM[name], struct.pack("<II", wparam, lparam))


BANKER_HAND = [0x01, 0x01, 0x01, 0x09, 0x11, 0x12, 0x21, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37]
LISTEN_HAND = [0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x11, 0x11, 0x15, 0x29]

# Whole hands that reach the handlers' bodies: the deal, draws from both ends,
# discards both ways, every claim and kong kind on both seats, the ready hand,
# trusteeship, the automatic win and the three ways a hand ends; and the bad
# input each handler must refuse or cut.
HANDS = {
    "hand_claims": [
        RECORDS["scene_free"], g_start(0x0304, 0, 0, ACT_GANG_SPECIAL | ACT_WINDS, BANKER_HAND),
        window("dice_finish"), window("deal_finish"), window("out_card", 0x09, 1), g_out(0, 0x09),
        g_send(0x27, 0, 1), g_out(1, 0x11), g_notify(0, ACT_LEFT | ACT_PENG | ACT_GANG, 0x11),
        window("card_operate", ACT_NULL, 0x11), g_result(1, 1, ACT_PENG, 0x27), g_out(1, 0x01),
        g_notify(0, ACT_GANG | ACT_QIANG | ACT_PENG, 0x01), g_result(0, 1, ACT_GANG, 0x01),
        g_send(0x13, ACT_ONES, 0, 0, 1), g_result(0, 0, ACT_WINDS, 0x31), g_result(0, 0, ACT_DRAGONS, 0x35),
        g_result(0, 1, ACT_RIGHT, 0x13), g_result(1, 1, ACT_GANG, 0x27), g_result(1, 1, ACT_GANG, 0x05),
        g_result(1, 1, ACT_NINES, 0x09), g_result(1, 1, ACT_NINES, 0x29), g_result(1, 0, ACT_CENTER, 0x15),
        g_result(1, 0, ACT_PENG, 0x16), g_trustee(1, 0), g_notify(0, ACT_CHI_HU, 0x22), window("trustee", 0),
        g_listen(1), g_send(0, 0, 1, 1), g_send(0x19, ACT_BZB, 0),
        g_end(1, 0x22, (1, 0), (0x10, 0), (8, -8), (11, 5), [BANKER_HAND[:11], [0x16] * 5]),
    ],
    "hand_listening": [
        g_start(0x0606, 1, 1, ACT_LISTEN, LISTEN_HAND[:13]), window("dice_finish"), window("deal_finish"),
        g_out(1, 0x29), g_send(0x29, ACT_LISTEN, 0), window("listen_card"), g_listen(0),
        window("out_card", 0x15, 1), window("out_card", 0x29, 1), window("query_ting"),
        g_look_ting(2, [[0x15, 0, 2, 0x12, 0x15, 0, 0, 3, 2, 0, 0], [0x29, 0, 1, 0x15, 0, 0, 0, 3, 0, 0, 0]]),
        g_out(0, 0x29), g_send(0x16, ACT_CHI_HU, 0), window("out_card", 0x16, 1), window("out_card", 0x15, 1),
        window("card_operate", ACT_CHI_HU, 0), window("diaoyu", 5), window("guess_baopai", 2),
        g_end(0, 0x16, (1, 0), (0x100, 0), (10, -10), (14, 13), [LISTEN_HAND, LISTEN_HAND[:13]]),
    ],
    "hand_drawn": [
        g_start(0x0102, 0, 0, 0, BANKER_HAND), window("dice_finish"), window("deal_finish"),
        g_send(0x22, 0, 0, 1), g_out(0, 0x22), g_send(0x23, 0, 1, 1), g_notify(1, ACT_NULL, 0),
        g_end(0xFFFF, 0, (0, 0), (0, 0), (0, 0), (13, 13), [BANKER_HAND[:13], LISTEN_HAND[:13]], (0x22, 0x23)),
    ],
    # Tables entered mid-hand: the own turn with melds on both seats, a
    # discard awaiting claims with an offer, a ready hand on her turn; each
    # played on for a few messages.
    "scene_play_tables": [
        s_play(weaves=([(0x08, 0x35, 1, 1)], [(0x01, 0x23, 1, 0)]), discards=([0x31, 0x09], [0x33]),
               tiles=[0x01, 0x02, 0x03, 0x19, 0x05, 0x06, 0x07, 0x12, 0x13, 0x14, 0x27], send=0x19,
               trustee=(0, 1)),
        window("out_card", 0x19, 1), g_out(0, 0x19), g_send(0x22, 0, 1),
        s_play(banker=1, current=0xFFFF, action_card=0x21, mask=0x08, out_user=1, out_card=0x21, left=110,
               tiles=[0x21, 0x21, 0x04, 0x05, 0x06, 0x15, 0x16, 0x17, 0x33, 0x34], send=0,
               weaves=([(0x10, 0x26, 0, 0)], [])),
        window("card_operate", ACT_PENG, 0x21), g_result(0, 1, ACT_PENG, 0x21),
        s_play(banker=1, current=1, listen=(1, 0), left=60, send=0, tiles=HAND13, mask=0x40, action_card=0,
               discards=([0x29, 0x19], [0x11])),
        g_send(0x35, ACT_CHI_HU, 0),
    ],
    # Play scenes that describe no table, each refused whole.
    "scene_play_bad": [
        s_play(card_count=15), s_play(card_count=0), s_play(card_count=255),
        s_play(discards=([0x01] * 55, []), discard_counts=[56, 0]),
        s_play(discards=([], [0x02]), discard_counts=[0, 255]),
        s_play(weaves=([(0x08, 0x35, 1, 1)], []), weave_counts=[5, 0]),
        s_play(weaves=([], [(0x08, 0x35, 1, 1)]), weave_counts=[0, 255]),
        s_play(send=0x37), s_play(tiles=HAND13 + bytes([0x3A])), s_play(discards=([0x0A], [])),
        s_play(current=2), s_play(banker=0xFFFF), s_play(out_user=3, out_card=0x11), s_play(out_card=0x40),
        s_play(action_card=0xFF, mask=0x08), s_play(left=137), s_play(left=255), s_play(dice=0x0107), s_play(dice=0),
        s_play(weaves=([(0x01, 0x31, 1, 0)], [])), s_play(weaves=([(0x08, 0x38, 1, 0)], [])),
        s_play(weaves=([(0x08, 0x11, 1, 9)], [])), s_play(weaves=([(0x0800, 0x11, 1, 0)], [])),
        window("out_card", 0x15, 1),
    ],
    "bad_input": [
        g_start(0x0304, 0, 0, 0, BANKER_HAND), g_send(0x0A, 0, 0), g_out(0, 0x38), g_remove(0, 0xFF),
        g_remove(0, 0x29), g_send(0x21, 0, 2), g_out(2, 0x01), g_remove(2, 0x01), g_start(0x0304, 2, 0, 0, []),
        g_notify(5, ACT_PENG, 0x21), g_result(0, 3, ACT_PENG, 0x21), g_result(0, 1, ACT_PENG, 0x29),
        g_result(0, 1, 0x0800, 0x21), g_result(1, 0, ACT_PENG | ACT_QIANG, 0x21), g_result(1, 0, ACT_LEFT, 0x09),
        g_result(1, 0, ACT_LEFT, 0x35), g_result(1, 0, ACT_PENG, 0x00), g_result(1, 0, ACT_PENG, 0x21),
        g_result(1, 0, ACT_PENG, 0x22), g_result(1, 0, ACT_PENG, 0x23), g_result(1, 0, ACT_PENG, 0x24),
        g_result(1, 0, ACT_PENG, 0x25), g_listen(7), g_trustee(1, 0xFFFF),
        g_look_ting(9, [[0x01, 0, 9, 1, 2, 3, 4, 1, 1, 1, 1]] * 5), g_look_ting(-3, []),
        g_end(7, 0, (0, 0), (0, 0), (0, 0), (0, 0), [[], []]),
        g_end(0, 0x01, (1, 1), (0x100, 0x100), (5, 5), (200, 255), [BANKER_HAND, BANKER_HAND]),
        window("out_card", 0x3F, 1), window("card_operate", 0xFFFF, 0xFF),
    ],
}


def main():
    os.makedirs(CORPUS, exist_ok=True)
    for name, (kind, code, payload) in RECORDS.items():
        if kind == GAME and code in SIZES:
            assert len(payload) == SIZES[code], (name, len(payload))
    assert len(free_scene()) == 16 and len(play_scene()) == 272
    for name in ("scene_play_tables", "scene_play_bad"):
        assert all(len(p) == 272 for k, c, p in HANDS[name] if k == SCENE), name
    for name, (kind, code, payload) in RECORDS.items():
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(bytes([ORDINARY]) + message(kind, code, payload))
    hand = [RECORDS[n] for n in ("scene_free", "game_start", "send_card", "out_card", "operate_notify",
                                  "operate_result", "look_ting", "game_end")]
    with open(os.path.join(CORPUS, "hand"), "wb") as f:
        f.write(bytes([ORDINARY]) + b"".join(message(*m) for m in hand))
    for name, messages in HANDS.items():
        for kind, code, payload in messages:
            if kind == GAME and code in SIZES:
                assert len(payload) == SIZES[code], (name, code, len(payload))
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(bytes([ORDINARY]) + b"".join(message(*m) for m in messages))

    for name, (kind, code, payload) in MATCH_RECORDS.items():
        if code in MATCH_SIZES:
            assert len(payload) == MATCH_SIZES[code], (name, len(payload))
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(bytes([MATCH]) + message(kind, code, payload))
    tournament = [MATCH_RECORDS[n] for n in ("match_playing", "match_score", "match_out_score", "match_info",
                                             "match_list_begin", "match_list", "match_list", "match_list_end",
                                             "match_round_over", "match_wait_tables", "match_promote")]
    tournament += [RECORDS["game_start"], MATCH_RECORDS["match_rank"], MATCH_RECORDS["match_award"]]
    with open(os.path.join(CORPUS, "tournament"), "wb") as f:
        f.write(bytes([MATCH]) + b"".join(message(*m) for m in tournament))


if __name__ == "__main__":
    main()
