#include "app/module/main/pages/quote/hk/hk_market_over_view_page.h"

#include "app/module/main/pages/quote/hk/market_over_view_view_model.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/panel/title_panel.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qorvi::module::main {

HKMarketOverViewPage::HKMarketOverViewPage(MarketOverViewViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("hkMarketOverViewPage"));
  // Outside Hong Kong the note line stays empty.
  _overview = new market::hsg::MarketOverview(model.statistics.value(), false, suspendNote());
  _overview->setObjectName(QStringLiteral("marketOverViewCard"));
  _panel = new ui::TitlePanel({.title = l10n::L10n::of(this).marketTab_survey(),
                               .body = _overview,
                               .showRefresh = true,
                               .refreshOnHover = true,
                               .onRefresh = [m = &_model]() -> QCoro::Task<void> { return m->refresh(); }},
                              this);
  _panel->setObjectName(QStringLiteral("marketOverViewPanel"));
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_panel);
}

QString HKMarketOverViewPage::suspendNote() const {
  if (!_model.isHongKong()) return {};
  return l10n::L10n::of(this).marketTab_trading_suspend_hk(_model.suspendStockCount());
}

void HKMarketOverViewPage::sync() {
  _overview->setStatistics(_model.statistics.value());
  _overview->setFooter(suspendNote());
}

void HKMarketOverViewPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) sync();
  QWidget::changeEvent(event);
}

}  // namespace qorvi::module::main
