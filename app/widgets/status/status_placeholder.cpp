#include "app/widgets/status/status_placeholder.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/themed_picture.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

void centredColumn(QWidget* owner, QWidget* picture, QWidget* text) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  column->addWidget(picture, 0, Qt::AlignHCenter);
  column->addWidget(text, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

}  // namespace

StatusPlaceholder::StatusPlaceholder(StatusPlaceholderType type, QWidget* parent) : QWidget(parent), _type(type) {
  setObjectName(QStringLiteral("statusPlaceholder"));
  const bool noData = type == StatusPlaceholderType::noData;
  const QString picture = noData ? QStringLiteral("assets/images/[theme]/empty.png")
                                 : QStringLiteral("assets/images/[theme]/coming_soon.png");
  const QString text = noData ? l10n::L10n::of(this).selfTab_no_content() : QStringLiteral("敬请期待");
  const theme::PlaceholderStyle& st = theme::AppTheme::of(parent).styles().placeholder;
  centredColumn(this, new ThemedPicture(picture, ThemedPicture::Fit::height, st.pictureHeight),
                new TextCommon(text, st.textPixelSize, ThemedColor::named(theme::ColorType::tertiaryText)));
}

}  // namespace qorvi::ui
