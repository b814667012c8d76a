#include "app/module/utils/trade/search/trade_page_search.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/trade/search/search_result_row.h"
#include "app/module/utils/trade/search/trade_page_search_controller.h"
#include "app/module/utils/trade/widgets/security_line.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/focus/focus_traversal_widget.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/order_entry_style.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qorvi::module::trade {

namespace {

const theme::SearchListStyle& searchListStyle() {
  static const theme::SearchListStyle s;
  return s;
}

QFont searchFont(const QWidget* widget, int size, int weight = QFont::Normal) {
  QFont font = widget->font();
  font.setPixelSize(size);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace

// The floating card: loading, nothing found, or the painted rows (only the
// visible ones), with the model's selected row and the pointer's hover.
class TradeSearchResultList final : public QWidget {
public:
  TradeSearchResultList(TradePageSearch* search, QWidget* parent)
      : QWidget(parent),
        _search(search),
        _row(font(), searchListStyle().textPx) {
    setObjectName(QStringLiteral("tradeSearchResults"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    _spinner = new ui::LoadingIndicator(8, this);
    sync();
  }

  [[nodiscard]] QRectF card() const {
    const qreal m = margin();
    return {m, m, qreal(TradePageSearch::kListWidth), qreal(_search->listHeight())};
  }
  [[nodiscard]] QRectF rowRect(int index) const {
    const QRectF c = card();
    const int h = searchListStyle().rowHeight;
    return {c.left(), c.top() + index * h - vm()->scrollOffset(), c.width(), qreal(h)};
  }
  [[nodiscard]] bool showsRows() const {
    return !vm()->searchLoading() && !vm()->searchResultList().empty() && !vm()->text().trimmed().isEmpty();
  }
  [[nodiscard]] int rowAt(QPointF point) const {
    if (!showsRows() || !card().contains(point)) return -1;
    const int row = int((point.y() - card().top() + vm()->scrollOffset()) / searchListStyle().rowHeight);
    return row >= 0 && row < int(vm()->searchResultList().size()) ? row : -1;
  }
  void sync() {
    vm()->setViewportHeight(card().height());
    const bool loading = vm()->searchLoading();
    _spinner->setVisible(loading);
    if (loading) _spinner->move(int(card().center().x() - 40), int(card().top() + 32));
    update();
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    const theme::SearchListStyle& s = searchListStyle();
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = card();
    SearchResultRowPainter::paintCard(p, box, c.panelBackground, c.primaryDivider);
    const l10n::L10n texts = l10n::L10n::of(this);
    p.setFont(searchFont(this, s.textPx));
    if (vm()->searchLoading()) {
      p.setPen(c.secondaryText);
      p.drawText(QRectF(box.left(), box.top(), box.width(), s.stateHeight).adjusted(24, 0, 0, 0), Qt::AlignCenter,
                 texts.tradePage_searching());
      return;
    }
    if (!showsRows()) {
      p.setPen(c.secondaryText);
      p.drawText(QRectF(box.left(), box.top(), box.width(), s.stateHeight), Qt::AlignCenter, texts.tradePage_search_nothing());
      return;
    }
    const auto& rows = vm()->searchResultList();
    const int first = std::max(0, int((event->rect().top() - box.top() + vm()->scrollOffset()) / s.rowHeight));
    for (int i = first; i < int(rows.size()); ++i) {
      const QRectF r = rowRect(i);
      if (r.top() > std::min<qreal>(event->rect().bottom(), box.bottom())) break;
      paintRow(p, r, rows[std::size_t(i)], i, c);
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
  void mousePressEvent(QMouseEvent* e) override {
    _pressRow = rowAt(e->position());
    _pressAt = e->position();
    // A press on the layer outside the rows lets the field go.
    if (_pressRow < 0) vm()->handleUnSelectResult();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || _pressRow < 0) return;
    const int row = rowAt(e->position());
    if (row == _pressRow) vm()->clickItem(row);
    _pressRow = -1;
  }
  void wheelEvent(QWheelEvent* e) override {
    const qreal content = qreal(vm()->searchResultList().size()) * searchListStyle().rowHeight;
    const qreal most = std::max<qreal>(0, content - card().height());
    vm()->setScrollOffset(std::clamp(vm()->scrollOffset() - e->angleDelta().y() / 4.0, 0.0, most));
    update();
  }

private:
  [[nodiscard]] TradePageSearchViewModel* vm() const { return _search->viewModel(); }
  [[nodiscard]] static qreal margin() {
    const theme::SearchListStyle& s = searchListStyle();
    return s.shadowBlur + s.shadowSpread;
  }
  void paintRow(QPainter& p, const QRectF& r, const StockItem& item, int index, const theme::CustomColor& c) {
    const theme::SearchListStyle& s = searchListStyle();
    SearchResultRowPainter::paintBackground(p, r, item);
    if (index == vm()->selectIndex()) p.fillRect(r, c.hoverBackground);
    if (index == _hover) {
      QColor tint = c.primary;
      tint.setAlphaF(float(s.hoverOpacity * 0.3));
      p.fillRect(r, tint);
    }
    _row.paintContent(p, r, item, TradePageSearchViewModel::getStockName(this, item.assetId, item.name), s.nameWidth,
                      c.primaryText, c.primary);
  }

  TradePageSearch* _search;
  SearchResultRowPainter _row;
  ui::LoadingIndicator* _spinner = nullptr;
  int _hover = -1;
  int _pressRow = -1;
  QPointF _pressAt;
};

namespace {

// The unfocused field's face: the security line over the raw text.
class SearchDisplayLine final : public QWidget {
public:
  SearchDisplayLine(TradePageSearchViewModel* vm, bool readOnly, QWidget* parent)
      : QWidget(parent), _vm(vm), _readOnly(readOnly) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("tradeSearchDisplayLine"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!_readOnly) p.fillRect(rect(), theme::AppTheme::of(this).color().background);
    const QString symbol = _vm->assetId();
    paintSecurityLine(p, this, QRectF(rect()).adjusted(_readOnly ? 0 : 2, 0, 0, 0), symbol,
                      TradePageSearchViewModel::getStockName(this, symbol, QString()),
                      symbol.contains(QLatin1Char('.')));
  }

private:
  TradePageSearchViewModel* _vm;
  bool _readOnly;
};

// The row's content: the field with the display line over it.
class SearchFieldHolder final : public QWidget {
public:
  using QWidget::QWidget;
  QWidget* field = nullptr;
  QWidget* display = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (field) field->setGeometry(rect());
    if (display) display->setGeometry(rect().adjusted(0, 1, 0, -1));
  }
};

}  // namespace

void TradePageSearchController::clearTextField() {
  if (_state) _state->clearTextField();
}

TradePageSearch::TradePageSearch(TradePageSearchViewModel* viewModel, int listHeight, int focusOrder,
                                 TradePageSearchController* controller, QWidget* parent)
    : QWidget(parent), _vm(viewModel), _listHeight(listHeight), _controller(controller) {
  setObjectName(QStringLiteral("tradePageSearch"));
  theme::AppTheme::repaintOnChange(this);
  auto* holder = new SearchFieldHolder;
  _row = new TradeRowItem({.title = l10n::L10n::of(this).tradePage_code_with_space(), .content = holder, .bordered = true},
                          this);
  if (_controller) _controller->attach(this);
  _display = new SearchDisplayLine(_vm, _vm->readOnly(), holder);
  holder->display = _display;
  connect(_vm, &state::ChangeNotifier::changed, this, [this] { refresh(); });
  connect(_vm, &TradePageSearchViewModel::showResultsChanged, this, [this](bool show) { show ? showList() : hideList(); });
  connect(_vm, &TradePageSearchViewModel::dismissRequested, this, [this] { hideList(); });
  if (_vm->readOnly()) return;

  _field = new QLineEdit(holder);
  holder->field = _field;
  _field->setObjectName(QStringLiteral("tradeSearchField"));
  _field->setFrame(false);
  _field->setText(_vm->text());
  _field->setPlaceholderText(l10n::L10n::of(this).tradePage_inputHint3());
  _field->setFont(searchFont(this, 14));
  _field->setProperty("focusOrder", focusOrder);
  _field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none}"));
  // The field's stop in the order entry's Tab order. Installed before this
  // widget's own filter, which therefore sees Tab first (the last filter
  // installed runs first): the list closes, then the focus moves on and the
  // focus loss completes the code.
  ui::addTraversalStop(_field, focusOrder);
  _field->installEventFilter(this);
  _display->raise();
  connect(_field, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!_writing) _vm->setText(text);
  });
  connect(_field, &QLineEdit::returnPressed, this, [this] { _vm->queryKeywords(); });
  connect(_vm, &TradePageSearchViewModel::textWritten, this, [this](const QString& text) {
    _writing = true;
    _field->setText(text);
    _writing = false;
  });
  connect(_vm, &TradePageSearchViewModel::unfocusRequested, this, [this] { _field->clearFocus(); });
  connect(_vm, &TradePageSearchViewModel::focusRequested, this, [this] { _field->setFocus(Qt::OtherFocusReason); });
  if (_vm->autofocus()) _field->setFocus(Qt::OtherFocusReason);
  refresh();
}

TradePageSearch::~TradePageSearch() {
  if (_controller) _controller->detach(this);
  hideList();
}

QWidget* TradePageSearch::list() const { return _list; }

bool TradePageSearch::listShown() const { return _entry && _entry->mounted(); }

void TradePageSearch::clearTextField() { _vm->clearTextField(); }

QSize TradePageSearch::sizeHint() const { return _row->sizeHint(); }

void TradePageSearch::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _row->setGeometry(rect());
}

bool TradePageSearch::eventFilter(QObject* watched, QEvent* event) {
  if (_entry && watched == _entry->widget()) {
    // A press on the layer beside the card (the start of any drag too).
    if (event->type() == QEvent::MouseButtonPress) _vm->handleUnSelectResult();
    return false;
  }
  if (watched != _field) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      _vm->focusListener(true);
      refresh();
      break;
    case QEvent::FocusOut:
      _vm->focusListener(false);
      refresh();
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (_vm->handleKeyEvent(key->key(), key->isAutoRepeat())) return true;
      break;
    }
    default:
      break;
  }
  return false;
}

void TradePageSearch::refresh() {
  // The frame takes the theme's focus colour while the field is edited.
  _row->setBorderColor(_vm->hasFocus() ? std::optional<QColor>(theme::AppTheme::of(this).color().primary) : std::nullopt);
  _display->setVisible(_vm->readOnly() || (!_vm->hasFocus() && !_vm->assetId().isEmpty()));
  _display->update();
  if (_list) _list->sync();
}

void TradePageSearch::showList() {
  hideList();
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host || !_field) return;
  const QRectF field = host->rectOf(_row->content());
  QPointer<TradePageSearch> self(this);
  _entry = overlay::OverlayEntry::create(
      [self, field](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
        // The layer covers the window; the card sits under the field.
        auto* layer = new QWidget(parent);
        layer->setAttribute(Qt::WA_NoSystemBackground);
        if (!self) return layer;
        auto* list = new TradeSearchResultList(self.data(), layer);
        const theme::SearchListStyle& s = searchListStyle();
        const qreal m = s.shadowBlur + s.shadowSpread;
        list->setGeometry(int(field.left() - m), int(field.bottom() + s.gap - m), int(TradePageSearch::kListWidth + 2 * m),
                          int(self->listHeight() + 2 * m));
        self->_list = list;
        list->sync();
        return layer;
      },
      true);
  host->insert(_entry, overlay::OverlayLayer::popover);
  if (_entry->widget()) _entry->widget()->installEventFilter(this);
}

void TradePageSearch::hideList() {
  if (!_entry) return;
  auto entry = std::move(_entry);
  _entry.reset();
  entry->remove();
  _list.clear();
}

}  // namespace qorvi::module::trade
