#include "app/module/utils/news/info_page_reader.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace qorvi::module::news {

namespace {

const Json& member(const Json& object, const char* key) {
  static const Json none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

const Json& objectOf(const Json& element) {
  if (!element.is_object()) throw std::invalid_argument("news element is not a map");
  return element;
}

[[noreturn]] void unfit(const char* key) { throw std::invalid_argument(std::string(key) + " does not fit"); }

QString requiredText(const Json& object, const char* key) {
  const Json& v = member(object, key);
  if (!v.is_string()) unfit(key);
  return json::qstr(v);
}

qint64 requiredInt(const Json& object, const char* key) {
  const Json& v = member(object, key);
  if (!v.is_number_integer()) unfit(key);
  return v.get<qint64>();
}

// Any scalar as its text form; an absent id reads as empty.
QString scalarText(const Json& object, const char* key) {
  const Json& v = member(object, key);
  if (v.is_null()) return {};
  if (v.is_string()) return json::qstr(v);
  if (v.is_structured()) unfit(key);
  return QString::fromStdString(json::dump(v));
}

// A text unchanged, a number or flag as its text, else empty.
QString lenientText(const Json& object, const char* key) {
  const Json& v = member(object, key);
  if (v.is_string()) return json::qstr(v);
  if (v.is_number() || v.is_boolean()) return QString::fromStdString(json::dump(v));
  return {};
}

qint64 lenientInt(const Json& object, const char* key, qint64 fallback = 0) {
  const Json& v = member(object, key);
  if (v.is_number_integer()) return v.get<qint64>();
  if (v.is_number_float()) return static_cast<qint64>(v.get<double>());
  if (v.is_string()) {
    bool ok = false;
    const qint64 n = json::qstr(v).trimmed().toLongLong(&ok);
    if (ok) return n;
  }
  return fallback;
}

// A text, else empty (null and other kinds included).
QString optionalText(const Json& object, const char* key) {
  const Json& v = member(object, key);
  return v.is_string() ? json::qstr(v) : QString();
}

QStringList lenientTexts(const Json& object, const char* key) {
  QStringList out;
  const Json& v = member(object, key);
  if (!v.is_array()) return out;
  for (const Json& e : v) {
    if (e.is_string()) out << json::qstr(e);
  }
  return out;
}

// A date-time text; read as local time when it names no zone.
qint64 noticeTimeMs(const Json& object) {
  const Json& v = member(object, "noticeTime");
  if (!v.is_string()) unfit("noticeTime");
  QString text = json::qstr(v).trimmed();
  if (text.size() > 10 && text.at(10) == QLatin1Char(' ')) text[10] = QLatin1Char('T');
  const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!at.isValid()) unfit("noticeTime");
  return at.toMSecsSinceEpoch();
}

}  // namespace

InfoItem infoItemFromJson(const Json& element) {
  const Json& o = objectOf(element);
  InfoItem item;
  item.id = scalarText(o, "id");
  item.market = requiredText(o, "market");
  item.type = static_cast<int>(requiredInt(o, "type"));
  item.source = requiredText(o, "source");
  item.pubTime = requiredInt(o, "pubTime");
  item.title = requiredText(o, "title");
  item.content = lenientText(o, "content");
  item.imageUrl = optionalText(o, "imageUrl");
  item.assetIdList = lenientTexts(o, "assetIdList");
  return item;
}

InfoItem announcementFromJson(const Json& element) {
  const Json& o = objectOf(element);
  InfoItem item;
  item.id = scalarText(o, "noticeId");
  item.market = optionalText(o, "stkCode");
  if (!item.market.isEmpty()) item.assetIdList << item.market;
  item.type = static_cast<int>(lenientInt(o, "type", 1));
  item.pubTime = noticeTimeMs(o);
  const bool us = item.market.section(QLatin1Char('.'), -1).toLower() == QLatin1String("us");
  item.title = optionalText(o, us ? "subTypeName" : "noticeTitle");
  item.content = lenientText(o, "content");
  item.imageUrl = optionalText(o, "imageUrl");
  return item;
}

InfoItem columnFromJson(const Json& element) {
  static const Json empty = Json::object();
  const Json& o = element.is_object() ? element : empty;
  InfoItem item;
  item.id = QString::number(lenientInt(o, "id"));
  item.market = lenientText(o, "market");
  item.type = static_cast<int>(lenientInt(o, "type"));
  item.source = lenientText(o, "source");
  item.pubTime = lenientInt(o, "releaseTime");
  item.title = lenientText(o, "title");
  item.content = lenientText(o, "description");
  item.imageUrl = lenientText(o, "imageUrl");
  item.assetIdList = lenientTexts(o, "assetIdList");
  return item;
}

AllDaysItem allDaysItemFromJson(const Json& element) {
  const Json& o = objectOf(element);
  AllDaysItem item;
  item.id = scalarText(o, "id");
  item.type = static_cast<int>(requiredInt(o, "type"));
  item.pubTime = requiredInt(o, "pubTime");
  item.content = requiredText(o, "content");
  return item;
}

QStringList collectAssetIds(const std::vector<InfoItem>& items) {
  QStringList out;
  for (const InfoItem& item : items) out += item.assetIdList;
  return out;
}

core::ListLoadState pageListState(const Json& payload, qint64 pageNo) {
  const Json& total = payload.is_object() ? member(payload, "totalPage") : Json();
  if (total.is_number() && total.get<double>() == static_cast<double>(pageNo)) return core::ListLoadState::noMoreData;
  return core::ListLoadState::moreAvailable;
}

std::vector<InfoItem> joinInfoPage(const std::vector<InfoItem>& old, std::vector<InfoItem> page, bool refresh,
                                   bool* full) {
  std::vector<InfoItem> out;
  if (refresh) {
    out = std::move(page);
  } else {
    out.reserve(old.size() + page.size());
    out = old;
    QSet<QString> seen;
    seen.reserve(static_cast<qsizetype>(out.size() + page.size()));
    for (const InfoItem& item : out) seen.insert(item.id);
    for (InfoItem& item : page) {
      if (seen.contains(item.id)) continue;
      seen.insert(item.id);
      out.push_back(std::move(item));
    }
  }
  if (out.size() > static_cast<std::size_t>(kInfoListCap)) out.resize(kInfoListCap);
  if (full) *full = out.size() >= static_cast<std::size_t>(kInfoListCap);
  return out;
}

std::vector<AllDaysItem> joinAllDaysPage(const std::vector<AllDaysItem>& old, std::vector<AllDaysItem> page,
                                         bool refresh, bool* full) {
  std::vector<AllDaysItem> combined;
  combined.reserve((refresh ? 0 : old.size()) + page.size());
  if (!refresh) combined = old;
  for (AllDaysItem& item : page) combined.push_back(std::move(item));
  std::vector<AllDaysItem> out;
  out.reserve(combined.size());
  QSet<QString> seen;
  seen.reserve(static_cast<qsizetype>(combined.size()));
  for (AllDaysItem& item : combined) {
    if (seen.contains(item.id)) continue;
    seen.insert(item.id);
    out.push_back(std::move(item));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const AllDaysItem& a, const AllDaysItem& b) { return a.pubTime > b.pubTime; });
  if (out.size() > static_cast<std::size_t>(kInfoListCap)) out.resize(kInfoListCap);
  if (full) *full = out.size() >= static_cast<std::size_t>(kInfoListCap);
  return out;
}

}  // namespace qorvi::module::news
