// A label/value cell of the snapshot dashboard: the figure's label (a
// two-character label spaced with an ideographic space), its badge, and the
// value right-aligned, shrunk to fit, coloured by its value type. The cell
// paints itself; a dashboard grid can paint cells without a widget each
// (AssetDashboardItem::paint).
#pragma once

#include "app/module/utils/quotes/quote_field_ext.h"
#include "app/module/utils/quotes/utils/models.h"
#include "app/quote/models/quote_model.h"

#include <QStaticText>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::module::quotes {

// What one cell shows: the figure, its text and its verdict (none: the
// primary text colour).
struct QuoteSnapshotFiedItem {
  QuoteSnapshotField field = QuoteSnapshotField::open;
  std::optional<QString> valueText;
  std::optional<ValueType> valueType;

  // The text shown; "--" for none.
  [[nodiscard]] QString value() const;

  // Formats the figure from `model` once, so painting never formats: its
  // text and, for the prices compared with the previous close and the
  // premium, its verdict. Missing data gives "--" (or "界外" for the inline
  // warrant's bounds). `context` localises the unit words.
  void update(const quote::QuoteModel& model, quote::AssetTargetType targetType = quote::AssetTargetType::stock,
              const QWidget* context = nullptr);
  // Decimals of the price limits: 3 for a Shanghai B share, else 2.
  [[nodiscard]] static int limitNum(const quote::QuoteModel& model);
  friend bool operator==(const QuoteSnapshotFiedItem&, const QuoteSnapshotFiedItem&) = default;
};

// The grey-market page's dashboard: its 23 figures in order.
[[nodiscard]] const std::vector<QuoteSnapshotField>& greyDashboardFields();

// One cell's texts shaped for painting. A grid keeps one per cell and lays
// out again only the texts that changed (a push changes a few values), so a
// repaint only draws glyphs.
struct PreparedDashboardCell {
  QString label;
  std::optional<QString> badge;
  QString value;
  qreal width = -1;
  QStaticText labelText;
  QStaticText badgeText;
  QStaticText valueText;
};

class AssetDashboardItem final : public QWidget {
  Q_OBJECT

public:
  explicit AssetDashboardItem(QuoteSnapshotFiedItem item, QWidget* parent = nullptr);

  [[nodiscard]] const QuoteSnapshotFiedItem& item() const { return _item; }
  void setItem(QuoteSnapshotFiedItem item);

  // "今开" -> "今\u3000开"; any other length unchanged.
  [[nodiscard]] static QString labelText(QuoteSnapshotField field);
  // The colour of a value of `type` (none: primary text, normal: flat).
  [[nodiscard]] static QColor valueColor(std::optional<ValueType> type, const QWidget* context);
  // The pixel size the value is drawn at to fit `width` (at most the style's).
  [[nodiscard]] static qreal valuePixelSize(const QString& value, qreal width, const QWidget* context);
  // One cell into `box`.
  static void paint(QPainter& p, const QRectF& box, const QuoteSnapshotFiedItem& item, const QWidget* context);
  // `cell` made ready for `item` in a cell `width` wide, shaping again only
  // what changed.
  static void prepare(PreparedDashboardCell& cell, qreal width, const QuoteSnapshotFiedItem& item,
                      const QWidget* context);
  // A prepared cell into `box`, its label and value in the given colours.
  static void paint(QPainter& p, const QRectF& box, const PreparedDashboardCell& cell, const QColor& labelColor,
                    const QColor& valueColor);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QuoteSnapshotFiedItem _item;
};

}  // namespace qorvi::module::quotes
