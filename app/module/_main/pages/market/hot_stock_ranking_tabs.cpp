#include "app/module/_main/pages/market/hot_stock_ranking_tabs.h"

#include "app/module/_main/pages/market/custom_rank_list_tab.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"

#include <QVBoxLayout>

namespace qorvi::module::main2::market {

HotStockRankingTabs::HotStockRankingTabs(StockHKModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hotStockRankingTabs"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  providers::DynamicConfigManager& config = providers::DynamicConfigManager::shared();
  _tabs = new CustomRankListTab(model, config.hkRankListTabs(), this);
  column->addWidget(_tabs);
  connect(&config, &providers::DynamicConfigManager::changed, this, [this] {
    const QList<providers::TabConfig> tabs = providers::DynamicConfigManager::shared().hkRankListTabs();
    if (_tabs && tabs != _tabs->tabs()) _tabs->setTabs(tabs);
  });
}

}  // namespace qorvi::module::main2::market
