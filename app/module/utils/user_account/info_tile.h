// One information row of the personal pages (personal information, mobile
// number, developer options): the title on the left, then an optional value
// (one line, right-aligned, cut with an ellipsis) or a widget in its place
// (the avatar), a right-pointing arrow unless hidden and a thin divider under
// the row unless turned off. A press less than 300 ms after the last accepted
// one is dropped; a click, or Enter or Space on a focused row, presses it.
#pragma once

#include "app/core/utils/throttle.h"
#include "clock/clock.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module {

class InfoTile final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString title;
    std::optional<QString> value;
    std::function<void()> onTap;
    bool hideArrow = false;
    bool showDivider = true;
  };

  explicit InfoTile(Options options, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] const Options& options() const { return _options; }
  void setTitle(const QString& title);
  void setValue(std::optional<QString> value);
  // A widget shown where the value goes, taken over (the previous one is
  // deleted); clicks on it press the row. Null removes it.
  void setTrailing(QWidget* trailing);
  [[nodiscard]] QWidget* trailing() const { return _trailing; }
  // The value as painted: cut to its room, empty when absent or when a
  // trailing widget takes its place.
  [[nodiscard]] QString paintedValue() const;
  // A press as the mouse gives it, throttled as the mouse's are.
  void press();

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  struct Geometry {
    QRectF title;
    QRectF value;
    QRectF arrow;
  };
  [[nodiscard]] Geometry geometry() const;
  void placeTrailing();

  Options _options;
  QPointer<QWidget> _trailing;
  core::Throttle _throttle;
  bool _hovered = false;
};

}  // namespace qorvi::module
