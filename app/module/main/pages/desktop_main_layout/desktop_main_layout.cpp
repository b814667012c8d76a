#include "app/module/main/pages/desktop_main_layout/desktop_main_layout.h"

#include "app/widgets/focus/focus_area.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app_theme/app_theme.h"
#include "app_theme/desktop_layout_style.h"
#include "async/spawn.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

// One strip of the layout: the background, a divider along one edge, the
// content inside.
class Strip : public QWidget {
public:
  Strip(Qt::Edge divider, QWidget* parent) : QWidget(parent), _divider(divider) {
    const int d = theme::desktopLayoutStyle().dividerWidth;
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(divider == Qt::LeftEdge ? d : 0, divider == Qt::TopEdge ? d : 0,
                               divider == Qt::RightEdge ? d : 0, divider == Qt::BottomEdge ? d : 0);
  }

  void add(QWidget* w, int stretch = 0) { static_cast<QHBoxLayout*>(layout())->addWidget(w, stretch); }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CustomColor& palette = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.fillRect(rect(), palette.contentBackground);
    const int d = theme::desktopLayoutStyle().dividerWidth;
    QRect line;
    switch (_divider) {
      case Qt::TopEdge: line = QRect(0, 0, width(), d); break;
      case Qt::BottomEdge: line = QRect(0, height() - d, width(), d); break;
      case Qt::LeftEdge: line = QRect(0, 0, d, height()); break;
      case Qt::RightEdge: line = QRect(width() - d, 0, d, height()); break;
    }
    p.fillRect(line, palette.primaryDivider);
  }

private:
  Qt::Edge _divider;
};

// The title strip: whatever of it the title bar leaves unhandled moves the
// window; a double click maximises or restores it.
class TitleStrip final : public Strip {
public:
  TitleStrip(WindowChrome chrome, QWidget* parent) : Strip(Qt::BottomEdge, parent), _chrome(std::move(chrome)) {
    setObjectName(QStringLiteral("titleStrip"));
    setFixedHeight(theme::desktopLayoutStyle().titleStripHeight);
  }

protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) _pressAt = event->globalPosition().toPoint();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Only a real drag moves the window, so that a double click still arrives.
    if (!(event->buttons() & Qt::LeftButton) || _pressAt.isNull()) return;
    if ((event->globalPosition().toPoint() - _pressAt).manhattanLength() < QApplication::startDragDistance()) return;
    _pressAt = {};
    if (_chrome.startDragging) _chrome.startDragging();
  }
  void mouseReleaseEvent(QMouseEvent*) override { _pressAt = {}; }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    _pressAt = {};
    if (event->button() == Qt::LeftButton && _chrome.toggleMaximized) _chrome.toggleMaximized();
  }

private:
  WindowChrome _chrome;
  QPoint _pressAt;
};

}  // namespace

DesktopMainLayout::DesktopMainLayout(QWidget* titleBar, QWidget* sideBar, QWidget* body, QWidget* bottomBar,
                                     WindowChrome chrome, QWidget* parent)
    : QWidget(parent), _titleBar(titleBar), _sideBar(sideBar), _body(body), _bottomBar(bottomBar) {
  setObjectName(QStringLiteral("DesktopMainLayout"));
  const theme::DesktopLayoutStyle& s = theme::desktopLayoutStyle();

  auto* title = new TitleStrip(chrome, this);
  _titleStrip = title;
  _buttons = new WindowButtons(chrome, title);
  title->add(_buttons);
  // The search box's place: drag area until a search box takes it.
  _searchSlot = new QWidget(title);
  _searchSlot->setObjectName(QStringLiteral("searchBoxSlot"));
  _searchSlot->setFixedWidth(s.searchBoxWidth);
  _searchSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
  title->add(_searchSlot);
  title->add(new ui::FocusArea(titleBar), 1);

  auto* side = new Strip(Qt::RightEdge, this);
  side->setObjectName(QStringLiteral("sideBarStrip"));
  side->setFixedWidth(s.sideBarWidth);
  side->add(new ui::FocusArea(sideBar), 1);

  auto* bottom = new Strip(Qt::TopEdge, this);
  bottom->setObjectName(QStringLiteral("bottomStrip"));
  bottom->setFixedHeight(s.bottomStripHeight);
  bottom->add(new ui::FocusArea(bottomBar), 1);

  auto* pageColumn = new QVBoxLayout;
  pageColumn->setContentsMargins(0, 0, 0, 0);
  pageColumn->setSpacing(0);
  pageColumn->addWidget(body, 1);
  pageColumn->addWidget(bottom);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(side);
  row->addLayout(pageColumn, 1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s.borderWidth, s.borderWidth, s.borderWidth, s.borderWidth);
  column->setSpacing(0);
  column->addWidget(title);
  column->addLayout(row, 1);

  const char* edges[] = {"top", "bottom", "left", "right", "topLeft", "topRight", "bottomLeft", "bottomRight"};
  for (std::size_t i = 0; i < _grips.size(); ++i) {
    _grips[i] = new ResizeGrip(QString::fromLatin1(edges[i]), chrome.startResizing, this);
  }
}

void DesktopMainLayout::setSearchBox(QWidget* box) {
  for (QWidget* old : _searchSlot->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
  delete _searchSlot->layout();
  if (!box) {
    _searchSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
    return;
  }
  _searchSlot->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  // Centred on the whole strip, whose bottom edge line the slot leaves out.
  const int height = box->minimumHeight() > 0 ? box->minimumHeight() : box->sizeHint().height();
  auto* column = new QVBoxLayout(_searchSlot);
  column->setContentsMargins(0, std::max(0, (theme::desktopLayoutStyle().titleStripHeight - height) / 2), 0, 0);
  column->setSpacing(0);
  column->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
  column->addStretch(1);
}

void DesktopMainLayout::placeGrips() {
  const theme::DesktopLayoutStyle& s = theme::desktopLayoutStyle();
  const int band = s.borderWidth + s.resizeBand;
  const int corner = s.resizeCorner;
  const int w = width();
  const int h = height();
  const QRect places[] = {
      {corner, 0, w - 2 * corner, band},           {corner, h - band, w - 2 * corner, band},
      {0, corner, band, h - 2 * corner},           {w - band, corner, band, h - 2 * corner},
      {0, 0, corner, corner},                      {w - corner, 0, corner, corner},
      {0, h - corner, corner, corner},             {w - corner, h - corner, corner, corner},
  };
  for (std::size_t i = 0; i < _grips.size(); ++i) {
    _grips[i]->setGeometry(places[i]);
    _grips[i]->raise();
  }
}

void DesktopMainLayout::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_upgradeChecked) return;
  _upgradeChecked = true;
  upgrade::AppUpgrade& check = upgrade::AppUpgrade::instance();
  // Only where an offer can be shown (the application's main window).
  if (check.canShowOffers()) async::spawn(check.checkAndHandleUpgrade(this));
}

void DesktopMainLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeGrips();
}

void DesktopMainLayout::paintEvent(QPaintEvent*) {
  const theme::DesktopLayoutStyle& s = theme::desktopLayoutStyle();
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
  p.setPen(Qt::NoPen);
  const QColor border = QColor::fromRgba(s.borderColor);
  const int b = s.borderWidth;
  p.fillRect(QRect(0, 0, width(), b), border);
  p.fillRect(QRect(0, height() - b, width(), b), border);
  p.fillRect(QRect(0, 0, b, height()), border);
  p.fillRect(QRect(width() - b, 0, b, height()), border);
}

}  // namespace qorvi::module::main
