// The tile image set and the face sheets: cells, sizes, what is drawn.
#include "widgets/cardwordlistimage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "tests/support/assertcapture.h"
#include "tests/support/recordinggraphics.h"
#include "tests/widgets/tilepictures.h"
#include "widgets/gameimageres.h"

namespace {

// The high nibble of a tile byte picks a group of nine and the low nibble counts from 1 inside it,
// so the index is high * 9 + low - 1: 0x29 gives 2 * 9 + 9 - 1 = 26 and 0x37 gives 3 * 9 + 7 - 1 =
// 33.
TEST(CardWordListImage, CellIndexOfTileBytes) {
  CCardWordListImage sheet;
  const struct {
    BYTE card;
    int index;
  } cases[] = {{0x01, 0}, {0x11, 9}, {0x29, 26}, {0x31, 27}, {0x35, 31}, {0x37, 33}};
  // The cast to int makes a failure print the byte as a hex number; a BYTE would go to the stream
  // as a character.
  for (const auto& c : cases) EXPECT_EQ(sheet.GetCardIndex(c.card), c.index) << std::hex << int(c.card);
}

// The cell comes from the picture by integer division: a picture one pixel
// larger either way cuts the same cells.
TEST(CardWordListImage, CellSizeByIntegerDivision) {
  // 549 by 316 is exactly 9 columns of 61 and 4 rows of 79; 550 / 9 and 317 / 4 still truncate to
  // 61 and 79.
  for (const auto& size : {std::pair<int, int>{549, 316}, std::pair<int, int>{550, 317}}) {
    const std::string path = WriteTestPicture("sheet_" + std::to_string(size.first) + ".png", size.first, size.second);
    CCardWordListImage sheet;
    ASSERT_TRUE(sheet.LoadImage(path.c_str(), 61, 79, 1));
    RecordingGraphics g;
    // The red dragon: row 3, column 4.
    EXPECT_TRUE(sheet.DrawCard(&g, 0x35, 100, 200));
    // Eight different values, so that a swapped or dropped corner coordinate cannot pass the
    // comparison below.
    float quad[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(sheet.DrawCardQuad(&g, 0x35, quad));
    // Ends the test when a call is missing, since the lines below index both entries.
    ASSERT_EQ(g.calls.size(), 2u) << size.first;
    const DrawCall& part = g.calls[0];
    EXPECT_EQ(part.kind, DrawCall::kImagePart);
    // Column 4 and row 3 put the corner of the cell at x = 244, y = 237.
    EXPECT_EQ(part.source, gcn::Rectangle(4 * 61, 3 * 79, 61, 79)) << size.first;
    EXPECT_FLOAT_EQ(part.fx, 100);
    EXPECT_FLOAT_EQ(part.fy, 200);
    const DrawCall& mapped = g.calls[1];
    EXPECT_EQ(mapped.kind, DrawCall::kImageQuad);
    EXPECT_EQ(mapped.source, gcn::Rectangle(4 * 61, 3 * 79, 61, 79));
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(mapped.quad[i], quad[i]);
    sheet.Release();
  }
}

// The drawn size scales with the load's scale; the source cell does not.
TEST(CardWordListImage, ScaledSheetDrawsTheSourceCellLarger) {
  const std::string path = WriteTestPicture("sheet_549.png", 549, 316);
  CCardWordListImage sheet;
  sheet.LoadImage(path.c_str(), 61, 79, 2);
  RecordingGraphics g;
  sheet.DrawCard(&g, 0x11, 0, 0);
  ASSERT_EQ(g.calls.size(), 1u);
  // The corner stays at the unscaled cell, column 0 of row 1 and hence y = 79, while width and
  // height are 61 and 79 times the scale of 2.
  EXPECT_EQ(g.calls[0].source, gcn::Rectangle(0, 79, 122, 158));
  sheet.Release();
}

// Every face from the first tile to the white dragon is cut from its own cell,
// upright and onto a quad.
TEST(CardWordListImage, EveryFaceUpToTheWhiteDragonDrawsItsCell) {
  const std::string path = WriteTestPicture("sheet_549.png", 549, 316);
  CCardWordListImage sheet;
  ASSERT_TRUE(sheet.LoadImage(path.c_str(), 61, 79, 1));
  // Both ends of the three rows of nine are listed, where an index off by one would slip into a
  // neighbouring row. 0x37 has index 33 = 3 * 9 + 6, so its cell is column 6 of row 3, at x = 366,
  // y = 237.
  const struct {
    BYTE card;
    int column, row;
  } cases[] = {{0x01, 0, 0}, {0x09, 8, 0}, {0x11, 0, 1}, {0x19, 8, 1}, {0x21, 0, 2},
               {0x29, 8, 2}, {0x31, 0, 3}, {0x36, 5, 3}, {0x37, 6, 3}};
  for (const auto& c : cases) {
    RecordingGraphics g;
    // Zero corners will do here, because only the source cells are compared.
    float quad[8] = {};
    EXPECT_TRUE(sheet.DrawCard(&g, c.card, 10, 10));
    EXPECT_TRUE(sheet.DrawCardQuad(&g, c.card, quad));
    ASSERT_EQ(g.calls.size(), 2u) << std::hex << int(c.card);
    const gcn::Rectangle cell(c.column * 61, c.row * 79, 61, 79);
    EXPECT_EQ(g.calls[0].source, cell) << std::hex << int(c.card);
    EXPECT_EQ(g.calls[1].source, cell) << std::hex << int(c.card);
  }
  sheet.Release();
}

// Both draw calls return true for these bytes although nothing is drawn, so the result does not
// tell a caller whether a face appeared. 0x38 is the closest case: by the nibble rule it would be
// column 7 of row 3, still inside a grid of 9 by 4, so the limit has to come from the tile value
// and not from the edge of the picture.
TEST(CardWordListImage, NoTileAndBytesAboveWhiteDragonDrawNothing) {
  CCardWordListImage& sheet = TestImageRes().m_CardNumImage;
  for (BYTE card : {BYTE{0x00}, BYTE{0x38}, BYTE{0x41}, BYTE{0xFF}}) {
    RecordingGraphics g;
    float quad[8] = {};
    EXPECT_TRUE(sheet.DrawCard(&g, card, 10, 10));
    EXPECT_TRUE(sheet.DrawCardQuad(&g, card, quad));
    EXPECT_TRUE(g.calls.empty()) << std::hex << int(card);
  }
}

TEST(CardWordListImage, UnloadedSheetAssertsAndDrawsNothing) {
  // Has to exist before the draw below, whose single assertion it counts.
  AssertCapture asserts;
  CCardWordListImage sheet;
  RecordingGraphics g;
  EXPECT_TRUE(sheet.DrawCard(&g, 0x01, 0, 0));
  EXPECT_TRUE(g.calls.empty());
  EXPECT_EQ(asserts.CountAssertsFrom("cardwordlistimage"), 1);
}

TEST(CardWordListImage, ReleaseZeroesTheSizes) {
  const std::string path = WriteTestPicture("sheet_549.png", 549, 316);
  CCardWordListImage sheet;
  // The show size comes from these arguments and not from the picture, whose cells are 61 by 79.
  sheet.LoadImage(path.c_str(), 24, 35, 1);
  EXPECT_EQ(sheet.GetShowWidth(), 24);
  EXPECT_EQ(sheet.GetShowHeight(), 35);
  EXPECT_TRUE(sheet.Release());
  EXPECT_EQ(sheet.GetShowWidth(), 0);
  EXPECT_EQ(sheet.GetShowHeight(), 0);
  // A second release, with the sheet already released, reports success as well.
  EXPECT_TRUE(sheet.Release());
}

// The set loads every picture from its path as written, doubled slashes
// included; the two zuhe sheets differ only in their show size.
TEST(GameImageRes, LoadAllTakesEveryPictureFromItsPath) {
  static CGameImageRes* res = new CGameImageRes;  // never freed, as the application's
  EXPECT_EQ(res->m_pImageSendCard, nullptr);
  EXPECT_EQ(res->m_pFont, nullptr);
  res->LoadAll();
  // The table copies the pointers as they are now, so it has to be built after LoadAll; an earlier
  // copy would miss the loaded images.
  const struct {
    VarnHgeImage* image;
    const char* path;
  } pictures[] = {
      {res->m_pImageUpHandCard, "vask/Image/majiang/images/uphandcard.png"},
      {res->m_pImageSendCard, "vask/Image/majiang/images/sendcard.png"},
      {res->m_pImageSendCardLight, "vask/Image/majiang/images/sendcardlight.png"},
      {res->m_pImageUpSpecialCard, "vask/Image/majiang/images/upspecialcard.png"},
      {res->m_pImageMySpecialCard, "vask/Image/majiang/images/myspecialcard.png"},
      {res->m_pImageAnGangHou, "vask/Image/majiang/images/angang_houd.png"},
      {res->m_pImageAnGangQian, "vask/Image/majiang/images/angang_qiand.png"},
      {res->m_pImageOutCardTop, "vask/Image/majiang/images/OutCardTop.png"},
      {res->m_pImageOutCardBottom, "vask/Image/majiang/images/OutCardBottom.png"},
      {res->m_pImageUpBack, "vask/Image/majiang/images/upbackup.png"},
      {res->m_pImageMyBack, "vask/Image/majiang/images/myback.png"},
      {res->m_pImageBaoPai, "vask/Image/baopai.png"},
      {res->m_pImageGameBaoPai, "vask/Image/majiang/images/GameBaoPai.png"},
      {res->m_pImageChiPengGang, "vask/Image/majiang/images/chipenggang.png"},
      {res->m_pImageEndCard, "vask/Image/majiang/images/EndCard.png"},
      {res->m_pImageEndCardBack, "vask/Image/majiang/images/EndCardBack.png"},
  };
  for (const auto& p : pictures) {
    // Leaves the test before a null pointer is dereferenced; the path tells which picture failed.
    ASSERT_NE(p.image, nullptr) << p.path;
    EXPECT_EQ(p.image->GetPath(), p.path);
  }
  ASSERT_NE(res->m_pFont, nullptr);
  EXPECT_EQ(res->m_pFont->GetSize(), 12);
  EXPECT_EQ(res->m_pFont->GetColor(), gcn::Color(134, 57, 0));
  EXPECT_EQ(res->m_CardNumImage.GetShowWidth(), 61);
  EXPECT_EQ(res->m_CardNumImage.GetShowHeight(), 79);
  EXPECT_EQ(res->m_BigZuheImage.GetShowWidth(), 61);
  EXPECT_EQ(res->m_BigZuheImage.GetShowHeight(), 79);
  EXPECT_EQ(res->m_SmallZuheImage.GetShowWidth(), 24);
  EXPECT_EQ(res->m_SmallZuheImage.GetShowHeight(), 35);
}

}  // namespace
