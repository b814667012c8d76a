// The chips of the securities a news row concerns: the first three ids, each
// a chip with the short name (half-width, at most 100 wide) and the change
// rate coloured by its direction, wrapping over lines. A security whose
// quote has no name yet gives an empty chip without background; the owner
// lays the list out again when names or rates arrive (isStale()).
//
// Painted as part of its row; the chips take no taps.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QWidget;

namespace qorvi::module::news {

class StockTagList {
public:
  static constexpr int kMaxChips = 3;

  explicit StockTagList(const QStringList& assetIdList);

  [[nodiscard]] const QStringList& symbols() const { return _symbols; }
  [[nodiscard]] bool isEmpty() const { return _symbols.isEmpty(); }

  // Reads the names and rates from the quote cache and lays the chips out
  // for `width`; answers the height (0 without ids).
  qreal layout(qreal width, const QWidget& context, const QFont& base);
  [[nodiscard]] qreal height() const { return _height; }
  // The width the chips take on their widest line.
  [[nodiscard]] qreal usedWidth() const { return _usedWidth; }
  // A name or a rate changed since the layout.
  [[nodiscard]] bool isStale(const QWidget& context) const;

  void paint(QPainter& painter, QPointF topLeft, const QWidget& context) const;

  struct Chip {
    QString symbol;
    // Empty: the quote has no name yet, the chip shows nothing.
    QString name;
    QString shownName;
    QString rate;
    // 1 rise, -1 fall, 0 flat.
    int direction = 0;
    QRectF box;  // relative to the list's top-left
  };
  [[nodiscard]] const std::vector<Chip>& chips() const { return _chips; }

  // The chip's text of one security as the quote cache has it now.
  [[nodiscard]] static Chip readChip(const QString& symbol, const QWidget& context);

private:
  QStringList _symbols;
  std::vector<Chip> _chips;
  QFont _nameFont;
  QFont _rateFont;
  qreal _height = 0;
  qreal _usedWidth = 0;
};

}  // namespace qorvi::module::news
