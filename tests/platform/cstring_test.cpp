/*
 * Checks the string class on formatting, byte storage, joining and ordering. Lengths count bytes,
 * and Chinese text must be held as GBK for the expected values to fit; in UTF-8 these characters
 * would take three bytes each.
 */
#include "platform/mfc/cstring.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(CString, FormatsTheWaysTheGameDoes) {
  struct Case {
    CString got;
    const char* want;
  };
  // Generic, so that each case can pass its own number and types of arguments.
  auto format = [](auto... args) {
    CString s;
    s.Format(args...);
    return s;
  };
  const Case cases[] = {
      {format("%d", -42), "-42"},
      {format("%ld", 2147483647L), "2147483647"},
      {format("%02d:%02d:%02d", 7, 5, 0), "07:05:00"},
      {format("%u", 65535u), "65535"},
      {format("%s%d %d%02d%02d.log", "svr", 3, 2026, 1, 9), "svr3 20260109.log"},
      {format("%02x", 255), "ff"},
      {format("%s", ""), ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
}

TEST(CString, KeepsGbkBytesAndCountsBytes) {
  CString face("宋体");
  ASSERT_EQ(face.GetLength(), 4);  // two GBK characters, two bytes each
  const unsigned char want[] = {0xCB, 0xCE, 0xCC, 0xE5};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<unsigned char>(face.GetString()[i]), want[i]);

  CString letter;
  // The cast hands over a character pointer, which is what %s reads.
  letter.Format("亲爱的：%s", static_cast<LPCTSTR>(face));
  EXPECT_STREQ(letter, "亲爱的：宋体");
  // Four characters before the name, the wide colon included, take 8 bytes, and the name takes 4.
  EXPECT_EQ(letter.GetLength(), 12);
}

TEST(CString, FormatHasNoLengthLimitAndMayReadItself) {
  const std::string big(5000, 'x');
  CString s;
  s.Format("[%s]", big.c_str());
  EXPECT_EQ(s.GetLength(), 5002);

  CString self("ab");
  // The arguments point into the string being rewritten, so its old text must last until the
  // result is built.
  self.Format("%s-%s", static_cast<LPCTSTR>(self), static_cast<LPCTSTR>(self));
  EXPECT_STREQ(self, "ab-ab");
  self.AppendFormat("+%s", static_cast<LPCTSTR>(self));
  EXPECT_STREQ(self, "ab-ab+ab-ab");
}

TEST(CString, ConcatenatesComparesAndOrders) {
  CString a("svr");
  CString b = a + "3" + CString(" x");
  b += '!';
  EXPECT_STREQ(b, "svr3 x!");
  EXPECT_TRUE(a == "svr");
  EXPECT_TRUE("svr" == a);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(CString(nullptr).IsEmpty());
  CString e("x");
  e.Empty();
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_EQ(e, "");

  // As a map key: byte order, GBK bytes (high bit set) after ASCII.
  std::map<CString, int> files;
  // The first byte, 0xCB, has to compare as unsigned; as a signed char it would be negative and
  // sort before "a".
  files[CString("宋")] = 3;
  files[CString("b")] = 2;
  files[CString("a")] = 1;
  // An equal key finds the existing entry, so 4 replaces 1 and the map stays at three.
  files[CString("a")] = 4;
  ASSERT_EQ(files.size(), 3u);
  auto it = files.begin();
  EXPECT_STREQ(it->first, "a");
  EXPECT_EQ(it->second, 4);
  EXPECT_STREQ((++it)->first, "b");
  EXPECT_STREQ((++it)->first, "宋");
}

}  // namespace
