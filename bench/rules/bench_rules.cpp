// Speed of the win test and the ready-hand analyses on a fixed corpus of
// hands dealt with a seeded generator. Each benchmark runs over its whole
// corpus; the per-hand figures (median, worst and the worst hand) come from
// timing every hand on its own, reported as counters and label.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rules/gamelogic.h"
#include "tests/rules/hand.h"

namespace {

struct Hand {
  BYTE cbCardIndex[34];  // without the tested tile for the win test
  BYTE cbCurrentCard;    // the tested tile (win test only)
  std::vector<CWeaveCard> vecWeave;
};

class Dealer {
 public:
  explicit Dealer(unsigned seed) : m_rng(seed) {}

  // A complete hand: four melds (sequences more often than triplets) and a
  // pair, at most four of a kind; the first nDeclared melds are declared.
  Hand Winning(int nDeclared) {
    for (;;) {
      BYTE counts[34] = {};
      Hand h{};
      bool ok = true;
      for (int m = 0; m < 4 && ok; ++m) {
        bool seq = Uniform(10) < 6;
        int index = seq ? SequenceStart() : Uniform(34);
        for (int k = 0; k < 3; ++k) ok = ok && ++counts[seq ? index + k : index] <= 4;
        if (m < nDeclared) {
          h.vecWeave.push_back(Meld(seq ? ACT_LEFT : ACT_PENG, index));
          for (int k = 0; k < 3; ++k) --counts[seq ? index + k : index];
          ok = ok && Declared(h, counts);
        }
      }
      int pair = Uniform(34);
      counts[pair] += 2;
      if (!ok || counts[pair] > 4) continue;
      std::memcpy(h.cbCardIndex, counts, 34);
      return h;
    }
  }

  // Tiles dealt at random from a full set, besides the declared melds of a
  // complete hand.
  Hand Random(int nTiles, int nDeclared) {
    Hand h = Winning(nDeclared);
    std::vector<BYTE> wall;
    for (int i = 0; i < 34; ++i) {
      int used = 0;
      for (const CWeaveCard& w : h.vecWeave) used += Uses(w, i);
      for (int k = used; k < 4; ++k) wall.push_back(static_cast<BYTE>(i));
    }
    std::shuffle(wall.begin(), wall.end(), m_rng);
    std::memset(h.cbCardIndex, 0, 34);
    for (int i = 0; i < nTiles; ++i) ++h.cbCardIndex[wall[i]];
    return h;
  }

  // A complete hand with one tile swapped for another: one step from a win.
  Hand NearMiss(int nDeclared) {
    for (;;) {
      Hand h = Winning(nDeclared);
      int from = HeldIndex(h);
      int to = Uniform(34);
      if (to == from || h.cbCardIndex[to] >= 4) continue;
      --h.cbCardIndex[from];
      ++h.cbCardIndex[to];
      return h;
    }
  }

  // Takes one held tile out as the tested tile.
  void SplitTested(Hand& h) {
    int index = HeldIndex(h);
    --h.cbCardIndex[index];
    h.cbCurrentCard = m_logic.SwitchToCardData(static_cast<BYTE>(index));
  }

  // Takes one held tile away (a 13-tile hand from a 14-tile one).
  void DropOne(Hand& h) { --h.cbCardIndex[HeldIndex(h)]; }

 private:
  int Uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
  int SequenceStart() {
    int suit = Uniform(3);
    return suit * 9 + Uniform(7);
  }
  int HeldIndex(const Hand& h) {
    std::vector<int> held;
    for (int i = 0; i < 34; ++i) {
      for (int k = 0; k < h.cbCardIndex[i]; ++k) held.push_back(i);
    }
    return held[Uniform(static_cast<int>(held.size()))];
  }
  CWeaveCard Meld(WORD wKind, int index) {
    CWeaveCard w;
    w.m_WeaveItem.wWeaveKind = wKind;
    w.m_WeaveItem.cbCenterCard = m_logic.SwitchToCardData(static_cast<BYTE>(index));
    w.m_WeaveItem.cbPublicCard = 1;
    return w;
  }
  static int Uses(const CWeaveCard& w, int index) {
    int c = w.m_WeaveItem.cbCenterCard;
    int first = (c >> 4) * 9 + (c & 0x0F) - 1;
    if (w.m_WeaveItem.wWeaveKind == ACT_PENG) return index == first ? 3 : 0;
    return (index >= first && index < first + 3) ? 1 : 0;
  }
  // The declared melds and the hand together hold at most four of a kind.
  static bool Declared(const Hand& h, const BYTE counts[34]) {
    for (int i = 0; i < 34; ++i) {
      int used = counts[i];
      for (const CWeaveCard& w : h.vecWeave) used += Uses(w, i);
      if (used > 4) return false;
    }
    return true;
  }

  std::mt19937 m_rng;
  CGameLogic m_logic;
};

constexpr int kCorpus = 2000;

// Win-test corpus: complete hands, one-step misses and random deals, in equal
// parts, the tested tile taken from the hand.
std::vector<Hand> ChiHuCorpus(int nDeclared, int kind) {
  Dealer dealer(1234u + nDeclared * 10 + kind);
  std::vector<Hand> corpus;
  for (int i = 0; i < kCorpus; ++i) {
    Hand h = kind == 0   ? dealer.Winning(nDeclared)
             : kind == 1 ? dealer.NearMiss(nDeclared)
                         : dealer.Random(14 - 3 * nDeclared, nDeclared);
    dealer.SplitTested(h);
    corpus.push_back(h);
  }
  return corpus;
}

// Per-hand timing: the best of a few rounds of a few calls each.
template <class F>
void PerHand(benchmark::State& state, const std::vector<Hand>& corpus, F call) {
  std::vector<std::pair<double, size_t>> times;
  for (size_t i = 0; i < corpus.size(); ++i) {
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
      auto start = std::chrono::steady_clock::now();
      constexpr int kCalls = 8;
      for (int k = 0; k < kCalls; ++k) benchmark::DoNotOptimize(call(corpus[i]));
      double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kCalls;
      best = std::min(best, ns);
    }
    times.push_back({best, i});
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ns"] = times[times.size() / 2].first;
  state.counters["p99_ns"] = times[times.size() * 99 / 100].first;
  state.counters["worst_ns"] = times.back().first;
  const Hand& worst = corpus[times.back().second];
  state.SetLabel("worst: " + hand::Print(worst.cbCardIndex, worst.vecWeave, worst.cbCurrentCard));
}

template <class F>
void RunCorpus(benchmark::State& state, const std::vector<Hand>& corpus, F call) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(call(corpus[i]));
    if (++i == corpus.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  PerHand(state, corpus, call);
}

CGameLogic g_logic;

WORD ChiHu(const Hand& h) {
  tagChiHuResult r;
  return g_logic.AnalyseChiHuCard(h.cbCardIndex, h.vecWeave, h.cbCurrentCard, 0, r);
}

void BM_AnalyseChiHuCard(benchmark::State& state) {
  static const std::vector<Hand> corpora[3][3] = {
      {ChiHuCorpus(0, 0), ChiHuCorpus(0, 1), ChiHuCorpus(0, 2)},
      {ChiHuCorpus(1, 0), ChiHuCorpus(1, 1), ChiHuCorpus(1, 2)},
      {ChiHuCorpus(2, 0), ChiHuCorpus(2, 1), ChiHuCorpus(2, 2)},
  };
  RunCorpus(state, corpora[state.range(0)][state.range(1)], ChiHu);
}
// Arguments: declared melds (0, 1, 2); hands (0 complete, 1 one step off, 2 random).
BENCHMARK(BM_AnalyseChiHuCard)->ArgNames({"melds", "hands"})->ArgsProduct({{0, 1, 2}, {0, 1, 2}});

// Ready-hand corpus of 14-tile hands: one step from a win (ready after the
// right discard) or random deals (no discard helps: the full search).
std::vector<Hand> TingCorpus(int kind) {
  Dealer dealer(777u + kind);
  std::vector<Hand> corpus;
  for (int i = 0; i < kCorpus / 4; ++i) corpus.push_back(kind == 0 ? dealer.NearMiss(0) : dealer.Random(14, 0));
  return corpus;
}

void BM_AnalyseTingCard(benchmark::State& state) {
  static const std::vector<Hand> corpora[2] = {TingCorpus(0), TingCorpus(1)};
  RunCorpus(state, corpora[state.range(0)],
            [](const Hand& h) { return g_logic.AnalyseTingCard(h.cbCardIndex, h.vecWeave, 0); });
}
// Argument: hands (0 one step from a win, 1 random).
BENCHMARK(BM_AnalyseTingCard)->ArgNames({"hands"})->Arg(0)->Arg(1);

// Waiting-tile corpus of 13-tile hands: a complete hand less one tile
// (ready), or a random deal.
std::vector<Hand> CountCorpus(int kind) {
  Dealer dealer(999u + kind);
  std::vector<Hand> corpus;
  for (int i = 0; i < kCorpus / 4; ++i) {
    Hand h = kind == 0 ? dealer.Winning(0) : dealer.Random(14, 0);
    dealer.DropOne(h);
    corpus.push_back(h);
  }
  return corpus;
}

void BM_GetTingCardCount(benchmark::State& state) {
  static const std::vector<Hand> corpora[2] = {CountCorpus(0), CountCorpus(1)};
  RunCorpus(state, corpora[state.range(0)],
            [](const Hand& h) { return g_logic.GetTingCardCount(h.cbCardIndex, h.vecWeave); });
}
// Argument: hands (0 ready, 1 random).
BENCHMARK(BM_GetTingCardCount)->ArgNames({"hands"})->Arg(0)->Arg(1);

}  // namespace
