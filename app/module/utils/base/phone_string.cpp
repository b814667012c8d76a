#include "app/module/utils/base/phone_string.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace qorvi::module {

namespace {

// Offsets where user-perceived characters start, with the text's end last.
std::vector<int> characterStarts(const QString& text) {
  std::vector<int> starts;
  starts.reserve(text.size() + 1);
  if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300 && c != u'\r'; })) {
    for (int i = 0; i <= text.size(); ++i) starts.push_back(i);
    return starts;
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  starts.push_back(0);
  for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) starts.push_back(int(at));
  if (starts.back() != text.size()) starts.push_back(int(text.size()));
  return starts;
}

// `text` cut after `head` characters, then every four.
QString splitBlocks(const QString& text, int head) {
  if (text.isEmpty()) return {};
  const std::vector<int> starts = characterStarts(text);
  const int count = int(starts.size()) - 1;
  QString out;
  out.reserve(text.size() + text.size() / 4 + 1);
  int from = 0;
  int size = head;
  while (from < count) {
    const int to = std::min(count, from + size);
    if (!out.isEmpty()) out.append(u' ');
    out.append(QStringView(text).mid(starts[from], starts[to] - starts[from]));
    from = to;
    size = 4;
  }
  return out;
}

}  // namespace

QString PhoneSplit::pure(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (!c.isSpace()) out.append(c);
  }
  return out;
}

QString PhoneSplit::split4(const QString& text) { return splitBlocks(text, 4); }

QString PhoneSplit::split34(const QString& text) { return splitBlocks(text, 3); }

QString maskPhoneNo(const QString& phone) {
  if (phone.size() < 3) return phone;
  QString out = phone;
  const int end = std::min<int>(int(phone.size()), 7);
  for (int i = 3; i < end; ++i) out[i] = u'*';
  return out;
}

PhoneEntries entriesFromPhoneNo(const std::optional<QString>& phone) {
  if (!phone) return {};
  const QStringList byHyphen = phone->split(u'-');
  if (byHyphen.size() == 2) return {QStringLiteral("+") + byHyphen[0], byHyphen[1]};
  const QStringList byBlank = phone->split(u' ');
  if (byBlank.size() == 2) return {byBlank[0], byBlank[1]};
  return {std::nullopt, *phone};
}

QString simplePhoneNo(const std::optional<QString>& mobileNo) {
  return entriesFromPhoneNo(mobileNo).phone.value_or(QString());
}

providers::NationCodeListElement regionFromPhone(const std::optional<QString>& mobileNo) {
  providers::NationCodeListElement region;
  region.code = entriesFromPhoneNo(mobileNo).region.value_or(QStringLiteral("+86"));
  region.nation = QStringLiteral("<unknow>");
  return region;
}

QString prettyPhoneNo(const std::optional<QString>& phone) {
  if (!phone) return {};
  if (!phone->contains(u'-')) return maskPhoneNo(*phone);
  return regionFromPhone(phone).code + u' ' + maskPhoneNo(simplePhoneNo(phone));
}

QString combineRegionAndPhone(const std::optional<providers::NationCodeListElement>& region, const QString& phone) {
  if (!region || region->code.isEmpty()) return phone;
  QString code = region->code;
  code.remove(u'+');
  return code + u'-' + phone;
}

QString telLink(const QString& number) {
  QString digits;
  for (const QChar c : number) {
    if (c.isDigit() || (c == u'+' && digits.isEmpty())) digits += c;
  }
  return QStringLiteral("tel:") + digits;
}

}  // namespace qorvi::module
