// A developer page that runs links and route paths typed by hand: four fields
// (a web address, a path, a page link, an action link), each with a "跳转"
// button, then "回退", "回到首页" and "Test Invoke". What came back is shown
// under the buttons; a failure is shown there and still goes to the error guard.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qorvi::module::example {

class ControllerTestPage final : public QWidget {
  Q_OBJECT

public:
  enum class Field { webLink, path, pageLink, actionLink };

  explicit ControllerTestPage(QWidget* parent = nullptr);

  // A text with a scheme goes to the controller's link, anything else to run.
  void run(const QString& text);
  [[nodiscard]] QString outcome() const;
  [[nodiscard]] QLineEdit* field(Field which) const;
  [[nodiscard]] QPushButton* jumpButton(Field which) const;

  static constexpr auto kInvokeLink = "qorv://invoke/example/test_invoke?arg1=aaaaaaaaaaaaaaa";

private:
  void addField(Field which, const QString& label, const QString& text);
  void go(const QString& text, bool isLink);

  QWidget* _body = nullptr;

  QLineEdit* _fields[4] = {};
  QPushButton* _jumps[4] = {};
  QLabel* _outcome = nullptr;
};

}  // namespace qorvi::module::example
