#include "app/module/user_account/pages/logout_user/logout_user_page.h"

#include "app/module/user_account/pages/logout_user/logout_user_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/button/qorv_button.h"
#include "app_theme/fonts.h"
#include "app_theme/logout_user_style.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

theme::LogoutUserPageStyle logoutPageStyleOf(const QWidget* w) { return theme::logoutUserStyles(theme::AppTheme::of(w)).page; }

QLabel* logoutPageLabel(const QString& text, int pixelSize, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setFont(theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize, .weight = weight}).font(label->font()));
  return label;
}

void logoutPageColour(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

// The rules' box: the tint of the theme behind the lines, round corners.
class RuleBox final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::LogoutUserPageStyle st = logoutPageStyleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(st.boxBg);
    p.drawRoundedRect(QRectF(rect()), st.boxRadius, st.boxRadius);
  }
};

}  // namespace

LogoutUserPage::LogoutUserPage(LogoutUserViewModel& viewModel, QWidget* parent) : QWidget(parent), _vm(viewModel) {
  setObjectName(QStringLiteral("logoutUserPage"));
  const theme::LogoutUserPageStyle st = logoutPageStyleOf(this);
  const l10n::L10n texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("logoutUserNotice"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->viewport()->setAutoFillBackground(false);
  auto* notice = new QWidget(_scroll);
  notice->setAutoFillBackground(false);
  auto* body = new QVBoxLayout(notice);
  body->setContentsMargins(st.noticeLeft, st.noticeTop, st.noticeRight, st.noticeTop);
  body->setSpacing(0);
  _title = logoutPageLabel(texts.title_risk_tips(), st.titlePixelSize, st.titleWeight, notice);
  body->addWidget(_title);
  body->addSpacing(st.blockGap);
  _content = logoutPageLabel(texts.content_risk_tips(), st.contentPixelSize, 400, notice);
  body->addWidget(_content);
  body->addSpacing(st.blockGap);
  _box = new RuleBox(notice);
  auto* rules = new QVBoxLayout(_box);
  rules->setContentsMargins(st.boxPadding, st.boxPadding, st.boxPadding, st.boxPadding);
  rules->setSpacing(st.ruleGap);
  for (const QString& line :
       {texts.title_logout_rules(), texts.logout_rules_1(), texts.logout_rules_2(), texts.logout_rules_3()}) {
    QLabel* rule = logoutPageLabel(line, st.rulePixelSize, 400, _box);
    rules->addWidget(rule);
    _rules << rule;
  }
  body->addWidget(_box);
  body->addStretch(1);
  _scroll->setWidget(notice);
  // The scroll area fills what it holds with the toolkit's grey: the page's own colour shows instead.
  notice->setAutoFillBackground(false);
  column->addWidget(_scroll, 1);

  _bar = new QWidget(this);
  _bar->setObjectName(QStringLiteral("logoutUserBar"));
  auto* buttons = new QHBoxLayout(_bar);
  buttons->setContentsMargins(st.barSidePadding, st.barVerticalPadding, st.barSidePadding, st.barVerticalPadding);
  buttons->setSpacing(st.buttonGap);
  _decline = new ui::PrimaryButton({.onPressed = [this] { _vm.dontAccept(); }, .text = texts.title_accept_rules_not()},
                                   _bar);
  _decline->setObjectName(QStringLiteral("logoutUserDecline"));
  _decline->setFixedHeight(st.buttonHeight);
  _decline->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ui::QORVButton::Options accept;
  accept.text = texts.title_accept_rules();
  accept.textColor = ui::ThemedColor::rule([](const theme::AppTheme& t) { return logoutUserStyles(t).page.acceptFg; });
  accept.fontSize = st.acceptPixelSize;
  accept.fontWeight = st.acceptWeight;
  accept.border = ui::QORVButton::Border{.color = accept.textColor, .width = st.acceptBorder};
  accept.height = st.buttonHeight;
  // Fully round ends at the bar's height.
  accept.radius = std::min<qreal>(st.acceptRadius, st.buttonHeight / 2.0);
  accept.onTap = [this] { async::spawn(_vm.accept(this)); };
  _accept = new ui::QORVButton(std::move(accept), _bar);
  _accept->setObjectName(QStringLiteral("logoutUserAccept"));
  _accept->setMinimumWidth(0);
  _accept->setMaximumWidth(QWIDGETSIZE_MAX);
  _accept->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  buttons->addWidget(_decline, 1);
  buttons->addWidget(_accept, 1);
  column->addWidget(_bar);

  applyTheme();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { applyTheme(); });
}

QStringList LogoutUserPage::texts() const {
  QStringList out{_title->text(), _content->text()};
  for (const QLabel* rule : _rules) out << rule->text();
  return out;
}

void LogoutUserPage::applyTheme() {
  const theme::LogoutUserPageStyle st = logoutPageStyleOf(this);
  logoutPageColour(_title, st.titleFg);
  logoutPageColour(_content, st.contentFg);
  for (QLabel* rule : _rules) logoutPageColour(rule, st.ruleFg);
  update();
}

void LogoutUserPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), logoutPageStyleOf(this).pageBg);
}

LogoutUserContainer::LogoutUserContainer(QString mobileNo, QWidget* parent)
    : QWidget(parent), _vm(std::make_unique<LogoutUserViewModel>(std::move(mobileNo))) {
  setObjectName(QStringLiteral("logoutUserContainer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new LogoutUserPage(*_vm, this);
  layout->addWidget(_page);
}

LogoutUserContainer::~LogoutUserContainer() {
  // The page refers to the view model: it goes first.
  delete _page;
}

}  // namespace qorvi::module::user_account
