// What the number page and the SMS-code page of the sign-in dialog share
// (and the new-number page with them): their style table, their plain text
// lines and the region list.
#pragma once

#include "app/providers/models/nation_code.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include <functional>

class QLabel;
class QWidget;

namespace qorvi::ui {
class GeneralIconButton;
class GeneralTextFormField;
}  // namespace qorvi::ui

namespace qorvi::theme {
struct UserLoginPageStyle;
}

namespace qorvi::module::user_account {

[[nodiscard]] const theme::UserLoginPageStyle& loginPageStyle(const QWidget* widget);
// A one-line label at `pixelSize` in `color`.
[[nodiscard]] QLabel* loginTextLine(const QString& text, int pixelSize, const QColor& color, QWidget* parent);
// The clear mark at the end of a number field.
[[nodiscard]] ui::GeneralIconButton* phoneClearButton(std::function<void()> onPressed, QWidget* parent);
// A number field of `region`: its formatters and validator, `prefix` (the
// region) before and `clear` after the text, focused when shown.
[[nodiscard]] ui::GeneralTextFormField* regionPhoneField(const providers::NationCodeListElement& region,
                                                         const QString& hint, QWidget* prefix, QWidget* clear,
                                                         std::function<void(const QString&)> onChanged,
                                                         QWidget* parent);
// The region list opened on `current`: the region tapped, none on back.
QCoro::Task<std::optional<providers::NationCodeListElement>> pickRegionFromList(providers::NationCodeListElement current);

}  // namespace qorvi::module::user_account
