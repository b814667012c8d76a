// The house modal dialog: a header bar with the close button, an optional
// type icon, title and body that scroll when the box reaches its maximum
// height, and a right-aligned row of action buttons (the built-in Cancel
// first). Callers show it with showDialog and close it from their actions by
// popping the dialog with a result; it closes itself through its Cancel, its
// close button and Escape. The box takes the keyboard after its first frame;
// Tab walks the actions by their order and Enter presses the focused one.
// Sizes come from the theme's dialog style.
#pragma once

#include "app/widgets/dialog/dialog_types.h"
#include "app_theme/text_style.h"

#include <QMarginsF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;
class QScrollArea;

namespace qorvi::theme {
struct DialogStyle;
}

namespace qorvi::ui {

class FocusScopeWidget;
class MacosCloseButton;
class QORVDialogAction;

struct QORVDialogOptions {
  // The buttons, normally QORVDialogActions, shown in this order; the dialog
  // takes them over.
  std::vector<QWidget*> actions;
  std::optional<QString> content;
  // Merged over the body text style.
  std::optional<theme::TextStyle> contentStyle;
  // Replaces `content`; taken over.
  QWidget* contentChild = nullptr;
  // Replaces `title`; taken over.
  QWidget* titleChild = nullptr;
  std::optional<QString> title;
  // Unset counts as true: the built-in Cancel comes first.
  std::optional<bool> showCancel;
  // After the dialog closed itself (Cancel, close button, Escape).
  std::function<void()> onClose;
  // Empty space below the box; lifts it above the centre by half of it.
  qreal bottomMargin = 100;
  std::optional<qreal> contentMinHeight;
  qreal width = 400;
  // Unset: 12 left and right, 16 below.
  std::optional<QMarginsF> contentPadding;
  DialogActionType type = DialogActionType::none;
  // The close button, and Escape closing the dialog.
  bool showClose = true;
  // Unset: 12 left and right, 16 below.
  std::optional<QMarginsF> titlePadding;
  // Unset: "提示".
  std::optional<QString> headerText;
};

class QORVDialog final : public QWidget {
  Q_OBJECT

public:
  explicit QORVDialog(QORVDialogOptions options, QWidget* parent = nullptr);
  ~QORVDialog() override;

  // Closes as the built-in controls do: pops the dialog without a result,
  // then runs onClose.
  void closeDialog();

  // The box (header, body, actions) within this widget, which also holds its
  // shadow and the space below it.
  [[nodiscard]] QRect boxRect() const { return _boxRect; }
  [[nodiscard]] QWidget* box() const { return _box; }
  [[nodiscard]] QWidget* header() const { return _header; }
  [[nodiscard]] QScrollArea* body() const { return _scroll; }
  [[nodiscard]] QWidget* actionRow() const { return _actionRow; }
  // The built-in Cancel; null when not shown.
  [[nodiscard]] QORVDialogAction* cancelAction() const { return _cancel; }
  [[nodiscard]] MacosCloseButton* closeButton() const { return _closeButton; }
  [[nodiscard]] QWidget* titleWidget() const { return _title; }
  [[nodiscard]] QWidget* contentWidget() const { return _content; }
  [[nodiscard]] QWidget* iconWidget() const { return _icon; }
  [[nodiscard]] FocusScopeWidget* focusScope() const { return _scope; }
  [[nodiscard]] const QORVDialogOptions& options() const { return _options; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Geometry {
    QSize widget;
    QRect box;
  };
  [[nodiscard]] Geometry geometryFor(QSize available) const;
  [[nodiscard]] int naturalBoxHeight(int boxWidth) const;
  [[nodiscard]] QSize availableSize() const;
  [[nodiscard]] const theme::DialogStyle& dialogStyle() const;
  void buildBody(QWidget* body);
  void buildActions();
  bool handleKey(QKeyEvent* event);

  QORVDialogOptions _options;
  FocusScopeWidget* _scope = nullptr;
  QWidget* _box = nullptr;
  QWidget* _header = nullptr;
  QScrollArea* _scroll = nullptr;
  QWidget* _bodyWidget = nullptr;
  QWidget* _actionRow = nullptr;
  QORVDialogAction* _cancel = nullptr;
  MacosCloseButton* _closeButton = nullptr;
  QWidget* _title = nullptr;
  QWidget* _content = nullptr;
  QWidget* _icon = nullptr;
  QRect _boxRect;
  bool _closing = false;
};

}  // namespace qorvi::ui
