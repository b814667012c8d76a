// The success dialog after a log-off, in the main window: the success
// picture, "已成功注销注册户", the advice to call the account manager or the
// hotlines (the deployment's Hong Kong and mainland numbers, each a "tel:"
// link) and "我知道了", which closes the dialog and has the main window sign
// out locally and return to the login layout. Its dialog has no close mark,
// so Escape does nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace qorvi::ui {
class QORVButton;
}

namespace qorvi::module::user_account {

class LogoutUserSuccPage final : public QWidget {
  Q_OBJECT

public:
  // The dialog's size, width first.
  static constexpr QSize kDialogSize{344, 300};

  // `onDone` runs after the dialog closed (unset: the window method
  // "unRegisterLocalAndBackToLogin" to the main window).
  explicit LogoutUserSuccPage(QWidget* parent = nullptr, std::function<void()> onDone = {});

  [[nodiscard]] ui::QORVButton* doneButton() const { return _done; }
  [[nodiscard]] QLabel* hongKongRow() const { return _hongKong; }
  [[nodiscard]] QLabel* mainlandRow() const { return _mainland; }
  [[nodiscard]] QStringList texts() const;
  // What a click on a row opens: "tel:" and the number's digits ("+" kept).
  [[nodiscard]] static QString telLink(const QString& number);

  // "我知道了".
  void done();

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void applyTheme();

  std::function<void()> _onDone;
  QLabel* _title = nullptr;
  QList<QLabel*> _lines;
  QLabel* _hongKong = nullptr;
  QLabel* _mainland = nullptr;
  ui::QORVButton* _done = nullptr;
  QString _hongKongNumber;
  QString _mainlandNumber;
  bool _closing = false;
};

}  // namespace qorvi::module::user_account
