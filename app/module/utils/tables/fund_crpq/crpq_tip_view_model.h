// The state of the trading account's risk questionnaire as the fund tables'
// tip shows it: not taken, valid with the investor's strategy, or expired.
// It follows the fund state's latest questionnaire record (shared by every
// window) and fetches only when refreshed.
#pragma once

#include "app_core/view_model/view_model_notifier.h"
#include "streams/subscription.h"
#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace qorvi::providers {
struct RiskResult;
}

namespace qorvi::module::tables {

// What the tip says (a namesake of the fund state's record).
QORVI_ENUM(RiskResult, noTest, normal, expired);
QORVI_ENUM(InvestmentStrategy, speculate, aggressive, moderate, prudent, conservative);

namespace InvestmentStrategyExtension {
// "S", "A", "M", "P", "C"; any other code (also "") is `speculate`.
[[nodiscard]] InvestmentStrategy fromValue(const QString& code);
[[nodiscard]] QString getDesc(InvestmentStrategy strategy, const QWidget* context = nullptr);
}  // namespace InvestmentStrategyExtension

class CRPQTipViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit CRPQTipViewModel(QObject* parent = nullptr);
  ~CRPQTipViewModel() override;

  // "1" not taken, "2" valid, "3" expired; anything else is not taken.
  [[nodiscard]] RiskResult getTip() const;
  [[nodiscard]] QString getInvestStrategey(const QWidget* context = nullptr) const;
  // The record's code; "--" when it has none.
  [[nodiscard]] QString getRawInvestStrategey() const;
  // Asks the fund state for the account's result; the record comes back
  // through the subscription.
  QCoro::Task<void> refresh();

  [[nodiscard]] const std::optional<QString>& result() const { return _result; }
  [[nodiscard]] const std::optional<QString>& investmentStrategy() const { return _strategy; }

private:
  void take(const providers::RiskResult& record);

  std::optional<QString> _result;
  std::optional<QString> _strategy;
  streams::Subscription _records;
};

}  // namespace qorvi::module::tables
