#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "platform/CodePage.h"
#include "platform/tests/TempDir.h"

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
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(WriteProfileString(path, "SCRC Parameter", "m_toleranceDeltaE", "1.000000"));
    EXPECT_EQ(ReadBytes(path), "[SCRC Parameter]\r\nm_toleranceDeltaE=1.000000\r\n");
    EXPECT_EQ(ReadProfileString(path, "SCRC Parameter", "m_toleranceDeltaE", "0.50"), "1.000000");
}

TEST_F(IniFile, WriteIntoMissingFolderFails) {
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
}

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
    expected.replace(expected.find("M_TOLERANCEDELTAE=0.50"), 22, "M_TOLERANCEDELTAE=2.5");
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(IniFile, NewKeyGoesAfterTheLastKeyOfItsSection) {
    WriteBytes(path, "[A]\nk1=1\n\n[B]\nx=1\n");
    ASSERT_TRUE(WriteProfileString(path, "a", "k2", "2"));
    EXPECT_EQ(ReadBytes(path), "[A]\nk1=1\nk2=2\n\n[B]\nx=1\n");
    ASSERT_TRUE(WriteProfileString(path, "C", "k", "3"));
    EXPECT_EQ(ReadBytes(path), "[A]\nk1=1\nk2=2\n\n[B]\nx=1\n[C]\nk=3\n");
}

TEST_F(IniFile, ValueIsKeptOnOneLine) {
    ASSERT_TRUE(WriteProfileString(path, "A", "k", "line1\r\n[Evil]\r\nx=1"));
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=line1\r\n");
}

struct GbkCase {
    const char* utf8;
    const char* bytes;
};

class IniGbk : public IniFile, public testing::WithParamInterface<GbkCase> {};

TEST_P(IniGbk, StoresCodePage936BytesOnDisk) {
    ASSERT_TRUE(WriteProfileString(path, "SCRC Parameter", "m_chromaticFormual", GetParam().utf8));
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

INSTANTIATE_TEST_SUITE_P(Values, IniInt,
                         testing::Values(IntCase{"12", 12}, IntCase{"-3", -3}, IntCase{"0x1F", 31},
                                         IntCase{"7abc", 7}, IntCase{"CIE L*a*b*", 0},
                                         IntCase{"", 77}));

TEST_F(IniFile, IntOfMissingKeyIsTheDefault) {
    EXPECT_EQ(ReadProfileInt(path, "A", "k", -5), -5);
}
