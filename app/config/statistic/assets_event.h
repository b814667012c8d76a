// Actions of the assets panels and the account cards.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class AssetsEvent final {
public:
  AssetsEvent() = delete;

  static const ClickEventMessage& clickAccountSetting();
  static ClickEventMessage clickAssetsMoneyRate();
  static ClickEventMessage assetsDetailSwitchTab(const QString& title);
  static const ClickEventMessage& clickRightFold();
  static const ClickEventMessage& clickAssetsDetailRefresh();
  static ClickEventMessage toggleAssetsDetailHidden(bool shown);
  static const ClickEventMessage& clickMineAccountRefresh();
  static ClickEventMessage toggleMineAccountHidden(bool shown);
  static ClickEventMessage switchCurrency(const QString& valueName);
  static ClickEventMessage clickAccountCard(const QString& accountNo);
  static ClickEventMessage clickTopAccountMessage();

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
