// A fixture that collects every debug assertion report. A test that expects
// reports takes them with TakeAsserts; any report left over fails the test, so
// a stray assertion on a good input is caught.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/afxdebug.h"

class AssertCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxSetAssertHook([this](const char* file, int line) {
      std::string path = file;
      size_t slash = path.find_last_of('/');
      m_reports.push_back(path.substr(slash == std::string::npos ? 0 : slash + 1) + "(" + std::to_string(line) + ")");
    });
  }
  void TearDown() override {
    AfxSetAssertHook(nullptr);
    EXPECT_TRUE(m_reports.empty()) << "unexpected assertion reports, first: " << m_reports.front();
  }

  // The reports so far, emptied.
  std::vector<std::string> TakeAsserts() {
    std::vector<std::string> reports;
    reports.swap(m_reports);
    return reports;
  }

  // True when at least one report arrived and every report names the file.
  bool TookAssertsFrom(const std::string& file) {
    std::vector<std::string> reports = TakeAsserts();
    if (reports.empty()) return false;
    for (const std::string& report : reports) {
      if (report.rfind(file, 0) != 0) return false;
    }
    return true;
  }

 private:
  std::vector<std::string> m_reports;
};
