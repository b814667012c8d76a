// The business pages of the broker's online business platform (ODS): deposit,
// withdrawal, internal transfer, early interest repayment and the stock
// investment plans, each a fixed web window tagged with its page's path.
#pragma once

#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::module::function {

QORVI_ENUM(OdsBusinessType, businessProcessing, depositMoney, withdrawMoney, moneyTransferIn, moneyInterestRate,
           stockInvestment, specificInvestment);

class OdsBusinessPath final {
public:
  OdsBusinessPath() = delete;
  // The page's path after the platform address ("business/11001").
  [[nodiscard]] static QString path(OdsBusinessType type);
  // The window title in the current language.
  [[nodiscard]] static QString displayName(OdsBusinessType type);
  // The platform address + the path; a plan for one security adds its
  // "market" and "stockCode" from `params`, each encoded as one value.
  [[nodiscard]] static QString url(OdsBusinessType type, const QVariantMap& params = {});
  // A value by its name, bare or as the text form ("OdsBusinessType.depositMoney").
  [[nodiscard]] static std::optional<OdsBusinessType> fromText(const QString& text);
};

class OdsBusinessProcessorWindow final {
public:
  OdsBusinessProcessorWindow() = delete;
  // `onClose` runs when the user closes the window.
  static QCoro::Task<void> show(QWidget* context, OdsBusinessType type, std::function<void()> onClose = {},
                                QVariantMap params = {});
};

}  // namespace qorvi::module::function
