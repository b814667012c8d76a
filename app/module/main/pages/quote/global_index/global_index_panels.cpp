#include "app/module/main/pages/quote/global_index/global_index_panels.h"

#include "app/module/main/pages/quote/components/kline_overview_container.h"
#include "app/module/main/pages/quote/components/kline_overview_frame.h"
#include "app/widgets/panel/title_panel.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app_theme/quote_overview_style.h"
#include "async/spawn.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

GlobalIndexCard index(const char* symbol) { return {QString::fromLatin1(symbol), OverviewType::index_}; }
GlobalIndexCard etf(const char* symbol) { return {QString::fromLatin1(symbol), OverviewType::etf}; }

}  // namespace

GlobalIndexPanel::GlobalIndexPanel(GlobalIndexPanelSpec spec, QWidget* parent)
    : QWidget(parent), _spec(std::move(spec)) {
  const theme::IndexPanelStyle st;
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  const int gap = static_cast<int>(st.cardGap);
  grid->setContentsMargins(gap, gap, gap, gap);
  grid->setSpacing(gap);
  for (std::size_t r = 0; r < _spec.rows.size(); ++r) {
    grid->setRowStretch(static_cast<int>(r), 1);
    for (std::size_t c = 0; c < _spec.rows[r].size(); ++c) {
      const GlobalIndexCard& card = _spec.rows[r][c];
      auto* container = new KLineOverviewContainer(card.symbol, card.type, _spec.refreshGroup);
      _cards.push_back(container);
      grid->addWidget(new KLineOverviewFrame(container), static_cast<int>(r), static_cast<int>(c));
      grid->setColumnStretch(static_cast<int>(c), 1);
    }
  }
  _panel = new ui::TitlePanel({
      .title = _spec.title,
      .body = body,
      .showRefresh = true,
      .refreshOnHover = true,
      .onRefresh = [this]() -> QCoro::Task<void> {
        refresh();
        co_return;
      },
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_panel);
}

void GlobalIndexPanel::refresh() {
  // Not awaited: the button spins its own minimum time.
  async::spawn(providers::RefreshManager::shared().refreshByGroup(_spec.refreshGroup));
  async::spawn(providers::PermissionManager::shared().statisticBMP(_spec.market));
}

// The titles are the same in every language.
HKIndexs::HKIndexs(QWidget* parent)
    : GlobalIndexPanel({.title = QStringLiteral("港股指数"),
                        .refreshGroup = kRefreshGroup,
                        .market = core::MarketType::hk,
                        .rows = {{index("HSI.HK"), index("HSCEI.HK"), index("HSTECH.HK")}}},
                       parent) {
  setObjectName(QStringLiteral("hkIndexs"));
}

HSIndexs::HSIndexs(QWidget* parent)
    : GlobalIndexPanel({.title = QStringLiteral("沪深指数"),
                        .refreshGroup = kRefreshGroup,
                        .market = core::MarketType::sh,
                        .rows = {{index("000001.sh"), index("399001.sz"), index("399006.sz")},
                                 {index("000300.sh"), index("399005.sz"), index("000016.sh")}}},
                       parent) {
  setObjectName(QStringLiteral("hsIndexs"));
}

USIndexs::USIndexs(QWidget* parent)
    : GlobalIndexPanel({.title = QStringLiteral("美股指数"),
                        .refreshGroup = kRefreshGroup,
                        .market = core::MarketType::us,
                        .rows = {{etf("DIA.us")}, {etf("QQQ.us")}, {etf("SPY.us")}}},
                       parent) {
  setObjectName(QStringLiteral("usIndexs"));
}

}  // namespace qorvi::module::main
