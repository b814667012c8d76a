#include "app/module/utils/news/un_login_view.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/tab_bar/botton_round.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "app_theme/news_item_style.h"
#include "async/spawn.h"

#include <QEvent>
#include <QPainter>

namespace qorvi::module::news {

namespace {

constexpr int kPictureWidth = 120;
constexpr int kPromptPixelSize = 12;
constexpr int kGap = 8;

QPixmap emptyPicture(const QWidget* context) {
  return QPixmap(theme::assetFile(theme::AppTheme::of(context).assets(QStringLiteral("assets/images/[theme]/empty.png"))));
}

}  // namespace

UnLoginView::UnLoginView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("unLoginView"));
  _button = makeButton();
  theme::AppTheme::repaintOnChange(this);
  place();
}

ui::BottonRound* UnLoginView::makeButton() {
  return new ui::BottonRound(l10n::L10n::of(this).newsTab_loginNow(), [] {
    async::spawn([]() -> QCoro::Task<> { (void)co_await providers::UserManager::userLogin(); });
  }, this);
}

QString UnLoginView::prompt() const { return l10n::L10n::of(this).newsTab_loginForFavor(); }

QFont UnLoginView::promptFont() const {
  QFont f = font();
  f.setPixelSize(kPromptPixelSize);
  return f;
}

QRect UnLoginView::pictureRect() const {
  const QPixmap picture = emptyPicture(this);
  const int h = picture.isNull() ? kPictureWidth : picture.height() * kPictureWidth / std::max(1, picture.width());
  return {(width() - kPictureWidth) / 2, contentTop(), kPictureWidth, h};
}

int UnLoginView::contentTop() const {
  const QPixmap picture = emptyPicture(this);
  const int h = picture.isNull() ? kPictureWidth : picture.height() * kPictureWidth / std::max(1, picture.width());
  const int total = h + kGap + QFontMetrics(promptFont()).height() + _button->sizeHint().height();
  return std::max(0, (height() - total) / 2);
}

void UnLoginView::place() {
  const QRect picture = pictureRect();
  const int promptBottom = picture.bottom() + 1 + kGap + QFontMetrics(promptFont()).height();
  const QSize button = _button->sizeHint();
  _button->setGeometry((width() - button.width()) / 2, promptBottom, button.width(), button.height());
}

void UnLoginView::resizeEvent(QResizeEvent*) { place(); }

void UnLoginView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // The button keeps its title: make it again in the new language.
    delete _button;
    _button = makeButton();
    _button->show();
    place();
    update();
  }
  QWidget::changeEvent(event);
}

void UnLoginView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::NewsItemStyle st = theme::newsItemStyle(this);
  p.fillRect(rect(), st.pageBg);
  const QRect box = pictureRect();
  const QPixmap picture = emptyPicture(this);
  if (!picture.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(box, picture);
  }
  p.setFont(promptFont());
  p.setPen(st.secondaryFg);
  p.drawText(QRect(0, box.bottom() + 1 + kGap, width(), QFontMetrics(promptFont()).height()), Qt::AlignCenter, prompt());
}

}  // namespace qorvi::module::news
