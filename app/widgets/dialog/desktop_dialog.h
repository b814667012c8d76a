// A whole page (login, trade, exchange rates, order lists) in a titled,
// fixed-size frame over the window: a title bar when there is a title, the
// page under it and a close mark at the top right (sizes from the theme's
// desktopDialog style). The page finds its frame through DesktopDialogControl
// to close it.
#pragma once

#include "app/widgets/common/themed_color.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace qorvi::ui {

struct DesktopDialogOptions {
  bool showCloseIcon = true;
  // Unset: the palette's `tertiaryText`.
  ThemedColor closeIconColor;
};

class DesktopDialog final : public QWidget {
  Q_OBJECT

public:
  // Takes `child` (the page) over.
  DesktopDialog(QWidget* child, QString title, qreal width, qreal height, DesktopDialogOptions options = {},
                QWidget* parent = nullptr);

  // Shows the page in a dialog over the window's root navigator, without a
  // transition, and yields what it is popped with (false from the close mark
  // and Escape, nothing from a click outside the frame). Mind the order: the
  // height comes before the width.
  static QCoro::Task<QVariant> show(QWidget* context, QWidget* child, const QString& title, qreal height, qreal width,
                                    DesktopDialogOptions options = {});

  [[nodiscard]] QWidget* page() const { return _page; }
  [[nodiscard]] QWidget* titleBar() const { return _titleBar; }
  // The close target; it shows nothing and takes no click without the icon.
  [[nodiscard]] QWidget* closeTarget() const { return _close; }
  [[nodiscard]] const DesktopDialogOptions& options() const { return _options; }

  // Pops this dialog's route with `result`.
  void pop(QVariant result = {});

  [[nodiscard]] QSize sizeHint() const override { return _size; }
  [[nodiscard]] QSize minimumSizeHint() const override { return _size; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QSize _size;
  QString _title;
  DesktopDialogOptions _options;
  QWidget* _scope = nullptr;
  QWidget* _page = nullptr;
  QWidget* _titleBar = nullptr;
  QWidget* _close = nullptr;
};

// What a page inside a DesktopDialog holds of it.
class DesktopDialogControl final {
public:
  // The nearest DesktopDialog above `widget`, if any.
  [[nodiscard]] static std::optional<DesktopDialogControl> of(const QWidget* widget);

  [[nodiscard]] DesktopDialog* dialog() const { return _dialog; }
  // Pops the dialog without a result.
  void pop() const;

private:
  explicit DesktopDialogControl(DesktopDialog* dialog) : _dialog(dialog) {}
  QPointer<DesktopDialog> _dialog;
};

}  // namespace qorvi::ui
