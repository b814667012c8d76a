// The pieces the list pages' filter panels are built from: the scrolling
// column of sections, a section's title, a row of two bound fields, the
// "重置"/"确定" footer buttons and a bound's text as its field shows it.
#pragma once

#include "app/module/utils/filter/num_text_field.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace qorvi::ui {
class QORVButton;
}

namespace qorvi::module::quotes {

// A frameless scroll area filling `outer` (the panel's own layout) with a
// column of sections, 16/12 inset and 10 apart; the panel paints the
// background under it. Returns the column, whose parent widget is the body.
QVBoxLayout* filterScrollColumn(QWidget* panel, QVBoxLayout* outer);

// A section's title: 13 px medium in the primary text colour.
QLabel* filterSectionTitle(const QString& text, QWidget* parent);

// Two bound fields with "~" between them, at most 160 × 30 each; `optionsOf`
// gives field k (0 low, 1 high) its options.
QWidget* filterRangeRow(QWidget* parent, std::array<NumTextField*, 2>& fields,
                        const std::function<NumTextField::Options(int k)>& optionsOf);

// The outlined "重置" (reset) and the filled "确定" (confirm) of a panel's
// footer, stretching to the width they are given. A confirm that is not
// `enabled` takes the disabled colour.
ui::QORVButton* filterResetButton(const QString& text, std::function<void()> onTap, QWidget* footer);
ui::QORVButton* filterConfirmButton(bool enabled, std::function<void()> onTap, QWidget* footer);

// The bound's shortest text that reads back as the same number, with a
// decimal point ("2.0", "0.5", "100.0"); empty for none.
[[nodiscard]] QString filterBoundText(const std::optional<double>& value);

}  // namespace qorvi::module::quotes
