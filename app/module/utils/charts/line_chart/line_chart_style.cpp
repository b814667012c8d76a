#include "app/module/utils/charts/line_chart/line_chart_style.h"

#include <QHash>

namespace qorvi::charts {

QString toString(IndicatorMainAxis) { return QStringLiteral("IndicatorMainAxis.vertical"); }

QString toString(AttachmentAlignment value) {
  switch (value) {
    case AttachmentAlignment::top: return QStringLiteral("AttachmentAlignment.top");
    case AttachmentAlignment::bottom: return QStringLiteral("AttachmentAlignment.bottom");
    case AttachmentAlignment::left: return QStringLiteral("AttachmentAlignment.left");
    case AttachmentAlignment::right: return QStringLiteral("AttachmentAlignment.right");
  }
  return {};
}

size_t qHash(const AttachmentStyle& style, size_t seed) {
  const theme::TextStyle& t = style.textStyle;
  QtPrivate::QHashCombine combine;
  seed = combine(seed, t.pixelSize.value_or(-1));
  seed = combine(seed, t.weight.value_or(-1));
  seed = combine(seed, t.height.value_or(-1));
  seed = combine(seed, t.color ? t.color->rgba() : 0u);
  seed = combine(seed, t.families.join(u','));
  seed = combine(seed, style.padding.left());
  seed = combine(seed, style.padding.top());
  seed = combine(seed, style.padding.right());
  seed = combine(seed, style.padding.bottom());
  return seed;
}

}  // namespace qorvi::charts
