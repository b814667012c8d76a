// The window's screen adapter: the few sizes meant to follow the window's
// width (design width 1440 of a 1440 × 860 design) read their scale here.
// Sizes are otherwise logical pixels, which Qt maps to the screen itself.
// Offered at each window's root; readers rebuild on `changed`, which fires
// when the window's width changes.
#pragma once

#include "state/change_notifier.h"

#include <QPointer>
#include <QSize>

class QWidget;

namespace qorvi::core {

class ScreenAdapter final : public state::ChangeNotifier {
  Q_OBJECT

public:
  static constexpr QSize kDesignSize{1440, 860};

  // Follows the top-level window of `root` (the window it is in once shown).
  explicit ScreenAdapter(QWidget* root);

  // The window's width over the design width (1.0 before the window has a width).
  [[nodiscard]] double scaleWidth() const { return _scaleWidth; }
  [[nodiscard]] double scaleHeight() const { return _scaleHeight; }
  // A design width or a font size, scaled by the width.
  [[nodiscard]] double setWidth(double designWidth) const { return designWidth * _scaleWidth; }
  [[nodiscard]] double sp(double designFontSize) const { return designFontSize * _scaleWidth; }

  // The adapter offered at or above `widget`; null when none is.
  [[nodiscard]] static ScreenAdapter* of(const QWidget* widget);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void follow(QWidget* window);
  void measure();

  QPointer<QWidget> _root;
  QPointer<QWidget> _window;
  double _scaleWidth = 1.0;
  double _scaleHeight = 1.0;
};

}  // namespace qorvi::core
