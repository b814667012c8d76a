#include "app/module/utils/user_account/password_field.h"

#include "app/module/utils/base/formatter.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/providers/l10n/l10n.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module {

ClearableInput* addPasswordField(QVBoxLayout* column, const PasswordFieldOptions& o) {
  QWidget* parent = column->parentWidget();
  column->addWidget(accountText(o.title, o.titlePixelSize, QFont::Normal, o.titleColor, parent));
  column->addSpacing(o.titleGap);
  auto* input = new ClearableInput({.hint = o.hint,
                                    .onChanged = o.onChanged,
                                    .inputFormatters = TextInputFormatters{std::make_shared<PasswordFormatter>()},
                                    .password = true},
                                   parent);
  input->setObjectName(QString::fromLatin1(o.key));
  input->setFixedHeight(o.inputHeight);
  column->addWidget(input);
  column->addSpacing(o.gapBelow);
  return input;
}

TradePasswordFields addTradePasswordFields(QVBoxLayout* column, const PasswordFieldOptions& look,
                                           std::function<void(const QString&)> onOld,
                                           std::function<void(const QString&)> onNew,
                                           std::function<void(const QString&)> onConfirm) {
  const l10n::L10n texts = l10n::L10n::of(column->parentWidget());
  const auto field = [&](QString title, QString hint, const char* key, std::function<void(const QString&)> onChanged) {
    PasswordFieldOptions o = look;
    o.title = std::move(title);
    o.hint = std::move(hint);
    o.key = key;
    o.onChanged = std::move(onChanged);
    return addPasswordField(column, o);
  };
  TradePasswordFields out;
  out.oldPassword = field(texts.password_rowItemText1(), texts.password_rowItemHint1(), "trade_reset_old_pwd",
                          std::move(onOld));
  out.newPassword = field(texts.password_rowItemText2(), texts.password_rowItemHint2(), "trade_reset_new_pwd",
                          std::move(onNew));
  out.confirmPassword = field(texts.password_rowItemText3(), texts.password_rowItemHint3(),
                              "trade_reset_new_pwd_confirm", std::move(onConfirm));
  return out;
}

void frameScrolledPage(QWidget* page, QWidget* body, ui::GeneralScaffold::Options options) {
  auto* scroll = new QScrollArea();
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* scaffold = new ui::GeneralScaffold(scroll, std::move(options), page);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
}

}  // namespace qorvi::module
