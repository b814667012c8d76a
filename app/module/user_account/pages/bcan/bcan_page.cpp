#include "app/module/user_account/pages/bcan/bcan_page.h"

#include "clock/clock.h"
#include "app/config/deployment_settings.h"
#include "app/module/utils/user_account/bcan_manager.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app_theme/app_theme.h"
#include "app_theme/account_check_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

const theme::BcanPageStyle& bcanStyle(const QWidget* w) { return theme::accountCheckStyles(theme::AppTheme::of(w)).bcanPage; }

QString readResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The 36-px bar with the centred title.
QLabel* titleBar(QWidget* parent) {
  const theme::BcanPageStyle& st = bcanStyle(parent);
  QLabel* bar = accountText(l10n::L10n::of(parent).bcan_page_title(), st.titlePixelSize, 400, st.titleFg, parent);
  bar->setAlignment(Qt::AlignCenter);
  bar->setFixedHeight(st.titleBarHeight);
  return bar;
}

void closeDialogOf(QWidget* widget, bool result) {
  if (std::optional<ui::DesktopDialogControl> dialog = ui::DesktopDialogControl::of(widget); dialog && dialog->dialog()) {
    dialog->dialog()->pop(result);
  }
}

}  // namespace

BcanViewModel::BcanViewModel() = default;

BcanViewModel::Statement BcanViewModel::statementFor(const l10n::AppLocale& locale) {
  const QString country = locale.countryCode.toLower();
  if (country == u"cn") return Statement::simplified;
  if (country == u"us") return Statement::english;
  return Statement::traditional;
}

QString BcanViewModel::document(Statement statement) {
  switch (statement) {
    case Statement::simplified: return readResource(QStringLiteral(":/assets/bcan/statement_zh_CN.html"));
    case Statement::english: {
      const QString hotline =
          config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::customerServicePhone);
      return readResource(QStringLiteral(":/assets/bcan/statement_en_US.html"))
          .replace(QStringLiteral("{hotline}"), hotline.toHtmlEscaped());
    }
    case Statement::traditional: break;
  }
  return readResource(QStringLiteral(":/assets/bcan/statement_zh_HK.html"));
}

qint64 BcanViewModel::bcanTimestamp() { return BcanTimestamp::read(); }

QCoro::Task<void> BcanViewModel::setTimestamp(qint64 micros) {
  QCoro::Task<void> written = BcanTimestamp::write(micros);
  co_await std::move(written);
}

QCoro::Task<void> BcanViewModel::safeClearTimestamp() {
  QCoro::Task<void> cleared = BcanTimestamp::safeClear();
  co_await std::move(cleared);
}

void BcanViewModel::toggle() { store().agreed = !store().agreed.value(); }

QString BcanPage::getBcanString(const BcanViewModel&) {
  return BcanViewModel::document(BcanViewModel::statementFor(l10n::L10nProvider::shared().locale()));
}

BcanPage::BcanPage(BcanViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("bcanPage"));
  const theme::BcanPageStyle& st = bcanStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(titleBar(this));
  column->addSpacing(st.statementTop);
  auto* title1 = accountText(texts.bcan_top_content_title_1(), st.statementTitlePixelSize, 500, st.statementFg, this, true);
  title1->setAlignment(Qt::AlignHCenter);
  column->addWidget(title1);
  auto* title2 = accountText(texts.bcan_top_content_title_2(), st.statementSubtitlePixelSize, 400, st.statementFg, this);
  title2->setAlignment(Qt::AlignHCenter);
  column->addWidget(title2);

  _statement = new QTextBrowser(this);
  _statement->setObjectName(QStringLiteral("bcan_statement"));
  _statement->setFrameShape(QFrame::NoFrame);
  _statement->setOpenLinks(false);
  _statement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _statement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _statement->viewport()->setAutoFillBackground(false);
  _statement->setStyleSheet(QStringLiteral("QTextBrowser{background:transparent;}"));
  _statement->installEventFilter(this);
  const auto css = [](const QColor& c) { return c.name(QColor::HexRgb); };
  _statement->document()->setDefaultStyleSheet(
      QStringLiteral("body{margin-top:0;margin-bottom:0;margin-left:%1px;margin-right:%1px;}"
                     "p{font-size:%2px;line-height:%3%;color:%4;}"
                     "b{font-size:%2px;font-weight:500;color:%5;}"
                     ".first{margin-top:0;}")
          .arg(st.bodySideMargin)
          .arg(st.paragraphPixelSize)
          .arg(int(st.paragraphLineHeight * 100))
          .arg(css(st.paragraphFg), css(st.boldFg)));
  _statement->setHtml(getBcanString(_model));
  auto* box = new QVBoxLayout();
  box->setContentsMargins(st.boxMargin, st.boxMargin, st.boxMargin, 0);
  box->addWidget(_statement);
  column->addLayout(box, 1);

  column->addSpacing(st.consentTop);
  _consent = new TickRow({.text = texts.bcan_page_agreement_paragraph_1(),
                          .boxSize = st.tickPixelSize,
                          .imageSize = st.tickPixelSize,
                          .gap = st.tickPixelSize / 2,
                          .pixelSize = st.consentPixelSize,
                          .maxLines = 3},
                         [this](bool ticked) { _model.store().agreed = ticked; }, this);
  _consent->setObjectName(QStringLiteral("bcan_consent"));
  auto* consentLine = new QHBoxLayout();
  consentLine->setContentsMargins(st.consentInset, 0, st.consentInset, 0);
  consentLine->addWidget(_consent);
  column->addLayout(consentLine);
  column->addSpacing(st.corporateTop);
  auto* corporate = accountText(texts.bcan_page_agreement_paragraph_2(), st.corporatePixelSize, 400, st.corporateFg,
                                this, true);
  auto* corporateLine = new QHBoxLayout();
  corporateLine->setContentsMargins(st.consentInset, 0, st.consentInset, 0);
  corporateLine->addWidget(corporate);
  column->addLayout(corporateLine);

  column->addSpacing(int(st.buttonRowTop));
  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(st.consentInset, 0, st.consentInset, 0);
  buttons->addStretch(1);
  _skip = new CheckButton(CheckButton::Kind::outlined, texts.bcan_ignore_temporarily(), [this] { skip(); }, this);
  _skip->setObjectName(QStringLiteral("bcan_skip"));
  _confirm = new CheckButton(CheckButton::Kind::filled, texts.bcan_agree(), [this] { agree(); }, this);
  _confirm->setObjectName(QStringLiteral("bcan_confirm"));
  buttons->addWidget(_skip);
  buttons->addSpacing(st.buttonGap);
  buttons->addWidget(_confirm);
  auto* row = new QWidget(this);
  row->setFixedHeight(st.buttonRowHeight);
  row->setLayout(buttons);
  column->addWidget(row);
  column->addSpacing(int(st.buttonRowBottom));

  connect(&_model, &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

bool BcanPage::eventFilter(QObject* watched, QEvent* event) {
  // The scroll bar shows while the mouse is over the statement.
  if (watched == _statement && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
    _statement->setVerticalScrollBarPolicy(event->type() == QEvent::Enter ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
  }
  return QWidget::eventFilter(watched, event);
}

void BcanPage::paintEvent(QPaintEvent*) {
  const theme::BcanPageStyle& st = bcanStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(st.boxBorderFg, st.boxBorder));
  p.setBrush(Qt::NoBrush);
  const QRectF frame = QRectF(_statement->geometry()).adjusted(-0.25, -0.25, 0.25, 0.25);
  p.drawRoundedRect(frame, st.boxRadius, st.boxRadius);
}

void BcanPage::rebuild() {
  const bool agreed = _model.store().agreed.value();
  _consent->setTicked(agreed);
  _confirm->setActive(agreed);
}

void BcanPage::skip() {
  const qint64 micros = clock::defaultClock().msSinceEpoch() * 1000;
  // The write goes on by itself; the dialog closes now.
  async::spawn(BcanViewModel::setTimestamp(micros));
  close(false);
}

void BcanPage::agree() {
  if (!_model.store().agreed.value() || _agreeing) return;
  _agreeing = true;
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<bool> agreed = BCanManager::shared().agreeBcanProtocol();
    const bool result = co_await std::move(agreed);
    if (!alive) co_return;
    _agreeing = false;
    close(result);
  });
}

void BcanPage::close(bool result) { closeDialogOf(this, result); }

BcanContainer::BcanContainer(QWidget* parent) : QWidget(parent), _model(new BcanViewModel()) {
  _model->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _page = new BcanPage(*_model, this);
  column->addWidget(_page);
}

BcanContainer::~BcanContainer() { _model->dispose(); }

BcanAgreePage::BcanAgreePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bcanAgreePage"));
  const theme::BcanPageStyle& st = bcanStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, st.consentInset);
  column->setSpacing(0);
  column->addWidget(titleBar(this));
  column->addStretch(1);
  auto* image = new SvgPicture(QStringLiteral(":/assets/images/bcan_sucess.svg"), st.noticeImage, this);
  column->addWidget(image, 0, Qt::AlignHCenter);
  column->addSpacing(st.noticeGap);
  auto* title = accountText(texts.bcan_agree_sucess(), st.noticeTitlePixelSize, 500, st.titleFg, this);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  column->addSpacing(st.noticeGap);
  auto* tips = accountText(texts.bcan_agree_sucess_tips(), st.noticeTipsPixelSize, 400, st.paragraphFg, this, true);
  tips->setAlignment(Qt::AlignHCenter);
  tips->setContentsMargins(st.noticeSidePadding, 0, st.noticeSidePadding, 0);
  column->addWidget(tips);
  column->addSpacing(st.consentTop);
  _done = new CheckButton(CheckButton::Kind::outlined, texts.bcan_agree_sucess_ensure(),
                          [this] { closeDialogOf(this, true); }, this);
  _done->setObjectName(QStringLiteral("bcan_agree_done"));
  column->addWidget(_done, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

void BcanAgreePage::paintEvent(QPaintEvent*) {}

}  // namespace qorvi::module::user_account
