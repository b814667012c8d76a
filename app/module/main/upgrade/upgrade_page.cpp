#include "app/module/main/upgrade/upgrade_page.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/upgrade_page_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::upgrade {

using St = theme::UpgradePageStyle;

namespace {

QFont pixelFont(const QFont& base, int px, QFont::Weight weight = QFont::Normal) {
  QFont f = base;
  f.setPixelSize(px);
  f.setWeight(weight);
  return f;
}

}  // namespace

UpdateInfo::UpdateInfo(const QString& remark, QWidget* parent) : QWidget(parent) {
  setFixedHeight(St::kNotesHeight);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  _label = new QLabel;
  _label->setTextFormat(Qt::PlainText);
  _label->setWordWrap(true);
  _label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  _label->setFont(pixelFont(font(), St::kNotesPx));
  _label->setText(remark);
  scroll->setWidget(_label);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(scroll);
}

QString UpdateInfo::text() const { return _label->text(); }

void UpdateInfo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme::AppTheme::of(this).color().primaryDivider, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), St::kNotesRadius, St::kNotesRadius);
}

UpgradeDownloadIndicator::UpgradeDownloadIndicator(QWidget* parent) : QWidget(parent) {
  setFixedHeight(St::kTrackHeight);
}

void UpgradeDownloadIndicator::setPercent(double percent) {
  _percent = std::clamp(percent, 0.0, 100.0);
  update();
}

void UpgradeDownloadIndicator::paintEvent(QPaintEvent*) {
  const auto& colors = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colors.placeholderBackground);
  p.drawRoundedRect(rect(), St::kTrackRadius, St::kTrackRadius);
  if (_percent <= 0) return;
  QRectF fill(rect());
  fill.setWidth(fill.width() * _percent / 100.0);
  p.setBrush(colors.primary);
  p.drawRoundedRect(fill, St::kTrackRadius, St::kTrackRadius);
}

BottomOperation::BottomOperation(UpgradeViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setFixedHeight(St::kButtonSize.height());
  setCursor(Qt::PointingHandCursor);
}

QRect BottomOperation::rightButtonRect() const {
  return QRect(QPoint(width() - St::kButtonSize.width(), 0), St::kButtonSize);
}

QRect BottomOperation::leftButtonRect() const {
  if (!_model.showsLeftButton()) return {};
  return rightButtonRect().translated(-(St::kButtonSize.width() + St::kButtonGap), 0);
}

QString BottomOperation::leftText() const { return _model.leftButtonText(l10n::L10n::of(this)); }
QString BottomOperation::rightText() const { return _model.rightButtonText(l10n::L10n::of(this)); }

void BottomOperation::paintEvent(QPaintEvent*) {
  const auto& colors = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(pixelFont(font(), St::kButtonPx, QFont::Medium));
  if (const QRect left = leftButtonRect(); !left.isNull()) {
    p.setPen(QPen(colors.primaryDivider, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(left).adjusted(0.5, 0.5, -0.5, -0.5), St::kButtonRadius, St::kButtonRadius);
    p.setPen(colors.primaryText);
    p.drawText(left, Qt::AlignCenter, leftText());
  }
  const QRect right = rightButtonRect();
  const bool downloading = _model.downloadState() == UpgradeDownloadState::downloading;
  p.setPen(Qt::NoPen);
  p.setBrush(downloading ? colors.placeholderBackground : colors.primary);
  p.drawRoundedRect(right, St::kButtonRadius, St::kButtonRadius);
  p.setPen(downloading ? colors.tertiaryText : colors.buttonText);
  p.drawText(right, Qt::AlignCenter, rightText());
}

void BottomOperation::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (rightButtonRect().contains(at)) {
    _model.onTapRight();
  } else if (leftButtonRect().contains(at)) {
    _model.onTapLeft();
  }
}

UpgradeWidget::UpgradeWidget(UpgradeViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(St::kIconGap);
  auto* icon = new QLabel(this);
  icon->setFixedSize(St::kIconSize, St::kIconSize);
  icon->setPixmap(QPixmap(QStringLiteral(":/assets/icons/upgrade_icon.png"))
                      .scaled(St::kIconSize, St::kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  header->addWidget(icon, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  _title = new QLabel(this);
  _title->setTextFormat(Qt::PlainText);
  _title->setFont(pixelFont(font(), St::kTitlePx, QFont::Medium));
  _subtitle = new QLabel(this);
  _subtitle->setTextFormat(Qt::PlainText);
  _subtitle->setWordWrap(true);
  _subtitle->setFont(pixelFont(font(), St::kSubtitlePx));
  texts->addWidget(_title, 0, Qt::AlignTop);
  texts->addStretch(1);
  texts->addWidget(_subtitle, 0, Qt::AlignBottom);
  header->addLayout(texts, 1);
  column->addLayout(header);
  column->addSpacing(St::kBlockGap);

  _notes = new UpdateInfo(model.offer().remark.value_or(QString()), this);
  column->addWidget(_notes);
  _indicator = new UpgradeDownloadIndicator(this);
  column->addWidget(_indicator);
  column->addStretch(1);
  _buttons = new BottomOperation(model, this);
  column->addWidget(_buttons);

  _progress = model.progress().listen([this](const double& p) { _indicator->setPercent(p); }, {});
  model.listen(this, [this] { rebuild(); });
  rebuild();
}

QString UpgradeWidget::titleText() const { return _title->text(); }
QString UpgradeWidget::subtitleText() const { return _subtitle->text(); }

void UpgradeWidget::rebuild() {
  const l10n::L10n l = l10n::L10n::of(this);
  _title->setText(_model.title(l));
  _subtitle->setText(_model.subtitle(l));
  _notes->setVisible(_model.showsReleaseNotes());
  _indicator->setVisible(_model.downloadState() != UpgradeDownloadState::notDownloaded);
  _indicator->setPercent(_model.latestProgress());
  _buttons->update();
}

UpgradePage::UpgradePage(AppUpgradeModel offer, QWidget* parent) : QWidget(parent) {
  _model = new UpgradeViewModel(std::move(offer), this);
  _model->setContext(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(St::kHorizontalMargin, St::kVerticalMargin, St::kHorizontalMargin, St::kVerticalMargin);
  _content = new UpgradeWidget(*_model, this);
  layout->addWidget(_content);
}

}  // namespace qorvi::upgrade
