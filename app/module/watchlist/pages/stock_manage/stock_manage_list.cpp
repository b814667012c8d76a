#include "app/module/watchlist/pages/stock_manage/stock_manage_list.h"

#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/module/watchlist/pages/stock_manage/stock_manage_tile.h"
#include "app/module/watchlist/pages/stock_manage/watch_stocks_manage_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "app_theme/veil_style.h"
#include "async/spawn.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

namespace {


// A dragged row: black at alpha 51, offset (0, 2), blurred over 5 px.
void paintDragShadow(QPainter& p, const QRectF& rect, const QPixmap& child) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 5; i > 0; --i) {
    p.setPen(Qt::NoPen);
    p.setBrush(theme::veilStyle().dragShadowRing);
    p.drawRoundedRect(rect.translated(0, 2).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), i / 2.0, i / 2.0);
  }
  p.drawPixmap(rect.toRect(), child);
  p.restore();
}

}  // namespace

StockManageList::StockManageList(WatchStocksManageViewModel* model, Options options, QWidget* parent)
    : QWidget(parent), _model(model), _options(std::move(options)) {
  ui::QorvSliverReorderableList::Config config;
  config.itemExtent = [](int) { return qreal(StockManageTile::kHeight); };
  config.paintItem = [this](QPainter& p, const QRectF& rect, int index) {
    if (!_model || index >= static_cast<int>(_model->rows().size())) return;
    const AssetModel& row = _model->rows()[static_cast<size_t>(index)];
    StockManageTile::paint(p, rect,
                           {.asset = &row,
                            .ticked = _model->isQuoteSelected(row.symbol()),
                            .index = index,
                            .hovered = index == _hovered,
                            .offerTop = index > 0,
                            .offerDelete = bool(_options.onDelete)},
                           this);
  };
  config.dragStartAt = [this](int index, QPointF local, QSizeF size) {
    if (index == _hovered && StockManageTile::partAt(local, size.width(), index > 0, bool(_options.onDelete)) ==
                                 StockManageTile::Part::drag) {
      return ui::DragStart::immediate;
    }
    return ui::DragStart::delayed;
  };
  config.onReorderStart = [] { WatchlistUtils::vibrate(); };
  config.onReorder = [this](int oldIndex, int newIndex) {
    WatchlistUtils::vibrate();
    if (_model) async::spawn(_model->reorderAsset(oldIndex, newIndex));
  };
  config.proxyDecorator = [](QPainter& p, const QRectF& rect, const QPixmap& child, int, double) {
    paintDragShadow(p, rect, child);
  };
  _list = new ui::QorvSliverReorderableList(std::move(config), clock::defaultClock(), this);
  _list->setObjectName(QStringLiteral("stock_manage_scroll_view"));
  _list->viewport()->setMouseTracking(true);
  _list->viewport()->installEventFilter(this);
  _list->viewport()->setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_list);
  if (_model) connect(_model, &state::ChangeNotifier::changed, this, [this] { sync(); });
  sync();
}

void StockManageList::sync() {
  if (!_model) return;
  const int count = static_cast<int>(_model->rows().size());
  if (_list->itemCount() != count) _list->setItemCount(count);
  if (_hovered >= count) _hovered = -1;
  _list->viewport()->update();
}

void StockManageList::setHoveredRow(int row) {
  if (row == _hovered) return;
  _hovered = row;
  _list->viewport()->update();
}

void StockManageList::tapRow(int row, QPointF local) {
  if (!_model || row < 0 || row >= static_cast<int>(_model->rows().size())) return;
  const QString symbol = _model->rows()[static_cast<size_t>(row)].symbol();
  const qreal width = _list->viewport()->width();
  switch (StockManageTile::partAt(local, width, row > 0, bool(_options.onDelete))) {
    case StockManageTile::Part::moveTop:
      if (row > 0) async::spawn(_model->reorderAsset(row, 0));
      return;
    case StockManageTile::Part::remove:
      if (_options.onDelete) _options.onDelete(symbol);
      return;
    case StockManageTile::Part::drag:
      return;
    case StockManageTile::Part::row:
      _model->toggleSelectItem(symbol);
      return;
  }
}

bool StockManageList::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _list->viewport()) return QWidget::eventFilter(watched, event);
  _pointer.handle(*_list, event);
  switch (event->type()) {
    case QEvent::ToolTip: {
      // Long codes and names show in full.
      const auto* e = static_cast<QHelpEvent*>(event);
      const int row = _list->hitTest(e->pos()).row;
      if (!_model || row < 0 || row >= static_cast<int>(_model->rows().size())) break;
      const AssetModel& asset = _model->rows()[static_cast<size_t>(row)];
      const QPointF local = QPointF(e->pos()) - _list->itemRect(row).topLeft();
      QFont f = font();
      f.setPixelSize(12);
      const QFontMetrics fm(f);
      const bool deListed = StockManageTile::isDeListed(asset);
      QString text;
      if (!deListed && StockManageTile::codeBox().contains(local)) text = StockManageTile::codeText(asset);
      if (StockManageTile::nameBox(deListed).contains(local)) text = StockManageTile::nameText(asset);
      if (!text.isEmpty() && fm.horizontalAdvance(text) > StockManageTile::kNameWidth - 4) {
        QToolTip::showText(e->globalPos(), text, _list->viewport());
      } else {
        QToolTip::hideText();
      }
      return true;
    }
    default:
      break;
  }
  return false;
}

QCoro::Task<ui::WidgetStatusData> loadStockManage(QPointer<WatchStocksManageViewModel> model) {
  if (!model) co_return ui::WidgetStatusData{ui::WidgetStatus::empty};
  QCoro::Task<ui::WidgetStatusData> loaded = model->doLoading();
  co_return co_await std::move(loaded);
}

StockManageEmptyView::StockManageEmptyView(QWidget* parent) : QWidget(parent) {}

void StockManageEmptyView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const QPixmap image(theme::assetFile(t.assets(QStringLiteral("assets/images/[theme]/empty.png"))));
  QFont f = font();
  f.setPixelSize(12);
  const QFontMetrics fm(f);
  constexpr int kImage = 80;
  const int total = kImage + 8 + fm.height();
  int y = (height() - total) / 2;
  if (!image.isNull()) {
    const QSize s = image.size().scaled(kImage * 4, kImage, Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint(width() / 2 - s.width() / 2, y), s), image);
  }
  y += kImage + 8;
  p.setFont(f);
  p.setPen(t.color().secondaryText);
  p.drawText(QRect(0, y, width(), fm.height()), Qt::AlignCenter, l10n::L10n{}.selfTab_no_content());
}

}  // namespace qorvi::module::watchlist
