// Actions of the quote centre.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class QuoteEvents final {
public:
  QuoteEvents() = delete;

  static const ClickEventMessage& clickQuoteLevel();
  static const ClickEventMessage& clickShowStockDetail();
  static ClickEventMessage clickRefreshButton(const QString& area);
  static ClickEventMessage clickQuoteTab(const QString& valueName);
  static ClickEventMessage clickQuoteUSTab(const QString& valueName);
  static ClickEventMessage clickQuoteHKTab(const QString& valueName);
  static ClickEventMessage clickQuoteHSTab(const QString& valueName);
  static ClickEventMessage clickHKIpoType(const QString& text);
  static ClickEventMessage clickShowAll(const QString& text);

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
