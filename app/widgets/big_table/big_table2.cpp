#include "app/widgets/big_table/big_table2.h"

#include "app/widgets/big_table/big_table_parts_p.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/status/themed_picture.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::big_table {

void TableController::setLoadable() {
  if (_table) _table->setLoadable();
}
void TableController::animateTo() {
  if (_table) _table->animateTo();
}
void TableController::setExpandRow(int index, bool expanded) {
  if (_table) _table->setExpandRow(index, expanded);
}

class BigTable2::Model final : public table::GridModel {
public:
  explicit Model(BigTable2* owner) : _owner(owner) {}
  [[nodiscard]] int rowCount() const override { return static_cast<int>(_owner->_o.data.size()); }
  void cell(int row, int column, table::GridCell& out) const override {
    const auto& col = _owner->_o.columns[static_cast<std::size_t>(column)];
    out = detail::bodyCell(col, _owner->_o.data[static_cast<std::size_t>(row)],
                           theme::AppTheme::of(_owner).styles().bigTable);
  }
  [[nodiscard]] QString rowIdentity(int row) const override {
    const auto& o = _owner->_o;
    return o.rowIdentity ? o.rowIdentity(o.data[static_cast<std::size_t>(row)], row) : QString();
  }
  void headerCell(int column, table::GridCell& out) const override {
    const auto& o = _owner->_o;
    const auto& col = o.columns[static_cast<std::size_t>(column)];
    std::optional<core::Order> order;
    if (column == o.sortColumn) order = o.sortOrder;
    out = table::GridCell::ofElement(std::make_shared<detail::HeaderCell>(col.title, col.alignment, col.sortable, order));
  }

private:
  BigTable2* _owner;
};

BigTable2::BigTable2(Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _o(std::move(options)), _clock(clock), _model(std::make_unique<Model>(this)) {
  _view = new table::GridView(this, clock);
  _header = new detail::PullHeader(_view->viewport());
  _header->hide();
  _view->viewport()->installEventFilter(this);
  connect(_view, &table::GridView::verticalScrolled, this, [this] { placeHeader(); });
  connect(_view, &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (hit.area == table::GridHit::Area::header) {
      if (hit.column < 0 || hit.part < 0 || !_o.onSort) return;
      if (!_o.columns[static_cast<std::size_t>(hit.column)].sortable) return;
      _o.onSort(hit.column, detail::nextOrder(hit.column, _o.sortColumn, _o.sortOrder));
      return;
    }
    if (hit.isRow() && _o.onRowTap) _o.onRowTap(_o.data[static_cast<std::size_t>(hit.row)], hit.row);
  });
  if (_o.controller) _o.controller->_table = this;
  apply();
  _view->setModel(_model.get());
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { apply(); });
}

BigTable2::~BigTable2() = default;

void BigTable2::setOptions(Options options) {
  if (_o.controller && _o.controller != options.controller && _o.controller->_table == this) {
    _o.controller->_table = nullptr;
  }
  _o = std::move(options);
  if (_o.controller) _o.controller->_table = this;
  if (_expandedIndex >= static_cast<int>(_o.data.size())) setExpandRow(-1, false);
  apply();
}

void BigTable2::apply() {
  const auto& appTheme = theme::AppTheme::of(this);
  const auto& s = appTheme.styles().bigTable;
  const auto& palette = appTheme.color();
  const int fixed = fixedColumnCount(_o.columns);
  table::GridSpec spec;
  spec.scrollsSideways = fixed > 0;
  spec.pinnedColumns = fixed;
  for (const auto& c : _o.columns) {
    table::GridColumn col;
    col.width = c.width;
    if (c.expand && fixed == 0 && _o.columns.size() > 1) col.sizing = table::GridColumn::Sizing::expand;
    spec.columns.push_back(col);
  }
  spec.headerHeight = s.headerHeight;
  spec.headerColor = _o.headerDecoration.value_or(s.headerBg);
  spec.headerLine = _o.headerDecoration ? 0 : s.bottomLine;
  spec.lineColor = s.divider;
  spec.separatorColor = s.divider;
  if (_o.rowHeight) {
    spec.rowHeight = *_o.rowHeight;
  } else {
    // As high as the content: the text line, or what the cells measure.
    spec.rowHeightOf = [this, &s](int row) {
      qreal h = s.bodyTextPixelSize;
      const auto& data = _o.data[static_cast<std::size_t>(row)];
      for (std::size_t c = 0; c < _o.columns.size(); ++c) {
        if (!_o.columns[c].cellBuilder) continue;
        const table::GridCell cell = detail::bodyCell(_o.columns[c], data, s);
        if (cell.element) h = std::max(h, cell.element->measureHeight(_o.columns[c].width, theme::AppTheme::of(this).styles()));
      }
      return h;
    };
  }
  spec.rowSeparator = _o.rowBottomLine ? s.bottomLine : 0;
  spec.separatorAfterLast = true;
  spec.separatorUnder = [this](int row) { return !(_expanded && row == _expandedIndex); };
  const QColor zebraEven = s.zebraEven;
  const QColor plain = palette.contentBackground;
  const auto decoration = _o.rowDecoration;
  const bool zebra = _o.zebra;
  spec.rowColor = [decoration, zebra, zebraEven, plain](int row) {
    if (decoration) return *decoration;
    return zebra && row % 2 == 0 ? zebraEven : plain;
  };
  spec.rowCursor = _o.onRowTap ? Qt::PointingHandCursor : Qt::ArrowCursor;
  _view->setSpec(std::move(spec));
  _view->setTopSlack(_pull);
  rebuildFooter();
  rebuildEmpty();
  if (_expanded && _o.expandedRowBuilder && !_expandedWidget) setExpandRow(_expandedIndex, true);
}

void BigTable2::rebuildFooter() {
  const bool pullUp = !_o.data.empty() && _o.onLoadMore;
  if (!_footerHost) {
    _footerHost = new QWidget;
    auto* column = new QVBoxLayout(_footerHost);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _footer = new detail::LoadFooter(_footerHost);
    _footer->onRequest = [this] { requestLoadMore(); };
    column->addWidget(_footer);
  }
  auto* column = static_cast<QVBoxLayout*>(_footerHost->layout());
  // The owner's footer item comes anew with every build.
  while (column->count() > 1) {
    QLayoutItem* item = column->takeAt(0);
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  if (_o.footerBuilder) {
    if (QWidget* w = _o.footerBuilder()) column->insertWidget(0, w);
  }
  _footer->setVisible(pullUp);
  _footerHost->adjustSize();
  _view->setFooterWidget(pullUp || _o.footerBuilder ? _footerHost : nullptr);
}

void BigTable2::rebuildEmpty() {
  if (_emptyHost) {
    _emptyHost->deleteLater();
    _emptyHost = nullptr;
  }
  if (!_o.data.empty()) {
    _view->setEmptyWidget(nullptr);
    return;
  }
  const auto& s = theme::AppTheme::of(this).styles().bigTable;
  _emptyHost = new QWidget;
  auto* column = new QVBoxLayout(_emptyHost);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_o.loading) {
    _emptyHost->setObjectName(QStringLiteral("bigTableLoading"));
    column->addSpacing(static_cast<int>(s.spinnerTop));
    column->addWidget(new ui::LoadingIndicator(s.spinnerRadius, ui::ThemedColor::named(theme::ColorType::tertiaryText)),
                      0, Qt::AlignHCenter);
  } else {
    _emptyHost->setObjectName(QStringLiteral("bigTableEmpty"));
    column->addSpacing(static_cast<int>(s.emptyTop));
    column->addWidget(new ui::ThemedPicture(QStringLiteral("assets/images/[theme]/empty.png"),
                                            ui::ThemedPicture::Fit::width, static_cast<int>(s.emptyImageWidth)),
                      0, Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("暂无数据"));
    QFont f = text->font();
    f.setPixelSize(s.emptyTextPixelSize);
    text->setFont(f);
    QPalette pal = text->palette();
    pal.setColor(QPalette::WindowText, s.emptyFg);
    text->setPalette(pal);
    column->addWidget(text, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
  _view->setEmptyWidget(_emptyHost);
}

void BigTable2::setExpandRow(int index, bool expanded) {
  if (_expandedWidget) {
    _view->setRowWidget(_expandedIndex, nullptr);
    _expandedWidget->deleteLater();
    _expandedWidget = nullptr;
  }
  _expandedIndex = index;
  _expanded = expanded;
  if (expanded && _o.expandedRowBuilder && index >= 0 && index < static_cast<int>(_o.data.size())) {
    _expandedWidget = _o.expandedRowBuilder(_o.data[static_cast<std::size_t>(index)], index);
    if (_expandedWidget) _view->setRowWidget(index, _expandedWidget);
  }
  _view->viewport()->update();
}

void BigTable2::animateTo() {
  _animateFrom = _view->verticalOffset();
  _animateStart = _clock.monotonicMs();
  if (!_animation) {
    _animation = std::make_unique<frame::Ticker>(frame::FrameClock::of(this), [this](std::chrono::milliseconds) {
      const double t = std::min(1.0, static_cast<double>(_clock.monotonicMs() - _animateStart) / kAnimateDuration.count());
      _view->setVerticalOffset(static_cast<int>(std::lround(_animateFrom * (1 - t))));
      if (t >= 1) _animation->stop();
    });
  }
  _animation->start();
}

void BigTable2::setLoadable() {
  if (_footer) _footer->setStatus(ui::LoadStatus::idle);
}

void BigTable2::requestRefresh() {
  if (!_o.onRefresh) return;
  if (_busy) {
    // A load runs: nothing would ever complete this pull.
    _header->setStatus(ui::RefreshStatus::idle);
    setPull(0);
    return;
  }
  async::spawn(runRefresh());
}

void BigTable2::requestLoadMore() {
  if (!_o.onLoadMore) return;
  if (_busy) {
    _footer->setStatus(ui::LoadStatus::idle);
    return;
  }
  async::spawn(runLoadMore());
}

QCoro::Task<void> BigTable2::runRefresh() {
  QPointer<BigTable2> self(this);
  _busy = true;
  _header->setStatus(ui::RefreshStatus::refreshing);
  setPull(theme::AppTheme::of(this).styles().bigTable.refreshHeight);
  bool failed = false;
  try {
    QCoro::Task<void> task = _o.onRefresh();
    co_await std::move(task);
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  _busy = false;
  _header->setStatus(failed ? ui::RefreshStatus::failed : ui::RefreshStatus::completed);
  holdCompleted();
}

QCoro::Task<void> BigTable2::runLoadMore() {
  QPointer<BigTable2> self(this);
  _busy = true;
  _footer->setStatus(ui::LoadStatus::loading);
  std::optional<bool> result;
  bool failed = false;
  try {
    QCoro::Task<std::optional<bool>> task = _o.onLoadMore();
    result = co_await std::move(task);
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  _busy = false;
  if (failed) {
    _footer->setStatus(ui::LoadStatus::failed);
  } else if (result == false) {
    _footer->setStatus(ui::LoadStatus::noMore);
  } else {
    _footer->setStatus(ui::LoadStatus::idle);
  }
}

void BigTable2::holdCompleted() {
  _completedTimer = _clock.singleShot(kCompletedHold, [this] {
    _header->setStatus(ui::RefreshStatus::idle);
    setPull(0);
  });
}

void BigTable2::releasePull(int needed) {
  if (_pull >= needed) {
    requestRefresh();
  } else {
    setPull(0);
  }
}

void BigTable2::setPull(int pull) {
  _pull = pull;
  _view->setTopSlack(pull);
  _view->setVerticalOffset(-pull);
  placeHeader();
}

void BigTable2::placeHeader() {
  const int shown = std::max(0, -_view->verticalOffset());
  const int h = theme::AppTheme::of(this).styles().bigTable.refreshHeight;
  const int top = static_cast<int>(std::ceil(_view->bodyTop()));
  if (shown <= 0) {
    _header->hide();
    return;
  }
  _header->setGeometry(0, top + shown - h, _view->viewport()->width(), h);
  _header->setMask(QRegion(0, h - std::min(shown, h), _view->viewport()->width(), std::min(shown, h)));
  _header->show();
}

bool BigTable2::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _view->viewport() || !_o.onRefresh) return QWidget::eventFilter(watched, event);
  const int needed = theme::AppTheme::of(this).styles().bigTable.refreshHeight;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton && _view->verticalOffset() <= 0 && e->position().y() >= _view->bodyTop()) {
        _pullStart = e->position().y();
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (!_pullStart || !(e->buttons() & Qt::LeftButton)) break;
      const int pull = std::max(0, static_cast<int>(std::lround(e->position().y() - *_pullStart)));
      if (pull == 0 && _pull == 0) break;
      setPull(pull);
      _header->setStatus(pull >= needed ? ui::RefreshStatus::canRefresh : ui::RefreshStatus::idle);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!_pullStart) break;
      _pullStart.reset();
      if (_pull == 0) break;
      releasePull(needed);
      return true;
    }
    case QEvent::Wheel: {
      // Two fingers on a touchpad scroll in phases; a mouse wheel has none and
      // never pulls. Content dragged down past the top pulls the header out.
      auto* e = static_cast<QWheelEvent*>(event);
      if (e->phase() == Qt::NoScrollPhase || _busy) break;
      const int dy = e->pixelDelta().isNull() ? e->angleDelta().y() / 8 : e->pixelDelta().y();
      switch (e->phase()) {
        case Qt::ScrollBegin:
          _touchPulling = false;
          break;
        case Qt::ScrollUpdate:
          if (!_touchPulling && _view->verticalOffset() <= 0 && dy > 0) _touchPulling = true;
          if (!_touchPulling) break;
          setPull(std::max(0, _pull + dy));
          _header->setStatus(_pull >= needed ? ui::RefreshStatus::canRefresh : ui::RefreshStatus::idle);
          if (_pull == 0) _touchPulling = false;
          return true;
        case Qt::ScrollEnd:
          if (!_touchPulling) break;
          _touchPulling = false;
          if (_pull > 0) releasePull(needed);
          return true;
        case Qt::ScrollMomentum:
          // The fling after a pull must not move the rows under the header.
          if (_pull > 0) return true;
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void BigTable2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _view->setGeometry(rect());
  placeHeader();
}

}  // namespace qorvi::big_table
