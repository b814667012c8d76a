// The function centre's configured entries: groups of entries, each entry a
// link with an icon per theme and its texts in three languages.
#pragma once

#include "expected/expected.h"
#include "json/json.h"

#include <QLocale>
#include <QString>
#include <vector>

namespace qorvi::dynamic_config {

struct EntryItem {
  // "0" in-app page path, "1" application link, "2" system browser.
  QString routeType;
  QString routeLink;
  QString darkImgUrl;
  QString lightImgUrl;
  QString titleHans;
  QString titleHant;
  QString titleUs;
  QString descHans;
  QString descHant;
  QString descUs;
  QString darkImgType;
  QString lightImgType;

  inline static const QString kInvalidText = QStringLiteral("EntryItem关键信息丢失，丢弃此数据");

  // An entry without its route or either icon is refused.
  [[nodiscard]] static Expected<EntryItem, QString> fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] QString title(const QLocale& locale) const;
  [[nodiscard]] QString desc(const QLocale& locale) const;

  friend bool operator==(const EntryItem&, const EntryItem&) = default;
};

struct TradeEntryNew {
  QString nameHans;
  QString nameHant;
  QString nameUs;
  std::vector<EntryItem> entryList;

  // Refused when any of its entries is.
  [[nodiscard]] static Expected<TradeEntryNew, QString> fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] QString name(const QLocale& locale) const;

  friend bool operator==(const TradeEntryNew&, const TradeEntryNew&) = default;
};

}  // namespace qorvi::dynamic_config
