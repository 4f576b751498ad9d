/*
 * Runs CMyLogFile against real files in a throwaway folder and compares what lands on disk. A test
 * sets the writer up with Init or the single setters, logs at moments chosen by assigning now,
 * then reads the outcome back through Files and Read. Expected text is put together from Header
 * and literal entries, with the build stamps masked on both sides. Failures are looked for as
 * assertion reports from mylogfile.cpp. Working folder, clock and file size limit belong to the
 * whole process, so a test that changes them has to put them back.
 */
#include "tool/mylogfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/assertcapture.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh temporary working folder, on a time the test
// sets, capturing assertion reports; every report comes from the writer itself.
class LogFileTest : public ::testing::Test, protected AssertCapture {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/varn-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    previous = fs::current_path();
    fs::current_path(root);
    // The lambda reads now at each call, so a test moves the writer's clock just by assigning to
    // now.
    AfxSetCurrentTimeSource([this] { return now.GetTime(); });
  }
  // The time source goes first because it holds this fixture's address. The old folder is restored
  // before the deletion, so that the process does not stand in a folder that is gone.
  void TearDown() override {
    AfxSetCurrentTimeSource(nullptr);
    fs::current_path(previous);
    fs::remove_all(root);
  }

  // Binary mode keeps each byte as written, which the scrambled entries need. A file that cannot
  // be opened reads as an empty string.
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Every file below the working folder, relative to it.
  std::set<std::string> Files() {
    // Folders are left out, so an empty set can still mean that log/Kind5 exists; tests that care
    // ask for the folder separately.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
  }

  // The stamp here is the compile time of this test, not of the writer, so a header can only be
  // compared after both sides went through WithoutStamps.
  static std::string Header(const char* time, int kind, int server, const char* room) {
    std::ostringstream s;
    s << "[" << time << "]<" << __DATE__ << " " << __TIME__ << "> KindID: " << kind << ", ServerID: " << server
      << ", Room: " << room << "\n";
    return s.str();
  }

  // Replaces the build stamps of a file's header lines, which come from the
  // writer's own compilation.
  static std::string WithoutStamps(const std::string& text) {
    // __DATE__ pads a day below ten with a blank, as in "Jan  9 2026", hence the blank allowed as
    // first character of the day.
    static const std::regex stamp("<[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}>");
    return std::regex_replace(text, stamp, "<stamp>");
  }

  std::string root;
  fs::path previous;
  // The start time shows up in the expectations as 20261218 in file names, [10:20:30] before
  // entries and 2030 in the name of a rotated file.
  CTime now{2026, 12, 18, 10, 20, 30};
};

TEST_F(LogFileTest, TheClientsDefaultWritesNothingAtAll) {
  // This instance is shared by the whole process, so it is left without ids here; the other
  // writers are locals.
  CMyLogFile* writer = Pattern::Singleton<CMyLogFile>::GetInstance();
  EXPECT_EQ(writer, CMyLogFile::GetInstance());
  writer->LogSvr("MatchMessage wSubCmdID = %d, wDataSize = %d", 101, 4);
  writer->Log("svr", "x");
  EXPECT_TRUE(fs::is_empty(root));  // not even a folder

  // With ids but not switched on: the folder exists, no file.
  CMyLogFile ids;
  ASSERT_TRUE(ids.SetKindID(5));
  ASSERT_TRUE(ids.SetServerID(3));
  ids.LogSvr("x");
  ids.Log("svr", "x");
  EXPECT_TRUE(fs::is_directory(root + "/log/Kind5"));
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(CountAssertsFrom("mylogfile.cpp"), 0);
}

// The result names the first id that is missing: 1 for the kind, 2 for the server, 0 for none.
// Init(5, 0) fails on the server but keeps kind 5, which is why SetEnable then answers 2 and no
// longer 1, and why SetServerID(3) alone is enough to get 0.
TEST_F(LogFileTest, RefusedIds) {
  CMyLogFile writer;
  EXPECT_EQ(writer.SetEnable(true), 1);
  EXPECT_EQ(writer.Init(0, 3, true, "r", false), 1);
  EXPECT_EQ(writer.Init(5, 0, true, "r", false), 2);
  EXPECT_EQ(writer.SetEnable(true), 2);
  EXPECT_FALSE(writer.SetServerID(0));
  EXPECT_TRUE(writer.SetServerID(3));
  EXPECT_EQ(writer.SetEnable(true), 0);
}

// An entry is the time in brackets, the text and two line ends. The second one, a second later,
// goes into the same file without another header.
TEST_F(LogFileTest, EntriesFollowTheHeaderInTheDailyFile) {
  CMyLogFile writer;
  ASSERT_EQ(writer.Init(5, 3, true, "Room 一", false), 0);
  writer.LogSvr("MatchMessage wSubCmdID = %d, wDataSize = %d", 101, 4);
  now = CTime(2026, 12, 18, 10, 20, 31);
  writer.Log("svr", "%s", "second");
  EXPECT_EQ(Files(), (std::set<std::string>{"log/Kind5/svr3 20261218.log"}));
  // clang-format off
  EXPECT_EQ(WithoutStamps(Read(root + "/log/Kind5/svr3 20261218.log")),
            WithoutStamps(Header("10:20:30", 5, 3, "Room 一") +
                          "[10:20:30]MatchMessage wSubCmdID = 101, wDataSize = 4\n\n"
                          "[10:20:31]second\n\n"));
  // clang-format on
  EXPECT_EQ(CountAssertsFrom("mylogfile.cpp"), 0);
}

TEST_F(LogFileTest, DailyAndHourlyFilesAcrossAnHour) {
  // Every file opened at the hour change; only a new one gets a header.
  struct Case {
    bool hourly;
    std::map<std::string, std::string> files;
  };
  const Case cases[] = {
      {false,
       {{"log/Kind5/svr3 20261218.log", Header("16:59:59", 5, 3, "r") + "[16:59:59]before\n\n[17:00:00]after\n\n"}}},
      {true,
       {{"log/Kind5/svr3 2026121816.log", Header("16:59:59", 5, 3, "r") + "[16:59:59]before\n\n"},
        {"log/Kind5/svr3 2026121817.log", Header("17:00:00", 5, 3, "r") + "[17:00:00]after\n\n"}}},
  };
  for (const Case& c : cases) {
    // Files of the previous case would otherwise be appended to and show up in the name check.
    fs::remove_all(root + "/log");
    CMyLogFile writer;
    // The clock does not stand at 16:59:59 yet, but the expected header does: its time is that of
    // the first write, not of Init.
    ASSERT_EQ(writer.Init(5, 3, true, "r", c.hourly), 0);
    now = CTime(2026, 12, 18, 16, 59, 59);
    writer.LogSvr("before");
    now = CTime(2026, 12, 18, 17, 0, 0);
    writer.LogSvr("after");
    std::set<std::string> names;
    for (const auto& file : c.files) names.insert(file.first);
    EXPECT_EQ(Files(), names) << c.hourly;
    for (const auto& file : c.files) {
      EXPECT_EQ(WithoutStamps(Read(root + "/" + file.first)), WithoutStamps(file.second)) << file.first;
    }
  }
}

TEST_F(LogFileTest, AFileAtTheSizeLimitIsMovedAsideAndStartedAfresh) {
  CMyLogFile writer;
  ASSERT_EQ(writer.Init(5, 3, true, "r", false), 0);
  writer.LogSvr("first");
  const std::string path = root + "/log/Kind5/svr3 20261218.log";
  // Header and first entry, kept to show later that the rotated file is the old one moved and not
  // a new one.
  const std::string start = Read(path);

  // One byte below the limit: still appended to.
  fs::resize_file(path, CMyLogFile::kRotateLength - 1);
  // The length is tested before the write, so this entry still goes in and carries the file past
  // the limit; only the next write finds it too long.
  writer.LogSvr("below");
  EXPECT_EQ(Files().size(), 1u);
  const auto full = fs::file_size(path);
  EXPECT_GT(full, CMyLogFile::kRotateLength - 1);

  // The file moved aside gets minute and second added to its name: 10:21:05 gives 2105.
  now = CTime(2026, 12, 18, 10, 21, 5);
  writer.LogSvr("fresh");
  EXPECT_EQ(Files(), (std::set<std::string>{"log/Kind5/svr3 20261218.log", "log/Kind5/svr3 20261218 2105.log"}));
  const std::string rotated = root + "/log/Kind5/svr3 20261218 2105.log";
  EXPECT_EQ(fs::file_size(rotated), full);
  EXPECT_EQ(Read(rotated).substr(0, start.size()), start);
  EXPECT_EQ(WithoutStamps(Read(path)), WithoutStamps(Header("10:21:05", 5, 3, "r") + "[10:21:05]fresh\n\n"));
  EXPECT_EQ(CountAssertsFrom("mylogfile.cpp"), 0);
}

TEST_F(LogFileTest, ARotationNeverOverwritesAnEarlierFile) {
  CMyLogFile writer;
  ASSERT_EQ(writer.Init(5, 3, true, "r", false), 0);
  writer.LogSvr("first");
  const std::string path = root + "/log/Kind5/svr3 20261218.log";
  const std::string taken = root + "/log/Kind5/svr3 20261218 2030.log";
  // A rotation at 10:20:30 wants the suffix 2030, so this file occupies exactly the name the
  // writer will try.
  std::ofstream(taken) << "earlier rotation";
  fs::resize_file(path, CMyLogFile::kRotateLength);

  writer.LogSvr("next");  // same minute and second: the name is taken
  EXPECT_EQ(Read(taken), "earlier rotation");
  const std::string kept = Read(path);                     // kept and appended to
  // 16 is the length of the new entry: 10 for the bracketed time, 4 for "next" and 2 for the line
  // ends.
  EXPECT_EQ(kept.size(), CMyLogFile::kRotateLength + 16);  // no second header
  EXPECT_EQ(kept.substr(kept.size() - 16), "[10:20:30]next\n\n");
  EXPECT_TRUE(TookAssertsFrom("mylogfile.cpp"));
}

// LogEncrypt writes without SetEnable, while LogSvr on the same writer stays silent, so the
// encrypt file must be the only one. Its header is in clear text, with an empty room since Init
// was not called; only the entries are scrambled.
TEST_F(LogFileTest, LogEncryptWritesScrambledWhileLoggingIsOff) {
  struct Case {
    bool ids;
    const char* file;  // a writer without a kind has no folder: the working folder
    int kind;
    int server;
  };
  const Case cases[] = {
      {true, "log/Kind5/encrypt3 20261218.log", 5, 3},
      {false, "encrypt0 20261218.log", 0, 0},
  };
  for (const Case& c : cases) {
    fs::remove_all(root + "/log");
    // The file of the writer without ids lies directly in the working folder, where removing log
    // does not reach it.
    fs::remove(root + "/" + c.file);
    CMyLogFile writer;
    if (c.ids) {
      ASSERT_TRUE(writer.SetKindID(5));
      ASSERT_TRUE(writer.SetServerID(3));
    }
    writer.LogEncrypt("secret %d", 7);
    writer.LogSvr("plain");
    now = CTime(2026, 12, 18, 10, 20, 31);
    // The bytes ff and 01 show that the scrambling also holds for values outside plain text.
    writer.LogEncrypt("%s", "another \xff\x01 entry");
    // Back to the start time, since the next case expects its header and first entry at 10:20:30
    // again.
    now = CTime(2026, 12, 18, 10, 20, 30);
    EXPECT_EQ(Files(), (std::set<std::string>{c.file})) << c.file;

    const std::string text = Read(root + "/" + c.file);
    const std::string header = Header("10:20:30", c.kind, c.server, "");
    ASSERT_EQ(WithoutStamps(text.substr(0, header.size())), WithoutStamps(header)) << c.file;
    // Cutting by the length of the test's own header works because __DATE__ and __TIME__ have a
    // fixed width, whatever their values.
    const std::string entries = text.substr(header.size());
    const std::string plain = "[10:20:30]secret 7\n\n[10:20:31]another \xff\x01 entry\n\n";
    ASSERT_EQ(entries.size(), plain.size()) << c.file;
    EXPECT_NE(entries.substr(0, 10), plain.substr(0, 10)) << c.file;
    // Every byte of both entries is rotated by the same number of bits: one
    // rotation undoes all.
    int bits = -1;
    // Shifts of 1 to 7 are tried; 0 would mean unscrambled text. If none restores both entries,
    // bits stays -1 and the check below fails.
    for (int b = 1; b < 8 && bits < 0; ++b) {
      std::string undone = entries;
      for (char& ch : undone) {
        // Without the unsigned type a byte such as ff could be negative, and the right shift would
        // bring in sign bits.
        const auto u = static_cast<unsigned char>(ch);
        // Rotates right by b: for 0x81 and b = 1, 0x40 from the right shift joins 0x80 from the
        // left one to give 0xC0.
        ch = static_cast<char>(((u >> b) | (u << (8 - b))) & 0xFF);
      }
      if (undone == plain) bits = b;
    }
    EXPECT_GT(bits, 0) << c.file;
  }
  EXPECT_EQ(CountAssertsFrom("mylogfile.cpp"), 0);
}

TEST_F(LogFileTest, ACategoryCannotLeadOutOfTheFolder) {
  struct Case {
    const char* category;
    const char* file;  // null: refused with a report
  };
  const Case cases[] = {
      {"../../evil", nullptr},
      {"..\\..\\evil", nullptr},
      {"/tmp/evil", nullptr},
      {nullptr, nullptr},
      {"..", "log/Kind5/..3 20261218.log"},  // a name, however odd, stays in the folder
      {"", "log/Kind5/3 20261218.log"},
  };
  for (const Case& c : cases) {
    const char* shown = c.category ? c.category : "null";
    fs::remove_all(root + "/log/Kind5");
    // The folder is made beforehand, so a refused category cannot pass merely because its target
    // folder was missing.
    fs::create_directories(root + "/log/Kind5");
    CMyLogFile writer;
    ASSERT_EQ(writer.Init(5, 3, true, "r", false), 0);
    writer.Log(c.category, "x");
    // One report is expected for each refused case, not a running total over the loop.
    EXPECT_EQ(CountAssertsFrom("mylogfile.cpp"), c.file ? 0 : 1) << shown;
    EXPECT_EQ(Files(), c.file ? std::set<std::string>{c.file} : std::set<std::string>{}) << shown;
  }
  // This path lies outside the working folder, where Files would not see it.
  EXPECT_FALSE(fs::exists("/tmp/evil3 20261218.log"));
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeFailsEveryWrite) {
  // A plain file named log makes it impossible to create log/Kind5 below it. The temporary stream
  // closes the file at the end of the statement.
  std::ofstream(root + "/log") << "a file where the folder should be";
  CMyLogFile writer;
  EXPECT_EQ(writer.Init(5, 3, true, "r", false), 0);  // not reported here
  writer.LogSvr("lost");
  EXPECT_TRUE(TookAssertsFrom("mylogfile.cpp"));
  EXPECT_EQ(Files(), (std::set<std::string>{"log"}));

  // Asked directly: a file that is not open, and a report; every time.
  for (int i = 0; i < 2; ++i) {
    // Even on failure a CFile object comes back, never null, so a caller has to look at m_hFile to
    // learn whether it is open.
    CFile* file = writer.GetLogFile(now, "svr");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->m_hFile, CFile::hFileNull);
    EXPECT_EQ(CountAssertsFrom("mylogfile.cpp"), 1);
  }
}

TEST_F(LogFileTest, AWorkingFolderTooLongForTheBufferWritesNowhere) {
  // The root has 20 bytes and each round adds 14, so the path ends at 300. Each folder name stays
  // short; only the whole path is long.
  std::string deep = root;
  while (deep.size() < 300) deep += "/deeper-folder";
  fs::create_directories(deep);
  fs::current_path(deep);
  CMyLogFile writer;
  EXPECT_EQ(writer.Init(5, 3, true, "r", false), 0);
  writer.LogSvr("lost");
  writer.LogEncrypt("lost");
  EXPECT_EQ(writer.GetLogFile(now, "svr")->m_hFile, CFile::hFileNull);
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(TookAssertsFrom("mylogfile.cpp"));
  fs::current_path(root);
}

TEST_F(LogFileTest, AFullDiskLosesNoEarlierEntry) {
  CMyLogFile writer;
  ASSERT_EQ(writer.Init(5, 3, true, "r", false), 0);
  writer.LogSvr("kept");
  const std::string path = root + "/log/Kind5/svr3 20261218.log";
  const std::string before = Read(path);

  // Files may not grow more than 5 bytes beyond what is there: the next
  // entry is cut short by the "disk".
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error the writer can handle.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = saved;
  // Only the soft limit is lowered; the hard one stays, so the old value can be set again without
  // special rights.
  tight.rlim_cur = before.size() + 5;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  writer.LogSvr("this entry does not fit");
  // Restored before any check, since the limit would also hit files the test program itself
  // writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_TRUE(TookAssertsFrom("mylogfile.cpp"));
  // Five bytes of the entry could still reach the file, so equality means the writer took them
  // back.
  EXPECT_EQ(Read(path), before);  // no half entry either
  writer.LogSvr("again");
  EXPECT_EQ(Read(path), before + "[10:20:30]again\n\n");
}

TEST_F(LogFileTest, LongTextIsCutToTheEntrySize) {
  CMyLogFile writer;
  ASSERT_EQ(writer.Init(5, 3, true, "r", false), 0);
  const std::string big(5000, 'x');
  writer.LogSvr("%s", big.c_str());
  const std::string text = Read(root + "/log/Kind5/svr3 20261218.log");
  const size_t headerEnd = text.find('\n') + 1;
  // The header is a single line, so the first line end closes it. The 2047 bytes are all that
  // follows, the time in brackets included.
  EXPECT_EQ(text.size() - headerEnd, 2047u);
}

TEST_F(LogFileTest, TheRoomNameKeepsSixtyThreeBytes) {
  CMyLogFile writer;
  const std::string room(100, 'r');
  ASSERT_EQ(writer.Init(5, 3, true, room.c_str(), false), 0);
  writer.LogSvr("x");
  const std::string text = Read(root + "/log/Kind5/svr3 20261218.log");
  // The line end directly after the 63 letters proves the cut: a longer name would have another r
  // there.
  EXPECT_NE(text.find("Room: " + std::string(63, 'r') + "\n"), std::string::npos);
}

TEST_F(LogFileTest, ANewKindWritesIntoItsOwnFolder) {
  CMyLogFile writer;
  ASSERT_EQ(writer.Init(5, 3, true, "r", false), 0);
  writer.LogSvr("five");
  // Changing the kind of a writer that has already written must make it leave the Kind5 file; no
  // new Init or SetEnable is needed.
  ASSERT_TRUE(writer.SetKindID(6));
  writer.LogSvr("six");
  EXPECT_EQ(Files(), (std::set<std::string>{"log/Kind5/svr3 20261218.log", "log/Kind6/svr3 20261218.log"}));
  EXPECT_NE(Read(root + "/log/Kind6/svr3 20261218.log").find("six"), std::string::npos);
  EXPECT_EQ(Read(root + "/log/Kind5/svr3 20261218.log").find("six"), std::string::npos);
}

}  // namespace
