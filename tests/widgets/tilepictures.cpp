/*
 * Writes single-colour pictures to disk, loads them into one shared image set, and reduces
 * recorded draw calls to TileDraw records that tests can compare. TestImageRes has to run before a
 * widget draws, because it registers the set the widgets look up. After the draw, TileDraws
 * filters and flattens the recording; Faces and TileDrawsOf narrow its result further, keeping the
 * call order. FaceCard then turns a source corner back into a tile byte.
 */
#include "tests/widgets/tilepictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "tests/support/scratch.h"

namespace {
// The picture is exactly columns x rows cells with no margin, so dividing a recorded srcX by the
// cell width gives the cell index.
VarnHgeImage* Strip(const char* name, TestCell cell, int columns, int rows) {
  return new VarnHgeImage(WriteTestPicture(name, cell.width * columns, cell.height * rows).c_str(), false);
}
}  // namespace

std::string WriteTestPicture(const std::string& name, int w, int h) {
  const std::string path = ScratchDir() + "/" + name;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The surface is ARGB, so the leading FF makes the grey fully opaque.
  SDL_FillRect(s, nullptr, 0xFF808080);
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

CGameImageRes& TestImageRes() {
  static CGameImageRes* res = [] {
    CGameImageRes* r = new CGameImageRes;
    r->m_pFont = new VarnHgeFont("宋体", 12, 1, 0, 0);
    r->m_pImageSendCard = Strip("sendcard.png", kSendCell, 14, 1);
    r->m_pImageSendCardLight = Strip("sendcardlight.png", kSendCell, 14, 1);
    r->m_pImageUpHandCard = Strip("uphandcard.png", kUpHandCell, 14, 1);
    r->m_pImageUpSpecialCard = Strip("upspecialcard.png", kUpSpecialCell, 14, 1);
    r->m_pImageMySpecialCard = Strip("myspecialcard.png", kMySpecialCell, 14, 1);
    r->m_pImageAnGangHou = Strip("angang_houd.png", kAnGangHouCell, 14, 1);
    r->m_pImageAnGangQian = Strip("angang_qiand.png", kAnGangQianCell, 14, 1);
    r->m_pImageOutCardTop = Strip("OutCardTop.png", kOutTopCell, 11, 2);
    r->m_pImageOutCardBottom = Strip("OutCardBottom.png", kOutBottomCell, 11, 2);
    r->m_pImageMyBack = Strip("myback.png", kMyBackCell, 17, 2);
    r->m_pImageUpBack = Strip("upbackup.png", kUpBackCell, 17, 2);
    r->m_pImageEndCard = Strip("EndCard.png", TestCell{34, 50}, 1, 1);
    r->m_pImageEndCardBack = Strip("EndCardBack.png", TestCell{34, 50}, 1, 1);
    // 549 x 316 is nine columns by four rows of 61 x 79, the grid that FaceCard divides by.
    const std::string sheet = WriteTestPicture("faces.png", 549, 316);
    r->m_CardNumImage.LoadImage(sheet.c_str(), 61, 79, 1);
    r->m_BigZuheImage.LoadImage(sheet.c_str(), 61, 79, 1);
    r->m_SmallZuheImage.LoadImage(sheet.c_str(), 24, 35, 1);
    return r;
  }();
  // Runs on every call, not just the first, so this set is current again after another one has
  // been registered.
  SetAppGameImageRes(res);
  return *res;
}

std::vector<TileDraw> TileDraws(const RecordingGraphics& g) {
  std::vector<TileDraw> out;
  for (const DrawCall& c : g.calls) {
    // Other kinds of call are dropped, so an index into the result counts picture draws only.
    if (c.kind != DrawCall::kImagePart && c.kind != DrawCall::kImageQuad && c.kind != DrawCall::kImage) continue;
    TileDraw d{};
    d.kind = c.kind;
    d.image = c.image;
    // A whole-picture call keeps its source corner in x1 and y1 and both its size and destination
    // in rect; quad stays zero.
    if (c.kind == DrawCall::kImage) {
      d.srcX = c.x1;
      d.srcY = c.y1;
      d.srcW = c.rect.width;
      d.srcH = c.rect.height;
      d.x = static_cast<float>(c.rect.x);
      d.y = static_cast<float>(c.rect.y);
    } else {
      d.srcX = c.source.x;
      d.srcY = c.source.y;
      d.srcW = c.source.width;
      d.srcH = c.source.height;
      d.x = c.fx;
      d.y = c.fy;
      for (int i = 0; i < 8; ++i) d.quad[i] = c.quad[i];
    }
    out.push_back(d);
  }
  return out;
}

std::vector<TileDraw> Faces(const RecordingGraphics& g) {
  std::vector<TileDraw> out;
  for (const TileDraw& d : TileDraws(g)) {
    if (d.kind == DrawCall::kImageQuad) out.push_back(d);
  }
  return out;
}

// Compares pointers, so strips with identical pixels are still told apart.
std::vector<TileDraw> TileDrawsOf(const RecordingGraphics& g, const gcn::Image* image) {
  std::vector<TileDraw> out;
  for (const TileDraw& d : TileDraws(g)) {
    if (d.image == image) out.push_back(d);
  }
  return out;
}

// Rows hold nine faces, and the row becomes the high nibble. A source corner of (122, 79) gives
// index 1 * 9 + 2 = 11, hence 0x10 + 2 + 1 = 0x13.
BYTE FaceCard(const TileDraw& d) {
  const int index = d.srcY / kFaceCell.height * 9 + d.srcX / kFaceCell.width;
  return static_cast<BYTE>(((index / 9) << 4) + index % 9 + 1);
}

tagWeaveItem MeldRecord(WORD kind, BYTE center, BYTE isPublic, BYTE c0, BYTE c1, BYTE c2, BYTE c3) {
  tagWeaveItem item{};
  item.wWeaveKind = kind;
  item.cbCenterCard = center;
  item.cbPublicCard = isPublic;
  item.cbCardNum[0] = c0;
  item.cbCardNum[1] = c1;
  item.cbCardNum[2] = c2;
  item.cbCardNum[3] = c3;
  return item;
}
