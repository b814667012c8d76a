// The two small requests of the order screens: the broker's clock and the
// product master's lot sizes. Both let the request layer toast a failure and
// answer none to the caller.
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::module::trade {

class TradeService final {
public:
  TradeService() = delete;

  inline static const QString kCurrentTimePath = QStringLiteral("/account/getCurrentTime/v1");
  inline static const QString kProductPath = QStringLiteral("/account/iboss/master/product");

  // The broker's time in UTC; none when it gave none or a time not after the epoch.
  static QCoro::Task<std::optional<QDateTime>> getCurrentTime();
  // The product records of the symbols; none for an empty list or a failure.
  static QCoro::Task<std::optional<std::vector<core::QuoteIboss>>> requestLotSize(QStringList symbols);
};

}  // namespace qorvi::module::trade
