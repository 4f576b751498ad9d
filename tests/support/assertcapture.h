// Collects every debug assertion report while it lives, as "name(line)" with
// the source file's name alone. A test that expects reports takes them; a
// report left over when the capture ends fails the test, so a stray assertion
// on a good input is caught. The hook goes with the capture however the test
// ends, a failed ASSERT_ included. A fixture derives from it beside
// ::testing::Test; a single test holds one as a local.
#pragma once

#include <string>
#include <vector>

class AssertCapture {
 public:
  AssertCapture();
  ~AssertCapture();
  AssertCapture(const AssertCapture&) = delete;
  AssertCapture& operator=(const AssertCapture&) = delete;

  // The reports so far, emptied.
  std::vector<std::string> TakeAsserts();

  // True when at least one report arrived and every report's file name begins
  // with `file` ("array.h", "selfcard"); the reports are emptied.
  bool TookAssertsFrom(const std::string& file);

  // How many reports arrived, all from `file` as above, or -1 when one came
  // from elsewhere; the reports are emptied.
  int CountAssertsFrom(const std::string& file);

 private:
  std::vector<std::string> m_reports;
};
