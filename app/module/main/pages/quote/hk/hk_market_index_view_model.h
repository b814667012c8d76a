// The market-index block of the Hong Kong overview: the card models of the
// Hang Seng, China Enterprises and Hang Seng Tech indexes, in this order, each
// fetching its quote when made.
#pragma once

#include "app_core/view_model/store.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <memory>
#include <vector>

namespace qorvi::module::main {

class KLineOverviewViewModel;

class HKMarketIndexStore final : public view_model::Store {};

class HKMarketIndexViewModel final : public view_model::ViewModel<HKMarketIndexStore> {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote/hk");
  inline static const QStringList kSymbols{QStringLiteral("HSI.HK"), QStringLiteral("HSCEI.HK"),
                                           QStringLiteral("HSTECH.HK")};

  HKMarketIndexViewModel();
  ~HKMarketIndexViewModel() override;

  [[nodiscard]] const std::vector<std::unique_ptr<KLineOverviewViewModel>>& cards() const { return _cards; }

  // The three cards' quotes and charts together, then the click report, then
  // a notification.
  QCoro::Task<void> refresh();

private:
  std::vector<std::unique_ptr<KLineOverviewViewModel>> _cards;
};

}  // namespace qorvi::module::main
