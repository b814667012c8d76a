#include "app/module/watchlist/pages/group_manager/watchlist_manage_left_widget.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/module/utils/watchlist/window/watchlist_window_methods.h"
#include "app/module/watchlist/pages/group_manager/create_group_input_widget.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_list_tile.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qorvi::module::watchlist {

namespace {

// "+ 新建分组": 32 high, radius 4, margin 20, with a hover and press foreground.
class NewGroupButton final : public QWidget {
public:
  NewGroupButton(std::function<void()> onClick, QWidget* parent) : QWidget(parent), _onClick(std::move(onClick)) {
    setObjectName(QStringLiteral("btn_new_group"));
    setFixedHeight(32 + 2 * 20);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text());
  }
  [[nodiscard]] static QString text() { return QStringLiteral("+ ") + l10n::L10n{}.selfTab_groupManageNewGroup(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& c = theme::AppTheme::of(this).color();
    const QRectF box = QRectF(rect()).adjusted(20.5, 20.5, -20.5, -20.5);
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    p.setPen(QPen(c.secondaryDivider, 1));
    p.setBrush(_pressed ? c.tintBackground : _hovered ? c.hoverBackground : QColor(Qt::transparent));
    p.drawPath(path);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Medium);
    p.setFont(f);
    p.setPen(c.primaryText);
    p.drawText(box, Qt::AlignCenter, text());
  }
  void enterEvent(QEnterEvent*) override { _hovered = true, update(); }
  void leaveEvent(QEvent*) override { _hovered = _pressed = false, update(); }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) _pressed = true, update();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool click = _pressed && rect().adjusted(20, 20, -20, -20).contains(e->position().toPoint());
    _pressed = false;
    update();
    if (click && _onClick) _onClick();
  }

private:
  std::function<void()> _onClick;
  bool _hovered = false;
  bool _pressed = false;
};

class Divider final : public QWidget {
public:
  explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().primaryDivider);
  }
};

WatchlistGroupListTile::Data tileData(const WatchlistGroupManagerViewModel& model, const WatchlistGroup& g, int index,
                                      int hovered) {
  return {.name = g.groupName(),
          .count = g.count,
          .isCustom = g.groupType == GroupType::custom,
          .index = index,
          .isPlaceholder = g.groupId == WatchlistGroupManagerViewModel::kPlaceholderId,
          .isEditing = model.isGroupEditing(g),
          .isSelected = g.groupId == model.selectGroupId(),
          .hovered = index == hovered};
}

}  // namespace

WatchlistManageLeftWidget::WatchlistManageLeftWidget(WatchlistGroupManagerViewModel* model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("watchlist_manage_left"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* title = new QLabel(l10n::L10n{}.selfTab_groups(), this);
  title->setTextFormat(Qt::PlainText);
  QFont f = title->font();
  f.setPixelSize(14);
  title->setFont(f);
  title->setContentsMargins(16, 12, 16, 12);
  column->addWidget(title);

  ui::QorvSliverReorderableList::Config config;
  config.itemExtent = [](int) { return qreal(WatchlistGroupListTile::kHeight); };
  config.paintItem = [this](QPainter& p, const QRectF& rect, int index) {
    if (!_model) return;
    const std::vector<WatchlistGroup> groups = _model->groups();
    if (index >= static_cast<int>(groups.size())) return;
    WatchlistGroupListTile::paint(p, rect, tileData(*_model, groups[size_t(index)], index, _hovered), this);
  };
  config.dragStartAt = [this](int index, QPointF local, QSizeF size) {
    if (!_model) return ui::DragStart::none;
    const std::vector<WatchlistGroup> groups = _model->groups();
    if (index >= static_cast<int>(groups.size())) return ui::DragStart::none;
    const auto d = tileData(*_model, groups[size_t(index)], index, _hovered);
    if (d.hovered && WatchlistGroupListTile::partAt(local, size.width(), d) == WatchlistGroupListTile::Part::drag) {
      return ui::DragStart::immediate;
    }
    return ui::DragStart::delayed;
  };
  config.onReorderStart = [] { WatchlistUtils::vibrate(); };
  config.onReorder = [](int oldIndex, int newIndex) {
    WatchlistUtils::vibrate();
    WatchlistWindowMethods::reorderGroups(oldIndex, newIndex);
  };
  config.proxyDecorator = [this](QPainter& p, const QRectF& rect, const QPixmap& child, int, double) {
    p.fillRect(rect, theme::AppTheme::of(this).color().hoverBackground);
    p.setOpacity(0.9);
    p.drawPixmap(rect.toRect(), child);
  };
  _list = new ui::QorvSliverReorderableList(std::move(config), clock::defaultClock(), this);
  _list->setObjectName(QStringLiteral("watchlist_group_list"));
  _list->setFrameShape(QFrame::NoFrame);
  _list->viewport()->setMouseTracking(true);
  _list->viewport()->installEventFilter(this);
  _list->viewport()->setCursor(Qt::PointingHandCursor);
  connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeInput(); });
  column->addWidget(_list, 1);
  column->addWidget(new Divider(this));
  _newGroup = new NewGroupButton([this] { clickNewGroup(); }, this);
  column->addWidget(_newGroup);
  connect(model, &state::ChangeNotifier::changed, this, [this] { sync(); });
  sync();
}

void WatchlistManageLeftWidget::clickNewGroup() {
  if (!_model) return;
  (void)config::statistic::SelfSelectTabEvent::clickGroupManagerAddGroup().report();
  if (!_model->startCreating(this, static_cast<int>(_model->shownGroups().size()))) return;
  // After the next frame, scroll to the end over 300 ms, easing out.
  QTimer::singleShot(0, this, [this] {
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(_list->offset());
    animation->setEndValue(_list->maxOffset());
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, _list, [this](const QVariant& v) { _list->setOffset(v.toInt()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
  });
}

void WatchlistManageLeftWidget::sync() {
  if (!_model) return;
  const int count = _inputSlot.sync(*_model, *_list);
  if (_hovered >= count) _hovered = -1;
  _list->viewport()->update();
}

void WatchlistManageLeftWidget::placeInput() { _inputSlot.place(*_list); }

void WatchlistManageLeftWidget::setHoveredRow(int row) {
  if (row == _hovered) return;
  _hovered = row;
  _list->viewport()->update();
}

void WatchlistManageLeftWidget::tapRow(int row, QPointF local) {
  if (!_model) return;
  const std::vector<WatchlistGroup> groups = _model->groups();
  if (row < 0 || row >= static_cast<int>(groups.size())) return;
  const WatchlistGroup group = groups[size_t(row)];
  const auto d = tileData(*_model, group, row, row);
  if (d.isPlaceholder || d.isEditing) return;
  switch (WatchlistGroupListTile::partAt(local, _list->viewport()->width(), d)) {
    case WatchlistGroupListTile::Part::edit:
      _model->onTapEdit(group);
      return;
    case WatchlistGroupListTile::Part::remove:
      async::spawn(_model->deleteGroup(this, group));
      return;
    case WatchlistGroupListTile::Part::drag:
      return;
    case WatchlistGroupListTile::Part::row:
      _model->selectGroup(group.groupId);
      return;
  }
}

bool WatchlistManageLeftWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _list->viewport()) return QWidget::eventFilter(watched, event);
  _pointer.handle(*_list, event);
  switch (event->type()) {
    case QEvent::Resize:
      placeInput();
      break;
    default:
      break;
  }
  return false;
}

CreateGroupInputWidget* WatchlistManageLeftWidget::input() const { return _inputSlot.input(); }

}  // namespace qorvi::module::watchlist
