// The toast of a failed request: its message and, below it in small type,
// the code and the path, so a user can quote them to support. Sizes and
// colours come from the theme's networkToast style.
#pragma once

#include "app/widgets/loading/loading_controller.h"

#include <QWidget>

namespace qorvi::ui {

class ToastText;

class NetworkToast final : public QWidget {
  Q_OBJECT

public:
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
