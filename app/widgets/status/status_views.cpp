#include "app/widgets/status/status_views.h"

#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/status/themed_picture.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

const theme::StatusViewStyle& statusStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().statusViews;
}

QVBoxLayout* centredColumn(QWidget* owner) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  return column;
}

void addCentred(QVBoxLayout* column, QWidget* widget) { column->addWidget(widget, 0, Qt::AlignHCenter); }

TextCommon* tertiaryText(const QString& text, const theme::StatusViewStyle& st) {
  return new TextCommon(text, st.textPixelSize, ThemedColor::named(theme::ColorType::tertiaryText));
}

}  // namespace

StatusLoadingView::StatusLoadingView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("statusLoadingView"));
  const theme::StatusViewStyle& st = statusStyle(parent);
  auto* column = centredColumn(this);
  // The spinner takes the text's colour: the overlay's white would not show
  // on a page background.
  addCentred(column, new LoadingIndicator(st.spinnerRadius, ThemedColor::named(theme::ColorType::tertiaryText)));
  column->addSpacing(st.loadingGap);
  addCentred(column, tertiaryText(QStringLiteral("加载中..."), st));
  column->addStretch(1);
}

StatusEmptyView::StatusEmptyView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("statusEmptyView"));
  const theme::StatusViewStyle& st = statusStyle(parent);
  auto* column = centredColumn(this);
  addCentred(column, new ThemedPicture(QStringLiteral("assets/images/[theme]/empty.png"), ThemedPicture::Fit::width,
                                       st.pictureWidth));
  column->addSpacing(st.emptyGap);
  addCentred(column, tertiaryText(QStringLiteral("无内容/无数据"), st));
  column->addStretch(1);
}

StatusErrorView::StatusErrorView(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("statusErrorView"));
  const theme::StatusViewStyle& st = statusStyle(parent);
  auto* column = centredColumn(this);
  addCentred(column, new ThemedPicture(QStringLiteral("assets/images/[theme]/error_box.png"),
                                       ThemedPicture::Fit::width, st.pictureWidth));
  column->addSpacing(st.errorGap);
  addCentred(column, tertiaryText(QStringLiteral("数据加载失败"), st));
  column->addSpacing(st.retryGap);
  _retry = new MouseTapCursorContainer(
      new TextCommon(QStringLiteral("立即刷新"), st.textPixelSize, ThemedColor::named(theme::ColorType::accentText)),
      {.onTap = std::move(onRetry)});
  _retry->setObjectName(QStringLiteral("statusRetry"));
  addCentred(column, _retry);
  column->addStretch(1);
}

}  // namespace qorvi::ui
