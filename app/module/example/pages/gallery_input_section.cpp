#include "app/module/example/pages/gallery_input_section.h"
#include "clock/clock.h"
#include "app/module/example/pages/gallery_layout.h"

#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/date_picker/date_picker_widget.h"
#include "app/widgets/ratio_dial/ratio_panel_widget.h"
#include "app/widgets/share/common_share_dialog.h"
#include "app/widgets/sheet/bottom_sheet_container.h"
#include "app/widgets/sheet/qorv_drawer.h"
#include "app/widgets/sheet/qorv_sheet.h"
#include "app/widgets/switch/qorv_cupertino_switch.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app/widgets/switch/segment_control.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {

constexpr int kGap = 16;

// A fixed frame in which a panel that fills its route is shown small.
QWidget* framed(QWidget* panel, QSize size) {
  auto* frame = new QWidget;
  frame->setFixedSize(size);
  panel->setParent(frame);
  panel->setGeometry(QRect(QPoint(0, 0), size));
  return frame;
}

QWidget* inputRow(std::initializer_list<QWidget*> items) { return galleryRow(items, kGap); }

// A card with its capture at pixel ratio 0.3 beside it.
class CaptureSample final : public QWidget {
public:
  CaptureSample() {
    auto* card = new QLabel(QStringLiteral("00700.HK  腾讯控股"));
    card->setAlignment(Qt::AlignCenter);
    card->setAutoFillBackground(true);
    _detector = new ui::CaptureDetector(card, {.controller = &_controller, .index = 1000}, this);
    _detector->setGeometry(0, 0, 200, 100);
    setFixedSize(200 + kGap + 60, 100);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (const std::optional<QByteArray> png = ui::CaptureController::renderPng(_detector, 0.3)) {
      p.drawImage(QPoint(200 + kGap, 0), QImage::fromData(*png, "PNG"));
    }
  }

private:
  ui::CaptureController _controller;
  QPointer<ui::CaptureDetector> _detector;
};

}  // namespace

QWidget* inputControlsSection() {
  auto* on = new ui::QORVSwitch(true, {});
  on->setObjectName(QStringLiteral("gallerySwitchOn"));
  on->cupertino()->setOnChanged([on](bool v) { on->setValue(v); });
  auto* off = new ui::QORVSwitch(false, {});
  off->setObjectName(QStringLiteral("gallerySwitchOff"));
  off->cupertino()->setOnChanged([off](bool v) { off->setValue(v); });

  auto* segments = new ui::SegmentControl({.titles = {QStringLiteral("逐笔明细"), QStringLiteral("买卖盘")}, .fontSize = 12});
  segments->setFixedSize(180, 22);

  auto* field = new ui::GeneralTextFormField({.hint = QStringLiteral("请输入手机号")});
  field->setFixedWidth(240);

  auto* dial = new ui::RadioPanelWidget(0.62);
  dial->setFixedSize(304, 150);

  const QDate today = clock::defaultClock().nowUtc().toLocalTime().date();
  auto* picker = new ui::DatePickerWidget(
      {.minDateTime = QDate(2010, 1, 1),
       .maxDateTime = today,
       .initialDateTime = today,
       .pickerTheme = ui::DateTimePickerTheme::fromStyle(theme::AppTheme::instance().styles().datePicker)});
  picker->setFixedSize(360, 200);

  auto* sheet = new ui::QORVSheet({new ui::QORVSheetAction(core::QORVSheetActionType::normal, QStringLiteral("拍照"), {}),
                                   new ui::QORVSheetAction(core::QORVSheetActionType::highlighted,
                                                           QStringLiteral("从相册选择"), {})});
  auto* bottom = new ui::BottomSheetContainer(new QLabel(QStringLiteral("K线设置")));
  auto* drawer = new ui::QORVDrawer(new QLabel(QStringLiteral("自选分组")), {.width = 180});
  auto* share = new ui::CommonShareDialog({});

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kGap);
  column->addWidget(inputRow({on, off, segments, field}));
  column->addWidget(inputRow({dial, picker, new CaptureSample}));
  column->addWidget(inputRow({framed(sheet, QSize(260, 220)), framed(bottom, QSize(260, 220)),
                         framed(drawer, QSize(260, 220)), framed(share, QSize(260, 220))}));
  return body;
}

}  // namespace qorvi::module::example
