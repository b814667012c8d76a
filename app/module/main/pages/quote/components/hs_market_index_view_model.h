// The mainland overview's index block: six index cards on two pages of three
// (Shanghai composite, Shenzhen component, ChiNext; CSI 300, SME 100, SSE 50).
// A refresh reloads the first page's three cards only, whichever page shows.
#pragma once

#include "app_core/view_model/store.h"
#include "app_core/view_model/view_model_notifier.h"
#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <memory>
#include <vector>

namespace qorvi::module::main {

class KLineOverviewViewModel;

QORVI_ENUM(HSOverviewIndexPageContent, first, last);

class HSMarketIndexStore final : public view_model::Store {};

class HSMarketIndexViewModel final : public view_model::ViewModel<HSMarketIndexStore> {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote/hs");
  inline static const QStringList kFirstPage{QStringLiteral("000001.sh"), QStringLiteral("399001.sz"),
                                             QStringLiteral("399006.sz")};
  inline static const QStringList kLastPage{QStringLiteral("000300.sh"), QStringLiteral("399005.sz"),
                                            QStringLiteral("000016.sh")};

  HSMarketIndexViewModel();
  ~HSMarketIndexViewModel() override;

  // Nothing changes it: the refresh always means the first page.
  [[nodiscard]] HSOverviewIndexPageContent currentPage() const { return HSOverviewIndexPageContent::first; }
  // The page's three card models, in table order.
  [[nodiscard]] std::vector<KLineOverviewViewModel*> getPageContent(HSOverviewIndexPageContent page) const;

  // The first page's quotes and charts together, then the click report.
  QCoro::Task<void> refresh();

private:
  std::vector<std::unique_ptr<KLineOverviewViewModel>> _cards;
};

}  // namespace qorvi::module::main
