// The zoom buttons over a candle chart: a 24-high row across the chart whose
// right end is a 90-wide block of three glyph buttons (recovery, zoom out,
// zoom in). A button acts on press, not on release. Only the block takes the
// pointer; the rest of the row lets it through to the chart.
#pragma once

#include "app/widgets/controls/redirodoro_glyph.h"

#include <QColor>
#include <QWidget>
#include <functional>

namespace qorvi::kline {

enum class MainHeaderEvent { zoomIn, zoomOut, recovery };

struct KLineScaleButtonsStyle {
  static constexpr int kHeaderHeight = 24;
  static constexpr int kBlockWidth = 90;
  static constexpr int kGlyphSize = 16;
  static constexpr int kRightMargin = 11;
  // The hover highlight behind a glyph.
  static constexpr int kHoverSize = 14;
  static constexpr int kHoverRadius = 7;
  static constexpr char32_t kRecoveryGlyph = ui::redirodoro::zoomRecover;
  static constexpr char32_t kZoomOutGlyph = ui::redirodoro::zoomOut;
  static constexpr char32_t kZoomInGlyph = ui::redirodoro::zoomIn;
};

class KLineScaleButtons final : public QWidget {
  Q_OBJECT

public:
  KLineScaleButtons(QColor buttonColor, QColor backgroundColor, std::function<void(MainHeaderEvent)> onEvent,
                    QWidget* parent = nullptr);

  void setColors(QColor buttonColor, QColor backgroundColor);
  // The button of an event, for tests and probes.
  [[nodiscard]] QWidget* button(MainHeaderEvent event) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor _buttonColor;
  QColor _backgroundColor;
  std::function<void(MainHeaderEvent)> _onEvent;
  QWidget* _buttons[3] = {};
};

class MainHeader final : public QWidget {
  Q_OBJECT

public:
  MainHeader(QColor buttonColor, QColor backgroundColor, std::function<void(MainHeaderEvent)> onEvent,
             QWidget* parent = nullptr);

  void setColors(QColor buttonColor, QColor backgroundColor);
  [[nodiscard]] KLineScaleButtons* buttons() const { return _buttons; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  KLineScaleButtons* _buttons;
};

}  // namespace qorvi::kline
