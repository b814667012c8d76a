// A text button of the watchlist editors: the bottom bar's right-aligned text
// (15 px) or the asset pane's boxed button (100 × 32, 1 px border, radius 4).
// A disabled button ignores clicks.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::module::watchlist {

class ManageActionButton final : public QWidget {
  Q_OBJECT

public:
  enum class Look { barText, boxed, checkAll };

  ManageActionButton(QString key, QString text, Look look, QWidget* parent = nullptr);

  void setEnabledAction(bool enabled, std::function<void()> action);
  // Primary-coloured text while enabled (the bar's remove button).
  void setPrimary(bool primary) { _primary = primary, update(); }
  // The check box of the select-all control.
  void setChecked(bool checked) { _checked = checked, update(); }
  [[nodiscard]] bool isChecked() const { return _checked; }
  [[nodiscard]] bool isActionEnabled() const { return _enabled; }
  [[nodiscard]] QString text() const { return _text; }
  void click();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  QString _text;
  Look _look;
  bool _enabled = true;
  bool _primary = false;
  bool _checked = false;
  bool _hovered = false;
  std::function<void()> _action;
};

// Paints the 14 px check box of the editors' rows and headers.
void paintManageCheckBox(class QPainter& painter, const QRectF& box, bool checked, const QWidget* context);

}  // namespace qorvi::module::watchlist
