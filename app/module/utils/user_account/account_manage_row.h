// A 48-high row of the account management page: title, an optional trailing
// part and, unless hidden, an arrow; a line along its top when asked. A click
// anywhere on it runs its action.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::module {

class AccountManageRow final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    QString title;
    bool showDivider = false;
    std::function<void()> onTap;
    // Taken over; placed before the arrow.
    QWidget* trailing = nullptr;
    bool hideArrow = false;
  };

  explicit AccountManageRow(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const Options& options() const { return _options; }
  void setTitle(QString title);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  Options _options;
};

}  // namespace qorvi::module
