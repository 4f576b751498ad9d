// What the view's resources look like right after the frame set it up, and
// its frame logic as a timeline on the frame clock.
#include <gtest/gtest.h>

#include <string>

#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "tests/view/viewsession.h"

namespace {

using ResourceSession = ViewSession;

// Checks a view's fonts, pictures, buttons and animations against tables of expected values, then
// steps time to check blinking and growth. The session tests call Start() first and read the view
// through View(), because the members they compare are those of the started view. The timeline
// tests switch something on, advance with Frames(n) at 60 frames a second, and compare the view's
// counters at chosen moments, so each check depends on the frames run before it. The last test
// uses a bare view without the session, to separate what the constructor, ResetGameView() and
// CreatePlayers() do.
TEST_F(ResourceSession, FontsByFaceSizeAndColour) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Case {
    const char* member;
    const VarnHgeFont* font;
    const char* face;
    int size;
    bool bold;
    gcn::Color colour;
  };
  // The table copies the pointers as it is built, so it has to come after Start(). A table made
  // earlier would keep whatever the members held then.
  const Case cases[] = {
      {"m_pFontScore", View().m_pFontScore, "宋体", 16, false, gcn::Color(255, 255, 0, 255)},
      {"m_pFontName", View().m_pFontName, "宋体", 14, false, gcn::Color(80, 255, 255, 255)},
      {"m_pFontCellScore", View().m_pFontCellScore, "黑体", 15, true, gcn::Color(255, 228, 0, 255)},
  };
  for (const Case& c : cases) {
    // ASSERT leaves the test at a null font, because the lines below dereference it. The EXPECT
    // checks carry on, so one run can report several wrong properties. The streamed member name
    // tells which row failed.
    ASSERT_NE(c.font, nullptr) << c.member;
    EXPECT_EQ(c.font->GetFace(), c.face) << c.member;
    EXPECT_EQ(c.font->GetSize(), c.size) << c.member;
    EXPECT_EQ(c.font->IsBold(), c.bold) << c.member;
    EXPECT_EQ(c.font->GetColor(), c.colour) << c.member;
  }
}

TEST_F(ResourceSession, EveryPictureFromItsPathAndTheSpotsHotSpotOnItsBottomEdge) {
  // A fatal failure inside Start() only returns from Start() itself. The macro makes it end this
  // test too, before any picture is touched.
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const std::pair<VarnHgeImage*, const char*> pictures[] = {
      {v.m_pImageBack, "vask/Image/changjing.jpg"},
      {v.m_pImageUserStatus, "vask/Image/user_status.png"},
      {v.m_pImageBanker, "vask/Image/zhuang.png"},
      {v.m_pImageListen, "vask/Image/listen.png"},
      {v.m_pImageJetton, "vask/Image/Jetton.png"},
      {v.m_pImageSelfInfo, "vask/Image/selfInfo_bg.png"},
      {v.m_pImageOtherInfo, "vask/Image/other_info.png"},
      {v.m_pImageCellScoreBack, "vask/Image/difen_bg.png"},
      {v.m_pImageCellScoreNum, "vask/Image/difen_number.png"},
      {v.m_pImageDisc, "vask/Image/majiang/images/Disc.png"},
      {v.m_pImageClock, "vask/Image/zhong.png"},
      {v.m_pImageClockNumber, "vask/Image/clock_number.png"},
      {v.m_pImageSpot, "vask/Image/spot.png"},
      {v.m_pImageReady, "vask/Image/zhunbeihaole.png"},
      {v.m_pImageWaitText, "vask/Image/txt_dengdai.png"},
      {v.m_pImageWaitNumber, "vask/Image/shuzi_dengdai.png"},
      {v.m_pImageHuanBaoTip, "vask/Image/txt_huanbao.png"},
      {v.m_pImageDiceOne, "vask/Image/sezione.png"},
      {v.m_pImageDiceTwo, "vask/Image/sezitwo.png"},
      {v.m_pImageBaoPaiBack, "vask/Image/baopaiback.png"},
      {v.m_pImageQiangPengTip, "vask/Image/txt_qiangpeng.png"},
      {v.m_pImageQiangGangTip, "vask/Image/txt_qianggang.png"},
      {v.m_pImageQiangHuTip, "vask/Image/txt_qianghu.png"},
      {v.m_pImageFenZhangTip, "vask/Image/txt_fenzhang.png"},
      {v.m_pImageHuangBaoTip, "vask/Image/txt_huangbao.png"},
      {v.m_pImageHuangZhuangTip, "vask/Image/txt_huangzhuang.png"},
      {v.m_pImageTime, "vask/Image/time.png"},
      {v.m_pImageTrustee, "vask/Image/tuanguanzhong.png"},
      {v.m_pImagePointAnim, "vask/Image/pointAnim.png"},
      {v.m_pImageBaoPaiTip, "vask/Image/baopai_tip.png"},
      {v.m_pImageOtherInfo2, "vask/Image/other_info.png"},
  };
  for (const auto& p : pictures) {
    ASSERT_NE(p.first, nullptr) << p.second;
    EXPECT_EQ(p.first->GetPath(), p.second);
    EXPECT_TRUE(p.first->IsLoaded()) << p.second << " is one of the generated assets";
  }
  // Both members load other_info.png, so the loop above would also pass if they pointed to one
  // shared object. Only comparing the pointers tells them apart.
  EXPECT_NE(v.m_pImageOtherInfo, v.m_pImageOtherInfo2) << "the second copy is a picture of its own";
  float hx = 0, hy = 0;
  v.m_pImageSpot->GetHotSpot(&hx, &hy);
  // The halving is done on integers before the cast, so an odd width rounds down: 41 pixels would
  // expect 20, not 20.5. With the full height below, the hot spot is the middle of the bottom
  // edge.
  EXPECT_EQ(hx, static_cast<float>(v.m_pImageSpot->getWidth() / 2));
  EXPECT_EQ(hy, static_cast<float>(v.m_pImageSpot->getHeight()));
}

// Of the eight buttons none shows before a scene: the cancel-trusteeship
// button waits for SetUserTrustee like its twin.
TEST_F(ResourceSession, ButtonsByIdPositionLayerAndState) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  // The screen size behind the computed rows: the start button is expected at 640 - 42 = 598 and
  // 360 + 10 = 370, the listen check at 1280 - 300 = 980. The other rows give plain coordinates.
  const int W = 1280, H = 720;
  struct Case {
    const char* member;
    VarnHgeButton* button;
    int id;
    const char* picture;
    int x, y;
    bool visible;
    int layer;
  };
  // The trusteeship button and its cancel twin share the spot 864, 630, so showing both at once
  // would stack them. The restart and exit buttons are the two on layer 1.
  const Case cases[] = {
      {"m_pBtTrustee", v.m_pBtTrustee, 104, "vask/Image/tuoguan.png", 864, 630, false, 0},
      {"m_pBtCancelTrustee", v.m_pBtCancelTrustee, 109, "vask/Image/tuoguanquxiao.png", 864, 630, false, 0},
      {"m_pBtDiaoYu", v.m_pBtDiaoYu, 200, "vask/Image/bt_diaoYu.png", 507, 420, false, 0},
      {"m_pBtDiaoYuCancel", v.m_pBtDiaoYuCancel, 201, "vask/Image/bt_diaoYu_cancel.png", 667, 420, false, 0},
      {"m_pBtReStart", v.m_pBtReStart, 101, "vask/Image/ScoreView/ReStart.png", 770, 600, false, 1},
      {"m_pBtExit", v.m_pBtExit, 102, "vask/Image/ScoreView/tuiChu.png", 770, 550, false, 1},
      {"m_pBtStart", v.m_pBtStart, 110, "vask/Image/start.png", W / 2 - 42, H / 2 + 10, false, 0},
      {"m_pBtListenCheck", v.m_pBtListenCheck, 311, "vask/Image/Listen/chating.png", W - 300, 390, false, 0},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.button, nullptr) << c.member;
    EXPECT_EQ(c.button->GetID(), c.id) << c.member;
    EXPECT_EQ(c.button->GetImage()->GetPath(), c.picture) << c.member;
    EXPECT_EQ(c.button->getX(), c.x) << c.member;
    EXPECT_EQ(c.button->getY(), c.y) << c.member;
    EXPECT_EQ(c.button->isVisible(), c.visible) << c.member;
    EXPECT_EQ(c.button->getLayer(), c.layer) << c.member;
    EXPECT_EQ(c.button->getParent(), &v) << c.member;
  }
  // The restart button is one pixel narrower than one frame of its picture.
  EXPECT_EQ(v.m_pBtReStart->getWidth(), v.m_pBtReStart->GetImage()->getWidth() / 4 - 1);
  // The exit button takes the full quarter of its picture. For a picture 200 wide, exit would be
  // 50 and restart 49.
  EXPECT_EQ(v.m_pBtExit->getWidth(), v.m_pBtExit->GetImage()->getWidth() / 4);
}

TEST_F(ResourceSession, AnimationsPlacedAndTheTwoDiceReportToTheView) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  const int W = 1280, H = 720;
  struct Case {
    const char* member;
    VarnHgeAnimation* animation;
    int x, y;
  };
  // The two dice rows are worked out from the animation's own width and height: centred on the
  // screen, then shifted left and up. A die 120 wide would be expected at 640 - 60 - 10 = 570.
  const Case cases[] = {
      {"m_pAniListen", v.m_pAniListen, 550, 329},
      {"m_pAniHu", v.m_pAniHu, 476, 279},
      {"m_pAniDianPao", v.m_pAniDianPao, 486, 279},
      {"m_pAniZiMo", v.m_pAniZiMo, 436, 259},
      {"m_pAniBZB", v.m_pAniBZB, 466, 259},
      {"m_pAniLB", v.m_pAniLB, 436, 259},
      {"m_pAniPeng", v.m_pAniPeng, 476, 279},
      {"m_pAniGang", v.m_pAniGang, 476, 279},
      {"m_pAniChi", v.m_pAniChi, 476, 279},
      {"m_pAniDice", v.m_pAniDice, W / 2 - v.m_pAniDice->getWidth() / 2 - 10,
       H / 2 - v.m_pAniDice->getHeight() / 2 - 100},
      {"m_pAniGlow", v.m_pAniGlow, 476, 278},
      {"m_pAniBaoPaiDice", v.m_pAniBaoPaiDice, W / 2 - v.m_pAniBaoPaiDice->getWidth() / 2 - 31,
       H / 2 - v.m_pAniBaoPaiDice->getHeight() / 2 - 118},
      {"m_pAniDuiBao1", v.m_pAniDuiBao1, 550, 329},
      {"m_pAniDuiBao2", v.m_pAniDuiBao2, 550, 329},
      {"m_pAniCrazy", v.m_pAniCrazy, 550, 329},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.animation, nullptr) << c.member;
    EXPECT_EQ(c.animation->getX(), c.x) << c.member;
    EXPECT_EQ(c.animation->getY(), c.y) << c.member;
    EXPECT_FALSE(c.animation->IsPlaying()) << c.member;
  }
  EXPECT_FALSE(v.m_pAniDice->isVisible());
  // Guards the centring check above. With a width of 0 the expected and actual x could still agree
  // at 630, and an animation without a picture would pass.
  EXPECT_GT(v.m_pAniDice->getWidth(), 0);
  EXPECT_EQ(v.m_ptClock.x, W / 2 - 21);
  EXPECT_EQ(v.m_ptClock.y, H / 2 - 21);
  EXPECT_EQ(v.GetPlayerCount(), 2);
}

// The cancel-trusteeship button shows its forced frame from 1 s to 2 s of
// every 2 s, and the badge's pointer steps 0, 1, 2, 0 every 0.7 s; while the
// button is hidden neither moves.
TEST_F(ResourceSession, TrusteeshipBlinkAndPointerRunOnlyWhileTheCancelButtonShows) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  // 90 frames are 1.5 s, enough for a running pointer to have made two steps, so the zeros below
  // show that nothing moved.
  Frames(90);
  EXPECT_EQ(v.m_fTrusteeBlinkTime, 0.0f) << "hidden: no blink";
  EXPECT_EQ(v.m_nPointAnimFrame, 0);

  v.SetUserTrustee(1, true);
  ASSERT_TRUE(v.m_pBtCancelTrustee->isVisible());
  struct Step {
    int frame;  // frames of 1/60 s since trusteeship began
    bool forced;
    int pointer;
  };
  // Frame 185 is 3.083 s: 1.083 s into the second blink period, hence forced, and four pointer
  // steps of 42 frames, which wrap to 4 % 3 = 1. No row sits exactly on a change (60, 120 and 180
  // for the blink; 42, 84, 126 and 168 for the pointer), where rounding in the summed time could
  // decide the result.
  const Step steps[] = {
      {30, false, 0}, {55, false, 1},  {65, true, 1},   {100, true, 2},
      {119, true, 2}, {125, false, 2}, {140, false, 0}, {185, true, 1},
  };
  int ran = 0;
  for (const Step& s : steps) {
    // Only the difference is run, since time carries over from row to row. The rows must therefore
    // stay in ascending order.
    Frames(s.frame - ran);
    ran = s.frame;
    EXPECT_EQ(v.m_pBtCancelTrustee->GetShownFrame() == 1, s.forced) << "at frame " << s.frame;
    EXPECT_EQ(v.m_nPointAnimFrame, s.pointer) << "at frame " << s.frame;
  }

  v.SetUserTrustee(1, false);
  // Read after the button is hidden, so the comparison covers the hidden frames alone. Exact float
  // equality is fine because no arithmetic should touch the value.
  const float blink = v.m_fTrusteeBlinkTime;
  const int pointer = v.m_nPointAnimFrame;
  Frames(120);
  EXPECT_EQ(v.m_fTrusteeBlinkTime, blink) << "the phase is kept while the button is hidden";
  EXPECT_EQ(v.m_nPointAnimFrame, pointer);
}

TEST_F(ResourceSession, TheRowOfTileBacksGrowsEveryEighthOfASecondUpToTwelve) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CVarnGameClientView& v = View();
  // Setting the flag is enough to start the row; the frame logic does the rest.
  v.m_bBaoPaiBackRunning = true;
  Frames(9);  // 0.15 s
  // One step is due at 0.125 s and the next at 0.25 s, so 0.15 s lies clearly between them.
  EXPECT_EQ(v.m_nBaoPaiBackCount, 1);
  // Twelve by 1.6 s, and no more while the row runs; the die it rolls at ten
  // ends the row some 3.5 s after its start.
  Frames(111);  // 2 s
  // Two seconds hold sixteen eighths, so a count without a limit would read 16 here.
  EXPECT_EQ(v.m_nBaoPaiBackCount, 12);
  Frames(60);  // 3 s
  EXPECT_EQ(v.m_nBaoPaiBackCount, 12);
  EXPECT_TRUE(v.m_bBaoPaiBackRunning);
  Frames(60);  // 4 s
  // The end of the row clears both the flag and the count. The checks at 3 s and 4 s stand on
  // either side of that end.
  EXPECT_FALSE(v.m_bBaoPaiBackRunning);
  EXPECT_EQ(v.m_nBaoPaiBackCount, 0);
}

TEST(ViewWithoutFrame, NoTileAreasUntilCreatePlayersAndAResetOnlyClearsTheViewsOwnState) {
  CVarnGameClientView view;
  EXPECT_EQ(view.GetPlayerCount(), 0);
  EXPECT_EQ(view.GetMeViewChair(), 1);
  // Every value set here differs from what the reset should leave, so a field it skipped would
  // show up below.
  view.m_bTableInPlay = true;
  view.m_bShowFenZhang = true;
  view.m_nWaitSeconds = 9;
  view.m_vecLookTing.push_back(tagLookTing{});
  view.m_GameStatusData.SetCellScore(100);
  view.m_GameStatusData.SetBankerUser(1);
  view.ResetGameView();
  EXPECT_FALSE(view.m_bTableInPlay);
  EXPECT_FALSE(view.m_bShowFenZhang);
  EXPECT_EQ(view.m_nWaitSeconds, 0);
  EXPECT_TRUE(view.m_vecLookTing.empty());
  // The reset treats the two status values differently: the banker set to 1 above becomes 0xFFFF,
  // while the cell score of 100 stays.
  EXPECT_EQ(view.m_GameStatusData.GetBankerUser(), 0xFFFF);
  EXPECT_EQ(view.m_GameStatusData.GetCellScore(), 100);
  EXPECT_EQ(view.GetPlayerCount(), 0);

  view.CreatePlayers();
  // at() throws on a missing key and so fails the test, where operator[] would quietly add an
  // empty entry and spoil the count.
  CPlayerData* top = view.m_mapPlayer.at(0);
  CPlayerData* bottom = view.m_mapPlayer.at(1);
  view.CreatePlayers();
  // The count alone would also be 2 if the areas had been replaced, so the pointers are compared
  // as well.
  EXPECT_EQ(view.GetPlayerCount(), 2);
  EXPECT_EQ(view.m_mapPlayer.at(0), top) << "a second call keeps the first areas";
  EXPECT_EQ(view.m_mapPlayer.at(1), bottom);
}

}  // namespace
