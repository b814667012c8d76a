// What a canvas tells its page: today only that an edit was refused because
// the canvas is locked (the page shows the lock tip).
#pragma once

namespace qorvi::ccview {

class CCViewEvent {
public:
  virtual ~CCViewEvent() = default;

protected:
  CCViewEvent() = default;
  CCViewEvent(const CCViewEvent&) = default;
  CCViewEvent& operator=(const CCViewEvent&) = default;
};

class LockedEvent final : public CCViewEvent {};

}  // namespace qorvi::ccview
