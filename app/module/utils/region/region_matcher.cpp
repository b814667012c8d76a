#include "app/module/utils/region/region_matcher.h"

#include <QHash>
#include <algorithm>

namespace qorvi::module {

using providers::NationCodeListElement;

namespace {

bool isChinese(QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5; }
bool isAscii(QChar c) { return c.unicode() < 0x80; }
bool allAscii(QStringView text) { return std::all_of(text.begin(), text.end(), isAscii); }

// "zhong guo nei di" -> "zgnd", up to the first empty word.
QString initialsOf(const QString& pinyin) {
  QString out;
  for (QStringView word : QStringView(pinyin).split(u' ')) {
    if (word.isEmpty()) break;
    out.append(word.front());
  }
  return out;
}

}  // namespace

void RegionMatcher::setRegions(const QList<NationCodeListElement>& regions) {
  _keys.clear();
  _keys.reserve(regions.size());
  QHash<QString, int> owners;
  for (int i = 0; i < regions.size(); ++i) {
    const NationCodeListElement& r = regions[i];
    Keys k;
    k.code = r.code;
    k.nation = r.nation;
    const QString pinyin = r.pinyin.toLower();
    k.pinyin = pinyin;
    k.pinyin.remove(u' ');
    k.initials = initialsOf(pinyin);
    k.nameOwner = owners.value(r.nation, i);
    k.nationHasAscii = std::any_of(k.nation.cbegin(), k.nation.cend(), isAscii);
    k.pinyinAscii = allAscii(k.pinyin);
    owners.insert(r.nation, k.nameOwner);
    _keys.push_back(std::move(k));
  }
  _seen.assign(_keys.size(), 0);
  _narrowed.reserve(_keys.size());
  _next.reserve(_keys.size());
}

bool RegionMatcher::matches(int index, QStringView key) const { return matches(index, key, allAscii(key)); }

bool RegionMatcher::matches(int index, QStringView key, bool asciiKey) const {
  const Keys& k = _keys[size_t(index)];
  // A key with other characters cannot be in the ASCII-only keys, nor an
  // ASCII key in a name without ASCII.
  if (asciiKey && k.code.contains(key)) return true;
  if ((!asciiKey || k.nationHasAscii) && k.nation.contains(key)) return true;
  if (!asciiKey && k.pinyinAscii) return false;
  return k.pinyin.contains(key) || k.initials.contains(key);
}

QStringList RegionMatcher::queryParts(QStringView query) {
  QStringList parts;
  qsizetype from = 0;
  qsizetype i = 0;
  while (i < query.size()) {
    if (!isChinese(query[i])) {
      ++i;
      continue;
    }
    const qsizetype runStart = i;
    while (i < query.size() && isChinese(query[i])) ++i;
    const QStringView before = query.mid(from, runStart - from).trimmed();
    if (!before.isEmpty()) parts.append(before.toString());
    parts.append(query.mid(runStart, i - runStart).toString());
    from = i;
  }
  return parts;
}

QString RegionMatcher::normalizedQuery(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (!c.isSpace()) out.append(c.toLower());
  }
  return out;
}

void RegionMatcher::search(QStringView query, std::vector<int>& out) const {
  out.clear();
  const int n = size();
  const bool asciiQuery = allAscii(query);
  for (int i = 0; i < n; ++i) {
    if (matches(i, query, asciiQuery)) out.push_back(i);
  }
  if (out.empty()) {
    const QStringList parts = queryParts(query);
    if (!parts.isEmpty()) {
      _narrowed.clear();
      for (int i = 0; i < n; ++i) _narrowed.push_back(i);
      for (const QString& part : parts) {
        _next.clear();
        const bool asciiPart = allAscii(part);
        for (int i : _narrowed) {
          if (matches(i, part, asciiPart)) _next.push_back(i);
        }
        _narrowed.swap(_next);
        if (_narrowed.empty()) break;
      }
      out.assign(_narrowed.begin(), _narrowed.end());
    }
  }
  // Of several regions with one name the first found stays.
  size_t kept = 0;
  for (int i : out) {
    const int owner = _keys[size_t(i)].nameOwner;
    if (_seen[size_t(owner)]) continue;
    _seen[size_t(owner)] = 1;
    out[kept++] = i;
  }
  out.resize(kept);
  for (int i : out) _seen[size_t(_keys[size_t(i)].nameOwner)] = 0;
}

std::vector<int> RegionMatcher::search(QStringView query) const {
  std::vector<int> out;
  search(query, out);
  return out;
}

}  // namespace qorvi::module
