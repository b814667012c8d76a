// The search of the calling-code lists. The match keys of every region (code,
// name, pinyin without blanks, pinyin initials) are worked out once when the
// list is set; a search then only compares, allocating nothing per region.
#pragma once

#include "app/providers/models/nation_code.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace qorvi::module {

class RegionMatcher final {
public:
  RegionMatcher() = default;
  explicit RegionMatcher(const QList<providers::NationCodeListElement>& regions) { setRegions(regions); }

  void setRegions(const QList<providers::NationCodeListElement>& regions);
  [[nodiscard]] int size() const { return int(_keys.size()); }

  // Region `index` against `key` (lower case, without blanks): by code, name,
  // pinyin without blanks or pinyin initials.
  [[nodiscard]] bool matches(int index, QStringView key) const;
  [[nodiscard]] bool matches(int index, QStringView key, bool asciiKey) const;

  // The indices of the regions found for `query`, in list order: every match
  // of the whole query; when there is none, the query cut into its runs of
  // Chinese characters and the texts before them, narrowed part by part.
  // Of several regions with the same name only the first is kept. `out` is
  // reused, so repeated searches allocate nothing once it has grown.
  void search(QStringView query, std::vector<int>& out) const;
  [[nodiscard]] std::vector<int> search(QStringView query) const;

  // The narrowing parts of `query`: each run of U+4E00..U+9FA5 and the
  // trimmed text before it, empty texts left out; text after the last run
  // is not used.
  [[nodiscard]] static QStringList queryParts(QStringView query);
  // The search form of a typed text: trimmed, lower case, no blanks.
  [[nodiscard]] static QString normalizedQuery(const QString& text);

private:
  struct Keys {
    QString code;
    QString nation;
    QString pinyin;
    QString initials;
    // The first region of the list with the same name.
    int nameOwner = 0;
    // Whether a key holds any ASCII character (a name) or only ASCII (a
    // pinyin): a query of the other kind cannot be found in it.
    bool nationHasAscii = false;
    bool pinyinAscii = true;
  };
  std::vector<Keys> _keys;
  mutable std::vector<int> _narrowed;
  mutable std::vector<int> _next;
  mutable std::vector<char> _seen;
};

}  // namespace qorvi::module
