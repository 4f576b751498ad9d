// Tile pictures of known sizes for the widget tests, written once into the
// build folder, and a tile image set made of them that the widgets find as
// the application's. Every cell size differs, so a recorded source rectangle
// shows which strip and which cell a widget cut.
#pragma once

#include <string>
#include <vector>

#include "platform/gameframe/varnhgeimage.h"
#include "protocol/cmd_game.h"
#include "tests/support/recordinggraphics.h"
#include "widgets/gameimageres.h"

// Cell sizes of the test strips.
struct TestCell {
  int width;
  int height;
};
constexpr TestCell kSendCell = {60, 80};        // sendcard and sendcardlight, 14 cells
constexpr TestCell kUpHandCell = {32, 48};      // uphandcard, 14 cells
constexpr TestCell kUpSpecialCell = {33, 40};   // upspecialcard, 14 cells
constexpr TestCell kMySpecialCell = {60, 70};   // myspecialcard, 14 cells
constexpr TestCell kAnGangHouCell = {30, 38};   // angang_houd, 14 cells
constexpr TestCell kAnGangQianCell = {58, 66};  // angang_qiand, 14 cells
constexpr TestCell kOutTopCell = {42, 38};      // OutCardTop, 11 x 2 cells
constexpr TestCell kOutBottomCell = {52, 45};   // OutCardBottom, 11 x 2 cells
constexpr TestCell kMyBackCell = {50, 60};      // myback, 17 x 2 cells
constexpr TestCell kUpBackCell = {35, 40};      // upbackup, 17 x 2 cells
constexpr TestCell kFaceCell = {61, 79};        // both face sheets

// Writes a picture of w x h pixels in one colour; returns its path.
std::string WriteTestPicture(const std::string& name, int w, int h);

// The test set: built once, registered as the application's, never freed
// (like the application's own).
CGameImageRes& TestImageRes();

// One drawn picture part or quad, reduced to what the tile tests check.
struct TileDraw {
  DrawCall::Kind kind;
  const gcn::Image* image;
  int srcX, srcY, srcW, srcH;
  float x, y;     // kImagePart: the point
  float quad[8];  // kImageQuad: the corners
};

// A meld record of a kind, centre tile and exposed flag, with per-tile counts.
tagWeaveItem MeldRecord(WORD kind, BYTE center, BYTE isPublic, BYTE c0 = 1, BYTE c1 = 1, BYTE c2 = 1, BYTE c3 = 1);

// The tile byte whose face a draw from a face sheet cut.
BYTE FaceCard(const TileDraw& d);

// The picture parts, quads and whole pictures of a recording, in order.
std::vector<TileDraw> TileDraws(const RecordingGraphics& g);
// Only the faces drawn onto four corners.
std::vector<TileDraw> Faces(const RecordingGraphics& g);
// Only the calls on one picture.
std::vector<TileDraw> TileDrawsOf(const RecordingGraphics& g, const gcn::Image* image);
