#include "view/scorecontrol.h"

CScoreControl::CScoreControl() : m_bShow(false), m_wClockTime(0) {}

CScoreControl::~CScoreControl() = default;

void CScoreControl::InitResource() {}

void CScoreControl::ResetScore() {}

void CScoreControl::SetScoreInfo(const tagScoreInfo&, const tagWeaveInfo&, int) {}

void CScoreControl::SetChairFlag(WORD, BYTE) {}

void CScoreControl::Draw(gcn::Graphics*) {}
