// The statements' kind filter and its panel: three chips (all, daily,
// monthly) over "重置" and "确定"; a choice applies only on "确定". The month
// band of the statement lists.
#pragma once

#include "app/widgets/group_list/group_list_item.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class ButtonGroup;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::module::function {

// Sent as "stmtType": "all", "daily", "monthly".
enum class StatementFilterStatus { all, day, month };

inline constexpr StatementFilterStatus kStatementFilterStatuses[] = {
    StatementFilterStatus::all, StatementFilterStatus::day, StatementFilterStatus::month};

[[nodiscard]] QString wireValue(StatementFilterStatus type);
// "StatementFilterStatus.all" …: the value of a filter chip.
[[nodiscard]] QString textForm(StatementFilterStatus type);
// "all", "day", "month".
[[nodiscard]] QString statusName(StatementFilterStatus type);

// The kind panel: three choices, applied only by "确定".
class StatusFilter final : public QWidget {
  Q_OBJECT

public:
  using OnChanged = std::function<void(StatementFilterStatus type, const QString& title)>;

  StatusFilter(StatementFilterStatus type, OnChanged onChanged, QWidget* parent = nullptr);

  [[nodiscard]] StatementFilterStatus type() const { return _type; }
  [[nodiscard]] ui::ButtonGroup* group() const { return _group; }
  [[nodiscard]] ui::QORVButton* resetButton() const { return _reset; }
  [[nodiscard]] ui::QORVButton* confirmButton() const { return _confirm; }
  void choose(StatementFilterStatus type);
  void reset();
  void confirm();

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] QStringList titles() const;
  void place();

  StatementFilterStatus _type;
  OnChanged _onChanged;
  ui::ButtonGroup* _group;
  ui::QORVButton* _reset;
  ui::QORVButton* _confirm;
};

// A month's band (36 high) in the page background colour.
[[nodiscard]] ui::GroupListItemPtr statementMonthHeader(const QString& month);

}  // namespace qorvi::module::function
