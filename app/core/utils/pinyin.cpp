#include "app/core/utils/pinyin.h"

#include <QHash>
#include <mutex>
#include <unicode/translit.h>
#include <unicode/uscript.h>

#include <memory>

namespace qorvi::core {
namespace {

// Words whose usual reading ICU does not give, by the initials they take in
// security names. Longest first within a start character does not matter:
// every entry is tried and the longest match wins.
struct HouseWord {
  const char16_t* word;
  const char16_t* initials;
};
constexpr HouseWord kHouseWords[] = {
    {u"银行", u"yh"},   {u"行业", u"hy"},   {u"商行", u"sh"},   {u"中行", u"zh"},   {u"工行", u"gh"},
    {u"建行", u"jh"},   {u"农行", u"nh"},   {u"交行", u"jh"},   {u"投行", u"th"},   {u"车行", u"ch"},
    {u"銀行", u"yh"},   {u"行業", u"hy"},   {u"重庆", u"cq"},   {u"重慶", u"cq"},   {u"长城", u"cc"},
    {u"長城", u"cc"},   {u"长江", u"cj"},   {u"長江", u"cj"},   {u"长安", u"ca"},   {u"長安", u"ca"},
    {u"长沙", u"cs"},   {u"長沙", u"cs"},   {u"长春", u"cc"},   {u"長春", u"cc"},   {u"长和", u"ch"},
    {u"長和", u"ch"},   {u"长实", u"cs"},   {u"長實", u"cs"},   {u"长电", u"cd"},   {u"長電", u"cd"},
    {u"长虹", u"ch"},   {u"长园", u"cy"},   {u"长飞", u"cf"},   {u"长源", u"cy"},   {u"厦门", u"xm"},
    {u"廈門", u"xm"},   {u"音乐", u"yy"},   {u"音樂", u"yy"},   {u"朝阳", u"cy"},   {u"朝陽", u"cy"},
    {u"蚌埠", u"bb"},   {u"西藏", u"xz"},   {u"藏格", u"zg"},   {u"华夏", u"hx"},   {u"六国", u"lg"},
    {u"乐视", u"ls"},   {u"快乐", u"kl"},   {u"单车", u"dc"},   {u"都市", u"ds"},   {u"首都", u"sd"},
    {u"成都", u"cd"},   {u"京都", u"jd"},   {u"调味", u"tw"},   {u"传奇", u"cq"},   {u"还原", u"hy"},
};
constexpr int kLongestHouseWord = 2;

class Readings final {
public:
  static Readings& shared() {
    static Readings readings;
    return readings;
  }

  // The lower-case initial of one Han character, or 0 when ICU knows none.
  char16_t initialOf(char32_t ucs) {
    std::lock_guard lock(_mutex);
    if (const auto it = _initials.constFind(ucs); it != _initials.constEnd()) return *it;
    char16_t initial = 0;
    if (_latin) {
      icu::UnicodeString s(static_cast<UChar32>(ucs));
      _latin->transliterate(s);
      for (int i = 0; i < s.length(); ++i) {
        const char16_t c = s.charAt(i);
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
          initial = static_cast<char16_t>(c | 0x20);
          break;
        }
      }
    }
    _initials.insert(ucs, initial);
    return initial;
  }

private:
  Readings() {
    UErrorCode status = U_ZERO_ERROR;
    _latin.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) _latin.reset();
  }

  std::mutex _mutex;
  std::unique_ptr<icu::Transliterator> _latin;
  QHash<char32_t, char16_t> _initials;
};

bool isHan(char32_t ucs) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(static_cast<UChar32>(ucs), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

// The house word starting at `at`, longest first.
const HouseWord* houseWordAt(QStringView text, qsizetype at) {
  for (int len = kLongestHouseWord; len >= 2; --len) {
    if (at + len > text.size()) continue;
    const QStringView piece = text.mid(at, len);
    for (const HouseWord& w : kHouseWords) {
      if (piece == QStringView(w.word)) return &w;
    }
  }
  return nullptr;
}

}  // namespace

QString shortPinyin(const QString& text) {
  QString out;
  out.reserve(text.size());
  const QStringView view(text);
  qsizetype i = 0;
  while (i < view.size()) {
    const QChar c = view[i];
    if (c.unicode() < 0x2E80) {  // below every CJK block: kept as it is
      out.append(c);
      ++i;
      continue;
    }
    if (const HouseWord* w = houseWordAt(view, i)) {
      out.append(QStringView(w->initials));
      i += QStringView(w->word).size();
      continue;
    }
    char32_t ucs = c.unicode();
    qsizetype width = 1;
    if (c.isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate()) {
      ucs = QChar::surrogateToUcs4(c, view[i + 1]);
      width = 2;
    }
    const char16_t initial = isHan(ucs) ? Readings::shared().initialOf(ucs) : 0;
    if (initial != 0) {
      out.append(QChar(initial));
    } else {
      out.append(view.mid(i, width));
    }
    i += width;
  }
  return out;
}

QString pinyinSortKey(const QString& text) { return shortPinyin(text).toLower(); }

}  // namespace qorvi::core
