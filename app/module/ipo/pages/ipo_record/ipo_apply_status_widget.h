// The status of an IPO application in one line: a glyph and the status text
// in the status colour. Only the broker's exact codes are mapped; any other
// text shows as it is, without glyph, in the default text colour; no record
// (or no status) shows "--". The records list paints the same cell per row.
#pragma once

#include "app/module/ipo/models/ipo_record_item.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::module::ipo {

struct IpoApplyStatusCell {
  QString text;
  // None: the default text colour.
  std::optional<QColor> color;
  std::optional<char32_t> glyph;

  friend bool operator==(const IpoApplyStatusCell&, const IpoApplyStatusCell&) = default;
};

[[nodiscard]] IpoApplyStatusCell ipoApplyStatusCell(const std::optional<QString>& status, const l10n::L10n& texts);

class IpoApplyStatusWidget final : public QWidget {
  Q_OBJECT

public:
  explicit IpoApplyStatusWidget(std::optional<IpoRecordItem> item, QWidget* parent = nullptr);

  void setItem(std::optional<IpoRecordItem> item);
  [[nodiscard]] IpoApplyStatusCell cell() const;

  // The cell right-aligned (or left-aligned) in `box`, vertically centred.
  static void paintCell(QPainter& painter, const QRectF& box, const IpoApplyStatusCell& cell, const QFont& font,
                        const QColor& defaultColor, Qt::Alignment alignment = Qt::AlignRight);
  [[nodiscard]] static qreal cellWidth(const IpoApplyStatusCell& cell, const QFont& font);
  [[nodiscard]] static QFont cellFont(const QFont& base);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::optional<IpoRecordItem> _item;
};

}  // namespace qorvi::module::ipo
