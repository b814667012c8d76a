#include "app/module/utils/trade/table/today_order_list.h"

#include "app/core/controller/app_controller.h"
#include "app/module/utils/trade/table/order_data_builder.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/refresh/smart_refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace qorvi::module::trade {
namespace {

// The "查看更多" row: a tap opens today's order list page.
class ViewMoreRow final : public QWidget {
public:
  explicit ViewMoreRow(QWidget* parent) : QWidget(parent) {
    setFixedHeight(static_cast<int>(TodayOrderList::kViewMoreHeight));
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    painter.fillRect(rect(), c.background);
    QFont font;
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(c.secondaryText);
    painter.drawText(rect(), Qt::AlignCenter, l10n::L10n::of(this).other_view_more());
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    async::spawn([]() -> QCoro::Task<void> {
      QCoro::Task<QVariant> opened =
          controller::AppController::invokePath(QStringLiteral("/main2/trade_order_list"), QVariantMap());
      co_await std::move(opened);
    });
  }
};

QStringList codesOf(const std::vector<providers::TradeOrder>& orders) {
  QStringList codes;
  for (const auto& o : orders) codes << o.stockCode.value_or(QString());
  return codes;
}

}  // namespace

TodayOrderList::TodayOrderList(Params params, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _scroll = params.scrollController;
  if (!_scroll) _scroll = new TableScrollController(this);
  _header = new SmallTable({.rows = OrderDataBuilder::buildHeader(theme::AppTheme::of(this)),
                            .activeIndex = 0,
                            .placeHolderHeight = 0,
                            .onTap = [](int) {},
                            .scrollController = _scroll,
                            .lockScroll = true,
                            .showDivider = true},
                           this);
  _header->setFixedHeight(static_cast<int>(kHeaderHeight));
  column->addWidget(_header);

  _scrollArea = new QScrollArea(this);
  _scrollArea->setFrameShape(QFrame::NoFrame);
  _scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scrollArea->setWidgetResizable(true);
  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  _list = new TradeList({.actions = OrderDataBuilder::buildActionList(theme::AppTheme::of(this)),
                         .scrollController = _scroll,
                         .emptyText = QStringLiteral("暂无数据")},
                        body);
  bodyColumn->addWidget(_list, 1);
  _viewMore = new ViewMoreRow(body);
  bodyColumn->addWidget(_viewMore);
  _scrollArea->setWidget(body);

  auto* refreshHeader = new ui::SmartRefreshCommonHeader;
  _refresher = new ui::SmartRefresher(_scrollArea, refreshHeader, [this] { async::spawn(handleOnRefresh()); },
                                      clock::defaultClock(), this);
  column->addWidget(_refresher, 1);

  _live = new ui::VisibleQuoteSubscription(
      {.types = {quote::MessageReqCmd::subscribeSnapshot},
       .identityOf = [this](int row) {
         return row < _shownCodes.size() ? _shownCodes[row] : QString();
       },
       .rowCount = [this] { return static_cast<int>(_shownCodes.size()); },
       .onChanged = [this](const quote::Dispatcher& d) { quoteChanged(d.symbol); }},
      this);
  theme::AppTheme::watch(this, [this](theme::AppTheme& theme) {
    _header->setParams({.rows = OrderDataBuilder::buildHeader(theme),
                        .activeIndex = 0,
                        .placeHolderHeight = 0,
                        .onTap = [](int) {},
                        .scrollController = _scroll,
                        .lockScroll = true,
                        .showDivider = true});
    rebuildTable();
  });
  setParams(std::move(params));
}

TodayOrderList::~TodayOrderList() = default;

QWidget* TodayOrderList::viewMoreRow() const { return _viewMore; }

void TodayOrderList::setParams(Params params) {
  params.scrollController = _scroll;
  _params = std::move(params);
  const std::size_t shown = std::min<std::size_t>(_params.orders.size(), kMaxShown);
  const QStringList codes = codesOf({_params.orders.begin(), _params.orders.begin() + static_cast<long>(shown)});
  const bool codesChanged = codes != _shownCodes;
  _shownCodes = codes;
  rebuildTable();
  if (codesChanged) {
    requestQuotes();
    _live->setVisibleRange(shown > 0 ? 0 : -1, static_cast<int>(shown) - 1);
    _live->refresh();
  }
}

void TodayOrderList::reloadQuotes() { requestQuotes(); }

void TodayOrderList::quoteChanged(const QString& symbol) {
  _quotedCodes.insert(symbol.toLower());
  _quoteRebuild.request();
}

void TodayOrderList::rebuildQuotedRows() {
  const QSet<QString> codes = std::exchange(_quotedCodes, {});
  if (codes.isEmpty()) return;
  const std::size_t shown = std::min<std::size_t>(_params.orders.size(), kMaxShown);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  std::vector<std::pair<int, std::vector<TradeListItem>>> rows;
  for (std::size_t r = 0; r < shown; ++r) {
    const providers::TradeOrder& order = _params.orders[r];
    if (!codes.contains(order.stockCode.value_or(QString()).toLower())) continue;
    std::vector<std::vector<TradeListItem>> built = OrderDataBuilder::buildTableData(this, theme, {order});
    if (built.size() != 1) continue;
    rows.emplace_back(static_cast<int>(r), std::move(built.front()));
  }
  if (rows.empty()) return;
  _rowsBuilt += rows.size();
  if (!_list->updateRows(std::move(rows))) rebuildTable();
}

void TodayOrderList::requestQuotes() {
  QStringList codes;
  for (const QString& c : _shownCodes) {
    if (!c.isEmpty() && !codes.contains(c)) codes << c;
  }
  if (codes.isEmpty()) return;
  ++_quoteRequests;
  async::spawn([codes, self = QPointer<TodayOrderList>(this)]() -> QCoro::Task<void> {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteRts(codes);
    co_await std::move(fetched);
    // The names come from the quote cache.
    if (self) self->rebuildTable();
  });
}

void TodayOrderList::rebuildTable() {
  const std::size_t shown = std::min<std::size_t>(_params.orders.size(), kMaxShown);
  // Every row is built here: the pushes noted so far are in it.
  _quotedCodes.clear();
  _rowsBuilt += shown;
  std::vector<providers::TradeOrder> orders(_params.orders.begin(),
                                            _params.orders.begin() + static_cast<long>(shown));
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  _list->setParams({.tableData = OrderDataBuilder::buildTableData(this, theme, orders),
                    .orderList = orders,
                    .isPrivateMode = _params.isPrivateMode,
                    .scrollController = _scroll,
                    .emptyText = QStringLiteral("暂无数据")});
  _viewMore->setVisible(_params.orders.size() > static_cast<std::size_t>(kMaxShown));
}

QCoro::Task<void> TodayOrderList::handleOnRefresh() {
  const QPointer<TodayOrderList> self(this);
  bool ok = false;
  if (_params.onRefresh) {
    try {
      const std::function<QCoro::Task<void>()> onRefresh = _params.onRefresh;
      QCoro::Task<void> refreshed = onRefresh();
      co_await std::move(refreshed);
      ok = true;
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (!self) co_return;
  if (ok) {
    _refresher->refreshCompleted();
    requestQuotes();
  } else {
    _refresher->refreshFailed();
  }
}

}  // namespace qorvi::module::trade
