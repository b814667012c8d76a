// The rows of the IPO records page, painted in one widget: per row the
// security, the cancel pill (only for a record the broker still lets cancel),
// applied shares, amount, status and application date, and a divider. Rows
// have one fixed height; a new list whose rows differ only in their names
// repaints those rows without laying any row out again. A tap on the pill
// asks for the cancellation, a tap elsewhere on a row for its detail.
#pragma once

#include "app/module/ipo/models/ipo_record_item.h"
#include "app/module/ipo/pages/ipo_record/ipo_apply_status_widget.h"

#include <QStaticText>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::ipo {

// What a row shows, laid out once per record.
struct IpoRecordRowElement {
  QString name;
  QString symbol;
  QString quantity;
  QString amount;
  IpoApplyStatusCell status;
  QString date;
  bool cancelable = false;
  qreal pillWidth = 0;

  friend bool operator==(const IpoRecordRowElement&, const IpoRecordRowElement&) = default;
};

// The date of an application time: its first eight characters when longer,
// read as yyyyMMdd, written yyyy-MM-dd; "--" when that does not read.
[[nodiscard]] QString ipoRecordDateText(const QString& appDateTime);
// The display name: "--" for none, the empty text before the names arrive.
[[nodiscard]] QString ipoRecordNameText(const IpoRecordItem& item);

class IpoRecordList final : public QWidget {
  Q_OBJECT

public:
  explicit IpoRecordList(QWidget* parent = nullptr);

  void setRecords(const std::vector<IpoRecordItem>& records);
  [[nodiscard]] int count() const { return static_cast<int>(_rows.size()); }
  [[nodiscard]] const IpoRecordRowElement& row(int index) const { return _rows.at(static_cast<std::size_t>(index)); }
  // Rows whose pill is inert (a cancellation of theirs is under way).
  void setBusy(std::function<bool(int row)> busy);

  [[nodiscard]] qreal rowHeight() const { return _rowHeight; }
  [[nodiscard]] QRectF rowRect(int index) const;
  [[nodiscard]] QRectF pillRect(int index) const;
  // Rows laid out from their records since construction (tests, bench).
  [[nodiscard]] int rowsLaidOut() const { return _laidOut; }

  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  void cancelRequested(int row);
  void rowActivated(int row);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] IpoRecordRowElement layOut(const IpoRecordItem& item) const;
  [[nodiscard]] int rowAt(QPointF point) const;
  void measure();

  // A row's unchanging texts, shaped once on its first paint: a repaint (the
  // name step, a scroll) shapes only what changed.
  struct ShapedRow {
    bool ready = false;
    QStaticText quantity;
    QStaticText amount;
    QStaticText date;
  };
  const ShapedRow& shaped(int index, const QFont& valueFont) const;

  std::vector<IpoRecordItem> _records;
  std::vector<IpoRecordRowElement> _rows;
  mutable std::vector<ShapedRow> _shaped;
  mutable QStaticText _shapedLabels[4];
  mutable QStaticText _shapedPill;
  mutable bool _labelsShaped = false;
  std::function<bool(int)> _busy;
  QString _labels[4];
  QString _shares;
  QString _pillText;
  qreal _headingHeight = 0;
  qreal _rowHeight = 0;
  int _laidOut = 0;
};

}  // namespace qorvi::module::ipo
