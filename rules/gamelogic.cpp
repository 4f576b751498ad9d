#include "rules/gamelogic.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/mfc/afxdebug.h"

namespace {

constexpr BYTE kIndexCount = 34;     // tile kinds
constexpr BYTE kMaxHandCount = 14;   // tiles in a hand list
constexpr BYTE kFullSetCount = 136;  // tiles in the full set
constexpr BYTE kMaxGangOptions = 11;
constexpr BYTE kMaxKindItems = 12;  // meld candidates 14 tiles can give
constexpr BYTE kWeaveSlots = 4;     // melds in a decomposition

// Four copies of each kind, suit by suit.
const BYTE cbFullTileSet[kFullSetCount] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
    0x09, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
    0x08, 0x09, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16,
    0x17, 0x18, 0x19, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x11, 0x12, 0x13, 0x14, 0x15,
    0x16, 0x17, 0x18, 0x19, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x21, 0x22, 0x23, 0x24,
    0x25, 0x26, 0x27, 0x28, 0x29, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x21, 0x22, 0x23,
    0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x31, 0x32, 0x33, 0x34,
    0x35, 0x36, 0x37, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,
};

// Tile bytes by tile index.
constexpr BYTE kIndexCard[kIndexCount] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
    0x19, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,
};

// Names by tile index.
const char* const kCardNames[kIndexCount] = {
    "一万", "二万", "三万", "四万", "五万", "六万", "七万", "八万", "九万", "一索", "二索", "三索",
    "四索", "五索", "六索", "七索", "八索", "九索", "一同", "二同", "三同", "四同", "五同", "六同",
    "七同", "八同", "九同", "东风", "南风", "西风", "北风", "红中", "发财", "白板",
};

// Appends one option unless the record is full; options beyond the eleventh
// are dropped so that nothing is written outside the record.
void AppendGangOption(tagGangCardResult& result, WORD wKind, const BYTE cbData[4]) {
  if (result.cbCardCount >= kMaxGangOptions) return;
  std::memcpy(result.cbCardData[result.cbCardCount], cbData, 4);
  result.wGangKind[result.cbCardCount] = wKind;
  ++result.cbCardCount;
}

constexpr WORD kSequenceKinds = ACT_LEFT | ACT_CENTER | ACT_RIGHT;
constexpr WORD kTripletKinds = ACT_PENG | ACT_GANG | SPECIAL_KONG_MASK;

}  // namespace

//////////////////////////////////////////////////////////////////////////////
// Tiles and hand counts

bool CGameLogic::IsValidCard(BYTE cbCardData) {
  BYTE cbColor = cbCardData >> 4;
  BYTE cbValue = cbCardData & 0x0F;
  if (cbColor <= 2) return cbValue >= 1 && cbValue <= 9;
  if (cbColor == 3) return cbValue >= 1 && cbValue <= 7;
  return false;
}

BYTE CGameLogic::SwitchToCardIndex(BYTE cbCardData) {
  ASSERT(IsValidCard(cbCardData));
  return static_cast<BYTE>((cbCardData >> 4) * 9 + (cbCardData & 0x0F) - 1);
}

BYTE CGameLogic::SwitchToCardData(BYTE cbCardIndex) {
  ASSERT(cbCardIndex < kIndexCount);
  return static_cast<BYTE>(((cbCardIndex / 9) << 4) + (cbCardIndex % 9 + 1));
}

BYTE CGameLogic::SwitchToCardIndex(const BYTE cbCardData[], BYTE cbCardCount, BYTE cbCardIndex[34]) {
  std::memset(cbCardIndex, 0, kIndexCount);
  for (BYTE i = 0; i < cbCardCount; ++i) {
    ASSERT(IsValidCard(cbCardData[i]));
    // An invalid byte has no count of its own; it is left out.
    if (IsValidCard(cbCardData[i])) ++cbCardIndex[SwitchToCardIndex(cbCardData[i])];
  }
  return cbCardCount;
}

BYTE CGameLogic::SwitchToCardData(const BYTE cbCardIndex[34], BYTE cbCardData[14]) {
  BYTE cbPosition = 0;
  for (BYTE i = 0; i < kIndexCount; ++i) {
    for (BYTE j = 0; j < cbCardIndex[i]; ++j) {
      ASSERT(cbPosition < kMaxHandCount);
      // A count array of more than 14 tiles yields its first 14.
      if (cbPosition >= kMaxHandCount) return cbPosition;
      cbCardData[cbPosition++] = SwitchToCardData(i);
    }
  }
  return cbPosition;
}

bool CGameLogic::RemoveCard(BYTE cbCardIndex[34], BYTE cbRemoveCard) {
  ASSERT(IsValidCard(cbRemoveCard));
  if (!IsValidCard(cbRemoveCard)) return false;
  BYTE cbRemoveIndex = SwitchToCardIndex(cbRemoveCard);
  ASSERT(cbCardIndex[cbRemoveIndex] > 0);
  if (cbCardIndex[cbRemoveIndex] == 0) return false;
  --cbCardIndex[cbRemoveIndex];
  return true;
}

bool CGameLogic::RemoveCard(BYTE cbCardIndex[34], const BYTE cbRemoveCard[], BYTE cbRemoveCount) {
  for (BYTE i = 0; i < cbRemoveCount; ++i) {
    const bool bValid = IsValidCard(cbRemoveCard[i]);
    ASSERT(bValid);
    const BYTE cbRemoveIndex = bValid ? SwitchToCardIndex(cbRemoveCard[i]) : 0;
    const bool bHeld = bValid && cbCardIndex[cbRemoveIndex] > 0;
    ASSERT(!bValid || bHeld);
    if (bHeld) {
      --cbCardIndex[cbRemoveIndex];
      continue;
    }
    // Put back what this call took away.
    for (BYTE j = 0; j < i; ++j) {
      ASSERT(IsValidCard(cbRemoveCard[j]));
      ++cbCardIndex[SwitchToCardIndex(cbRemoveCard[j])];
    }
    return false;
  }
  return true;
}

bool CGameLogic::RemoveCard(BYTE cbCardData[], BYTE cbCardCount, const BYTE cbRemoveCard[], BYTE cbRemoveCount) {
  ASSERT(cbCardCount <= kMaxHandCount);
  ASSERT(cbRemoveCount <= cbCardCount);
  if (cbCardCount > kMaxHandCount) return false;

  BYTE cbTempCardData[kMaxHandCount];
  std::memcpy(cbTempCardData, cbCardData, cbCardCount);

  BYTE cbDeleteCount = 0;
  for (BYTE i = 0; i < cbRemoveCount; ++i) {
    // 0 is no tile, so a cleared position never matches again.
    if (cbRemoveCard[i] == 0) continue;
    for (BYTE j = 0; j < cbCardCount; ++j) {
      if (cbTempCardData[j] == cbRemoveCard[i]) {
        ++cbDeleteCount;
        cbTempCardData[j] = 0;
        break;
      }
    }
  }

  if (cbDeleteCount != cbRemoveCount) {
    ASSERT(FALSE);
    return false;
  }

  BYTE cbCardPos = 0;
  for (BYTE i = 0; i < cbCardCount; ++i) {
    if (cbTempCardData[i] != 0) cbCardData[cbCardPos++] = cbTempCardData[i];
  }
  return true;
}

BYTE CGameLogic::GetCardCount(const BYTE cbCardIndex[34]) {
  BYTE cbCount = 0;
  for (BYTE i = 0; i < kIndexCount; ++i) cbCount += cbCardIndex[i];
  return cbCount;
}

namespace {

// Draws all n tiles of the scratch array in a random order into the output.
// The generator is reseeded with the time in seconds on every call.
void ShuffleInto(BYTE cbCardDataTemp[], BYTE cbOut[], BYTE n) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  BYTE d = 0;
  while (d < n) {
    int pos = std::rand() % (n - d);
    cbOut[d] = cbCardDataTemp[pos];
    ++d;
    cbCardDataTemp[pos] = cbCardDataTemp[n - d];
  }
}

}  // namespace

void CGameLogic::RandCardData(BYTE cbCardData[], BYTE cbMaxCount) {
  ASSERT(cbMaxCount >= 1 && cbMaxCount <= kFullSetCount);
  // Out of range: nothing to draw from, nothing is written.
  if (cbMaxCount < 1 || cbMaxCount > kFullSetCount) return;
  BYTE cbCardDataTemp[kFullSetCount];
  std::memcpy(cbCardDataTemp, cbFullTileSet, sizeof(cbCardDataTemp));
  ShuffleInto(cbCardDataTemp, cbCardData, cbMaxCount);
}

void CGameLogic::RandCardList(BYTE cbCardData[], BYTE cbCardCount) {
  ASSERT(cbCardCount >= 1 && cbCardCount <= kMaxHandCount);
  if (cbCardCount < 1 || cbCardCount > kMaxHandCount) return;
  BYTE cbCardDataTemp[kMaxHandCount];
  std::memcpy(cbCardDataTemp, cbCardData, cbCardCount);
  ShuffleInto(cbCardDataTemp, cbCardData, cbCardCount);
}

CString CGameLogic::GetCardName(BYTE cbCardData) {
  CString strName;
  if (IsValidCard(cbCardData)) strName = kCardNames[SwitchToCardIndex(cbCardData)];
  return strName;
}

//////////////////////////////////////////////////////////////////////////////
// Melds and kong options

BYTE CGameLogic::GetWeaveCard(WORD wWeaveKind, BYTE cbCenterCard, BYTE cbCardBuffer[4]) {
  const BYTE c = cbCenterCard;
  switch (wWeaveKind) {
    case ACT_LEFT:  // the claimed tile stands second
      cbCardBuffer[0] = c + 2;
      cbCardBuffer[1] = c;
      cbCardBuffer[2] = c + 1;
      return 3;
    case ACT_CENTER:
      cbCardBuffer[0] = c - 1;
      cbCardBuffer[1] = c;
      cbCardBuffer[2] = c + 1;
      return 3;
    case ACT_RIGHT:
      cbCardBuffer[0] = c - 1;
      cbCardBuffer[1] = c;
      cbCardBuffer[2] = c - 2;
      return 3;
    case ACT_PENG:
      cbCardBuffer[0] = cbCardBuffer[1] = cbCardBuffer[2] = c;
      return 3;
    case ACT_GANG:
      cbCardBuffer[0] = cbCardBuffer[1] = cbCardBuffer[2] = cbCardBuffer[3] = c;
      return 4;
    default: {
      // A special kong lays its family; any other kind lays nothing.
      const SpecialFamily* pFamily = FindSpecialFamily(wWeaveKind);
      if (pFamily == nullptr) {
        ASSERT(FALSE);
        return 0;
      }
      for (BYTE i = 0; i < pFamily->cbCount; ++i) cbCardBuffer[i] = SwitchToCardData(pFamily->cbIndex[i]);
      return pFamily->cbCount;
    }
  }
}

WORD CGameLogic::AnalyseGangCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                                 tagGangCardResult& GangCardResult) {
  WORD wActionMask = ACT_NULL;

  // Four of a kind in the hand.
  for (BYTE i = 0; i < kIndexCount; ++i) {
    if (cbCardIndex[i] == 4) {
      BYTE cbCard = SwitchToCardData(i);
      const BYTE cbData[4] = {cbCard, cbCard, cbCard, cbCard};
      AppendGangOption(GangCardResult, ACT_GANG, cbData);
      wActionMask |= ACT_GANG;
    }
  }

  // The fourth tile of a declared triplet.
  for (const CWeaveCard& weave : vecWeaveCard) {
    const tagWeaveItem& item = weave.m_WeaveItem;
    if (item.wWeaveKind != ACT_PENG || !IsValidCard(item.cbCenterCard)) continue;
    if (cbCardIndex[SwitchToCardIndex(item.cbCenterCard)] == 1) {
      const BYTE cbData[4] = {item.cbCenterCard, 0, 0, 0};
      AppendGangOption(GangCardResult, ACT_GANG, cbData);
      wActionMask |= ACT_GANG;
    }
  }
  return wActionMask;
}

WORD CGameLogic::AnalyseGangCardWithSpecial(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                                            tagGangCardResult& GangCardResult) {
  WORD wActionMask = AnalyseGangCard(cbCardIndex, vecWeaveCard, GangCardResult);
  return wActionMask | AnalyseSpecialGang(cbCardIndex, GangCardResult);
}

WORD CGameLogic::AnalyseSpecialGang(const BYTE cbCardIndex[34], tagGangCardResult& GangCardResult) {
  WORD wActionMask = ACT_NULL;
  for (const SpecialFamily& family : kSpecialFamilies) {
    BYTE cbData[4] = {0, 0, 0, 0};
    bool bComplete = true;
    for (BYTE i = 0; i < family.cbCount; ++i) {
      if (cbCardIndex[family.cbIndex[i]] == 0) bComplete = false;
      cbData[i] = 1;
    }
    if (!bComplete) continue;
    AppendGangOption(GangCardResult, family.wKind, cbData);
    wActionMask |= ACT_GANG;
  }
  return wActionMask;
}

WORD CGameLogic::AnalyseSpecialBuGang(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                                      tagGangCardResult& GangCardResult, BYTE cbFilterCard) {
  // A filter that is no tile lets nothing through.
  const bool bFilter = cbFilterCard != 0;
  const BYTE cbFilterIndex = (bFilter && IsValidCard(cbFilterCard)) ? SwitchToCardIndex(cbFilterCard) : 0xFF;

  WORD wActionMask = ACT_NULL;
  for (const CWeaveCard& weave : vecWeaveCard) {
    const SpecialFamily* pFamily = FindSpecialFamily(weave.m_WeaveItem.wWeaveKind);
    if (pFamily == nullptr) continue;

    bool bHeld = false;
    for (BYTE i = 0; i < pFamily->cbCount; ++i) bHeld = bHeld || cbCardIndex[pFamily->cbIndex[i]] > 0;
    if (!bHeld) continue;
    wActionMask = ACT_GANG;

    for (BYTE i = 0; i < pFamily->cbCount; ++i) {
      BYTE cbIndex = pFamily->cbIndex[i];
      if (cbCardIndex[cbIndex] == 0) continue;
      if (bFilter && cbFilterIndex != cbIndex) continue;
      BYTE cbData[4] = {0, 0, 0, 0};
      cbData[i] = 1;
      AppendGangOption(GangCardResult, pFamily->wKind, cbData);
    }
  }
  return wActionMask;
}

//////////////////////////////////////////////////////////////////////////////
// Decomposition and win test

namespace {

// The tile total of a count array, a bit per held index and a bit per odd count.
struct HandShape {
  int nCardCount;
  uint64_t qwHeld;
  uint64_t qwOdd;
};

HandShape ShapeOf(const BYTE cbCardIndex[34]) {
  HandShape shape{0, 0, 0};
#if defined(__SSE2__)
  // Sixteen counts at a time: the sums of bytes, and a bit per byte that is not zero.
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cbCardIndex));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cbCardIndex + 16));
  const __m128i sums = _mm_add_epi64(_mm_sad_epu8(low, zero), _mm_sad_epu8(high, zero));
  shape.nCardCount =
      _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)) + cbCardIndex[32] + cbCardIndex[33];
  const uint32_t dwEmpty = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero))) |
                           static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero))) << 16;
  shape.qwHeld = static_cast<uint64_t>(~dwEmpty) | static_cast<uint64_t>(cbCardIndex[32] != 0) << 32 |
                 static_cast<uint64_t>(cbCardIndex[33] != 0) << 33;
  // Shifting each 16-bit lane by 7 brings every byte's lowest bit to its top.
  const uint32_t dwOdd = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(low, 7))) |
                         static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(high, 7))) << 16;
  shape.qwOdd =
      dwOdd | static_cast<uint64_t>(cbCardIndex[32] & 1) << 32 | static_cast<uint64_t>(cbCardIndex[33] & 1) << 33;
#else
  for (size_t i = 0; i < kIndexCount; ++i) {
    shape.nCardCount += cbCardIndex[i];
    shape.qwHeld |= static_cast<uint64_t>(cbCardIndex[i] != 0) << i;
    shape.qwOdd |= static_cast<uint64_t>(cbCardIndex[i] & 1) << i;
  }
#endif
  return shape;
}

// Bit s for every suit s that holds a tile: 0 characters, 1 bamboo, 2 dots, 3 honours.
BYTE SuitsHeld(uint64_t qwHeld) {
  constexpr uint64_t kSuit = 0x1FF;
  return static_cast<BYTE>(((qwHeld & kSuit) != 0) | ((qwHeld >> 9 & kSuit) != 0) << 1 |
                           ((qwHeld >> 18 & kSuit) != 0) << 2 | ((qwHeld >> 27) != 0) << 3);
}

// 2 to 14 tiles, 2 more than a multiple of 3: a pair and whole melds.
bool IsHandTotal(int nCardCount) { return nCardCount >= 2 && nCardCount <= kMaxHandCount && (nCardCount - 2) % 3 == 0; }

// The melds to find in a hand of nCardCount tiles besides nWeaveCount
// declared ones; false for a total or a number of declared melds that cannot
// make a hand.
bool MeldsToFind(int nCardCount, size_t nWeaveCount, BYTE& cbLessKindItem) {
  bool bGoodTotal = IsHandTotal(nCardCount);
  ASSERT(bGoodTotal);
  if (!bGoodTotal) return false;
  cbLessKindItem = static_cast<BYTE>((nCardCount - 2) / 3);
  ASSERT(cbLessKindItem + nWeaveCount == kWeaveSlots);
  // More melds than a decomposition's four slots hold cannot be a hand.
  return cbLessKindItem + nWeaveCount <= kWeaveSlots;
}

// The tiles of one suit of a hand of at most 14 tiles: eight counts summed
// by one multiplication (no sum carries past its byte), and the ninth.
int SuitCount(const BYTE cbCardIndex[34], BYTE cbSuit) {
  uint64_t qwEight;
  std::memcpy(&qwEight, cbCardIndex + cbSuit * 9, sizeof(qwEight));
  return static_cast<int>((qwEight * 0x0101010101010101ULL) >> 56) + cbCardIndex[cbSuit * 9 + 8];
}

// Melds never cross a suit and the pair is one kind, so a decomposition
// needs each group's tiles (a suit's, or one honour's) to number 0 or 2
// modulo 3, with exactly one 2: the pair's group.
constexpr BYTE kGroupCount = 10;  // the three suits, then the seven honours

struct GroupRests {
  BYTE cbRest[kGroupCount];  // each group's count modulo 3
  int nOnes;                 // groups at 1
  int nTwos;                 // groups at 2
};

// Without branches on the counts: a random hand would mispredict them.
GroupRests RestsOf(const BYTE cbCardIndex[34]) {
  GroupRests rests{{}, 0, 0};
  for (BYTE g = 0; g < kGroupCount; ++g) {
    const int nCount = g < 3 ? SuitCount(cbCardIndex, g) : cbCardIndex[27 + g - 3];
    rests.cbRest[g] = static_cast<BYTE>(nCount % 3);
    rests.nOnes += rests.cbRest[g] == 1;
    rests.nTwos += rests.cbRest[g] == 2;
  }
  return rests;
}

// The group's indices, [cbFirst, cbEnd).
void GroupIndices(BYTE g, BYTE& cbFirst, BYTE& cbEnd) {
  cbFirst = static_cast<BYTE>(g < 3 ? g * 9 : 27 + g - 3);
  cbEnd = static_cast<BYTE>(g < 3 ? cbFirst + 9 : cbFirst + 1);
}

// The pair's group as [cbPairFirst, cbPairEnd); false when the hand has no
// decomposition for want of the counts above.
bool FindPairGroup(const BYTE cbCardIndex[34], BYTE& cbPairFirst, BYTE& cbPairEnd) {
  const GroupRests rests = RestsOf(cbCardIndex);
  if (rests.nOnes != 0 || rests.nTwos != 1) return false;
  BYTE g = 0;
  while (rests.cbRest[g] != 2) ++g;
  GroupIndices(g, cbPairFirst, cbPairEnd);
  return true;
}

// One decomposition of the hand: the pair and the melds found in it, in
// candidate order.
struct HandSplit {
  BYTE cbPairIndex;               // index of the pair
  BYTE cbMeldCount;               // melds found in the hand
  BYTE cbSequenceBits;            // bit k set: meld k is a sequence, else a triplet
  BYTE cbMeldIndex[kWeaveSlots];  // lowest index of each meld
};
static_assert(sizeof(HandSplit::cbMeldIndex) == sizeof(uint32_t), "the meld indices are written as one word");

// Every decomposition of a hand into cbMeldCount melds and a pair, each
// reached once and handed to visit(split). Rather than trying every choice of
// candidates, the search goes lowest held index first: the tiles there can
// only go to the pair, a triplet there and sequences starting there, so each
// split of that count which fits is one branch.
template <class Visit>
class DecompositionSearch {
 public:
  // The pair can only lie in [cbPairFirst, cbPairEnd).
  DecompositionSearch(const BYTE cbCardIndex[34], uint64_t qwHeld, BYTE cbMeldCount, BYTE cbPairFirst, BYTE cbPairEnd,
                      Visit& visit)
      : m_qwHeld(qwHeld),
        m_cbMeldCount(cbMeldCount),
        m_cbPairFirst(cbPairFirst),
        m_cbPairEnd(cbPairEnd),
        m_visit(visit) {
    std::memcpy(m_cbCount, cbCardIndex, kIndexCount);
  }

  void Run() { Split(); }

 private:
  static constexpr BYTE kNoPair = 0xFF;

  // A way to give the tiles of one index: the pair, a triplet, and sequences
  // starting there.
  struct Step {
    BYTE cbPair;
    BYTE cbTriplet;
    BYTE cbRuns;
  };

  // Gives the tiles of the lowest held index to the pair, a triplet and
  // sequences in every way that fits, and goes on to the next. An index with
  // one way is taken in the loop; only a choice between ways branches.
  void Split() {
    const uint64_t qwHeld = m_qwHeld;
    const HandSplit split = m_split;
    BYTE cbRunIndex[kWeaveSlots];  // indices whose sequences the loop took, and how many
    BYTE cbRunCount[kWeaveSlots];
    BYTE cbRunSteps = 0;
    for (;;) {
      if (m_qwHeld == 0) {
        // Every tile is placed; the tile total makes that the pair and all the melds.
        if (m_split.cbPairIndex != kNoPair && m_split.cbMeldCount == m_cbMeldCount) m_visit(m_split);
        break;
      }
      const BYTE i = static_cast<BYTE>(__builtin_ctzll(m_qwHeld));
      Step steps[4];
      const BYTE cbSteps = StepsAt(i, steps);
      if (cbSteps == 0) break;
      if (cbSteps == 1) {
        Take(i, steps[0]);
        if (steps[0].cbRuns > 0) {
          cbRunIndex[cbRunSteps] = i;
          cbRunCount[cbRunSteps++] = steps[0].cbRuns;
        }
        continue;
      }
      for (BYTE n = 0; n < cbSteps; ++n) {
        const uint64_t qwHeldHere = m_qwHeld;
        const HandSplit splitHere = m_split;
        Take(i, steps[n]);
        Split();
        PutBack(i, steps[n].cbRuns);
        m_qwHeld = qwHeldHere;
        m_split = splitHere;
      }
      break;
    }
    while (cbRunSteps > 0) {
      --cbRunSteps;
      PutBack(cbRunIndex[cbRunSteps], cbRunCount[cbRunSteps]);
    }
    m_qwHeld = qwHeld;
    m_split = split;
  }

  // The ways that fit at index i, the lowest held one.
  BYTE StepsAt(BYTE i, Step steps[4]) const {
    const BYTE cbCount = m_cbCount[i];
    // Sequences that can start here, and melds still to find.
    const BYTE cbRunRoom = (kSequenceStarts >> i & 1) != 0 ? std::min(m_cbCount[i + 1], m_cbCount[i + 2]) : 0;
    const BYTE cbMeldRoom = static_cast<BYTE>(m_cbMeldCount - m_split.cbMeldCount);
    BYTE cbSteps = 0;
    auto consider = [&](BYTE cbPair, BYTE cbTriplet) {
      const BYTE cbRuns = static_cast<BYTE>(cbCount - 2 * cbPair - 3 * cbTriplet);
      if (cbRuns <= cbRunRoom && cbTriplet + cbRuns <= cbMeldRoom) steps[cbSteps++] = {cbPair, cbTriplet, cbRuns};
    };
    if (cbCount >= 2 && m_split.cbPairIndex == kNoPair && i >= m_cbPairFirst && i < m_cbPairEnd) {
      consider(1, 0);
      if (cbCount >= 5) consider(1, 1);
    }
    if (cbCount >= 3) consider(0, 1);
    consider(0, 0);
    return cbSteps;
  }

  // Takes the step's pair, triplet and sequences at index i.
  void Take(BYTE i, const Step& step) {
    const BYTE cbMelds = m_split.cbMeldCount;
    // Index i into every slot from the first new meld on; slots past the
    // melds are never read.
    uint32_t dwIndex;
    std::memcpy(&dwIndex, m_split.cbMeldIndex, sizeof(dwIndex));
    const uint32_t dwKeep = static_cast<uint32_t>((1ULL << (8 * cbMelds)) - 1);
    dwIndex = (dwIndex & dwKeep) | (0x01010101U * i & ~dwKeep);
    std::memcpy(m_split.cbMeldIndex, &dwIndex, sizeof(dwIndex));
    m_split.cbSequenceBits =
        static_cast<BYTE>(m_split.cbSequenceBits | ((1 << step.cbRuns) - 1) << (cbMelds + step.cbTriplet));
    m_split.cbMeldCount = static_cast<BYTE>(cbMelds + step.cbTriplet + step.cbRuns);
    if (step.cbPair == 1) m_split.cbPairIndex = i;
    // Index i is not read again; the two after it may run out.
    m_cbCount[i + 1] = static_cast<BYTE>(m_cbCount[i + 1] - step.cbRuns);
    m_cbCount[i + 2] = static_cast<BYTE>(m_cbCount[i + 2] - step.cbRuns);
    m_qwHeld &= ~(1ULL << i | static_cast<uint64_t>(m_cbCount[i + 1] == 0) << (i + 1) |
                  static_cast<uint64_t>(m_cbCount[i + 2] == 0) << (i + 2));
  }

  // Gives back the tiles of cbRuns sequences starting at index i.
  void PutBack(BYTE i, BYTE cbRuns) {
    m_cbCount[i + 1] = static_cast<BYTE>(m_cbCount[i + 1] + cbRuns);
    m_cbCount[i + 2] = static_cast<BYTE>(m_cbCount[i + 2] + cbRuns);
  }

  // Indices of characters, bamboo and dots whose value is 1 to 7.
  static constexpr uint64_t kSequenceStarts = 0x7FULL | 0x7FULL << 9 | 0x7FULL << 18;

  uint64_t m_qwHeld;  // indices still holding tiles
  const BYTE m_cbMeldCount;
  const BYTE m_cbPairFirst;
  const BYTE m_cbPairEnd;
  Visit& m_visit;
  BYTE m_cbCount[kIndexCount + 2] = {};  // the tiles not yet placed, and two empty counts past the honours
  HandSplit m_split{kNoPair, 0, 0, {}};
};

// Lists every choice of candidates that gives each decomposition, for
// sorting into the order AnalyseCard appends them: once per choice, in
// lexicographic order of the choices.
//
// The candidates are numbered at each held index, lowest first: the triplet
// (a count of three or more), then s = min(count, next, next but one) equal
// sequences. A candidate's number thus grows with (index, 0 for the triplet
// or 1 to s for a sequence), and a choice is keyed by those pairs, nine bits
// each, the first highest: the keys of two choices compare as the choices do.
class ChoiceList {
 public:
  explicit ChoiceList(const BYTE cbCardIndex[34]) : m_cbHand(cbCardIndex) {}

  void operator()(const HandSplit& split) { List(split, 0, 0, 0); }

  // The choices in lexicographic order.
  void Sort() {
    std::sort(m_Choice, m_Choice + m_nCount, [](const Choice& a, const Choice& b) { return a.qwKey < b.qwKey; });
  }
  INT GetCount() const { return m_nCount; }
  const HandSplit& operator[](INT n) const { return m_Choice[n].split; }

 private:
  struct Choice {
    uint64_t qwKey;
    HandSplit split;
  };
  // Distinct choices of at most four of the candidates: C(12, 4) at most.
  static constexpr INT kMaxChoices =
      kMaxKindItems * (kMaxKindItems - 1) * (kMaxKindItems - 2) * (kMaxKindItems - 3) / 24;

  static uint64_t ChoiceKey(uint64_t qwKey, BYTE cbIndex, BYTE cbSub) {
    return qwKey << 9 | static_cast<uint64_t>(cbIndex) << 3 | cbSub;
  }

  // Melds k to k + n - 1 of the split are the same sequence, n as large as it goes.
  static BYTE EqualSequencesFrom(const HandSplit& split, BYTE k) {
    BYTE n = 1;
    while (k + n < split.cbMeldCount && (split.cbSequenceBits >> (k + n) & 1) != 0 &&
           split.cbMeldIndex[k + n] == split.cbMeldIndex[k]) {
      ++n;
    }
    return n;
  }

  // Meld k takes its candidate; equal sequences take ascending copies, from
  // cbSub on, leaving copies for the equal ones after them.
  void List(const HandSplit& split, BYTE k, BYTE cbSub, uint64_t qwKey) {
    if (k == split.cbMeldCount) {
      if (m_nCount < kMaxChoices) m_Choice[m_nCount++] = {qwKey, split};
      return;
    }
    const BYTE i = split.cbMeldIndex[k];
    if ((split.cbSequenceBits >> k & 1) == 0) {
      List(split, static_cast<BYTE>(k + 1), 0, ChoiceKey(qwKey, i, 0));
      return;
    }
    const bool bAfterEqual = k > 0 && (split.cbSequenceBits >> (k - 1) & 1) != 0 && split.cbMeldIndex[k - 1] == i;
    const BYTE cbFrom = bAfterEqual ? cbSub : 1;
    const BYTE cbCopies = std::min(m_cbHand[i], std::min(m_cbHand[i + 1], m_cbHand[i + 2]));
    const BYTE cbLast = static_cast<BYTE>(cbCopies - (EqualSequencesFrom(split, k) - 1));
    for (BYTE cbCopy = cbFrom; cbCopy <= cbLast; ++cbCopy) {
      List(split, static_cast<BYTE>(k + 1), static_cast<BYTE>(cbCopy + 1), ChoiceKey(qwKey, i, cbCopy));
    }
  }

  const BYTE* m_cbHand;
  INT m_nCount = 0;
  Choice m_Choice[kMaxChoices];
};

// What the win test reads of the decompositions: the marks over all of them,
// and the middle mark of the last one the choice order lists.
class WinMarks {
 public:
  WinMarks(const std::vector<CWeaveCard>& vecWeaveCard, BYTE cbCurrentCard) : m_cbCurrentCard(cbCurrentCard) {
    for (const CWeaveCard& weave : vecWeaveCard) {
      const WORD wKind = weave.m_WeaveItem.wWeaveKind;
      m_bWeaveSequence = m_bWeaveSequence || (wKind & kSequenceKinds) != 0;
      m_bWeaveTriplet = m_bWeaveTriplet || (wKind & kTripletKinds) != 0;
    }
  }

  void operator()(const HandSplit& split) {
    const BYTE t = m_cbCurrentCard;
    bool bHasSequence = m_bWeaveSequence;
    bool bHasTriplet = m_bWeaveTriplet;
    bool bMiddleWait = false;
    uint32_t dwKey = 0;
    for (BYTE k = 0; k < split.cbMeldCount; ++k) {
      const BYTE c = kIndexCard[split.cbMeldIndex[k]];
      dwKey = dwKey << 7 | static_cast<uint32_t>(split.cbMeldIndex[k]) << 1 | (split.cbSequenceBits >> k & 1);
      if ((split.cbSequenceBits >> k & 1) == 0) {
        bHasTriplet = true;
        continue;
      }
      bHasSequence = true;
      if (t == c + 1) {
        bMiddleWait = true;
      } else if ((t == c + 2 && (t == 0x03 || t == 0x13 || t == 0x23)) ||
                 (t == c && (t == 0x07 || t == 0x17 || t == 0x27))) {
        // The 3 closing a 1-2-3, or the 7 opening a 7-8-9.
        m_bEdgeWait = true;
      }
    }
    const bool bFirst = !m_bAny;
    m_bAny = true;
    m_bSingleWait = m_bSingleWait || t == kIndexCard[split.cbPairIndex];
    m_bAllPeng = m_bAllPeng || (!bHasSequence && bHasTriplet);
    m_bHasSequence = m_bHasSequence || bHasSequence;
    // The last decomposition AnalyseCard would append decides the middle
    // mark. A decomposition's last choice takes the highest copies of its
    // equal sequences; where two decompositions first part, either one has
    // fewer equal sequences at an index, so its highest copies start later,
    // or one has the later candidate. Both come to comparing the melds in
    // order, each by its index and then triplet before sequence: the key.
    if (bFirst || dwKey > m_dwLastKey) {
      m_dwLastKey = dwKey;
      m_bLastMiddleWait = bMiddleWait;
    }
  }

  bool Any() const { return m_bAny; }
  bool HasSequence() const { return m_bHasSequence; }
  bool AllPeng() const { return m_bAllPeng; }
  bool MiddleWait() const { return m_bLastMiddleWait; }
  bool EdgeWait() const { return m_bEdgeWait; }
  bool SingleWait() const { return m_bSingleWait; }

 private:
  const BYTE m_cbCurrentCard;
  bool m_bWeaveSequence = false;
  bool m_bWeaveTriplet = false;
  bool m_bAny = false;
  bool m_bHasSequence = false;
  bool m_bAllPeng = false;
  bool m_bEdgeWait = false;
  bool m_bSingleWait = false;
  bool m_bLastMiddleWait = false;
  uint32_t m_dwLastKey = 0;  // the melds of the last decomposition, seven bits each
};

// The suits held and the declared melds: all of characters, bamboo and dots.
bool AllThreeSuits(BYTE cbSuits, const std::vector<CWeaveCard>& vecWeaveCard) {
  BYTE cbSuitMask = cbSuits & 0x07;
  for (const CWeaveCard& weave : vecWeaveCard) {
    const tagWeaveItem& item = weave.m_WeaveItem;
    if (item.cbCenterCard < 0x31) {
      BYTE cbColor = item.cbCenterCard >> 4;
      if (cbColor <= 2) cbSuitMask |= 1 << cbColor;
    }
    // These kongs span all three suits.
    if (item.wWeaveKind == ACT_NINES_GANG || item.wWeaveKind == ACT_ONES_GANG) return true;
  }
  return cbSuitMask == 0x07;
}

// The suits held and the declared melds: one suit, the honours counting as one.
bool OneSuit(BYTE cbSuits, const std::vector<CWeaveCard>& vecWeaveCard) {
  if ((cbSuits & (cbSuits - 1)) != 0) return false;
  int nColor = cbSuits == 0 ? -1 : __builtin_ctz(cbSuits) << 4;
  for (const CWeaveCard& weave : vecWeaveCard) {
    const tagWeaveItem& item = weave.m_WeaveItem;
    // The special kongs of the 1s and the 9s hold all three suits.
    if (item.wWeaveKind == ACT_ONES_GANG || item.wWeaveKind == ACT_NINES_GANG) return false;
    int nWeaveColor = item.cbCenterCard & 0xF0;
    if (nColor < 0) nColor = nWeaveColor;
    if (nWeaveColor != nColor) return false;
  }
  return true;
}

// The tested tiles that can complete the hand (without them), as bits by
// index, for the ready-hand analyses; the win test refuses every other tile.
// A decomposition puts the tile in a meld or the pair, so it is held or next
// to a held tile of its suit (a sequence holds the tile's neighbour), and it
// must leave every group at 0 or 2 modulo 3 with one 2: with one group at 1
// and none at 2 it goes there, with none at 1 and two at 2 to one of those.
// Seven pairs, with no declared melds, take only the tile of the one odd count.
uint64_t WinningTileCandidates(const BYTE cbCardIndex[34], const HandShape& shape, bool bNoWeaves) {
  const GroupRests rests = RestsOf(cbCardIndex);
  const BYTE cbTarget = rests.nOnes == 1 && rests.nTwos == 0 ? 1 : rests.nOnes == 0 && rests.nTwos == 2 ? 2 : 0;
  uint64_t qwCandidates = 0;
  for (BYTE g = 0; g < kGroupCount && cbTarget != 0; ++g) {
    if (rests.cbRest[g] != cbTarget) continue;
    BYTE cbFirst, cbEnd;
    GroupIndices(g, cbFirst, cbEnd);
    const uint64_t qwGroup = (1ULL << (cbEnd - cbFirst)) - 1;
    const uint64_t qwHeld = shape.qwHeld >> cbFirst & qwGroup;
    // Held, or next to a held tile; an honour's group is its one kind, so it is held.
    qwCandidates |= ((qwHeld | qwHeld << 1 | qwHeld >> 1) & qwGroup) << cbFirst;
  }
  if (bNoWeaves && shape.qwOdd != 0 && (shape.qwOdd & (shape.qwOdd - 1)) == 0) qwCandidates |= shape.qwOdd;
  return qwCandidates;
}

}  // namespace

bool CGameLogic::AnalyseCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                             CAnalyseItemArray& AnalyseItemArray) {
  const HandShape shape = ShapeOf(cbCardIndex);
  BYTE cbLessKindItem = 0;
  if (!MeldsToFind(shape.nCardCount, vecWeaveCard.size(), cbLessKindItem)) return false;
  const size_t nWeaveCount = vecWeaveCard.size();

  // The declared melds open every decomposition.
  tagAnalyseItem WeaveHead;
  std::memset(&WeaveHead, 0, sizeof(WeaveHead));
  for (size_t i = 0; i < nWeaveCount; ++i) {
    WeaveHead.wWeaveKind[i] = vecWeaveCard[i].m_WeaveItem.wWeaveKind;
    WeaveHead.cbCenterCard[i] = vecWeaveCard[i].m_WeaveItem.cbCenterCard;
    WeaveHead.bFromWeave[i] = 1;
  }

  // Only the pair is left.
  if (cbLessKindItem == 0) {
    ASSERT(nWeaveCount == kWeaveSlots);
    for (BYTE i = 0; i < kIndexCount; ++i) {
      if (cbCardIndex[i] == 2) {
        tagAnalyseItem AnalyseItem = WeaveHead;
        AnalyseItem.cbPairCard = SwitchToCardData(i);
        AnalyseItemArray.Add(AnalyseItem);
        return true;
      }
    }
    return false;
  }

  BYTE cbPairFirst = 0, cbPairEnd = 0;
  if (!FindPairGroup(cbCardIndex, cbPairFirst, cbPairEnd)) return AnalyseItemArray.GetCount() > 0;

  ChoiceList choices(cbCardIndex);
  DecompositionSearch<ChoiceList>(cbCardIndex, shape.qwHeld, cbLessKindItem, cbPairFirst, cbPairEnd, choices).Run();
  choices.Sort();
  for (INT n = 0; n < choices.GetCount(); ++n) {
    const HandSplit& split = choices[n];
    tagAnalyseItem AnalyseItem = WeaveHead;
    AnalyseItem.cbPairCard = kIndexCard[split.cbPairIndex];
    for (BYTE k = 0; k < split.cbMeldCount; ++k) {
      AnalyseItem.wWeaveKind[nWeaveCount + k] = (split.cbSequenceBits >> k & 1) != 0 ? ACT_LEFT : ACT_PENG;
      AnalyseItem.cbCenterCard[nWeaveCount + k] = kIndexCard[split.cbMeldIndex[k]];
    }
    AnalyseItemArray.Add(AnalyseItem);
  }
  return AnalyseItemArray.GetCount() > 0;
}

WORD CGameLogic::AnalyseChiHuCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                                  BYTE cbCurrentCard, DWORD dwExtraKind, tagChiHuResult& ChiHuResult) {
  std::memset(&ChiHuResult, 0, sizeof(ChiHuResult));
  DWORD dwChiHuKind = 0;
  DWORD dwWinFlags = dwExtraKind;
  LONG lFanCount = 0;

  // A tested byte that is no tile cannot complete a hand.
  if (cbCurrentCard != 0 && !IsValidCard(cbCurrentCard)) return ACT_NULL;

  BYTE cbCardIndexTemp[kIndexCount];
  std::memcpy(cbCardIndexTemp, cbCardIndex, kIndexCount);
  if (cbCurrentCard != 0) ++cbCardIndexTemp[SwitchToCardIndex(cbCurrentCard)];
  const HandShape shape = ShapeOf(cbCardIndexTemp);

  // The decompositions AnalyseCard would list, judged as they are found: the
  // marks are the same for equal decompositions, so each is judged once.
  WinMarks marks(vecWeaveCard, cbCurrentCard);
  BYTE cbLessKindItem = 0;
  BYTE cbPairFirst = 0, cbPairEnd = 0;
  if (MeldsToFind(shape.nCardCount, vecWeaveCard.size(), cbLessKindItem) &&
      FindPairGroup(cbCardIndexTemp, cbPairFirst, cbPairEnd)) {
    DecompositionSearch<WinMarks>(cbCardIndexTemp, shape.qwHeld, cbLessKindItem, cbPairFirst, cbPairEnd, marks).Run();
  }

  bool bConcealed = true;
  for (const CWeaveCard& weave : vecWeaveCard) {
    if (weave.m_WeaveItem.wWeaveKind != ACT_GANG || weave.m_WeaveItem.cbPublicCard == 1) bConcealed = false;
  }
  if (marks.Any() && bConcealed) {
    dwChiHuKind |= CHK_CONCEALED;
    dwWinFlags |= CHK_CONCEALED;
  }
  if (marks.AllPeng()) {
    dwChiHuKind |= CHK_ALL_PENG;
    dwWinFlags |= CHK_ALL_PENG;
  }
  if (marks.HasSequence()) dwChiHuKind |= CHK_HAS_SEQUENCE;

  const BYTE cbSuits = SuitsHeld(shape.qwHeld);
  if (dwChiHuKind != 0) {
    lFanCount = 1;
    DWORD dwWait = 0;
    if (marks.MiddleWait()) {
      dwWait = CHK_MIDDLE_WAIT;
      ChiHuResult.bMiddleWait = 1;
    } else if (marks.EdgeWait()) {
      dwWait = CHK_EDGE_WAIT;
    } else if (marks.SingleWait()) {
      dwWait = CHK_SINGLE_WAIT;
    }
    if (dwWait != 0) {
      dwChiHuKind |= dwWait;
      dwWinFlags |= dwWait;
      lFanCount += 1;
    }
    if (dwChiHuKind & CHK_ALL_PENG) lFanCount += 2;
    if (dwChiHuKind & CHK_CONCEALED) lFanCount += 1;
    if (AllThreeSuits(cbSuits, vecWeaveCard)) {
      dwChiHuKind |= CHK_ALL_SUITS;
      dwWinFlags |= CHK_ALL_SUITS;
      lFanCount += 1;
    }
  } else if (vecWeaveCard.empty()) {
    // Seven pairs, four of a kind counting as two pairs; a pair needs 14 tiles.
    if (shape.nCardCount == kMaxHandCount && shape.qwOdd == 0) {
      dwChiHuKind |= CHK_SEVEN_PAIRS | CHK_SINGLE_WAIT;
      dwWinFlags |= CHK_SEVEN_PAIRS | CHK_SINGLE_WAIT;
      lFanCount += 3;
    }
  }

  if (dwChiHuKind == 0) {
    std::memset(&ChiHuResult, 0, sizeof(ChiHuResult));
    return ACT_NULL;
  }

  if (OneSuit(cbSuits, vecWeaveCard)) {
    dwChiHuKind |= CHK_ONE_SUIT;
    dwWinFlags |= CHK_ONE_SUIT;
    lFanCount += 2;
  }

  ChiHuResult.dwChiHuKind = dwChiHuKind | dwExtraKind;
  ChiHuResult.dwWinFlags = dwWinFlags;
  ChiHuResult.lFanCount = lFanCount;
  return ACT_CHI_HU;
}

bool CGameLogic::HasAllThreeSuits(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard) {
  return AllThreeSuits(SuitsHeld(ShapeOf(cbCardIndex).qwHeld), vecWeaveCard);
}

bool CGameLogic::IsOneSuit(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard) {
  return OneSuit(SuitsHeld(ShapeOf(cbCardIndex).qwHeld), vecWeaveCard);
}

bool CGameLogic::IsSevenPairs(const BYTE cbCardIndex[34], const tagWeaveItem WeaveItem[], BYTE cbWeaveCount) {
  (void)WeaveItem;
  if (cbWeaveCount != 0) return false;
  // Seven pairs are 14 tiles; an empty hand is none.
  if (GetCardCount(cbCardIndex) != kMaxHandCount) return false;
  for (BYTE i = 0; i < kIndexCount; ++i) {
    if (cbCardIndex[i] != 0 && cbCardIndex[i] != 2 && cbCardIndex[i] != 4) return false;
  }
  return true;
}

//////////////////////////////////////////////////////////////////////////////
// Claim options, ranks and ready hands

BYTE CGameLogic::GetActionRank(BYTE cbUserAction) {
  if (cbUserAction & ACT_CHI_HU) return 4;
  if (cbUserAction & ACT_GANG) return 3;
  if (cbUserAction & ACT_PENG) return 2;
  if (cbUserAction & (ACT_LEFT | ACT_CENTER | ACT_RIGHT)) return 1;
  return 0;
}

BYTE CGameLogic::GetChiHuRank(DWORD dwChiHuKind) {
  (void)dwChiHuKind;
  return 0;
}

BYTE CGameLogic::GetEatAction(const BYTE cbCardIndex[34], BYTE cbCurrentCard) {
  ASSERT(IsValidCard(cbCurrentCard));
  // No tile, no claim.
  if (!IsValidCard(cbCurrentCard) || cbCurrentCard >= 0x31) return ACT_NULL;

  static const BYTE cbItemKind[3] = {ACT_LEFT, ACT_CENTER, ACT_RIGHT};
  const int i = SwitchToCardIndex(cbCurrentCard);
  const int v = i % 9;
  BYTE cbEatKind = 0;
  for (int p = 0; p < 3; ++p) {
    if (p > v || v - p >= 7) continue;
    const int nFirst = i - p;
    bool bHeld = true;
    for (int k = 0; k < 3; ++k) {
      if (nFirst + k != i && cbCardIndex[nFirst + k] == 0) bHeld = false;
    }
    if (bHeld) cbEatKind |= cbItemKind[p];
  }
  return cbEatKind;
}

BYTE CGameLogic::GetPengAction(const BYTE cbCardIndex[34], BYTE cbCurrentCard) {
  ASSERT(IsValidCard(cbCurrentCard));
  if (!IsValidCard(cbCurrentCard)) return ACT_NULL;
  return cbCardIndex[SwitchToCardIndex(cbCurrentCard)] >= 2 ? ACT_PENG : ACT_NULL;
}

BYTE CGameLogic::GetGangAction(const BYTE cbCardIndex[34], BYTE cbCurrentCard) {
  ASSERT(IsValidCard(cbCurrentCard));
  if (!IsValidCard(cbCurrentCard)) return ACT_NULL;
  return cbCardIndex[SwitchToCardIndex(cbCurrentCard)] == 3 ? ACT_GANG : ACT_NULL;
}

// Both analyses test only the tiles that can complete the hand; the win
// test refuses the others. A total that cannot make a hand tests every tile,
// so that each test reports it as before.
namespace {

constexpr uint64_t kAllTiles = (1ULL << kIndexCount) - 1;

uint64_t TilesToTest(const BYTE cbCardIndex[34], size_t nWeaveCount) {
  const HandShape shape = ShapeOf(cbCardIndex);
  const int nTested = shape.nCardCount + 1;
  const bool bGoodTotal = IsHandTotal(nTested) && static_cast<size_t>((nTested - 2) / 3) + nWeaveCount == kWeaveSlots;
  return bGoodTotal ? WinningTileCandidates(cbCardIndex, shape, nWeaveCount == 0) : kAllTiles;
}

}  // namespace

WORD CGameLogic::AnalyseTingCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                                 DWORD dwExtraKind) {
  BYTE cbCardIndexTemp[kIndexCount];
  std::memcpy(cbCardIndexTemp, cbCardIndex, kIndexCount);

  tagChiHuResult ChiHuResult;
  for (BYTE i = 0; i < kIndexCount; ++i) {
    if (cbCardIndexTemp[i] == 0) continue;
    --cbCardIndexTemp[i];
    for (uint64_t qwTest = TilesToTest(cbCardIndexTemp, vecWeaveCard.size()); qwTest != 0; qwTest &= qwTest - 1) {
      BYTE cbCurrentCard = SwitchToCardData(static_cast<BYTE>(__builtin_ctzll(qwTest)));
      if (AnalyseChiHuCard(cbCardIndexTemp, vecWeaveCard, cbCurrentCard, dwExtraKind, ChiHuResult) != ACT_NULL) {
        return ACT_LISTEN;
      }
    }
    ++cbCardIndexTemp[i];
  }
  return ACT_NULL;
}

int CGameLogic::GetTingCardCount(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard) {
  int nCount = 0;
  tagChiHuResult ChiHuResult;
  for (uint64_t qwTest = TilesToTest(cbCardIndex, vecWeaveCard.size()); qwTest != 0; qwTest &= qwTest - 1) {
    const BYTE cbCurrentCard = SwitchToCardData(static_cast<BYTE>(__builtin_ctzll(qwTest)));
    if (AnalyseChiHuCard(cbCardIndex, vecWeaveCard, cbCurrentCard, 0, ChiHuResult) != ACT_NULL) ++nCount;
  }
  return nCount;
}

bool CGameLogic::HasTerminalOrHonor(const BYTE cbCardIndex[34], const tagWeaveItem WeaveItem[], BYTE cbWeaveCount) {
  for (BYTE i = 0; i < cbWeaveCount; ++i) {
    const WORD wKind = WeaveItem[i].wWeaveKind;
    const BYTE c = WeaveItem[i].cbCenterCard;
    if (FindSpecialFamily(wKind) != nullptr) return true;
    const BYTE v = c & 0x0F;
    if (wKind == ACT_PENG || wKind == ACT_GANG) {
      if (c == 0x01 || c == 0x09 || c == 0x11 || c == 0x19 || c == 0x21 || c == 0x29) return true;
      if (c >= 0x31 && c <= 0x37) return true;
    }
    // Sequences of the three suits holding a 1 or a 9.
    if (c < 0x30) {
      if (wKind == ACT_LEFT && (v == 1 || v == 7)) return true;
      if (wKind == ACT_CENTER && (v == 2 || v == 8)) return true;
      if (wKind == ACT_RIGHT && (v == 3 || v == 9)) return true;
    }
  }
  for (BYTE i = 27; i < kIndexCount; ++i) {
    if (cbCardIndex[i] >= 2) return true;
  }
  static const BYTE cbTerminalIndex[6] = {0, 8, 9, 17, 18, 26};
  for (BYTE cbIndex : cbTerminalIndex) {
    if (cbCardIndex[cbIndex] > 0) return true;
  }
  return false;
}

bool CGameLogic::IsThirteenOrphans(const BYTE cbCardIndex[34], const tagWeaveItem WeaveItem[], BYTE cbWeaveCount) {
  (void)WeaveItem;
  if (cbWeaveCount != 0) return false;
  static const BYTE cbOrphanIndex[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
  bool bPair = false;
  for (BYTE cbIndex : cbOrphanIndex) {
    if (cbCardIndex[cbIndex] == 0) return false;
    if (cbCardIndex[cbIndex] == 2) bPair = true;
  }
  return bPair;
}
