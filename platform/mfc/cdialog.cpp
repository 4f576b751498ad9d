/*
 * Stores the template id and parent; its empty message map passes every message on to CWnd.
 */
#include "platform/mfc/cdialog.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()
