// One cell of a desktop data table as its column's cell builder gives it: the
// text, the value behind it for sorting and flashing, its colour, the small
// action buttons of the order cards and the private-mode mask.
#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::table {
class CellElement;
}

namespace qorvi::module::tables {

// Horizontal alignment of a column's header, cells and spreadsheet cells.
enum class DTItemAlign { left, center, right };

// A small button inside a cell (drawn by the order cards, not by RankList).
struct OrderItemAction {
  QString title;
  QColor textColor;
  QColor backgroundColor;
  std::function<void()> onTap;
};

// A decimal number as the tables read one: an optional sign, digits with an
// optional point, an optional exponent; nothing else (no spaces, separators,
// units or "%").
[[nodiscard]] std::optional<double> parseDecimal(QStringView text);

struct TableItemData {
  // Named arguments of the constructor.
  struct Fields {
    QString content;
    // None: `content` read as a decimal, else 0.
    std::optional<double> rawValue;
    std::optional<QColor> contentColor;
    std::optional<char32_t> icon;
    std::optional<QColor> iconColor;
    std::optional<std::vector<OrderItemAction>> actionItems;
    bool supportPrivateMode = false;
    bool isPrivateMode = false;
    bool autoSize = false;
    // A cell that draws itself (a bar); the table paints it in place of the text.
    std::shared_ptr<const table::CellElement> element;
  };

  TableItemData() : TableItemData(Fields{}) {}
  TableItemData(Fields fields);  // NOLINT(google-explicit-constructor): the named-argument form

  QString content;
  double rawValue = 0;
  // None: the theme's default table text colour.
  std::optional<QColor> contentColor;
  std::optional<char32_t> icon;
  std::optional<QColor> iconColor;
  std::optional<std::vector<OrderItemAction>> actionItems;
  bool supportPrivateMode = false;
  bool isPrivateMode = false;
  bool autoSize = false;
  std::shared_ptr<const table::CellElement> element;

  // Both flags: the table shows the mask instead of the content.
  [[nodiscard]] bool isMasked() const { return supportPrivateMode && isPrivateMode; }
};

}  // namespace qorvi::module::tables
