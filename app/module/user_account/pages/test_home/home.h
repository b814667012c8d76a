// The account test page ("/userAccount/test_home", a development route): the
// signed-in user and the bound trading accounts with their online state, and
// shortcuts for trying the user and account flows by hand. On the desktop the
// actions a phone reveals by dragging a row sideways sit at the row's end.
// Rebuilt whenever the user or the account list changes.
#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace qorvi::module::user_account {

class Home final : public QWidget {
  Q_OBJECT

public:
  // The account number "修改用户别名" hands the alias page.
  inline static const QString kSampleAccount = QStringLiteral("63000001");

  explicit Home(QWidget* parent = nullptr);

  // Each row's text, top to bottom (the rebuilt list).
  [[nodiscard]] QStringList rowTexts() const;
  // The action buttons of the row at `row`, by text.
  [[nodiscard]] QStringList actionsOf(int row) const;
  // Runs a row's tap, or one of its actions by text.
  void tapRow(int row);
  void runAction(int row, const QString& action);

private:
  struct Entry;
  void rebuild();

  QVBoxLayout* _list = nullptr;
  std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace qorvi::module::user_account
