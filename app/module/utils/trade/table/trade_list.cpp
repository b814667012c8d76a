#include "app/module/utils/trade/table/trade_list.h"

#include "app/core/utils/symbol_utils.h"
#include "app/core/window/screen_adapter.h"
#include "app/widgets/status/empty_data.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/on_fill_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::module::trade {
namespace {

constexpr qreal kDisc = 28;
constexpr qreal kDiscGlyph = 15;
constexpr qreal kLabelSize = 11;
constexpr qreal kLabelGap = 3;
constexpr qreal kIconSize = 12;
constexpr int kMaskedFrom = 2;

}  // namespace

// The painted bar of round action buttons under the selected row.
class TradeListActionBar final : public QWidget {
public:
  explicit TradeListActionBar(TradeList* list) : QWidget(list), _list(list) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    painter.fillRect(rect(), c.contentBackground);
    const std::vector<TradeListAction> actions = _list->actionsByMarketType();
    const QPointF origin = -pos();
    QFont font;
    font.setPixelSize(static_cast<int>(kLabelSize));
    for (std::size_t i = 0; i < actions.size(); ++i) {
      const QRectF button = _list->actionButtonRect(static_cast<int>(i)).translated(origin);
      const bool enabled = _list->isActionEnabled(static_cast<int>(i));
      const QRectF disc(button.center().x() - kDisc / 2, button.top(), kDisc, kDisc);
      painter.setPen(Qt::NoPen);
      painter.setBrush(enabled ? actions[i].color : c.grey);
      painter.drawEllipse(disc);
      theme::paintIconGlyph(painter, disc, actions[i].icon, kDiscGlyph, theme::onFillStyle().ink);
      painter.setFont(font);
      painter.setPen(c.secondaryText);
      painter.drawText(QRectF(button.left(), disc.bottom() + kLabelGap, button.width(), kLabelSize + 4),
                       Qt::AlignHCenter | Qt::AlignTop, actions[i].title);
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = event->position() + pos();
    const int count = static_cast<int>(_list->actionsByMarketType().size());
    for (int i = 0; i < count; ++i) {
      if (_list->actionButtonRect(i).contains(at)) {
        _list->tapAction(i);
        return;
      }
    }
  }

  // Presses are taken here so they do not reach the rows underneath.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
  TradeList* _list;
};

TradeList::TradeList(Params params, QWidget* parent)
    : QWidget(parent), _actions(params.actions), _ownScroll(new TableScrollController(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  _table = new SmallTable({}, this);
  _bar = new TradeListActionBar(this);
  _bar->hide();
  // Horizontal sync: the header above follows the rows.
  connect(_ownScroll, &TableScrollController::offsetChanged, this, [this](qreal offset) {
    if (_params.scrollController) _params.scrollController->jumpTo(offset);
  });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuild(); });
  setParams(std::move(params));
}

TradeList::~TradeList() = default;

qreal TradeList::bottomSpace(int rows) { return (rows <= 5 ? (6 - rows) * 20.0 : 0.0) + 30; }

std::optional<QString> TradeList::rowKey(int row) const {
  if (row < 0 || row >= static_cast<int>(_params.tableData.size())) return std::nullopt;
  if (row < static_cast<int>(_params.orderList.size()) && _params.orderList[row].orderId) {
    return _params.orderList[row].orderId;
  }
  const auto& cells = _params.tableData[row];
  if (cells.empty()) return std::nullopt;
  return cells.front().keyId;
}

// Whether two data cells paint the same (the record behind them may differ).
static bool sameLook(const TradeListItem& a, const TradeListItem& b) {
  return a.text == b.text && a.keyId == b.keyId && a.fontWeight == b.fontWeight && a.color == b.color &&
         a.statusColor == b.statusColor && a.width == b.width && a.statusIcon == b.statusIcon &&
         a.alignLeft == b.alignLeft && a.actionable == b.actionable;
}

// The rows whose cells paint differently, or none when the table must be laid
// out again (another row count or column layout).
static std::optional<std::vector<int>> changedRows(const std::vector<std::vector<TradeListItem>>& before,
                                                   const std::vector<std::vector<TradeListItem>>& after) {
  if (before.size() != after.size()) return std::nullopt;
  std::vector<int> changed;
  for (std::size_t r = 0; r < after.size(); ++r) {
    const auto& a = before[r];
    const auto& b = after[r];
    if (a.size() != b.size()) return std::nullopt;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].width != b[i].width) return std::nullopt;
      if (!sameLook(a[i], b[i])) {
        changed.push_back(static_cast<int>(r));
        break;
      }
    }
  }
  return changed;
}

void TradeList::setParams(Params params) {
  const int selectedBefore = _selectedIndex;
  std::optional<std::vector<int>> changed;
  if (_built && !isShowingEmpty() && params.isPrivateMode == _params.isPrivateMode) {
    changed = changedRows(_params.tableData, params.tableData);
  }
  _params = std::move(params);
  // The selection moves with its key and closes when the key is gone.
  _selectedIndex = -1;
  if (_selectedKey) {
    for (int r = 0; r < static_cast<int>(_params.tableData.size()); ++r) {
      if (rowKey(r) == _selectedKey) {
        _selectedIndex = r;
        break;
      }
    }
    if (_selectedIndex < 0) _selectedKey.reset();
  }
  // A status change of one order among many rebuilds that row alone: the
  // others keep their laid-out cells and only the changed rows repaint.
  if (changed && _selectedIndex == selectedBefore && !_params.tableData.empty()) {
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    std::vector<std::pair<int, std::vector<STableItem>>> rows;
    rows.reserve(changed->size());
    for (int r : *changed) rows.emplace_back(r, buildRow(r, c));
    // Actions read the list's own data, which holds the newest records.
    _table->replaceRows(std::move(rows));
    return;
  }
  rebuild();
}

bool TradeList::updateRows(std::vector<std::pair<int, std::vector<TradeListItem>>> rows) {
  if (!_built || isShowingEmpty()) return false;
  for (const auto& [r, data] : rows) {
    if (r < 0 || r >= static_cast<int>(_params.tableData.size())) return false;
    const auto& held = _params.tableData[static_cast<std::size_t>(r)];
    if (held.size() != data.size()) return false;
    for (std::size_t i = 0; i < data.size(); ++i) {
      if (held[i].width != data[i].width) return false;
    }
  }
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  std::vector<std::pair<int, std::vector<STableItem>>> changed;
  for (auto& [r, data] : rows) {
    auto& held = _params.tableData[static_cast<std::size_t>(r)];
    const bool same = std::equal(held.begin(), held.end(), data.begin(), sameLook);
    // The newest records are kept even when they paint the same.
    held = std::move(data);
    if (!same) changed.emplace_back(r, buildRow(r, c));
  }
  if (!changed.empty()) _table->replaceRows(std::move(changed));
  return true;
}

std::vector<STableItem> TradeList::buildRow(int r, const theme::CustomColor& c) const {
  const auto& data = _params.tableData[r];
  std::vector<STableItem> row;
  row.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    const TradeListItem& d = data[i];
    STableCell cell{.text = _params.isPrivateMode && static_cast<int>(i) >= kMaskedFrom ? kMask : d.text,
                    .textColor = d.color.value_or(c.primaryText),
                    .fontSize = 13,
                    .minFontSize = 12,
                    .fontWeight = d.fontWeight.value_or(500),
                    .icon = d.statusIcon,
                    .iconColor = d.statusColor.value_or(c.remarksText),
                    .iconSize = kIconSize,
                    .alignLeft = d.alignLeft,
                    .padding = QMarginsF(8, 0, 8, 0),
                    .height = kRowHeight,
                    .lineBottom = true,
                    .lineRight = i + 1 < data.size(),
                    .lineColor = c.primaryDivider};
    row.push_back({d.keyId, r, d.width, std::move(cell), d});
  }
  return row;
}

void TradeList::rebuild() {
  const bool empty = _params.tableData.empty();
  if (empty) {
    // A new empty text (signed in, another list, another locale) replaces the placeholder.
    if (_empty && _empty->shownText() != _params.emptyText) {
      delete _empty;
      _empty = nullptr;
    }
    if (!_empty) _empty = new ui::EmptyData({.text = _params.emptyText, .mainAxisAlignment = Qt::AlignCenter}, this);
    _empty->show();
    _table->hide();
    _bar->hide();
    _selectedIndex = -1;
    _selectedKey.reset();
    updateGeometry();
    _empty->setGeometry(rect());
    return;
  }
  if (_empty) _empty->hide();
  _table->show();
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  std::vector<std::vector<STableItem>> rows;
  rows.reserve(_params.tableData.size());
  for (int r = 0; r < static_cast<int>(_params.tableData.size()); ++r) rows.push_back(buildRow(r, c));
  _built = true;
  _table->setParams({.rows = std::move(rows),
                     .activeIndex = _selectedIndex,
                     .placeHolderHeight = kActionBarHeight,
                     .onTap = [this](int row) { tapRow(row); },
                     .scrollController = _ownScroll,
                     .lockScroll = false,
                     .showDivider = true});
  const int wanted = sizeHint().height();
  if (wanted != height()) {
    updateGeometry();
    resize(width(), wanted);
  }
  placeActionBar();
}

bool TradeList::isShowingEmpty() const { return _empty && !_empty->isHidden(); }

QSize TradeList::sizeHint() const {
  if (_params.tableData.empty()) return QSize(_table->sizeHint().width(), 200);
  const int h = static_cast<int>(std::ceil(_table->contentHeight() + bottomSpace(static_cast<int>(_params.tableData.size()))));
  return QSize(_table->sizeHint().width(), h);
}

void TradeList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _table->setGeometry(0, 0, width(), static_cast<int>(std::ceil(_table->contentHeight())));
  if (_empty) _empty->setGeometry(rect());
  placeActionBar();
}

void TradeList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), theme::AppTheme::of(this).color().background);
}

qreal TradeList::designScale() const {
  const core::ScreenAdapter* adapter = core::ScreenAdapter::of(this);
  return adapter ? adapter->scaleWidth() : 1.0;
}

QRectF TradeList::actionBarRect() const {
  if (_selectedIndex < 0 || _actions.empty()) return {};
  const qreal top = _table->rowTop(_selectedIndex) + _table->rowHeight(_selectedIndex);
  return QRectF(0, top, kActionBarDesignWidth * designScale(), kActionBarHeight);
}

void TradeList::placeActionBar() {
  const QRectF bar = actionBarRect();
  if (bar.isEmpty()) {
    _bar->hide();
    return;
  }
  _bar->setGeometry(bar.toAlignedRect());
  _bar->show();
  _bar->raise();
  _bar->update();
}

std::vector<TradeListAction> TradeList::actionsByMarketType() const {
  if (_selectedIndex < 0) return {};
  std::vector<TradeListAction> actions = _actions;
  if (_selectedIndex < static_cast<int>(_params.orderList.size())) {
    const providers::TradeOrder& order = _params.orderList[_selectedIndex];
    const core::MarketType market = core::SymbolUtils::market(order.stockCode.value_or(QStringLiteral("--")));
    const bool aShare = market == core::MarketType::sh || market == core::MarketType::sz;
    // A-share and grey-market orders are not modified from this list.
    if ((aShare || order.orderType == u"G") && actions.size() > 3) actions.erase(actions.begin() + 1);
  }
  return actions;
}

bool TradeList::isActionEnabled(int index) const {
  const int count = static_cast<int>(actionsByMarketType().size());
  if (index < 0 || index >= count) return false;
  if (index == 0 || index == count - 1) return true;
  const auto& cells = _params.tableData[_selectedIndex];
  return !cells.empty() && cells.front().actionable;
}

QRectF TradeList::actionButtonRect(int index) const {
  const QRectF bar = actionBarRect();
  const int count = static_cast<int>(actionsByMarketType().size());
  if (bar.isEmpty() || index < 0 || index >= count) return {};
  const qreal w = bar.width() / count;
  const qreal contentHeight = kDisc + kLabelGap + kLabelSize + 2;
  const qreal top = bar.top() + (bar.height() - contentHeight) / 2;
  return QRectF(bar.left() + index * w, top, w, contentHeight);
}

void TradeList::tapRow(int row) {
  if (row < 0 || row >= static_cast<int>(_params.tableData.size())) return;
  if (_actions.empty()) {
    if (_params.onItemTap && !_params.tableData[row].empty()) {
      const TradeListItem& last = _params.tableData[row].back();
      _params.onItemTap({last.keyId, row, last.width, {}, last});
    }
    return;
  }
  if (_selectedIndex == row) {
    _selectedIndex = -1;
    _selectedKey.reset();
  } else {
    _selectedIndex = row;
    _selectedKey = rowKey(row);
  }
  rebuild();
}

void TradeList::tapAction(int index) {
  if (!isActionEnabled(index)) return;
  const std::vector<TradeListAction> actions = actionsByMarketType();
  // Cell i of the row goes to action i; the buttons after a dropped modify
  // keep their cell positions as the builders made them.
  const auto& cells = _params.tableData[_selectedIndex];
  if (index >= static_cast<int>(cells.size())) return;
  const TradeListItem cell = cells[index];
  if (actions[index].onTap) actions[index].onTap(this, cell.keyId, cell);
}

}  // namespace qorvi::module::trade
