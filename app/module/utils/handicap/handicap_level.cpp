#include "app/module/utils/handicap/handicap_level.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/handicap/hadicap_level_header.h"
#include "app/module/utils/handicap/handicap_background.h"
#include "app/module/utils/handicap/handicap_level_item.h"
#include "app/module/utils/handicap/handicap_permission_guide.h"
#include "app/module/utils/handicap/level_badge.h"
#include "app/module/utils/handicap/level_columns.h"
#include "app/module/utils/handicap/level_lists.h"
#include "app/module/utils/handicap/level_list_frame.h"
#include "app/module/utils/handicap/level_press.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/handicap_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/band_fill.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"
#include "frame/visibility_watcher.h"
#include "hot_keys/hot_key_widget.h"
#include "hot_keys/hot_keys_manager.h"
#include "hot_keys/listen_hot_keys.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::handicap {

namespace {

using quote::OrderListElement;
using quote::OrderModel;

// Columns of a side-by-side row and of a stacked row.
enum PairColumn { bidPrice, bidVolume, bidCount, pairBadge, askPrice, askVolume, askCount, pairColumns };
enum SingleColumn { sideLabel, singleBadge, price, volume, count, singleColumns };

enum class ListKind { pair, asks, bids };

// The first-level keys, heard once for every book of the engine. The key
// manager keeps one listener per id, so books listening each on their own
// would leave only the last one made hearing them (a detail page opened after
// the trade panel would silence the panel's book); here every live book is
// asked and acts only when its own rule lets it.
class FirstLevelKeys final : public QObject, protected hot_keys::ListenHotKeys {
public:
  static FirstLevelKeys& shared() {
    static auto* keys = new FirstLevelKeys;
    return *keys;
  }

  void add(HandicapLevel* book, std::function<void(HandicapDirection)> onKey) {
    // A manager put in place since (a new engine, a test's) is followed.
    hot_keys::HotKeysManager& manager = hot_keys::HotKeysManager::instance();
    if (_manager != &manager) {
      _manager = &manager;
      mountHotKeys(this, manager);
    }
    _books.push_back({book, std::move(onKey)});
  }
  void remove(const HandicapLevel* book) {
    std::erase_if(_books, [book](const Entry& e) { return !e.book || e.book == book; });
  }

protected:
  [[nodiscard]] QStringList hotKeysIds() const override { return {kFirstBuyHotKey, kFirstSellHotKey}; }
  void onHotKeyEvent(const hot_keys::HotKey& hotKey) override {
    const HandicapDirection side = hotKey.id() == kFirstBuyHotKey ? HandicapDirection::buy : HandicapDirection::sell;
    // A copy: a tap may open or close pages, and with them books.
    const std::vector<Entry> books = _books;
    for (const Entry& e : books) {
      if (e.book && e.onKey) e.onKey(side);
    }
  }

private:
  struct Entry {
    QPointer<HandicapLevel> book;
    std::function<void(HandicapDirection)> onKey;
  };
  std::vector<Entry> _books;
  QPointer<hot_keys::HotKeysManager> _manager;
};

}  // namespace

// The rows of one list, read from the book of the view.
class HandicapLevel::Rows final : public table::GridModel {
public:
  Rows(HandicapLevel& owner, ListKind kind)
      : _owner(owner), _kind(kind),
        _ids(kind == ListKind::pair ? u'p' : kind == ListKind::asks ? u's' : u'b', kind == ListKind::asks) {}

  [[nodiscard]] int rowCount() const override { return _owner.rowsPerList(); }

  [[nodiscard]] int levelOf(int row) const { return _kind == ListKind::asks ? rowCount() - 1 - row : row; }
  [[nodiscard]] int rowOf(int level) const { return _kind == ListKind::asks ? rowCount() - 1 - level : level; }
  [[nodiscard]] ListKind kind() const { return _kind; }

  [[nodiscard]] QString rowIdentity(int row) const override {
    // Every shown value is noted by it.
    return _ids.at(_owner._config.symbol, row, rowCount());
  }

  void cell(int row, int column, table::GridCell& out) const override {
    const auto& t = theme::AppTheme::of(&_owner);
    const auto& styles = t.styles();
    const auto& cs = styles.handicapLevelCell;
    const auto& ls = styles.handicapLevel;
    const int level = levelOf(row);
    const bool pair = _kind == ListKind::pair;
    const qreal px = pair ? cs.textPixelSize : ls.singleCellTextPixelSize;
    auto priceCell = [&](HandicapDirection side, QMarginsF pad) {
      const OrderListElement* e = _owner.entry(side, level);
      const std::optional<double> p = e ? e->price : std::nullopt;
      const QColor color = quotes::QuoteUtils::tintPrice(t, _owner._config.symbol, p, cs.priceNeutral);
      out = table::GridCell::ofText(HandicapLevelItem::priceText(_owner._priceDigits, p), color, px,
                                    Qt::AlignLeft | Qt::AlignVCenter, pad);
    };
    auto volumeCell = [&](HandicapDirection side, QMarginsF pad) {
      const OrderListElement* e = _owner.entry(side, level);
      out = table::GridCell::ofText(HandicapLevelItem::volumeText(e ? e->volume : std::nullopt), cs.statisticFg, px,
                                    Qt::AlignRight | Qt::AlignVCenter, pad);
    };
    auto countCell = [&](HandicapDirection side, QMarginsF pad) {
      if (!_owner._hongKong) return;
      const OrderListElement* e = _owner.entry(side, level);
      out = table::GridCell::ofText(HandicapLevelItem::countText(e ? e->number : std::nullopt), cs.statisticFg, px,
                                    Qt::AlignRight | Qt::AlignVCenter, pad);
    };
    const QMarginsF left(cs.sidePadding, 0, 0, 0);
    const QMarginsF right(0, 0, cs.sidePadding, 0);
    if (pair) {
      const bool hk = _owner._hongKong;
      switch (column) {
        case bidPrice: return priceCell(HandicapDirection::buy, left);
        case bidVolume: return volumeCell(HandicapDirection::buy, hk ? QMarginsF() : right);
        case bidCount: return countCell(HandicapDirection::buy, right);
        case askPrice: return priceCell(HandicapDirection::sell, left);
        case askVolume: return volumeCell(HandicapDirection::sell, hk ? QMarginsF() : right);
        case askCount: return countCell(HandicapDirection::sell, right);
        case pairBadge:
          out = table::GridCell::ofElement(_badges.badge(
              level, {t.isLight() ? ls.pairBadgeLight : ls.pairBadgeDark, ls.pairBadgeSize, ls.pairBadgeRadius,
                      ls.pairBadgeTextPixelSize, ls.badgeText}));
          return;
        default: return;
      }
    }
    const HandicapDirection side = _kind == ListKind::asks ? HandicapDirection::sell : HandicapDirection::buy;
    const auto& c = t.color();
    const QColor sideColor = side == HandicapDirection::buy ? t.raiseFall(c.fall, c.raise) : t.raiseFall(c.raise, c.fall);
    const l10n::L10n& texts = l10n::L10n::of(&_owner);
    switch (column) {
      case sideLabel:
        out = table::GridCell::ofText(side == HandicapDirection::buy ? texts.tradeTab_handicap_buy()
                                                                     : texts.tradeTab_handicap_sell(),
                                      ls.sideLabelFg, ls.sideLabelPixelSize, Qt::AlignLeft | Qt::AlignVCenter,
                                      QMarginsF(ls.singleSidePadding, 0, 0, 0));
        return;
      case singleBadge:
        out = table::GridCell::ofElement(_badges.badge(
            level, {sideColor, ls.singleBadgeSize, ls.singleBadgeRadius, ls.singleBadgeTextPixelSize, ls.badgeText}));
        return;
      case price: return priceCell(side, left);
      case volume: return volumeCell(side, _owner._hongKong ? QMarginsF() : QMarginsF(0, 0, ls.singleSidePadding, 0));
      case count: return countCell(side, QMarginsF(0, 0, ls.singleSidePadding, 0));
      default: return;
    }
  }

private:
  HandicapLevel& _owner;
  ListKind _kind;
  LevelRowIds _ids;
  BadgeCache _badges;
};

HandicapLevel::HandicapLevel(Config config, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _config(std::move(config)), _clock(clock), _press(std::make_unique<LevelPress>(this, clock)) {
  _hongKong = core::SymbolUtils::market(_config.symbol) == core::MarketType::hk;
  _priceDigits = HandicapLevelItem::priceDigits(_config.symbol);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  _subscribe = new ui::BatchAssetSubscribe(new QWidget, ui::BatchAssetSubscribe::Params{});
  QPointer<HandicapLevel> self(this);
  _refresh = new ui::RefreshContainer(
      _subscribe,
      [self]() -> QCoro::Task<void> {
        if (!self) co_return;
        QCoro::Task<bool> loading = self->loadData();
        co_await std::move(loading);
      },
      kHandicapLevelRefreshGroup);
  layout->addWidget(_refresh);
  subscribeParams();
  quotes::BuildContextExtension::watchSubscribeEnable(this, [this](bool) { subscribeParams(); });

  FirstLevelKeys::shared().add(this, [this](HandicapDirection side) { onHotKey(side); });

  // The last known book at once, then the network's.
  _book = *quote::CacheManager::shared().getOrderModel(_config.symbol);
  build();
  applyBook(_book);
  if (!_config.realTime) startGuideTimer();
  async::spawn([self]() -> QCoro::Task<> {
    if (!self) co_return;
    QCoro::Task<bool> loading = self->loadData();
    co_await std::move(loading);
  });
}

HandicapLevel::~HandicapLevel() { FirstLevelKeys::shared().remove(this); }

bool HandicapLevel::isHorizontal() const {
  return _config.layout == core::HandicapType::horizontalStock || _config.layout == core::HandicapType::horizontalCustom;
}

int HandicapLevel::rowsPerList() const {
  if (isHorizontal()) return profile::depth(_config.depth);
  return _config.depth == profile::Level::fourty ? 40 : 10;
}

const OrderListElement* HandicapLevel::entry(HandicapDirection side, int level) const {
  if (!_config.realTime || level < 0 || level >= profile::depth(_config.depth)) return nullptr;
  const auto& list = side == HandicapDirection::buy ? _book.bidList : _book.askList;
  if (level >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(level)];
}

double HandicapLevel::rate(const OrderModel& book) {
  if (book.bidList.empty() || book.askList.empty()) return 0.5;
  const double bid = static_cast<double>(book.bidList.front().volume.value_or(0));
  const double ask = static_cast<double>(book.askList.front().volume.value_or(0));
  const double r = bid / (bid + ask);
  return std::isfinite(r) ? r : 0.5;
}

double HandicapLevel::ratio() const { return _config.realTime ? rate(_book) : _guideRatio; }

bool HandicapLevel::separateBorders(HandicapDirection side, int level) const {
  if (level < 0 || level >= 40) return false;
  return _separate[side == HandicapDirection::buy ? 0 : 1][static_cast<std::size_t>(level)];
}

QList<HandicapPermissionGuide*> HandicapLevel::guides() const {
  QList<HandicapPermissionGuide*> out;
  for (const auto& g : _guides) {
    if (g) out.push_back(g);
  }
  return out;
}

void HandicapLevel::subscribeParams() {
  ui::BatchAssetSubscribe::Params params;
  params.assets = {_config.symbol};
  params.types = {quote::MessageReqCmd::subscribeOrder};
  params.isSubscribed = quotes::BuildContextExtension::isSubscribeEnable(this);
  QPointer<HandicapLevel> self(this);
  params.onChanged = [self](const quote::Dispatcher& d) {
    if (!self || d.type != quote::Sb2Type::stock) return;
    if (d.symbol.compare(self->_config.symbol, Qt::CaseInsensitive) != 0) return;
    if (const auto* book = d.payload<OrderModel>()) self->applyPush(*book);
  };
  _subscribe->setParams(std::move(params));
}

void HandicapLevel::setConfig(Config config) {
  const bool symbolChanged = config.symbol != _config.symbol;
  const bool shapeChanged = config.layout != _config.layout || config.depth != _config.depth;
  const bool rightsChanged = config.realTime != _config.realTime;
  _config = std::move(config);
  if (symbolChanged) {
    ++_generation;
    _hongKong = core::SymbolUtils::market(_config.symbol) == core::MarketType::hk;
    _priceDigits = HandicapLevelItem::priceDigits(_config.symbol);
    subscribeParams();
  }
  if (shapeChanged) build();
  if (rightsChanged) {
    for (auto* g : guides()) g->setShow(!_config.realTime);
  }
  if (shapeChanged || rightsChanged || symbolChanged) {
    _valuesNoted = false;
    for (table::GridView* v : {_pairList.data(), _askList.data(), _bidList.data()}) {
      if (v) v->reset();
    }
    // The old security's book stays until the new one's arrives, and never
    // flashes as the new security's change.
    applyBook(_book, !symbolChanged);
  }
  if (symbolChanged) {
    QPointer<HandicapLevel> self(this);
    async::spawn([self]() -> QCoro::Task<> {
      if (!self) co_return;
      QCoro::Task<bool> loading = self->loadData();
      co_await std::move(loading);
    });
  }
}

QCoro::Task<bool> HandicapLevel::loadData() {
  QPointer<HandicapLevel> self(this);
  const QString symbol = _config.symbol;
  const std::uint64_t generation = _generation;
  const std::uint64_t pushesAtRequest = _pushes;
  quote::QuoteResult<OrderModel> result = quote::QuoteResult<OrderModel>(app_core::Failure<quote::QuoteError>{});
  try {
    QCoro::Task<quote::QuoteResult<OrderModel>> fetching = quote::HandicapFetchHandler::getOrderModel(symbol);
    result = co_await std::move(fetching);
  } catch (const std::exception&) {
    co_return false;
  }
  if (!self || !result.isSuccess()) co_return false;
  // A push since the request left carries a newer book than this answer.
  if (self->_generation == generation && self->_pushes == pushesAtRequest) self->applyBook(std::move(result).success());
  co_return true;
}

void HandicapLevel::applyPush(const OrderModel& book) {
  ++_pushes;
  applyBook(book);
}

void HandicapLevel::applyBook(OrderModel book, bool flash) {
  const OrderModel old = std::move(_book);
  _book = std::move(book);
  ++_booksApplied;
  const int depth = profile::depth(_config.depth);
  const auto oldEntry = [&](HandicapDirection side, int level) -> const OrderListElement* {
    if (!_config.realTime) return nullptr;
    const auto& list = side == HandicapDirection::buy ? old.bidList : old.askList;
    return level < static_cast<int>(list.size()) && level < depth ? &list[static_cast<std::size_t>(level)] : nullptr;
  };
  const int rows = rowsPerList();
  const FlashLooks looks = flashLooks();
  for (int level = 0; level < rows; ++level) {
    for (HandicapDirection side : {HandicapDirection::buy, HandicapDirection::sell}) {
      const OrderListElement* before = oldEntry(side, level);
      const OrderListElement* now = entry(side, level);
      const bool same = (!before && !now) || (before && now && *before == *now);
      bool& flag = _separate[side == HandicapDirection::buy ? 0 : 1][static_cast<std::size_t>(std::min(level, 39))];
      if (!same) flag = OrderHandicapLevelItemAdapter::separateBorders(flag, _hongKong, before, now);
      // A level that did not change shows the values already noted.
      if (same && flash && _valuesNoted) continue;
      table::GridView* view = nullptr;
      const int row = rowOf(side, level, &view);
      if (!view) continue;
      noteRow(view, row, side, level, !same, flash, looks);
    }
  }
  _valuesNoted = flash;
  if (!_book.bidList.empty() && !old.bidList.empty() && !_book.askList.empty() && !old.askList.empty() &&
      _book.bidList.front() == old.bidList.front() && _book.askList.front() == old.askList.front()) {
    // The bar's share comes from the first levels only.
  } else {
    updateRatio();
  }
  Q_EMIT bookChanged();
}

int HandicapLevel::rowOf(HandicapDirection side, int level, table::GridView** view) const {
  if (isHorizontal()) {
    *view = _pairList;
    return level;
  }
  if (side == HandicapDirection::buy) {
    *view = _bidList;
    return _bidRows ? _bidRows->rowOf(level) : level;
  }
  *view = _askList;
  return _askRows ? _askRows->rowOf(level) : level;
}

HandicapLevel::FlashLooks HandicapLevel::flashLooks() const {
  const table::FlashLook look = levelFlashLook(theme::AppTheme::of(this));
  FlashLooks looks;
  // Joined: the volume box open on the right, the count box open on the left.
  looks.volumeJoined = look;
  looks.volumeJoined.fullBorder = !_hongKong;
  looks.volumeSeparate = look;
  looks.volumeSeparate.fullBorder = true;
  looks.countJoined = look;
  looks.countJoined.rightBorder = true;
  looks.countSeparate = look;
  looks.countSeparate.fullBorder = true;
  return looks;
}

void HandicapLevel::noteRow(table::GridView* view, int row, HandicapDirection side, int level, bool changed,
                            bool flash, const FlashLooks& looks) {
  // A value noted as absent starts no flash with the next one.
  const OrderListElement* e = flash ? entry(side, level) : nullptr;
  const bool separate = separateBorders(side, level);
  const bool pair = isHorizontal();
  const int volumeColumn = pair ? (side == HandicapDirection::buy ? bidVolume : askVolume) : volume;
  const int countColumn = pair ? (side == HandicapDirection::buy ? bidCount : askCount) : count;
  const auto asValue = [](const std::optional<qint64>& v) {
    return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
  };
  view->noteValue(row, volumeColumn, e ? asValue(e->volume) : std::nullopt,
                  separate ? looks.volumeSeparate : looks.volumeJoined);
  if (_hongKong) {
    view->noteValue(row, countColumn, e ? asValue(e->number) : std::nullopt,
                    separate ? looks.countSeparate : looks.countJoined);
  }
  if (changed) {
    ++_rowUpdates;
    view->updateRow(row);
  }
}

void HandicapLevel::updateRatio() {
  if (_header) _header->setRatio(ratio());
}

void HandicapLevel::startGuideTimer() {
  _guideStarted = true;
  _guideTimer = _clock.repeating(std::chrono::milliseconds(400), [this] {
    _guideRatio = std::uniform_real_distribution<double>(0.0, 1.0)(_random);
    // Off screen the new share waits for the next tick that is seen.
    if (isVisible() && !frame::VisibilityWatcher::isFullyHidden(this)) updateRatio();
  });
}

bool HandicapLevel::isHotKeyEnable() const {
  if (_config.layout == core::HandicapType::horizontalStock) {
    return DetailPaneState::isShownFor(this, main_layout::MainLayoutNavigator::shared().activeBarKey());
  }
  return isVisible() && frame::VisibilityWatcher::isFullyVisible(this);
}

void HandicapLevel::onHotKey(HandicapDirection side) {
  if (!isHotKeyEnable()) return;
  tapLevel(side, 0);
}

void HandicapLevel::tapLevel(HandicapDirection side, int level) {
  const OrderListElement* e = entry(side, level);
  if (!e || !_config.onLevelTap) return;
  const OrderListElement copy = *e;
  _config.onLevelTap(copy);
}

void HandicapLevel::onTapped(table::GridView* view, int row, int column) {
  if (view == _pairList) {
    if (column == pairBadge || column < 0) return;
    tapLevel(column < pairBadge ? HandicapDirection::buy : HandicapDirection::sell, row);
    return;
  }
  if (view == _askList && _askRows) tapLevel(HandicapDirection::sell, _askRows->levelOf(row));
  if (view == _bidList && _bidRows) tapLevel(HandicapDirection::buy, _bidRows->levelOf(row));
}

void HandicapLevel::relayoutColumns() {
  const auto& t = theme::AppTheme::of(this);
  const auto& cs = t.styles().handicapLevelCell;
  const auto& ls = t.styles().handicapLevel;
  auto countWidth = [&](int pixelSize) { return _hongKong ? countColumnWidth(font(), pixelSize, cs) : 0.0; };
  auto specFor = [&](table::GridView* view, qreal rowHeight) {
    table::GridSpec spec;
    spec.scrollsSideways = false;
    spec.rowHeight = rowHeight;
    spec.rowCursor = Qt::PointingHandCursor;
    spec.wheelScrollsBody = !isHorizontal();
    // From the view's own size: on the view's resize its viewport still has the old one.
    const qreal w = view->maximumViewportSize().width();
    if (view == _pairList) {
      appendPairColumns(spec.columns, w, countWidth(cs.textPixelSize), ls, cs);
    } else {
      appendSingleColumns(spec.columns, w, countWidth(ls.singleCellTextPixelSize) + (_hongKong ? ls.singleSidePadding : 0),
                          font(), ls, cs);
      if (!_hongKong) {
        // The volume ends where the count would have ended.
        spec.columns[volume].width += spec.columns[count].width;
        spec.columns[count].width = 0;
      }
    }
    if (view == _pairList && !_hongKong) {
      spec.columns[bidVolume].width += spec.columns[bidCount].width;
      spec.columns[bidCount].width = 0;
      spec.columns[askVolume].width += spec.columns[askCount].width;
      spec.columns[askCount].width = 0;
    }
    spec.rowPainter = [this, view](QPainter& p, const QRectF& box, int row) {
      // The press highlight of a part, under its texts.
      _press->paint(p, box, view, row);
      return false;
    };
    view->setSpec(std::move(spec));
  };
  if (_pairList) specFor(_pairList, ls.pairRowHeight);
  if (_askList) specFor(_askList, ls.singleRowHeight);
  if (_bidList) specFor(_bidList, ls.singleRowHeight);
}

void HandicapLevel::build() {
  // New lists have noted nothing yet.
  _valuesNoted = false;
  delete _content;
  _pairList = _askList = _bidList = nullptr;
  _header = nullptr;
  _guides.clear();
  _pairRows.reset();
  _askRows.reset();
  _bidRows.reset();
  const auto& t = theme::AppTheme::of(this);
  const auto& ls = t.styles().handicapLevel;
  const bool guided = !_config.realTime;
  const core::MarketType market = core::SymbolUtils::market(_config.symbol);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto makeList = [&](Rows* rows) {
    auto* view = makeLevelList(rows, _clock);
    view->installEventFilter(this);
    connect(view, &table::GridView::tapped, this, [this, view](const table::GridHit& hit) {
      if (!hit.isRow()) return;
      _press->release(view);
      onTapped(view, hit.row, hit.column);
    });
    connect(view, &table::GridView::pressed, this, [this, view](const table::GridHit& hit) { onPressed(view, hit); });
    return view;
  };
  auto guide = [&](QWidget* child, double dim, double sigma, HandicapPermissionGuide::ContentBuilder builder) {
    auto* g = new HandicapPermissionGuide(child, {guided, std::move(builder), dim, sigma, sigma});
    _guides.push_back(g);
    return g;
  };

  _header = new HadicapLevelHeader(!isHorizontal());
  _header->setRatio(ratio());
  if (isHorizontal()) {
    _pairRows = std::make_unique<Rows>(*this, ListKind::pair);
    _pairList = makeList(_pairRows.get());
    const QMargins inset(qRound(ls.pairInsetH), qRound(ls.pairInsetV), qRound(ls.pairInsetH), qRound(ls.pairInsetV));
    auto* frame = new LevelListFrame(_pairList, std::nullopt, inset, nullptr);
    const int listHeight = qRound(rowsPerList() * ls.pairRowHeight);
    _pairList->setMinimumHeight(listHeight);
    if (_config.layout != core::HandicapType::horizontalCustom) _pairList->setFixedHeight(listHeight);
    column->addWidget(guide(_header, 0.5, 1.5, {}));
    column->addWidget(guide(frame, 0.5, 2,
                            [market](QWidget* parent) { return HandicapPermissionGuide::column(parent, market); }),
                      _config.layout == core::HandicapType::horizontalCustom ? 1 : 0);
    if (_config.layout != core::HandicapType::horizontalCustom) column->addStretch(1);
  } else {
    _askRows = std::make_unique<Rows>(*this, ListKind::asks);
    _bidRows = std::make_unique<Rows>(*this, ListKind::bids);
    _askList = makeList(_askRows.get());
    _bidList = makeList(_bidRows.get());
    const int full = qRound(rowsPerList() * ls.singleRowHeight);
    // Each list with the thin bar that shows while the pointer is over it.
    auto barred = [&](table::GridView* v) {
      auto* bar = new ui::MouseDetectorScrollBar(v, nullptr, _clock);
      bar->setMinimumHeight(qRound(ls.singleListMinHeight));
      bar->setMaximumHeight(full);
      return bar;
    };
    const int gap = qRound(ls.singleHeaderGap);
    auto* askFrame = new LevelListFrame(barred(_askList), HandicapDirection::sell, QMargins(0, 0, 0, gap), nullptr);
    auto* bidFrame = new LevelListFrame(barred(_bidList), HandicapDirection::buy, QMargins(0, gap, 0, 0), nullptr);
    // The asks hug the bar: free room goes above them.
    column->addWidget(guide(stackedSideHost(askFrame, HandicapDirection::sell), 0.8, 2,
                            &HandicapPermissionGuide::indicatorLogo),
                      1);
    column->addWidget(guide(_header, 0.5, 1.5, &HandicapPermissionGuide::highLevelText));
    column->addWidget(guide(stackedSideHost(bidFrame, HandicapDirection::buy), 0.8, 2,
                            [market](QWidget* parent) { return HandicapPermissionGuide::highLevelBtn(parent, market); }),
                      1);
  }
  _content = content;
  _subscribe->setChild(content);
  relayoutColumns();
  anchorAsks();
}

void HandicapLevel::anchorAsks() {
  if (!_askList) return;
  // Level 1 sits next to the bar. The list's range changes after its
  // viewport took a new height or its rows changed (a view's own resize
  // comes first, with the old viewport), so the end is kept from there.
  _askScrolledFromEnd = 0;
  QScrollBar* bar = _askList->verticalScrollBar();
  connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
    bar->setValue(std::max(0, max - _askScrolledFromEnd));
  });
  connect(bar, &QScrollBar::valueChanged, this,
          [this, bar](int value) { _askScrolledFromEnd = std::max(0, bar->maximum() - value); });
  _askList->setVerticalOffset(_askList->maxVerticalOffset());
}

void HandicapLevel::onPressed(table::GridView* view, const table::GridHit& hit) {
  if (!hit.isRow() || hit.column < 0) return;
  // Only an entry lights up; the price and the statistic parts of a side
  // light up apart.
  const bool pair = view == _pairList;
  HandicapDirection side = view == _bidList ? HandicapDirection::buy : HandicapDirection::sell;
  int first = price;
  if (pair) {
    if (hit.column == pairBadge) return;
    side = hit.column < pairBadge ? HandicapDirection::buy : HandicapDirection::sell;
    first = side == HandicapDirection::buy ? bidPrice : askPrice;
  } else if (hit.column < price) {
    return;
  }
  const int level = pair ? hit.row : (view == _askList ? _askRows->levelOf(hit.row) : hit.row);
  if (!entry(side, level)) return;
  const bool pricePart = hit.column == first;
  const QRectF a = view->cellRect(hit.row, pricePart ? first : first + 1);
  const QRectF b = view->cellRect(hit.row, pricePart ? first : first + 2);
  const auto& th = theme::AppTheme::of(this);
  const auto& c = th.color();
  const QColor base = side == HandicapDirection::buy ? th.raiseFall(c.fall, c.raise) : th.raiseFall(c.raise, c.fall);
  _press->press(view, hit.row, QRectF(a.left(), 0, b.right() - a.left(), 0), base);
}

bool HandicapLevel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize &&
      (watched == _pairList || watched == _askList || watched == _bidList)) {
    relayoutColumns();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qorvi::module::handicap
