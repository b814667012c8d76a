#include "app/module/utils/tables/system_notice/system_notice_page.h"

#include "app/core/window/window_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_view_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module {

namespace {

const theme::SystemNoticeStyle& noticeStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().systemNotice;
}

// The text as lines: every line break of the notice starts a line.
QString withLineSeparators(QString text) {
  text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  text.replace(u'\n', QChar::LineSeparator);
  text.replace(u'\r', QChar::LineSeparator);
  return text;
}

// Lays `layout` out at `width`; answers the lines' total height.
qreal layOut(QTextLayout& layout, qreal width, qreal lineHeight) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // The glyphs sit in the middle of their taller line box.
    line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
    y += lineHeight;
  }
  layout.endLayout();
  return std::max(y, lineHeight);
}

}  // namespace

// --- SystemNoticeText

SystemNoticeText::SystemNoticeText(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("systemNoticeText"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QFont SystemNoticeText::textFont() const {
  QFont f = font();
  f.setPixelSize(noticeStyle(this).textPixelSize);
  return f;
}

void SystemNoticeText::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  setAccessibleDescription(text);
  updateGeometry();
  update();
}

int SystemNoticeText::heightForWidth(int width) const {
  QTextLayout layout(withLineSeparators(_text), textFont());
  return static_cast<int>(std::ceil(layOut(layout, width, noticeStyle(this).textPixelSize * noticeStyle(this).lineHeight)));
}

QSize SystemNoticeText::sizeHint() const {
  const theme::SystemNoticeStyle& s = noticeStyle(this);
  const int width = s.width - 2 * s.sideMargin;
  return {width, heightForWidth(width)};
}

void SystemNoticeText::paintEvent(QPaintEvent*) {
  const theme::SystemNoticeStyle& s = noticeStyle(this);
  QTextLayout layout(withLineSeparators(_text), textFont());
  layOut(layout, width(), s.textPixelSize * s.lineHeight);
  QPainter p(this);
  p.setPen(s.textFg);
  layout.draw(&p, QPointF(0, 0));
}

// --- SystemNoticeButton

SystemNoticeButton::SystemNoticeButton(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("systemNoticeButton"));
  setAccessibleName(text());
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  const theme::SystemNoticeStyle& s = noticeStyle(this);
  setFixedSize(s.buttonWidth, s.buttonHeight);
}

QSize SystemNoticeButton::sizeHint() const {
  const theme::SystemNoticeStyle& s = noticeStyle(this);
  return {s.buttonWidth, s.buttonHeight};
}

void SystemNoticeButton::paintEvent(QPaintEvent*) {
  const theme::SystemNoticeStyle& s = noticeStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill = s.buttonBg;
  if (_hovered) fill.setAlphaF(fill.alphaF() * s.buttonHoverOpacity);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()), s.buttonRadius, s.buttonRadius);
  p.fillPath(box, fill);
  QFont f = font();
  f.setPixelSize(s.buttonTextPixelSize);
  p.setFont(f);
  p.setPen(s.buttonFg);
  p.drawText(rect(), Qt::AlignCenter, text());
}

void SystemNoticeButton::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void SystemNoticeButton::leaveEvent(QEvent*) {
  _hovered = false;
  update();
}

void SystemNoticeButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

void SystemNoticeButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (_onTap) _onTap();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

// --- SystemNoticePage

SystemNoticePage::SystemNoticePage(SystemNoticeViewModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SystemNoticePage"));
  const theme::SystemNoticeStyle& s = noticeStyle(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s.sideMargin, s.topMargin, s.sideMargin, s.buttonGap);
  column->setSpacing(s.buttonGap);

  _text = new SystemNoticeText;
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("systemNoticeScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->viewport()->setAutoFillBackground(false);
  _scroll->setWidget(_text);
  column->addWidget(_scroll, 1);

  _button = new SystemNoticeButton([] { async::spawn(window::WindowManager::closeCurrentWindow()); });
  column->addWidget(_button, 0, Qt::AlignRight);
  rebuild(model);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
}

void SystemNoticePage::rebuild(SystemNoticeViewModel& model) { _text->setText(model.content()); }

void SystemNoticePage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module
