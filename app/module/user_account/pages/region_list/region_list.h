// The page on which the user picks the telephone region of a number: the
// common regions, then the regions by initial, as the server lists them. A
// tap closes the page with the tapped region; back closes it with nothing.
#pragma once

#include "app/providers/models/nation_code.h"

#include <QList>
#include <QWidget>
#include <optional>

namespace qorvi::ui {
class NomoreTips;
}

namespace qorvi::module::user_account {

class RegionRows;

class RegionList final : public QWidget {
  Q_OBJECT

public:
  explicit RegionList(std::optional<providers::NationCodeListElement> region, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<providers::NationCodeListElement>& region() const { return _region; }
  [[nodiscard]] const QList<providers::NationCodeListElement>& regions() const { return _regions; }
  [[nodiscard]] RegionRows* rows() const { return _rows; }
  // The closing line; null while the list is empty.
  [[nodiscard]] ui::NomoreTips* nomoreTips() const { return _nomoreTips; }

  // Asks for the list; runs once when the page is made.
  void loadNationCode();

Q_SIGNALS:
  void regionsChanged();

private:
  void setRegions(QList<providers::NationCodeListElement> regions);
  void pick(int index);

  std::optional<providers::NationCodeListElement> _region;
  QList<providers::NationCodeListElement> _regions;
  RegionRows* _rows = nullptr;
  ui::NomoreTips* _nomoreTips = nullptr;
};

// The painted rows: "name code", the row of the given region in the primary
// colour with a check mark, a divider under every row but the last.
class RegionRows final : public QWidget {
  Q_OBJECT

public:
  explicit RegionRows(QWidget* parent = nullptr);

  void setRows(const QList<providers::NationCodeListElement>* regions, int selected);
  // The row the page marks, -1 for none.
  [[nodiscard]] int selectedRow() const { return _selected; }
  [[nodiscard]] int rowAt(QPoint point) const;
  [[nodiscard]] QRect rowRect(int row) const;
  [[nodiscard]] static QString rowText(const providers::NationCodeListElement& region);

  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  void tapped(int row);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  const QList<providers::NationCodeListElement>* _regions = nullptr;
  int _selected = -1;
  int _pressed = -1;
};

}  // namespace qorvi::module::user_account
