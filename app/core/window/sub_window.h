// The frame of every sub-window: a title row (the kind's icon and title)
// above the window's content.
#pragma once

#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;

namespace qorvi::window {

class WindowInfo;

class SubWindow final : public QWidget {
  Q_OBJECT

public:
  using ContentBuilder = std::function<QWidget*(QWidget* parent)>;

  static constexpr int kTitleHeight = 36;
  static constexpr int kTitleFontPixels = 14;
  static constexpr int kIconGap = 8;

  SubWindow(std::shared_ptr<WindowInfo> info, const ContentBuilder& content, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* content() const { return _content; }
  // The kind's own widget before the title, or null.
  [[nodiscard]] QWidget* titleWidget() const { return _titleWidget; }
  [[nodiscard]] QWidget* titleRow() const { return _titleRow; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void refreshTitle();

  std::shared_ptr<WindowInfo> _info;
  // The title is a text of the current language.
  streams::Subscription _localeChanges;
  QLabel* _icon = nullptr;
  QLabel* _title = nullptr;
  QWidget* _titleRow = nullptr;
  QHBoxLayout* _titleRowLayout = nullptr;
  QPointer<QWidget> _titleWidget;
  QWidget* _content = nullptr;
};

}  // namespace qorvi::window
