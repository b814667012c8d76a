// The text scale of a subtree. A window (or a test) may carry an ambient
// `TextScaler` for the widgets under it; the pixel sizes the house styles
// give are scaled by it. `FontSizeFitter` wraps a child and gives it the
// linear scaler of the ambient factor: a scaler above that grows small and
// large text unevenly is replaced by its even equivalent, so a block that
// shrinks its own texts to fit keeps their proportions.
#pragma once

#include <QFont>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

struct TextScaler {
  // The factor the scaler stands for (its value at 1 px).
  double factor = 1.0;
  // A scaler other than the linear one: pixel size in, pixel size out.
  std::function<double(double)> nonLinear;

  [[nodiscard]] double scale(double pixelSize) const { return nonLinear ? nonLinear(pixelSize) : pixelSize * factor; }
  // What `widget` reads: the nearest scaler at or above it, else the identity.
  [[nodiscard]] static TextScaler of(const QWidget* widget);
  // Carried by `widget`'s subtree from now on.
  static void setAmbient(QWidget* widget, TextScaler scaler);
  // `font` at `pixelSize` scaled for `widget`.
  [[nodiscard]] static QFont scaledFont(QFont font, double pixelSize, const QWidget* widget);
};

class FontSizeFitter final : public QWidget {
  Q_OBJECT

public:
  explicit FontSizeFitter(QWidget* child, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  // Takes the factor of the scaler above, as a linear scaler for the subtree
  // (on every move to another parent, and when the scaler above changes).
  void refresh();

protected:
  bool event(QEvent* event) override;

private:
  QWidget* _child;
};

}  // namespace qorvi::ui
