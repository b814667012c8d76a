#include "app/widgets/group_list/group_table_view.h"

#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/status/status_views.h"
#include "app_theme/app_theme.h"
#include "app_theme/group_list_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPixmap>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace qorvi::ui {

using providers::ListLoadStatus;

namespace {

const theme::GroupListStyle& groupListStyle() {
  static const theme::GroupListStyle style;
  return style;
}

}  // namespace

namespace detail {

// An item painted once into a pixmap of the list's pixel ratio: scrolling
// then only copies it.
QPixmap renderItem(const GroupListItem& item, QSize size, const QWidget& list) {
  const qreal dpr = list.devicePixelRatioF();
  QPixmap pixmap(size * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  item.paint(p, QRect(QPoint(0, 0), size), list);
  return pixmap;
}

// The scrolling list: paints the items in view and hands taps to them.
class GroupListArea final : public QAbstractScrollArea {
public:
  explicit GroupListArea(GroupTableView& view) : _view(view) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
  }

  void updateRange(int contentHeight) {
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, contentHeight - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(groupListStyle().scrollStep);
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(viewport());
    const QRect dirty = event->rect();
    const int offset = verticalScrollBar()->value();
    const int count = _view.itemCount();
    // The first item reaching into the dirty band.
    const auto& tops = _view._tops;
    int i = int(std::upper_bound(tops.begin(), tops.end(), dirty.top() + offset) - tops.begin()) - 1;
    for (i = std::max(i, 0); i < count; ++i) {
      const QRect box = _view.itemRect(i).translated(0, -offset);
      if (box.top() > dirty.bottom()) break;
      if (box.height() <= 0 || !box.intersects(dirty)) continue;
      const GroupListItemPtr item = _view.item(i);
      if (!item || item->widget()) continue;
      p.drawPixmap(box.topLeft(), _view.paintedItem(i, *item, box.size()));
    }
  }

  void scrollContentsBy(int /*dx*/, int /*dy*/) override {
    viewport()->update();
    _view.placeItemWidgets();
  }

  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    _view.measure();
  }

  void mousePressEvent(QMouseEvent* event) override {
    _pressed = event->button() == Qt::LeftButton ? _view.itemAt(event->position().toPoint()) : std::nullopt;
    _pressAt = event->position().toPoint();
    QAbstractScrollArea::mousePressEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const std::optional<int> pressed = std::exchange(_pressed, std::nullopt);
    const QPoint at = event->position().toPoint();
    QAbstractScrollArea::mouseReleaseEvent(event);
    // A drag is no tap.
    if (!pressed || event->button() != Qt::LeftButton || (at - _pressAt).manhattanLength() > 8) return;
    if (_view.itemAt(at) != pressed) return;
    const QRect box = _view.itemRect(*pressed).translated(0, -verticalScrollBar()->value());
    if (const GroupListItemPtr item = _view.item(*pressed)) item->tap(at - box.topLeft());
  }

private:
  GroupTableView& _view;
  std::optional<int> _pressed;
  QPoint _pressAt;
};

// The header of the section at the top, painted over the list.
class FloatingHeader final : public QWidget {
public:
  FloatingHeader(GroupTableView& view, QWidget* parent) : QWidget(parent), _view(view) {
    setObjectName(QStringLiteral("groupListFloatingHeader"));
  }
  void setItem(GroupListItemPtr item) {
    _item = std::move(item);
    _cached = QPixmap();
    update();
  }
  [[nodiscard]] const GroupListItemPtr& item() const { return _item; }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!_item) return;
    QPainter p(this);
    if (_cached.isNull() || _cached.deviceIndependentSize().toSize() != size()) _cached = renderItem(*_item, size(), _view);
    p.drawPixmap(0, 0, _cached);
  }
  // The wheel scrolls the list under it; a press stays here.
  void wheelEvent(QWheelEvent* event) override {
    QWheelEvent copy(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                     event->buttons(), event->modifiers(), event->phase(), event->inverted());
    QCoreApplication::sendEvent(_view.viewport(), &copy);
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
  GroupTableView& _view;
  GroupListItemPtr _item;
  QPixmap _cached;
};

}  // namespace detail

namespace {

// A widget item whose child sits a fraction of its height down, centred
// across: it fills the list, so it follows the list's height.
class PushedDownItem final : public QWidget {
public:
  PushedDownItem(QWidget* child, int divisor) : _child(child), _divisor(std::max(1, divisor)) {
    child->setParent(this);
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    const QSize size = _child->sizeHint();
    _child->setGeometry((width() - size.width()) / 2, height() / _divisor, size.width(), size.height());
  }

private:
  QWidget* _child;
  int _divisor;
};

}  // namespace

GroupTableView::GroupTableView(Inputs inputs, GroupListController* controller, QWidget* parent)
    : QWidget(parent), _inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("groupTableView"));
  _area = new detail::GroupListArea(*this);
  _header = new QORVHeader;
  _refresher = new SmartRefresher(_area, _header, [this] { handleRefresh(); }, clock::defaultClock(), this);
  _footer = new QORVFooter;
  _refresher->setFooter(_footer, [this] { handleLoadMore(); });
  _floating = new detail::FloatingHeader(*this, this);
  _floating->hide();

  // The caller's controller becomes the list's; it goes with the list.
  if (controller == nullptr || !controller->attach(_area->verticalScrollBar())) {
    controller = new GroupListController;
    controller->attach(_area->verticalScrollBar());
  }
  _controller = controller;
  _controller->setParent(this);
  connect(_controller, &GroupListController::scrolled, this, [this] { onScrolled(); });
  connect(_area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeItemWidgets(); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuildItems(); });
  // Laid out at once in both styles: a list made with its data shows it.
  layOutSubViews();
}

GroupTableView::~GroupTableView() {
  // Items may hold widgets in the viewport: they go first.
  _built.clear();
  _painted.clear();
  _sections.clear();
  _floatingSection = {};
  if (_floating) _floating->setItem(nullptr);
}

void GroupTableView::setInputs(Inputs inputs) {
  _inputs = std::move(inputs);
  layOutSubViews();
}

void GroupTableView::layOutSubViews() {
  // A "no more" footer returns to idle with every new layout.
  if (_refresher->loadStatus() == LoadStatus::noMore) _refresher->loadReset();
  _sections.clear();
  _itemCount = 0;
  if (_inputs.numberOfSections <= 0) _showFloating = false;
  for (int s = 0; s < _inputs.numberOfSections; ++s) {
    SectionModel model;
    model.rowCount = _inputs.numberOfRowsInSection ? std::max(0, _inputs.numberOfRowsInSection(s)) : 0;
    if (_inputs.sectionHeaderBuilder) model.header = _inputs.sectionHeaderBuilder(*this, s);
    _itemCount += model.rowCount + (model.hasHeader() ? 1 : 0);
    _sections.push_back(std::move(model));
  }
  _floatingSection = _sections.empty() ? SectionModel{} : _sections.front();
  _floatingIndex = _sections.empty() || !_sections.front().hasHeader() ? std::nullopt : std::optional<int>(0);
  _floatingOffset = 0;
  _built.clear();
  _painted.clear();
  _measuredFor = -1;
  measure();
  // Scrolled down already (new pages appended): the header over the list is
  // the one of the section there, not the first.
  if (_controller->offset() > 0) updateFloating(true);
  placeFloating();
}

void GroupTableView::rebuildItems() {
  _built.clear();
  _painted.clear();
  layOutSubViews();
}

int GroupTableView::itemCount() const { return _inputs.isEmpty ? 1 : _itemCount; }

ItemModel GroupTableView::itemModel(int index) const {
  if (_inputs.isEmpty) return index == 0 ? ItemModel{RowModel{IndexPath{0, 0}}} : ItemModel{};
  return resolveItem(_sections, index);
}

int GroupTableView::emptyTop() const {
  return _area->viewport()->height() / std::max(1, groupListStyle().emptyTopDivisor);
}

GroupListItemPtr GroupTableView::buildEmptyItem() {
  const int height = _area->viewport()->height();
  const theme::GroupListStyle& st = groupListStyle();
  if (_inputs.isLoading) {
    auto* spinner = new LoadingIndicator(st.spinnerRadius, ThemedColor::named(theme::ColorType::tertiaryText));
    spinner->setObjectName(QStringLiteral("groupListLoading"));
    return std::make_shared<WidgetGroupItem>(height, new PushedDownItem(spinner, st.emptyTopDivisor));
  }
  if (_inputs.isError) {
    auto* error = new StatusErrorView([this] {
      if (_inputs.onReload) _inputs.onReload();
    });
    error->setObjectName(QStringLiteral("groupListError"));
    return std::make_shared<WidgetGroupItem>(height, new PushedDownItem(error, st.emptyTopDivisor));
  }
  return _inputs.itemBuilder ? _inputs.itemBuilder(*this, IndexPath{0, 0}) : nullptr;
}

GroupListItemPtr GroupTableView::item(int index) {
  if (index < 0 || index >= itemCount()) return nullptr;
  if (!_inputs.isEmpty) {
    const ItemModel model = resolveItem(_sections, index);
    if (const auto* header = std::get_if<SectionHeaderModel>(&model)) {
      return _sections[std::size_t(header->section)].header;
    }
  }
  if (auto it = _built.find(index); it != _built.end()) return it->second;
  GroupListItemPtr built;
  if (_inputs.isEmpty) {
    built = buildEmptyItem();
  } else {
    const ItemModel model = resolveItem(_sections, index);
    if (const auto* row = std::get_if<RowModel>(&model); row && _inputs.itemBuilder) {
      built = _inputs.itemBuilder(*this, row->indexPath);
    }
  }
  _built.emplace(index, built);
  return built;
}

int GroupTableView::heightOf(int index) {
  if (_inputs.isEmpty) return _area->viewport()->height();
  const ItemModel model = resolveItem(_sections, index);
  if (const auto* header = std::get_if<SectionHeaderModel>(&model)) {
    return _sections[std::size_t(header->section)].header->height();
  }
  if (const auto* row = std::get_if<RowModel>(&model)) {
    if (_inputs.rowHeight) return std::max(0, _inputs.rowHeight(row->indexPath));
    const GroupListItemPtr built = item(index);
    return built ? std::max(0, built->height()) : 0;
  }
  return 0;
}

void GroupTableView::measure() {
  const int viewportHeight = _area->viewport()->height();
  // Only the empty item's height follows the viewport.
  if (_measuredFor >= 0 && (!_inputs.isEmpty || _measuredFor == viewportHeight)) {
    _area->updateRange(_tops.back());
    placeItemWidgets();
    return;
  }
  _measuredFor = viewportHeight;
  const int count = itemCount();
  _tops.assign(std::size_t(count) + 1, 0);
  for (int i = 0; i < count; ++i) _tops[std::size_t(i) + 1] = _tops[std::size_t(i)] + heightOf(i);
  _area->updateRange(_tops.back());
  _area->viewport()->update();
  placeItemWidgets();
}

const QPixmap& GroupTableView::paintedItem(int index, const GroupListItem& item, QSize size) {
  QPixmap& cached = _painted[index];
  if (cached.isNull() || cached.deviceIndependentSize().toSize() != size) cached = detail::renderItem(item, size, *this);
  return cached;
}

QRect GroupTableView::itemRect(int index) const {
  if (index < 0 || std::size_t(index) + 1 >= _tops.size()) return {};
  const int top = _tops[std::size_t(index)];
  return QRect(0, top, _area->viewport()->width(), _tops[std::size_t(index) + 1] - top);
}

std::optional<int> GroupTableView::itemAt(QPoint viewportPoint) const {
  const int y = viewportPoint.y() + _controller->offset();
  if (_tops.size() < 2 || y < 0 || y >= _tops.back()) return std::nullopt;
  const int i = int(std::upper_bound(_tops.begin(), _tops.end(), y) - _tops.begin()) - 1;
  return i;
}

QAbstractScrollArea* GroupTableView::scrollArea() const { return _area; }

QWidget* GroupTableView::viewport() const { return _area->viewport(); }

void GroupTableView::placeItemWidgets() {
  const int offset = _controller->offset();
  const QRect view(0, offset, _area->viewport()->width(), _area->viewport()->height());
  // Bring the items in view to life; widgets of the others hide.
  if (_tops.size() >= 2 && view.height() > 0) {
    int i = int(std::upper_bound(_tops.begin(), _tops.end(), offset) - _tops.begin()) - 1;
    for (i = std::max(i, 0); i < itemCount() && _tops[std::size_t(i)] < view.bottom() + 1; ++i) (void)item(i);
  }
  // Only what is near the view keeps its painting.
  const QRect near = view.adjusted(0, -view.height(), 0, view.height());
  std::erase_if(_painted, [&](const auto& entry) { return !itemRect(entry.first).intersects(near); });
  for (const auto& [index, built] : _built) {
    QWidget* w = built ? built->widget() : nullptr;
    if (!w) continue;
    const QRect box = itemRect(index);
    if (!box.intersects(view)) {
      w->hide();
      continue;
    }
    if (w->parentWidget() != _area->viewport()) w->setParent(_area->viewport());
    w->setGeometry(box.translated(0, -offset));
    w->show();
  }
}

void GroupTableView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _refresher->setGeometry(rect());
  placeFloating();
}

bool GroupTableView::showsFloating() const {
  return _inputs.style == ViewStyle::group && _showFloating && _floatingSection.hasHeader();
}

QWidget* GroupTableView::floatingHeader() const { return _floating; }

void GroupTableView::onScrolled() { updateFloating(false); }

void GroupTableView::updateFloating(bool force) {
  if (_inputs.style != ViewStyle::group) return;
  const int offset = _controller->offset();
  if (offset <= 0 || _inputs.isEmpty) {
    if (_showFloating) {
      _showFloating = false;
      ++_floatingRebuilds;
      placeFloating();
    }
    return;
  }
  const bool shownBefore = _showFloating;
  _showFloating = true;
  // The section whose header has reached the top of the viewport, the last
  // such one: the section the list shows at its top.
  std::optional<int> current;
  int size = 0;
  for (int s = int(_sections.size()) - 1; s >= 0; --s) {
    const std::optional<int> index = headerIndexOf(_sections, s);
    if (!index || _tops[std::size_t(*index)] - offset > 0) continue;
    current = s;
    size = _sections[std::size_t(s)].header->height();
    break;
  }
  int pushed = 0;
  if (current) {
    // The next header pushes this one up as it arrives.
    for (int s = *current + 1; s < int(_sections.size()); ++s) {
      const std::optional<int> next = headerIndexOf(_sections, s);
      if (!next) continue;
      const int ny = _tops[std::size_t(*next)] - offset;
      if (ny < size) pushed = ny - size;
      break;
    }
  }
  if (!force && shownBefore && pushed == _floatingOffset && current == _floatingIndex) return;
  _floatingIndex = current;
  _floatingSection = current ? _sections[std::size_t(*current)] : SectionModel{};
  _floatingOffset = pushed;
  ++_floatingRebuilds;
  placeFloating();
}

void GroupTableView::placeFloating() {
  if (!showsFloating()) {
    _floating->hide();
    _floating->setItem(nullptr);
    return;
  }
  if (_floating->item() != _floatingSection.header) _floating->setItem(_floatingSection.header);
  _floating->setGeometry(0, _floatingOffset, width(), _floatingSection.header->height());
  _floating->raise();
  _floating->show();
}

void GroupTableView::handleRefresh() {
  if (!_inputs.onRefresh) {
    _refresher->refreshCompleted();
    return;
  }
  async::spawn([this, alive = async::guard(this), run = _inputs.onRefresh]() -> QCoro::Task<void> {
    const ListLoadStatus status = co_await run();
    if (!alive) co_return;
    if (status == ListLoadStatus::failed) {
      _refresher->refreshFailed();
    } else {
      _refresher->refreshCompleted();
    }
  });
}

void GroupTableView::handleLoadMore() {
  if (!_inputs.onLoadMore) {
    _refresher->loadComplete();
    return;
  }
  async::spawn([this, alive = async::guard(this), run = _inputs.onLoadMore]() -> QCoro::Task<void> {
    const ListLoadStatus status = co_await run();
    if (!alive) co_return;
    if (status == ListLoadStatus::failed) {
      _refresher->loadFailed();
    } else if (status == ListLoadStatus::noMore) {
      _refresher->loadNoData();
    } else {
      _refresher->loadComplete();
    }
  });
}

}  // namespace qorvi::ui
