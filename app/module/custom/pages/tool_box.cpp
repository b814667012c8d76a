#include "app/module/custom/pages/tool_box.h"

#include "app/config/statistic/custom_event.h"
#include "app/core/controller/app_controller.h"
#include "app/module/custom/pages/floating_view.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "ccview/cc_card_manager.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::custom {

namespace {

constexpr char32_t kToolBoxCloseGlyph = 59013;
const QString kToolBoxFamily = QStringLiteral("redirodoro");

const theme::ToolBoxStyle& toolBoxStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().toolBox; }

QFont toolBoxFont(const QWidget* w, int px, bool bold = false) {
  QFont f = w->font();
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

}  // namespace

QString toString(ToolType type) {
  switch (type) {
    case ToolType::general:
      return QStringLiteral("ToolType.general");
    case ToolType::trade:
      return QStringLiteral("ToolType.trade");
    case ToolType::quote:
      return QStringLiteral("ToolType.quote");
    case ToolType::assist:
      return QStringLiteral("ToolType.assist");
  }
  return {};
}

ToolBoxViewModel::ToolBoxViewModel() {
  filterListByType();
  for (ccview::CCCardInfo& info : createCardInfos()) _lists[0].push_back(std::move(info));
}

std::vector<ccview::CCCardInfo> ToolBoxViewModel::createCardInfos() {
  std::vector<ccview::CCCardInfo> infos = ccview::CCCardManager::shared().infos();
  std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  std::erase_if(infos, [](const ccview::CCCardInfo& info) { return info.type.isEmpty(); });
  return infos;
}

void ToolBoxViewModel::filterListByType() {
  _shown = &_lists[static_cast<std::size_t>(_selected)];
  notifyListeners();
}

void ToolBoxViewModel::selectType(int index) {
  if (index < 0 || index > 3) return;
  _selected = static_cast<ToolType>(index);
  filterListByType();
}

bool ToolBoxViewModel::onTapCard(const ccview::CCCardInfo& info) {
  auto* app = controller::AppController::instance();
  std::shared_ptr<controller::Action> action = app ? app->getAction(kTabAction) : nullptr;
  if (!action) return false;
  QVariantMap arguments{{QStringLiteral("Tab"), toString(ToolType::general)}, {QStringLiteral("type"), info.type}};
  async::spawn([action, arguments]() -> QCoro::Task<void> { (void)co_await action->invoke(arguments); });
  return true;
}

ToolBoxCell::ToolBoxCell(const ccview::CCCardInfo& info, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _type(info.type), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("toolBoxCell_") + info.type);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  _name = info.titleBuilder ? info.titleBuilder(this) : info.type;
  if (info.iconBuilder) {
    _icon = info.iconBuilder(this);
    if (_icon) _icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

void ToolBoxCell::resizeEvent(QResizeEvent*) {
  if (!_icon) return;
  const auto& s = toolBoxStyle(this);
  const QFontMetricsF fm(toolBoxFont(this, s.namePixelSize));
  const double column = s.iconSize + s.iconGap + fm.height();
  const double top = (height() - column) / 2;
  _icon->setGeometry(QRect(qRound((width() - s.iconSize) / 2), qRound(top), qRound(s.iconSize), qRound(s.iconSize)));
}

void ToolBoxCell::paintEvent(QPaintEvent*) {
  const auto& s = toolBoxStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (_hovered) {
    p.setPen(Qt::NoPen);
    p.setBrush(s.cellHover);
    p.drawRoundedRect(QRectF(rect()), s.cellRadius, s.cellRadius);
  }
  const QFont font = toolBoxFont(this, s.namePixelSize);
  const QFontMetricsF fm(font);
  const double column = s.iconSize + s.iconGap + fm.height();
  const double top = (height() - column) / 2 + s.iconSize + s.iconGap;
  p.setFont(font);
  p.setPen(s.nameFg);
  p.drawText(QRectF(0, top, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
             fm.elidedText(_name, Qt::ElideRight, width()));
}

void ToolBoxCell::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void ToolBoxCell::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void ToolBoxCell::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void ToolBoxCell::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = _pressed && rect().contains(event->position().toPoint());
  _pressed = false;
  if (tap && _onTap) _onTap();
}

ToolBoxPage::ToolBoxPage(ToolBoxViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("toolBoxPage"));
  const auto& s = toolBoxStyle(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, qRound(s.tabBarHeight), 0, 0);
  column->setSpacing(0);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidgetResizable(false);
  _scroll->viewport()->setAutoFillBackground(false);
  _grid = new QWidget();
  _grid->setObjectName(QStringLiteral("toolBoxGrid"));
  _scroll->setWidget(_grid);
  column->addWidget(_scroll, 1);
  rebuild();
  QObject::connect(&_model, &state::ChangeNotifier::changed, this, [this] { rebuild(); });
}

QList<ToolBoxCell*> ToolBoxPage::cells() const { return _grid->findChildren<ToolBoxCell*>(); }

void ToolBoxPage::rebuild() {
  qDeleteAll(_grid->findChildren<ToolBoxCell*>(Qt::FindDirectChildrenOnly));
  ToolBoxViewModel* model = &_model;
  for (const ccview::CCCardInfo& info : _model.shownList()) {
    auto* cell = new ToolBoxCell(info, [model, info] {
      model->onTapCard(info);
      (void)config::statistic::CustomEvent::clickToolboxItem(info.type).report();
    }, _grid);
    cell->show();
  }
  layoutCells();
}

void ToolBoxPage::layoutCells() {
  const auto& s = toolBoxStyle(this);
  const double width = _scroll->viewport()->width();
  const double side = std::max(1.0, (width - 2 * s.padding - (s.columns - 1) * s.spacing) / s.columns);
  const QList<ToolBoxCell*> list = _grid->findChildren<ToolBoxCell*>(Qt::FindDirectChildrenOnly);
  int i = 0;
  for (ToolBoxCell* cell : list) {
    const int row = i / s.columns;
    const int col = i % s.columns;
    cell->setGeometry(QRect(qRound(s.padding + col * (side + s.spacing)), qRound(s.padding + row * (side + s.spacing)),
                            qRound(side), qRound(side)));
    ++i;
  }
  const int rows = (static_cast<int>(list.size()) + s.columns - 1) / s.columns;
  const double height = rows == 0 ? 2 * s.padding : 2 * s.padding + rows * side + (rows - 1) * s.spacing;
  _grid->resize(qRound(width), qRound(height));
}

void ToolBoxPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutCells();
}

QRectF ToolBoxPage::tabRect() const {
  const auto& s = toolBoxStyle(this);
  const QFontMetricsF fm(toolBoxFont(this, s.tabPixelSize, true));
  const QString label = l10n::L10n::of(this).custom_toolbox_common();
  const double w = fm.horizontalAdvance(label) + 2 * s.tabHPadding;
  return QRectF(0, 0, w, s.tabBarHeight);
}

void ToolBoxPage::paintEvent(QPaintEvent*) {
  const auto& s = toolBoxStyle(this);
  QPainter p(this);
  p.fillRect(QRectF(0, s.tabBarHeight - 1, width(), 1), s.divider);
  const QRectF tab = tabRect();
  p.setFont(toolBoxFont(this, s.tabPixelSize, true));
  p.setPen(s.tabFg);
  p.drawText(tab.adjusted(s.tabHPadding, s.tabVPadding, -s.tabHPadding, -s.tabVPadding), Qt::AlignCenter,
             l10n::L10n::of(this).custom_toolbox_common());
  p.fillRect(QRectF(tab.center().x() - s.indicatorWidth / 2, s.tabBarHeight - 1 - s.indicatorHeight, s.indicatorWidth,
                    s.indicatorHeight),
             s.indicator);
}

ToolBoxPanelView::ToolBoxPanelView(QString title, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _onClose(std::move(onClose)), _model(std::make_shared<ToolBoxViewModel>()) {
  setObjectName(QStringLiteral("toolBoxPanel"));
  setMouseTracking(true);
  const auto& s = toolBoxStyle(this);
  setFixedSize(qRound(s.width), qRound(s.height));
  _page = new ToolBoxPage(*_model, this);
  _page->setGeometry(QRect(0, qRound(s.headerHeight), qRound(s.width), qRound(s.bodyHeight)));
}

QSize ToolBoxPanelView::sizeHint() const {
  const auto& s = toolBoxStyle(this);
  return QSize(qRound(s.width), qRound(s.height));
}

QRectF ToolBoxPanelView::closeRect() const {
  const auto& s = toolBoxStyle(this);
  return QRectF(width() - s.closeInset - s.closeBox, s.closeInset, s.closeBox, s.closeBox);
}

void ToolBoxPanelView::paintEvent(QPaintEvent*) {
  const auto& s = toolBoxStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor border = s.border;
  border.setAlphaF(border.alphaF() * 0.5);
  const QRectF box = QRectF(rect()).adjusted(s.borderWidth / 2, s.borderWidth / 2, -s.borderWidth / 2, -s.borderWidth / 2);
  p.setPen(QPen(border, s.borderWidth));
  p.setBrush(s.background);
  p.drawRoundedRect(box, s.radius, s.radius);
  p.setFont(toolBoxFont(this, s.titlePixelSize));
  p.setPen(s.titleFg);
  p.drawText(QRectF(0, 0, width(), s.headerHeight), Qt::AlignCenter, _title);
  theme::paintIconGlyph(p, closeRect(), kToolBoxCloseGlyph, s.closeGlyphSize, s.closeFg, kToolBoxFamily);
}

void ToolBoxPanelView::mouseMoveEvent(QMouseEvent* event) {
  setCursor(closeRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void ToolBoxPanelView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && closeRect().contains(event->position()) && _onClose) {
    _onClose();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

QPointF ToolBoxPanel::startPosition(const QWidget* context) {
  const QWidget* window = context ? context->window() : nullptr;
  const auto& s = theme::AppTheme::of(context).styles().toolBox;
  const double width = window ? window->width() : 0;
  return QPointF(width - s.width - s.rightReserve - s.rightMargin, s.top);
}

FloatingView* ToolBoxPanel::createToolBoxPanel(QWidget* context, std::function<void()> onClose, const QString& title) {
  auto* panel = new ToolBoxPanelView(title, std::move(onClose));
  return new FloatingView(panel, startPosition(context), context);
}

}  // namespace qorvi::module::custom
