#include "app/module/quotes/pages/asset_detail/asset_detail_page_parts.h"

#include "app/module/quotes/pages/asset_detail/bottom/asset_detail_bottom_widget.h"
#include "app/module/quotes/pages/asset_detail/constituent/constituent_stocks.h"
#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"
#include "app/module/quotes/pages/asset_detail/handicap/handicap.h"
#include "app/module/quotes/pages/asset_detail/header/asset_detail_tab_bar.h"
#include "app/module/quotes/pages/asset_detail/header/top_stock_info.h"
#include "app/module/quotes/pages/asset_detail/loadable_host.h"
#include "app/module/quotes/pages/asset_detail/panels/analysis_widget.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_owner.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_premium.h"
#include "app/module/quotes/pages/asset_detail/panels/connected_dual_counter_widget.h"
#include "app/module/quotes/pages/asset_detail/panels/industry_info_widget.h"
#include "app/module/quotes/pages/asset_detail/panels/us_pre_market.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/profiles/profiles.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qorvi::module::quotes::AssetDetailPageParts {

namespace {

// A line of the divider colour, `indent` px in from the left.
class Divider final : public QWidget {
public:
  Divider(qreal thickness, int indent) : _thickness(thickness), _indent(indent) {
    setFixedHeight(std::max(1, int(std::ceil(thickness))));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRectF(_indent, 0, width() - _indent, _thickness), theme::AppTheme::of(this).color().primaryDivider);
  }

private:
  qreal _thickness;
  int _indent;
};

// "下单交易" on the left, the collapse chevron on the right; painted, the
// chevron's box takes the click.
class TitleBar final : public QWidget {
public:
  static constexpr int kButton = 24;
  static constexpr int kPadding = 12;

  explicit TitleBar(std::function<void()> onCollapse, QWidget* parent)
      : QWidget(parent), _onCollapse(std::move(onCollapse)) {
    setObjectName(QStringLiteral("asset_detail_title_bar"));
    setFixedHeight(kTitleBarHeight);
    setMouseTracking(true);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QRect buttonRect() const {
    return QRect(width() - kPadding - kButton, (height() - kButton) / 2, kButton, kButton);
  }
  [[nodiscard]] static QString title() { return QStringLiteral("下单交易"); }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::AppTheme& theme = theme::AppTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), theme.color().contentBackground);
    p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), theme.color().primaryDivider);
    p.setFont(theme::pcThemedFont(theme::TextStyle{.pixelSize = 14, .weight = 500}).font(font()));
    p.setPen(theme.color().primaryText);
    p.drawText(QRect(kPadding, 0, width() - 2 * kPadding - kButton, height()), Qt::AlignLeft | Qt::AlignVCenter,
               title());
    const QRectF box = buttonRect();
    if (_hover) {
      p.setPen(Qt::NoPen);
      p.setBrush(theme.color().hoverBackground);
      p.drawRoundedRect(box, 4, 4);
    }
    QPainterPath chevron;
    const QPointF c = box.center();
    chevron.moveTo(c.x() - 5, c.y() - 2.5);
    chevron.lineTo(c.x(), c.y() + 2.5);
    chevron.lineTo(c.x() + 5, c.y() - 2.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(theme.color().secondaryText, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const bool hover = buttonRect().contains(event->position().toPoint());
    if (hover != _hover) {
      _hover = hover;
      setCursor(hover ? Qt::PointingHandCursor : Qt::ArrowCursor);
      update();
    }
  }
  void leaveEvent(QEvent*) override {
    _hover = false;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && buttonRect().contains(event->position().toPoint()) && _onCollapse) {
      _onCollapse();
    }
  }

private:
  std::function<void()> _onCollapse;
  bool _hover = false;
};

void clearBox(QWidget* box) {
  QLayout* layout = box->layout();
  if (!layout) return;
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

QVBoxLayout* columnOf(QWidget* box) {
  if (auto* column = qobject_cast<QVBoxLayout*>(box->layout())) return column;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

}  // namespace

QWidget* divider(qreal thickness, int indent) { return new Divider(thickness, indent); }

QWidget* header(const QString& symbol, core::AssetTargetType stockType, std::function<QCoro::Task<bool>()> onRefresh,
                bool isGrey) {
  return new TopStockInfo(symbol, stockType, std::move(onRefresh), isGrey);
}

QWidget* tabBarBox() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("asset_detail_tab_bar_box"));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  return box;
}

AssetDetailTabBar* tabBar(QWidget* box) {
  return box ? box->findChild<AssetDetailTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void setTabs(QWidget* box, ui::TabController* controller, const std::vector<AssetDetailTab>& tabs,
             const TabConfigs& configs) {
  if (!box) return;
  AssetDetailTabConfigs list;
  for (const auto& [key, config] : configs) {
    if (config) list.append(*config);
  }
  const bool single = tabs.size() == 1;
  if (AssetDetailTabBar* bar = tabBar(box)) {
    bar->setTabs(controller, single, tabs, std::move(list));
    return;
  }
  auto* bar = new AssetDetailTabBar(controller, single, tabs, std::move(list), box);
  box->layout()->addWidget(bar);
}

ui::SliverSection* handicap(const QString& symbol, core::AssetTargetType targetType, core::MarketType market,
                            base::LoadableKey& key, ui::CaptureController* captureController) {
  auto* tab = new Handicap(symbol, targetType, market, true, captureController);
  key.attach(tab);
  return new ui::SliverBox(tab);
}

ui::SliverSection* constituentStocks(const QString& symbol, base::LoadableKey& key,
                                     ui::CaptureController* captureController, clock::Clock& clock, QWidget* page) {
  auto* list = new ConstituentStocks(symbol, {.captureController = captureController, .clock = &clock});
  // The key's widget: a zero-sized box of the page that goes with the list.
  auto* host = new LoadableHost(
      nullptr,
      [list = QPointer<ConstituentStocks>(list)]() -> QCoro::Task<bool> {
        if (!list) co_return true;
        co_return co_await list->loadData();
      },
      page);
  host->setFixedSize(0, 0);
  QObject::connect(list, &QObject::destroyed, host, &QObject::deleteLater);
  key.attach(host);
  return list;
}

ui::SliverSection* analysis(const QString& symbol, base::LoadableKey& key) {
  return new ui::SliverBox(new AnalysisWidget(symbol, key));
}

ui::SliverSection* finance(const QString& symbol, base::LoadableKey& key) {
  auto* finance = new finance::Finance(symbol);
  auto* host = new LoadableHost(finance, [finance = QPointer<finance::Finance>(finance)]() -> QCoro::Task<bool> {
    if (!finance) co_return true;
    co_return co_await finance->loadData();
  });
  key.attach(host);
  return new ui::SliverBox(host);
}

ui::SliverSection* profiles(const QString& symbol, core::AssetTargetType targetType, base::LoadableKey& key) {
  auto* profiles = new profiles::Profiles(symbol, targetType);
  key.attach(profiles);
  return new ui::SliverBox(profiles);
}

void applyLoadMore(ui::SmartRefresher* refresher, LoadMoreStatus status) {
  if (!refresher) return;
  switch (status) {
    case LoadMoreStatus::initial:
      // A load under way ends; otherwise paging simply may go on.
      if (refresher->loadStatus() == ui::LoadStatus::loading) {
        refresher->loadComplete();
      } else {
        refresher->loadReset();
      }
      break;
    case LoadMoreStatus::error: refresher->loadFailed(); break;
    case LoadMoreStatus::noMoreData: refresher->loadNoData(); break;
    case LoadMoreStatus::hidden: break;
  }
}

QWidget* industry(const QString& symbol, base::LoadableKey& key, SwitchAssetInPlace switchInPlace) {
  return new IndustryInfoWidget(symbol, key, std::move(switchInPlace));
}

std::vector<InlinePanel> inlinePanels(const InlineChoice& choice) {
  std::vector<InlinePanel> panels;
  if (choice.abPremium) panels.push_back({InlinePanelKind::abPremium, {}});
  if (choice.adr) panels.push_back({InlinePanelKind::adr, {}});
  if (choice.marketPremium) panels.push_back({InlinePanelKind::marketPremium, {}});
  if (!choice.dualCounter.isEmpty()) panels.push_back({InlinePanelKind::dualCounter, choice.dualCounter});
  if (!choice.owner.isEmpty()) panels.push_back({InlinePanelKind::owner, choice.owner});
  if (choice.usPreMarket) panels.push_back({InlinePanelKind::usPreMarket, {}});
  return panels;
}

void rebuildInline(QWidget* box, const QString& symbol, const std::vector<InlinePanel>& panels,
                   const quote::QuoteModelPtr& model, base::LoadableKey& usPreMarketKey, base::LoadableKey& ownerKey,
                   const SwitchAssetInPlace& switchInPlace) {
  clearBox(box);
  QVBoxLayout* column = columnOf(box);
  bool first = true;
  for (const InlinePanel& panel : panels) {
    QWidget* made = nullptr;
    switch (panel.kind) {
      case InlinePanelKind::abPremium: made = new AssetABPremium(symbol); break;
      case InlinePanelKind::adr: made = new AssetPremium(symbol, true); break;
      case InlinePanelKind::marketPremium: made = new AssetPremium(symbol, false); break;
      case InlinePanelKind::dualCounter: made = new ConnectedDualCounterWidget(panel.symbol); break;
      case InlinePanelKind::owner: made = new AssetOwner(panel.symbol, ownerKey, switchInPlace); break;
      case InlinePanelKind::usPreMarket: made = new USPreMarket(model, usPreMarketKey); break;
    }
    if (!first) column->addWidget(divider(0.5, kInlineIndent));
    first = false;
    column->addWidget(made);
  }
  if (!panels.empty()) column->addWidget(divider(1));
  box->updateGeometry();
}

QWidget* titleBar(std::function<void()> onCollapse, QWidget* parent) { return new TitleBar(std::move(onCollapse), parent); }

namespace {

AssetDetailBottomWidget::Options bottomOptions(DynamicTabAssetDetail& page) {
  AssetDetailBottomWidget::Options o;
  o.onTrade = [page = QPointer<DynamicTabAssetDetail>(&page)](bool sell) {
    if (page) page->onTrade(sell);
  };
  o.tradeDisabled = page.tradeDisabled();
  o.symbol = page.params().assetId;
  o.pageVisible = page.pageVisible();
  o.buttonType = page.buttonType();
  o.showInvest = page.investActionNotifier().value();
  return o;
}

}  // namespace

QWidget* bottomBar(DynamicTabAssetDetail& page, QWidget* parent) {
  if (page.isIndexOrPlate()) return new IndexAssetDetailBottomWidget(page.params().assetId, parent);
  return new AssetDetailBottomWidget(bottomOptions(page), parent);
}

void updateBottomBar(QWidget* bar, DynamicTabAssetDetail& page) {
  if (auto* full = qobject_cast<AssetDetailBottomWidget*>(bar)) {
    full->setOptions(bottomOptions(page));
  } else if (auto* index = qobject_cast<IndexAssetDetailBottomWidget*>(bar)) {
    index->setSymbol(page.params().assetId);
  }
}

}  // namespace qorvi::module::quotes::AssetDetailPageParts
