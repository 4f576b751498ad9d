// The game view base: the one window in which the game draws its table. The
// frame loop drives it (InitResource once with the final size, then logic,
// draw, drawExLayer and the top layer of its children every frame) and the
// dialog it is registered with answers its questions about the seats.
#pragma once

#include <guichan/rectangle.hpp>
#include <memory>

#include "platform/gameframe/gameframeinterfaces.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/gameframe/varnhgewindow.h"
#include "platform/room/roomrecords.h"

class CGameFrameDlg;

class CVarnGameFrameView : public VarnHgeWindow, public IGameFrameView {
 public:
  CVarnGameFrameView();
  ~CVarnGameFrameView() override;

  // Every frame: the ordinary-layer children.
  void draw(gcn::Graphics* graphics) override;
  // Every frame before drawing: the portraits' acts, then the children.
  void logic() override;
  void OnCommand(int nID) override;
  void OnTimer(UINT nIDEvent) override;
  // Every frame after draw, before the top layer of the children.
  virtual void drawExLayer(gcn::Graphics* graphics);
  // Once, with the view's size final and its parent set.
  virtual void InitResource();
  virtual void InitTowPlayerDest();
  virtual void ResetGameView();
  // The local player's view chair.
  virtual int GetMeViewChair();
  virtual void OnViewNotify(DWORD dwParam1, DWORD dwParam2);

  void mouseExited(gcn::MouseEvent& mouseEvent) override;
  void mousePressed(gcn::MouseEvent& mouseEvent) override;
  void mouseReleased(gcn::MouseEvent& mouseEvent) override;
  void mouseClicked(gcn::MouseEvent& mouseEvent) override;
  void mouseMoved(gcn::MouseEvent& mouseEvent) override;
  void mouseDragged(gcn::MouseEvent& mouseEvent) override;

  bool IsValid() override;

  // --- seats, through the dialog; view chair 0 is the top seat, 1 the bottom ---
  // The user at that seat, null for an empty seat.
  tagUserData* GetUserInfo(int nViewChair);
  // Seconds left on the seat's game timer, 0 when none runs.
  UINT GetUserTimer(int nViewChair);
  // The seated user's gender: 2 female; 0 for an empty seat.
  int GetGender(int nViewChair);

  // --- portraits ---
  // Places the portrait of a seat (its top-left corner at x, y); nKind picks
  // its look (0 the plain one). The first call loads the portraits' pictures.
  void InitRoleHead(int nViewChair, int nKind, int x, int y);
  void SetRoleHeadVisable(int nViewChair, bool bVisible);
  // The rectangle of the seat's portrait button (kept for the portrait).
  void SetCyrmBt(int nViewChair, const gcn::Rectangle& rect);
  // Plays act nAct on the seat's portrait (4: a short hop).
  void PlayRoleHeadAct(int nViewChair, int nAct);
  // Draws the placed, visible portraits of the seated users, each the picture
  // of the user's gender.
  void DrawRoleHeand(gcn::Graphics* graphics);

  // The dialog that answers for the seats (set when it registers the view).
  void SetFrameDlg(CGameFrameDlg* pDlg) { m_pFrameDlg = pDlg; }
  CGameFrameDlg* GetFrameDlg() const { return m_pFrameDlg; }

 private:
  struct RoleHead {
    bool placed = false;
    bool visible = false;
    int kind = 0;
    int x = 0, y = 0;
    gcn::Rectangle button;
    int act = 0;           // act playing, 0 none
    float actTime = 0.0f;  // seconds since the act began
  };
  RoleHead* FindRoleHead(int nViewChair);

  CGameFrameDlg* m_pFrameDlg = nullptr;
  RoleHead m_RoleHead[2];  // by view chair
  std::unique_ptr<VarnHgeImage> m_pImageRoleMan;
  std::unique_ptr<VarnHgeImage> m_pImageRoleWoman;
};
