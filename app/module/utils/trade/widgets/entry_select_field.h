// What the order entry's selectors share: the shown text (14 px) and, when
// there is a choice, an arrow (up while the drop-down is open); a tap opens
// the drop-down of EntrySelectMenu under the field, another closes it.
#pragma once

#include "app/module/utils/trade/widgets/entry_select_menu.h"

#include <QWidget>
#include <vector>

class QPainter;

namespace qorvi::module::trade {

class EntrySelectField : public QWidget {
  Q_OBJECT

public:
  explicit EntrySelectField(QWidget* parent = nullptr);
  ~EntrySelectField() override;

  [[nodiscard]] bool isMenuOpen() const;
  [[nodiscard]] EntrySelectMenu* menu() const { return _menu; }
  // Opens (or closes) the drop-down as a tap does; nothing without a choice.
  void toggleMenu();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  [[nodiscard]] virtual QString displayText() const = 0;
  // Whether there is a choice: the arrow and the drop-down.
  [[nodiscard]] virtual bool opens() const = 0;
  [[nodiscard]] virtual std::vector<EntrySelectMenu::Row> menuRows() const = 0;
  virtual void chosen(int index) = 0;
  // After what opens() reads changed.
  void choiceChanged();

  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  EntrySelectMenu* _menu = nullptr;
};

// The down or up chevron of the selectors, centred in `box`.
void paintSelectArrow(QPainter& painter, const QRectF& box, bool up, const QColor& color);

}  // namespace qorvi::module::trade
