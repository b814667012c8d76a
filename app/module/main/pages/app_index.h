// The root page of the desktop main window. Until the desktop shell arrives it
// holds the title strip (drag to move, close to hide) above an empty page.
#pragma once

#include <QWidget>

namespace qorvi::module::main {

class AppIndex final : public QWidget {
  Q_OBJECT

public:
  explicit AppIndex(QWidget* parent = nullptr);
};

}  // namespace qorvi::module::main
