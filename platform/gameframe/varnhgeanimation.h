// A frame-strip animation: `frames` equal cells of a picture laid out in a
// grid of `columns` by `rows`, read row by row, played once at `fps` frames a
// second. The frame loop advances every animation each frame, drawn or not;
// at the end the animation stops and calls its sink. An animation that is not
// playing draws nothing.
//
// It belongs to its parent window (its position is in the parent's
// coordinates; the window deletes it when it goes) but is not one of the
// parent's drawn children: the owner draws it by calling draw, whether it is
// visible or not.
#pragma once

#include <guichan/widget.hpp>
#include <memory>

class IAnimationSink;
class VarnHgeImage;
class VarnHgeWindow;

class VarnHgeAnimation : public gcn::Widget {
 public:
  // The last argument has no effect (the game always passes false).
  VarnHgeAnimation(VarnHgeWindow* pParent, const char* pszStrip, int nFrames, int nColumns, int nRows, int x, int y,
                   int nFps, bool flag);
  ~VarnHgeAnimation() override;

  // Starts from the first frame (again, when it plays already).
  void Play();
  bool IsPlaying() const { return m_bPlaying; }
  // Stops without calling the sink.
  void Stop();
  // The frame shown now, 0 to frames - 1; -1 when not playing.
  int GetCurrentFrame() const;

  void SetAniSink(IAnimationSink* pSink) { m_pSink = pSink; }

  // Moves the playback on by `seconds`; at the end: stop, then the sink.
  void Advance(float seconds);
  // Advances every animation; the frame loop calls it once a frame.
  static void AdvanceAll(float seconds);

  // The current frame at the animation's position, in the caller's clip area
  // (the parent's coordinates).
  void draw(gcn::Graphics* graphics) override;

 private:
  VarnHgeWindow* m_pParentWindow;
  std::unique_ptr<VarnHgeImage> m_pStrip;
  int m_nFrames;
  int m_nColumns;
  int m_nRows;
  int m_nFps;
  IAnimationSink* m_pSink = nullptr;
  bool m_bPlaying = false;
  float m_fTime = 0.0f;  // seconds since Play
};
