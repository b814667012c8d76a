#include "app/module/utils/tables/table/rank_list.h"

#include "app/module/utils/tables/table/kept_text.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/table/symbol_change_container.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/qorv_fill_blank_table.h"
#include "app/widgets/table/qorv_table.h"
#include "app/widgets/table/table_elements.h"
#include "app/widgets/text/flow_popup_p.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/message/dispatcher.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"
#include "state/watch.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::tables {

namespace {

Qt::Alignment alignmentOf(DTItemAlign align) {
  switch (align) {
    case DTItemAlign::left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case DTItemAlign::center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case DTItemAlign::right:
      break;
  }
  return Qt::AlignRight | Qt::AlignVCenter;
}

QFont cellFont(qreal pixelSize) {
  QFont f;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  return f;
}

// A column title with its sort mark: right of the title, or at the right
// edge of a left-aligned column. Only a sortable header reacts to the pointer.
class RankHeaderCell final : public table::CellElement {
public:
  RankHeaderCell(QString title, DTItemAlign align, bool sortable, table::SortDirection direction)
      : _title(std::move(title)), _align(align), _sortable(sortable), _direction(direction) {}

  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override {
    const theme::RankListStyle& st = state.styles->rankList;
    const theme::TableCellStyle& cell = state.styles->tableCell;
    const QRectF inner = rect.adjusted(st.cellPaddingH, 0, -st.cellPaddingH, 0);
    const QFont font = cellFont(st.textPixelSize);
    const qreal textWidth = keptTextWidth(painter, _title, font);
    const qreal mark = _sortable ? st.sortMarkGap + cell.sortIconWidth : 0;
    const qreal group = std::min(inner.width(), textWidth + mark);
    qreal left = inner.left();
    if (_align == DTItemAlign::right) left = inner.right() - group;
    if (_align == DTItemAlign::center) left = inner.left() + (inner.width() - group) / 2;
    const qreal textRoom = std::max<qreal>(0, group - mark);
    painter.setPen(st.headerFg);
    // Only a title wider than its room is shaped again to be cut.
    const QString shown = textWidth <= textRoom ? _title : QFontMetricsF(font).elidedText(_title, Qt::ElideRight, textRoom);
    drawKeptText(painter, QRectF(left, rect.top(), textRoom + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, shown,
                 font);
    if (!_sortable) return;
    const qreal markLeft = _align == DTItemAlign::left ? inner.right() - cell.sortIconWidth : left + textRoom + st.sortMarkGap;
    const QRectF box(markLeft, rect.center().y() - cell.sortIconHeight / 2, cell.sortIconWidth, cell.sortIconHeight);
    table::SortIcon(_direction).paint(painter, box, state);
  }
  [[nodiscard]] int hitPart(const QRectF& rect, QPointF point) const override {
    return _sortable && rect.contains(point) ? 0 : -1;
  }
  [[nodiscard]] std::optional<Qt::CursorShape> cursor(int part) const override {
    if (part == 0) return Qt::PointingHandCursor;
    return std::nullopt;
  }
  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] table::SortDirection direction() const { return _direction; }

private:
  QString _title;
  DTItemAlign _align;
  bool _sortable;
  table::SortDirection _direction;
};

// A cell's small action buttons side by side from the cell's start, each its
// own hit part; a button without a handler shows but takes no click.
class ActionChipsCell final : public table::CellElement {
public:
  explicit ActionChipsCell(std::vector<OrderItemAction> items, qreal padding) : _items(std::move(items)), _padding(padding) {}

  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override {
    const theme::OrderCardStyle& st = state.styles->orderCard;
    QFont font;
    font.setPixelSize(st.chipTextPixelSize);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < _items.size(); ++i) {
      const QRectF chip = RankList::chipRect(rect, int(i), _padding, *state.styles);
      painter.setPen(Qt::NoPen);
      painter.setBrush(_items[i].backgroundColor);
      painter.drawRoundedRect(chip, st.chipRadius, st.chipRadius);
      painter.setPen(_items[i].textColor);
      drawKeptText(painter, chip, Qt::AlignCenter, _items[i].title, font);
    }
    painter.restore();
  }
  [[nodiscard]] int hitPart(const QRectF& rect, QPointF point) const override {
    const theme::Styles& styles = theme::AppTheme::instance().styles();
    for (std::size_t i = 0; i < _items.size(); ++i) {
      if (_items[i].onTap && RankList::chipRect(rect, int(i), _padding, styles).contains(point)) return int(i);
    }
    return -1;
  }
  [[nodiscard]] std::optional<Qt::CursorShape> cursor(int part) const override {
    if (part >= 0) return Qt::PointingHandCursor;
    return std::nullopt;
  }

private:
  std::vector<OrderItemAction> _items;
  qreal _padding;
};

// A status glyph in its colour before the cell's text.
class IconTextCell final : public table::CellElement {
public:
  IconTextCell(char32_t icon, QColor iconColor, QString text, QColor color, qreal pixelSize, Qt::Alignment align,
               qreal padding)
      : _icon(icon), _iconColor(iconColor), _text(std::move(text)), _color(color), _pixelSize(pixelSize),
        _align(align), _padding(padding) {}

  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override {
    const theme::OrderCardStyle& st = state.styles->orderCard;
    const QRectF inner = rect.adjusted(_padding, 0, -_padding, 0);
    const QFont font = cellFont(_pixelSize);
    const qreal textWidth = keptTextWidth(painter, _text, font);
    const qreal group = std::min(inner.width(), st.statusIconSize + st.statusIconGap + textWidth);
    qreal left = inner.left();
    if (_align & Qt::AlignRight) left = inner.right() - group;
    if (_align & Qt::AlignHCenter) left = inner.left() + (inner.width() - group) / 2;
    painter.save();
    // No icon font ships: the glyph's own drawing, never the font's missing-glyph box.
    const QRectF glyph(left, rect.center().y() - st.statusIconSize / 2, st.statusIconSize, st.statusIconSize);
    theme::paintIconGlyph(painter, glyph, _icon, st.statusIconSize, _iconColor);
    painter.setPen(_color);
    const qreal textLeft = left + st.statusIconSize + st.statusIconGap;
    const qreal room = std::max<qreal>(0, inner.right() - textLeft);
    // Most statuses fit: only a text wider than its room is shaped again to be cut.
    drawKeptText(painter, QRectF(textLeft, rect.top(), room + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 textWidth <= room ? _text : QFontMetricsF(font).elidedText(_text, Qt::ElideRight, room), font);
    painter.restore();
  }

private:
  char32_t _icon;
  QColor _iconColor;
  QString _text;
  QColor _color;
  qreal _pixelSize;
  Qt::Alignment _align;
  qreal _padding;
};

}  // namespace

QRectF RankList::chipRect(const QRectF& cell, int index, qreal padding, const theme::Styles& styles) {
  const theme::OrderCardStyle& st = styles.orderCard;
  const qreal left = cell.left() + padding + index * (st.chipWidth + st.chipGap);
  return QRectF(left, cell.center().y() - st.chipHeight / 2, st.chipWidth, st.chipHeight);
}

RankList::RankList(TableBaseViewModelBase* viewModel, Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _viewModel(viewModel), _options(options), _clock(clock) {
  _table = new table::QorvFillBlankTable(buildConfig(), viewModel, nullptr, clock);
  table::GridView* grid = view();
  // A second tap within 300 ms is a double tap; the first tap acts at once.
  grid->setDoubleTapInterval(std::chrono::milliseconds(300));
  _symbolChange = new SymbolChangeContainer(_table, [this](const QString& symbol) {
    if (_viewModel) _viewModel->onSelectSymbolChange(symbol);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_symbolChange);

  connect(grid, &table::GridView::pressed, this, [this](const table::GridHit& hit) { _pressed = hit; });
  connect(_table, &table::QorvFillBlankTable::rowTapped, this, [this](int row, int column) {
    if (!_viewModel || row >= _viewModel->rowCount()) return;
    // A click on a cell's button runs the button alone.
    if (_pressed.isRow() && _pressed.row == row && _pressed.column == column && _pressed.part >= 0) {
      const TableItemData data = _viewModel->getItemData(this, column, row);
      if (data.actionItems && _pressed.part < int(data.actionItems->size())) {
        if (const auto& tap = (*data.actionItems)[std::size_t(_pressed.part)].onTap) tap();
        return;
      }
    }
    _viewModel->onCellTap(this, row, column);
  });
  connect(_table, &table::QorvFillBlankTable::rowDoubleTapped, this, [this](int row, int) {
    if (_viewModel && row < _viewModel->rowCount()) _viewModel->onItemDoubleTap(this, row);
  });
  connect(_table, &table::QorvFillBlankTable::rowContextRequested, this,
          [this](int row, int, QPoint global) { openMenu(row, global); });
  connect(grid, &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (hit.area == table::GridHit::Area::header) onHeaderTap(hit.column);
  });
  connect(grid, &table::GridView::hoverChanged, this, [this](const table::GridHit& hit) {
    if (hit.isRow()) {
      hoverCell(hit.row, hit.column);
    } else {
      hidePopup();
    }
  });
  if (_viewModel) {
    connect(_viewModel, &TableBaseViewModelBase::changed, this, &RankList::rebuild);
    connect(_viewModel, &TableBaseViewModelBase::rowChanged, this, [this](int row) { view()->updateRow(row); });
  }
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuild(); });
  // Headers and status texts follow the language.
  state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { rebuild(); });

  if (_options.subscribeVisibleRows && _viewModel) {
    ui::VisibleQuoteSubscription::Options live;
    live.types = _viewModel->subscribeCommands();
    QPointer<TableBaseViewModelBase> vm = _viewModel;
    live.identityOf = [vm](int row) { return vm && row < vm->rowCount() ? vm->getItemSymbol(row) : QString(); };
    live.rowCount = [vm] { return vm ? vm->rowCount() : 0; };
    // A push marks the rows of its security dirty; the view repaints them
    // on its next frame.
    live.onChanged = [this](const quote::Dispatcher& d) {
      if (!_viewModel) return;
      const auto [first, last] = view()->visibleRange();
      for (int row = std::max(0, first); row <= last && row < _viewModel->rowCount(); ++row) {
        if (d.symbol.compare(_viewModel->getItemSymbol(row), Qt::CaseInsensitive) == 0) _viewModel->onRowQuoteChanged(row);
      }
    };
    _subscription = ui::VisibleQuoteSubscription::attach(grid, std::move(live), clock);
  }
}

RankList::~RankList() { hidePopup(); }

table::GridView* RankList::view() const { return _table->table()->view(); }

QString RankList::shownText(const TableItemData& data) { return data.isMasked() ? kMask : data.content; }

table::GridCell RankList::headerCell(int column) const {
  if (!_viewModel || column < 0 || column >= _viewModel->columnCount()) return {};
  const DTColumnItem& c = _viewModel->columnAt(column);
  table::SortDirection direction = table::SortDirection::none;
  if (c.sortEnable) {
    if (const auto info = _viewModel->getSortInfoByField(c.field)) {
      if (info->sortType == RankSortType::ASC) direction = table::SortDirection::ascend;
      if (info->sortType == RankSortType::DESC) direction = table::SortDirection::descend;
    }
  }
  auto* self = const_cast<RankList*>(this);
  return table::GridCell::ofElement(
      std::make_shared<RankHeaderCell>(c.title(self), c.align, c.sortEnable, direction));
}

table::GridCell RankList::bodyCell(int row, int column) const {
  if (!_viewModel || row < 0 || row >= _viewModel->rowCount() || column < 0 || column >= _viewModel->columnCount()) {
    return {};
  }
  auto* self = const_cast<RankList*>(this);
  const DTColumnItem& c = _viewModel->columnAt(column);
  const TableItemData data = _viewModel->getItemData(self, column, row);
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const theme::RankListStyle& st = t.styles().rankList;
  if (data.element && !data.isMasked()) return table::GridCell::ofElement(data.element);
  if (data.actionItems && !data.isMasked()) {
    // The buttons' handlers are the view model's (a click asks it again):
    // what shows, and whether a button takes clicks, is the cell.
    QString key = QStringLiteral("c%1").arg(st.cellPaddingH);
    for (const OrderItemAction& item : *data.actionItems) {
      key += QChar(0x1e) + item.title + QChar(0x1f) + QString::number(quint64(item.textColor.rgba64()), 16) + QChar(0x1f) +
             QString::number(quint64(item.backgroundColor.rgba64()), 16) + (item.onTap ? u'1' : u'0');
    }
    return table::GridCell::ofElement(
        sharedElement(key, [&] { return std::make_shared<ActionChipsCell>(*data.actionItems, st.cellPaddingH); }));
  }
  const QString text = shownText(data);
  if (data.icon && !data.isMasked()) {
    const QColor iconColor = data.iconColor.value_or(st.textFg);
    const QColor color = data.contentColor.value_or(st.textFg);
    const QString key = QStringLiteral("i%1 %2 %3 %4 %5 %6 ")
                            .arg(quint32(*data.icon))
                            .arg(quint64(iconColor.rgba64()), 0, 16)
                            .arg(quint64(color.rgba64()), 0, 16)
                            .arg(st.textPixelSize)
                            .arg(int(alignmentOf(c.align)))
                            .arg(st.cellPaddingH) +
                        text;
    return table::GridCell::ofElement(sharedElement(key, [&] {
      return std::make_shared<IconTextCell>(*data.icon, iconColor, text, color, st.textPixelSize, alignmentOf(c.align),
                                            st.cellPaddingH);
    }));
  }
  // The mask keeps the default colour whatever the data's.
  const QColor color = !data.isMasked() && data.contentColor ? *data.contentColor : st.textFg;
  qreal pixelSize = st.textPixelSize;
  if (data.autoSize && !data.isMasked()) {
    const qreal room = c.width - 2 * st.cellPaddingH;
    const qreal width = QFontMetricsF(cellFont(pixelSize)).horizontalAdvance(text);
    if (width > room && room > 0) pixelSize = std::max<qreal>(6, std::floor(pixelSize * room / width));
  }
  table::GridCell cell = table::GridCell::ofText(text, color, pixelSize, alignmentOf(c.align),
                                                 QMarginsF(st.cellPaddingH, 0, st.cellPaddingH, 0));
  // Flashes follow the value behind the text; "--" and masked cells have none.
  std::optional<double> value;
  if (!data.isMasked() && data.content != u"--") value = data.rawValue;
  table::FlashLook look;
  look.kind = table::FlashLook::Kind::ripple;
  look.gradient = false;
  look.rise = quotes::raiseFallColor(this, 1);
  look.fall = quotes::raiseFallColor(this, -1);
  look.fillOpacity = st.flashOpacity;
  look.borderOpacity = 0;
  look.hold = st.flashHold;
  view()->noteValue(row, column, value, look);
  return cell;
}

table::QorvTableConfig RankList::buildConfig() const {
  const theme::RankListStyle& st = theme::AppTheme::of(this).styles().rankList;
  table::QorvTableConfig::Options o;
  auto* self = const_cast<RankList*>(this);
  if (_viewModel) {
    for (int i = 0; i < _viewModel->columnCount(); ++i) {
      const DTColumnItem& c = _viewModel->columnAt(i);
      table::TableColumnConfig col;
      col.width = c.flex ? static_cast<qreal>(*c.flex) : c.width;
      col.isFlex = c.flex.has_value();
      if (c.bgColorBuilder) {
        if (const auto pair = c.bgColorBuilder(self, c.field)) col.cellColors = std::vector<QColor>{pair->first, pair->second};
      }
      col.headerBuilder = [self, i] { return self->headerCell(i); };
      col.cellBuilder = [self, i](int row) { return self->bodyCell(row, i); };
      o.columns.push_back(std::move(col));
    }
    o.rowCount = _viewModel->rowCount();
    o.pinColumnCount = _viewModel->pinColumnCount();
    QPointer<TableBaseViewModelBase> vm = _viewModel;
    o.rowIdentity = [vm](int row) { return vm && row < vm->rowCount() ? vm->getItemSymbol(row) : QString(); };
  }
  o.headerHeight = st.headerHeight;
  o.rowHeight = st.rowHeight;
  o.zebraColors = {st.zebraEven, st.zebraOdd};
  o.hoverColor = st.hover;
  o.selectColor = st.selected;
  o.borderColor = st.divider;
  o.isSupportHotKey = _options.isSupportHotKey;
  o.needBorderRight = _options.needBorderRight;
  o.needBorderLeft = false;
  o.needBorderTop = false;
  return table::QorvTableConfig(std::move(o));
}

std::shared_ptr<const table::CellElement> RankList::sharedElement(
    const QString& key, const std::function<std::shared_ptr<const table::CellElement>()>& make) const {
  auto it = _elements.constFind(key);
  if (it != _elements.constEnd()) return *it;
  // Bounded: the rows hold their own elements.
  if (_elements.size() >= 4096) _elements.clear();
  return *_elements.insert(key, make());
}

void RankList::rebuild() {
  hidePopup();
  _elements.clear();
  _table->setConfig(buildConfig());
  if (_subscription) _subscription->refresh();
}

void RankList::onHeaderTap(int column) {
  if (!_viewModel || column < 0 || column >= _viewModel->columnCount()) return;
  const DTColumnItem& c = _viewModel->columnAt(column);
  if (!c.sortEnable) return;
  QCoro::Task<void> sorting = _viewModel->sort(c.field);
  async::spawn(std::move(sorting));
}

void RankList::openMenu(int row, QPoint globalPos) {
  if (!_viewModel || row < 0 || row >= _viewModel->rowCount()) return;
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host) return;
  std::vector<menu::DTMenuItem> items = _viewModel->getMenuData(this, row);
  if (items.empty()) return;
  menu::DTMenuShowOptions show;
  show.itemSelectable = true;
  menu::DTMenuConfig::show(this, std::move(items), host->mapFromGlobal(QPointF(globalPos)), show);
}

void RankList::hoverCell(int row, int column) {
  if (_popupCell == std::pair{row, column}) return;
  hidePopup();
  if (!_viewModel || row >= _viewModel->rowCount() || column < 0 || column >= _viewModel->columnCount()) return;
  const TableItemData data = _viewModel->getItemData(this, column, row);
  if (data.autoSize || data.isMasked()) return;
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const theme::RankListStyle& st = t.styles().rankList;
  const QRectF cell = view()->cellRect(row, column);
  const QFont font = cellFont(st.textPixelSize);
  if (QFontMetricsF(font).horizontalAdvance(data.content) <= cell.width() - 2 * st.cellPaddingH) return;
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host) return;
  // A cut text shows whole in a bubble above its cell while hovered.
  const theme::OverflowPopupStyle& pop = t.styles().overflowPopup;
  const ui::detail::FlowPopupBubble::Look look{font, pop.textPadding, 0};
  const QSizeF size = ui::detail::FlowPopupBubble::measure(data.content, look, 0);
  const QPointF origin = host->mapFromWidget(view()->viewport(), cell.topLeft());
  QRectF box(origin.x(), origin.y() - size.height() - 2 * pop.textPadding - pop.anchorGap,
             size.width() + 2 * pop.textPadding, size.height() + 2 * pop.textPadding);
  if (box.right() > host->width()) box.moveRight(host->width() - pop.edgeMargin);
  const QString text = data.content;
  _popup = overlay::OverlayEntry::create(
      [text, look, box](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
        return new ui::detail::FlowPopupBubble(text, look, box, parent);
      },
      false);
  host->insert(_popup);
  _popupCell = {row, column};
}

void RankList::hidePopup() {
  if (_popup) _popup->remove();
  _popup.reset();
  _popupCell = {-1, -1};
}

}  // namespace qorvi::module::tables
