// A raster picture that exists once per theme ("[theme]" in its path), shown
// at a fixed width or height with its own proportions, and swapped when the
// theme changes.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::ui {

class ThemedPicture final : public QWidget {
  Q_OBJECT

public:
  enum class Fit { width, height };

  ThemedPicture(QString path, Fit fit, int extent, QWidget* parent = nullptr);

  [[nodiscard]] const QString& path() const { return _path; }
  // The file behind the path under the current theme.
  [[nodiscard]] QString resolvedPath() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _path;
  Fit _fit;
  int _extent;
};

}  // namespace qorvi::ui
