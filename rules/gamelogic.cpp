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

// A special kong's family: its kind and the tile indices of its positions.
struct SpecialFamily {
  WORD wKind;
  BYTE cbCount;
  BYTE cbIndex[4];
};
const SpecialFamily kSpecialFamilies[4] = {
    {ACT_ONES_GANG, 3, {0, 9, 18, 0}},
    {ACT_NINES_GANG, 3, {8, 17, 26, 0}},
    {ACT_WIND_GANG, 4, {27, 28, 29, 30}},
    {ACT_DRAGON_GANG, 3, {31, 32, 33, 0}},
};

const SpecialFamily* FindSpecialFamily(WORD wKind) {
  for (const SpecialFamily& family : kSpecialFamilies) {
    if (family.wKind == wKind) return &family;
  }
  return nullptr;
}

// Appends one option unless the record is full; options beyond the eleventh
// are dropped so that nothing is written outside the record.
void AppendGangOption(tagGangCardResult& result, WORD wKind, const BYTE cbData[4]) {
  if (result.cbCardCount >= kMaxGangOptions) return;
  std::memcpy(result.cbCardData[result.cbCardCount], cbData, 4);
  result.wGangKind[result.cbCardCount] = wKind;
  ++result.cbCardCount;
}

constexpr WORD kSequenceKinds = ACT_LEFT | ACT_CENTER | ACT_RIGHT;
constexpr WORD kTripletKinds = ACT_PENG | ACT_GANG | ACT_ONES_GANG | ACT_NINES_GANG | ACT_WIND_GANG | ACT_DRAGON_GANG;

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
    case ACT_ONES_GANG:
    case ACT_NINES_GANG:
    case ACT_WIND_GANG:
    case ACT_DRAGON_GANG: {
      const SpecialFamily* pFamily = FindSpecialFamily(wWeaveKind);
      for (BYTE i = 0; i < pFamily->cbCount; ++i) cbCardBuffer[i] = SwitchToCardData(pFamily->cbIndex[i]);
      return pFamily->cbCount;
    }
    default:
      ASSERT(FALSE);
      return 0;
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

// Runs through every choice of cbLessKindItem candidates, positions strictly
// ascending, in lexicographic order, and appends a decomposition for each
// choice that leaves a pair. Depth first on one count array (take a
// candidate's tiles, go deeper, put them back): a choice whose first
// candidates already lack a tile is rejected together with every choice that
// starts with them, which is what taking each choice's tiles afresh would
// find, in the same order.
struct ChoiceSearch {
  const tagKindItem* KindItem;
  BYTE cbKindItemCount;
  BYTE cbLessKindItem;
  size_t nWeaveCount;
  const tagAnalyseItem& WeaveHead;
  BYTE* cbCardIndexTemp;  // the hand less the candidates chosen so far
  BYTE cbChosen[kWeaveSlots];
  CAnalyseItemArray& AnalyseItemArray;

  void Choose(BYTE cbDepth, BYTE cbFirst) {
    if (cbDepth == cbLessKindItem) {
      AppendIfPair();
      return;
    }
    const int nLast = cbKindItemCount - (cbLessKindItem - cbDepth);
    for (int i = cbFirst; i <= nLast; ++i) {
      const BYTE* pIndex = KindItem[i].cbCardIndex;
      BYTE cbTaken = 0;
      while (cbTaken < 3 && cbCardIndexTemp[pIndex[cbTaken]] > 0) --cbCardIndexTemp[pIndex[cbTaken++]];
      if (cbTaken == 3) {
        cbChosen[cbDepth] = static_cast<BYTE>(i);
        Choose(static_cast<BYTE>(cbDepth + 1), static_cast<BYTE>(i + 1));
      }
      while (cbTaken > 0) ++cbCardIndexTemp[pIndex[--cbTaken]];
    }
  }

  // The first index holding exactly two is the pair.
  void AppendIfPair() {
    for (BYTE i = 0; i < kIndexCount; ++i) {
      if (cbCardIndexTemp[i] != 2) continue;
      tagAnalyseItem AnalyseItem = WeaveHead;
      AnalyseItem.cbPairCard = kIndexCard[i];
      for (BYTE k = 0; k < cbLessKindItem; ++k) {
        AnalyseItem.wWeaveKind[nWeaveCount + k] = KindItem[cbChosen[k]].wWeaveKind;
        AnalyseItem.cbCenterCard[nWeaveCount + k] = KindItem[cbChosen[k]].cbCenterCard;
      }
      AnalyseItemArray.Add(AnalyseItem);
      return;
    }
  }
};

}  // namespace

bool CGameLogic::AnalyseCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                             CAnalyseItemArray& AnalyseItemArray) {
  // Tiles in the hand, and the held indices as bits.
  int nCardCount = 0;
  uint64_t qwHeld = 0;
#if defined(__SSE2__)
  // Sixteen counts at a time: the sums of bytes, and a bit per byte that is not zero.
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cbCardIndex));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cbCardIndex + 16));
  const __m128i sums = _mm_add_epi64(_mm_sad_epu8(low, zero), _mm_sad_epu8(high, zero));
  nCardCount =
      _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)) + cbCardIndex[32] + cbCardIndex[33];
  const uint32_t dwEmpty = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero))) |
                           static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero))) << 16;
  qwHeld = static_cast<uint64_t>(~dwEmpty) | static_cast<uint64_t>(cbCardIndex[32] != 0) << 32 |
           static_cast<uint64_t>(cbCardIndex[33] != 0) << 33;
#else
  for (size_t i = 0; i < kIndexCount; ++i) {
    nCardCount += cbCardIndex[i];
    qwHeld |= static_cast<uint64_t>(cbCardIndex[i] != 0) << i;
  }
#endif
  bool bGoodTotal = nCardCount >= 2 && nCardCount <= kMaxHandCount && (nCardCount - 2) % 3 == 0;
  ASSERT(bGoodTotal);
  if (!bGoodTotal) return false;

  const BYTE cbLessKindItem = static_cast<BYTE>((nCardCount - 2) / 3);
  const size_t nWeaveCount = vecWeaveCard.size();
  ASSERT(cbLessKindItem + nWeaveCount == kWeaveSlots);
  // More melds than a decomposition's four slots hold cannot be a hand.
  if (cbLessKindItem + nWeaveCount > kWeaveSlots) return false;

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

  // Melds never cross a suit and the pair is one kind, so a decomposition
  // needs each suit's tiles, and each honour's, to number 0 or 2 modulo 3,
  // with exactly one 2 (the pair). A hand that fails this has no choice of
  // candidates that leaves a pair; it is passed over without the search.
  BYTE cbPairGroups = 0;
  bool bSplittable = true;
  for (BYTE cbSuit = 0; cbSuit < 3; ++cbSuit) {
    int nSuitCount = 0;
    for (BYTE i = cbSuit * 9; i < cbSuit * 9 + 9; ++i) nSuitCount += cbCardIndex[i];
    bSplittable = bSplittable && nSuitCount % 3 != 1;
    cbPairGroups += nSuitCount % 3 == 2;
  }
  for (BYTE i = 27; i < kIndexCount; ++i) {
    bSplittable = bSplittable && cbCardIndex[i] % 3 != 1;
    cbPairGroups += cbCardIndex[i] % 3 == 2;
  }
  if (!bSplittable || cbPairGroups != 1) return AnalyseItemArray.GetCount() > 0;

  // Candidates: at each index the triplet first, then the sequences; for j
  // from 1 to the count, one sequence as long as both following indices hold
  // j tiles, so min(count, next, next but one) sequences.
  tagKindItem KindItem[kMaxKindItems];
  BYTE cbKindItemCount = 0;
  // The held indices walked lowest first: random hands hold about a third of
  // the kinds, and a test per kind mispredicts.
  for (; qwHeld != 0; qwHeld &= qwHeld - 1) {
    const BYTE i = static_cast<BYTE>(__builtin_ctzll(qwHeld));
    const BYTE cbCount = cbCardIndex[i];
    if (cbCount >= 3 && cbKindItemCount < kMaxKindItems) {
      tagKindItem& item = KindItem[cbKindItemCount++];
      item.wWeaveKind = ACT_PENG;
      item.cbCenterCard = kIndexCard[i];
      item.cbCardIndex[0] = item.cbCardIndex[1] = item.cbCardIndex[2] = i;
    }
    // Indices of the three suits whose value is 1 to 7.
    if (i <= 24 && kIndexCard[i] % 16 <= 7) {
      BYTE cbSequences = std::min(cbCount, std::min(cbCardIndex[i + 1], cbCardIndex[i + 2]));
      for (BYTE j = 0; j < cbSequences && cbKindItemCount < kMaxKindItems; ++j) {
        tagKindItem& item = KindItem[cbKindItemCount++];
        item.wWeaveKind = ACT_LEFT;
        item.cbCenterCard = kIndexCard[i];
        item.cbCardIndex[0] = i;
        item.cbCardIndex[1] = static_cast<BYTE>(i + 1);
        item.cbCardIndex[2] = static_cast<BYTE>(i + 2);
      }
    }
  }

  if (cbKindItemCount >= cbLessKindItem) {
    BYTE cbCardIndexTemp[kIndexCount];
    std::memcpy(cbCardIndexTemp, cbCardIndex, kIndexCount);
    ChoiceSearch search{KindItem, cbKindItemCount, cbLessKindItem, nWeaveCount, WeaveHead, cbCardIndexTemp,
                        {},       AnalyseItemArray};
    search.Choose(0, 0);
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

  // One array per thread, emptied for each test, so that a test allocates
  // nothing once the array has grown.
  thread_local CAnalyseItemArray AnalyseItemArray;
  AnalyseItemArray.RemoveAll();
  AnalyseCard(cbCardIndexTemp, vecWeaveCard, AnalyseItemArray);

  bool bConcealed = true;
  for (const CWeaveCard& weave : vecWeaveCard) {
    if (weave.m_WeaveItem.wWeaveKind != ACT_GANG || weave.m_WeaveItem.cbPublicCard == 1) bConcealed = false;
  }

  // The edge and single marks stick once set; the middle mark is judged per
  // decomposition, so the last decomposition decides it.
  bool bMiddleWait = false;
  bool bEdgeWait = false;
  bool bSingleWait = false;
  const BYTE t = cbCurrentCard;
  const INT nItemCount = AnalyseItemArray.GetCount();
  for (INT i = 0; i < nItemCount; ++i) {
    const tagAnalyseItem& item = AnalyseItemArray.ElementAt(i);
    bool bHasSequence = false;
    bool bHasTriplet = false;
    bMiddleWait = false;
    for (BYTE k = 0; k < kWeaveSlots; ++k) {
      WORD wKind = item.wWeaveKind[k];
      if (wKind & kSequenceKinds) bHasSequence = true;
      if (wKind & kTripletKinds) bHasTriplet = true;
      if ((wKind & ACT_LEFT) && item.bFromWeave[k] == 0) {
        const BYTE c = item.cbCenterCard[k];
        if (t == c + 1) {
          bMiddleWait = true;
        } else if (t == c + 2 && (t == 0x03 || t == 0x13 || t == 0x23)) {
          bEdgeWait = true;
        } else if (t == c && (t == 0x07 || t == 0x17 || t == 0x27)) {
          bEdgeWait = true;
        }
      }
    }
    if (t == item.cbPairCard) bSingleWait = true;
    if (bConcealed) {
      dwChiHuKind |= CHK_CONCEALED;
      dwWinFlags |= CHK_CONCEALED;
    }
    if (!bHasSequence && bHasTriplet) {
      dwChiHuKind |= CHK_ALL_PENG;
      dwWinFlags |= CHK_ALL_PENG;
    }
    if (bHasSequence) dwChiHuKind |= CHK_HAS_SEQUENCE;
  }

  if (dwChiHuKind != 0) {
    lFanCount = 1;
    DWORD dwWait = 0;
    if (bMiddleWait) {
      dwWait = CHK_MIDDLE_WAIT;
      ChiHuResult.bMiddleWait = 1;
    } else if (bEdgeWait) {
      dwWait = CHK_EDGE_WAIT;
    } else if (bSingleWait) {
      dwWait = CHK_SINGLE_WAIT;
    }
    if (dwWait != 0) {
      dwChiHuKind |= dwWait;
      dwWinFlags |= dwWait;
      lFanCount += 1;
    }
    if (dwChiHuKind & CHK_ALL_PENG) lFanCount += 2;
    if (dwChiHuKind & CHK_CONCEALED) lFanCount += 1;
    if (HasAllThreeSuits(cbCardIndexTemp, vecWeaveCard)) {
      dwChiHuKind |= CHK_ALL_SUITS;
      dwWinFlags |= CHK_ALL_SUITS;
      lFanCount += 1;
    }
  } else if (vecWeaveCard.empty()) {
    // Seven pairs, four of a kind counting as two pairs; a pair needs 14 tiles.
    bool bSevenPairs = true;
    for (BYTE i = 0; i < kIndexCount && bSevenPairs; ++i) bSevenPairs = cbCardIndexTemp[i] % 2 == 0;
    bSevenPairs = bSevenPairs && GetCardCount(cbCardIndexTemp) == kMaxHandCount;
    if (bSevenPairs) {
      dwChiHuKind |= CHK_SEVEN_PAIRS | CHK_SINGLE_WAIT;
      dwWinFlags |= CHK_SEVEN_PAIRS | CHK_SINGLE_WAIT;
      lFanCount += 3;
    }
  }

  if (dwChiHuKind == 0) {
    std::memset(&ChiHuResult, 0, sizeof(ChiHuResult));
    return ACT_NULL;
  }

  if (IsOneSuit(cbCardIndexTemp, vecWeaveCard)) {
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
  BYTE cbSuitMask = 0;  // bit s for suit s of characters, bamboo, dots
  for (BYTE cbSuit = 0; cbSuit < 3; ++cbSuit) {
    for (BYTE i = cbSuit * 9; i < cbSuit * 9 + 9; ++i) {
      if (cbCardIndex[i] > 0) {
        cbSuitMask |= 1 << cbSuit;
        break;
      }
    }
  }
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

bool CGameLogic::IsOneSuit(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard) {
  int nColor = -1;  // suit nibble of the first held tile; honours count as a suit
  for (BYTE i = 0; i < kIndexCount; ++i) {
    if (cbCardIndex[i] == 0) continue;
    if (nColor >= 0) return false;
    nColor = SwitchToCardData(i) & 0xF0;
    i = static_cast<BYTE>((i / 9 + 1) * 9 - 1);  // on to the next suit
  }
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

WORD CGameLogic::AnalyseTingCard(const BYTE cbCardIndex[34], const std::vector<CWeaveCard>& vecWeaveCard,
                                 DWORD dwExtraKind) {
  BYTE cbCardIndexTemp[kIndexCount];
  std::memcpy(cbCardIndexTemp, cbCardIndex, kIndexCount);

  tagChiHuResult ChiHuResult;
  for (BYTE i = 0; i < kIndexCount; ++i) {
    if (cbCardIndexTemp[i] == 0) continue;
    --cbCardIndexTemp[i];
    for (BYTE j = 0; j < kIndexCount; ++j) {
      BYTE cbCurrentCard = SwitchToCardData(j);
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
  for (BYTE i = 0; i < kIndexCount; ++i) {
    if (AnalyseChiHuCard(cbCardIndex, vecWeaveCard, SwitchToCardData(i), 0, ChiHuResult) != ACT_NULL) ++nCount;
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
