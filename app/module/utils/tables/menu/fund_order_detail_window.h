// A fund order's detail: the broker's page in a small fixed window.
#pragma once

#include <QCoro/QCoroTask>
#include <QSizeF>
#include <QString>

class QWidget;

namespace qorvi::module {

class FundOrderDetailWindow final {
public:
  FundOrderDetailWindow() = delete;

  inline static const QString kTag = QStringLiteral("fund_order_detail");
  static constexpr QSizeF kSize{375, 700};

  // The page of `serialNo` of the fund `isin`; missing parts stay empty in
  // the address.
  static QCoro::Task<void> show(QWidget* context, QString serialNo, QString isin);
};

}  // namespace qorvi::module
