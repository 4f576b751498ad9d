// One coin flying along an arc from a start point to a landing point, again
// and again. The table view keeps a list of them, advances each in its frame
// logic and draws each in its drawing.
#pragma once

#include "platform/mfc/cpoint.h"

class VarnHgeImage;

namespace gcn {
class Graphics;
}

class CCoinAction {
 public:
  CCoinAction();
  virtual ~CCoinAction();

  // The peak's x halfway between start and end, its y nHeight above the start.
  void SetPeak(int nHeight);
  // Starts the flight from the start point.
  void Start();
  // One step of the flight (the frame time is not used).
  void Update(float fDelta);
  // The coin at its current point.
  void Draw(gcn::Graphics* graphics);
  void EmptyMethod();

  // The coin picture: a strip of 6 x 2 cells; the coin drawn lies inset in
  // the first cell of the lower row.
  static const char kCoinPicture[];

  VarnHgeImage* m_pImageCoin;  // the coin picture; kCoinPicture, loaded on the first draw
  CPoint m_ptStart;            // start of the flight
  CPoint m_ptEnd;              // landing point
  CPoint m_ptPeak;             // peak of the arc
  int m_nStepX;                // leftward step per update while falling
  CPoint m_ptCurrent;          // where the coin is
  int m_nSpeed;                // the current step of the arc
  int m_nState;                // 0 rising, 1 falling, 2 landed
};
