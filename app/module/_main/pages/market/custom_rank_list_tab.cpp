#include "app/module/_main/pages/market/custom_rank_list_tab.h"

#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/market/hk_rank_cards.h"
#include "app/module/_main/pages/market/list_header.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/stock_hk_model.h"
#include "app/providers/dynamic_config/default_app_config.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/data/quote_enums.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/market_rank_style.h"
#include "async/spawn.h"
#include "clock/clock.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

namespace qorvi::module::main2::market {

namespace {

using l10n::L10n;
using l10n::Msg;

// The tab strip: the tab bar over a hairline.
class TabStrip final : public QWidget {
public:
  explicit TabStrip(QWidget* parent) : QWidget(parent) {
    setFixedHeight(int(theme::MarketRankStyle::of(this).tabStripHeight));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::MarketRankStyle style = theme::MarketRankStyle::of(this);
    QPainter p(this);
    p.setPen(QPen(style.divider, style.dividerWidth));
    const qreal y = height() - style.dividerWidth / 2;
    p.drawLine(QPointF(0, y), QPointF(width(), y));
  }
};

}  // namespace

CustomRankListTab::CustomRankListTab(StockHKModel& model, QList<providers::TabConfig> tabs, QWidget* parent, clock::Clock* clock)
    : QWidget(parent), _model(model), _clock(clock), _tabs(std::move(tabs)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _strip = new TabStrip(this);
  auto* stripLayout = new QHBoxLayout(_strip);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_strip);
  _stack = new QStackedWidget(this);
  column->addWidget(_stack, 1);
  _model.listen(this, [this] { syncPages(); });
  initTabController();
}

CustomRankListTab::~CustomRankListTab() = default;

QString CustomRankListTab::columnTitle(const providers::TabConfig& tab) {
  if (tab.tabId == u"changeRate") return L10n::text(Msg::hk_stock_table_title_change_rate);
  if (tab.tabId == u"fallRate") return L10n::text(Msg::hk_stock_table_title_fall_rate);
  QString title = tab.title();
  if (title.endsWith(u'榜')) title.chop(1);
  return title;
}

void CustomRankListTab::openMore(const QString& tabId) {
  auto* app = controller::AppController::instance();
  if (!app) return;
  const QString field = quote::StockSortFieldExtend::value(quote::StockSortFieldExtend::sortFieldByTabId(tabId));
  QVariantMap arguments{{QStringLiteral("initialSortField"), field},
                        {QStringLiteral("initialSortType"), tabId == u"fallRate" ? 0 : 1},
                        {QStringLiteral("title"), L10n::text(Msg::marketTab_CellHeaderHotTopList)}};
  async::spawn(app->push(QStringLiteral("/quotes/all-hk-stock"), controller::RouteArguments(std::move(arguments))));
}

void CustomRankListTab::initTabController() {
  const theme::MarketRankStyle style = theme::MarketRankStyle::of(this);
  // The replaced bar, pages and controller go together.
  delete _tabBar;
  _tabBar = nullptr;
  for (Page& page : _pages) delete page.page;
  _pages.clear();
  _lastFetched = -1;
  _controller = std::make_unique<ui::TabController>(std::max<int>(1, int(_tabs.size())), 0, this);
  connect(_controller.get(), &ui::TabController::changed, this, [this] {
    _stack->setCurrentIndex(_controller->index());
    syncPages();
    handleTabChange();
  });

  QStringList titles;
  for (const providers::TabConfig& tab : std::as_const(_tabs)) titles << tab.title();
  ui::CustomTabBar::Options options;
  options.tabs = titles;
  options.tabController = _controller.get();
  options.isScrollable = true;
  options.fontSize = style.tabPixelSize;
  options.horizontalPadding = style.tabSpacing / 2;
  _tabBar = new ui::CustomTabBar(options, _strip);
  _strip->layout()->addWidget(_tabBar);

  const QString codeTitle = L10n::text(Msg::marketTab_hot_rank_name_code);
  const QString priceTitle = L10n::text(Msg::marketTab_hot_rank_column1);
  for (const providers::TabConfig& tab : std::as_const(_tabs)) {
    Page page;
    page.tabId = tab.tabId;
    auto* body = new QWidget(_stack);
    body->setMaximumHeight(int(style.tabPageMaxHeight));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    page.header = new ListHeader({{codeTitle}, {priceTitle}, {columnTitle(tab), style.rankColumnWidth}}, std::nullopt, body);
    page.list = new RankListView(body, _clock);
    page.list->setExpandRows(true);
    const QString tabId = tab.tabId;
    page.list->setOnMoreTap([tabId] { openMore(tabId); });
    layout->addWidget(page.header);
    layout->addWidget(page.list, 1);
    page.page = body;
    _stack->addWidget(body);
    _pages.push_back(std::move(page));
  }
  // Every tab's page takes the full page height (its rows share it out), so
  // choosing another tab, still loading, does not fold the card up.
  _stack->setFixedHeight(int(std::min(style.tabPageMaxHeight, style.tabViewMaxHeight)));
  syncPages();
}

void CustomRankListTab::setTabs(QList<providers::TabConfig> tabs) {
  // Only the built-in list handed in again counts as unchanged: a list read
  // from the remote configuration is never taken for it, even when equal.
  const QList<providers::TabConfig>& builtIn = providers::default_app_config::hkRankListTabs();
  const bool same = tabs.constData() == _tabs.constData() && _tabs.constData() == builtIn.constData();
  if (same) return;
  _tabs = std::move(tabs);
  initTabController();
  auto& clock = _clock ? *_clock : clock::defaultClock();
  QPointer<CustomRankListTab> self(this);
  _refetch = clock.singleShot(std::chrono::milliseconds(200), [self] {
    if (!self) return;
    self->_lastFetched = -1;
    self->handleTabChange();
  });
}

void CustomRankListTab::handleTabChange() {
  const int index = _controller ? _controller->index() : -1;
  if (index < 0 || index >= _tabs.size() || index == _lastFetched) return;
  _lastFetched = index;
  async::spawn([](QPointer<StockHKModel> model, QString tabId) -> QCoro::Task<void> {
    if (!model) co_return;
    (void)co_await model->fetchHotRankLing(std::move(tabId));
  }(QPointer<StockHKModel>(&_model), _tabs.at(index).tabId));
}

void CustomRankListTab::syncPages() {
  const auto& lists = _model.store().hotRankLists.value();
  const auto& loading = _model.store().hotRankLoading.value();
  const int current = _controller ? _controller->index() : 0;
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    Page& page = _pages[i];
    if (!page.list) continue;
    // Only the tab on show has rows: a tab left behind lets its rows and
    // their quote registrations go, and shows the model's list again on return.
    const bool shown = int(i) == current;
    std::vector<HotStock> rows = shown ? lists.value(page.tabId) : std::vector<HotStock>();
    const bool busy = shown && loading.value(page.tabId, false);
    if (page.shownRows && *page.shownRows == rows && page.shownLoading == busy) continue;
    page.list->setLoading(busy);
    page.list->setData(rows, hotRankSpec(page.tabId));
    page.shownRows = std::move(rows);
    page.shownLoading = busy;
  }
}

RankListView* CustomRankListTab::listOf(int index) const {
  return index >= 0 && index < int(_pages.size()) ? _pages[std::size_t(index)].list.data() : nullptr;
}

ListHeader* CustomRankListTab::headerOf(int index) const {
  return index >= 0 && index < int(_pages.size()) ? _pages[std::size_t(index)].header.data() : nullptr;
}

QSize CustomRankListTab::sizeHint() const {
  const theme::MarketRankStyle style = theme::MarketRankStyle::of(this);
  return QSize(375, int(style.tabStripHeight) + _stack->minimumHeight());
}

}  // namespace qorvi::module::main2::market
