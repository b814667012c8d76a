#include "app/module/main/pages/quote/us/quote_us_index_page.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_container.h"
#include "app/module/main/pages/quote/us/etf_filter_view_model.h"
#include "app/module/main/pages/quote/us/quote_us_category.h"
#include "app/module/main/pages/quote/us/quote_us_index_view_model.h"
#include "app/module/main/pages/quote/us/us_overview_container.h"
#include "app/module/main/pages/quote/us/us_rank_containers.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_theme/quote_us_style.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace qorvi::module::main {

namespace {

const QString kUSTabGroup = QStringLiteral("quote/us");

const theme::QuoteUSTabStyle& usTabStyle() {
  static const theme::QuoteUSTabStyle s;
  return s;
}

// The ETF tab's small chevron: down while the menu is closed, up while it is open.
void paintArrow(QPainter& p, const QRectF& room, bool open, const QColor& color) {
  const theme::QuoteUSTabStyle& s = usTabStyle();
  const qreal size = s.arrowSize;
  const QRectF box(room.right() - size, room.center().y() - size / 2, size, size);
  QPainterPath path;
  if (open) {
    path.moveTo(box.left(), box.center().y() + size / 4);
    path.lineTo(box.center().x(), box.center().y() - size / 4);
    path.lineTo(box.right(), box.center().y() + size / 4);
  } else {
    path.moveTo(box.left(), box.center().y() - size / 4);
    path.lineTo(box.center().x(), box.center().y() + size / 4);
    path.lineTo(box.right(), box.center().y() - size / 4);
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

}  // namespace

QuoteUSTopBar::QuoteUSTopBar(QuoteUSIndexViewModel& model, const QuoteMarketTabSpec& spec,
                             ui::TabController* controller, QWidget* parent)
    : QuoteMarketTabBar(spec, controller, parent,
                        [this](ui::CustomTabBar::Options& options) {
                          const theme::QuoteUSTabStyle& s = usTabStyle();
                          options.labelMargins = s.labelMargins;
                          options.labelMaxWidth = s.tabMaxWidth;
                          options.trailingWidth = [](int index) {
                            return index == kETFTab ? usTabStyle().arrowGap + usTabStyle().arrowSize : 0.0;
                          };
                          options.paintTrailing = [this](QPainter& p, int index, const QRectF& room) {
                            if (index != kETFTab) return;
                            paintArrow(p, room, !_menuClosed, p.pen().color());
                          };
                          options.onTap = [this](int index) { onTap(index); };
                        }),
      _model(model),
      _lastTapped(controller ? controller->index() : 0) {}

QRect QuoteUSTopBar::etfTabRect() const { return tabRect(kETFTab); }

QRect QuoteUSTopBar::tabRect(int index) const {
  return tabBar()->tabRect(index).toAlignedRect().translated(tabBar()->pos());
}

QString QuoteUSTopBar::tabKey(int index) const {
  const QStringList& labels = tabBar()->options().tabs;
  if (index < 0 || index >= labels.size()) return {};
  return QStringLiteral("quote_us_") + labels.at(index);
}

int QuoteUSTopBar::tabOfKey(const QString& key) const {
  for (int i = 0; i < tabBar()->options().tabs.size(); ++i) {
    if (tabKey(i) == key) return i;
  }
  return -1;
}

void QuoteUSTopBar::onTap(int index) {
  if (index == _lastTapped && index == kETFTab) {
    showETFFilterDialog();
    return;
  }
  _lastTapped = index;
  const auto& categories = _model.categories();
  if (index < 0 || index >= static_cast<int>(categories.size())) return;
  const core::QuoteUSCategory category = categories.at(static_cast<std::size_t>(index));
  _model.switchToCategory(category);
  (void)config::statistic::QuoteEvents::clickQuoteUSTab(usTabValueName(category)).report();
}

void QuoteUSTopBar::showETFFilterDialog() {
  auto* filter = state::maybeRead<ETFFilterViewModel>(this);
  if (!filter) return;
  _menuClosed = false;
  tabBar()->update();
  std::vector<menu::DTMenuItem> items = filter->getFilterData(this);
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  const QRect tab = etfTabRect();
  if (!host || !isVisible() || tab.isEmpty()) {
    _menuClosed = true;
    tabBar()->update();
    return;
  }
  const QPointF at = host->mapFromGlobal(mapToGlobal(QPointF(tab.bottomLeft()) + QPointF(0, 1)));
  menu::DTMenuConfig::show(this, std::move(items), at,
                           {.itemSelectable = true, .onDismiss = [self = QPointer<QuoteUSTopBar>(this)] {
                              if (!self) return;
                              self->_menuClosed = true;
                              self->tabBar()->update();
                            }});
}

QCoro::Task<void> QuoteUSTopBar::refreshTab() {
  // Not awaited: the button spins its minimum time whatever the blocks take.
  async::spawn(providers::RefreshManager::shared().refreshByGroup(kUSTabGroup));
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("美股")).report();
  co_return;
}

QuoteUSIndexPage::QuoteUSIndexPage(QuoteUSIndexViewModel& model, QWidget* parent)
    : QuoteMarketTabPage(spec(model), parent) {}

QuoteMarketTabSpec QuoteUSIndexPage::spec(QuoteUSIndexViewModel& model) {
  const auto categories = model.categories();
  return {
      .name = QStringLiteral("quoteUS"),
      .count = static_cast<int>(categories.size()),
      .labels =
          [categories](const QWidget* context) {
            QStringList out;
            for (core::QuoteUSCategory category : categories) out << usTabName(category, context);
            return out;
          },
      .refresh = [] { return QuoteUSTopBar::refreshTab(); },
      .body = [categories](int index, QWidget* parent) -> QWidget* {
        return buildBody(categories.at(static_cast<std::size_t>(index)), parent);
      },
      .onController = [&model](ui::TabController* controller) { model.setTabController(controller); },
      .makeBar = [&model](const QuoteMarketTabSpec& spec, ui::TabController* controller,
                          QWidget* parent) -> QuoteMarketTabBar* {
        return new QuoteUSTopBar(model, spec, controller, parent);
      },
  };
}

QWidget* QuoteUSIndexPage::buildBody(core::QuoteUSCategory category, QWidget* parent) {
  switch (category) {
    case core::QuoteUSCategory::overview:
      return new USOverviewContainer(parent);
    case core::QuoteUSCategory::allUsMiddleQuotes:
      return new USMarketRankContainer(true, quote::USTradePhaseType::middleMarket, parent);
    case core::QuoteUSCategory::cnGeneralStocks:
      return new ZGGWidgetContainer(true, parent);
    case core::QuoteUSCategory::etf:
      return new ETFWidgetContainer(true, parent);
    case core::QuoteUSCategory::industryConcept:
      return new ProportionListPageContainer(core::MarketType::us, kUSTabGroup, parent);
  }
  return nullptr;
}

}  // namespace qorvi::module::main
