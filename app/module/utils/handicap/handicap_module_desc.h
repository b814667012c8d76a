// The thin title bar that opens a block of a data page (IPO details, company
// data): a title and, when given, a second text right after it, on the
// section-header colour between two borders. It takes the pointer across its
// whole area without an action of its own.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::module::handicap {

class HandicapModuleDesc final : public QWidget {
  Q_OBJECT

public:
  explicit HandicapModuleDesc(QString title, std::optional<QString> secondText = std::nullopt,
                              QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] const std::optional<QString>& secondText() const { return _secondText; }
  void setTexts(QString title, std::optional<QString> secondText = std::nullopt);
  // The row of texts as painted: the title, then the second text when present.
  [[nodiscard]] QString rowText() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont textFont() const;

  QString _title;
  std::optional<QString> _secondText;
};

}  // namespace qorvi::module::handicap
