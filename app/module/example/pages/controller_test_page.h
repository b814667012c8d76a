// A developer page that carries out a link or pushes a path typed by hand and
// shows what came back (the page's result, or the failure).
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace qorvi::module::example {

class ControllerTestPage final : public QWidget {
  Q_OBJECT

public:
  explicit ControllerTestPage(QWidget* parent = nullptr);

  // A link ("qorv://push/example/test_controller", "https://…") or a path
  // ("example/test_controller").
  void run(const QString& text);
  [[nodiscard]] QString outcome() const;

private:
  QLineEdit* _input;
  QLabel* _outcome;
};

}  // namespace qorvi::module::example
