#include "app/module/utils/user_account/password_field.h"

#include "app/module/utils/base/formatter.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/module/utils/user_account/clearable_input.h"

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
