#include "app/widgets/status/empty_data.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/themed_picture.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::ui {

EmptyData::EmptyData(EmptyDataOptions options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("emptyData"));
  if (_options.text) {
    _text = *_options.text;
    _picture = QStringLiteral("assets/images/[theme]/empty.png");
  } else {
    _text = l10n::L10n::of(this).other_no_more_data();
    _picture = QStringLiteral("assets/images/[theme]/empty_no_position.png");
  }
  const theme::EmptyDataStyle& st = theme::AppTheme::of(parent).styles().emptyData;
  auto* column = new QVBoxLayout(this);
  const int padding = _options.hasPadding ? st.paddingV : 0;
  column->setContentsMargins(0, padding, 0, padding);
  column->setSpacing(0);
  const Qt::Alignment placement = _options.mainAxisAlignment & Qt::AlignVertical_Mask;
  if (placement & (Qt::AlignVCenter | Qt::AlignBottom)) column->addStretch(1);
  column->addWidget(new ThemedPicture(_picture, ThemedPicture::Fit::width, st.pictureWidth), 0, Qt::AlignHCenter);
  column->addWidget(new TextCommon(_text, st.textPixelSize, ThemedColor::named(theme::ColorType::tertiaryText)), 0,
                    Qt::AlignHCenter);
  if (!(placement & Qt::AlignBottom)) column->addStretch(1);
  theme::AppTheme::repaintOnChange(this);
}

QColor EmptyData::backgroundNow() const {
  return _options.backgroundColor.resolveOr(theme::AppTheme::of(this),
                                            ThemedColor::named(theme::ColorType::contentBackground));
}

void EmptyData::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), backgroundNow()); }

}  // namespace qorvi::ui
