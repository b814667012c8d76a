// A column that moves its rows in and out of view by itself (the bottom bar's
// rotation). What it holds is as much on screen as the column is: a row
// rotated away is back within a cycle, so it keeps what it follows instead of
// starting over each time it comes round.
#pragma once

class QWidget;

namespace qorvi::frame {

void markRotationColumn(QWidget* column);
// The nearest rotating column holding `widget`; none when it is in none.
[[nodiscard]] QWidget* rotationColumnOf(const QWidget* widget);

}  // namespace qorvi::frame
