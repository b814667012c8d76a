#include "app/quote/models/push_text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace qorvi::quote {

namespace {

constexpr std::size_t kSlots = 4096;
constexpr std::size_t kLongest = 32;

struct Slot {
  std::uint8_t size = 0;
  char bytes[kLongest] = {};
  QString text;
};

std::size_t slotOf(const char* p, std::size_t n) {
  constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = n * k;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * k;
    h ^= h >> 29;
  }
  if (i < n) {
    std::uint64_t w = 0;
    std::memcpy(&w, p + i, n - i);
    h = (h ^ w) * k;
  }
  h ^= h >> 32;
  return static_cast<std::size_t>(h) & (kSlots - 1);
}

// Two ways per set; a miss replaces the way used less recently, so two texts
// landing in one set do not keep pushing each other out.
struct Set {
  std::array<Slot, 2> ways;
  std::uint8_t older = 0;
};
using Table = std::array<Set, kSlots / 2>;

bool holds(const Slot& slot, const std::string& utf8) {
  return slot.size == utf8.size() && std::memcmp(slot.bytes, utf8.data(), utf8.size()) == 0;
}

QString fromTable(std::unique_ptr<Table>& table, const std::string& utf8) {
  const std::size_t n = utf8.size();
  if (n == 0 || n > kLongest) return QString::fromStdString(utf8);
  // On the heap: only threads that decode pushes pay for the table.
  if (!table) table = std::make_unique<Table>();
  Set& set = (*table)[slotOf(utf8.data(), n) & (kSlots / 2 - 1)];
  for (std::uint8_t way = 0; way < 2; ++way) {
    if (holds(set.ways[way], utf8)) {
      set.older = static_cast<std::uint8_t>(1 - way);
      return set.ways[way].text;
    }
  }
  Slot& slot = set.ways[set.older];
  set.older = static_cast<std::uint8_t>(1 - set.older);
  slot.size = static_cast<std::uint8_t>(n);
  std::memcpy(slot.bytes, utf8.data(), n);
  // ASCII (nearly every pushed text) reads the same as Latin-1, which
  // converts without the UTF-8 decoder.
  unsigned char high = 0;
  for (const char c : utf8) high |= static_cast<unsigned char>(c);
  slot.text = high < 0x80 ? QString::fromLatin1(utf8.data(), static_cast<qsizetype>(n))
                          : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(n));
  return slot.text;
}

}  // namespace

QString pushText(const std::string& utf8) {
  thread_local std::unique_ptr<Table> table;
  return fromTable(table, utf8);
}

QString pushSymbol(const std::string& utf8) {
  thread_local std::unique_ptr<Table> table;
  return fromTable(table, utf8);
}

}  // namespace qorvi::quote
