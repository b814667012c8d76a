#include "app/module/utils/trade/grey_market/trade_page_grey_search.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/trade/widgets/security_line.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/stock_name_util.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::trade {

namespace {

// The field's line.
constexpr int kCodeSize = 14;
constexpr int kNameSize = 12;
// The pop-up's rows.
constexpr int kRowNameGap = 8;
constexpr int kRowNameWidth = 120;
constexpr int kRowInset = 12;
constexpr int kNothingHeight = 80;

QFont pixelFont(const QWidget* widget, int size, int weight = QFont::Normal) {
  QFont font = widget->font();
  font.setPixelSize(size);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

const theme::CustomColor& colors(const QWidget* widget) { return theme::AppTheme::of(widget).color(); }

// What an unfocused field shows: the owner's security on the panel colour.
class DisplayLine final : public QWidget {
public:
  DisplayLine(TradePageGreySearch* search, QWidget* parent) : QWidget(parent), _search(search) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("greySearchDisplayLine"));
  }
  QString symbol;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), colors(this).panelBackground);
    paintSecurityLine(painter, this, QRectF(rect()), symbol, _search->getStockName(symbol));
  }

private:
  TradePageGreySearch* _search;
};

// The form row's content: the field with the display line over it, or for a
// read-only search the security line alone.
class FieldHolder final : public QWidget {
public:
  FieldHolder(TradePageGreySearch* search, bool readOnly) : _search(search), _readOnly(readOnly) {}
  QWidget* field = nullptr;
  QWidget* displayLine = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (field) field->setGeometry(rect());
    if (displayLine) displayLine->setGeometry(rect().adjusted(0, 1, 0, -1));
  }
  void paintEvent(QPaintEvent*) override {
    if (!_readOnly) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString symbol = _search->assetId();
    paintSecurityLine(painter, this, QRectF(rect()).adjusted(0, 0, -12, 0), symbol, _search->getStockName(symbol));
  }

private:
  TradePageGreySearch* _search;
  bool _readOnly;
};

}  // namespace

// The pop-up's rows, painted; a click chooses one.
class GreySearchResultList final : public QWidget {
public:
  explicit GreySearchResultList(TradePageGreySearch* search) : _search(search) {
    setMouseTracking(true);
    // A click on a row must not take the focus from the field first.
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("greySearchResults"));
    setAttribute(Qt::WA_Hover);
  }

  void refresh() {
    _hover = -1;
    const int count = static_cast<int>(_search->_results.size());
    setFixedHeight(count > 0 ? count * TradePageGreySearch::kRowHeight : kNothingHeight);
    setCursor(count > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }
  [[nodiscard]] int rowAt(QPoint point) const {
    const int row = point.y() / TradePageGreySearch::kRowHeight;
    return row >= 0 && row < static_cast<int>(_search->_results.size()) ? row : -1;
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const theme::CustomColor& c = colors(this);
    painter.fillRect(event->rect(), c.panelBackground);
    if (_search->_results.empty()) {
      painter.setFont(pixelFont(this, kNameSize));
      painter.setPen(c.secondaryText);
      painter.drawText(rect(), Qt::AlignCenter, l10n::L10n().tradePage_search_nothing());
      return;
    }
    const int first = std::max(0, event->rect().top() / TradePageGreySearch::kRowHeight);
    const int last = std::min<int>(static_cast<int>(_search->_results.size()) - 1,
                                   event->rect().bottom() / TradePageGreySearch::kRowHeight);
    for (int i = first; i <= last; ++i) {
      const QRectF row(0, i * TradePageGreySearch::kRowHeight, width(), TradePageGreySearch::kRowHeight);
      if (i == _hover) painter.fillRect(row, c.hoverBackground);
      const quote::QuoteModel& model = _search->_results[static_cast<std::size_t>(i)];
      const QSizeF badge = core::SymbolUtils::marketTagSize(model.symbol, font());
      core::SymbolUtils::paintMarketTag(painter, QPointF(kRowInset, row.center().y() - badge.height() / 2), model.symbol,
                                        font());
      const QString code = core::SymbolUtils::code(model.symbol);
      painter.setFont(pixelFont(this, kNameSize, QFont::Medium));
      const qreal codeWidth = painter.fontMetrics().horizontalAdvance(code);
      painter.setPen(c.primaryText);
      painter.drawText(row.adjusted(0, 0, -kRowInset, 0), Qt::AlignRight | Qt::AlignVCenter, code);
      painter.setFont(pixelFont(this, kNameSize));
      const qreal nameLeft = kRowInset + badge.width() + kRowNameGap;
      const qreal nameWidth = std::min<qreal>(kRowNameWidth, row.width() - nameLeft - codeWidth - kRowInset * 2);
      const QString name = painter.fontMetrics().elidedText(_search->rowName(model), Qt::ElideRight,
                                                            static_cast<int>(std::max<qreal>(0, nameWidth)));
      painter.drawText(QRectF(nameLeft, row.top(), std::max<qreal>(0, nameWidth), row.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, name);
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override { setHover(rowAt(event->position().toPoint())); }
  void leaveEvent(QEvent*) override { setHover(-1); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const int row = rowAt(event->position().toPoint());
    if (row >= 0) _search->chooseRow(row);
  }

private:
  void setHover(int row) {
    if (row == _hover) return;
    _hover = row;
    update();
  }

  TradePageGreySearch* _search;
  int _hover = -1;
};

namespace {

// The pop-up's panel: rounded, hairline border, the list scrolling inside.
class ResultPanel final : public QWidget {
public:
  ResultPanel(GreySearchResultList* list, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("greySearchPopup"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 4, 1, 4);
    setFocusPolicy(Qt::NoFocus);
    auto* scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(list);
    column->addWidget(scroll);
    resize(TradePageGreySearch::kPopupWidth, TradePageGreySearch::kPopupHeight);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const theme::CustomColor& c = colors(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.fillPath(path, c.panelBackground);
    painter.setPen(QPen(c.primaryDivider, 1));
    painter.drawPath(path);
  }
};

}  // namespace

TradePageGreySearch::TradePageGreySearch(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("tradePageGreySearch"));
  _confirmed = app_core::toSBC(_options.assetId).toUpper();
  theme::AppTheme::repaintOnChange(this);
  auto* holder = new FieldHolder(this, _options.readOnly);
  _row = new TradeRowItem({.title = l10n::L10n().tradePage_code_with_space(), .content = holder, .bordered = true}, this);
  setMinimumHeight(_row->heightForWidth(width()));
  if (_options.readOnly) return;
  _field = new QLineEdit(holder);
  holder->field = _field;
  _field->setObjectName(QStringLiteral("greySearchField"));
  _field->setFrame(false);
  _field->setText(_confirmed);
  _field->setPlaceholderText(l10n::L10n().tradePage_inputHint3());
  _field->setFont(pixelFont(this, kCodeSize));
  _field->setCursor(Qt::PointingHandCursor);
  _field->setProperty("focusOrder", _options.focusOrder);
  _field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none}"));
  _field->installEventFilter(this);
  connect(_field, &QLineEdit::textChanged, this, [this] { controllerListener(); });
  // Enter ends the input: the field is left, which chooses as leaving does.
  connect(_field, &QLineEdit::returnPressed, this, [this] { _field->clearFocus(); });
  _displayLine = new DisplayLine(this, holder);
  holder->displayLine = _displayLine;
  refreshDisplayLine();
}

TradePageGreySearch::~TradePageGreySearch() {
  // Unlike the broker's screen, no pop-up outlives its field.
  dismiss();
  if (_watchingApp) qApp->removeEventFilter(this);
}

void TradePageGreySearch::setAssetId(const QString& assetId) {
  _options.assetId = assetId;
  refreshDisplayLine();
  _row->content()->update();
}

std::vector<quote::QuoteModel> TradePageGreySearch::greyQuoteList() {
  const quote::GreyMarketStates& states = quote::GreyMarketQuoteProvider::shared().states();
  std::vector<quote::QuoteModel> out;
  const QList<quote::GreyMarketQuote>& list = states.quoteList.value();
  out.reserve(static_cast<std::size_t>(list.size()));
  for (const quote::GreyMarketQuote& entry : list) {
    out.push_back(states.quote(entry.stockCode().value_or(QString())).toQuoteModel());
  }
  return out;
}

QString TradePageGreySearch::getStockName(const QString& symbol) {
  if (symbol.isEmpty()) return {};
  const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(symbol);
  if (!model) return {};
  const std::optional<QString> name = quotes::QuoteModelExt::getOrderDisplayName(*model, this);
  return app_core::toSBC(name.value_or(quote::QuoteModelCValue::displayName(*model)));
}

QString TradePageGreySearch::rowName(const quote::QuoteModel& model) {
  return quotes::QuoteModelExt::getOrderDisplayName(model, this).value_or(quote::QuoteModelCValue::displayName(model));
}

bool TradePageGreySearch::popupShown() const { return _popup && _popup->mounted(); }

QWidget* TradePageGreySearch::popup() const { return popupShown() ? _popup->widget() : nullptr; }

QStringList TradePageGreySearch::resultSymbols() const {
  QStringList out;
  for (const quote::QuoteModel& model : _results) out << model.symbol;
  return out;
}

void TradePageGreySearch::controllerListener() {
  const QString query = _field->text().trimmed();
  const bool focused = _field->hasFocus();
  if (query.isEmpty()) {
    _results = greyQuoteList();
  } else if (focused) {
    const QString upper = query.toUpper();
    std::vector<quote::QuoteModel> matched;
    for (quote::QuoteModel& model : greyQuoteList()) {
      const QString names = model.name.value_or(QString()) + model.nameCn.value_or(QString()) +
                            model.nameEn.value_or(QString()) +
                            l10n::StockNameUtil::displayName(model.symbol, this)
                                .value_or(quote::QuoteModelCValue::displayName(model));
      if (model.symbol.toUpper().contains(upper) || names.toUpper().contains(upper)) matched.push_back(std::move(model));
    }
    _results = std::move(matched);
  }
  if (_list) _list->refresh();
  if (focused) setListOpen(true);
}

void TradePageGreySearch::focusGained() {
  refreshDisplayLine();
  // Emptying the field lists the whole grey-market list and opens the pop-up.
  if (_field->text().isEmpty()) {
    controllerListener();
  } else {
    _field->clear();
  }
}

void TradePageGreySearch::focusLost() {
  const QString text = _field->text().trimmed();
  std::optional<QString> chosen;
  if (!text.isEmpty()) {
    const QString upper = text.toUpper();
    for (const quote::QuoteModel& model : greyQuoteList()) {
      if (model.symbol.toUpper().contains(upper)) {
        chosen = model.symbol.toUpper();
        break;
      }
    }
  }
  if (chosen && text != _confirmed) {
    _confirmed = *chosen;
    _field->setText(_confirmed);
    if (_options.onSelected) _options.onSelected(_confirmed);
  } else {
    _field->setText(_confirmed);
  }
  refreshDisplayLine();
  update();
}

void TradePageGreySearch::chooseRow(int index) {
  if (index < 0 || index >= static_cast<int>(_results.size())) return;
  const QString symbol = _results[static_cast<std::size_t>(index)].symbol;
  _confirmed = symbol.toUpper();
  if (_field) {
    // Set before the field is left, so leaving finds nothing new to report.
    const QSignalBlocker quiet(_field);
    _field->setText(_confirmed);
  }
  if (_field && _field->hasFocus()) _field->clearFocus();
  if (_options.onSelected) _options.onSelected(symbol.toLower());
  handleUnSelectResult();
}

void TradePageGreySearch::handleUnSelectResult() {
  dismiss();
  if (_field && _field->hasFocus()) _field->clearFocus();
  setListOpen(false);
}

void TradePageGreySearch::setListOpen(bool open) {
  _listOpen = open;
  onSearchChange();
}

void TradePageGreySearch::onSearchChange() {
  if (!_listOpen) {
    dismiss();
    return;
  }
  dismiss();
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host || !_field || !_field->isVisible()) return;
  const QRectF field = host->rectOf(_field);
  const QPoint topLeft(static_cast<int>(field.left()) - kPopupOffset, static_cast<int>(field.bottom()) + kPopupOffset);
  QPointer<TradePageGreySearch> self(this);
  _popup = overlay::OverlayEntry::create(
      [self, topLeft](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
        auto* list = new GreySearchResultList(self.data());
        auto* panel = new ResultPanel(list, parent);
        panel->move(topLeft);
        if (self) self->_list = list;
        list->refresh();
        return panel;
      },
      false);
  host->insert(_popup, overlay::OverlayLayer::popover);
  if (!_watchingApp) {
    // A press or wheel outside the panel closes it and still reaches its target.
    qApp->installEventFilter(this);
    _watchingApp = true;
  }
}

void TradePageGreySearch::dismiss() {
  if (_popup) {
    _popup->remove();
    _popup.reset();
  }
  _list.clear();
  if (_watchingApp) {
    qApp->removeEventFilter(this);
    _watchingApp = false;
  }
}

void TradePageGreySearch::refreshDisplayLine() {
  if (!_displayLine) return;
  static_cast<DisplayLine*>(_displayLine)->symbol = _options.assetId;
  _displayLine->setVisible(!_field->hasFocus() && !_options.assetId.isEmpty());
  _displayLine->update();
}

bool TradePageGreySearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field) {
    switch (event->type()) {
      case QEvent::FocusIn:
        focusGained();
        break;
      case QEvent::FocusOut:
        focusLost();
        break;
      case QEvent::KeyPress:
        // Tab closes the list and still moves the focus on.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) setListOpen(false);
        break;
      default:
        break;
    }
    return false;
  }
  if (_watchingApp && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)) {
    QWidget* panel = popup();
    auto* target = qobject_cast<QWidget*>(watched);
    // A press in the field itself keeps the list open while the user edits.
    const bool inside = target && (target == panel || target == _field || (panel && panel->isAncestorOf(target)));
    if (panel && target && !inside && target->window() == panel->window()) {
      // After the event is delivered, so the press lands where it was aimed.
      QMetaObject::invokeMethod(this, [this] { handleUnSelectResult(); }, Qt::QueuedConnection);
    }
  }
  return false;
}

void TradePageGreySearch::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _row->setGeometry(rect());
}

}  // namespace qorvi::module::trade
