#include "app/module/quotes/pages/self_select/index/bottom_tab_bar.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/self_select_column_style.h"

namespace qorvi::module::quotes {

using TabStyle = theme::BottomTabBarStyle;

BottomTabBar::BottomTabBar(std::function<void(int)> onChange, bool showWarrant, QWidget* parent)
    : QWidget(parent), _onChange(std::move(onChange)), _showWarrant(showWarrant) {
  setObjectName(QStringLiteral("bottomTabBar"));
  CurrentStockManager& current = CurrentStockManager::instance();
  _currentWatch = state::watchNotifier(this, &current, [this](state::ChangeNotifier&) { follow(); });
  // A language switch relabels the tabs in place: the selection stays.
  _localeWatch = state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) {
    if (_bar) _bar->setTabs(tabs());
  });
  follow();
}

// The controller is a child: it goes with the strip.
BottomTabBar::~BottomTabBar() = default;

QStringList BottomTabBar::tabs(bool indexOrPlate, bool showWarrant, const QWidget* context) {
  const auto& t = l10n::L10n::of(context);
  QStringList labels;
  if (indexOrPlate) {
    labels << t.quotes_asset_detail_constituent_stock();
    if (showWarrant) labels << t.quotes_asset_detail_warrant();
    return labels;
  }
  labels << t.quotes_assetDetail_handicap_fundFlow();
  if (showWarrant) labels << t.quotes_asset_detail_warrant();
  labels << t.quotes_asset_detail_news() << t.quotes_asset_detail_notice() << t.newsTab_research_report();
  return labels;
}

QStringList BottomTabBar::tabs() const { return tabs(_indexOrPlate, _showWarrant, this); }

void BottomTabBar::follow() {
  const bool indexOrPlate = CurrentStockManager::instance().isIndexOrPlate();
  if (_started && indexOrPlate == _indexOrPlate) return;
  _started = true;
  _indexOrPlate = indexOrPlate;
  initTabController();
}

void BottomTabBar::initTabController() {
  delete _bar;
  _bar = nullptr;
  delete _controller;
  _controller = nullptr;
  const QStringList labels = tabs();
  _controller = new ui::TabController(static_cast<int>(labels.size()), 0, this, this);
  connect(_controller, &ui::TabController::changed, this, [this] {
    if (_onChange && _controller) _onChange(_controller->index());
  });
  QPointer<BottomTabBar> self(this);
  _bar = new ui::CustomTabBar({.tabs = labels,
                               .tabController = _controller,
                               .onTap =
                                   [self](int index) {
                                     if (!self) return;
                                     const QStringList shown = self->tabs();
                                     if (index < 0 || index >= shown.size()) return;
                                     if (self->_onChange) self->_onChange(index);
                                     (void)config::statistic::SelfSelectTabEvent::clickNewsNoticeTab(shown.at(index))
                                         .report();
                                   },
                               .isScrollable = true,
                               .fontSize = TabStyle::kFontPx,
                               .horizontalPadding = TabStyle::kSidePadding,
                               .verticalPadding = TabStyle::kTopPadding,
                               .labelColor = ui::ThemedColor::named(theme::ColorType::primary),
                               .unselectedLabelColor = ui::ThemedColor::named(theme::ColorType::secondaryText),
                               .indicatorColor = ui::ThemedColor::named(theme::ColorType::primary),
                               .indicatorWidth = TabStyle::kIndicatorWidth,
                               .indicatorThickness = TabStyle::kIndicatorLine,
                               .selectedWeight = 500,
                               .unselectedWeight = 400},
                              this);
  _bar->setGeometry(rect());
  _bar->show();
}

void BottomTabBar::resizeEvent(QResizeEvent*) {
  if (_bar) _bar->setGeometry(rect());
}

}  // namespace qorvi::module::quotes
