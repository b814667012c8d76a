#include "app/module/main/pages/quote/hs/hs_gt_rank_page.h"

#include "app/module/main/pages/quote/components/overview_block_frame.h"
#include "app/module/main/pages/quote/hs/hs_rank_containers.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/layout/simple_divider.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_hk_style.h"
#include "app_theme/styles.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

using market::hsg::Direction;

namespace {

// The overview's blocks share the header and the rank tabs' metrics.
const theme::HKOverviewBlockStyle& blockStyle() {
  static const theme::HKOverviewBlockStyle s;
  return s;
}

const theme::HKRankBlockStyle& tabStyle() {
  static const theme::HKRankBlockStyle s;
  return s;
}

ui::CustomTabBar::Options tabOptions(QStringList titles, ui::TabController* controller, bool underline) {
  const theme::HKRankBlockStyle& s = tabStyle();
  ui::CustomTabBar::Options options;
  options.tabs = std::move(titles);
  options.tabController = controller;
  options.isScrollable = true;
  options.fontSize = s.tabPx;
  options.horizontalPadding = s.tabPadding;
  options.labelColor = ui::ThemedColor::named(theme::ColorType::primaryText);
  options.unselectedLabelColor = ui::ThemedColor::named(theme::ColorType::secondaryText);
  if (underline) {
    options.indicatorColor = ui::ThemedColor::named(theme::ColorType::primary);
    options.indicatorWidth = s.underlineWidth;
    options.indicatorThickness = s.underlineThickness;
  } else {
    options.indicatorThickness = 0;
    options.indicatorColor = ui::ThemedColor::fixed(Qt::transparent);
  }
  return options;
}

// The title bar under the block's frame: header ground and its bottom line.
class HSGTRankHeader final : public QWidget {
public:
  explicit HSGTRankHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hsgtRankHeader"));
    setFixedHeight(blockStyle().headerHeight);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TitlePanelStyle& st = theme::AppTheme::of(this).styles().titlePanel;
    const qreal b = blockStyle().border;
    QPainter p(this);
    p.fillRect(rect(), st.barBg);
    p.fillRect(QRectF(0, height() - b, width(), b), st.border);
  }
};

}  // namespace

std::vector<HSRankTab> hsRankTabs(Direction direction) {
  if (direction == Direction::SB) {
    return {HSRankTab::netTurnover, HSRankTab::gainers, HSRankTab::losers, HSRankTab::traded, HSRankTab::shareholdings};
  }
  return {HSRankTab::netTurnover, HSRankTab::gainers, HSRankTab::losers, HSRankTab::shareholdings};
}

QString hsDirectionTitle(Direction direction, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  return direction == Direction::SB ? texts.marketTab_list_hk_sz_sh_south() : texts.marketTab_list_hk_sz_sh_north();
}

QWidget* buildHSRankList(HSRankTab tab, Direction direction, QWidget* parent) {
  switch (tab) {
    case HSRankTab::netTurnover:
      return new HSRankNetTurnoverContainer(parent, direction);
    case HSRankTab::gainers:
      return new HSRankChangeContainer(parent, false, direction);
    case HSRankTab::losers:
      return new HSRankChangeContainer(parent, true, direction);
    case HSRankTab::traded:
      return new HSRankTradeContainer(parent, direction);
    case HSRankTab::shareholdings:
      return new HSRankShareholdingsContainer(parent, direction);
  }
  return nullptr;
}

HSGTRankSecondaryPage::HSGTRankSecondaryPage(Direction direction, QWidget* parent)
    : QWidget(parent), _direction(direction) {
  setObjectName(direction == Direction::SB ? QStringLiteral("hsgtRankSB") : QStringLiteral("hsgtRankNB"));
  const int count = static_cast<int>(hsRankTabs(direction).size());
  _builder = new ui::TabControllerBuilder(
      count, 0, [this](ui::TabController* controller) { return buildContent(controller); }, {}, {}, this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_builder);
}

QStringList HSGTRankSecondaryPage::titles() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  QStringList out;
  for (HSRankTab tab : hsRankTabs(_direction)) {
    switch (tab) {
      case HSRankTab::netTurnover: out << texts.rank_direction_1(); break;
      case HSRankTab::gainers: out << texts.rank_direction_2(); break;
      case HSRankTab::losers: out << texts.rank_direction_3(); break;
      case HSRankTab::traded: out << texts.rank_direction_4(); break;
      case HSRankTab::shareholdings: out << texts.rank_direction_5(); break;
    }
  }
  return out;
}

QWidget* HSGTRankSecondaryPage::buildContent(ui::TabController* controller) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _tabs = new ui::CustomTabBar(tabOptions(titles(), controller, false), content);
  _tabs->setObjectName(QStringLiteral("hsgtRankTabs"));
  _tabs->setFixedHeight(blockStyle().headerHeight);
  column->addWidget(_tabs);
  column->addWidget(new ui::SimpleDivider(core::SimpleDividerDirection::horizontal, 1, {},
                                         ui::ThemedColor::named(theme::ColorType::primaryDivider), content));
  const Direction direction = _direction;
  const std::vector<HSRankTab> tabs = hsRankTabs(direction);
  _lists = new ui::TabBarView(
      controller,
      [direction, tabs](int index, QWidget* parent) {
        return buildHSRankList(tabs.at(static_cast<std::size_t>(index)), direction, parent);
      },
      content);
  _lists->setSwipeEnabled(false);
  column->addWidget(_lists, 1);
  return content;
}

ui::TabController* HSGTRankSecondaryPage::tabController() const { return _builder->tabController(); }

void HSGTRankSecondaryPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && _tabs) _tabs->setTabs(titles());
  QWidget::changeEvent(event);
}

HSGTRankPage::HSGTRankPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hsgtRankPage"));
  _builder = new ui::TabControllerBuilder(
      2, 0, [this](ui::TabController* controller) { return buildContent(controller); }, {}, {}, this);
  auto* fill = new QVBoxLayout(this);
  const int border = static_cast<int>(blockStyle().border);
  fill->setContentsMargins(border, border, border, border);
  fill->addWidget(_builder);
  theme::AppTheme::repaintOnChange(this);
}

QStringList HSGTRankPage::titles() const {
  return {hsDirectionTitle(Direction::NB, this), hsDirectionTitle(Direction::SB, this)};
}

QWidget* HSGTRankPage::buildContent(ui::TabController* controller) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _header = new HSGTRankHeader(content);
  _tabs = new ui::CustomTabBar(tabOptions(titles(), controller, true), _header);
  _tabs->setObjectName(QStringLiteral("hsgtDirectionTabs"));
  _refresh = new ui::RefreshLoadingButton([] { return refreshLists(); }, _header);
  _refresh->setObjectName(QStringLiteral("hsgtRankRefresh"));
  _refresh->hide();
  column->addWidget(_header);
  _directions = new ui::TabBarView(
      controller,
      [](int index, QWidget* parent) -> QWidget* {
        return new HSGTRankSecondaryPage(index == 0 ? Direction::NB : Direction::SB, parent);
      },
      content);
  _directions->setObjectName(QStringLiteral("hsgtDirections"));
  _directions->setSwipeEnabled(false);
  column->addWidget(_directions, 1);
  return content;
}

ui::TabController* HSGTRankPage::tabController() const { return _builder->tabController(); }

QCoro::Task<void> HSGTRankPage::refreshLists() {
  co_await providers::RefreshManager::shared().refreshByGroup(QStringLiteral("quote/hs/rank"));
  co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::sh);
}

void HSGTRankPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!_header) return;
  const theme::HKOverviewBlockStyle& s = blockStyle();
  const QSize button = _refresh->sizeHint();
  const int buttonX = width() - 2 * static_cast<int>(s.border) - s.headerPadding - button.width();
  _refresh->setGeometry(buttonX, (_header->height() - button.height()) / 2, button.width(), button.height());
  _tabs->setGeometry(0, 0, std::max(0, buttonX - s.refreshGap), _header->height() - static_cast<int>(s.border));
}

void HSGTRankPage::enterEvent(QEnterEvent* event) {
  if (_refresh) _refresh->show();
  QWidget::enterEvent(event);
}

void HSGTRankPage::leaveEvent(QEvent* event) {
  if (_refresh) _refresh->hide();
  QWidget::leaveEvent(event);
}

void HSGTRankPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && _tabs) _tabs->setTabs(titles());
  QWidget::changeEvent(event);
}

void HSGTRankPage::paintEvent(QPaintEvent*) { paintOverviewBlockFrame(*this); }

}  // namespace qorvi::module::main
