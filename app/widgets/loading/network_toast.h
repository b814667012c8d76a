// The toast of a failed request: its message and, below it in small type,
// the code and the path, so a user can quote them to support.
#pragma once

#include "app/widgets/loading/loading_controller.h"

#include <QWidget>

namespace qorvi::ui {

class ToastText;

class NetworkToast final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHorizontalPadding = 24;
  static constexpr int kVerticalPadding = 12;
  static constexpr int kMinWidth = 120;
  static constexpr int kMaxWidth = 272;
  static constexpr qreal kRadius = 4;
  static constexpr int kGap = 6;
  static constexpr int kDetailPixelSize = 10;

  explicit NetworkToast(const NetworkToastData& data, QWidget* parent = nullptr);

  // "<code> <path> ", the code left out when absent or "null".
  [[nodiscard]] static QString detailText(const NetworkToastData& data);

  [[nodiscard]] ToastText* messageText() const { return _message; }
  [[nodiscard]] ToastText* detail() const { return _detail; }
  [[nodiscard]] QSize sizeHint() const override { return _size; }
  [[nodiscard]] QSize minimumSizeHint() const override { return _size; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ToastText* _message;
  ToastText* _detail;
  QSize _size;
};

}  // namespace qorvi::ui
