#include "app/module/_main/pages/settings/l10n_config_page.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "state/watch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main2 {

const std::array<L10nConfigList::Row, 2>& L10nConfigList::rows() {
  static const std::array<Row, 2> all{Row{QStringLiteral("简体中文"), l10n::AppLocale::zhCN()},
                                      Row{QStringLiteral("繁體中文"), l10n::AppLocale::zhHK()}};
  return all;
}

L10nConfigList::L10nConfigList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("l10n_config_list"));
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { update(); });
}

QRect L10nConfigList::rowRect(int index) const {
  const theme::LanguageSettingStyle& st = theme::AppTheme::of(this).styles().languageSetting;
  return {0, index * (st.rowHeight + st.dividerWidth), width(), st.rowHeight};
}

int L10nConfigList::tickedRow() const {
  const l10n::AppLocale& current = l10n::L10nProvider::shared().locale();
  for (int i = 0; i < static_cast<int>(rows().size()); ++i) {
    if (rows()[i].locale == current) return i;
  }
  return -1;
}

void L10nConfigList::tap(int index) {
  if (index < 0 || index >= static_cast<int>(rows().size())) return;
  l10n::L10nProvider::shared().setLocale(rows()[index].locale);
}

QSize L10nConfigList::sizeHint() const {
  const theme::LanguageSettingStyle& st = theme::AppTheme::of(this).styles().languageSetting;
  return {375, 2 * st.rowHeight + st.dividerWidth};
}

void L10nConfigList::paintEvent(QPaintEvent*) {
  const theme::LanguageSettingStyle& st = theme::AppTheme::of(this).styles().languageSetting;
  QPainter p(this);
  const int ticked = tickedRow();
  QFont font = p.font();
  font.setPixelSize(st.titlePixelSize);
  p.setFont(font);
  for (int i = 0; i < static_cast<int>(rows().size()); ++i) {
    const QRect row = rowRect(i);
    p.fillRect(row, st.rowBg);
    p.setPen(st.titleFg);
    p.drawText(row.adjusted(st.paddingX, 0, -st.paddingX, 0), Qt::AlignLeft | Qt::AlignVCenter, rows()[i].name);
    if (i == ticked) {
      const QRectF tick(row.right() + 1 - st.paddingX - st.glyphPixelSize, row.top(), st.glyphPixelSize, row.height());
      theme::paintIconGlyph(p, tick, theme::glyph::tick, st.glyphPixelSize, st.tickFg);
    }
    if (i + 1 < static_cast<int>(rows().size())) {
      p.fillRect(QRect(st.paddingX, row.bottom() + 1, width() - st.paddingX, st.dividerWidth), st.divider);
    }
  }
}

void L10nConfigList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < static_cast<int>(rows().size()); ++i) {
    if (rowRect(i).contains(event->position().toPoint())) {
      tap(i);
      return;
    }
  }
}

L10nConfigPage::L10nConfigPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("l10n_config_page"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _list = new L10nConfigList(body);
  column->addWidget(_list);
  column->addStretch(1);
  ui::GeneralScaffold::Options options;
  options.title = l10n::L10n::of(this).mineTab_change_language();
  _scaffold = new ui::GeneralScaffold(body, std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_scaffold);
  state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { rebuild(); });
}

QString L10nConfigPage::title() const {
  auto* label = qobject_cast<ui::TextCommon*>(_scaffold->titleWidget());
  return label ? label->text() : QString();
}

void L10nConfigPage::rebuild() {
  if (auto* label = qobject_cast<ui::TextCommon*>(_scaffold->titleWidget())) {
    label->setText(l10n::L10n::of(this).mineTab_change_language());
  }
  _list->update();
}

}  // namespace qorvi::module::main2
