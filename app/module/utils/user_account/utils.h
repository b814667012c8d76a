// Dialogs with a sliding entrance, for the account screens' sheets and
// panels. Each shows a general dialog (no barrier label) and yields what the
// dialog is closed with.
#pragma once

#include "app/widgets/dialog/show_dialog.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>
#include <chrono>

namespace qorvi::module {

inline constexpr std::chrono::milliseconds kSlideDuration{250};

// Fills the dialog's route and slides its content in from a fraction of the
// route's size to its place (centred at its preferred size) in 250 ms, at an
// even pace. A click beside the content closes the dialog only when it is
// dismissible.
class SlideTransition final : public QWidget {
  Q_OBJECT

public:
  // `from`: where the content starts, in fractions of the route's width and
  // height ((0, 1): one full height below its place).
  SlideTransition(QPointF from, bool dismissible, QWidget* parent = nullptr);
  ~SlideTransition() override;

  // The slid content; owned from here on.
  void setContent(QWidget* content);
  [[nodiscard]] QWidget* content() const { return _content; }
  // 0 … 1 of the entrance.
  [[nodiscard]] double progress() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void place();

  QWidget* _content = nullptr;
  QPointF _from;
  bool _dismissible;
  bool _pressedOutside = false;
  struct Motion;
  std::unique_ptr<Motion> _motion;
};

// On the nearest navigator (not the root one); a tap outside does not close
// it; slides up from one full height below.
QCoro::Task<QVariant> showDialogSlideFrom(const QWidget* context, ui::DialogBuilder builder);
// The same entrance and barrier on the window's root navigator.
QCoro::Task<QVariant> showDialogSlideFromBottom(const QWidget* context, ui::DialogBuilder builder);
// On the root navigator, closed by a tap outside; slides in sideways from
// one full width to the right (`fromRight`) or to the left.
QCoro::Task<QVariant> showDialogSlideFromRotate(const QWidget* context, ui::DialogBuilder builder, bool fromRight);

}  // namespace qorvi::module
