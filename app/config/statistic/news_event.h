// Actions of the news page.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class NewsEvent final {
public:
  NewsEvent() = delete;

  static const ClickEventMessage& clickNewsFoldStockDetail();
  static ClickEventMessage clickNewsTab(const QString& title);
  static ClickEventMessage clickNewsItem(const QString& newsId);

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
