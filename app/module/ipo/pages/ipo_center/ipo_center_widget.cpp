#include "app/module/ipo/pages/ipo_center/ipo_center_widget.h"

#include "app/config/statistic/function_event.h"
#include "app/module/ipo/pages/ipo_center/available_widget.h"
#include "app/module/ipo/pages/ipo_center/be_listed_widget.h"
#include "app/module/ipo/pages/ipo_center/ipo_banner_strip.h"
#include "app/module/ipo/pages/ipo_center/new_listed_widget.h"
#include "app/module/ipo/pages/ipo_center/table_data_widget.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/module/utils/base/page_return_watcher.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::ipo {

IpoCenterWidget::IpoCenterWidget(IPOCenterViewModel& model, ui::TabController* controller, int tabIndex, QWidget* parent)
    : QWidget(parent), _model(model), _controller(controller), _tabIndex(std::clamp(tabIndex, 0, 3)) {
  setObjectName(QStringLiteral("ipoCenterWidget"));
  const theme::IpoCenterStyle s;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _scroll = new ui::SliverScrollView(this);
  _scroll->setObjectName(QStringLiteral("ipoCenterScroll"));
  layout->addWidget(_scroll);

  _banners = new IpoBannerStrip;
  _bannerSection = new ui::SliverBox(_banners, this);

  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("ipoCenterTabs"));
  auto* barLayout = new QVBoxLayout(bar);
  barLayout->setContentsMargins(0, int(s.tabBarTop), 0, 0);
  ui::CustomTabBar::Options tabs;
  tabs.tabs = titles();
  tabs.tabController = controller;
  tabs.onTap = [this](int index) { reportTab(index); };
  tabs.fontSize = s.tabFontSize;
  tabs.indicatorWidth = s.tabIndicatorWidth;
  tabs.indicatorThickness = s.tabIndicatorThickness;
  _tabBar = new ui::CustomTabBar(std::move(tabs), bar);
  _tabBar->setFixedHeight(int(s.tabBarHeight - s.tabBarTop));
  barLayout->addWidget(_tabBar);
  _tabSection = new ui::SliverFixedHeightDelegate(s.tabBarHeight, bar, this);

  _table = new TableDataWidget(model, this, this);
  _available = new AvailableWidget(model, this, this);
  _beListed = new BeListedWidget(model, this, this);
  _newListed = new NewListedWidget(model, this, this);
  _tabs = {_table, _available, _beListed, _newListed};
  for (IpoCenterTab* tab : _tabs) connect(tab, &IpoCenterTab::sectionsChanged, this, &IpoCenterWidget::placeSections);
  connect(_banners, &IpoBannerStrip::bannersChanged, this, &IpoCenterWidget::placeSections);
  l10n::L10nProvider::shared().listen(this, [this] { _tabBar->setTabs(titles()); });

  // Every write of the store notifies; a snapshot's row is repainted by the
  // table itself, the rest reaches the tabs once per turn of the loop.
  _model.listen(this, [this] {
    ++_changes;
    if (_followPending) return;
    _followPending = true;
    QTimer::singleShot(0, this, [this] {
      _followPending = false;
      const bool onlyRows = _changes == _rowChanges;
      _changes = _rowChanges = 0;
      if (!onlyRows) followModel();
    });
  });
  connect(&_model, &IPOCenterViewModel::rankRowsUpdated, this, [this] { ++_rowChanges; });

  connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { maybeLoadMore(); });
  _scroll->viewport()->installEventFilter(this);
  _returns = new PageReturnWatcher(this, [this] { _model.refresh(); });
  placeSections();
}

IpoCenterWidget::~IpoCenterWidget() = default;

QStringList IpoCenterWidget::titles() const {
  const l10n::L10n t;
  return {t.marketTab_has_tendered_table(), t.marketTab_the_subscription(), t.marketTab_to_be_listed(),
          t.marketTab_have_been_listed()};
}

bool IpoCenterWidget::showsBanners() const { return _bannerSection && _bannerSection->host() == _scroll; }

IpoCenterTab* IpoCenterWidget::tab(int index) const {
  return index >= 0 && index < int(_tabs.size()) ? _tabs[std::size_t(index)] : nullptr;
}

void IpoCenterWidget::setTabIndex(int index) {
  index = std::clamp(index, 0, 3);
  if (index == _tabIndex) return;
  _tabIndex = index;
  tab(index)->refresh();
  placeSections();
}

void IpoCenterWidget::placeSections() {
  // The banner strip first, then the tab bar, then the shown tab's sections.
  const bool banners = !_banners->isEmpty();
  if (banners && !showsBanners()) {
    _scroll->insertSection(0, _bannerSection);
  } else if (!banners && showsBanners()) {
    _scroll->takeSection(_bannerSection);
    _bannerSection->setParent(this);
  }
  if (_tabSection->host() != _scroll) _scroll->addSection(_tabSection);
  IpoCenterTab* owner = tab(_placedTab);
  for (const QPointer<ui::SliverSection>& section : _placed) {
    if (!section || section->host() != _scroll) continue;
    _scroll->takeSection(section);
    section->setParent(owner);
  }
  _placed.clear();
  _placedTab = _tabIndex;
  for (ui::SliverSection* section : tab(_tabIndex)->sections()) {
    if (!section) continue;
    _scroll->addSection(section);
    _placed.emplace_back(section);
  }
}

void IpoCenterWidget::followModel() {
  for (IpoCenterTab* t : _tabs) t->refresh();
}

void IpoCenterWidget::_refresh() { _returns->schedule(); }

void IpoCenterWidget::reportTab(int index) {
  const QStringList all = titles();
  if (index >= 0 && index < all.size()) (void)config::statistic::FunctionEvent::switchIpoTab(all[index]).report();
}

void IpoCenterWidget::maybeLoadMore() {
  // Without real-time Hong Kong quotes the lists show one page.
  if (!providers::PermissionManager::shared().isDynamicQuoteEnable(core::MarketType::hk)) return;
  if (_scroll->maxOffset() - _scroll->offset() < theme::IpoCenterStyle().loadMoreDistance) _model.loadMore();
}

bool IpoCenterWidget::eventFilter(QObject* watched, QEvent* event) {
  // A wheel turn is a scroll even where nothing moves (a short list).
  if (watched == _scroll->viewport() && event->type() == QEvent::Wheel) {
    QTimer::singleShot(0, this, [this] { maybeLoadMore(); });
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qorvi::module::ipo
