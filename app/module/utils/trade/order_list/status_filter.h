// The direction and status panel of the order lists: two single-choice chip
// groups, "重置" and "确定". The choice stays in the panel until confirmed;
// confirming reports the pair and its short title through `onChanged`. Reset
// goes back to all and all and reports nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class ButtonGroup;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::module::trade::order_list {

class StatusFilter final : public QWidget {
  Q_OBJECT

public:
  using OnChanged = std::function<void(const QString& direction, const QString& status, const QString& title)>;

  StatusFilter(QString direction, QString status, OnChanged onChanged, QWidget* parent = nullptr);

  [[nodiscard]] const QString& direction() const { return _direction; }
  [[nodiscard]] const QString& status() const { return _status; }
  [[nodiscard]] const QString& filterTitle() const { return _filterTitle; }
  [[nodiscard]] ui::ButtonGroup* directionGroup() const { return _directions; }
  [[nodiscard]] ui::ButtonGroup* statusGroup() const { return _statuses; }
  [[nodiscard]] ui::QORVButton* resetButton() const { return _reset; }
  [[nodiscard]] ui::QORVButton* confirmButton() const { return _confirm; }

  void reset();
  void confirm();

  // The strip's title of a pair: "全部", the side, the status group, or
  // "自定义" for a side with a group.
  [[nodiscard]] static QString getFilterTitle(const QString& direction, const QString& status,
                                              const QWidget* context = nullptr);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

private:
  struct Geometry {
    QRectF directionHeading;
    QRect directions;
    QRectF statusHeading;
    QRect statuses;
    qreal line = 0;
    QRect reset;
    QRect confirm;
    int height = 0;
  };
  [[nodiscard]] Geometry geometryFor(int width) const;
  void place();

  QString _direction;
  QString _status;
  QString _filterTitle;
  OnChanged _onChanged;
  ui::ButtonGroup* _directions;
  ui::ButtonGroup* _statuses;
  ui::QORVButton* _reset;
  ui::QORVButton* _confirm;
};

}  // namespace qorvi::module::trade::order_list
