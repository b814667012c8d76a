#include "app/module/main/pages/quote/hk/hk_market_index_page.h"

#include "app/module/main/pages/quote/components/kline_overview.h"
#include "app/module/main/pages/quote/components/kline_overview_frame.h"
#include "app/widgets/panel/title_panel.h"
#include "app/module/main/pages/quote/components/kline_overview_view_model.h"
#include "app/module/main/pages/quote/hk/hk_market_index_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app_theme/quote_overview_style.h"

#include <QHBoxLayout>
#include <QPointer>

namespace qorvi::module::main {

HKMarketIndexPage::HKMarketIndexPage(HKMarketIndexViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("hkMarketIndexPage"));
  const theme::IndexPanelStyle st;
  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  const int gap = static_cast<int>(st.cardGap);
  row->setContentsMargins(gap, gap, gap, gap);
  row->setSpacing(gap);
  for (const auto& card : model.cards()) {
    auto* view = new KLineOverview(*card);
    _cards.push_back(view);
    row->addWidget(new KLineOverviewFrame(view), 1);
  }
  _panel = new ui::TitlePanel({
      .title = l10n::L10n::of(this).quotes_module_title_market_index(),
      .body = body,
      .showRefresh = true,
      .refreshOnHover = true,
      .onRefresh = [vm = QPointer<HKMarketIndexViewModel>(&model)]() -> QCoro::Task<void> {
        if (!vm) co_return;
        QCoro::Task<void> refreshing = vm->refresh();
        co_await std::move(refreshing);
        co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::hk);
      },
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_panel);
  model.listen(this, [this] { rebuild(); });
}

void HKMarketIndexPage::rebuild() {
  for (KLineOverview* card : _cards) card->scheduleRebuild();
}

}  // namespace qorvi::module::main
