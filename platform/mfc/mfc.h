// Everything of the class library stand-in at once, for the game code that
// is written against the whole library.
#pragma once

#include "platform/mfc/afxdebug.h"
#include "platform/mfc/afxexception.h"
#include "platform/mfc/cdialog.h"
#include "platform/mfc/cfile.h"
#include "platform/mfc/cpoint.h"
#include "platform/mfc/crect.h"
#include "platform/mfc/csize.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/ctime.h"
#include "platform/mfc/cwinapp.h"
#include "platform/mfc/cwnd.h"
#include "platform/mfc/object.h"
#include "platform/win/winfiles.h"
#include "platform/win/winsystem.h"
#include "platform/win/wintypes.h"
#include "platform/win/winwindow.h"
