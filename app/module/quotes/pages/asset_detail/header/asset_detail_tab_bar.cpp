#include "app/module/quotes/pages/asset_detail/header/asset_detail_tab_bar.h"

#include "app/config/statistic/event_table.h"
#include "app/config/statistic/self_select_tab_event.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/tab_bar/my_underline_tab_indicator.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_style.h"
#include "app_theme/fonts.h"
#include "utils/enum_support.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace qorvi::module::quotes {

using core::AssetDetailTab;
using TabBarStyle = theme::AssetDetailTabBarStyle;

QString assetDetailTabName(AssetDetailTab tab, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  switch (tab) {
    case AssetDetailTab::handicap: return t.quotes_asset_detail_handicap();
    case AssetDetailTab::constituentStocks: return t.quotes_asset_detail_constituent_stock();
    case AssetDetailTab::finance: return t.quotes_asset_detail_finance();
    case AssetDetailTab::notice: return t.quotes_asset_detail_notice();
    case AssetDetailTab::news: return t.quotes_asset_detail_news();
    case AssetDetailTab::report: return t.quotes_asset_detail_research_report();
    case AssetDetailTab::profiles: return t.quotes_asset_detail_briefing();
    case AssetDetailTab::analysis: return t.quotes_asset_detail_analysis();
  }
  return {};
}

std::optional<AssetDetailTab> assetDetailTabFromValue(const QString& value) {
  // Exact and case-sensitive, as the configuration spells them.
  const std::string text = value.toStdString();
  return utils::enumByName<AssetDetailTab>(std::string_view(text));
}

QString assetDetailTabId(AssetDetailTab tab) {
  const std::string_view name = utils::enumName(tab);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

AssetDetailTabBar::AssetDetailTabBar(ui::TabController* controller, bool isSingleTab, std::vector<AssetDetailTab> tabs,
                                     AssetDetailTabConfigs tabConfigs, QWidget* parent)
    : QWidget(parent) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_Hover);
  theme::AppTheme::repaintOnChange(this);
  setTabs(controller, isSingleTab, std::move(tabs), std::move(tabConfigs));
}

void AssetDetailTabBar::setTabs(ui::TabController* controller, bool isSingleTab, std::vector<AssetDetailTab> tabs,
                                AssetDetailTabConfigs tabConfigs) {
  _isSingleTab = isSingleTab;
  _tabs = std::move(tabs);
  _tabConfigs = std::move(tabConfigs);
  if (controller != _controller) {
    _controller = controller;
    bindController();
  }
  clampScroll();
  updateGeometry();
  update();
}

void AssetDetailTabBar::bindController() {
  disconnect(_controllerConnection);
  if (_controller) {
    _controllerConnection = connect(_controller, &ui::TabController::changed, this, [this] {
      scrollToSelected();
      update();
    });
  }
}

const providers::TabConfig* AssetDetailTabBar::configOf(AssetDetailTab tab) const {
  const QString id = assetDetailTabId(tab);
  for (const providers::TabConfig& config : _tabConfigs) {
    if (config.tabId == id) return &config;
  }
  return nullptr;
}

QString AssetDetailTabBar::title(int index) const {
  if (index < 0 || index >= static_cast<int>(_tabs.size())) return {};
  const AssetDetailTab tab = _tabs[static_cast<std::size_t>(index)];
  if (const providers::TabConfig* config = configOf(tab)) {
    const QString configured = config->title();
    if (!configured.isEmpty()) return configured;
  }
  return assetDetailTabName(tab, this);
}

QFont AssetDetailTabBar::titleFont(bool selected) const {
  const TabBarStyle st;
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = static_cast<int>(st.titleSize),
                                              .weight = selected ? st.selectedWeight : st.weight})
      .font(font());
}

std::vector<qreal> AssetDetailTabBar::tabWidths() const {
  const TabBarStyle st;
  std::vector<qreal> widths;
  widths.reserve(_tabs.size());
  for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
    // Measured in the selected weight, so a tab keeps its width when chosen.
    widths.push_back(QFontMetricsF(titleFont(true)).horizontalAdvance(title(i)) + 2 * st.tabPadding);
  }
  return widths;
}

QRectF AssetDetailTabBar::tabRect(int index) const {
  if (index < 0 || index >= static_cast<int>(_tabs.size())) return {};
  if (_isSingleTab) return QRectF(0, 0, width(), height());
  const std::vector<qreal> widths = tabWidths();
  const qreal x = std::accumulate(widths.begin(), widths.begin() + index, qreal(0));
  return QRectF(x - _scroll, 0, widths[static_cast<std::size_t>(index)], height());
}

int AssetDetailTabBar::tabAt(QPointF pos) const {
  for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
    if (tabRect(i).contains(pos)) return i;
  }
  return -1;
}

std::optional<QRectF> AssetDetailTabBar::underlineRect() const {
  if (_isSingleTab || _tabs.size() <= 1 || !_controller) return std::nullopt;
  const TabBarStyle st;
  ui::MyUnderlineTabIndicator indicator;
  indicator.borderSide.width = st.indicatorThickness;
  indicator.width = st.indicatorWidth;
  return indicator.indicatorRect(tabRect(_controller->index()), layoutDirection());
}

void AssetDetailTabBar::clickTab(int index) {
  if (index < 0 || index >= static_cast<int>(_tabs.size())) return;
  const AssetDetailTab tab = _tabs[static_cast<std::size_t>(index)];
  if (!_tabConfigs.isEmpty()) {
    // The configuration's own click record; a malformed one counts nothing.
    const providers::TabConfig* config = configOf(tab);
    if (config && config->trackInfo && config->trackInfo->is_object() && !config->trackInfo->empty()) {
      if (const auto click = config::statistic::ClickEventMessage::fromJson(*config->trackInfo)) (void)click->report();
    }
  }
  (void)config::statistic::SelfSelectTabEvent::clickStockDetailTab(assetDetailTabId(tab)).report();
  if (_controller) _controller->animateTo(index);
}

QSize AssetDetailTabBar::sizeHint() const {
  const std::vector<qreal> widths = tabWidths();
  return {static_cast<int>(std::ceil(std::accumulate(widths.begin(), widths.end(), qreal(0)))), kHeight};
}

void AssetDetailTabBar::clampScroll() {
  if (_isSingleTab) {
    _scroll = 0;
    return;
  }
  const std::vector<qreal> widths = tabWidths();
  const qreal content = std::accumulate(widths.begin(), widths.end(), qreal(0));
  _scroll = std::clamp(_scroll, qreal(0), std::max<qreal>(0, content - width()));
}

void AssetDetailTabBar::scrollToSelected() {
  if (_isSingleTab || !_controller) return;
  const QRectF box = tabRect(_controller->index());
  if (box.isEmpty()) return;
  // The selected title stays whole in view.
  if (box.left() < 0) _scroll += box.left();
  if (box.right() > width()) _scroll += box.right() - width();
  clampScroll();
}

void AssetDetailTabBar::paintEvent(QPaintEvent*) {
  const TabBarStyle st = TabBarStyle::build(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), st.background);
  p.fillRect(QRectF(0, height() - st.borderWidth, width(), st.borderWidth), st.border);
  const int selected = _controller ? _controller->index() : -1;
  for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
    const bool on = i == selected;
    p.setFont(titleFont(on));
    p.setPen(on ? st.selected : st.unselected);
    const QRectF box = tabRect(i);
    if (_isSingleTab) {
      p.drawText(box.adjusted(st.tabPadding, 0, -st.tabPadding, 0), Qt::AlignLeft | Qt::AlignVCenter, title(i));
    } else {
      p.drawText(box, Qt::AlignCenter, title(i));
    }
  }
  if (const std::optional<QRectF> line = underlineRect()) {
    p.setPen(Qt::NoPen);
    p.setBrush(st.indicator);
    p.drawRoundedRect(*line, line->height() / 2, line->height() / 2);
  }
}

void AssetDetailTabBar::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? tabAt(event->position()) : -1;
  event->accept();
}

void AssetDetailTabBar::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(_pressed, -1);
  if (event->button() == Qt::LeftButton && pressed >= 0 && tabAt(event->position()) == pressed) clickTab(pressed);
  event->accept();
}

void AssetDetailTabBar::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const qreal before = _scroll;
  _scroll -= (delta.x() != 0 ? delta.x() : delta.y()) / 2.0;
  clampScroll();
  if (_scroll != before) {
    update();
    event->accept();
  } else {
    event->ignore();
  }
}

void AssetDetailTabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  clampScroll();
}

}  // namespace qorvi::module::quotes
