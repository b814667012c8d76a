// What the main window shows when start-up stopped: "系统异常，请重试。" and a
// button "退出" that quits. It needs nothing the start-up makes, so it works
// whichever step failed.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::ui {
class QORVButton;
}

namespace qorvi::startup {

class FatalPage final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kQuitText = QStringLiteral("退出");

  // `onQuit` unset: the application exits.
  explicit FatalPage(std::function<void()> onQuit = {}, QWidget* parent = nullptr);

  [[nodiscard]] QString message() const { return _message; }
  [[nodiscard]] ui::QORVButton* quitButton() const { return _quit; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _message;
  ui::QORVButton* _quit = nullptr;
};

}  // namespace qorvi::startup
