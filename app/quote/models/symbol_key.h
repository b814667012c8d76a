// The key a symbol is filed under in the quote cache and the observer index:
// its upper-cased text. Pushes nearly always arrive upper-cased already, so
// the common case shares the given string instead of making a new one.
#pragma once

#include <QString>
#include <cstdint>
#include <cstring>

namespace qorvi::quote {

[[nodiscard]] inline bool isUpperKey(QStringView symbol) {
  for (const QChar c : symbol) {
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || u >= 0x80) return false;
  }
  return true;
}

[[nodiscard]] inline QString symbolKeyOf(const QString& symbol) {
  return isUpperKey(symbol) ? symbol : symbol.toUpper();
}

// A hash of a symbol key for the push road's own tables: a few multiplies
// for the usual 8-12 characters, where Qt's general string hash costs several
// times more per push.
[[nodiscard]] inline std::size_t symbolKeyHash(QStringView key, std::size_t seed = 0) {
  constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
  const auto* bytes = reinterpret_cast<const char*>(key.utf16());
  const std::size_t n = static_cast<std::size_t>(key.size()) * sizeof(char16_t);
  std::uint64_t h = (static_cast<std::uint64_t>(seed) ^ n) * k;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes + i, 8);
    h = (h ^ w) * k;
    h ^= h >> 29;
  }
  if (i < n) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes + i, n - i);
    h = (h ^ w) * k;
  }
  return static_cast<std::size_t>(h ^ (h >> 32));
}

struct SymbolKeyHash {
  std::size_t operator()(const QString& key) const noexcept { return symbolKeyHash(key); }
};

}  // namespace qorvi::quote
