// Window messages that the table view, the action window and the turn clock
// send to the main window (the game dialog), which turns each into a game
// message, a ready report or a step of the deal. Every handler returns 0.
#pragma once

#include "platform/win/wintypes.h"

#define IDM_START (WM_USER + 100)         // the start routine; no parameters
#define IDM_OUT_CARD (WM_USER + 101)      // wParam low byte: the tile; lParam nonzero: check the discard
#define IDM_TRUSTEE (WM_USER + 102)       // wParam nonzero: trusteeship on, 0: off
#define IDM_DIAOYU (WM_USER + 105)        // wParam low word: 5 takes the fishing choice, 0 declines
#define IDM_LISTEN_CARD (WM_USER + 300)   // declare a ready hand; no parameters
#define IDM_CARD_OPERATE (WM_USER + 301)  // wParam low word: the ACT_ code (0 gives up); lParam low byte: the tile
#define IDM_DICE_FINISH (WM_USER + 402)   // the dice animation ended; no parameters
#define IDM_DEAL_FINISH (WM_USER + 403)   // the deal animation ended; no parameters
#define IDM_GUESS_BAOPAI (WM_USER + 500)  // wParam low word: the guessed suit, 0 to 3
#define IDM_QUERY_TING (WM_USER + 501)    // ask for the ready-hand list; no parameters

static_assert(IDM_START == 0x464 && IDM_OUT_CARD == 0x465 && IDM_TRUSTEE == 0x466 && IDM_DIAOYU == 0x469,
              "window message ids");
static_assert(IDM_LISTEN_CARD == 0x52C && IDM_CARD_OPERATE == 0x52D && IDM_DICE_FINISH == 0x592 &&
                  IDM_DEAL_FINISH == 0x593 && IDM_GUESS_BAOPAI == 0x5F4 && IDM_QUERY_TING == 0x5F5,
              "window message ids");

// The dialog's window timer that slides the action window in, 1 ms a step;
// the table view starts it on the main window when it shows an offer.
#define IDT_SLIDE_CONTROL 204
