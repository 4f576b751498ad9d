// The table's chance: its shuffles and dice. Dealt for players, every number
// is drawn afresh from the system's random source, so that nothing a player
// sees of one deal tells anything of the rest of the wall or of another hand.
// For tests and pictures a fixed seed drives a repeatable generator instead:
// the same seed deals the same hands, which anyone who knows it can foresee.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

class TableRandom {
 public:
  using result_type = uint32_t;

  // The system's random source, or the fixed seed's repeatable generator.
  explicit TableRandom(std::optional<uint32_t> fixedSeed);

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return UINT32_MAX; }
  result_type operator()();

  // Where the numbers come from, for the log.
  std::string Describe() const;

 private:
  // Refills m_buffer from the system's random source; a source that fails
  // ends the program, since no hand may be dealt from a weaker one.
  void Refill();

  std::optional<uint32_t> m_seed;
  std::optional<std::mt19937> m_fixed;
  static constexpr size_t kBufferWords = 64;  // 256 bytes: one read of the source, never cut short
  uint32_t m_buffer[kBufferWords] = {};
  size_t m_nNext = kBufferWords;  // next unused word of m_buffer
};
