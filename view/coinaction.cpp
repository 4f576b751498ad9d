#include "view/coinaction.h"

#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "view/keepuntilexit.h"

namespace {

// One picture for every coin, loaded when the first coin is drawn.
VarnHgeImage* CoinPicture() {
  static VarnHgeImage* picture = KeepUntilExit(new VarnHgeImage(CCoinAction::kCoinPicture, false));
  return picture;
}

// Leftward step while falling, by the horizontal distance of the flight. A
// distance outside the bands takes the nearest band's step, so every flight
// has one.
int StepForDistance(int d) {
  if (d >= 160) return 7;
  if (d >= 120) return 6;
  if (d >= 100) return 5;
  if (d >= 70) return 4;
  return 3;
}

}  // namespace

const char CCoinAction::kCoinPicture[] = "vask/Image/coin.png";

CCoinAction::CCoinAction() : m_pImageCoin(nullptr), m_nStepX(0), m_nSpeed(0), m_nState(2) {}

CCoinAction::~CCoinAction() = default;

void CCoinAction::SetPeak(int nHeight) {
  m_ptPeak.x = (m_ptStart.x - m_ptEnd.x) / 2 + m_ptEnd.x;
  m_ptPeak.y = m_ptStart.y - nHeight;
}

void CCoinAction::Start() {
  m_nState = 0;
  m_nSpeed = (m_ptStart.x - m_ptPeak.x) / 9;
  m_ptCurrent = m_ptStart;
  m_nStepX = StepForDistance(m_ptStart.x - m_ptEnd.x);
}

void CCoinAction::Update(float) {
  switch (m_nState) {
    case 0:
      m_ptCurrent.x -= m_nSpeed;
      m_ptCurrent.y -= m_nSpeed - 1;
      m_nSpeed -= 1;
      if (m_nSpeed <= 0) m_nState = 1;
      break;
    case 1:
      m_ptCurrent.x -= m_nStepX;
      m_ptCurrent.y += m_nSpeed;
      m_nSpeed += 1;
      if (m_ptCurrent.y >= m_ptEnd.y) {
        m_ptCurrent = m_ptEnd;
        m_nState = 2;
      }
      break;
    default:
      Start();
      break;
  }
}

void CCoinAction::Draw(gcn::Graphics* graphics) {
  if (m_pImageCoin == nullptr) m_pImageCoin = CoinPicture();
  VarnHgeGraphics* varn = VarnHgeGraphics::From(graphics);
  if (varn == nullptr) return;
  const int w = m_pImageCoin->getWidth();
  const int h = m_pImageCoin->getHeight();
  varn->drawImagePart(m_pImageCoin, 7, h / 2 + 4, w / 6 - 4, h / 2 - 12, static_cast<float>(m_ptCurrent.x),
                      static_cast<float>(m_ptCurrent.y));
}

void CCoinAction::EmptyMethod() {}
