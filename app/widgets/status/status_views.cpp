#include "app/widgets/status/status_views.h"

#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/status/themed_picture.h"
#include "app/widgets/text/text_common.h"

#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

constexpr int kPictureWidth = 130;
// The tertiary content font.
constexpr int kTextSize = 13;

QVBoxLayout* centredColumn(QWidget* owner) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  return column;
}

void addCentred(QVBoxLayout* column, QWidget* widget) { column->addWidget(widget, 0, Qt::AlignHCenter); }

TextCommon* tertiaryText(const QString& text) {
  return new TextCommon(text, kTextSize, ThemedColor::named(theme::ColorType::tertiaryText));
}

}  // namespace

StatusLoadingView::StatusLoadingView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("statusLoadingView"));
  auto* column = centredColumn(this);
  // The spinner takes the text's colour: the overlay's white would not show
  // on a page background.
  addCentred(column, new LoadingIndicator(kSpinnerRadius, ThemedColor::named(theme::ColorType::tertiaryText)));
  column->addSpacing(13);
  addCentred(column, tertiaryText(QStringLiteral("加载中...")));
  column->addStretch(1);
}

StatusEmptyView::StatusEmptyView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("statusEmptyView"));
  auto* column = centredColumn(this);
  addCentred(column,
             new ThemedPicture(QStringLiteral("assets/images/[theme]/empty.png"), ThemedPicture::Fit::width, kPictureWidth));
  column->addSpacing(6);
  addCentred(column, tertiaryText(QStringLiteral("无内容/无数据")));
  column->addStretch(1);
}

StatusErrorView::StatusErrorView(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("statusErrorView"));
  auto* column = centredColumn(this);
  addCentred(column, new ThemedPicture(QStringLiteral("assets/images/[theme]/error_box.png"),
                                       ThemedPicture::Fit::width, kPictureWidth));
  column->addSpacing(13);
  addCentred(column, tertiaryText(QStringLiteral("数据加载失败")));
  column->addSpacing(10);
  _retry = new MouseTapCursorContainer(
      new TextCommon(QStringLiteral("立即刷新"), kTextSize, ThemedColor::named(theme::ColorType::accentText)),
      {.onTap = std::move(onRetry)});
  _retry->setObjectName(QStringLiteral("statusRetry"));
  addCentred(column, _retry);
  column->addStretch(1);
}

}  // namespace qorvi::ui
