// The word tables the market book names its securities from. Every word
// carries its traditional form, its pinyin (one syllable per character,
// spaces between) and an English form, so a name put together from words has
// an exact pinyin.
#pragma once

#include <QString>
#include <span>

namespace qorvi::sim::book_words {

struct Word {
  const char* sc;
  const char* tc;
  const char* pinyin;
  const char* en;
};

// Two-character name heads ("鸿远", "华信").
[[nodiscard]] std::span<const Word> heads();
// Line-of-business tails ("科技", "控股").
[[nodiscard]] std::span<const Word> trades();
// Themes of concept plates ("芯片", "储能").
[[nodiscard]] std::span<const Word> themes();
// Plate tails: industries "" / "服务" / "设备", concepts "概念" / "主题" / "产业".
[[nodiscard]] std::span<const Word> industryTails();
[[nodiscard]] std::span<const Word> conceptTails();
// ETF investment areas (ids 1..12) and directions (ids 1..8).
[[nodiscard]] std::span<const Word> areas();
[[nodiscard]] std::span<const Word> directions();
// Warrant issuers' short names.
[[nodiscard]] std::span<const Word> warrantIssuers();
// Warrant kinds' characters: DC, DP, BU, BE, IL.
[[nodiscard]] std::span<const Word> warrantKinds();

}  // namespace qorvi::sim::book_words
