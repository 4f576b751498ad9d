// A compact hand notation for the rules tests, checkable by eye:
//   "123m 456m 789m 111s 5p +5p"
// digits then a suit letter: m characters, s bamboo, p dots, z honours
// (1z..7z: east, south, west, north, red, green, white); "+5p" is the tested
// tile. Declared melds are written kind:tile, for instance "peng:2p",
// "gang:5m" (exposed kong), "angang:5m" (concealed kong), "left:1s",
// "center:2s", "right:3s", "ones:1m", "nines:9m", "wind:1z", "dragon:5z".
// Print writes a hand back in the same notation, for failure messages and the
// benchmark's labels.
#pragma once

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/gamelogic.h"

namespace hand {

inline BYTE SuitNibble(char suit) {
  switch (suit) {
    // clang-format off
    case 'm': return 0x00;
    case 's': return 0x10;
    case 'p': return 0x20;
    case 'z': return 0x30;
    default: throw std::invalid_argument(std::string("bad suit ") + suit);
  }
  // clang-format on
}

// One tile: "5p" is 0x25.
inline BYTE Tile(const std::string& text) {
  if (text.size() != 2) throw std::invalid_argument("bad tile " + text);
  return static_cast<BYTE>(SuitNibble(text[1]) | (text[0] - '0'));
}

// A run of tiles in one group: "123m" is 0x01, 0x02, 0x03.
inline std::vector<BYTE> Tiles(const std::string& group) {
  std::vector<BYTE> tiles;
  if (group.empty()) return tiles;
  BYTE suit = SuitNibble(group.back());
  for (size_t i = 0; i + 1 < group.size(); ++i) tiles.push_back(static_cast<BYTE>(suit | (group[i] - '0')));
  return tiles;
}

inline WORD KindByName(const std::string& name) {
  if (name == "left") return ACT_LEFT;
  if (name == "center") return ACT_CENTER;
  if (name == "right") return ACT_RIGHT;
  if (name == "peng") return ACT_PENG;
  if (name == "gang" || name == "angang") return ACT_GANG;
  if (name == "ones") return ACT_ONES_GANG;
  if (name == "nines") return ACT_NINES_GANG;
  if (name == "wind") return ACT_WIND_GANG;
  if (name == "dragon") return ACT_DRAGON_GANG;
  throw std::invalid_argument("bad meld " + name);
}

inline CWeaveCard Meld(WORD wKind, BYTE cbCenter, BYTE cbPublic) {
  CWeaveCard weave;
  weave.m_WeaveItem.wWeaveKind = wKind;
  weave.m_WeaveItem.cbCenterCard = cbCenter;
  weave.m_WeaveItem.cbPublicCard = cbPublic;
  return weave;
}

struct Hand {
  BYTE cbCardIndex[34] = {};         // the hand without the tested tile
  BYTE cbCurrentCard = 0;            // the tested tile, 0 for none
  std::vector<CWeaveCard> vecWeave;  // declared melds in order
  std::vector<BYTE> tiles;           // the hand's tiles as written

  int Count() const {
    int n = 0;
    for (BYTE c : cbCardIndex) n += c;
    return n;
  }
};

inline Hand Parse(const std::string& text) {
  Hand h;
  CGameLogic logic;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string token = text.substr(pos, end - pos);
    pos = end + 1;
    if (token.empty()) continue;
    size_t colon = token.find(':');
    if (colon != std::string::npos) {
      std::string name = token.substr(0, colon);
      BYTE cbPublic = name == "angang" ? 0 : 1;
      h.vecWeave.push_back(Meld(KindByName(name), Tile(token.substr(colon + 1)), cbPublic));
    } else if (token[0] == '+') {
      h.cbCurrentCard = Tile(token.substr(1));
    } else {
      for (BYTE tile : Tiles(token)) {
        h.tiles.push_back(tile);
        ++h.cbCardIndex[logic.SwitchToCardIndex(tile)];
      }
    }
  }
  return h;
}

// The name of one tile: 0x25 is "5p".
inline std::string TileName(BYTE cbTile) {
  static const char kSuits[] = "mspz";
  return std::string(1, static_cast<char>('0' + (cbTile & 0x0F))) + kSuits[(cbTile >> 4) & 3];
}

// A declared meld as Parse reads it: "peng:2p", "angang:5m".
inline std::string MeldName(const CWeaveCard& weave) {
  const tagWeaveItem& item = weave.m_WeaveItem;
  std::string kind;
  switch (item.wWeaveKind) {
    // clang-format off
    case ACT_LEFT: kind = "left"; break;
    case ACT_CENTER: kind = "center"; break;
    case ACT_RIGHT: kind = "right"; break;
    case ACT_PENG: kind = "peng"; break;
    case ACT_GANG: kind = item.cbPublicCard == 0 ? "angang" : "gang"; break;
    case ACT_ONES_GANG: kind = "ones"; break;
    case ACT_NINES_GANG: kind = "nines"; break;
    case ACT_WIND_GANG: kind = "wind"; break;
    case ACT_DRAGON_GANG: kind = "dragon"; break;
    default: kind = "kind" + std::to_string(item.wWeaveKind); break;
  }
  // clang-format on
  return kind + ":" + TileName(item.cbCenterCard);
}

// A hand in the notation: the tiles by suit in value order, the declared
// melds, then the tested tile ("+5p") when there is one.
inline std::string Print(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeave = {},
                         BYTE cbCurrentCard = 0) {
  std::vector<std::string> groups;
  for (int suit = 0; suit < 4; ++suit) {
    std::string group;
    for (int value = 0; value < (suit == 3 ? 7 : 9); ++value) {
      group += std::string(cbCardIndex[suit * 9 + value], static_cast<char>('1' + value));
    }
    if (!group.empty()) groups.push_back(group + "mspz"[suit]);
  }
  for (const CWeaveCard& weave : vecWeave) groups.push_back(MeldName(weave));
  if (cbCurrentCard != 0) groups.push_back("+" + TileName(cbCurrentCard));
  std::string text;
  for (const std::string& group : groups) text += (text.empty() ? "" : " ") + group;
  return text;
}

inline std::string Print(const Hand& h) { return Print(h.cbCardIndex, h.vecWeave, h.cbCurrentCard); }

// A kind among the nWidth from nFirst (a kind past the honours is drawn from
// all 34) of which the counts hold fewer than four. Hands dealt from a few
// neighbouring kinds decompose in many ways.
inline int NearbyKind(std::mt19937& rng, int nFirst, int nWidth, const BYTE counts[34]) {
  for (;;) {
    int index = nFirst + std::uniform_int_distribution<int>(0, nWidth - 1)(rng);
    if (index > 33) index = std::uniform_int_distribution<int>(0, 33)(rng);
    if (counts[index] < 4) return index;
  }
}

}  // namespace hand
