/*
 * Turns each assertion report into a short string in one vector that every query drains through
 * TakeAsserts, so a report counts once.
 */
#include "tests/support/assertcapture.h"

#include <gtest/gtest.h>

#include "platform/mfc/afxdebug.h"

AssertCapture::AssertCapture() {
  AfxSetAssertHook([this](const char* file, int line) {
    const std::string path = file;
    const size_t slash = path.find_last_of('/');
    m_reports.push_back(path.substr(slash == std::string::npos ? 0 : slash + 1) + "(" + std::to_string(line) + ")");
  });
}

AssertCapture::~AssertCapture() {
  AfxSetAssertHook(nullptr);
  // The streamed text is evaluated only when the expectation fails, so front() is not reached on
  // an empty vector.
  EXPECT_TRUE(m_reports.empty()) << "unexpected assertion reports, first: " << m_reports.front();
}

std::vector<std::string> AssertCapture::TakeAsserts() {
  std::vector<std::string> reports;
  reports.swap(m_reports);
  return reports;
}

bool AssertCapture::TookAssertsFrom(const std::string& file) { return CountAssertsFrom(file) > 0; }

int AssertCapture::CountAssertsFrom(const std::string& file) {
  const std::vector<std::string> reports = TakeAsserts();
  for (const std::string& report : reports) {
    // Searching back from position 0 makes this a prefix test.
    if (report.rfind(file, 0) != 0) return -1;
  }
  return static_cast<int>(reports.size());
}
