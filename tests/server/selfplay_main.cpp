// Plays hands between two computer players at the local table and prints
// what happened: server-selfplay [HANDS [SEED]]. Exit code 1 when any message
// was refused or the table stalled.
#include <cstdio>
#include <cstdlib>

#include "server/selfplay.h"

int main(int argc, char** argv) {
  const long hands = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200;
  const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
  if (hands < 1) {
    std::fprintf(stderr, "usage: server-selfplay [HANDS [SEED]]\n");
    return 1;
  }
  SelfPlay play(static_cast<uint32_t>(seed));
  const SelfPlayResult result = play.Run(hands);
  std::printf("%s", DescribeSelfPlay(result).c_str());
  const bool clean =
      !result.bStalled && result.nHands == hands && result.nTableRefusals == 0 && result.nPlayerRefusals == 0;
  return clean ? 0 : 1;
}
