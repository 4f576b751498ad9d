// Button ids of the match overlay. The buttons sit on the frame's top window,
// so their clicks reach the table view, which passes them on to the overlay.
#pragma once

#define IDC_MATCH_CLOSE 103       // the award letter's close button
#define IDC_MATCH_PAGE_LEFT 245   // ranking list: previous page
#define IDC_MATCH_PAGE_RIGHT 246  // ranking list: next page
