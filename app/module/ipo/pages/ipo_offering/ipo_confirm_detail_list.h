// The confirmation page's "认购明细": the heading and the rows of the chosen
// subscription, the label in the left two sevenths and the value in the
// rest; the principal and the financed amount in a shaded band, and for a
// margin application the financed amount, the interest and its hint. One
// painted element without input.
#pragma once

#include "app/module/ipo/models/ipo_offering_info.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace qorvi::module::ipo {

class IpoConfirmDetailList final : public QWidget {
  Q_OBJECT

public:
  enum class RowKind { plain, band, hint };
  struct Row {
    QString label;
    QString value;
    RowKind kind = RowKind::plain;
  };

  explicit IpoConfirmDetailList(IpoOfferingInfo info, QWidget* parent = nullptr);

  // Only "1" is a margin application; "2" reads as cash in the first row and
  // every other code as margin there, without the margin rows.
  [[nodiscard]] bool isMargin() const { return _info.applicationType == u"1"; }
  [[nodiscard]] QString heading() const;
  [[nodiscard]] std::vector<Row> rows() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  IpoOfferingInfo _info;
};

}  // namespace qorvi::module::ipo
