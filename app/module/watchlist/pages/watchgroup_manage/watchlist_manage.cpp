#include "app/module/watchlist/pages/watchgroup_manage/watchlist_manage.h"

#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/module/utils/watchlist/window/watchlist_window_methods.h"
#include "app/module/watchlist/pages/group_manager/create_group_input_widget.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/veil_style.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

namespace {

constexpr int kManageHeaderHeight = 36;
constexpr int kManageBarHeight = 66;
constexpr qreal kIconSize = 14;

QFont textFont(const QWidget* context) {
  QFont f = context->font();
  f.setPixelSize(12);
  return f;
}

QString rowText(const WatchlistManageTile::Data& d) { return d.name + QStringLiteral(" (%1)").arg(d.count); }

// "我的分组" | "操作", 36 high with a bottom line.
class ManageHeader final : public QWidget {
public:
  explicit ManageHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(kManageHeaderHeight); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const auto& c = theme::AppTheme::of(this).color();
    p.fillRect(rect(), c.background);
    p.fillRect(QRectF(0, height() - 1, width(), 1), c.primaryDivider);
    const qreal half = width() / 2.0;
    p.fillRect(QRectF(half, 0, 1, height()), c.primaryDivider);
    p.setFont(textFont(this));
    p.setPen(c.primaryText);
    p.drawText(QRectF(WatchlistManageTile::kNameLeft, 0, half - WatchlistManageTile::kNameLeft, height()),
               Qt::AlignVCenter | Qt::AlignLeft, l10n::L10n{}.selfTab_my_groups());
    p.drawText(QRectF(half + 1, 0, width() - half - 1, height()), Qt::AlignCenter, l10n::L10n{}.table_header_action());
  }
};

// The bottom bar's centred "+ 新建分组" (120 × 32, 1 px border, radius 2).
class NewGroupBar final : public QWidget {
public:
  NewGroupBar(std::function<void()> onClick, QWidget* parent) : QWidget(parent), _onClick(std::move(onClick)) {
    setObjectName(QStringLiteral("btn_new_group"));
    setFixedHeight(kManageBarHeight);
  }
  [[nodiscard]] QRectF button() const { return {width() / 2.0 - 60, (kManageBarHeight - 32) / 2.0, 120, 32}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& c = theme::AppTheme::of(this).color();
    p.setPen(QPen(c.primaryDivider, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(button().adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    QFont f = textFont(this);
    f.setWeight(QFont::Medium);
    p.setFont(f);
    p.setPen(c.primaryText);
    p.drawText(button(), Qt::AlignCenter, QStringLiteral("+ ") + l10n::L10n{}.selfTab_groupManageNewGroup());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    setCursor(button().contains(e->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && button().contains(e->position()) && _onClick) _onClick();
  }

private:
  std::function<void()> _onClick;
};

WatchlistManageTile::Data manageTileData(const WatchlistGroupManagerViewModel& model, const WatchlistGroup& g, int index) {
  return {.name = g.groupName(),
          .count = g.count,
          .isCustom = g.groupType == GroupType::custom,
          .index = index,
          .isPlaceholder = g.groupId == WatchlistGroupManagerViewModel::kPlaceholderId,
          .isEditing = model.isGroupEditing(g)};
}

}  // namespace

QRectF WatchlistManageTile::inputBox(qreal width) {
  return {qreal(kNameLeft), (kHeight - 24) / 2.0, std::max<qreal>(40, width / 2.0 - kNameLeft - 12), 24};
}

// The operation half is split 3 : 4; the controls sit in the second part.
QRectF WatchlistManageTile::dragBox(qreal width) {
  const qreal half = width / 2.0 + 1;
  const qreal start = half + (width - half) * 3.0 / 7.0;
  return {start, (kHeight - kButton) / 2.0, qreal(kButton), qreal(kButton)};
}

QRectF WatchlistManageTile::deleteBox(qreal width) {
  return {width - 20 - kButton, (kHeight - kButton) / 2.0, qreal(kButton), qreal(kButton)};
}

QRectF WatchlistManageTile::editBox(const Data& d, const QFontMetricsF& metrics) {
  const qreal text = metrics.horizontalAdvance(rowText(d));
  return {kNameLeft + text, (kHeight - kButton) / 2.0, qreal(kButton), qreal(kButton)};
}

WatchlistManageTile::Part WatchlistManageTile::partAt(QPointF local, qreal width, const Data& d,
                                                      const QFontMetricsF& metrics) {
  if (d.isPlaceholder || d.isEditing) return Part::row;
  if (dragBox(width).contains(local)) return Part::drag;
  if (d.isCustom && deleteBox(width).contains(local)) return Part::remove;
  if (d.isCustom && editBox(d, metrics).contains(local)) return Part::edit;
  return Part::row;
}

void WatchlistManageTile::paint(QPainter& p, const QRectF& rect, const Data& d, const QWidget* context) {
  const auto& c = theme::AppTheme::of(context).color();
  p.fillRect(rect, c.background);
  p.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), c.primaryDivider);
  p.save();
  p.translate(rect.topLeft());
  const qreal w = rect.width();
  p.fillRect(QRectF(w / 2.0, 0, 1, kHeight), c.primaryDivider);
  const QFont f = textFont(context);
  p.setFont(f);
  const QFontMetricsF metrics(f);
  if (!d.isPlaceholder && !d.isEditing) {
    p.setPen(c.primaryText);
    const qreal room = w / 2.0 - kNameLeft - (d.isCustom ? kButton : 0);
    p.drawText(QRectF(kNameLeft, 0, room, kHeight), Qt::AlignVCenter | Qt::AlignLeft,
               metrics.elidedText(rowText(d), Qt::ElideRight, room));
    if (d.isCustom) theme::paintIconGlyph(p, editBox(d, metrics), kEditGlyph, kIconSize, c.secondaryText);
  }
  theme::paintIconGlyph(p, dragBox(w), kDragGlyph, kIconSize, c.secondaryText);
  if (d.isCustom && !d.isPlaceholder) theme::paintIconGlyph(p, deleteBox(w), kDeleteGlyph, kIconSize, c.secondaryText);
  p.restore();
}

WatchlistManage::WatchlistManage(WatchlistGroupManagerViewModel* model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("watchlist_manage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ManageHeader(this));
  ui::QorvSliverReorderableList::Config config;
  config.itemExtent = [](int) { return qreal(WatchlistManageTile::kHeight); };
  config.paintItem = [this](QPainter& p, const QRectF& rect, int index) {
    if (!_model) return;
    const std::vector<WatchlistGroup> groups = _model->groups();
    if (index < static_cast<int>(groups.size())) {
      WatchlistManageTile::paint(p, rect, manageTileData(*_model, groups[size_t(index)], index), this);
    }
  };
  config.dragStartAt = [this](int index, QPointF local, QSizeF size) {
    if (!_model) return ui::DragStart::none;
    const std::vector<WatchlistGroup> groups = _model->groups();
    if (index >= static_cast<int>(groups.size())) return ui::DragStart::none;
    const auto d = manageTileData(*_model, groups[size_t(index)], index);
    return WatchlistManageTile::partAt(local, size.width(), d, QFontMetricsF(textFont(this))) ==
                   WatchlistManageTile::Part::drag
               ? ui::DragStart::immediate
               : ui::DragStart::delayed;
  };
  config.onReorder = [](int oldIndex, int newIndex) {
    // A drop on the row's own place moves nothing.
    if (newIndex == oldIndex || newIndex == oldIndex + 1) return;
    WatchlistWindowMethods::reorderGroups(oldIndex, newIndex);
  };
  config.proxyDecorator = [](QPainter& p, const QRectF& rect, const QPixmap& child, int, double) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 5; i > 0; --i) {
      p.setBrush(theme::veilStyle().dragShadowRing);
      p.drawRoundedRect(rect.translated(0, 2).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), i / 2.0, i / 2.0);
    }
    p.drawPixmap(rect.toRect(), child);
    p.restore();
  };
  _list = new ui::QorvSliverReorderableList(std::move(config), clock::defaultClock(), this);
  _list->setObjectName(QStringLiteral("watchlist_manage_list"));
  _list->setFrameShape(QFrame::NoFrame);
  _list->viewport()->installEventFilter(this);
  connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeInput(); });
  column->addWidget(_list, 1);
  _newGroup = new NewGroupBar([this] { clickNewGroup(); }, this);
  _newGroup->setMouseTracking(true);
  column->addWidget(_newGroup);
  connect(model, &state::ChangeNotifier::changed, this, [this] { sync(); });
  sync();
}

void WatchlistManage::clickNewGroup() {
  if (_model) (void)_model->startCreating(this, static_cast<int>(_model->shownGroups().size()));
}

void WatchlistManage::sync() {
  if (!_model) return;
  (void)_inputSlot.sync(*_model, *_list);
  _list->viewport()->update();
}

void WatchlistManage::placeInput() { _inputSlot.place(*_list); }

void WatchlistManage::tapRow(int row, QPointF local) {
  if (!_model) return;
  const std::vector<WatchlistGroup> groups = _model->groups();
  if (row < 0 || row >= static_cast<int>(groups.size())) return;
  const WatchlistGroup group = groups[size_t(row)];
  const auto d = manageTileData(*_model, group, row);
  switch (WatchlistManageTile::partAt(local, _list->viewport()->width(), d, QFontMetricsF(textFont(this)))) {
    case WatchlistManageTile::Part::edit:
      _model->onTapEdit(group);
      return;
    case WatchlistManageTile::Part::remove:
      // No click event from this page.
      async::spawn([](QPointer<QWidget> context, WatchlistGroup g) -> QCoro::Task<void> {
        QCoro::Task<bool> removed = WatchListProcedureExtension::removeGroup(context, std::move(g));
        (void)co_await std::move(removed);
      }(this, group));
      return;
    case WatchlistManageTile::Part::drag:
    case WatchlistManageTile::Part::row:
      return;  // the page's tap action does nothing
  }
}

bool WatchlistManage::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _list->viewport()) return QWidget::eventFilter(watched, event);
  _pointer.handle(*_list, event);
  if (event->type() == QEvent::Resize) {
    placeInput();
  }
  return false;
}

WatchlistManagePage::WatchlistManagePage(QWidget* parent)
    : QWidget(parent), _model(new WatchlistGroupManagerViewModel(this)), _page(new WatchlistManage(_model, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_page);
}

CreateGroupInputWidget* WatchlistManage::input() const { return _inputSlot.input(); }

}  // namespace qorvi::module::watchlist
