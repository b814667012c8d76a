#include "app/core/window/sub_window_app_bar.h"

#include "app_theme/icon_glyph.h"
#include "navigator/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::window {

namespace {

constexpr int kInset = 12;
constexpr int kGlyphGap = 2;
constexpr int kTextPixels = 14;

// The back arrow of the icon font (a drawn arrow where the font lacks it).
class BackGlyph final : public QWidget {
public:
  explicit BackGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(kTextPixels, kTextPixels); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    theme::paintIconGlyph(p, QRectF(rect()), SubWindowAppBar::kBackGlyph, kTextPixels, palette().color(QPalette::WindowText));
  }
};

// The tappable back control: glyph, gap, "返回".
class BackControl final : public QWidget {
public:
  BackControl(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("subWindowBack"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGlyphGap);
    auto* glyph = new BackGlyph(this);
    auto* text = new QLabel(QStringLiteral("返回"), this);
    QFont textFont = text->font();
    textFont.setPixelSize(kTextPixels);
    text->setFont(textFont);
    row->addWidget(glyph);
    row->addWidget(text);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      _onTap();
    }
  }

private:
  std::function<void()> _onTap;
};

}  // namespace

SubWindowAppBar::SubWindowAppBar(QString title, bool showBack, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _onBack(std::move(onBack)) {
  setObjectName(QStringLiteral("SubWindowAppBar"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kInset, 0, 0, 0);
  row->setSpacing(0);
  if (showBack) {
    row->addWidget(new BackControl(
        [this] {
          if (_onBack) {
            _onBack();
            return;
          }
          navigator::Navigator* stack = navigator::Navigator::of(this);
          if (stack != nullptr && stack->canPop()) {
            stack->pop();
          }
        },
        this));
  }
  row->addStretch(1);
}

QSize SubWindowAppBar::sizeHint() const { return QSize(QWidget::sizeHint().width(), kHeight); }

void SubWindowAppBar::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // A half-pixel bottom border in the divider colour.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::Mid), 0.5));
  painter.drawLine(QPointF(0, height() - 0.25), QPointF(width(), height() - 0.25));
}

}  // namespace qorvi::window
