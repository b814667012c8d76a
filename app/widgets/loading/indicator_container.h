// The box of the loading overlay: an indicator (spinner or icon), a status
// text, or both, on the palette's `maskBackground` with curved corners (sizes
// from the theme's loading style).
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::ui {

class ToastText;

class IndicatorContainer final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxLines = 3;

  // Takes `indicator` as its child. With neither an indicator nor a status it
  // is empty and shows nothing.
  IndicatorContainer(QWidget* indicator, std::optional<QString> status, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* indicator() const { return _indicator; }
  // The status as shown (its last punctuation mark taken off); null without one.
  [[nodiscard]] ToastText* statusText() const { return _status; }

  [[nodiscard]] QSize sizeHint() const override { return _size; }
  [[nodiscard]] QSize minimumSizeHint() const override { return _size; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void place();

  QWidget* _indicator;
  ToastText* _status = nullptr;
  QSize _size;
};

}  // namespace qorvi::ui
