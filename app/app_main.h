// The main window's root component. Until the desktop shell arrives it holds
// the title strip (drag to move, close to hide) above an empty page.
#pragma once

#include <QWidget>

namespace qorvi {

class AppMain final : public QWidget {
  Q_OBJECT

public:
  explicit AppMain(QWidget* parent = nullptr);
};

}  // namespace qorvi
