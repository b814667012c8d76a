// The broker's fund purchase and redeem pages, each in a small window of its
// own with a fixed title. The argument is an ISIN or a fund asset id (the
// ISIN, "." and the currency); an empty one opens the start page.
#pragma once

#include <QCoro/QCoroTask>
#include <QSizeF>
#include <QString>

namespace qorvi::module {

inline constexpr QSizeF kFundTradeWindowSize{375, 700};

class FundPurchaseWindow final {
public:
  FundPurchaseWindow() = delete;
  static inline const QString kTag = QStringLiteral("FundPurchase");
  static QCoro::Task<void> show(QString isin);
};

class FundRedeemWindow final {
public:
  FundRedeemWindow() = delete;
  static inline const QString kTag = QStringLiteral("FundRedeem");
  static QCoro::Task<void> show(QString isin);
};

}  // namespace qorvi::module
