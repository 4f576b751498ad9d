// The tile set of the generated asset tree, loaded once and kept for the
// test program's life, as the application keeps its own.
#pragma once

class CGameImageRes;

CGameImageRes& AssetImageRes();
