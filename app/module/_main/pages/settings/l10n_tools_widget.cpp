#include "app/module/_main/pages/settings/l10n_tools_widget.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "state/watch.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main2 {

L10nToolsWidget::L10nToolsWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("l10n_tools_widget"));
  setCursor(Qt::PointingHandCursor);
  const theme::LanguageSettingStyle& st = theme::AppTheme::of(this).styles().languageSetting;
  setFixedHeight(st.rowHeight);
  theme::AppTheme::repaintOnChange(this);
  state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { update(); });
}

QString L10nToolsWidget::title() const { return l10n::L10n::of(this).mineTab_change_language(); }

QString L10nToolsWidget::localeName() const { return l10n::L10nProvider::shared().localeName(); }

void L10nToolsWidget::tap() {
  if (auto* app = controller::AppController::instance()) async::spawn(app->push(kRoute));
  (void)config::statistic::ClickEvents::switchLanguage().report();
}

QSize L10nToolsWidget::sizeHint() const {
  const theme::LanguageSettingStyle& st = theme::AppTheme::of(this).styles().languageSetting;
  return {375, st.rowHeight};
}

void L10nToolsWidget::paintEvent(QPaintEvent*) {
  const theme::LanguageSettingStyle& st = theme::AppTheme::of(this).styles().languageSetting;
  QPainter p(this);
  p.fillRect(rect(), st.rowBg);
  const QRect inner = rect().adjusted(st.paddingX, 0, -st.paddingX, 0);
  // Right to left: the glyph, the language name, then the title in what is left.
  const QRectF glyph(inner.right() + 1 - st.glyphPixelSize, inner.top(), st.glyphPixelSize, inner.height());
  theme::paintIconGlyph(p, glyph, theme::glyph::forward, st.glyphPixelSize, st.glyphFg);
  QFont nameFont = p.font();
  nameFont.setPixelSize(st.namePixelSize);
  const QString name = localeName();
  const int nameWidth = QFontMetrics(nameFont).horizontalAdvance(name);
  const QRect nameBox(static_cast<int>(glyph.left()) - nameWidth, inner.top(), nameWidth, inner.height());
  p.setFont(nameFont);
  p.setPen(st.nameFg);
  p.drawText(nameBox, Qt::AlignRight | Qt::AlignVCenter, name);
  QFont titleFont = p.font();
  titleFont.setPixelSize(st.titlePixelSize);
  p.setFont(titleFont);
  p.setPen(st.titleFg);
  const QRect titleBox(inner.left(), inner.top(), std::max(0, nameBox.left() - inner.left()), inner.height());
  p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(titleFont).elidedText(title(), Qt::ElideRight, titleBox.width()));
}

void L10nToolsWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

}  // namespace qorvi::module::main2
