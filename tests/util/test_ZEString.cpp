/*
 * Pins the text helpers used for words and file names. Narrowing keeps each wide character's low
 * byte, and widening raw bytes lets them come back unchanged. Integers convert to text, and
 * trimming removes only spaces. Splitting breaks text into tokens and records one separator per
 * token. The number parsers accept a leading number and reject text that has none. Each test runs
 * a table of inputs against expected outputs.
 */
#include "engine/util/ZEString.h"

#include <gtest/gtest.h>

namespace {

TEST(ZEString, NarrowKeepsLowByte)
{
    std::wstring wide = L"ab";
    // 0x141 does not fit in a byte, so narrow keeps 0x41 and drops the high bits.
    wide.push_back(static_cast<wchar_t>(0x141));
    std::string narrowed = narrow(wide);
    ASSERT_EQ(narrowed.size(), 3u);
    EXPECT_EQ(narrowed.substr(0, 2), "ab");
    EXPECT_EQ(static_cast<unsigned char>(narrowed[2]), 0x41);
    EXPECT_EQ(narrow(L"./resources/sounds/kick.wav"), "./resources/sounds/kick.wav");
}

// A folder named in UTF-8 goes to the wide file API and back byte for byte.
TEST(ZEString, WidenedBytesComeBackFromNarrowUnchanged)
{
    const std::string path = "/home/j\xc3\xb6rg/.local/share/vorlan/\xff\x80";
    const std::wstring wide = widenBytes(path);
    // widenBytes turns each byte into one wide character, including bytes above 0x7F. So the
    // lengths match, and index 7 holds the first such byte as 0xc3.
    ASSERT_EQ(wide.size(), path.size());
    EXPECT_EQ(wide[7], static_cast<wchar_t>(0xc3));
    EXPECT_EQ(narrow(wide), path);
}

TEST(ZEString, NumbersToText)
{
    EXPECT_EQ(toString(-42), "-42");
    EXPECT_EQ(toString(0), "0");
    EXPECT_EQ(toString(2147483647), "2147483647");
    // The terminator is part of the returned string, which makes the size 2 for a single digit.
    std::string seven = toStringWithTerminator(7);
    ASSERT_EQ(seven.size(), 2u);
    EXPECT_EQ(seven[0], '7');
    EXPECT_EQ(seven[1], '\0');
}

struct TrimCase
{
    const char* in;
    const char* out;
};

TEST(ZEString, TrimRemovesOnlySpaces)
{
    // Only ' ' is trimmed. A tab at either end stops the trim, so " \tx" loses just its leading
    // space.
    const TrimCase cases[] = {
        {"  mesh ball  ", "mesh ball"},
        {"    ", ""},
        {"", ""},
        {"\tx\t", "\tx\t"},
        {" \tx", "\tx"},
        {"x", "x"},
    };
    for (const TrimCase& c : cases)
    {
        std::string s = c.in;
        trim(s);
        EXPECT_EQ(s, c.out) << '"' << c.in << '"';
    }
}

struct SplitCase
{
    std::string text;
    std::vector<std::string> tokens;
    std::string separators;
};

TEST(ZEString, SplitWithSeparators)
{
    // Each token ends at a run of whitespace, and the first character of that run is its
    // separator: in "  one \t\ttwo\r\n", "one" gets ' ' and "two" gets '\r'. A last token with
    // nothing after it gets '\n'. A NUL ends the token and drops the characters up to the next
    // whitespace, so "ab\0cd ef" gives "ab" and "ef".
    const SplitCase cases[] = {
        {"one two", {"one", "two"}, " \n"},
        {"  one \t\ttwo\r\n", {"one", "two"}, " \r"},
        {"a\n\nb ", {"a", "b"}, "\n "},
        {"", {}, ""},
        {" \t\r\n", {}, ""},
        {std::string("ab\0cd ef", 8), {"ab", "ef"}, " \n"},
        {std::string("\0x y", 4), {"", "y"}, " \n"},
    };
    for (const SplitCase& c : cases)
    {
        std::vector<std::string> tokens;
        std::vector<char> separators;
        splitWithSeparators(c.text, tokens, separators);
        EXPECT_EQ(tokens, c.tokens) << '"' << c.text << '"';
        EXPECT_EQ(std::string(separators.begin(), separators.end()), c.separators) << '"' << c.text << '"';
    }
}

TEST(ZEString, SplitAppendsToExistingLists)
{
    std::vector<std::string> tokens = {"x"};
    // split appends after the existing "x" instead of clearing the vector.
    split("1 2 3", tokens);
    EXPECT_EQ(tokens, (std::vector<std::string>{"x", "1", "2", "3"}));
}

TEST(ZEString, OverlongTextIsOneToken)
{
    // maxSplitLength - 2 letters plus " b" makes exactly maxSplitLength characters, which is still
    // split. One character more and the whole text comes back as a single token with separator
    // '\n'.
    std::string limit(maxSplitLength - 2, 'a');
    limit += " b";
    std::vector<std::string> tokens;
    split(limit, tokens);
    EXPECT_EQ(tokens.size(), 2u) << "8190 characters are still split";

    std::string longer = limit + "c";
    std::vector<std::string> whole;
    std::vector<char> separators;
    splitWithSeparators(longer, whole, separators);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0], longer);
    EXPECT_EQ(separators, std::vector<char>{'\n'});
}

struct FloatCase
{
    const char* token;
    bool ok;
    float value;
};

TEST(ZEString, ParseFloat)
{
    // A token is accepted if it starts with a number, and trailing text such as "x" is ignored. A
    // token with no leading number, or just "-", fails.
    const FloatCase cases[] = {
        {"1.5", true, 1.5f},
        {"1.5x", true, 1.5f},
        {"-0.25", true, -0.25f},
        {"3e2", true, 300.0f},
        {".5", true, 0.5f},
        {"x1", false, 0.0f},
        {"", false, 0.0f},
        {"-", false, 0.0f},
    };
    for (const FloatCase& c : cases)
    {
        float value = 99.0f;
        EXPECT_EQ(parseFloat(c.token, value), c.ok) << c.token;
        if (c.ok)
        {
            EXPECT_FLOAT_EQ(value, c.value) << c.token;
        }
    }
}

struct IntCase
{
    const char* token;
    bool ok;
    int value;
};

TEST(ZEString, ParseInt)
{
    // Digits stop at the first non-digit, so "2.7" reads as 2 and "12abc" as 12. A value above
    // 2147483647 fails.
    const IntCase cases[] = {
        {"0", true, 0},
        {"2.7", true, 2},
        {"-17", true, -17},
        {"12abc", true, 12},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},  // out of 32-bit range
        {"abc", false, 0},
        {"", false, 0},
    };
    for (const IntCase& c : cases)
    {
        int value = 99;
        EXPECT_EQ(parseInt(c.token, value), c.ok) << c.token;
        if (c.ok)
        {
            EXPECT_EQ(value, c.value) << c.token;
        }
    }
}

}  // namespace
