// A hand in play built through the services the game dialog calls, shared by
// the in-play golden picture and the frame benchmark, so that both draw the
// same table.
#pragma once

class CGameFrameDlg;
class CVarnGameClientView;

// Both tile areas with walls, melds and discards, the own hand, the opponent's
// discard under the marker, the turn pointer and clock at the local player,
// the banker icon and the last-tiles banner.
void FillTableInPlay(CGameFrameDlg& dlg, CVarnGameClientView& v);
