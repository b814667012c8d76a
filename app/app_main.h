// The main window's root component: the window's navigator on the global
// navigator key, with the controller's route factory and observers, the
// landscape and page-permission observers, and the home page ("/") built by
// the controller's main route, all inside the window's overlay host (popovers,
// toasts, loading box) and its hot-key scope. It offers the window's dynamic
// security names to everything below it.
#pragma once

#include <QWidget>

namespace qorvi {

class AppMain final : public QWidget {
  Q_OBJECT

public:
  explicit AppMain(QWidget* parent = nullptr);
};

}  // namespace qorvi
