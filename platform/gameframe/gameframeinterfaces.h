// The game-frame library's small interfaces.
#pragma once

#include "platform/win/wintypes.h"

class VarnHgeAnimation;

// The validity check that every library object answers. Its table starts
// with IsValid: the object is never deleted through this interface.
class IUnknownEx {
 public:
  virtual bool IsValid() = 0;

 protected:
  ~IUnknownEx() = default;
};

// What a frame view is to the library.
class IGameFrameView : public IUnknownEx {
 protected:
  ~IGameFrameView() = default;
};

// Callbacks of an animation, in this order in the sink's table; the sink is
// never deleted through this interface.
class IAnimationSink {
 public:
  // Not raised by the library; kept for the sink's table.
  virtual void OnAnimationEvent(DWORD dwParam1, DWORD dwParam2) = 0;
  // The animation has played its last frame.
  virtual void OnAnimationFinish(VarnHgeAnimation* pAnimation) = 0;

 protected:
  ~IAnimationSink() = default;
};

// Bases of the dialog for the library's splitter and picture-button parts,
// which the game does not use.
class ISplitterSink {
 public:
  virtual ~ISplitterSink() = default;
};
class IPngBtnSink {
 public:
  virtual ~IPngBtnSink() = default;
};
// Base of the quick-chat view for custom button drawing, unused by the game.
class IBtnDrawSink {
 public:
  virtual ~IBtnDrawSink() = default;
};
