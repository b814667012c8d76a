#include "app/module/_main/pages/trade/trade_page_search.h"

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/trade/search/search_result_row.h"
#include "app/module/utils/trade/search/trade_page_search_view_model.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_page_search_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "response_cache/cache_strategy.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace qorvi::module::main2::trade {

using module::trade::StockItem;
using module::trade::TradePageSearchViewModel;

namespace {

const theme::TradePageSearchStyle& pageSearchStyle() {
  static const theme::TradePageSearchStyle s;
  return s;
}

QCoro::Task<core::Result<Json, core::CError>> brokerSearch(Json body) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  o.cacheStrategy = response_cache::CacheStrategy::none();
  co_return co_await core::BrokerRequest::post<Json>(QString::fromLatin1(module::trade::kTradeSearchPath), std::move(o));
}

QFont pageSearchFont(const QWidget* widget, int px) {
  QFont font = widget->font();
  font.setPixelSize(px);
  return font;
}

// One dropdown content: the state it was built for, painted; rows only
// where they show. A tap on a row goes back to the search that built it.
class SearchDropdown final : public QWidget {
public:
  SearchDropdown(TradePageSearch* search, TradePageSearch::DropdownCase kind, std::vector<StockItem> items,
                 QString keyword)
      : _search(search), _case(kind), _items(std::move(items)), _keyword(std::move(keyword)),
        _row(font(), pageSearchStyle().rowPixelSize) {
    setObjectName(QStringLiteral("tradePageSearchDropdown"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    theme::AppTheme::repaintOnChange(this);
    if (_case == TradePageSearch::DropdownCase::searching) {
      _spinner = new ui::LoadingIndicator(pageSearchStyle().spinnerRadius, this);
    }
    resize(pageSearchStyle().rowHeight * 8, int(contentHeight() + 2 * margin()));
  }

  [[nodiscard]] TradePageSearch::DropdownCase dropdownCase() const { return _case; }
  [[nodiscard]] const std::vector<StockItem>& items() const { return _items; }
  [[nodiscard]] bool listsRows() const {
    return _case == TradePageSearch::DropdownCase::results || _case == TradePageSearch::DropdownCase::positions;
  }
  [[nodiscard]] qreal contentHeight() const {
    if (!listsRows()) return pageSearchStyle().stateHeight;
    return std::min<qreal>(qreal(_items.size()) * pageSearchStyle().rowHeight, pageSearchStyle().maxListHeight);
  }
  [[nodiscard]] static qreal margin() { return pageSearchStyle().shadowReach; }
  [[nodiscard]] QRectF card() const { return QRectF(rect()).adjusted(margin(), margin(), -margin(), -margin()); }
  [[nodiscard]] QRectF rowRect(int index) const {
    const QRectF c = card();
    return {c.left(), c.top() + index * pageSearchStyle().rowHeight - _scroll, c.width(), qreal(pageSearchStyle().rowHeight)};
  }
  [[nodiscard]] int rowAt(QPointF at) const {
    if (!listsRows() || !card().contains(at)) return -1;
    const int row = int((at.y() - card().top() + _scroll) / pageSearchStyle().rowHeight);
    return row >= 0 && row < int(_items.size()) ? row : -1;
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    if (_spinner) {
      const QRectF c = card();
      _spinner->move(int(c.center().x() - _spinner->width() / 2), int(c.top() + c.height() / 2 - _spinner->height()));
    }
  }
  void paintEvent(QPaintEvent*) override {
    const theme::TradePageSearchStyle& s = pageSearchStyle();
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // No positions to offer: nothing at all.
    if (listsRows() && _items.empty()) return;
    const QRectF box = card();
    module::trade::SearchResultRowPainter::paintCard(p, box, c.panelBackground, c.primaryDivider);
    const l10n::L10n t = l10n::L10n::of(this);
    p.setFont(pageSearchFont(this, s.statePixelSize));
    p.setPen(c.secondaryText);
    switch (_case) {
      case TradePageSearch::DropdownCase::searching:
        p.drawText(box.adjusted(0, s.spinnerGap + 2 * s.spinnerRadius, 0, 0), Qt::AlignCenter, t.tradePage_searching());
        return;
      case TradePageSearch::DropdownCase::nothing:
        p.drawText(box, Qt::AlignCenter, t.tradePage_search_nothing() + QStringLiteral("-") + _keyword);
        return;
      case TradePageSearch::DropdownCase::results:
      case TradePageSearch::DropdownCase::positions:
        break;
    }
    for (int i = std::max(0, int(_scroll / s.rowHeight)); i < int(_items.size()); ++i) {
      const QRectF r = rowRect(i);
      if (r.top() > box.bottom()) break;
      const StockItem& item = _items[std::size_t(i)];
      module::trade::SearchResultRowPainter::paintBackground(p, r, item);
      if (i == _hover) p.fillRect(r, c.hoverBackground);
      _row.paintContent(p, r, item, TradePageSearchViewModel::getStockName(this, item.assetId, item.name), s.nameWidth,
                        c.primaryText, c.primary);
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const int row = rowAt(e->position());
    setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (row != _hover) {
      _hover = row;
      update();
    }
  }
  void leaveEvent(QEvent*) override {
    _hover = -1;
    update();
  }
  void mousePressEvent(QMouseEvent* e) override { _pressRow = rowAt(e->position()); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const int row = rowAt(e->position());
    const int pressed = std::exchange(_pressRow, -1);
    if (e->button() != Qt::LeftButton || row < 0 || row != pressed || !_search) return;
    // The tap may replace this content: act on a copy.
    const StockItem item = _items[std::size_t(row)];
    _search->tapItem(item);
  }
  void wheelEvent(QWheelEvent* e) override {
    const qreal most = std::max<qreal>(0, qreal(_items.size()) * pageSearchStyle().rowHeight - card().height());
    _scroll = std::clamp(_scroll - e->angleDelta().y() / 4.0, 0.0, most);
    update();
  }

private:
  QPointer<TradePageSearch> _search;
  TradePageSearch::DropdownCase _case;
  std::vector<StockItem> _items;
  QString _keyword;
  module::trade::SearchResultRowPainter _row;
  ui::LoadingIndicator* _spinner = nullptr;
  qreal _scroll = 0;
  int _hover = -1;
  int _pressRow = -1;
};

std::vector<StockItem> positionItemsOf(const std::vector<providers::TradePosition>& positions) {
  std::vector<StockItem> out;
  for (const providers::TradePosition& p : positions) {
    if (int(out.size()) == TradePageSearch::kPositionItems) break;
    out.push_back({p.stockCode.value_or(QString()), p.stockName.value_or(QString()), std::nullopt, std::nullopt});
  }
  return out;
}

}  // namespace

Json TradePageSearch::searchBody(const QString& keyword) {
  return Json{{"keyword", keyword.toStdString()},
              {"type", Json::array({"assetInfo"})},
              {"filter", Json::array({Json{{"trdStatus", "1"}}})}};
}

QString TradePageSearch::normalise(const QString& text) { return TradePageSearchViewModel::completeSymbol(text); }

TradePageSearch::TradePageSearch(Inputs inputs, QWidget* parent)
    : QWidget(parent),
      _inputs(std::move(inputs)),
      _clock(_inputs.clock ? *_inputs.clock : clock::defaultClock()),
      _assetId(_inputs.assetId),
      _originStockId(app_core::toSBC(_inputs.assetId).toUpper()),
      _positionItems(positionItemsOf(_inputs.positionList)) {
  setObjectName(QStringLiteral("tradePageSecuritySearch"));
  if (!_inputs.search) _inputs.search = brokerSearch;
  if (!_inputs.greyCodes) _inputs.greyCodes = module::trade::currentGreyMarketCodes;
  const l10n::L10n t = l10n::L10n::of(this);
  if (_inputs.readOnly) {
    _code = new QLabel(app_core::toSBC(_assetId));
    _code->setObjectName(QStringLiteral("tradePageSearchCode"));
    _code->setFont(pageSearchFont(this, pageSearchStyle().fieldPixelSize));
    _row = new module::trade::TradeRowItem({.title = t.tradePage_code_with_space(), .content = _code}, this);
    return;
  }
  _field = new QLineEdit;
  _field->setObjectName(QStringLiteral("trade_search"));
  _field->setFrame(false);
  _field->setFont(pageSearchFont(this, pageSearchStyle().fieldPixelSize));
  _field->setPlaceholderText(t.tradePage_inputHint3());
  _field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none}"));
  _field->setCursor(Qt::PointingHandCursor);
  _field->setText(_originStockId);
  _row = new module::trade::TradeRowItem(
      {.title = t.tradePage_code_with_space(), .content = _field, .bordered = true}, this);
  _field->installEventFilter(this);
  connect(_field, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!_writing) controllerListener(text);
  });
  connect(_field, &QLineEdit::returnPressed, this, [this] { queryKeywords(); });
}

TradePageSearch::~TradePageSearch() { _debounceTimer.stop(); }

void TradePageSearch::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _row->setGeometry(rect());
}

bool TradePageSearch::hasSearchFocus() const { return _field && _field->hasFocus(); }

void TradePageSearch::setAssetId(const QString& assetId) {
  if (assetId == _assetId) return;
  _assetId = assetId;
  _originStockId = app_core::toSBC(assetId).toUpper();
  if (_code) _code->setText(app_core::toSBC(assetId));
  if (_field && !_field->hasFocus()) writeText(_originStockId);
}

void TradePageSearch::setPositionList(const std::vector<providers::TradePosition>& positions) {
  _positionItems = positionItemsOf(positions);
}

void TradePageSearch::writeText(const QString& text) {
  if (!_field) return;
  _writing = true;
  _field->setText(text);
  _writing = false;
  controllerListener(text);
}

void TradePageSearch::controllerListener(const QString& text) {
  const QString k = text.trimmed();
  if (k.isEmpty()) _searchResults.clear();
  if (k != _keyword && hasSearchFocus()) {
    _keyword = k;
    queryKeywords();
  }
}

void TradePageSearch::focusListener(bool hasFocus) {
  if (hasFocus) {
    // Typing starts a fresh search; the positions are offered meanwhile.
    writeText(QString());
    _keyword.clear();
    sendDropdown();
  } else {
    const QString t = _field->text().trimmed();
    if (!t.isEmpty()) _originStockId = normalise(t);
    // Only the shown text: the page's security changes through a pick.
    writeText(_originStockId);
  }
  Q_EMIT searchFocusChanged(hasFocus);
}

bool TradePageSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field) {
    if (event->type() == QEvent::FocusIn) focusListener(true);
    if (event->type() == QEvent::FocusOut) focusListener(false);
  }
  return QWidget::eventFilter(watched, event);
}

void TradePageSearch::queryKeywords() {
  _debounceTimer.stop();
  if (_keyword.isEmpty()) return;
  _debounceTimer = _clock.singleShot(std::chrono::milliseconds(kDebounceMs), [this] { async::spawn(runSearch()); });
}

QCoro::Task<void> TradePageSearch::runSearch() {
  const async::Alive alive = async::guard(this);
  const QString asked = _keyword;
  const quint64 sequence = ++_sequence;
  _isSearching = true;
  _searchResults.clear();
  sendDropdown();
  ++_requests;
  auto sent = _inputs.search(searchBody(asked));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (!alive) co_return;
  // An answer to a keyword that is no longer typed changes nothing.
  if (asked != _keyword) {
    if (sequence == _sequence) _isSearching = false;
    co_return;
  }
  if (result.isSuccess()) {
    _searchResults = module::trade::readTradeSearchAnswer(result.success(), _inputs.greyCodes());
  }
  if (sequence == _sequence) _isSearching = false;
  // After a failure too: the spinner gives way to "nothing found".
  sendDropdown();
}

TradePageSearch::DropdownCase TradePageSearch::dropdownCase() const {
  if (_isSearching) return DropdownCase::searching;
  if (!_searchResults.empty()) return DropdownCase::results;
  if (!_keyword.isEmpty()) return DropdownCase::nothing;
  return DropdownCase::positions;
}

QWidget* TradePageSearch::dropdownBuilder() {
  const DropdownCase kind = dropdownCase();
  std::vector<StockItem> items = kind == DropdownCase::results     ? _searchResults
                                 : kind == DropdownCase::positions ? _positionItems
                                                                   : std::vector<StockItem>{};
  return new SearchDropdown(this, kind, std::move(items), _keyword);
}

void TradePageSearch::sendDropdown() {
  if (!_inputs.onDropdownChanged) return;
  _inputs.onDropdownChanged(dropdownBuilder());
}

void TradePageSearch::tapItem(const StockItem& item) {
  if (!TradePageSearchViewModel::isTradeSupport(item.assetId)) {
    ui::QORVLoading::showInfo(l10n::L10n::of(this).tradePage_tips_stock_deal_disable());
    return;
  }
  _originStockId = item.assetId.toUpper();
  if (_field) _field->clearFocus();
  writeText(_originStockId);
  if (_inputs.onSelected) _inputs.onSelected(item.assetId);
}

TradePageSearchDropdownHost::TradePageSearchDropdownHost(TradePageSearch* search) : QObject(search), _search(search) {
  connect(search, &TradePageSearch::searchFocusChanged, this, [this](bool focused) {
    if (!focused) hide();
  });
}

TradePageSearchDropdownHost::~TradePageSearchDropdownHost() { hide(); }

void TradePageSearchDropdownHost::show(QWidget* content) {
  std::unique_ptr<QWidget> owned(content);
  hide();
  if (!_search || !_search->hasSearchFocus()) return;
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(_search);
  if (!host) return;
  const QRectF anchor = host->rectOf(_search->row()->content());
  QPointer<QWidget> taken(owned.release());
  _content = taken;
  _entry = overlay::OverlayEntry::create(
      [taken, anchor](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
        if (!taken) return new QWidget(parent);
        const qreal m = pageSearchStyle().shadowReach;
        taken->setParent(parent);
        taken->setGeometry(int(anchor.left() - m), int(anchor.bottom() + pageSearchStyle().gap - m), int(anchor.width() + 2 * m),
                           taken->height());
        taken->show();
        return taken.data();
      },
      false);
  host->insert(_entry, overlay::OverlayLayer::popover);
}

void TradePageSearchDropdownHost::hide() {
  if (!_entry) return;
  auto entry = std::move(_entry);
  _entry.reset();
  entry->remove();
  _content.clear();
}

bool TradePageSearchDropdownHost::shown() const { return _entry && _entry->mounted(); }

}  // namespace qorvi::module::main2::trade
