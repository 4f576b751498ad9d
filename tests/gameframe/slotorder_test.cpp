// The order of the virtual operations in the library's classes, which the
// games' overrides rely on: read from the pointers to the members, where the
// compiler records each virtual operation's place in its class's table.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframeinterfaces.h"
#include "platform/gameframe/gameframeview.h"
#include "platform/gameframe/varngameframeview.h"

namespace {

#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__i386__))
// The decoding below fits the Itanium C++ ABI as x86 uses it. Some other targets, ARM among them,
// keep the virtual mark in the adjustment word, so the low bit of the first word would say nothing
// there and the tests skip.
constexpr bool kSlotsReadable = true;
#else
constexpr bool kSlotsReadable = false;
#endif

// The table place of a virtual member function, -1 for any other member. A
// pointer to a virtual member holds 1 + the byte offset of its table entry.
template <typename F>
std::ptrdiff_t SlotOf(F member) {
  struct Raw {
    std::ptrdiff_t ptr;
    std::ptrdiff_t adj;
  };
  // Guards the memcpy below, which copies the member pointer's bytes into Raw because the language
  // offers no cast from it to integers.
  static_assert(sizeof(F) == sizeof(Raw), "a pointer to a member function is two words");
  Raw raw;
  std::memcpy(&raw, &member, sizeof raw);
  // For a non-virtual member the first word is the function's address, which this ABI keeps even;
  // a null member pointer holds 0 and gives -1 too.
  if ((raw.ptr & 1) == 0) return -1;
  // With 8-byte pointers, a first word of 17 means byte offset 16, so place 2, the third
  // operation. The adjustment is not read: the place counts in the table of the class that
  // declares the member.
  return (raw.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// Demands strictly rising places, so a repeated place fails as well, while gaps are allowed: 3, 5,
// 9 passes. Operations may therefore be added between the listed ones, but not swapped.
void ExpectAscending(const std::vector<std::ptrdiff_t>& slots, const char* what) {
  for (size_t i = 0; i < slots.size(); ++i) {
    EXPECT_GE(slots[i], 0) << what << ": operation " << i << " is not virtual";
    if (i > 0) {
      EXPECT_LT(slots[i - 1], slots[i]) << what << ": operation " << i << " is out of order";
    }
  }
}

TEST(SlotOrder, InterfacesStartWithTheirFirstOperation) {
  if (!kSlotsReadable) GTEST_SKIP() << "table places are not readable with this compiler";
  // Exact places, unlike the relative order checked for the classes below: anything virtual
  // declared ahead of these would shift them and fail here.
  EXPECT_EQ(SlotOf(&IUnknownEx::IsValid), 0);
  EXPECT_EQ(SlotOf(&IAnimationSink::OnAnimationEvent), 0);
  EXPECT_EQ(SlotOf(&IAnimationSink::OnAnimationFinish), 1);
}

TEST(SlotOrder, DialogHooksFollowOneAnother) {
  if (!kSlotsReadable) GTEST_SKIP() << "table places are not readable with this compiler";
  ExpectAscending({SlotOf(&CGameFrameDlg::OnInitTwoChairFinish), SlotOf(&CGameFrameDlg::CreateChatWiew),
                   SlotOf(&CGameFrameDlg::OnNetInitFinish), SlotOf(&CGameFrameDlg::InitGameClient),
                   SlotOf(&CGameFrameDlg::ResetGameClient), SlotOf(&CGameFrameDlg::OnFrameNotify),
                   SlotOf(&CGameFrameDlg::OnGameTimer), SlotOf(&CGameFrameDlg::OnFrameDataNotify),
                   SlotOf(&CGameFrameDlg::OnGameCommand), SlotOf(&CGameFrameDlg::OnGameScene),
                   SlotOf(&CGameFrameDlg::OnEventUserEnter), SlotOf(&CGameFrameDlg::OnEventUserLeave),
                   SlotOf(&CGameFrameDlg::IsValid)},
                  "CGameFrameDlg");
}

TEST(SlotOrder, ViewsKeepTheOrderOfTheirOperations) {
  if (!kSlotsReadable) GTEST_SKIP() << "table places are not readable with this compiler";
  ExpectAscending({SlotOf(&CVarnGameFrameView::draw), SlotOf(&CVarnGameFrameView::logic),
                   SlotOf(&CVarnGameFrameView::OnCommand), SlotOf(&CVarnGameFrameView::OnTimer),
                   SlotOf(&CVarnGameFrameView::drawExLayer), SlotOf(&CVarnGameFrameView::InitResource),
                   SlotOf(&CVarnGameFrameView::InitTowPlayerDest), SlotOf(&CVarnGameFrameView::ResetGameView),
                   SlotOf(&CVarnGameFrameView::GetMeViewChair), SlotOf(&CVarnGameFrameView::OnViewNotify)},
                  "CVarnGameFrameView");
  ExpectAscending({SlotOf(&CGameFrameView::OnFrameViewNotify0), SlotOf(&CGameFrameView::OnFrameViewNotify2),
                   SlotOf(&CGameFrameView::OnFrameViewNotify3)},
                  "CGameFrameView");
}

}  // namespace
