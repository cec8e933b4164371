/*
 * Tests the INI reader and writer that behave like the profile functions. It covers
 * case-insensitive section and key lookup, trimming and quotes, and in-place edits that keep every
 * other byte. It also covers storage in code page 936 unless some text needs UTF-8 with a
 * byte-order mark, integer reads, and the IniFile document interface. Each fixture test uses a
 * file in a fresh temporary folder.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "platform/CodePage.h"
#include "platform/tests/TempDir.h"

using Ini = platform::IniFile;
using platform::ReadProfileInt;
using platform::ReadProfileString;
using platform::WriteProfileString;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

class IniFile : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir / "Tavella_cfg.ini";
};

TEST_F(IniFile, MissingFileGivesDefaultAndFirstWriteCreatesIt) {
    EXPECT_EQ(ReadProfileString(path, "SCRC Parameter", "m_toleranceDeltaE", "0.50"), "0.50");
    // Reading a missing file gives the default and never creates the file; the first write then
    // creates it with CRLF line ends.
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(WriteProfileString(path, "SCRC Parameter", "m_toleranceDeltaE", "1.000000"));
    EXPECT_EQ(ReadBytes(path), "[SCRC Parameter]\r\nm_toleranceDeltaE=1.000000\r\n");
    EXPECT_EQ(ReadProfileString(path, "SCRC Parameter", "m_toleranceDeltaE", "0.50"), "1.000000");
}

TEST_F(IniFile, WriteIntoMissingFolderFails) {
    // No folder is created on the way, so the write fails.
    EXPECT_FALSE(WriteProfileString(dir / "no/such.ini", "S", "k", "v"));
}

struct ReadCase {
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
};

class IniRead : public IniFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(IniRead, FindsValuesLikeTheProfileFunctions) {
    WriteBytes(path, GetParam().file);
    EXPECT_EQ(ReadProfileString(path, GetParam().section, GetParam().key, "dflt"), GetParam().expected);
    // One parse looked up many times gives the same answers.
    EXPECT_EQ(Ini::Parse(GetParam().file).Find(GetParam().section, GetParam().key).value_or("dflt"),
              GetParam().expected);
}

// Names match in any case and blanks around names and values go, while quotes of either kind keep
// inner blanks. Of two sections differing only in case, the first wins. A key before any section
// or behind ';' is not found. A value runs past a second '=', and a last line without a line end
// still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    testing::Values(
        ReadCase{"[Language]\r\nFile=lang.en_US.xml\r\n", "language", "FILE", "lang.en_US.xml"},
        ReadCase{"[ Language ]\n  File  =  x y  \n", "Language", "File", "x y"},
        ReadCase{"[A]\nk=\"  quoted  \"\n", "A", "k", "  quoted  "},
        ReadCase{"[A]\nk='q'\n", "A", "k", "q"},
        ReadCase{"[A]\nk=\n", "A", "k", ""},
        ReadCase{"[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
        ReadCase{"[A]\nk=1\n[a]\nk=2\n", "a", "k", "1"},
        ReadCase{"[A]\nx=1\n[A]\nk=2\n", "A", "k", "dflt"},  // a repeated section is not read
        ReadCase{"[A]\nother=1\n", "A", "k", "dflt"},
        ReadCase{"k=top\n[A]\n", "A", "k", "dflt"},
        ReadCase{"[A]\n;k=comment\n", "A", "k", "dflt"},
        ReadCase{"[A]\nk=a=b\n", "A", "k", "a=b"},
        ReadCase{"[A]\nk=1", "A", "k", "1"}));

TEST_F(IniFile, DefaultLosesTrailingBlanks) {
    // The default is trimmed at its end like a stored value, but its leading blanks stay.
    EXPECT_EQ(ReadProfileString(path, "SCFX Parameter", "m_static_ret", "              Fail   "),
              "              Fail");
}

TEST_F(IniFile, WriteLeavesOtherLinesAlone) {
    const std::string before =
        "; settings\r\n[User Data Parameter]\r\nname_en = ACME  \r\n\r\n[SCRC Parameter]\r\n"
        "m_colorSystem=1\r\nM_TOLERANCEDELTAE=0.50\r\n\r\n[Other]\r\nx=1\r\n";
    WriteBytes(path, before);
    ASSERT_TRUE(WriteProfileString(path, "scrc parameter", "m_toleranceDeltaE", "2.5"));
    std::string expected = before;
    // 22 is the length of "M_TOLERANCEDELTAE=0.50", so only that line changes. The key keeps its
    // stored case, and the comment, blank lines and CRLF ends stay as they were.
    expected.replace(expected.find("M_TOLERANCEDELTAE=0.50"), 22, "M_TOLERANCEDELTAE=2.5");
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(IniFile, NewKeyGoesAfterTheLastKeyOfItsSection) {
    WriteBytes(path, "[A]\nk1=1\n\n[B]\nx=1\n");
    ASSERT_TRUE(WriteProfileString(path, "a", "k2", "2"));
    // k2 goes right after k1, before the blank line that closes section A, and it keeps the file's
    // LF ends.
    EXPECT_EQ(ReadBytes(path), "[A]\nk1=1\nk2=2\n\n[B]\nx=1\n");
    ASSERT_TRUE(WriteProfileString(path, "C", "k", "3"));
    // A section that does not exist yet is appended at the end of the file.
    EXPECT_EQ(ReadBytes(path), "[A]\nk1=1\nk2=2\n\n[B]\nx=1\n[C]\nk=3\n");
}

TEST_F(IniFile, ValueIsKeptOnOneLine) {
    ASSERT_TRUE(WriteProfileString(path, "A", "k", "line1\r\n[Evil]\r\nx=1"));
    // Everything from the first line break on is dropped, so a value can never start a new section
    // or key.
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=line1\r\n");
}

struct GbkCase {
    const char* utf8;
    const char* bytes;
};

class IniGbk : public IniFile, public testing::WithParamInterface<GbkCase> {};

TEST_P(IniGbk, StoresCodePage936BytesOnDisk) {
    ASSERT_TRUE(WriteProfileString(path, "SCRC Parameter", "m_chromaticFormual", GetParam().utf8));
    // The disk holds the code page 936 bytes, while the read gives back the UTF-8 text.
    EXPECT_EQ(ReadBytes(path), std::string("[SCRC Parameter]\r\nm_chromaticFormual=") + GetParam().bytes + "\r\n");
    EXPECT_EQ(ReadProfileString(path, "SCRC Parameter", "m_chromaticFormual", ""), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Values, IniGbk,
                         testing::Values(GbkCase{"△E*", "\xA1\xF7\x45\x2A"},
                                         GbkCase{"Φ8mm", "\xA6\xB5" "8mm"},
                                         GbkCase{"上海市", "\xC9\xCF\xBA\xA3\xCA\xD0"}));

TEST_F(IniFile, DoubleByteTrailThatLooksLikeALetterIsNotFolded) {
    // 0x81 0x61 and 0x81 0x41 are different characters; ASCII folding must not join them.
    WriteBytes(path, "[A]\n\x81\x61=1\n");
    EXPECT_EQ(ReadProfileString(path, "A", platform::GbkToUtf8("\x81\x41"), "none"), "none");
    EXPECT_EQ(ReadProfileString(path, "A", platform::GbkToUtf8("\x81\x61"), "none"), "1");
}

TEST_F(IniFile, DoubleByteTrailThatLooksLikeABracketDoesNotEndTheSection) {
    // 0x81 0x5D holds ']' as its trail byte.
    WriteBytes(path, "[\x81\x5D\x81\x5D]\nk=1\n");
    // The header ends at the final ']', not at a trail byte that equals ']'.
    EXPECT_EQ(ReadProfileString(path, platform::GbkToUtf8("\x81\x5D\x81\x5D"), "k", "none"), "1");
}

struct IntCase {
    const char* value;
    int expected;
};

class IniInt : public IniFile, public testing::WithParamInterface<IntCase> {};

TEST_P(IniInt, ReadsTheLeadingNumber) {
    WriteBytes(path, std::string("[A]\nk=") + GetParam().value + "\n");
    EXPECT_EQ(ReadProfileInt(path, "A", "k", 77), GetParam().expected);
}

// A 0x prefix reads hex ("0x1F" gives 31), and reading stops at the first non-digit ("7abc" gives
// 7). Text with no number gives 0, while an empty value gives the default.
INSTANTIATE_TEST_SUITE_P(Values, IniInt,
                         testing::Values(IntCase{"12", 12}, IntCase{"-3", -3}, IntCase{"0x1F", 31},
                                         IntCase{"7abc", 7}, IntCase{"CIE L*a*b*", 0},
                                         IntCase{"", 77}));

TEST_F(IniFile, IntOfMissingKeyIsTheDefault) {
    // A missing file and key give the default, here a negative one.
    EXPECT_EQ(ReadProfileInt(path, "A", "k", -5), -5);
}

// Texts that code page 936 holds stay in it; any other text turns the file into
// UTF-8 with a byte-order mark. Every text reads back as it was written.
struct EncodingCase {
    const char* value;
    const char* expectedFile;
};

class IniEncoding : public IniFile, public testing::WithParamInterface<EncodingCase> {};

TEST_P(IniEncoding, PathsSurviveWritingAndReadingBack) {
    ASSERT_TRUE(WriteProfileString(path, "Current file name Parameter", "cur_biaoyangFile", GetParam().value));
    EXPECT_EQ(ReadBytes(path), std::string(GetParam().expectedFile));
    // Whichever encoding the file ends in, the read returns exactly the text written.
    EXPECT_EQ(ReadProfileString(path, "Current file name Parameter", "cur_biaoyangFile", ""), GetParam().value);
}

// A Latin or Korean letter forces UTF-8 with the mark, Chinese stays in code page 936, and a plain
// '?' does not count as unmappable.
INSTANTIATE_TEST_SUITE_P(
    Paths, IniEncoding,
    testing::Values(
        EncodingCase{"/home/x/Björn.dat",
                     "\xEF\xBB\xBF[Current file name Parameter]\r\ncur_biaoyangFile=/home/x/Bj\xC3\xB6rn.dat\r\n"},
        EncodingCase{"/home/x/문서/Tavella/data/TargetData.dat",
                     "\xEF\xBB\xBF[Current file name Parameter]\r\ncur_biaoyangFile=/home/x/"
                     "\xEB\xAC\xB8\xEC\x84\x9C/Tavella/data/TargetData.dat\r\n"},
        EncodingCase{"/home/x/黑体/标样.dat",
                     "[Current file name Parameter]\r\ncur_biaoyangFile=/home/x/\xBA\xDA\xCC\xE5/\xB1\xEA\xD1\xF9.dat\r\n"},
        EncodingCase{"what?.dat", "[Current file name Parameter]\r\ncur_biaoyangFile=what?.dat\r\n"}));

TEST_F(IniFile, WindowsWrittenCodePage936FileIsReadAndKeptInIt) {
    const std::string windows =
        "[Language]\r\nFile=lang.zh_CN.xml\r\n[Current file name Parameter]\r\n"
        "cur_biaoyangFile=C:\\Users\\\xC0\xEE\\Documents\\Tavella\\data\\\xB1\xEA\xD1\xF9.dat\r\n"
        "[Report]\r\nfont=\xBA\xDA\xCC\xE5\r\n";
    WriteBytes(path, windows);
    // Code page 936 bytes read back as UTF-8, backslashes stay, and section and key lookups ignore
    // case.
    EXPECT_EQ(ReadProfileString(path, "Current file name Parameter", "cur_biaoyangFile", ""),
              "C:\\Users\\李\\Documents\\Tavella\\data\\标样.dat");
    EXPECT_EQ(ReadProfileString(path, "report", "FONT", ""), "黑体");
    ASSERT_TRUE(WriteProfileString(path, "Report", "font", "宋体"));
    std::string expected = windows;
    // Only the four bytes of the old font change; the file stays in code page 936 with its CRLF
    // ends.
    expected.replace(expected.find("\xBA\xDA\xCC\xE5"), 4, "\xCB\xCE\xCC\xE5");
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(IniFile, ATextOutsideCodePage936TurnsTheWholeFileIntoUtf8) {
    WriteBytes(path, "; \xB1\xEA\xD1\xF9\n[A]\nfont=\xBA\xDA\xCC\xE5\n[B]\nx=1\n");
    ASSERT_TRUE(WriteProfileString(path, "B", "path", "/home/문서"));
    // The comment and section A, stored in code page 936, are re-encoded as UTF-8 behind a
    // byte-order mark, and the LF ends stay.
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF; 标样\n[A]\nfont=黑体\n[B]\nx=1\npath=/home/문서\n");
    EXPECT_EQ(ReadProfileString(path, "A", "font", ""), "黑体");
    EXPECT_EQ(ReadProfileString(path, "B", "path", ""), "/home/문서");
    // Once UTF-8, always UTF-8: later texts that would fit code page 936 do not change that.
    ASSERT_TRUE(WriteProfileString(path, "B", "path", "/home/x"));
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF; 标样\n[A]\nfont=黑体\n[B]\nx=1\npath=/home/x\n");
}

TEST_F(IniFile, ByteOrderMarkDecidesTheEncodingOnReading) {
    WriteBytes(path, "\xEF\xBB\xBF[Language]\r\nFile=lang.en_US.xml\r\n[A]\r\nname=标样 Björn\r\n");
    EXPECT_EQ(ReadProfileString(path, "Language", "File", ""), "lang.en_US.xml");
    EXPECT_EQ(ReadProfileString(path, "A", "name", ""), "标样 Björn");
    EXPECT_EQ(ReadProfileString(path, "标样", "x", "none"), "none");
    // The same UTF-8 bytes without the mark are code page 936 (and mostly no valid characters).
    WriteBytes(path, "[A]\r\nname=\xE6\xA0\x87\r\n");
    EXPECT_NE(ReadProfileString(path, "A", "name", ""), "标");
}

TEST_F(IniFile, SectionOrKeyNameOutsideCodePage936AlsoTurnsTheFileIntoUtf8) {
    ASSERT_TRUE(WriteProfileString(path, "A", "k", "1"));
    ASSERT_TRUE(WriteProfileString(path, "문서", "이름", "값"));
    // The first write chose code page 936; the Korean names then converted the whole file, the
    // earlier section included.
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF[A]\r\nk=1\r\n[문서]\r\n이름=값\r\n");
    EXPECT_EQ(ReadProfileString(path, "문서", "이름", ""), "값");
}

TEST(IniDocument, ListsSectionsAndKeysAndRemovesSections) {
    // The second argument is the line end a file without one takes, as the next test shows.
    Ini ini = Ini::Parse("[COM3]\nDevice=/dev/pts/4\nName=SCI USB2Serial\n\n[com3]\nDevice=x\n[COM9]\nDevice=/dev/pts/9\n",
                                 "\n");
    // Section names that differ only in case are listed once, as first spelled, and Keys reads the
    // first of them.
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"COM3", "COM9"}));
    EXPECT_EQ(ini.Keys("com3"), (std::vector<std::pair<std::string, std::string>>{
                                    {"Device", "/dev/pts/4"}, {"Name", "SCI USB2Serial"}}));
    EXPECT_TRUE(ini.RemoveSection("Com3"));
    // The second call finds nothing to remove, and Bytes shows both spellings gone with their
    // lines.
    EXPECT_FALSE(ini.RemoveSection("COM3"));
    EXPECT_EQ(ini.Bytes(), "[COM9]\nDevice=/dev/pts/9\n");
}

TEST(IniDocument, NewFileTakesTheGivenLineEnd) {
    Ini ini = Ini::Parse("", "\n");
    ini.Set("COM3", "Device", "/dev/pts/4");
    EXPECT_EQ(ini.Bytes(), "[COM3]\nDevice=/dev/pts/4\n");
    Ini crlf = Ini::Parse("[A]\r\n", "\n");
    crlf.Set("A", "k", "v");
    // A line end already in the text wins over the given LF.
    EXPECT_EQ(crlf.Bytes(), "[A]\r\nk=v\r\n");
}

TEST_F(IniFile, UnreadableFileIsNeverReplaced) {
    std::filesystem::create_directory(path);  // a folder where the file should be
    // A folder at the path makes Load fail, so the write refuses rather than put a fresh file in
    // its place.
    EXPECT_FALSE(Ini::Load(path).has_value());
    EXPECT_FALSE(WriteProfileString(path, "A", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}
