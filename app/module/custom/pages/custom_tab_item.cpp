#include "app/module/custom/pages/custom_tab_item.h"

#include "app/config/statistic/custom_event.h"
#include "app/module/custom/guide/guide_container.h"
#include "app/module/custom/pages/custom_top_bar.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/custom/window/cc_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/dialog_util.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/menu/dt_menu_item.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace qorvi::module::custom {

namespace {

constexpr double kCustomTabItemDragSlop = 3;
constexpr char32_t kCustomTabItemCloseGlyph = 0xE6E9;
const QString kCustomTabItemFamily = QStringLiteral("redirodoro");
const QString kCustomTabItemLockIcon = QStringLiteral("assets/images/custom_tuodong_lock.svg");
const QString kUnlockIcon = QStringLiteral("assets/images/custom_tuodong_unlock.svg");

const theme::WorkspaceTabBarStyle& customTabItemStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().workspaceTabBar; }

QFont nameFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(customTabItemStyle(w).namePixelSize);
  return f;
}

}  // namespace

CustomTabItem::CustomTabItem(CustomViewModel& model, CustomTabInfo tabInfo, double width, bool isSelected,
                             QWidget* parent)
    : QWidget(parent), _model(model), _tabInfo(std::move(tabInfo)), _isSelected(isSelected) {
  setObjectName(QStringLiteral("customTabItem_") + QString::number(_tabInfo.id));
  setFixedSize(qRound(width), qRound(customTabItemStyle(this).height));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // The guide's pop-out step points at the selected tab's lock icon.
  if (_isSelected) {
    auto* anchor = new GuideContainer(std::make_unique<GuideTabItemConfig>(), nullptr, this);
    anchor->setGeometry(lockRect().toAlignedRect());
  }
}

TabStrip* CustomTabItem::strip() const { return qobject_cast<TabStrip*>(parentWidget()); }

QRectF CustomTabItem::closeRect() const {
  const auto& s = customTabItemStyle(this);
  return QRectF(width() - s.closeRight - s.closeGlyphSize, (height() - s.closeGlyphSize) / 2, s.closeGlyphSize,
                s.closeGlyphSize);
}

QRectF CustomTabItem::lockRect() const {
  const auto& s = customTabItemStyle(this);
  return QRectF(s.insertMarkWidth + s.lockLeading, (height() - s.lockSize) / 2, s.lockSize, s.lockSize);
}

void CustomTabItem::setInsertEnable(bool enable, bool before) {
  if (_insertEnable == enable && _insertBefore == before) return;
  _insertEnable = enable;
  _insertBefore = before;
  update();
}

void CustomTabItem::paintEvent(QPaintEvent*) {
  const auto& s = customTabItemStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), _isSelected ? s.selectedBackground : s.background);
  if (_hovered) p.fillRect(rect(), s.hoverTint);
  p.fillRect(QRectF(width() - s.borderWidth, 0, s.borderWidth, height()), s.divider);
  if (_insertEnable) {
    const double x = _insertBefore ? 0 : width() - s.insertMarkWidth;
    p.fillRect(QRectF(x, 0, s.insertMarkWidth, height()), s.insertMark);
  }
  if (_isSelected) {
    const bool locked = isLocked();
    theme::paintTintedSvg(p, lockRect(), locked ? kCustomTabItemLockIcon : kUnlockIcon, locked ? s.lockedFg : s.unlockedFg);
  }
  const QFont font = nameFont(this);
  const QFontMetricsF fm(font);
  const QRectF name(lockRect().right(), 0, std::max(0.0, width() - s.nameInset), height());
  p.setFont(font);
  p.setPen(s.nameFg);
  p.drawText(name, Qt::AlignCenter, fm.elidedText(_tabInfo.showName(), Qt::ElideRight, name.width()));
  if (closeShown()) theme::paintIconGlyph(p, closeRect(), kCustomTabItemCloseGlyph, s.closeGlyphSize, s.closeFg, kCustomTabItemFamily);
}

QPixmap CustomTabItem::buildFeedBackChild() const {
  const auto& s = customTabItemStyle(this);
  QPixmap face(size() * devicePixelRatioF());
  face.setDevicePixelRatio(devicePixelRatioF());
  face.fill(Qt::transparent);
  QPainter p(&face);
  const QRectF box(0, 0, width(), height());
  p.fillRect(box, _isSelected ? s.selectedBackground : s.background);
  p.setPen(QPen(s.dragBorder, s.borderWidth));
  p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
  const QFont font = nameFont(this);
  const QFontMetricsF fm(font);
  const QRectF name(s.nameTrailing, 0, std::max(0.0, width() - s.nameTrailing - s.feedbackNameTrailing), height());
  p.setFont(font);
  p.setPen(s.nameFg);
  p.drawText(name, Qt::AlignCenter, fm.elidedText(_tabInfo.showName(), Qt::ElideRight, name.width()));
  return face;
}

void CustomTabItem::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void CustomTabItem::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void CustomTabItem::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::RightButton) {
    if (_isSelected) {
      showTabMenu();
      (void)config::statistic::CustomEvent::showTemplateMenu().report();
    } else {
      _model.changeSelectTab(_tabInfo);
    }
    return;
  }
  if (event->button() == Qt::LeftButton) {
    _press = event->position();
    _dragging = false;
  }
}

void CustomTabItem::mouseMoveEvent(QMouseEvent* event) {
  if (!_press || !(event->buttons() & Qt::LeftButton)) return;
  if (!_dragging && std::abs(event->position().x() - _press->x()) < kCustomTabItemDragSlop) return;
  _dragging = true;
  if (TabStrip* s = strip()) s->dragMoved(*this, mapTo(s, event->position().toPoint()));
}

void CustomTabItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_press) return;
  const bool dragged = _dragging;
  _press.reset();
  _dragging = false;
  if (dragged) {
    if (TabStrip* s = strip()) s->dragEnded(*this, mapTo(s, event->position().toPoint()), true);
    return;
  }
  if (!rect().contains(event->position().toPoint())) return;
  if (closeShown() && closeRect().contains(event->position())) {
    async::spawn(_model.showCloseTabDialog(this, _tabInfo.id));
    (void)config::statistic::CustomEvent::closeTemplate().report();
    return;
  }
  if (_isSelected && lockRect().contains(event->position())) {
    showTabMenu();
    return;
  }
  _model.changeSelectTab(_tabInfo);
}

void CustomTabItem::showTabMenu() {
  if (!_isSelected || !isVisible()) return;
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host) return;
  const QPointF at = host->mapFromWidget(this, QPointF(0, height()));
  const l10n::L10n& t = l10n::L10n::of(this);
  QPointer<CustomTabItem> self(this);
  CustomViewModel* model = &_model;
  const qint64 id = _tabInfo.id;
  QPointer<QWidget> context(window());
  std::vector<menu::DTMenuItem> items;
  auto entry = [](QString title, std::function<void()> tap) {
    menu::DTMenuItem item;
    item.title = std::move(title);
    item.onItemTap = std::move(tap);
    item.willCloseDialog = true;
    return item;
  };
  items.push_back(entry(t.custom_tab_item1(), [self] {
    if (!self) return;
    self->showTemplateWindow();
    (void)config::statistic::CustomEvent::showTemplateWindow().report();
  }));
  items.push_back(entry(isLocked() ? t.custom_tab_item2_1() : t.custom_tab_item2_2(), [self, model] {
    if (self) model->togglePageLocked(self);
  }));
  items.push_back(entry(t.custom_tab_item3(), [self] {
    if (!self) return;
    self->showRenameDialog();
    (void)config::statistic::CustomEvent::renameTemplate().report();
  }));
  items.push_back(entry(t.custom_tab_item4(), [self] {
    if (!self) return;
    self->showSaveAsDialog();
    (void)config::statistic::CustomEvent::saveAsTemplate().report();
  }));
  items.push_back(entry(t.custom_export_to_local(), [model, context, id] {
    if (context) async::spawn(model->exportTemplate(context, id, true));
  }));
  menu::DTMenuConfig::show(this, std::move(items), at);
}

void CustomTabItem::showRenameDialog() {
  const l10n::L10n& t = l10n::L10n::of(this);
  CustomViewModel* model = &_model;
  const qint64 id = _tabInfo.id;
  ui::DialogUtil::showSaveAsTemplateDialog(
      this, t.custom_template_rename(), [](QWidget* c) { return l10n::L10n::of(c).custom_tips_input_tab_name(); },
      [model, id](const QString& name) { model->updateConfigName(id, name); }, _tabInfo.showName());
}

void CustomTabItem::showSaveAsDialog() {
  const l10n::L10n& t = l10n::L10n::of(this);
  QPointer<CustomViewModel> model(&_model);
  QPointer<QWidget> context(window());
  ui::DialogUtil::showSaveAsTemplateDialog(
      this, t.custom_save_as_template(), [](QWidget* c) { return l10n::L10n::of(c).custom_template_name(); },
      [model, context](const QString& name) {
        if (!model) return;
        async::spawn([model, context, name]() -> QCoro::Task<void> {
          if (!model) co_return;
          QCoro::Task<void> saving = model->saveAsNewTab(name, model->selectedTab());
          co_await std::move(saving);
          if (context) ui::QORVLoading::showToast(l10n::L10n::of(context).custom_toolbox_template_save_success());
        });
      },
      _tabInfo.showName());
}

void CustomTabItem::showTemplateWindow() {
  async::spawn(CCWindow::show(isLocked(), _tabInfo.id, _tabInfo.showName()));
}

}  // namespace qorvi::module::custom
