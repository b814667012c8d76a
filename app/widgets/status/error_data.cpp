#include "app/widgets/status/error_data.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/status/themed_picture.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

ErrorData::ErrorData(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("errorData"));
  const l10n::L10n texts = l10n::L10n::of(this);
  const theme::ErrorDataStyle& st = theme::AppTheme::of(parent).styles().errorData;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, st.paddingTop, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ThemedPicture(QStringLiteral("assets/images/[theme]/error_box.png"), ThemedPicture::Fit::width,
                                      st.pictureWidth),
                    0, Qt::AlignHCenter);
  column->addSpacing(st.pictureGap);
  column->addWidget(
      new TextCommon(texts.tips_error_data_load_failed(), st.textPixelSize, ThemedColor::fixed(st.textFg)), 0,
      Qt::AlignHCenter);
  column->addSpacing(st.buttonGap);

  const QString label = texts.tips_error_data_refresh_once();
  const int fontSize = st.buttonPixelSize;
  const QFont font = theme::pcThemedFont(theme::TextStyle{.pixelSize = fontSize, .weight = 400}).font(this->font());
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(label);
  const qreal height = fontSize + 2 * st.buttonPaddingV;
  _retry = new QORVButton({.text = label,
                           .textColor = ThemedColor::fixed(st.buttonFg),
                           .fontSize = fontSize,
                           .fontWeight = 400,
                           .backgroundColor = ThemedColor::fixed(Qt::transparent),
                           .border = QORVButton::Border{ThemedColor::fixed(st.buttonFg), st.buttonBorderWidth},
                           .width = std::ceil(textWidth) + 2 * st.buttonPaddingH,
                           .height = height,
                           // A pill: as round as its height allows.
                           .radius = std::min<qreal>(st.buttonRadius, height / 2.0),
                           .onTap = std::move(onRetry)});
  _retry->setObjectName(QStringLiteral("errorDataRetry"));
  column->addWidget(_retry, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

}  // namespace qorvi::ui
