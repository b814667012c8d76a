#include "app/widgets/status/status_load_source_fail.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/themed_picture.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QVBoxLayout>

namespace qorvi::ui {

StatusLoadSourceFail::StatusLoadSourceFail(StatusLoadSourceFailType, QString text, QWidget* parent)
    : QWidget(parent), _text(std::move(text)) {
  setObjectName(QStringLiteral("statusLoadSourceFail"));
  const theme::PlaceholderStyle& st = theme::AppTheme::of(parent).styles().placeholder;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  column->addWidget(new ThemedPicture(QStringLiteral("assets/images/[theme]/load_image_fail.png"),
                                      ThemedPicture::Fit::height, st.loadFailPictureHeight),
                    0, Qt::AlignHCenter);
  column->addSpacing(st.loadFailGap);
  column->addWidget(new TextCommon(l10n::L10n::of(this).moduleMain_pagesHome_loadimage_fail(),
                                   st.loadFailTextPixelSize,
                                   ThemedColor::named(theme::ColorType::remarksText)),
                    0, Qt::AlignHCenter);
  column->addStretch(1);
}

}  // namespace qorvi::ui
