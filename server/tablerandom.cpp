/*
 * Serves random words from one of two sources chosen at construction: a seeded mt19937, or a
 * 64-word buffer that is refilled through getrandom once its words are used up.
 */
#include "server/tablerandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log/platformlog.h"

TableRandom::TableRandom(std::optional<uint32_t> fixedSeed) : m_seed(fixedSeed) {
  if (fixedSeed.has_value()) m_fixed.emplace(*fixedSeed);
}

TableRandom::result_type TableRandom::operator()() {
  if (m_fixed.has_value()) return (*m_fixed)();
  // The index starts at kBufferWords, so the first draw fills the buffer before reading it.
  if (m_nNext == kBufferWords) Refill();
  return m_buffer[m_nNext++];
}

std::string TableRandom::Describe() const {
  if (m_seed.has_value()) {
    return "the deals are fixed by seed " + std::to_string(*m_seed) +
           ", for tests and pictures: every run deals the same hands";
  }
  return "the shuffles and dice come from the system's random source";
}

void TableRandom::Refill() {
  auto* bytes = reinterpret_cast<unsigned char*>(m_buffer);
  size_t filled = 0;
  while (filled < sizeof m_buffer) {
    const ssize_t n = getrandom(bytes + filled, sizeof m_buffer - filled, 0);
    if (n > 0) {
      // A short read only moves the offset on, and EINTR matches neither branch, so both simply
      // ask again.
      filled += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      PlatformLog(std::string("local table: the system's random source failed (") + std::strerror(errno) +
                  "); no hand is dealt without it");
      std::abort();
    }
  }
  m_nNext = 0;
}
