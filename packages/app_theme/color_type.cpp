#include "app_theme/color_type.h"

#include "app_theme/custom_color.h"

#include <array>

namespace qorvi::theme {

namespace {

struct Entry {
  const char* name;
  QColor CustomColor::*member;
};

#define QORVI_ENTRY(n) Entry{#n, &CustomColor::n}
constexpr std::array<Entry, kColorTypeCount> kEntries{
    QORVI_ENTRY(primary),
    QORVI_ENTRY(raise),
    QORVI_ENTRY(fall),
    QORVI_ENTRY(flat),
    QORVI_ENTRY(blue),
    QORVI_ENTRY(coral),
    QORVI_ENTRY(background),
    QORVI_ENTRY(contentBackground),
    QORVI_ENTRY(tintBackground),
    QORVI_ENTRY(hoverBackground),
    QORVI_ENTRY(placeholderBackground),
    QORVI_ENTRY(panelBackground),
    QORVI_ENTRY(maskBackground),
    QORVI_ENTRY(primaryText),
    QORVI_ENTRY(secondaryText),
    QORVI_ENTRY(tertiaryText),
    QORVI_ENTRY(remarksText),
    QORVI_ENTRY(buttonText),
    QORVI_ENTRY(highlightText),
    QORVI_ENTRY(accentText),
    QORVI_ENTRY(warningText),
    QORVI_ENTRY(primaryDivider),
    QORVI_ENTRY(secondaryDivider),
    QORVI_ENTRY(orange),
    QORVI_ENTRY(lightRed),
    QORVI_ENTRY(lightGreen),
    QORVI_ENTRY(grey),
    QORVI_ENTRY(gold),
    QORVI_ENTRY(cyan),
    QORVI_ENTRY(steelBlue),
    QORVI_ENTRY(royalBlue),
    QORVI_ENTRY(purple),
    QORVI_ENTRY(taupe),
    QORVI_ENTRY(extra11),
    QORVI_ENTRY(systemBlue),
    QORVI_ENTRY(skyBlue),
    QORVI_ENTRY(emerald),
    QORVI_ENTRY(red),
    QORVI_ENTRY(extra12),
    QORVI_ENTRY(extra13),
    QORVI_ENTRY(extra14),
    QORVI_ENTRY(extra15),
};
#undef QORVI_ENTRY

}  // namespace

const QColor& toColor(ColorType type, const CustomColor& palette) {
  switch (type) {
    case ColorType::raise:
      return palette.reverse ? palette.fall : palette.raise;
    case ColorType::fall:
      return palette.reverse ? palette.raise : palette.fall;
    default:
      return palette.*(kEntries[static_cast<std::size_t>(type)].member);
  }
}

QString colorTypeName(ColorType type) {
  return QString::fromLatin1(kEntries[static_cast<std::size_t>(type)].name);
}

std::optional<ColorType> colorTypeByName(const QString& name) {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    if (name == QLatin1String(kEntries[i].name)) return static_cast<ColorType>(i);
  }
  return std::nullopt;
}

}  // namespace qorvi::theme
