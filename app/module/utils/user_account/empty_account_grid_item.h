// One selling point of the account lists for a user without a trading
// account: the themed 48 × 48 picture ("[themed]" in its path becomes the
// theme's name), then, vertically centred, the bold title over the
// description, each on one line with an ellipsis. The profile tab's account
// block and the trading module's no-account page show four of them.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::ui {
class ThemedImage;
}

namespace qorvi::module {

class EmptyAccountGridItem final : public QWidget {
  Q_OBJECT

public:
  EmptyAccountGridItem(QString icon, QString desc, QString title, QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] const QString& desc() const { return _desc; }
  [[nodiscard]] ui::ThemedImage* icon() const { return _icon; }
  // Where the two lines are drawn.
  [[nodiscard]] QRectF titleRect() const;
  [[nodiscard]] QRectF descRect() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  ui::ThemedImage* _icon = nullptr;
  QString _desc;
  QString _title;
};

// emptyAccountGridItem(icon, desc, title): the item to place.
[[nodiscard]] EmptyAccountGridItem* emptyAccountGridItem(const QString& icon, const QString& desc, const QString& title,
                                                         QWidget* parent = nullptr);

}  // namespace qorvi::module
