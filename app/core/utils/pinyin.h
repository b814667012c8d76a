// Short pinyin of Chinese texts: the initial of every Han character's reading,
// every other character kept. Readings come from ICU's "Han-Latin"
// transliterator, with a small house table for the words of security names it
// reads wrongly (银行 is "yh", not "yx"; 重庆 "cq"; 长城 "cc"; 厦门 "xm").
//
// Each distinct character is transliterated once per process and remembered,
// so a list sorted by name makes its keys in a few hundred nanoseconds each.
// Safe from any thread.
#pragma once

#include <QString>

namespace qorvi::core {

// "腾讯控股" -> "txkg", "招商银行H" -> "zsyhH", "AAPL" -> "AAPL".
[[nodiscard]] QString shortPinyin(const QString& text);

// shortPinyin lower-cased: the key tables compare names by.
[[nodiscard]] QString pinyinSortKey(const QString& text);

}  // namespace qorvi::core
