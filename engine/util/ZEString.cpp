/*
 * Converts between wide and byte strings, formats and trims numbers and text, and splits text into
 * whitespace-separated tokens, keeping the separator that follows each one. parseFloat and
 * parseInt read a single value from a token.
 */
#include "engine/util/ZEString.h"

#include <sstream>

std::string narrow(const std::wstring& text)
{
    std::string result(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        result[i] = static_cast<char>(static_cast<unsigned char>(static_cast<unsigned long>(text[i]) & 0xFFu));
    return result;
}

std::wstring widenBytes(const std::string& text)
{
    std::wstring result(text.size(), L'\0');
    for (size_t i = 0; i < text.size(); ++i)
        result[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return result;
}

std::string toString(int n)
{
    std::ostringstream stream;
    stream << n;
    return stream.str();
}

std::string toStringWithTerminator(int n)
{
    std::string text = toString(n);
    // The NUL is part of the string: 42 gives "42\0", size 3.
    text.push_back('\0');
    return text;
}

void trim(std::string& text)
{
    // Only spaces are trimmed, never tabs; an empty or all-space text ends up empty.
    size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos)
    {
        text.clear();
        return;
    }
    text.erase(end + 1);
    text.erase(0, text.find_first_not_of(' '));
}

static bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void splitWithSeparators(const std::string& text, std::vector<std::string>& tokens, std::vector<char>& separators)
{
    // Text longer than maxSplitLength comes back as a single token followed by '\n'.
    if (text.size() > maxSplitLength)
    {
        tokens.push_back(text);
        separators.push_back('\n');
        return;
    }
    size_t i = 0;
    const size_t n = text.size();
    while (i < n)
    {
        while (i < n && isSeparator(text[i]))
            ++i;
        if (i == n)
            break;
        size_t start = i;
        while (i < n && !isSeparator(text[i]))
            ++i;
        std::string token = text.substr(start, i - start);
        // A token is cut at its first NUL: "ab\0c" gives "ab".
        size_t nul = token.find('\0');
        if (nul != std::string::npos)
            token.erase(nul);
        tokens.push_back(token);
        // Leading and repeated separators produce no tokens. The last token gets '\n', which makes
        // drawWrappedText end its line.
        separators.push_back(i < n ? text[i] : '\n');
    }
}

void split(const std::string& text, std::vector<std::string>& tokens)
{
    std::vector<char> separators;
    splitWithSeparators(text, tokens, separators);
}

template <typename T>
static bool extract(const std::string& token, T& value)
{
    std::istringstream stream(token);
    T read;
    // When the read fails, value keeps its old contents.
    if (!(stream >> read))
        return false;
    value = read;
    return true;
}

bool parseFloat(const std::string& token, float& value)
{
    return extract(token, value);
}

bool parseInt(const std::string& token, int& value)
{
    return extract(token, value);
}
