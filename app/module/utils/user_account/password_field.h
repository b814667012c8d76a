// The pieces the trade-password pages share: a titled password field
// (letters and digits, at most 15, masked) and the page frame that scrolls
// the form under its bar.
#pragma once

#include "app/widgets/layout/general_scaffold.h"

#include <QColor>
#include <QString>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace qorvi::module {

class ClearableInput;

struct PasswordFieldOptions {
  QString title;
  QString hint;
  // The field's object name ("trade_reset_new_pwd").
  const char* key = "";
  std::function<void(const QString&)> onChanged;
  int titlePixelSize = 14;
  QColor titleColor;
  int titleGap = 5;
  int inputHeight = 50;
  int gapBelow = 16;
};

// Adds the title, the field and the gap below it to `column` (whose widget
// becomes the parent) and gives the field.
ClearableInput* addPasswordField(QVBoxLayout* column, const PasswordFieldOptions& options);

// The three fields of a trade-password change, as their pages title them and
// key them ("trade_reset_old_pwd", "trade_reset_new_pwd",
// "trade_reset_new_pwd_confirm"); `look` gives sizes and colours (its title,
// hint, key and change action are not used).
struct TradePasswordFields {
  ClearableInput* oldPassword = nullptr;
  ClearableInput* newPassword = nullptr;
  ClearableInput* confirmPassword = nullptr;
};
TradePasswordFields addTradePasswordFields(QVBoxLayout* column, const PasswordFieldOptions& look,
                                           std::function<void(const QString&)> onOld,
                                           std::function<void(const QString&)> onNew,
                                           std::function<void(const QString&)> onConfirm);

// `body` scrolled inside a house scaffold that fills `page`.
void frameScrolledPage(QWidget* page, QWidget* body, ui::GeneralScaffold::Options options = {});

}  // namespace qorvi::module
