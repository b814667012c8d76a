// The senders of the IPO window's method group "ipo_window_wmg": they tell an
// open IPO window which page to show. The receiver lives with the window's
// pages (module ipo). The data keys are the group's wire form.
#pragma once

#include "app/quote/ipo/available_item.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::module {

class IPOWindowMethod final {
public:
  inline static const QString kGroup = QStringLiteral("ipo_window_wmg");
  inline static const QString kToCenter = QStringLiteral("toCenter");
  inline static const QString kToApply = QStringLiteral("toApply");
  inline static const QString kToRecordDetail = QStringLiteral("toRecordDetail");

  IPOWindowMethod() = delete;

  // Each sends one method to the "ipo_center" window (the main window, id 0,
  // when none is registered) and yields its answer; a window that cannot
  // answer fails the call.
  static QCoro::Task<Json> toCenter(std::optional<int> index);
  static QCoro::Task<Json> toApply(quote::ipo::AvailableItem availableItem, QString stockCode);
  static QCoro::Task<Json> toRecordDetail(QString orderNumber, QString stockCode, QString stockName);

  // The data of each: {"index": n or null}; {"stockCode", "item"};
  // {"stockCode", "orderNumber", "stockName"}.
  [[nodiscard]] static Json centerData(std::optional<int> index);
  [[nodiscard]] static Json applyData(const quote::ipo::AvailableItem& availableItem, const QString& stockCode);
  [[nodiscard]] static Json recordDetailData(const QString& orderNumber, const QString& stockCode,
                                             const QString& stockName);
};

}  // namespace qorvi::module
