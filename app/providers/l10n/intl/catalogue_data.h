// The tables that qorvi_l10n_gen writes from the catalogue files: constant data
// only, so a catalogue costs nothing until an engine first loads its locale.
#pragma once

#include "app/providers/l10n/generated/l10n_msg.h"

#include <cstddef>
#include <cstdint>

namespace qorvi::l10n::gen {

// A plain entry: s/n is its text (UTF-16, n code units). A parameterised entry
// has s == nullptr and its template is kPieces[n .. n + pieces).
struct TextRef {
  const char16_t* s;
  std::uint32_t n;
  std::uint16_t pieces;
};

// Literal text, or the argument `arg` (>= 0) put in its place.
struct PieceRef {
  const char16_t* s;
  std::uint32_t n;
  std::int32_t arg;
};

struct CatalogueData {
  const char* localeName;
  std::size_t count;
  const std::uint16_t* ids;  // ascending message ids, `count` of them
  const TextRef* texts;      // parallel to ids
  const PieceRef* pieces;
};

// Key names, in id order (ascending code-unit order).
extern const char* const kKeys[kMsgCount];
// Number of arguments a key's message takes (0 for plain texts).
extern const std::uint8_t kArgCounts[kMsgCount];

// The master catalogue (simplified Chinese) holds every key; its texts are the
// accessors' defaults.
extern const CatalogueData kCatalogue_zh_CN;
extern const CatalogueData kCatalogue_zh_HK;
extern const CatalogueData kCatalogue_en_US;

}  // namespace qorvi::l10n::gen
