/*
 * Builds the table view's pictures, buttons, animations and child controls, advances its timed
 * effects on each frame and clears it for a new hand. InitResource runs the building steps in
 * order, because InitControls places and hides what CreateButtons and CreateAnimations have made.
 * After that, logic feeds the frame time into the running effects and hands over to the base. The
 * m_bShow flags and their counters are the state these methods share: ResetGameView puts them back
 * to their starting values, while the players' entries and the loaded resources stay.
 */
#include "view/varngameclientview.h"

#include <cstring>

#include "platform/gameframe/freecellscoreview.h"
#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/hge/hge.h"
#include "view/keepuntilexit.h"

// Every resource pointer is null until InitResource has run. m_pHge is fetched here already,
// because logic takes its frame time from it.
CVarnGameClientView::CVarnGameClientView()
    : m_pFontScore(nullptr),
      m_pFontName(nullptr),
      m_pFontCellScore(nullptr),
      m_bTableInPlay(false),
      m_pImageBack(nullptr),
      m_pImageUserStatus(nullptr),
      m_pImageBanker(nullptr),
      m_pImageListen(nullptr),
      m_pImageJetton(nullptr),
      m_pImageSelfInfo(nullptr),
      m_pImageOtherInfo(nullptr),
      m_pImageCellScoreBack(nullptr),
      m_pImageCellScoreNum(nullptr),
      m_pImageDisc(nullptr),
      m_pImageClock(nullptr),
      m_pImageClockNumber(nullptr),
      m_pImageSpot(nullptr),
      m_pImageReady(nullptr),
      m_pImageWaitText(nullptr),
      m_pImageWaitNumber(nullptr),
      m_pImageHuanBaoTip(nullptr),
      m_pImageDiceOne(nullptr),
      m_pImageDiceTwo(nullptr),
      m_pImageBaoPaiBack(nullptr),
      m_pImageQiangPengTip(nullptr),
      m_pImageQiangGangTip(nullptr),
      m_pImageQiangHuTip(nullptr),
      m_pImageFenZhangTip(nullptr),
      m_pImageHuangBaoTip(nullptr),
      m_pImageHuangZhuangTip(nullptr),
      m_pImageTime(nullptr),
      m_pImageTrustee(nullptr),
      m_pImagePointAnim(nullptr),
      m_pImageBaoPaiTip(nullptr),
      m_pImageOtherInfo2(nullptr),
      m_pBtTrustee(nullptr),
      m_pBtCancelTrustee(nullptr),
      m_pBtDiaoYu(nullptr),
      m_pBtDiaoYuCancel(nullptr),
      m_pBtReStart(nullptr),
      m_pBtExit(nullptr),
      m_pBtStart(nullptr),
      m_pBtListenCheck(nullptr),
      m_pAniListen(nullptr),
      m_pAniHu(nullptr),
      m_pAniDianPao(nullptr),
      m_pAniZiMo(nullptr),
      m_pAniBZB(nullptr),
      m_pAniLB(nullptr),
      m_pAniPeng(nullptr),
      m_pAniGang(nullptr),
      m_pAniChi(nullptr),
      m_pAniDice(nullptr),
      m_pAniGlow(nullptr),
      m_pAniBaoPaiDice(nullptr),
      m_pAniDuiBao1(nullptr),
      m_pAniDuiBao2(nullptr),
      m_pAniCrazy(nullptr),
      m_cbHandCardData{},
      m_bDealFinish(false),
      m_bShowQiangPeng(false),
      m_bShowQiangGang(false),
      m_bShowQiangHu(false),
      m_bShowHuangBao(false),
      m_bShowFenZhang(false),
      m_bShowHuangZhuang(false),
      m_bShowDice(false),
      m_bShowBaoPaiDice(false),
      m_bShowWaitClock(false),
      m_nWaitSeconds(0),
      m_bShowDiaoYu(false),
      m_nDiaoYuSeconds(0),
      m_bBaoPaiBackRunning(false),
      m_fBaoPaiBackTime(0.0f),
      m_nBaoPaiBackCount(0),
      m_bBaoPaiDiceRolled(false),
      m_bShowHuanBao(false),
      m_fTrusteeBlinkTime(0.0f),
      m_nPointAnimFrame(0),
      m_fPointAnimTime(0.0f),
      m_nMeViewChair(1),
      m_pHge(hgeCreate(HGE_VERSION)) {}

// The pictures, fonts and tile areas last as long as the process
// (KeepUntilExit); the buttons and animations belong to the window base, which
// takes them down with it.
CVarnGameClientView::~CVarnGameClientView() = default;

//////////////////////////////////////////////////////////////////////////////
// Resources

void CVarnGameClientView::InitResource() {
  // The fonts are shared by whatever text the view draws and are handed to KeepUntilExit, so
  // nothing in this class may delete them.
  m_pFontScore = KeepUntilExit(new VarnHgeFont("宋体", 16, 0, 0, 0));
  m_pFontScore->SetColor(0xFFFF00, -1);
  m_pFontName = KeepUntilExit(new VarnHgeFont("宋体", 14, 0, 0, 0));
  m_pFontName->SetColor(0x50FFFF, -1);
  m_pFontCellScore = KeepUntilExit(new VarnHgeFont("黑体", 15, 1, 0, 0));
  m_pFontCellScore->SetColor(0xFFE400, -1);

  // InitControls must come last of these four: it uses the buttons and animations through their
  // pointers without a check, and it needs the animations' sizes.
  LoadImages();
  CreateButtons();
  CreateAnimations();
  InitControls();

  // The view must already have its size, since the clock, the start button and the dice are all
  // placed from it.
  const int W = getWidth();
  const int H = getHeight();
  // The upper left corner lies 21 pixels left of and above the middle. A view of 1024 by 768 gives
  // (491, 363).
  m_ptClock = CPoint(W / 2 - 21, H / 2 - 21);

  m_HandCardControl.SetAnchorPos(615, 595, 1, 2);

  m_ControlWnd.CreateControl();
  m_ControlWnd.setPosition(280, 418);

  // Also sets the score panel's row anchors, so this has to happen before the panel is first
  // drawn.
  m_ScoreControl.InitResource();

  m_ListenCheck.InitResource();
  m_ListenCheck.SetPosition(750, 252);

  // The base initialises last, when the game's own pictures, buttons and controls already exist.
  CVarnGameFrameView::InitResource();
}

// Meant to run once per view: a repeated call would overwrite the pointers, while the earlier
// pictures stay in memory until the process ends.
void CVarnGameClientView::LoadImages() {
  m_pImageOtherInfo = KeepUntilExit(new VarnHgeImage("vask/Image/other_info.png", false));
  m_pImageSelfInfo = KeepUntilExit(new VarnHgeImage("vask/Image/selfInfo_bg.png", false));
  m_pImageCellScoreBack = KeepUntilExit(new VarnHgeImage("vask/Image/difen_bg.png", false));
  m_pImageCellScoreNum = KeepUntilExit(new VarnHgeImage("vask/Image/difen_number.png", false));
  m_pImageBack = KeepUntilExit(new VarnHgeImage("vask/Image/changjing.jpg", false));
  m_pImageDisc = KeepUntilExit(new VarnHgeImage("vask/Image/majiang/images/Disc.png", false));
  m_pImageClock = KeepUntilExit(new VarnHgeImage("vask/Image/zhong.png", false));
  m_pImageClockNumber = KeepUntilExit(new VarnHgeImage("vask/Image/clock_number.png", false));
  m_pImageSpot = KeepUntilExit(new VarnHgeImage("vask/Image/spot.png", false));
  // The hot spot is the middle of the bottom edge, so the position given when drawing is the point
  // the picture stands on. The halving is done in whole pixels: a width of 31 gives 15.
  m_pImageSpot->SetHotSpot(static_cast<float>(m_pImageSpot->getWidth() / 2),
                           static_cast<float>(m_pImageSpot->getHeight()));
  m_pImageReady = KeepUntilExit(new VarnHgeImage("vask/Image/zhunbeihaole.png", false));
  m_pImageWaitText = KeepUntilExit(new VarnHgeImage("vask/Image/txt_dengdai.png", false));
  m_pImageWaitNumber = KeepUntilExit(new VarnHgeImage("vask/Image/shuzi_dengdai.png", false));
  m_pImageHuanBaoTip = KeepUntilExit(new VarnHgeImage("vask/Image/txt_huanbao.png", false));
  m_pImageDiceOne = KeepUntilExit(new VarnHgeImage("vask/Image/sezione.png", false));
  m_pImageDiceTwo = KeepUntilExit(new VarnHgeImage("vask/Image/sezitwo.png", false));
  m_pImageBaoPaiBack = KeepUntilExit(new VarnHgeImage("vask/Image/baopaiback.png", false));
  m_pImageQiangPengTip = KeepUntilExit(new VarnHgeImage("vask/Image/txt_qiangpeng.png", false));
  m_pImageQiangGangTip = KeepUntilExit(new VarnHgeImage("vask/Image/txt_qianggang.png", false));
  m_pImageQiangHuTip = KeepUntilExit(new VarnHgeImage("vask/Image/txt_qianghu.png", false));
  m_pImageFenZhangTip = KeepUntilExit(new VarnHgeImage("vask/Image/txt_fenzhang.png", false));
  m_pImageHuangBaoTip = KeepUntilExit(new VarnHgeImage("vask/Image/txt_huangbao.png", false));
  m_pImageHuangZhuangTip = KeepUntilExit(new VarnHgeImage("vask/Image/txt_huangzhuang.png", false));
  m_pImageTime = KeepUntilExit(new VarnHgeImage("vask/Image/time.png", false));
  m_pImageTrustee = KeepUntilExit(new VarnHgeImage("vask/Image/tuanguanzhong.png", false));
  m_pImagePointAnim = KeepUntilExit(new VarnHgeImage("vask/Image/pointAnim.png", false));
  m_pImageUserStatus = KeepUntilExit(new VarnHgeImage("vask/Image/user_status.png", false));
  m_pImageBanker = KeepUntilExit(new VarnHgeImage("vask/Image/zhuang.png", false));
  m_pImageListen = KeepUntilExit(new VarnHgeImage("vask/Image/listen.png", false));
  m_pImageJetton = KeepUntilExit(new VarnHgeImage("vask/Image/Jetton.png", false));
  m_pImageBaoPaiTip = KeepUntilExit(new VarnHgeImage("vask/Image/baopai_tip.png", false));
  // The same picture file as m_pImageOtherInfo but a separate object, so a hot spot set on one
  // does not affect the other.
  m_pImageOtherInfo2 = KeepUntilExit(new VarnHgeImage("vask/Image/other_info.png", false));
}

// Each button is created with this view as its parent and belongs to the window base, so unlike
// the pictures none goes through KeepUntilExit. The ID is what tells the buttons apart.
void CVarnGameClientView::CreateButtons() {
  const int W = getWidth();
  const int H = getHeight();
  // The two trusteeship buttons share one position, so only one of them may be visible at a time.
  m_pBtTrustee = new VarnHgeButton(this, IDC_TRUSTEE, "vask/Image/tuoguan.png", 864, 630, false);
  m_pBtCancelTrustee = new VarnHgeButton(this, IDC_CANCEL_TRUSTEE, "vask/Image/tuoguanquxiao.png", 864, 630, false);
  m_pBtDiaoYu = new VarnHgeButton(this, IDC_DIAOYU, "vask/Image/bt_diaoYu.png", 507, 420, false);
  m_pBtDiaoYuCancel = new VarnHgeButton(this, IDC_DIAOYU_CANCEL, "vask/Image/bt_diaoYu_cancel.png", 667, 420, false);
  m_pBtReStart = new VarnHgeButton(this, IDC_RESTART, "vask/Image/ScoreView/ReStart.png", 770, 600, false);
  m_pBtReStart->setWidth(m_pBtReStart->getWidth() - 1);
  m_pBtExit = new VarnHgeButton(this, IDC_EXIT, "vask/Image/ScoreView/tuiChu.png", 770, 550, false);
  // Placed from the middle of the view: at 1024 by 768 its corner is (470, 394). It starts hidden,
  // like the restart, exit and listen-check buttons.
  m_pBtStart = new VarnHgeButton(this, IDC_START, "vask/Image/start.png", W / 2 - 42, H / 2 + 10, false);
  m_pBtStart->setVisible(false);
  // The restart and exit buttons go with the score panel, which is drawn from the extra layer, so
  // they get a layer of their own while the other buttons keep the default one.
  m_pBtReStart->setLayer(1);
  m_pBtExit->setLayer(1);
  m_pBtReStart->setVisible(false);
  m_pBtExit->setVisible(false);
  m_pBtListenCheck = new VarnHgeButton(this, IDC_LISTEN_CHECK, "vask/Image/Listen/chating.png", W - 300, 390, false);
  m_pBtListenCheck->setVisible(false);
}

// The numbers after the path are the frame count and the grid that holds the frames: 15 frames
// fill 5 by 3 or 3 by 5 cells, while m_pAniCrazy uses 19 of its 20. A replaced picture with
// another grid needs these changed with it.
void CVarnGameClientView::CreateAnimations() {
  m_pAniListen = new VarnHgeAnimation(this, "vask/Image/listenAni.png", 15, 5, 3, 550, 329, 22, false);
  m_pAniDianPao = new VarnHgeAnimation(this, "vask/Image/dianpao.png", 15, 3, 5, 486, 279, 22, false);
  m_pAniHu = new VarnHgeAnimation(this, "vask/Image/ani_hu.png", 15, 3, 5, 476, 279, 22, false);
  m_pAniZiMo = new VarnHgeAnimation(this, "vask/Image/ani_zimu.png", 15, 5, 3, 436, 259, 22, false);
  m_pAniBZB = new VarnHgeAnimation(this, "vask/Image/BZB.png", 15, 5, 3, 466, 259, 10, false);
  m_pAniLB = new VarnHgeAnimation(this, "vask/Image/LB.png", 15, 5, 3, 436, 259, 10, false);
  m_pAniPeng = new VarnHgeAnimation(this, "vask/Image/ani_peng.png", 15, 5, 3, 476, 279, 22, false);
  m_pAniGang = new VarnHgeAnimation(this, "vask/Image/ani_gang.png", 15, 5, 3, 476, 279, 22, false);
  m_pAniChi = new VarnHgeAnimation(this, "vask/Image/ani_chi.png", 15, 5, 3, 476, 279, 22, false);
  m_pAniGlow = new VarnHgeAnimation(this, "vask/Image/faguang.png", 4, 4, 1, 476, 278, 8, false);
  m_pAniDice = new VarnHgeAnimation(this, "vask/Image/touzi.png", 9, 9, 1, 476, 279, 8, false);
  // The position (0, 0) is only provisional; InitControls centres this animation once its size is
  // known, and it moves m_pAniDice as well.
  m_pAniBaoPaiDice = new VarnHgeAnimation(this, "vask/Image/touzi_one.png", 9, 9, 1, 0, 0, 8, false);
  // Two objects made from one picture, so that each keeps its own position and progress.
  m_pAniDuiBao1 = new VarnHgeAnimation(this, "vask/Image/duibao.png", 20, 4, 5, 550, 329, 8, false);
  m_pAniDuiBao2 = new VarnHgeAnimation(this, "vask/Image/duibao.png", 20, 4, 5, 550, 329, 8, false);
  m_pAniCrazy = new VarnHgeAnimation(this, "vask/Image/CrazyAnim.png", 19, 4, 5, 550, 329, 18, false);
}

// Sets the state the view has before any scene arrives. It needs the buttons and animations to
// exist.
void CVarnGameClientView::InitControls() {
  // Until a scene says whether the local player is in trusteeship, neither
  // trusteeship button shows; SetUserTrustee settles the pair.
  m_pBtTrustee->setEnabled(false);
  m_pBtTrustee->setVisible(false);
  m_pBtCancelTrustee->setEnabled(false);
  m_pBtCancelTrustee->setVisible(false);
  // The fishing buttons are only hidden, not disabled, so making them visible is enough to bring
  // them back.
  m_pBtDiaoYu->setVisible(false);
  m_pBtDiaoYuCancel->setVisible(false);

  const int W = getWidth();
  const int H = getHeight();
  // Half of the animation's own size is subtracted to centre it, and then it is shifted 10 left
  // and 100 up. In a view 1024 wide, an animation 100 wide gets x = 512 - 50 - 10 = 452.
  m_pAniDice->setPosition(W / 2 - m_pAniDice->getWidth() / 2 - 10, H / 2 - m_pAniDice->getHeight() / 2 - 100);
  m_pAniDice->setVisible(false);
  // Registers this view as the animation's sink, as is done for the treasure-tile dice below; the
  // other animations get none here.
  m_pAniDice->SetAniSink(this);
  m_pAniBaoPaiDice->setPosition(W / 2 - m_pAniBaoPaiDice->getWidth() / 2 - 31,
                                H / 2 - m_pAniBaoPaiDice->getHeight() / 2 - 118);
  m_pAniBaoPaiDice->SetAniSink(this);
}

void CVarnGameClientView::SetFreeCellScore() {
  // Static, so the array outlives the call even if the score view keeps the pointer. The 7 passed
  // below must match the number of entries.
  static const LONG kCellScores[] = {1, 500, 1000, 5000, 10000, 20000, 50000};
  CFreeCellScoreView::GetInstance()->SetCellArr(kCellScores, 7);
}

// Counts map entries, including one whose pointer is null, a case that ResetGameView allows for.
int CVarnGameClientView::GetPlayerCount() { return static_cast<int>(m_mapPlayer.size()); }

void CVarnGameClientView::OnViewNotify(DWORD, DWORD) {}

//////////////////////////////////////////////////////////////////////////////
// Frame logic

void CVarnGameClientView::logic() {
  // Seconds since the previous frame, so the effects below run at the same speed at any frame
  // rate.
  const float dt = m_pHge->Timer_GetDelta();

  // One step each time more than 0.125 s has gathered, up to 12. The surplus is dropped at each
  // step: at 60 frames a second a step takes 8 frames, and all 12 take about 1.6 s instead of 1.5.
  if (m_bBaoPaiBackRunning) {
    m_fBaoPaiBackTime += dt;
    if (m_fBaoPaiBackTime > 0.125f) {
      m_fBaoPaiBackTime = 0.0f;
      if (m_nBaoPaiBackCount < 12) ++m_nBaoPaiBackCount;
    }
  }

  // Both timers stand still while the cancel button is hidden and go on from where they stopped
  // when it shows again.
  if (m_pBtCancelTrustee != nullptr && m_pBtCancelTrustee->isVisible()) {
    m_fTrusteeBlinkTime += dt;
    // The button shows picture 1 during the second of every two seconds. On the frame that passes
    // 2.0 both conditions hold, so the clearing has to come after the setting to win.
    if (m_fTrusteeBlinkTime > 1.0f) m_pBtCancelTrustee->SetDefaultBmpIndex(1, false);
    if (m_fTrusteeBlinkTime > 2.0f) {
      m_fTrusteeBlinkTime = 0.0f;
      m_pBtCancelTrustee->ClearDefaultBmpIndex();
    }
    m_fPointAnimTime += dt;
    if (m_fPointAnimTime > 0.7f) {
      m_fPointAnimTime = 0.0f;
      // Cycles through frames 0, 1 and 2, changing after about 0.7 s each, so a full round takes a
      // little over 2 s.
      m_nPointAnimFrame = (m_nPointAnimFrame + 1) % 3;
    }
  }

  for (CCoinAction& coin : m_vecCoinAction) coin.Update(dt);
  // What drawing changes besides pixels happens on every frame, drawn or not
  // (a headless run draws only the frames it looks at), in the order draw and
  // drawExLayer take it: the seats' clocks, the treasure-tile draw, the match
  // overlay's countdown and notices, the score panel's buttons (which thus
  // take clicks while it shows).
  UpdateUserClocks();
  UpdateBaoPaiDice();
  m_ClientMatch.Update();
  ShowScoreButtons();

  // The base runs after the updates and so works with the button visibility that ShowScoreButtons
  // has just set for this frame.
  CVarnGameFrameView::logic();
}

//////////////////////////////////////////////////////////////////////////////
// Reset

void CVarnGameClientView::ResetGameView() {
  // Returns the table to its state before a deal. Counters and flags are cleared together, because
  // a flag raised later would otherwise continue from an old count.
  m_nWaitSeconds = 0;
  m_nDiaoYuSeconds = 0;
  m_fBaoPaiBackTime = 0.0f;
  m_nBaoPaiBackCount = 0;

  m_bShowQiangPeng = false;
  m_bShowQiangGang = false;
  m_bShowQiangHu = false;
  m_bShowHuangBao = false;
  m_bShowFenZhang = false;
  m_bShowHuangZhuang = false;
  m_bShowHuanBao = false;
  m_bShowDice = false;
  m_bShowBaoPaiDice = false;
  m_bShowWaitClock = false;
  m_bShowDiaoYu = false;
  // Stops the step counter in logic. With its time and count at 0 as well, the next run starts
  // from the first step.
  m_bBaoPaiBackRunning = false;
  m_bBaoPaiDiceRolled = false;
  m_bTableInPlay = false;
  m_bDealFinish = false;

  // Empties the score panel but does not hide it; that takes a separate call to ShowScoreControl.
  m_ScoreControl.ResetScore();
  m_ControlWnd.setVisible(false);

  m_GameStatusData.ResetData();

  // The hand control is locked and turned face down before its tiles are removed, so the next hand
  // starts disabled and hidden until something enables it again.
  m_HandCardControl.SetEnabled(false);
  m_HandCardControl.SetShowFace(false);
  m_HandCardControl.SetCardData(nullptr, 0, 0);

  m_vecLookTing.clear();

  // The players stay in the map and only their data is reset, so GetPlayerCount gives the same
  // number before and after. Entries without a player object are skipped.
  for (auto& entry : m_mapPlayer) {
    if (entry.second != nullptr) entry.second->ResetData();
  }
  // A deal still running must not step on the empty table.
  StopDealAnimation();
}
