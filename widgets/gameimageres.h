// The tile pictures that every tile widget draws from: the tile body strips,
// the three face sheets and the font of the meld counts. The application
// object holds the one set of the program.
#pragma once

#include "widgets/cardwordlistimage.h"

class VarnHgeFont;
class VarnHgeImage;

class CGameImageRes {
 public:
  // The sheets start empty; every picture pointer and the font are null.
  CGameImageRes();
  // Destroys the sheets; the pictures and the font are never freed.
  ~CGameImageRes();

  // Creates the font and every picture. Called once by the game dialog.
  void LoadAll();

  VarnHgeFont* m_pFont;                 // meld counts
  VarnHgeImage* m_pImageUpHandCard;     // opponent's standing tiles, 14 cells
  VarnHgeImage* m_pImageSendCard;       // own hand, 14 cells
  VarnHgeImage* m_pImageSendCardLight;  // own hand, marked tiles
  CCardWordListImage m_CardNumImage;    // large faces, show size 61 x 79
  VarnHgeImage* m_pImageUpSpecialCard;  // open row and far melds, face up
  CCardWordListImage m_BigZuheImage;    // faces, show size 61 x 79
  VarnHgeImage* m_pImageMySpecialCard;  // near melds, face up
  CCardWordListImage m_SmallZuheImage;  // the same sheet, show size 24 x 35
  VarnHgeImage* m_pImageAnGangHou;      // far melds, face down
  VarnHgeImage* m_pImageAnGangQian;     // near melds face down, bottom open row
  VarnHgeImage* m_pImageOutCardTop;     // far discards, 11 x 2 cells
  VarnHgeImage* m_pImageOutCardBottom;  // near discards, 11 x 2 cells
  VarnHgeImage* m_pImageUpBack;         // far wall, 17 x 2 cells
  VarnHgeImage* m_pImageMyBack;         // near wall, 17 x 2 cells
  VarnHgeImage* m_pImageBaoPai;         // loaded, drawn by nothing
  VarnHgeImage* m_pImageGameBaoPai;     // treasure-tile item
  VarnHgeImage* m_pImageChiPengGang;    // chooser tile of the action window
  VarnHgeImage* m_pImageEndCard;        // flat tile of the score panel
  VarnHgeImage* m_pImageEndCardBack;    // the same tile face down
};

// The tile image set of the running application, which the application object
// registers when it is built (null before, or after it is gone). The widgets
// draw nothing while there is none.
CGameImageRes* GetAppGameImageRes();
void SetAppGameImageRes(CGameImageRes* pGameImageRes);
