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

}  // namespace

QString pushText(const std::string& utf8) {
  const std::size_t n = utf8.size();
  if (n == 0 || n > kLongest) return QString::fromStdString(utf8);
  // On the heap: only threads that decode pushes pay for the table.
  thread_local std::unique_ptr<std::array<Slot, kSlots>> table;
  if (!table) table = std::make_unique<std::array<Slot, kSlots>>();
  Slot& slot = (*table)[slotOf(utf8.data(), n)];
  if (slot.size != n || std::memcmp(slot.bytes, utf8.data(), n) != 0) {
    slot.size = static_cast<std::uint8_t>(n);
    std::memcpy(slot.bytes, utf8.data(), n);
    // ASCII (nearly every pushed text) reads the same as Latin-1, which
    // converts without the UTF-8 decoder.
    unsigned char high = 0;
    for (const char c : utf8) high |= static_cast<unsigned char>(c);
    slot.text = high < 0x80 ? QString::fromLatin1(utf8.data(), static_cast<qsizetype>(n))
                            : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(n));
  }
  return slot.text;
}

}  // namespace qorvi::quote
