// Tick one or more custom groups: the groups the main window holds, through
// the dialog's filter, in a column (at most five) or a scrolling box. Confirm
// answers the ticked groups in the order they were ticked; with none ticked
// it tells the user and stays open.
#pragma once

#include "app/module/utils/watchlist/models/watchlist_models.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::watchlist {

// The rows of the dialog, painted: check box, name and "(count)".
class SelectGroupList final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kRowHeight = 36;
  static constexpr int kCheckBoxSize = 14;
  static constexpr int kCheckGap = 11;
  static constexpr int kMaxColumnRows = 5;
  static constexpr QSize kScrollBox{360, 198};
  static constexpr int kBottomMargin = 24;

  explicit SelectGroupList(QWidget* parent = nullptr);

  void setGroups(std::vector<WatchlistGroup> groups);
  [[nodiscard]] const std::vector<WatchlistGroup>& groups() const { return _groups; }
  // In the order ticked.
  [[nodiscard]] const std::vector<WatchlistGroup>& ticked() const { return _ticked; }
  void toggle(int row);
  [[nodiscard]] int rowAt(const QPoint& pos) const;
  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  void changed();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  std::vector<WatchlistGroup> _groups;
  std::vector<WatchlistGroup> _ticked;
  int _hovered = -1;
};

class SelectGroupDialog final {
public:
  SelectGroupDialog() = delete;
  using Filter = std::function<bool(const WatchlistGroup&)>;

  // The ticked groups, or none when the dialog was closed or cancelled.
  static QCoro::Task<std::optional<std::vector<WatchlistGroup>>> show(QWidget* context, QString title, Filter filter);

  // The dialog's content for `groups` (already filtered): the list, or the list
  // inside its scrolling box when more than five.
  [[nodiscard]] static QWidget* buildContent(SelectGroupList* list);

  // Tests answer in place of the user: given the offered groups, what is ticked
  // (none: cancelled).
  using TestAnswer = std::function<std::optional<std::vector<WatchlistGroup>>(const std::vector<WatchlistGroup>&)>;
  static void setAnswerForTesting(TestAnswer answer);
  // The custom groups of `groups` that pass `filter`.
  [[nodiscard]] static std::vector<WatchlistGroup> offered(const std::vector<WatchlistGroup>& groups, const Filter& filter);
};

// Removal from one custom group: confirm answers false (this group only).
class WatchlistAssetRemoveDialog final {
public:
  WatchlistAssetRemoveDialog() = delete;
  // The answer (false on confirm), or none when dismissed.
  static QCoro::Task<std::optional<bool>> show(QWidget* context);
};

// The house question dialog of the removal from all groups and of a group's
// deletion; `confirm` runs on confirm and gives the dialog's answer.
struct ConfirmDialogOptions {
  QString title;
  QString content;
  std::function<QCoro::Task<bool>()> confirm;
};
QCoro::Task<std::optional<bool>> showWatchlistConfirmDialog(QWidget* context, ConfirmDialogOptions options);

// Tests answer the question dialogs: the title shown gives the answer
// (none: dismissed); the confirm step still runs when the answer is true.
using ConfirmTestAnswer = std::function<std::optional<bool>(const QString& title)>;
void setConfirmAnswerForTesting(ConfirmTestAnswer answer);

}  // namespace qorvi::module::watchlist
