// The header line of a rank list: the first title takes the free width
// (left-aligned), the second its natural width, every further one the width
// it is given, right-aligned. With fewer than three columns it is empty.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::module::main2::market {

struct ListHeaderColumn {
  QString title;
  qreal width = 0;  // read from the third column on
  std::optional<int> pixelSize;  // none: the header's 12
};

class ListHeader final : public QWidget {
  Q_OBJECT

public:
  explicit ListHeader(std::vector<ListHeaderColumn> columns, std::optional<qreal> verticalPadding = std::nullopt,
                      QWidget* parent = nullptr);

  void setColumns(std::vector<ListHeaderColumn> columns);
  [[nodiscard]] const std::vector<ListHeaderColumn>& columns() const { return _columns; }
  [[nodiscard]] bool isEmptyBox() const { return _columns.size() < 3; }
  // Each title's box as laid out at the current width.
  [[nodiscard]] std::vector<QRectF> titleRects() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] qreal verticalPadding() const;
  [[nodiscard]] int pixelSizeOf(const ListHeaderColumn& column) const;

  std::vector<ListHeaderColumn> _columns;
  std::optional<qreal> _verticalPadding;
};

}  // namespace qorvi::module::main2::market
