#include "app/module/main/pages/quote/hk/hk_rank_page.h"

#include "app/module/main/pages/quote/components/overview_block_frame.h"
#include "app/module/main/pages/quote/hk/hk_rank_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/quote_hk_style.h"
#include "app_theme/styles.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const QString kRankListGroup = QStringLiteral("quote/hk/rank");
const QString kRankShowAll = QStringLiteral("查看全部");

const theme::HKOverviewBlockStyle& rankBlockStyle() {
  static const theme::HKOverviewBlockStyle s;
  return s;
}

const theme::HKRankBlockStyle& rankTabStyle() {
  static const theme::HKRankBlockStyle s;
  return s;
}

}  // namespace

HKRankHeader::HKRankHeader(ui::TabController* controller, std::function<void()> onShowAll, QWidget* parent)
    : HKRankHeader(hkSpec(), controller, std::move(onShowAll), parent) {}

HKRankHeader::HKRankHeader(const RankBlockSpec& spec, ui::TabController* controller, std::function<void()> onShowAll,
                           QWidget* parent)
    : QWidget(parent), _titles(spec.titles), _onShowAll(std::move(onShowAll)) {
  setObjectName(spec.name + QStringLiteral("Header"));
  setFixedHeight(rankBlockStyle().headerHeight);
  setMouseTracking(true);
  const theme::HKRankBlockStyle& s = rankTabStyle();
  ui::CustomTabBar::Options options;
  options.tabs = _titles(this);
  options.tabController = controller;
  options.isScrollable = true;
  options.fontSize = s.tabPx;
  options.horizontalPadding = s.tabPadding;
  options.labelColor = ui::ThemedColor::named(theme::ColorType::primaryText);
  options.unselectedLabelColor = ui::ThemedColor::named(theme::ColorType::secondaryText);
  options.indicatorColor = ui::ThemedColor::named(theme::ColorType::primary);
  options.indicatorWidth = s.underlineWidth;
  options.indicatorThickness = s.underlineThickness;
  _tabs = new ui::CustomTabBar(std::move(options), this);
  _tabs->setObjectName(spec.name + QStringLiteral("Tabs"));
  _refresh = new ui::RefreshLoadingButton(spec.refresh, this);
  _refresh->setObjectName(spec.name + QStringLiteral("Refresh"));
  _refresh->hide();
  theme::AppTheme::repaintOnChange(this);
}

RankBlockSpec HKRankHeader::hkSpec() {
  return {.titles =
              [](const QWidget* context) {
                const l10n::L10n texts = l10n::L10n::of(context);
                return QStringList{texts.marketTab_CellHeaderHotTopList(), texts.marketTab_CellHeaderMainList(),
                                   texts.marketTab_CellHeaderAHList(), texts.marketTab_CellHeaderNewList()};
              },
          .refresh = [] { return HKRankPage::refreshLists(); }};
}

QFont HKRankHeader::linkFont() const {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = static_cast<int>(rankBlockStyle().linkPx)}).font(font());
}

QRect HKRankHeader::showAllRect() const {
  const int w = QFontMetrics(linkFont()).horizontalAdvance(kRankShowAll);
  return {width() - rankBlockStyle().headerPadding - w, 0, w, height()};
}

void HKRankHeader::setHovered(bool hovered) { _refresh->setVisible(hovered); }

void HKRankHeader::resizeEvent(QResizeEvent*) {
  const theme::HKOverviewBlockStyle& s = rankBlockStyle();
  const QRect link = showAllRect();
  const QSize button = _refresh->sizeHint();
  const int buttonX = link.left() - s.refreshGap - button.width();
  _refresh->setGeometry(buttonX, (height() - button.height()) / 2, button.width(), button.height());
  _tabs->setGeometry(0, 0, std::max(0, buttonX), height());
}

void HKRankHeader::mouseMoveEvent(QMouseEvent* event) {
  setCursor(showAllRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void HKRankHeader::mousePressEvent(QMouseEvent* event) {
  _linkPressed = event->button() == Qt::LeftButton && showAllRect().contains(event->position().toPoint());
  event->accept();
}

void HKRankHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (std::exchange(_linkPressed, false) && event->button() == Qt::LeftButton &&
      showAllRect().contains(event->position().toPoint()) && _onShowAll) {
    _onShowAll();
  }
  event->accept();
}

void HKRankHeader::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) _tabs->setTabs(_titles(this));
  QWidget::changeEvent(event);
}

void HKRankHeader::paintEvent(QPaintEvent*) {
  const theme::HKOverviewBlockStyle& s = rankBlockStyle();
  const theme::TitlePanelStyle& st = theme::AppTheme::of(this).styles().titlePanel;
  QPainter p(this);
  p.fillRect(rect(), st.barBg);
  p.fillRect(QRectF(0, height() - s.border, width(), s.border), st.border);
  p.setFont(linkFont());
  p.setPen(st.trailingFg);
  p.drawText(showAllRect(), Qt::AlignCenter | Qt::TextSingleLine, kRankShowAll);
}

HKRankPage::HKRankPage(HKRankViewModel& model, ListFactory lists, QWidget* parent)
    : HKRankPage(
          {.titles = {}, .refresh = {}},
          [this, &model](int index) { model.checkAllListForTab(this, index); }, std::move(lists), parent) {}

HKRankPage::HKRankPage(RankBlockSpec spec, std::function<void(int index)> onShowAll, ListFactory lists,
                       QWidget* parent)
    : QWidget(parent), _spec(std::move(spec)), _onShowAll(std::move(onShowAll)), _factory(std::move(lists)) {
  setObjectName(_spec.name + QStringLiteral("Page"));
  _controllerBuilder = new ui::TabControllerBuilder(
      _spec.count, _spec.initialIndex, [this](ui::TabController* controller) { return buildContent(controller); },
      {}, {}, this);
  auto* fill = new QVBoxLayout(this);
  const int border = static_cast<int>(rankBlockStyle().border);
  fill->setContentsMargins(border, border, border, border);
  fill->addWidget(_controllerBuilder);
  theme::AppTheme::repaintOnChange(this);
}

QWidget* HKRankPage::buildContent(ui::TabController* controller) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto showAll = [this] {
    if (_onShowAll) _onShowAll(tabController() ? tabController()->index() : 0);
  };
  _header = _spec.titles ? new HKRankHeader(_spec, controller, showAll, content)
                         : new HKRankHeader(controller, showAll, content);
  column->addWidget(_header);
  _lists = new ui::TabBarView(controller, _factory, content);
  _lists->setObjectName(_spec.name + QStringLiteral("Lists"));
  _lists->setSwipeEnabled(false);
  column->addWidget(_lists, 1);
  return content;
}

ui::TabController* HKRankPage::tabController() const { return _controllerBuilder->tabController(); }

QCoro::Task<void> HKRankPage::refreshLists() {
  co_await providers::RefreshManager::shared().refreshByGroup(kRankListGroup);
  co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::hk);
}

void HKRankPage::enterEvent(QEnterEvent* event) {
  if (_header) _header->setHovered(true);
  QWidget::enterEvent(event);
}

void HKRankPage::leaveEvent(QEvent* event) {
  if (_header) _header->setHovered(false);
  QWidget::leaveEvent(event);
}

void HKRankPage::paintEvent(QPaintEvent*) { paintOverviewBlockFrame(*this); }

}  // namespace qorvi::module::main
