#include "app/widgets/status/error_data.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/status/themed_picture.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/fonts.h"

#include <QFontMetricsF>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

ErrorData::ErrorData(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("errorData"));
  const l10n::L10n texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 20, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ThemedPicture(QStringLiteral("assets/images/[theme]/error_box.png"), ThemedPicture::Fit::width,
                                      150),
                    0, Qt::AlignHCenter);
  column->addSpacing(10);
  column->addWidget(new TextCommon(texts.tips_error_data_load_failed(), 12,
                                   ThemedColor::fixed(QColor::fromRgba(kTextColor))),
                    0, Qt::AlignHCenter);
  column->addSpacing(20);

  const QString label = texts.tips_error_data_refresh_once();
  constexpr int kFontSize = 14;
  const QFont font = theme::pcThemedFont(theme::TextStyle{.pixelSize = kFontSize, .weight = 400}).font(this->font());
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(label);
  const QColor red = QColor::fromRgba(kButtonColor);
  _retry = new QORVButton({.text = label,
                           .textColor = ThemedColor::fixed(red),
                           .fontSize = kFontSize,
                           .fontWeight = 400,
                           .backgroundColor = ThemedColor::fixed(Qt::transparent),
                           .border = QORVButton::Border{ThemedColor::fixed(red), 1},
                           .width = std::ceil(textWidth) + 2 * 16,
                           .height = kFontSize + 2 * 6,
                           // A pill: the corners' 30 are as round as its height allows.
                           .radius = std::min<qreal>(30, (kFontSize + 2 * 6) / 2.0),
                           .onTap = std::move(onRetry)});
  _retry->setObjectName(QStringLiteral("errorDataRetry"));
  column->addWidget(_retry, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

}  // namespace qorvi::ui
