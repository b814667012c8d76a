#include "app/module/utils/tables/fund_crpq/crpq_tip_view_model.h"

#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::tables {

InvestmentStrategy InvestmentStrategyExtension::fromValue(const QString& code) {
  if (code == u"A") return InvestmentStrategy::aggressive;
  if (code == u"M") return InvestmentStrategy::moderate;
  if (code == u"P") return InvestmentStrategy::prudent;
  if (code == u"C") return InvestmentStrategy::conservative;
  return InvestmentStrategy::speculate;
}

QString InvestmentStrategyExtension::getDesc(InvestmentStrategy strategy, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  switch (strategy) {
    case InvestmentStrategy::speculate:
      break;
    case InvestmentStrategy::aggressive:
      return t.investment_strategy_aggressive();
    case InvestmentStrategy::moderate:
      return t.investment_strategy_moderate();
    case InvestmentStrategy::prudent:
      return t.investment_strategy_prudent();
    case InvestmentStrategy::conservative:
      return t.investment_strategy_conservative();
  }
  return t.investment_strategy_speculate();
}

CRPQTipViewModel::CRPQTipViewModel(QObject* parent) : ViewModelNotifier(parent) {
  // The subject always holds a record: the latest one arrives at once.
  _records = providers::FundManager::shared().riskResultSubject().stream().listen(
      [this](const providers::RiskResult& record) { take(record); });
}

CRPQTipViewModel::~CRPQTipViewModel() = default;

void CRPQTipViewModel::take(const providers::RiskResult& record) {
  _result = record.result;
  _strategy = record.investmentStrategy;
  notifyListeners();
}

RiskResult CRPQTipViewModel::getTip() const {
  const QString code = _result.value_or(QString());
  if (code == u"2") return RiskResult::normal;
  if (code == u"3") return RiskResult::expired;
  return RiskResult::noTest;
}

QString CRPQTipViewModel::getInvestStrategey(const QWidget* context) const {
  return InvestmentStrategyExtension::getDesc(InvestmentStrategyExtension::fromValue(_strategy.value_or(QString())),
                                              context);
}

QString CRPQTipViewModel::getRawInvestStrategey() const { return _strategy.value_or(QStringLiteral("--")); }

QCoro::Task<void> CRPQTipViewModel::refresh() {
  QCoro::Task<bool> asked = providers::FundManager::shared().getAccountCRPQ();
  (void)co_await std::move(asked);
}

}  // namespace qorvi::module::tables
