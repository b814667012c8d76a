#include "app/module/utils/profiles/profiles_info_row.h"

#include "app/widgets/text/flex_text.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>

namespace qorvi::module::profiles {

// The label, wrapped to its part of the width.
class InfoRow::Label final : public QWidget {
public:
  Label(QString text, QWidget* parent) : QWidget(parent), _text(std::move(text)) {
    QFont f = font();
    f.setPixelSize(theme::ProfileRowStyle{}.pixelSize);
    setFont(f);
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override {
    return QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(1, width), 10000), Qt::TextWordWrap, _text).height();
  }
  [[nodiscard]] QSize sizeHint() const override { return {60, QFontMetrics(font()).height()}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {20, QFontMetrics(font()).height()}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(theme::ProfileStyles::of(this).row.labelFg);
    p.drawText(rect(), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, _text);
  }

private:
  QString _text;
};

InfoRow::InfoRow(QString label, QString value, QWidget* parent) : QWidget(parent), _label(std::move(label)) {
  const theme::ProfileRowStyle s;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(static_cast<int>(s.sidePadding), static_cast<int>(s.paddingV), static_cast<int>(s.sidePadding),
                          static_cast<int>(s.paddingV));
  row->setSpacing(static_cast<int>(s.gap));
  auto* labelText = new Label(_label, this);
  theme::TextStyle style;
  style.pixelSize = s.pixelSize;
  _value = new ui::FlexText(std::move(value), style, this);
  // The parts share the width by their flex alone.
  labelText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  _value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(labelText, s.labelFlex, Qt::AlignTop);
  row->addWidget(_value, s.valueFlex, Qt::AlignTop);
}

QString InfoRow::value() const { return _value->text(); }

}  // namespace qorvi::module::profiles
