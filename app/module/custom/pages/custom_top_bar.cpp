#include "app/module/custom/pages/custom_top_bar.h"

#include "app/config/statistic/custom_event.h"
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/module/custom/guide/guide_container.h"
#include "app/module/custom/pages/custom_menu_item.h"
#include "app/module/custom/pages/custom_tab_item.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/custom/pages/page_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace qorvi::module::custom {

namespace {

constexpr char32_t kAddGlyph = 59036;
const QString kCustomTopBarFamily = QStringLiteral("redirodoro");

const theme::WorkspaceTabBarStyle& customTopBarStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().workspaceTabBar; }

// An icon that a guide step points at, inside its anchor.
QWidget* withGuide(const CustomMenuInfo& info, CustomMenuItem* item) {
  if (!info.guideStep) return item;
  QWidget* parent = item->parentWidget();
  return new GuideContainer(GuidePageConfig::forType(*info.guideStep), item, parent);
}

}  // namespace

double TabStrip::tabWidth(double available, int tabCount, bool* scrolls) {
  const double computed = (available - 100) / (tabCount + 1);
  if (scrolls) *scrolls = computed < 90;
  return std::clamp(computed, 90.0, 200.0);
}

TabStrip::TabStrip(CustomViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("customTabStrip"));
  setMouseTracking(true);
}

QList<CustomTabItem*> TabStrip::items() const {
  QList<CustomTabItem*> list;
  for (QObject* c : children()) {
    if (auto* item = qobject_cast<CustomTabItem*>(c); item && !item->property("retired").toBool()) list.append(item);
  }
  std::sort(list.begin(), list.end(), [](CustomTabItem* a, CustomTabItem* b) { return a->x() < b->x(); });
  return list;
}

CustomTabItem* TabStrip::itemOf(qint64 tabId) const {
  for (CustomTabItem* item : items()) {
    if (item->tabInfo().id == tabId) return item;
  }
  return nullptr;
}

QRectF TabStrip::managerRect() const { return QRectF(0, 0, _width, customTopBarStyle(this).height); }

QRectF TabStrip::addRect() const {
  const auto& s = customTopBarStyle(this);
  const double x = _width * (static_cast<double>(_model.tabInfos().size()) + 1);
  return QRectF(x, 0, s.addGlyphSize + 2 * s.addMargin, s.height);
}

void TabStrip::rebuild(double available) {
  const auto& s = customTopBarStyle(this);
  // Items go on a later turn: a rebuild may come from one of their handlers.
  for (CustomTabItem* item : items()) {
    item->setProperty("retired", true);
    item->hide();
    item->deleteLater();
  }
  if (available <= 0) {
    _width = 0;
    resize(0, qRound(s.height));
    return;
  }
  _width = tabWidth(available, static_cast<int>(_model.tabInfos().size()), &_scrolls);
  double x = _width;
  const std::optional<CustomTabInfo>& selected = _model.selectedTab();
  for (const CustomTabInfo& tab : _model.tabInfos()) {
    auto* item = new CustomTabItem(_model, tab, _width, selected && selected->id == tab.id, this);
    item->move(qRound(x), 0);
    item->show();
    x += _width;
  }
  const QRectF add = addRect();
  setFixedSize(qCeil(std::max(add.right(), _scrolls ? add.right() : available)), qRound(s.height));
  update();
}

void TabStrip::paintEvent(QPaintEvent*) {
  const auto& s = customTopBarStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), s.background);
  if (_width <= 0) return;
  const QRectF manager = managerRect();
  p.fillRect(manager, !_model.selectedTab() ? s.selectedBackground : s.background);
  if (_managerHovered) p.fillRect(manager, s.hoverTint);
  p.fillRect(QRectF(manager.right() - s.borderWidth, 0, s.borderWidth, manager.height()), s.divider);
  QFont font = this->font();
  font.setPixelSize(s.namePixelSize);
  p.setFont(font);
  p.setPen(s.nameFg);
  const QString label = l10n::L10n::of(this).custom_layout_mangae();
  p.drawText(manager, Qt::AlignCenter, QFontMetricsF(font).elidedText(label, Qt::ElideRight, manager.width()));
  theme::paintIconGlyph(p, addRect(), kAddGlyph, s.addGlyphSize, s.nameFg, kCustomTopBarFamily);
}

void TabStrip::mouseMoveEvent(QMouseEvent* event) {
  const bool over = managerRect().contains(event->position());
  if (over != _managerHovered) {
    _managerHovered = over;
    update();
  }
  setCursor(over || addRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TabStrip::leaveEvent(QEvent*) {
  if (!_managerHovered) return;
  _managerHovered = false;
  update();
}

void TabStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (managerRect().contains(event->position())) {
    _model.selectManage();
  } else if (addRect().contains(event->position())) {
    _model.tapAdd();
    (void)config::statistic::CustomEvent::clickTabAdd().report();
  }
}

CustomTabItem* TabStrip::itemAt(QPointF stripPos) const {
  for (CustomTabItem* item : items()) {
    if (item->geometry().contains(stripPos.toPoint())) return item;
  }
  return nullptr;
}

void TabStrip::dragMoved(CustomTabItem& dragged, QPointF stripPos) {
  if (!_feedback) {
    auto* face = new QLabel(this);
    face->setObjectName(QStringLiteral("customTabFeedback"));
    face->setPixmap(dragged.buildFeedBackChild());
    face->setFixedSize(dragged.size());
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    face->show();
    _feedback = face;
  }
  // Along the bar only.
  _feedback->move(qRound(stripPos.x() - dragged.width() / 2.0), 0);
  _feedback->raise();
  CustomTabItem* target = itemAt(stripPos);
  for (CustomTabItem* item : items()) {
    const bool over = item == target && item != &dragged;
    item->setInsertEnable(over, over && _model.isTabDestBeforeTabSource(item->tabInfo(), dragged.tabInfo()));
  }
}

void TabStrip::dragEnded(CustomTabItem& dragged, QPointF stripPos, bool drop) {
  CustomTabItem* target = itemAt(stripPos);
  for (CustomTabItem* item : items()) item->setInsertEnable(false);
  delete _feedback.data();
  if (drop && target && target != &dragged) _model.switchTab(target->tabInfo(), dragged.tabInfo());
}

CustomTopBar::CustomTopBar(CustomViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("customTopBar"));
  const auto& s = customTopBarStyle(this);
  setFixedHeight(qRound(s.height));
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidgetResizable(false);
  _strip = new TabStrip(_model, _scroll);
  _scroll->setWidget(_strip);
  // The strip's scroll bar shows while the pointer is over it.
  _scrollHost = new ui::MouseDetectorScrollBar(_scroll, this);

  // The toolbox adds its cards through this action while the bar lives.
  if (auto* app = controller::AppController::instance()) {
    QPointer<CustomViewModel> vm(&_model);
    app->registerAction(std::make_shared<controller::Action>(kTabAction, [vm](QVariantMap arguments) -> QCoro::Task<QVariant> {
      if (vm) vm->addNewCCViewConfig(arguments.value(QStringLiteral("type")).toString());
      co_return QVariant();
    }));
  }
  if (PageManager* manager = PageManager::of(parent)) {
    _pageEvents = manager->registerPageEvent([this](const ccview::CCViewEvent&) { _tipsController.showTips(); });
  }
  rebuild();
}

CustomTopBar::~CustomTopBar() {
  _pageEvents.cancel();
  delete _tools.data();
  if (auto* app = controller::AppController::instance()) app->unregisterAction(kTabAction);
}

QList<CustomMenuItem*> CustomTopBar::menuItems() const {
  return _tools ? _tools->findChildren<CustomMenuItem*>() : QList<CustomMenuItem*>();
}

void CustomTopBar::buildTools() {
  delete _tools.data();
  if (!_model.selectedTab()) return;
  const auto& t = theme::AppTheme::of(this).styles().workspaceToolbar;
  auto* tools = new QWidget(this);
  tools->setObjectName(QStringLiteral("customToolArea"));
  tools->setFixedSize(qRound(t.boxWidth), height());
  auto* row = new QHBoxLayout(tools);
  row->setContentsMargins(0, 0, qRound(t.trailingGap), 0);
  row->setSpacing(0);
  const std::vector<CustomMenuInfo>& infos = _model.menuInfos();
  for (std::size_t i = 0; i < infos.size(); ++i) {
    QWidget* item = nullptr;
    if (i == 0) {
      auto* refresh = new ui::RefreshLoadingButton([] { return providers::RefreshManager::shared().refresh(); }, tools);
      refresh->setObjectName(QStringLiteral("customRefresh"));
      refresh->setFixedSize(qRound(t.iconSize), qRound(t.iconSize));
      item = refresh;
    } else if (i == 1) {
      item = new CustomLockedTipsContainer(&_tipsController, withGuide(infos[i], new CustomMenuItem(infos[i])), tools);
    } else {
      item = withGuide(infos[i], new CustomMenuItem(infos[i], tools));
    }
    row->addSpacing(qRound(t.iconMargin));
    row->addWidget(item, 0, Qt::AlignVCenter);
    row->addSpacing(qRound(t.iconMargin));
  }
  _tools = tools;
  tools->show();
}

void CustomTopBar::rebuild() {
  buildTools();
  layoutParts();
  for (CustomMenuItem* item : menuItems()) item->update();
}

void CustomTopBar::layoutParts() {
  const int toolsWidth = _tools ? _tools->width() : 0;
  const int available = std::max(0, width() - toolsWidth);
  _scrollHost->setGeometry(0, 0, available, height());
  if (_tools) _tools->move(width() - toolsWidth, 0);
  _strip->rebuild(available);
}

void CustomTopBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutParts();
}

void CustomTopBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), customTopBarStyle(this).background);
}

}  // namespace qorvi::module::custom
