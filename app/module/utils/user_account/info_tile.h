// One information row of the personal pages (personal information, developer
// options): the title on the left, an optional value on the right, cut with
// an ellipsis, a right-pointing arrow unless hidden and a thin divider under
// it unless turned off. A click less than 300 ms after the last accepted one
// is dropped; Enter and Space press a focused row.
#pragma once

#include "app/core/utils/throttle.h"
#include "clock/clock.h"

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
  void setValue(std::optional<QString> value);
  // A press as the mouse gives it, throttled as the mouse's are.
  void press();

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  Options _options;
  core::Throttle _throttle;
  bool _hovered = false;
};

}  // namespace qorvi::module
