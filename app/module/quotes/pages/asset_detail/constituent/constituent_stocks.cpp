#include "app/module/quotes/pages/asset_detail/constituent/constituent_stocks.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/quotes/pages/asset_detail/constituent/stock_list_header.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/flash_set.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/table_elements.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_parts_style.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/table_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>
#include <algorithm>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

constexpr char32_t kFollowedMark = 58979;
constexpr int kColumnCount = 3;
// The flash's course: forward from this point of the controller, then back.
constexpr double kFlashFrom = 0.2;
constexpr double kFlashPeak = 0.2;
constexpr double kForwardMs = 2000 * (1 - kFlashFrom);
constexpr double kBackMs = 2000;

QFont pixelFont(const QFont& base, qreal pixelSize, int weight = 400) {
  QFont f = base;
  f.setPixelSize(static_cast<int>(pixelSize));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// The largest size from `from` down to `min` at which `text` fits `width`.
// Text width grows with the size, so one measure at `from` gives the answer
// for almost every text; only a text that overflows is measured again.
int fittingSize(const QFont& base, const QString& text, qreal width, int from, int min, int weight) {
  const qreal at = QFontMetricsF(pixelFont(base, from, weight)).horizontalAdvance(text);
  if (at <= width) return from;
  const int guess = std::max(min, static_cast<int>(std::floor(from * width / std::max<qreal>(at, 1))));
  for (int size = std::min(from - 1, guess + 1); size > min; --size) {
    if (QFontMetricsF(pixelFont(base, size, weight)).horizontalAdvance(text) <= width) return size;
  }
  return min;
}

// The name column: the display name over the market icon, the code and the
// followed mark. Laid out once per width (rows repaint every frame while
// they flash or scroll): painting draws prepared texts only.
class NameCell final : public table::CellElement {
public:
  NameCell(QString name, QString symbol, bool followed) : _name(std::move(name)), _symbol(std::move(symbol)),
                                                          _followed(followed) {}

  void paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const override {
    const theme::StockListRowStyle s = theme::AssetDetailPartsStyles::build(*state.palette).stockListRow;
    const QRectF inner = rect.adjusted(s.sidePadding, 0, 0, 0);
    if (_laid.width != inner.width()) lay(p.font(), inner.width(), s);
    const qreal top = inner.top() + (inner.height() - _laid.blockHeight) / 2;
    p.save();
    p.setFont(_laid.nameFont);
    p.setPen(s.nameFg);
    p.drawStaticText(QPointF(inner.left(), top), _laid.name);
    const qreal lineTop = top + _laid.nameHeight + s.nameToCode;
    const QRectF icon(inner.left(), lineTop + (_laid.lineHeight - s.iconSize) / 2, s.iconSize, s.iconSize);
    drawGlyph(p, icon, _laid.icon, core::SymbolUtils::icon(_symbol), s.iconSize,
              QColor::fromRgba(core::SymbolUtils::iconColor(_symbol)));
    qreal x = icon.right() + s.iconToCode;
    p.setFont(_laid.codeFont);
    p.setPen(s.codeFg);
    p.drawStaticText(QPointF(x, lineTop + (_laid.lineHeight - _laid.codeHeight) / 2), _laid.code);
    x += _laid.codeWidth + s.codeToMark;
    if (_followed) {
      drawGlyph(p, QRectF(x, lineTop + (_laid.lineHeight - s.markPixelSize) / 2, s.markPixelSize, s.markPixelSize),
                _laid.mark, kFollowedMark, s.markPixelSize, s.markFg);
    }
    p.restore();
  }

private:
  struct Glyph {
    QFont font;
    QStaticText text;
    QSizeF size;
    bool ready = false;
  };
  struct Laid {
    qreal width = -1;
    QFont nameFont;
    QStaticText name;
    qreal nameHeight = 0;
    QFont codeFont;
    QStaticText code;
    qreal codeWidth = 0;
    qreal codeHeight = 0;
    qreal lineHeight = 0;
    qreal blockHeight = 0;
    Glyph icon;
    Glyph mark;
  };

  static QStaticText prepared(const QString& text, const QFont& font) {
    QStaticText t(text);
    t.setTextFormat(Qt::PlainText);
    t.prepare(QTransform(), font);
    return t;
  }
  static Glyph glyph(char32_t codePoint, qreal pixelSize) {
    Glyph g;
    if (!theme::fontHasIconGlyph(codePoint)) return g;
    g.font = theme::iconFont(pixelSize);
    g.text = prepared(QString::fromUcs4(&codePoint, 1), g.font);
    g.size = g.text.size();
    g.ready = true;
    return g;
  }
  static void drawGlyph(QPainter& p, const QRectF& box, const Glyph& g, char32_t codePoint, qreal pixelSize,
                        const QColor& color) {
    if (!g.ready) {
      theme::paintIconGlyph(p, box, codePoint, pixelSize, color);
      return;
    }
    p.setFont(g.font);
    p.setPen(color);
    p.drawStaticText(QPointF(box.center().x() - g.size.width() / 2, box.center().y() - g.size.height() / 2), g.text);
  }

  void lay(const QFont& base, qreal width, const theme::StockListRowStyle& s) const {
    const int size = fittingSize(base, _name, width, s.namePixelSize, s.nameMinPixelSize, 400);
    _laid.nameFont = pixelFont(base, size);
    const QFontMetricsF nameMetrics(_laid.nameFont);
    _laid.name = prepared(nameMetrics.elidedText(_name, Qt::ElideRight, width), _laid.nameFont);
    _laid.nameHeight = nameMetrics.height();
    _laid.codeFont = pixelFont(base, s.codePixelSize, s.codeWeight);
    const QFontMetricsF codeMetrics(_laid.codeFont);
    const QString code = core::SymbolUtils::code(_symbol);
    _laid.code = prepared(code, _laid.codeFont);
    _laid.codeWidth = codeMetrics.horizontalAdvance(code);
    _laid.codeHeight = codeMetrics.height();
    _laid.lineHeight = std::max<qreal>(s.iconSize, _laid.codeHeight);
    _laid.blockHeight = _laid.nameHeight + s.nameToCode + _laid.lineHeight;
    if (!_laid.icon.ready) _laid.icon = glyph(core::SymbolUtils::icon(_symbol), s.iconSize);
    if (_followed && !_laid.mark.ready) _laid.mark = glyph(kFollowedMark, s.markPixelSize);
    _laid.width = width;
  }

  QString _name;
  QString _symbol;
  bool _followed;
  mutable Laid _laid;
};

const QEasingCurve& easeInOut() {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return c;
  }();
  return curve;
}

}  // namespace

// --- the rows

class ConstituentStocks::Model final : public table::GridModel {
public:
  explicit Model(ConstituentStocks* owner) : _owner(owner) {}

  int rowCount() const override { return static_cast<int>(_owner->_rows.size()); }

  QString rowIdentity(int row) const override {
    const quote::QuoteModelPtr& m = at(row);
    return m ? m->symbol : QString();
  }

  void cell(int row, int column, table::GridCell& out) const override {
    const quote::QuoteModelPtr& m = at(row);
    if (!m || !_owner->_view) return;
    const theme::AppTheme& theme = theme::AppTheme::of(_owner->_view);
    const theme::StockListRowStyle s = theme::AssetDetailPartsStyles::build(theme.color()).stockListRow;
    const StockListField field = StockListFieldExtend::all()[static_cast<std::size_t>(column)];
    if (field == StockListField::name) {
      const table::WatchlistMembership* membership = table::watchlistMembership();
      out = table::GridCell::ofElement(std::make_shared<NameCell>(StockListFieldExtend::getValue(field, *m), m->symbol,
                                                                  membership && membership->contains(m->symbol)));
      return;
    }
    const std::shared_ptr<quote::SnapshotModel> snapshot = m->curSnapshot();
    const ValueType type = ValueTypeColor::compareResult(snapshot ? snapshot->change : std::nullopt, 0);
    const QString text = StockListFieldExtend::getValue(field, *m);
    const qreal width = _owner->_view->cellRect(row, column).width() - s.sidePadding;
    const int size = width > 0 ? fittingSize(_owner->_view->font(), text, width, s.valuePixelSize, s.valueMinPixelSize,
                                             s.valueWeight)
                               : s.valuePixelSize;
    out = table::GridCell::ofNumber(text, ValueTypeColor::color(type, theme), size,
                                    QMarginsF(0, 0, column == kColumnCount - 1 ? s.sidePadding : 0, 0), s.valueWeight);
  }

private:
  const quote::QuoteModelPtr& at(int row) const {
    static const quote::QuoteModelPtr none;
    if (row < 0 || row >= rowCount()) return none;
    return _owner->_rows[static_cast<std::size_t>(row)];
  }

  ConstituentStocks* _owner;
};

// --- the empty, failure and loading box

class ConstituentStocks::Placeholder final : public QWidget {
public:
  Placeholder(std::function<void()> retry, QWidget* parent = nullptr) : QWidget(parent), _retry(std::move(retry)) {
    const theme::StockListPlaceholderStyle s = theme::AssetDetailPartsStyles::of(this).stockListPlaceholder;
    _spinner = new ui::LoadingIndicator(s.indicatorSize / 2, this);
    theme::AppTheme::repaintOnChange(this);
  }

  void setState(ui::LoadingState state) {
    _state = state;
    const bool spinning = state == ui::LoadingState::idle || state == ui::LoadingState::loading;
    _spinner->setVisible(spinning);
    setCursor(state == ui::LoadingState::failure ? Qt::PointingHandCursor : Qt::ArrowCursor);
    placeSpinner();
    update();
  }

  [[nodiscard]] QString imagePath() const {
    if (_state == ui::LoadingState::success) return QStringLiteral("assets/images/[theme]/empty.png");
    if (_state == ui::LoadingState::failure) return QStringLiteral("assets/images/[theme]/error_box.png");
    return {};
  }
  [[nodiscard]] QString text() const {
    if (_state == ui::LoadingState::success) return l10n::L10n::text(l10n::Msg::quotes_asset_info_no_more_data);
    if (_state == ui::LoadingState::failure) return l10n::L10n::text(l10n::Msg::quotes_profile_info_load_failed_retry);
    return {};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::AppTheme& theme = theme::AppTheme::of(this);
    const theme::StockListPlaceholderStyle s = theme::AssetDetailPartsStyles::build(theme.color()).stockListPlaceholder;
    QPainter p(this);
    p.fillRect(rect(), theme.color().contentBackground);
    const QString path = imagePath();
    if (path.isEmpty()) return;
    QPixmap picture(theme.assets(path));
    qreal pictureH = 0;
    if (!picture.isNull()) pictureH = s.pictureWidth * picture.height() / std::max(1, picture.width());
    QFont font = this->font();
    font.setPixelSize(s.textPixelSize);
    const qreal textH = QFontMetricsF(font).height();
    const qreal top = (height() - pictureH - s.gap - textH) / 2;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull()) p.drawPixmap(QRectF((width() - s.pictureWidth) / 2, top, s.pictureWidth, pictureH), picture,
                                        QRectF(picture.rect()));
    p.setFont(font);
    p.setPen(s.textFg);
    p.drawText(QRectF(0, top + pictureH + s.gap, width(), textH), Qt::AlignCenter, text());
  }
  void resizeEvent(QResizeEvent*) override { placeSpinner(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && _state == ui::LoadingState::failure && _retry) _retry();
  }

private:
  void placeSpinner() {
    const QSize hint = _spinner->sizeHint();
    _spinner->setGeometry((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(), hint.height());
  }

  std::function<void()> _retry;
  ui::LoadingState _state = ui::LoadingState::idle;
  ui::LoadingIndicator* _spinner = nullptr;
};

// --- the list

double ConstituentStocks::flashOpacity(double progress) {
  const double t = std::clamp(progress, 0.0, 1.0) * (kForwardMs + kBackMs);
  const double controller = t < kForwardMs ? kFlashFrom + (1 - kFlashFrom) * t / kForwardMs : 1 - (t - kForwardMs) / kBackMs;
  return kFlashPeak * easeInOut().valueForProgress(std::clamp(controller, 0.0, 1.0));
}

ConstituentStocks::ConstituentStocks(QString symbol, Options options, QObject* parent)
    : ui::SliverSection(parent), _symbol(std::move(symbol)), _options(options),
      _clock(options.clock ? *options.clock : clock::defaultClock()), _model(std::make_unique<Model>(this)) {
  build();
  async::spawn(load({}));
  _loadMore = QuoteUtils::instance().eventBus().on<AssetDetailLoadMoreBegin>([this](const AssetDetailLoadMoreBegin& e) {
    if (e.tab == AssetDetailTab::constituentStocks) async::spawn(load({.loadMore = true}));
  });
  _resetObserver = quote::QuoteService::addQuoteResetListener([this](quote::MarketType) { async::spawn(load({})); });
}

ConstituentStocks::~ConstituentStocks() {
  _loadMore.cancel();
  _resetObserver = {};
  _loads.invalidate();
  // Placed in the host's viewport, which may outlive the section; the rows
  // paint through this object.
  delete _headerBox.data();
  delete _rowsBox.data();
  delete _placeholder.data();
}

StockListHeader* ConstituentStocks::header() const { return _header; }
table::GridView* ConstituentStocks::view() const { return _view; }
ui::VisibleQuoteSubscription* ConstituentStocks::subscription() const { return _subscription; }
QWidget* ConstituentStocks::placeholder() const { return _placeholder; }
QString ConstituentStocks::placeholderImage() const { return _placeholder ? _placeholder->imagePath() : QString(); }
QString ConstituentStocks::placeholderText() const { return _placeholder ? _placeholder->text() : QString(); }

void ConstituentStocks::build() {
  _header = new StockListHeader(StockListFieldExtend::all(), [this](StockListField, SortType) { onSortChanged(); });
  _headerBox = new ui::CaptureDetector(_header, {.enabled = _options.captureController != nullptr,
                                                 .controller = _options.captureController,
                                                 .index = kHeaderCaptureIndex});
  _headerBox->hide();

  _view = new table::GridView(nullptr, _clock);
  _rowsBox = new ui::CaptureDetector(_view, {.enabled = _options.captureController != nullptr,
                                             .controller = _options.captureController,
                                             .index = kRowCaptureIndex});
  _rowsBox->hide();
  _view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _view->setFrameShape(QFrame::NoFrame);
  _view->setDoubleTapInterval(kDoubleTapInterval);
  const theme::StockListRowStyle s = theme::AssetDetailPartsStyles::of(_view).stockListRow;
  table::GridSpec spec;
  for (StockListField field : StockListFieldExtend::all()) {
    table::GridColumn column;
    column.sizing = table::GridColumn::Sizing::flex;
    column.flex = StockListFieldExtend::flex(field);
    spec.columns.push_back(column);
  }
  spec.scrollsSideways = false;
  spec.wheelScrollsBody = false;
  spec.rowHeight = s.contentHeight + s.divider;
  spec.rowSeparator = s.divider;
  spec.separatorAfterLast = true;
  spec.rowColor = [this](int) { return theme::AssetDetailPartsStyles::of(_view).stockListRow.background; };
  spec.separatorColor = s.dividerColor;
  spec.lineColor = s.dividerColor;
  spec.rowCursor = Qt::PointingHandCursor;
  // The flash lies under the row's cells: a ramp to its colour at 0.7 of the row.
  spec.rowPainter = [this](QPainter& p, const QRectF& row, int index) {
    if (index < 0 || index >= static_cast<int>(_rows.size()) || !_rows[std::size_t(index)]) return false;
    const QString& symbol = _rows[std::size_t(index)]->symbol;
    const auto progress = _view->pulseOf(symbol);
    const auto kind = _flashKind.constFind(symbol);
    if (!progress || kind == _flashKind.constEnd() || *kind == ValueType::normal) return false;
    const QColor color = ValueTypeColor::color(*kind, theme::AppTheme::of(_view));
    const double opacity = flashOpacity(*progress);
    // The ramp is a cached picture per colour and strength: rows flash by the
    // dozen every frame, and a gradient fill per row costs several blits.
    const qreal rampEnd = row.width() * theme::AssetDetailPartsStyles::of(_view).stockListRow.flashRampEnd;
    theme::FlashStyle ramp;
    ramp.highlightPeakOpacity = 1;
    static const table::FlashLook look;
    table::paintFlash(p, QRectF(row.left(), row.top(), rampEnd, row.height()), {color, opacity, &look}, ramp);
    QColor rest = color;
    rest.setAlphaF(opacity);
    p.fillRect(QRectF(row.left() + rampEnd, row.top(), row.width() - rampEnd, row.height()), rest);
    return false;
  };
  _view->setSpec(std::move(spec));
  _view->setModel(_model.get());

  QObject::connect(_view, &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (hit.isRow()) tapRow(hit.row);
  });
  QObject::connect(_view, &table::GridView::doubleTapped, this, [this](const table::GridHit& hit) {
    if (hit.isRow()) doubleTapRow(hit.row);
  });
  QObject::connect(_view, &table::GridView::contextRequested, this, [this](const table::GridHit& hit, QPoint at) {
    if (hit.isRow()) openMenu(hit.row, at);
  });

  ui::VisibleQuoteSubscription::Options live;
  live.types = {quote::MessageReqCmd::subscribeSnapshot};
  live.identityOf = [this](int row) { return _model->rowIdentity(row); };
  live.rowCount = [this] { return static_cast<int>(_rows.size()); };
  live.onChanged = [this](const quote::Dispatcher& d) {
    const auto* pushed = d.payload<std::shared_ptr<quote::SnapshotModel>>();
    if (!pushed || !*pushed) return;
    onPush(d.symbol, pushed->get(), d.snapshotBefore.get());
  };
  _subscription = ui::VisibleQuoteSubscription::attach(_view, std::move(live), _clock);
  _subscription->setSubscribed(false);

  if (table::WatchlistMembership* membership = table::watchlistMembership()) {
    QObject::connect(membership, &table::WatchlistMembership::changed, _view, [this] {
      const auto [first, last] = _view->visibleRange();
      for (int row = std::max(0, first); row <= last; ++row) _view->updateRow(row);
    });
  }
  theme::AppTheme::watch(_view, [this](theme::AppTheme&) { _view->reset(); });

  _placeholder = new Placeholder([this] { async::spawn(load({})); });
  _placeholder->hide();
  _placeholder->setState(_state);
}

void ConstituentStocks::rebuild() {
  _rowOf.clear();
  for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
    if (_rows[std::size_t(i)]) _rowOf.insert(_rows[std::size_t(i)]->symbol.toLower(), i);
  }
  if (_header) _header->setLoadingState(_state);
  if (_placeholder) _placeholder->setState(_state);
  if (_view) _view->reset();
  if (_subscription) _subscription->refresh();
  markNeedsLayout();
}

int ConstituentStocks::rowOf(const QString& symbol) const { return _rowOf.value(symbol.toLower(), -1); }

StockListSort ConstituentStocks::currentSort() const { return _header ? _header->currentSort() : StockListSort{}; }

QCoro::Task<bool> ConstituentStocks::loadData() { return load({}); }

QCoro::Task<bool> ConstituentStocks::load(LoadOptions options) {
  const StockListSort sort = currentSort();
  if (_state == ui::LoadingState::loading) co_return false;
  streams::EventBus& bus = QuoteUtils::instance().eventBus();
  const AssetDetailTab tab = AssetDetailTab::constituentStocks;
  if (options.loadMore && !_hasMore) {
    bus.fire(AssetDetailLoadMoreNoData(tab));
    co_return false;
  }
  _state = ui::LoadingState::loading;
  if (options.resetData) _rows.clear();
  // Every load that is not a load-more starts again from the first page.
  _page = options.loadMore ? _page + 1 : 1;
  rebuild();
  const int page = _page;
  const async::Generation::Ticket ticket = _loads.next();
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::QuoteResult<std::pair<quote::QuoteModels, qint64>>> request = quote::QuoteFetchHandler::getConstituentStocks(
      _symbol, page, kPageSize, StockListFieldExtend::sortField(sort.field), sortTypeValue(sort.type));
  const quote::QuoteResult<std::pair<quote::QuoteModels, qint64>> answer = co_await std::move(request);
  if (!alive.isAlive() || !ticket.isCurrent()) co_return false;
  const bool succeeded = !answer.isFailure();
  if (succeeded) {
    _state = ui::LoadingState::success;
    const auto& [models, total] = answer.success();
    if (options.loadMore) {
      _rows.insert(_rows.end(), models.begin(), models.end());
    } else {
      _rows = models;
    }
    _hasMore = total > static_cast<qint64>(_rows.size());
  } else {
    _state = ui::LoadingState::failure;
    // The page that failed is asked again by the next load-more.
    if (options.loadMore) --_page;
  }
  rebuild();
  if (_rows.empty()) bus.fire(AssetDetailLoadMoreHidden(tab));
  if (!options.loadMore) bus.fire(AssetDetailLoadMoreInitial(tab));
  if (_hasMore) {
    bus.fire(AssetDetailLoadMoreEnd(tab));
  } else {
    bus.fire(AssetDetailLoadMoreNoData(tab));
  }
  co_return succeeded;
}

void ConstituentStocks::setSymbol(const QString& symbol) {
  if (symbol == _symbol) return;
  _symbol = symbol;
  // The answer for the previous index must not land on this one.
  _loads.invalidate();
  _state = ui::LoadingState::idle;
  _hasMore = true;
  _flashKind.clear();
  async::spawn(load({.resetData = true}));
}

void ConstituentStocks::onSortChanged() { async::spawn(load({})); }

void ConstituentStocks::onPush(const QString& symbol, const quote::SnapshotModel* now,
                               const quote::SnapshotModel* before) {
  const int row = rowOf(symbol);
  if (row < 0 || !_view) return;
  _view->updateRow(row);
  if (!now || !before || !now->last || !before->last || now->change == before->change) return;
  const double diff = *now->last - *before->last;
  const ValueType kind = diff > 0 ? ValueType::rise : (diff < 0 ? ValueType::fall : ValueType::normal);
  _flashKind.insert(_rows[std::size_t(row)]->symbol, kind);
  // A new push during a flash starts it again.
  _view->pulseRow(row, kFlashDuration);
}

std::optional<std::pair<ValueType, double>> ConstituentStocks::flashOf(int row) const {
  if (!_view || row < 0 || row >= static_cast<int>(_rows.size()) || !_rows[std::size_t(row)]) return std::nullopt;
  const QString& symbol = _rows[std::size_t(row)]->symbol;
  const auto progress = _view->pulseOf(symbol);
  const auto kind = _flashKind.constFind(symbol);
  if (!progress || kind == _flashKind.constEnd()) return std::nullopt;
  return std::pair{*kind, *progress};
}

QWidget* ConstituentStocks::contextWidget() const { return _view; }

void ConstituentStocks::tapRow(int row) {
  if (row < 0 || row >= static_cast<int>(_rows.size()) || !_rows[std::size_t(row)]) return;
  CurrentStockManager::instance().updateSelectedStock(_rows[std::size_t(row)]->symbol);
}

void ConstituentStocks::doubleTapRow(int row) {
  if (row < 0 || row >= static_cast<int>(_rows.size()) || !_rows[std::size_t(row)]) return;
  const QString symbol = _rows[std::size_t(row)]->symbol;
  if (auto* centre = state::maybeRead<QuoteCentreSelection>(contextWidget())) centre->updateSelectedStock(symbol);
  main_layout::MainLayoutNavigator& navigator = main_layout::MainLayoutNavigator::shared();
  CurrentStockManager::UpdateOptions options;
  options.positioning = !navigator.isHome();
  CurrentStockManager::instance().updateSelectedStock(symbol, options);
  navigator.setActiveBarKey(QStringLiteral("home"));
}

void ConstituentStocks::openMenu(int row, QPoint globalPos) {
  if (row < 0 || row >= static_cast<int>(_rows.size()) || !_rows[std::size_t(row)] || !_view) return;
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(_view);
  if (!host) return;
  std::vector<menu::DTMenuItem> items = MenuUtil::symbolMenu(_view, _rows[std::size_t(row)]->symbol);
  if (items.empty()) return;
  menu::DTMenuShowOptions show;
  show.itemSelectable = true;
  menu::DTMenuConfig::show(_view, std::move(items), host->mapFromGlobal(QPointF(globalPos)), show);
}

// --- placement in the host

qreal ConstituentStocks::extent(int width) {
  (void)width;
  const theme::AssetDetailPartsStyles styles = theme::AssetDetailPartsStyles::of(_view);
  if (_rows.empty()) return styles.stockListPlaceholder.height;
  return styles.stockListHeader.height + std::ceil(_view->contentHeight());
}

void ConstituentStocks::layout(QWidget* viewport, const ui::SliverConstraints& c) {
  const auto adopt = [viewport](QWidget* w) {
    if (w && w->parentWidget() != viewport) w->setParent(viewport);
  };
  adopt(_headerBox);
  adopt(_rowsBox);
  adopt(_placeholder);
  const bool inView = c.inView();
  if (_subscription) {
    _subscription->setSubscribed(inView && !_rows.empty() && BuildContextExtension::isSubscribeEnable(_view));
  }
  if (!inView) {
    detach();
    return;
  }
  if (_rows.empty()) {
    _headerBox->hide();
    _rowsBox->hide();
    _placeholder->setGeometry(0, static_cast<int>(std::lround(c.top)), c.width, static_cast<int>(std::lround(c.extent)));
    _placeholder->show();
    return;
  }
  _placeholder->hide();
  const qreal headerH = theme::AssetDetailPartsStyles::of(_view).stockListHeader.height;
  const qreal rowsH = std::ceil(_view->contentHeight());
  // The rows part in view, in the rows' own coordinates.
  const qreal start = std::clamp<qreal>(c.visibleStart - headerH, 0, rowsH);
  const qreal end = std::clamp<qreal>(c.visibleEnd - headerH, 0, rowsH);
  if (end > start) {
    _rowsBox->setGeometry(0, static_cast<int>(std::lround(c.top + headerH + start)), c.width,
                          static_cast<int>(std::lround(end - start)));
    _view->setGeometry(_rowsBox->rect());
    _view->setVerticalOffset(static_cast<int>(std::lround(start)));
    _rowsBox->show();
  } else {
    _rowsBox->hide();
  }
  // The header sticks below the page's pinned sections while the rows pass under it.
  const qreal headerTop = std::min(std::max(c.top, c.pinnedInset), c.top + c.extent - headerH);
  _headerBox->setGeometry(0, static_cast<int>(std::lround(headerTop)), c.width, static_cast<int>(headerH));
  _header->setGeometry(_headerBox->rect());
  _headerBox->show();
  _headerBox->raise();
}

void ConstituentStocks::detach() {
  if (_headerBox) _headerBox->hide();
  if (_rowsBox) _rowsBox->hide();
  if (_placeholder) _placeholder->hide();
  if (_subscription) _subscription->setSubscribed(false);
}

}  // namespace qorvi::module::quotes
