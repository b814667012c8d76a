// A small per-owner table from a symbol text to what a look-up by that text
// found, so the pushes of one security (whose symbol comes as the same shared
// string each time) skip hashing and comparing the text.
//
// A text is recognised by identity: its data and length. A remembered text is
// held, and a held text's data is shared, so nothing writes it in place: the
// same data and length always read the same characters. Texts without their
// own data (raw views of someone else's memory) are never remembered. Each
// answer carries the owner's generation at the time; a changed generation
// means the answer may be stale, and it is not used.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace qorvi::quote {

// `Sets` sets of two answers each; a new answer replaces the one used less
// recently.
template <class V, std::size_t Sets = 1024>
class SymbolMemo final {
  static_assert((Sets & (Sets - 1)) == 0, "a power of two");

public:
  // The answer remembered for `text` under `tag` (a kind, or 0) and
  // `generation`, or null.
  [[nodiscard]] const V* find(const QString& text, unsigned tag, std::uint64_t generation) const {
    if (!_sets || text.isNull()) return nullptr;
    Set& set = (*_sets)[indexOf(text, tag)];
    for (std::uint8_t way = 0; way < 2; ++way) {
      if (set.ways[way].is(text, tag, generation)) {
        set.older = static_cast<std::uint8_t>(1 - way);
        return &set.ways[way].value;
      }
    }
    return nullptr;
  }

  void remember(const QString& text, unsigned tag, std::uint64_t generation, V value) {
    // Raw and static texts have no allocation of their own.
    if (text.isEmpty() || text.capacity() == 0) return;
    if (!_sets) _sets = std::make_unique<std::array<Set, Sets>>();
    Set& set = (*_sets)[indexOf(text, tag)];
    // The same text's old answer, else the way used less recently.
    std::uint8_t way = set.older;
    if (set.ways[0].is(text, tag, set.ways[0].generation)) way = 0;
    else if (set.ways[1].is(text, tag, set.ways[1].generation)) way = 1;
    set.older = static_cast<std::uint8_t>(1 - way);
    Slot& slot = set.ways[way];
    slot.text = text;
    slot.tag = tag;
    slot.generation = generation;
    slot.value = std::move(value);
  }

  void clear() { _sets.reset(); }

private:
  struct Slot {
    QString text;
    std::uint64_t generation = 0;
    unsigned tag = 0;
    V value{};
    [[nodiscard]] bool is(const QString& t, unsigned g, std::uint64_t gen) const {
      return text.constData() == t.constData() && text.size() == t.size() && tag == g && generation == gen &&
             !text.isNull();
    }
  };
  struct Set {
    std::array<Slot, 2> ways;
    std::uint8_t older = 0;
  };

  static std::size_t indexOf(const QString& text, unsigned tag) {
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text.constData()) >> 4);
    h = (h ^ (std::uint64_t{tag} << 40)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 40) & (Sets - 1);
  }

  // Reordered by finds, which callers make from const methods.
  mutable std::unique_ptr<std::array<Set, Sets>> _sets;
};

}  // namespace qorvi::quote
