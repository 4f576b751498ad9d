#include "view/coinaction.h"

CCoinAction::CCoinAction() : m_pImageCoin(nullptr), m_nStepX(0), m_nSpeed(0), m_nState(2) {}

CCoinAction::~CCoinAction() = default;

void CCoinAction::SetPeak(int) {}

void CCoinAction::Start() {}

void CCoinAction::Update(float) {}

void CCoinAction::Draw(gcn::Graphics*) {}

void CCoinAction::EmptyMethod() {}
