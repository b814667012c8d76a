// One row of the personal information page: the title on the left, the value
// (one line, cut with an ellipsis) or a picture filling the rest, then the
// forward arrow unless hidden, and a hairline under the row unless turned off.
// A tap less than 300 ms after the last accepted one is ignored.
#pragma once

#include "app/core/utils/throttle.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::theme {
struct MineInfoStyle;
}

namespace qorvi::module::user_account {

[[nodiscard]] const theme::MineInfoStyle& mineInfoStyle(const QWidget* widget);

class InfoTile final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString title;
    QString value;
    std::function<void()> onTap;
    bool hideArrow = false;
    bool showDivider = true;
  };

  explicit InfoTile(Options options, QWidget* parent = nullptr);

  void setValue(const QString& value);
  // A widget shown where the value goes (the avatar); taken over.
  void setTrailing(QWidget* trailing);
  void setTitle(const QString& title);

  [[nodiscard]] const QString& title() const { return _options.title; }
  [[nodiscard]] const QString& value() const { return _options.value; }
  [[nodiscard]] bool showsArrow() const { return !_options.hideArrow; }
  [[nodiscard]] bool showsDivider() const { return _options.showDivider; }
  [[nodiscard]] bool hasAction() const { return static_cast<bool>(_options.onTap); }
  // The value as painted (elided to its room).
  [[nodiscard]] QString paintedValue() const;
  // A tap as the mouse gives it.
  void tap();

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont rowFont() const;
  [[nodiscard]] QRect valueRect() const;
  void placeTrailing();

  Options _options;
  QPointer<QWidget> _trailing;
  core::Throttle _throttle;
};

}  // namespace qorvi::module::user_account
