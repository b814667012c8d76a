#include "app/root/startup/fatal_page.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/common/themed_color.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::startup {

FatalPage::FatalPage(std::function<void()> onQuit, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("startupFatalPage"));
  if (!onQuit) {
    // After the tap's own handling has returned.
    onQuit = [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); };
  }
  _message = l10n::L10n::of(this).common_system_error_retry();
  // The look of a failed load, with the one way out.
  const theme::ErrorDataStyle& st = theme::AppTheme::of(parent).styles().errorData;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  auto* message = new ui::TextCommon(_message, st.textPixelSize, ui::ThemedColor::fixed(st.textFg));
  message->setObjectName(QStringLiteral("startupFatalMessage"));
  column->addWidget(message, 0, Qt::AlignHCenter);
  column->addSpacing(st.buttonGap);

  const int fontSize = st.buttonPixelSize;
  const QFont font = theme::pcThemedFont(theme::TextStyle{.pixelSize = fontSize, .weight = 400}).font(this->font());
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(kQuitText);
  const qreal height = fontSize + 2 * st.buttonPaddingV;
  _quit = new ui::QORVButton({.text = kQuitText,
                              .textColor = ui::ThemedColor::fixed(st.buttonFg),
                              .fontSize = fontSize,
                              .fontWeight = 400,
                              .backgroundColor = ui::ThemedColor::fixed(Qt::transparent),
                              .border = ui::QORVButton::Border{ui::ThemedColor::fixed(st.buttonFg),
                                                               st.buttonBorderWidth},
                              .width = std::ceil(textWidth) + 2 * st.buttonPaddingH,
                              .height = height,
                              .radius = std::min<qreal>(st.buttonRadius, height / 2.0),
                              .onTap = std::move(onQuit)});
  _quit->setObjectName(QStringLiteral("startupFatalQuit"));
  column->addWidget(_quit, 0, Qt::AlignHCenter);
  column->addStretch(1);
  theme::AppTheme::repaintOnChange(this);
}

void FatalPage::paintEvent(QPaintEvent*) {
  const QColor background =
      ui::ThemedColor::named(theme::ColorType::contentBackground).resolve(theme::AppTheme::of(this));
  QPainter(this).fillRect(rect(), background);
}

}  // namespace qorvi::startup
