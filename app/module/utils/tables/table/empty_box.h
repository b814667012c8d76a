// The empty state of a table: the theme's empty-state picture and a text under
// it, as small as its content, on the theme's background.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::module::tables {

class EmptyBox final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kImage = QStringLiteral("assets/images/[theme]/empty.png");

  explicit EmptyBox(QString text, bool isSliver = false, QWidget* parent = nullptr);

  [[nodiscard]] const QString& text() const { return _text; }
  [[nodiscard]] bool isSliver() const { return _isSliver; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QSizeF imageSize() const;

  QString _text;
  bool _isSliver;
};

}  // namespace qorvi::module::tables
