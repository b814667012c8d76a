// Actions of the upgrade dialog.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class UpgradeEvent final {
public:
  UpgradeEvent() = delete;

  static ClickEventMessage downloadUpgrade(const QString& url);
  static const ClickEventMessage& installUpgrade();
  static ClickEventMessage cancelDownloadUpgrade(const QString& url);
  static const ClickEventMessage& exitApp();
  static ClickEventMessage skipUpgrade(const QString& version);
  static ClickEventMessage upgradeNextTime(const QString& version);

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
