// The eight built-in templates: a blank page, six grids of K-line cards and
// the classic trading layout, designed for a 1380 × 756 canvas and scaled to
// the free area when one is opened as a tab. Built afresh with every
// workspace, never stored, never renamed or deleted.
#pragma once

#include "app/providers/custom_manager/custom_page_info.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace qorvi::providers::custom {

enum class SystemTemplateType { empty, tpl_2r_2c, tpl_2r_4c, tpl_3r_3c, tpl_1r_2c, tpl_1r_3c, tpl_1r_4c, tpl_classic_trade };

inline constexpr std::array<SystemTemplateType, 8> kSystemTemplateTypes{
    SystemTemplateType::empty,     SystemTemplateType::tpl_2r_2c, SystemTemplateType::tpl_2r_4c,
    SystemTemplateType::tpl_3r_3c, SystemTemplateType::tpl_1r_2c, SystemTemplateType::tpl_1r_3c,
    SystemTemplateType::tpl_1r_4c, SystemTemplateType::tpl_classic_trade};

// "empty", "tpl_2r_2c", …
[[nodiscard]] QString nameOf(SystemTemplateType type);
// "SystemTemplateType." + the name.
[[nodiscard]] QString toString(SystemTemplateType type);
// Ids 1 to 8, in type order.
[[nodiscard]] constexpr qint64 idOf(SystemTemplateType type) { return static_cast<qint64>(type) + 1; }
[[nodiscard]] std::optional<SystemTemplateType> systemTemplateTypeOf(qint64 id);

class SystemTemplate final {
public:
  SystemTemplate() = delete;

  // The canvas the templates are designed for.
  static constexpr double kDesignWidth = 1380;
  static constexpr double kDesignHeight = 756;

  [[nodiscard]] static CustomPageInfo getDefaultEmptyTemplate();
  [[nodiscard]] static CustomPageInfo getDefaultTemplate22();
  [[nodiscard]] static CustomPageInfo getDefaultTemplate24();
  [[nodiscard]] static CustomPageInfo getDefaultTemplate33();
  [[nodiscard]] static CustomPageInfo getDefaultTemplate12();
  [[nodiscard]] static CustomPageInfo getDefaultTemplate13();
  [[nodiscard]] static CustomPageInfo getDefaultTemplate14();
  [[nodiscard]] static CustomPageInfo getClassicTradeTemplate();
  [[nodiscard]] static CustomPageInfo build(SystemTemplateType type);

  // The house security the templates show (deployment values
  // "defaultCardSymbol" and "defaultCardSymbolName"), symbol in lower case.
  [[nodiscard]] static QString houseSymbol();
  [[nodiscard]] static QString houseSymbolName();
};

class SystemTemplateUtil final {
public:
  SystemTemplateUtil() = delete;

  // The cards of a template opened on a W × H canvas: unchanged while the
  // size is unknown (0); the classic template widens and heightens its
  // chart, list and position cards by the difference; every other template
  // scales proportionally. Every changed size stays within the card's
  // minimum and, where set, maximum.
  [[nodiscard]] static std::vector<ccview::CCCardConfig> resizeTemplate(qint64 templateId,
                                                                        const std::vector<ccview::CCCardConfig>& cards,
                                                                        double width, double height);
};

}  // namespace qorvi::providers::custom
