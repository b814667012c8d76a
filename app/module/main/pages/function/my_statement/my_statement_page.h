// The statements' window (kind "myStatement"): a 40-high header with the
// kind and date items, the statements grouped by month under pinned month
// bands, the kind panel over a veil and the date-range sheet. A tap on a
// statement saves its PDF, which the main window downloads.
#pragma once

#include "app/core/window/window_info.h"
#include "app/module/main/pages/function/my_statement/my_statement_view_model.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class GroupTableView;
}

namespace qorvi::module::function {
class RecordFilterDropDown;
class RecordFilterStrip;
}  // namespace qorvi::module::function

namespace qorvi::module::main {

class MyStatementPage final : public QWidget {
  Q_OBJECT

public:
  explicit MyStatementPage(MyStatementViewModel& model, QWidget* parent = nullptr);

  void rebuild();

  void tapHeaderItem(int index);
  void closePanel();
  void applyKind(StatementFilterStatus type, const QString& title);
  void applyDates(const QString& dateTitle, const QString& start, const QString& end);
  // Saves the statement's PDF where the user says.
  QCoro::Task<void> download(providers::Statements statement);

  [[nodiscard]] bool isItemOpen(int index) const;
  [[nodiscard]] bool isItemHighlighted(int index) const;
  [[nodiscard]] function::RecordFilterStrip* strip() const { return _strip; }
  [[nodiscard]] function::RecordFilterDropDown* dropDown() const { return _dropDown; }
  [[nodiscard]] ui::GroupTableView* list() const { return _list; }

private:
  void refreshHeader();
  void reload();

  MyStatementViewModel& _model;
  int _shownPanel = -1;
  function::RecordFilterStrip* _strip = nullptr;
  function::RecordFilterDropDown* _dropDown = nullptr;
  ui::GroupTableView* _list = nullptr;
};

// Makes the view model, runs its initState once and rebuilds the page each
// time it notifies.
class MyStatementContainer final : public QWidget {
  Q_OBJECT

public:
  explicit MyStatementContainer(QWidget* parent = nullptr);

  [[nodiscard]] MyStatementPage* page() const { return _page; }
  [[nodiscard]] MyStatementViewModel& model() const;

private:
  QPointer<MyStatementPage> _page;
  QWidget* _builder = nullptr;
};

class MyStatementWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  inline static const QString kType = QStringLiteral("myStatement");

  using window::WindowInfo::WindowInfo;

  [[nodiscard]] QString type() const override { return kType; }
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;
  // The trading account, for the window's screens.
  void provide(state::ProviderScope& scope) override;
};

// The arguments are not read.
[[nodiscard]] std::shared_ptr<window::WindowInfo> myStatementWindowInfoCreator(const Json& arguments);

}  // namespace qorvi::module::main
