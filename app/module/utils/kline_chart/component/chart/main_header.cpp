#include "app/module/utils/kline_chart/component/chart/main_header.h"

#include "app/widgets/common/themed_color.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/mouse/mouse_region_background.h"
#include "app_theme/color_type.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace qorvi::kline {

namespace {

using Style = KLineScaleButtonsStyle;

// One glyph; fires on a primary press.
class ScaleGlyph final : public QWidget {
public:
  ScaleGlyph(char32_t glyph, const QColor* color, std::function<void()> onPress)
      : _glyph(glyph), _color(color), _onPress(std::move(onPress)) {
    setFixedSize(Style::kHoverSize, Style::kHoverSize);
    setAttribute(Qt::WA_NoSystemBackground);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    ui::paintRedirodoroGlyph(p, QRectF(rect()), _glyph, Style::kGlyphSize, *_color);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) {
      event->ignore();
      return;
    }
    event->accept();
    if (_onPress) _onPress();
  }
  // A fast second press is one more press, not a double click.
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

private:
  char32_t _glyph;
  const QColor* _color;
  std::function<void()> _onPress;
};

}  // namespace

KLineScaleButtons::KLineScaleButtons(QColor buttonColor, QColor backgroundColor,
                                     std::function<void(MainHeaderEvent)> onEvent, QWidget* parent)
    : QWidget(parent), _buttonColor(buttonColor), _backgroundColor(backgroundColor), _onEvent(std::move(onEvent)) {
  setFixedWidth(Style::kBlockWidth);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addStretch(1);
  const std::pair<char32_t, MainHeaderEvent> entries[] = {{Style::kRecoveryGlyph, MainHeaderEvent::recovery},
                                                          {Style::kZoomOutGlyph, MainHeaderEvent::zoomOut},
                                                          {Style::kZoomInGlyph, MainHeaderEvent::zoomIn}};
  for (int i = 0; i < 3; ++i) {
    const auto [glyph, event] = entries[i];
    auto* glyphWidget = new ScaleGlyph(glyph, &_buttonColor, [this, event] {
      if (_onEvent) _onEvent(event);
    });
    auto* hover = new ui::MouseRegionBackground(glyphWidget, ui::ThemedColor::fixed(Qt::transparent),
                                                ui::ThemedColor::named(theme::ColorType::hoverBackground),
                                                Style::kHoverRadius);
    hover->setFixedSize(Style::kHoverSize, Style::kHoverSize);
    _buttons[int(event)] = glyphWidget;
    // The glyph box is 16 wide: the 14-wide highlight sits in its middle.
    row->addSpacing((Style::kGlyphSize - Style::kHoverSize) / 2);
    row->addWidget(hover, 0, Qt::AlignVCenter);
    row->addSpacing((Style::kGlyphSize - Style::kHoverSize) / 2 + Style::kRightMargin);
  }
}

void KLineScaleButtons::setColors(QColor buttonColor, QColor backgroundColor) {
  _buttonColor = buttonColor;
  _backgroundColor = backgroundColor;
  update();
  for (QWidget* b : _buttons) {
    if (b) b->update();
  }
}

QWidget* KLineScaleButtons::button(MainHeaderEvent event) const { return _buttons[int(event)]; }

void KLineScaleButtons::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), _backgroundColor);
}

MainHeader::MainHeader(QColor buttonColor, QColor backgroundColor, std::function<void(MainHeaderEvent)> onEvent,
                       QWidget* parent)
    : QWidget(parent), _buttons(new KLineScaleButtons(buttonColor, backgroundColor, std::move(onEvent), this)) {
  setFixedHeight(Style::kHeaderHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addStretch(1);
  row->addWidget(_buttons);
}

void MainHeader::setColors(QColor buttonColor, QColor backgroundColor) {
  _buttons->setColors(buttonColor, backgroundColor);
}

void MainHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the button block takes the pointer; the empty filler passes it on.
  setMask(QRegion(width() - Style::kBlockWidth, 0, Style::kBlockWidth, height()));
}

}  // namespace qorvi::kline
