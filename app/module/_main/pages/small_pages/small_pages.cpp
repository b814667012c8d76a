#include "app/module/_main/pages/small_pages/small_pages.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/layout/general_app_bar.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/tab_layout_pages_style.h"
#include "navigator/navigator.h"

#include <QVBoxLayout>

namespace qorvi::module::main2 {

namespace {

const theme::SmallPagesStyle& pageStyle() {
  static const theme::SmallPagesStyle s;
  return s;
}

// A body holding one line of text in its middle.
QWidget* centredText(ui::TextCommon* text) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(text, 0, Qt::AlignCenter);
  return body;
}

ui::TextCommon* bodyText(const QString& text) {
  return new ui::TextCommon(text, pageStyle().bodyPx, ui::ThemedColor::named(theme::ColorType::primaryText));
}

ui::GeneralScaffold* fill(QWidget* page, ui::GeneralScaffold* scaffold) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scaffold);
  return scaffold;
}

}  // namespace

CustomerSupport::CustomerSupport(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("customerSupport"));
  _title = new ui::TextCommon(l10n::L10n::of(this).tradeTab_customer_support(), pageStyle().titlePx,
                              ui::ThemedColor::named(theme::ColorType::primaryText));
  ui::GeneralScaffold::Options frame;
  frame.titleWidget = _title;
  _scaffold = fill(this, new ui::GeneralScaffold(centredText(bodyText(kContactText)), std::move(frame)));
  l10n::L10nProvider::shared().listen(this, [this] { _title->setText(l10n::L10n::of(this).tradeTab_customer_support()); });
}

MessageBox::MessageBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("messageBox"));
  const theme::SmallPagesStyle& s = pageStyle();
  const l10n::L10n texts = l10n::L10n::of(this);
  _title = new ui::TextCommon(texts.tradeTab_msg_center(), s.titlePx, ui::ThemedColor::fixed(s.messageBarForeground));
  ui::GeneralAppBar::Options bar;
  bar.usePalette = false;
  bar.foreground = s.messageBarForeground;
  bar.background = s.messageBarBackground;
  bar.title = _title;
  auto* appBar = new ui::GeneralAppBar(
      [this] {
        if (auto* navigator = navigator::Navigator::of(this)) navigator->pop();
      },
      std::move(bar));
  appBar->setObjectName(QStringLiteral("messageBoxBar"));
  ui::GeneralScaffold::Options frame;
  frame.appBar = appBar;
  _body = bodyText(texts.tradeTab_many_msg());
  _scaffold = fill(this, new ui::GeneralScaffold(centredText(_body), std::move(frame)));
  l10n::L10nProvider::shared().listen(this, [this] {
    const l10n::L10n now = l10n::L10n::of(this);
    _title->setText(now.tradeTab_msg_center());
    _body->setText(now.tradeTab_many_msg());
  });
}

}  // namespace qorvi::module::main2
