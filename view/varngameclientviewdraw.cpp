/*
 * Paints one frame of the table back to front, then the score panel on a separate layer above it.
 * The draw method reads the view's flags, the game status record and the tile areas, and hands
 * each group of pictures to a helper, so the order of its calls is the stacking order. Painting
 * also moves state on: the seat clocks feed the score panel and restart the turn ring, the
 * treasure-tile draw rolls its die from here, and the score layer sets button visibility. A frame
 * that is not drawn therefore delays those steps too.
 */
#include "view/varngameclientview.h"

#include <cstdio>
#include <cstring>
#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/rectangle.hpp>
#include <string>

#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/textfit.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/mfc/cwinapp.h"
#include "widgets/gameimageres.h"

namespace {

// One cell of a strip of nCells equal cells side by side, its top-left corner at (x, y).
void DrawStripCell(gcn::Graphics* graphics, VarnHgeImage* pStrip, int nCells, int nCell, float x, float y) {
  VarnHgeGraphics* g = VarnHgeGraphics::From(graphics);
  if (g == nullptr || pStrip == nullptr) return;
  // Integer division sets the cell width, so leftover pixels at the strip's right edge are never
  // used: a strip 365 wide with 6 cells gives 60 per cell, and cell 3 is cut from x 180.
  const int w = pStrip->getWidth() / nCells;
  g->drawImagePart(pStrip, nCell * w, 0, w, pStrip->getHeight(), x, y);
}

// The two digits of a clock: units at (x1, y), tens at (x10, y).
void DrawClockDigits(gcn::Graphics* graphics, VarnHgeImage* pStrip, UINT nSeconds, int x1, int x10, int y) {
  // Only the last two digits survive: 7 shows as 07, 45 as 45, and 123 as 23.
  DrawStripCell(graphics, pStrip, 10, static_cast<int>(nSeconds % 10), static_cast<float>(x1), static_cast<float>(y));
  DrawStripCell(graphics, pStrip, 10, static_cast<int>(nSeconds / 10 % 10), static_cast<float>(x10),
                static_cast<float>(y));
}

// The own bar's name ends before its cell-score field, which the bar's divider
// at x 232 opens; the opponent's keeps off its panel's right frame.
constexpr int kSelfNameRight = 228;
constexpr int kOtherNameInset = 10;

// A nickname, up to its field's end, terminated or not, shortened to its
// panel's width.
void DrawNickName(gcn::Graphics* graphics, VarnHgeFont* pFont, const tagUserData& user, int x, int y, int nWidth) {
  if (pFont == nullptr) return;
  const std::string strName(user.szNickName, strnlen(user.szNickName, sizeof(user.szNickName)));
  pFont->drawString(graphics, FitTextToWidth(strName, *pFont, nWidth).c_str(), x, y, 0);
}

// A picture that is null is left out while the rest of the frame is still drawn, so callers test
// the pointer only when they need its size.
void DrawPicture(gcn::Graphics* graphics, VarnHgeImage* pImage, int x, int y) {
  if (pImage != nullptr) graphics->drawImage(pImage, x, y);
}

void DrawAnimation(gcn::Graphics* graphics, VarnHgeAnimation* pAnimation) {
  if (pAnimation != nullptr) pAnimation->draw(graphics);
}

void PlaySound(const char* pszPath) {
  // The cast gives null when there is no main window or it is not a game dialog, and the sound is
  // then skipped.
  if (CGameFrameDlg* pDlg = dynamic_cast<CGameFrameDlg*>(AfxGetMainWnd()))
    pDlg->PlayHgeGameSound(pszPath, false, 100, false);
}

}  // namespace

// Each step paints over the earlier ones, so moving a call changes what covers what. DrawDice runs
// before DrawBaoPaiDice, so a single die started there first appears in the next frame, while the
// glow started there is drawn in the same frame by DrawActionAnimations.
void CVarnGameClientView::draw(gcn::Graphics* graphics) {
  const int H = getHeight();

  DrawPicture(graphics, m_pImageBack, 0, 0);
  DrawRoleHeand(graphics);

  if (m_bTableInPlay) {
    const int nCount = GetPlayerCount();
    for (int nViewChair = 0; nViewChair < nCount; ++nViewChair) {
      // The lookup uses find because indexing the map would insert a null entry for a chair
      // without an area.
      const auto it = m_mapPlayer.find(nViewChair);
      if (it != m_mapPlayer.end() && it->second != nullptr) it->second->Draw(graphics);
    }
  }

  // The bar hangs from the bottom edge and its last 2 pixel rows fall below the view: with a view
  // 768 high and a bar 60 high it starts at y 710.
  if (m_pImageSelfInfo != nullptr) DrawPicture(graphics, m_pImageSelfInfo, 0, H - m_pImageSelfInfo->getHeight() + 2);

  const WORD wShowViewChair = m_GameStatusData.GetShowCardViewChair();
  const BYTE cbShowCard = m_GameStatusData.GetShowCardData();
  // The pending discard needs both a chair and a tile, as either alone gives no place or no face
  // to draw.
  if (wShowViewChair != INVALID_CHAIR && cbShowCard != 0) {
    const auto it = m_mapPlayer.find(wShowViewChair);
    if (it != m_mapPlayer.end() && it->second != nullptr) {
      const CPoint p = it->second->m_ptOutCard;
      DrawPicture(graphics, m_pImageDisc, p.x, p.y);
      if (CGameImageRes* pRes = GetAppGameImageRes()) {
        // Corners run clockwise from the top left, giving the tile face a box 46 wide and 60 high,
        // set 15 right and 20 down inside the marker picture.
        float quad[8] = {static_cast<float>(p.x + 15), static_cast<float>(p.y + 20), static_cast<float>(p.x + 61),
                         static_cast<float>(p.y + 20), static_cast<float>(p.x + 61), static_cast<float>(p.y + 80),
                         static_cast<float>(p.x + 15), static_cast<float>(p.y + 80)};
        pRes->m_CardNumImage.DrawCardQuad(graphics, cbShowCard, quad);
      }
    }
  }

  m_HandCardControl.Draw(graphics);
  DrawTipTexts(graphics);
  DrawDiaoYuClock(graphics);
  DrawUserInfo(graphics);
  DrawDice(graphics);
  DrawWaitClock(graphics);
  DrawBaoPaiDice(graphics);
  DrawActionAnimations(graphics);
  m_ListenCheck.Draw(graphics);
  for (CCoinAction& coin : m_vecCoinAction) coin.Draw(graphics);
  m_ClientMatch.Draw(graphics);

  CVarnGameFrameView::draw(graphics);
}

void CVarnGameClientView::drawExLayer(gcn::Graphics* graphics) {
  if (m_ScoreControl.IsVisible()) {
    // Black at alpha 200 of 255 darkens the whole table but leaves it faintly visible. It has to
    // be filled before the panel, or the panel would be darkened as well.
    graphics->setColor(gcn::Color(0, 0, 0, 200));
    graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    m_ScoreControl.Draw(graphics);
  }
  // Visibility is settled before the base class draws this layer, so its drawing follows the
  // panel's state in this same frame.
  ShowScoreButtons();
  CVarnGameFrameView::drawExLayer(graphics);
}

void CVarnGameClientView::ShowScoreButtons() {
  // Over the score panel in a match room the buttons stay as they were.
  const bool bShow = m_ScoreControl.IsVisible();
  // The early return needs both conditions: once the panel is hidden, the buttons are hidden in a
  // match room as well.
  if (bShow && m_ClientMatch.IsMatchMode()) return;
  if (m_pBtReStart != nullptr) m_pBtReStart->setVisible(bShow);
  if (m_pBtExit != nullptr) m_pBtExit->setVisible(bShow);
}

void CVarnGameClientView::DrawActionAnimations(gcn::Graphics* graphics) {
  DrawAnimation(graphics, m_pAniDianPao);
  DrawAnimation(graphics, m_pAniHu);
  DrawAnimation(graphics, m_pAniZiMo);
  DrawAnimation(graphics, m_pAniBZB);
  DrawAnimation(graphics, m_pAniLB);
  DrawAnimation(graphics, m_pAniPeng);
  DrawAnimation(graphics, m_pAniGang);
  DrawAnimation(graphics, m_pAniChi);
  DrawAnimation(graphics, m_pAniGlow);
  DrawAnimation(graphics, m_pAniListen);
  DrawAnimation(graphics, m_pAniDuiBao1);
  DrawAnimation(graphics, m_pAniDuiBao2);
}

void CVarnGameClientView::DrawTipTexts(gcn::Graphics* graphics) {
  // The banner waits while a triplet or kong animation plays. Its flag is left alone, so it
  // appears as soon as the animation ends.
  const bool bMeldPlaying =
      (m_pAniPeng != nullptr && m_pAniPeng->IsPlaying()) || (m_pAniGang != nullptr && m_pAniGang->IsPlaying());
  if (m_bShowHuanBao && !bMeldPlaying) DrawPicture(graphics, m_pImageHuanBaoTip, 606, 380);
  // Five banners share the spot at 606, 360, so if several flags are set the one drawn last covers
  // the others.
  if (m_bShowQiangPeng) DrawPicture(graphics, m_pImageQiangPengTip, 606, 360);
  if (m_bShowQiangGang) DrawPicture(graphics, m_pImageQiangGangTip, 606, 360);
  if (m_bShowQiangHu) DrawPicture(graphics, m_pImageQiangHuTip, 606, 360);
  if (m_bShowHuangBao) DrawPicture(graphics, m_pImageHuangBaoTip, 606, 360);
  if (m_bShowFenZhang) DrawPicture(graphics, m_pImageFenZhangTip, 606, 360);
  if (m_bShowHuangZhuang) DrawPicture(graphics, m_pImageHuangZhuangTip, 606, 250);
}

void CVarnGameClientView::DrawDiaoYuClock(gcn::Graphics* graphics) {
  if (!m_bShowDiaoYu) return;
  DrawPicture(graphics, m_pImageClock, m_ptClock.x, m_ptClock.y);
  // Negative seconds never reach the dial: the clock closes at 0.
  const UINT nSeconds = m_nDiaoYuSeconds > 0 ? static_cast<UINT>(m_nDiaoYuSeconds) : 0;
  DrawClockDigits(graphics, m_pImageClockNumber, nSeconds, m_ptClock.x + 24, m_ptClock.x + 11, m_ptClock.y + 6);
}

void CVarnGameClientView::UpdateUserClocks() {
  const int nMeViewChair = GetMeViewChair();
  for (const auto& entry : m_mapPlayer) {
    const int nViewChair = entry.first;
    if (entry.second == nullptr || GetUserInfo(nViewChair) == nullptr) continue;
    const UINT s = GetUserTimer(nViewChair);
    // A clock at 0 counts as not running: the score panel is sent nothing and keeps the last
    // seconds it was given.
    if (s == 0) continue;
    if (nViewChair == nMeViewChair) m_ScoreControl.SetClockTime(static_cast<WORD>(s));
    // The turn clock's animation plays on without a break.
    if (m_bTableInPlay && m_bDealFinish && m_pAniCrazy != nullptr && !m_pAniCrazy->IsPlaying()) {
      // The position is set only when the ring restarts, so a change to m_ptClock reaches a
      // playing ring at its next start.
      m_pAniCrazy->setPosition(m_ptClock.x - 3, m_ptClock.y - 10);
      m_pAniCrazy->Play();
    }
  }
}

void CVarnGameClientView::DrawUserInfo(gcn::Graphics* graphics) {
  // Runs first so that a ring that has ended is playing again before the loop below draws it.
  UpdateUserClocks();
  char szText[48];
  const bool bMatch = m_ClientMatch.IsMatchMode() != 0;
  const int nMeViewChair = GetMeViewChair();

  for (const auto& entry : m_mapPlayer) {
    const int nViewChair = entry.first;
    const CPlayerData* pPlayer = entry.second;
    if (pPlayer == nullptr) continue;
    const tagUserData* pUser = GetUserInfo(nViewChair);
    if (pUser == nullptr) continue;
    const UINT s = GetUserTimer(nViewChair);
    const CPoint p = pPlayer->m_ptUserInfo;
    const LONG lScore = bMatch ? m_ClientMatch.GetUserScore(static_cast<WORD>(nViewChair)) : pUser->lScore;

    if (nViewChair == nMeViewChair) {
      std::snprintf(szText, sizeof(szText), "%ld", static_cast<long>(lScore));
      if (m_pFontScore != nullptr) m_pFontScore->drawString(graphics, szText, p.x, p.y - 2, 0);
      DrawNickName(graphics, m_pFontName, *pUser, p.x, p.y - 24, kSelfNameRight - p.x);
      const LONG lCellScore = bMatch ? m_ClientMatch.GetCellScore() : m_GameStatusData.GetCellScore();
      const int nLength = std::snprintf(szText, sizeof(szText), "%ld", static_cast<long>(lCellScore));
      const int nBarWidth = m_pImageSelfInfo != nullptr ? m_pImageSelfInfo->getWidth() : 0;
      if (m_pFontCellScore != nullptr) {
        // Centres the number in the cell-score field, counting 15 pixels per character. With a bar
        // 530 wide and the text 1000, the field is 300 wide and the text 60, so it starts at 236 +
        // 120 = 356.
        m_pFontCellScore->drawString(graphics, szText, 236 + ((nBarWidth - 230) - 15 * nLength) / 2, p.y - 2, 0);
      }
      if (pPlayer->m_bTrustee && m_pImageTrustee != nullptr) {
        const CPoint t = pPlayer->m_ptTrustee;
        DrawPicture(graphics, m_pImageTrustee, t.x, t.y);
        VarnHgeGraphics* g = VarnHgeGraphics::From(graphics);
        if (g != nullptr && m_pImagePointAnim != nullptr) {
          const int nFrameHeight = m_pImagePointAnim->getHeight() / 3;
          // The frame number picks a horizontal slice: in a picture 90 high each frame is 30, and
          // frame 2 starts at y 60.
          g->drawImagePart(m_pImagePointAnim, 0, m_nPointAnimFrame * nFrameHeight, m_pImagePointAnim->getWidth(),
                           nFrameHeight, static_cast<float>(t.x + m_pImageTrustee->getWidth() + 2),
                           static_cast<float>(t.y + m_pImageTrustee->getHeight() / 2 + 2));
        }
      }
    } else {
      DrawPicture(graphics, m_pImageOtherInfo, p.x, p.y);
      std::snprintf(szText, sizeof(szText), "%ld", static_cast<long>(lScore));
      if (m_pFontScore != nullptr) m_pFontScore->drawString(graphics, szText, p.x + 30, p.y + 32, 0);
      const int nPanelWidth = m_pImageOtherInfo != nullptr ? m_pImageOtherInfo->getWidth() : 0;
      DrawNickName(graphics, m_pFontName, *pUser, p.x + 30, p.y + 10, nPanelWidth - 30 - kOtherNameInset);
    }

    const CPoint q = pPlayer->m_ptUserStatus;
    const WORD wBanker = m_GameStatusData.GetBankerUser();
    // This compares the server chair of the banker with that of the area, whereas the countdown
    // test further down compares view chairs. The two numberings must not be mixed.
    if (wBanker != INVALID_CHAIR && wBanker == pPlayer->GetChairID())
      DrawPicture(graphics, m_pImageBanker, q.x + 50, q.y);
    if (pPlayer->m_bListen) DrawPicture(graphics, m_pImageListen, q.x, q.y);

    // Before play, the countdown appears for a seat that is not the banker's. In play, the
    // pointer, ring and digits wait for the deal to finish, so nothing is shown here while tiles
    // are being dealt.
    if (s != 0) {
      if (!m_bTableInPlay) {
        if (m_GameStatusData.GetBankerViewChair() != nViewChair) {
          DrawClockDigits(graphics, m_pImageTime, s, m_ptClock.x + 26, m_ptClock.x - 3, m_ptClock.y - 11);
        }
      } else if (m_bDealFinish) {
        VarnHgeGraphics* g = VarnHgeGraphics::From(graphics);
        if (g != nullptr && m_pImageSpot != nullptr) {
          if (nViewChair == 0) {
            g->drawImageEx(m_pImageSpot, static_cast<float>(m_ptClock.x + 27), static_cast<float>(m_ptClock.y + 17),
                           0.0f, 1.0f, 1.0f);
          } else if (nViewChair == 1) {
            // The angle is in radians, so this half turn about the hot spot makes the pointer face
            // the opposite way from chair 0's. The anchor differs by a few pixels between the two
            // chairs.
            g->drawImageEx(m_pImageSpot, static_cast<float>(m_ptClock.x + 24), static_cast<float>(m_ptClock.y + 15),
                           3.1415927f, 1.0f, 1.0f);
          }
        }
        DrawAnimation(graphics, m_pAniCrazy);
        DrawClockDigits(graphics, m_pImageClockNumber, s, m_ptClock.x + 24, m_ptClock.x + 11, m_ptClock.y + 6);
      }
    }

    if (pUser->cbUserStatus == 3) DrawPicture(graphics, m_pImageReady, pPlayer->m_ptReady.x, pPlayer->m_ptReady.y);
  }
}

void CVarnGameClientView::DrawDice(gcn::Graphics* graphics) {
  // The faces wait until the rolling animation has stopped, and they are placed relative to its
  // position. The single die below is instead placed from the view's centre, using only its
  // animation's size.
  if (m_bShowDice && m_pAniDice != nullptr && !m_pAniDice->IsPlaying()) {
    const int X = m_pAniDice->getX() + 8;
    const int Y = m_pAniDice->getY();
    DrawDiceFace(graphics, X + 7, Y + 215, m_GameStatusData.GetDice1(), m_pImageDiceOne);
    DrawDiceFace(graphics, X + 90, Y + 220, m_GameStatusData.GetDice2(), m_pImageDiceTwo);
  }
  if (m_bShowBaoPaiDice && m_pAniBaoPaiDice != nullptr && !m_pAniBaoPaiDice->IsPlaying()) {
    const int w = m_pAniBaoPaiDice->getWidth();
    const int h = m_pAniBaoPaiDice->getHeight();
    DrawDiceFace(graphics, getWidth() / 2 - w / 2 + 58, getHeight() / 2 - h / 2 + 100, m_GameStatusData.GetBaoPaiDice(),
                 m_pImageDiceOne);
  }
  DrawAnimation(graphics, m_pAniDice);
  DrawAnimation(graphics, m_pAniBaoPaiDice);
}

void CVarnGameClientView::DrawDiceFace(gcn::Graphics* graphics, int x, int y, int nValue, VarnHgeImage* pStrip) {
  // A die that has not been set (0) or a value off the strip draws nothing.
  if (nValue < 1 || nValue > 6) return;
  DrawStripCell(graphics, pStrip, 6, nValue - 1, static_cast<float>(x), static_cast<float>(y));
}

void CVarnGameClientView::DrawWaitClock(gcn::Graphics* graphics) {
  // Without the text picture the digits are left out too, since their height on the screen is
  // worked out from it. At 0 seconds the text stays and the digits disappear.
  if (!m_bShowWaitClock || m_pImageWaitText == nullptr) return;
  const int x = (getWidth() - m_pImageWaitText->getWidth()) / 2 + 8;
  const int y = (getHeight() - m_pImageWaitText->getHeight()) / 2;
  DrawPicture(graphics, m_pImageWaitText, x, y);
  if (m_nWaitSeconds > 0) {
    CGlobalUnits::DrawNumImg(graphics, getWidth() / 2 + 8, y + m_pImageWaitText->getHeight() + 15, m_nWaitSeconds,
                             m_pImageWaitNumber, 10, true, false, 0, false, 1.0f, false, 10);
  }
}

void CVarnGameClientView::DrawBaoPaiDice(gcn::Graphics* graphics) {
  // The steps change nothing that the row shows.
  UpdateBaoPaiDice();
  if (!m_bBaoPaiBackRunning) return;
  const int n = m_nBaoPaiBackCount;
  if (n < 7) {
    for (int k = 0; k < n; ++k) DrawStripCell(graphics, m_pImageBaoPaiBack, 14, k, 213.0f + 60 * k, 350.0f);
  } else {
    for (int k = 0; k < 7; ++k) DrawStripCell(graphics, m_pImageBaoPaiBack, 14, k, 213.0f + 60 * k, 350.0f);
    // From 7 on, the right-hand part is painted from right to left, so a back covers its right
    // neighbour wherever they overlap. At 12 this runs from x 933 down to x 633.
    for (int k = n; k >= 7; --k) DrawStripCell(graphics, m_pImageBaoPaiBack, 14, k, 213.0f + 60 * k, 350.0f);
  }
}

void CVarnGameClientView::UpdateBaoPaiDice() {
  if (!m_bBaoPaiBackRunning) {
    // Only the count is cleared here. m_bBaoPaiDiceRolled keeps its value, so another roll needs
    // it reset elsewhere.
    m_nBaoPaiBackCount = 0;
    return;
  }
  const int n = m_nBaoPaiBackCount;
  // By the time the count passes 9, the back at index 9 is in the row, the furthest one a die of 6
  // can point to.
  if (n > 9 && m_pAniBaoPaiDice != nullptr) {
    if (!m_bBaoPaiDiceRolled && !m_pAniBaoPaiDice->IsPlaying()) {
      // Setting the flag before playing keeps later frames from rolling again. Both face flags are
      // cleared so that no old result shows, and the glow branch waits until m_bShowBaoPaiDice is
      // set again.
      m_bBaoPaiDiceRolled = true;
      m_pAniBaoPaiDice->Play();
      m_bShowBaoPaiDice = false;
      m_bShowDice = false;
      SetTimer(IDT_BAOPAI_DICE_SHOW, 1225);
      SetTimer(IDT_BAOPAI_DICE_FINISH, 3500);
      PlaySound("vask/Sounds/ShaiZi.mp3");
    } else if (m_bBaoPaiDiceRolled && m_bShowBaoPaiDice && !m_pAniBaoPaiDice->IsPlaying() && m_pAniGlow != nullptr &&
               !m_pAniGlow->IsPlaying()) {
      // The die picks the back at index value + 3: a 4 gives index 7, whose back starts at x 633,
      // so the glow goes to x 635. It is restarted whenever it has ended, as long as the die's
      // face is shown.
      m_pAniGlow->setPosition(213 + 60 * (m_GameStatusData.GetBaoPaiDice() + 3) + 2, 349);
      m_pAniGlow->Play();
    }
  }
}
