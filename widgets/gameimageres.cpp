/*
 * Loads the shared tile pictures, face sheets and font, and keeps the pointer through which the
 * tile widgets find them. The set has to be registered with SetAppGameImageRes and filled by
 * LoadAll, two separate steps, before the pictures can be used.
 */
#include "widgets/gameimageres.h"

#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/win/wintypes.h"

namespace {
// Only a reference to the registered set; nothing here deletes it.
CGameImageRes* g_pAppGameImageRes = nullptr;

// Each call creates a new picture, even for a path already loaded.
VarnHgeImage* LoadPicture(const char* path) { return new VarnHgeImage(path, false); }
}  // namespace

CGameImageRes* GetAppGameImageRes() { return g_pAppGameImageRes; }

// Replaces the pointer without touching the former set. Pass null before the registered set is
// destroyed, or the widgets would keep a dangling pointer.
void SetAppGameImageRes(CGameImageRes* pGameImageRes) { g_pAppGameImageRes = pGameImageRes; }

// The three sheets are absent from this list because their own constructor nulls them.
CGameImageRes::CGameImageRes()
    : m_pFont(nullptr),
      m_pImageUpHandCard(nullptr),
      m_pImageSendCard(nullptr),
      m_pImageSendCardLight(nullptr),
      m_pImageUpSpecialCard(nullptr),
      m_pImageMySpecialCard(nullptr),
      m_pImageAnGangHou(nullptr),
      m_pImageAnGangQian(nullptr),
      m_pImageOutCardTop(nullptr),
      m_pImageOutCardBottom(nullptr),
      m_pImageUpBack(nullptr),
      m_pImageMyBack(nullptr),
      m_pImageBaoPai(nullptr),
      m_pImageGameBaoPai(nullptr),
      m_pImageChiPengGang(nullptr),
      m_pImageEndCard(nullptr),
      m_pImageEndCardBack(nullptr) {}

CGameImageRes::~CGameImageRes() {}

void CGameImageRes::LoadAll() {
  m_pImageChiPengGang = LoadPicture("vask/Image/majiang/images/chipenggang.png");
  // The font has to exist before its colour is set on the next line.
  m_pFont = new VarnHgeFont("宋体", 12, 1, 0, 0);
  m_pFont->SetColor(RGB(134, 57, 0), -1);
  m_pImageUpHandCard = LoadPicture("vask/Image/majiang/images/uphandcard.png");
  m_pImageSendCardLight = LoadPicture("vask/Image/majiang/images/sendcardlight.png");
  m_pImageSendCard = LoadPicture("vask/Image/majiang/images/sendcard.png");
  m_CardNumImage.LoadImage("vask/Image//majiang//images//specialcardnum.png", 61, 79, 1);
  m_pImageUpSpecialCard = LoadPicture("vask/Image/majiang/images/upspecialcard.png");
  m_BigZuheImage.LoadImage("vask/Image//majiang//images//zuhe.png", 61, 79, 1);
  m_pImageMySpecialCard = LoadPicture("vask/Image/majiang/images/myspecialcard.png");
  // Loads the same file as m_BigZuheImage into a second picture. With scale 1 in both, the drawn
  // cell is the same size; only the show size that layouts read differs, 24 by 35 against 61 by
  // 79.
  m_SmallZuheImage.LoadImage("vask/Image//majiang//images//zuhe.png", 24, 35, 1);
  m_pImageAnGangHou = LoadPicture("vask/Image/majiang/images/angang_houd.png");
  m_pImageAnGangQian = LoadPicture("vask/Image/majiang/images/angang_qiand.png");
  m_pImageOutCardTop = LoadPicture("vask/Image/majiang/images/OutCardTop.png");
  m_pImageOutCardBottom = LoadPicture("vask/Image/majiang/images/OutCardBottom.png");
  m_pImageMyBack = LoadPicture("vask/Image/majiang/images/myback.png");
  m_pImageUpBack = LoadPicture("vask/Image/majiang/images/upbackup.png");
  m_pImageBaoPai = LoadPicture("vask/Image/baopai.png");
  m_pImageGameBaoPai = LoadPicture("vask/Image/majiang/images/GameBaoPai.png");
  m_pImageEndCard = LoadPicture("vask/Image/majiang/images/EndCard.png");
  m_pImageEndCardBack = LoadPicture("vask/Image/majiang/images/EndCardBack.png");
}
