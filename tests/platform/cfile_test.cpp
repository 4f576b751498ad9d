/*
 * Runs the file class against real files, mostly in a scratch folder made for each test and
 * removed after it. Failures come back in two ways: Open returns false and can fill in an
 * exception object, while Write, Rename and Remove throw a pointer, which ThrownCause turns into a
 * cause to compare. Contents are read back through standard streams, independently of CFile.
 */
#include "platform/mfc/cfile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The cause of the CFileException that f throws (freed here), or -1.
template <typename F>
int ThrownCause(F f) {
  try {
    f();
  } catch (CFileException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

class CFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this must be a writable array, not a pointer to a
    // literal.
    char pattern[] = "/tmp/varn-cfile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { ASSERT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0); }

  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // test opens it.
  void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

  std::string dir;
};

TEST_F(CFileTest, CreateWithoutTruncateAppendsAtTheEnd) {
  const std::string path = dir + "/a.log";
  Put(path, "old\n");
  CFile file;
  ASSERT_TRUE(
      file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone));
  EXPECT_NE(file.m_hFile, CFile::hFileNull);
  EXPECT_EQ(file.GetLength(), 4u);
  // The four old bytes are kept, so the end is offset 4 and four more bytes make the length 8.
  EXPECT_EQ(file.SeekToEnd(), 4u);
  file.Write("new\n", 4);
  file.Flush();
  EXPECT_EQ(file.GetLength(), 8u);
  file.Close();
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
  EXPECT_EQ(Read(path), "old\nnew\n");

  CFile truncating;
  ASSERT_TRUE(truncating.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(truncating.GetLength(), 0u);
}

TEST_F(CFileTest, BackslashesSeparateFolders) {
  ASSERT_EQ(mkdir((dir + "/log").c_str(), 0777), 0);
  // A backslash is an ordinary name character on Linux; reading back through /log/ shows that it
  // was turned into a separator.
  const std::string windowsPath = dir + "\\log\\b.log";
  CFile file;
  ASSERT_TRUE(file.Open(windowsPath.c_str(), CFile::modeCreate | CFile::modeWrite));
  file.Write("x", 1);
  file.Close();
  EXPECT_EQ(Read(dir + "/log/b.log"), "x");
}

TEST_F(CFileTest, OpenFailureIsAResultWithItsCause) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open((dir + "/missing.log").c_str(), CFile::modeWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
  EXPECT_FALSE(file.Open((dir + "/no/such/folder.log").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_FALSE(file.Open("", CFile::modeCreate | CFile::modeWrite, &error));
}

TEST_F(CFileTest, AFullDiskThrowsDiskFull) {
  CFile file;
  // This Linux device opens normally but refuses each write for lack of space, so the error must
  // surface in Write itself, not in a later flush.
  ASSERT_TRUE(file.Open("/dev/full", CFile::modeWrite));
  EXPECT_EQ(ThrownCause([&] { file.Write("entry", 5); }), CFileException::diskFull);
}

TEST_F(CFileTest, RenameNeverReplacesAnExistingFile) {
  const std::string from = dir + "/svr.log";
  const std::string to = dir + "/svr 0102.log";
  Put(from, "current");
  Put(to, "earlier");
  // POSIX rename would silently replace the target, so the refusal has to come from CFile, with
  // both files left intact.
  EXPECT_EQ(ThrownCause([&] { CFile::Rename(from.c_str(), to.c_str()); }), CFileException::accessDenied);
  EXPECT_EQ(Read(from), "current");
  EXPECT_EQ(Read(to), "earlier");

  CFile::Remove(to.c_str());
  EXPECT_EQ(ThrownCause([&] { CFile::Remove(to.c_str()); }), CFileException::fileNotFound);
  CFile::Rename(from.c_str(), to.c_str());
  EXPECT_FALSE(Exists(from));
  EXPECT_EQ(Read(to), "current");
}

TEST(AfxExceptions, InvalidArgumentIsSharedAndCaughtAsTheBase) {
  const CException* thrown[2] = {nullptr, nullptr};
  for (const CException*& slot : thrown) {
    try {
      AfxThrowInvalidArgException();
    } catch (CException* e) {
      EXPECT_NE(dynamic_cast<CInvalidArgException*>(e), nullptr);
      slot = e;
      e->Delete();  // shared: stays alive for the next throw
    }
  }
  // Without this check, two throws that never came would leave two nulls and pass as the same
  // object.
  ASSERT_NE(thrown[0], nullptr);
  EXPECT_EQ(thrown[0], thrown[1]);
}

}  // namespace
