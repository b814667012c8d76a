// The process's application object. Exceptions must not unwind through Qt's
// event loop: the one that escapes an event handler is caught here and handed
// to App's error guard.
#pragma once

#include <QApplication>

namespace qorvi::launcher {

class QorviApplication final : public QApplication {
  Q_OBJECT

public:
  QorviApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qorvi::launcher
