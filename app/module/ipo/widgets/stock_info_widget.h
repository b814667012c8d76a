// The IPO pages' two-line label of the security being subscribed: the name,
// and below it the market icon and the code. Callers pass the name ready to
// show ("--" when missing, full-width characters already folded) and pick its
// size (the records list uses 15). Painted in one element; it has no input.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

namespace qorvi::theme {
struct IpoStockLabelStyle;
}

namespace qorvi::module::ipo {

class StockInfoWidget final : public QWidget {
  Q_OBJECT

public:
  StockInfoWidget(QString name, QString symbol, std::optional<qreal> nameFontSize = std::nullopt,
                  QWidget* parent = nullptr);

  [[nodiscard]] const QString& name() const { return _name; }
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] qreal nameFontSize() const;
  // The code shown on the second row and the icon font's glyph before it.
  [[nodiscard]] QString code() const;
  [[nodiscard]] char16_t iconGlyph() const;

  // The label painted into `box` as the widget paints itself, for lists that
  // paint their rows without a widget per row; `base` gives the family.
  static void paint(QPainter& painter, const QRectF& box, const QFont& base, const QString& name,
                    const QString& symbol, qreal nameFontSize, const theme::IpoStockLabelStyle& style);
  // The height the label takes with that name size.
  [[nodiscard]] static qreal heightFor(const QFont& base, qreal nameFontSize);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] static QFont nameFont(const QFont& base, qreal nameFontSize);
  [[nodiscard]] static QFont codeFont(const QFont& base);
  [[nodiscard]] static qreal codeRowHeight();

  QString _name;
  QString _symbol;
  std::optional<qreal> _nameFontSize;
};

}  // namespace qorvi::module::ipo
