#include "app/module/quotes/pages/widgets/filter_panel_parts.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/on_fill_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

namespace qorvi::module::quotes {

QVBoxLayout* filterScrollColumn(QWidget* panel, QVBoxLayout* outer) {
  auto* scroll = new QScrollArea(panel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The panel paints its own background under the scrolling column.
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(10);
  scroll->setWidget(body);
  body->setAutoFillBackground(false);  // setWidget turned it on
  outer->addWidget(scroll, 1);
  return column;
}

QLabel* filterSectionTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, theme::AppTheme::of(parent).color().primaryText);
  label->setPalette(palette);
  return label;
}

QWidget* filterRangeRow(QWidget* parent, std::array<NumTextField*, 2>& fields,
                        const std::function<NumTextField::Options(int k)>& optionsOf) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  for (int k = 0; k < 2; ++k) {
    auto* field = new NumTextField(optionsOf(k), row);
    field->setMaximumSize(160, 30);
    fields[static_cast<std::size_t>(k)] = field;
    line->addWidget(field, 1);
    if (k == 0) line->addWidget(new QLabel(QStringLiteral("~"), row));
  }
  line->addStretch(0);
  return row;
}

namespace {

ui::QORVButton* footerButton(ui::QORVButton::Options options, const char* name, QWidget* footer) {
  options.height = 36;
  auto* button = new ui::QORVButton(std::move(options), footer);
  button->setObjectName(QLatin1String(name));
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setMaximumWidth(QWIDGETSIZE_MAX);
  return button;
}

}  // namespace

ui::QORVButton* filterResetButton(const QString& text, std::function<void()> onTap, QWidget* footer) {
  ui::QORVButton::Options o;
  o.text = text;
  o.textColor = ui::ThemedColor::member(&theme::CustomColor::primary);
  o.border = ui::QORVButton::Border{ui::ThemedColor::member(&theme::CustomColor::primary), 1};
  o.onTap = std::move(onTap);
  return footerButton(std::move(o), "reset", footer);
}

ui::QORVButton* filterConfirmButton(bool enabled, std::function<void()> onTap, QWidget* footer) {
  ui::QORVButton::Options o;
  o.text = l10n::L10n::text(l10n::Msg::selfTab_groupManageDialogSubmit);
  o.textColor = ui::ThemedColor::fixed(theme::onFillStyle().ink);
  o.backgroundColor = enabled ? ui::ThemedColor::member(&theme::CustomColor::primary)
                              : ui::ThemedColor::member(&theme::CustomColor::tertiaryText);
  o.onTap = std::move(onTap);
  return footerButton(std::move(o), "confirm", footer);
}

QString filterBoundText(const std::optional<double>& value) {
  if (!value || !std::isfinite(*value)) return {};
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed);
  if (error != std::errc()) return {};
  QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
  if (!text.contains(u'.')) text += QStringLiteral(".0");
  return text;
}

}  // namespace qorvi::module::quotes
