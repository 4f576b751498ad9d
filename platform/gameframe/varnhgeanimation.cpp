/*
 * Plays a strip of frames by elapsed time. Each constructor enters its animation in one shared
 * list; AdvanceAll walks that list and Advance moves each clock. GetCurrentFrame derives the frame
 * from the clock, and draw cuts the matching cell out of the strip.
 */
#include "platform/gameframe/varnhgeanimation.h"

#include <algorithm>
#include <guichan/graphics.hpp>
#include <vector>

#include "platform/gameframe/gameframeinterfaces.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/gameframe/varnhgewindow.h"

namespace {
// Built on first use, so it is ready even for an animation constructed during static
// initialisation.
std::vector<VarnHgeAnimation*>& LiveAnimations() {
  static std::vector<VarnHgeAnimation*> animations;
  return animations;
}
}  // namespace

VarnHgeAnimation::VarnHgeAnimation(VarnHgeWindow* pParent, const char* pszStrip, int nFrames, int nColumns, int nRows,
                                   int x, int y, int nFps, bool flag)
    : m_pParentWindow(pParent),
      m_pStrip(std::make_unique<VarnHgeImage>(pszStrip, flag)),
      m_nFrames(std::max(nFrames, 0)),
      m_nColumns(std::max(nColumns, 1)),
      m_nRows(std::max(nRows, 1)),
      m_nFps(std::max(nFps, 1)) {
  setFrameSize(0);
  // One cell: a 400 by 200 strip in 4 columns and 2 rows gives 100 by 100. The lower bound of 1 on
  // both counts keeps the divisions valid.
  setSize(m_pStrip->getWidth() / m_nColumns, m_pStrip->getHeight() / m_nRows);
  setPosition(x, y);
  LiveAnimations().push_back(this);
  if (m_pParentWindow != nullptr) m_pParentWindow->Adopt(this);
}

VarnHgeAnimation::~VarnHgeAnimation() {
  if (m_pParentWindow != nullptr) m_pParentWindow->Release(this);
  auto& live = LiveAnimations();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void VarnHgeAnimation::Play() {
  // With no frames playback never starts, so the sink is not called either.
  m_bPlaying = m_nFrames > 0;
  m_fTime = 0.0f;
}

void VarnHgeAnimation::Stop() {
  m_bPlaying = false;
  m_fTime = 0.0f;
}

int VarnHgeAnimation::GetCurrentFrame() const {
  if (!m_bPlaying) return -1;
  return std::min(static_cast<int>(m_fTime * m_nFps), m_nFrames - 1);
}

void VarnHgeAnimation::Advance(float seconds) {
  if (!m_bPlaying || seconds <= 0.0f) return;
  m_fTime += seconds;
  // Eight frames at 10 a second end at 0.8 seconds, once the last frame has had its full time.
  if (m_fTime * m_nFps < m_nFrames) return;
  // Stopping comes first so that the sink can call Play again; no member is touched after the
  // sink, which may delete this animation.
  Stop();
  if (m_pSink != nullptr) m_pSink->OnAnimationFinish(this);
}

void VarnHgeAnimation::AdvanceAll(float seconds) {
  // A sink may start, stop or even delete animations: walk a copy and skip
  // the ones that are gone.
  const std::vector<VarnHgeAnimation*> snapshot = LiveAnimations();
  // Animations that a sink creates during the walk are not in the copy and first advance on the
  // next call.
  for (VarnHgeAnimation* animation : snapshot) {
    const auto& live = LiveAnimations();
    if (std::find(live.begin(), live.end(), animation) != live.end()) animation->Advance(seconds);
  }
}

void VarnHgeAnimation::draw(gcn::Graphics* graphics) {
  const int frame = GetCurrentFrame();
  const int width = getWidth();
  const int height = getHeight();
  if (frame < 0 || width <= 0 || height <= 0) return;
  const int column = frame % m_nColumns;
  const int row = frame / m_nColumns;
  // With 4 columns, frame 6 is column 2 of row 1. Frames beyond the grid draw nothing, though
  // their time still runs.
  if (row >= m_nRows) return;
  graphics->drawImage(m_pStrip.get(), column * width, row * height, getX(), getY(), width, height);
}
