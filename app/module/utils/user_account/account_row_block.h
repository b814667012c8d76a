// The rounded block on the content background that holds the account
// management rows (the management page's and the settings window's).
#pragma once

#include <QWidget>

namespace qorvi::module {

class AccountRowBlock final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kRadius = 8;

  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qorvi::module
