// What the number page and the SMS-code page of the sign-in dialog share:
// their style table and their plain text lines.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace qorvi::theme {
struct UserLoginPageStyle;
}

namespace qorvi::module::user_account {

[[nodiscard]] const theme::UserLoginPageStyle& loginPageStyle(const QWidget* widget);
// A one-line label at `pixelSize` in `color`.
[[nodiscard]] QLabel* loginTextLine(const QString& text, int pixelSize, const QColor& color, QWidget* parent);

}  // namespace qorvi::module::user_account
