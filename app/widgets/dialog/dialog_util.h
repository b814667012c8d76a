// Ready-made dialogs: the confirmation of a deletion or other act, and the two
// of the card workspace (close a changed tab; save a layout under a name).
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace qorvi::ui {

class DialogUtil final {
public:
  DialogUtil() = delete;

  // "取消" and "确认" under a question; Enter confirms at once, Tab then Enter
  // cancels. Yields true after Confirm (then runs `onConfirm`), false after
  // Cancel and also when closed by Escape or the close button.
  static QCoro::Task<bool> showConfirmDialog(QWidget* context, const QString& message,
                                             std::function<void()> onConfirm);

  // "不保存" (then `onGiveUp`) or "保存" (then `onSave`) for a changed tab.
  // Escape and the close button call neither and yield false.
  static QCoro::Task<bool> showCloseTabDialog(QWidget* context, const QString& message, std::function<void()> onGiveUp,
                                              std::function<void()> onSave);

  // Asks for a name in the tip dialog; a confirmed name reaches `onConfirm`
  // trimmed, a name of spaces only is refused with "别名不能为纯空格".
  static void showSaveAsTemplateDialog(QWidget* context, const QString& headerText,
                                       std::function<QString(QWidget* context)> titleOf,
                                       std::function<void(const QString& name)> onConfirm,
                                       const QString& initialContent = {});
  // The same, yielding when the dialog has closed (for callers that wait).
  static QCoro::Task<void> saveAsTemplate(QWidget* context, QString headerText,
                                          std::function<QString(QWidget* context)> titleOf,
                                          std::function<void(const QString& name)> onConfirm,
                                          QString initialContent = {});
};

}  // namespace qorvi::ui
