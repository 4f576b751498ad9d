// The table view's command ids (its buttons, and the match overlay's buttons
// on the frame's top window, whose clicks reach the view) and its widget
// timers.
#pragma once

#include "match/matchids.h"  // the match overlay's buttons, 103, 245 and 246

// Commands
#define IDC_RESTART 101         // restart after a hand
#define IDC_EXIT 102            // leave the table
#define IDC_TRUSTEE 104         // hand play to the system
#define IDC_CANCEL_TRUSTEE 109  // take play back
#define IDC_START 110           // ready for the next hand
#define IDC_DIAOYU 200          // take the fishing choice
#define IDC_DIAOYU_CANCEL 201   // decline it
#define IDC_LISTEN_CHECK 311    // the ready-hand list

// Widget timers of the view
#define IDT_WAIT_CLOCK 100          // the centre wait countdown, 1000 ms
#define IDT_DICE_FINISH 102         // the dice faces' pause, 1000 ms
#define IDT_BAOPAI_DICE_SHOW 104    // the treasure-tile die shows, 1225 ms
#define IDT_BAOPAI_DICE_FINISH 105  // the treasure-tile draw ends
#define IDT_HUANBAO_TIP 106         // banner, 3000 ms
#define IDT_HUANGBAO_TIP 107        // banner, 3000 ms
#define IDT_FENZHANG_TIP 108        // last-tiles banner, 3000 ms
#define IDT_DIAOYU_CLOCK 110        // the fishing clock, 1000 ms
#define IDT_DEAL_CARD 111           // one step of the deal animation, 300 ms
#define IDT_HUANGZHUANG_TIP 203     // drawn-game banner, 2000 ms
