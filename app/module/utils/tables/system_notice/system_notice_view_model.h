// The notice window's text, one per engine, and the window height a text
// needs. Updating it also resizes the window and retitles it.
#pragma once

#include "app_core/view_model/view_model_notifier.h"

#include <QString>

namespace qorvi::module {

class SystemNoticeViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr int kWidth = 400;
  static constexpr int kMinHeight = 204;
  // Title row, margins and button around the text.
  static constexpr int kChromeHeight = 140;

  [[nodiscard]] static SystemNoticeViewModel& instance();

  [[nodiscard]] QString content() const { return _content.value(); }
  // Without a resize or a title: the window's own start.
  void setContent(const QString& content) { _content = content; }

  // The new notice: stored, the window framed to it and centred, the title
  // row set, the page rebuilt.
  void updateContent(const QString& content, const QString& title);

  // The text's height at 14 px, line height 1.2, wrapped at 336, plus 140;
  // at least 204.
  [[nodiscard]] static int windowHeight(const QString& content);

private:
  SystemNoticeViewModel() = default;

  view_model::ValueState<QString> _content = state<QString>();
};

}  // namespace qorvi::module
