// ZEString: small 8-bit string helpers used by the mesh reader, the text
// drawing, the sound loaders and the screens that draw numbers. Free
// functions without state.
#pragma once

#include <string>
#include <vector>

// Each wide character truncated to its low 8 bits (no code-page conversion),
// so paths handed to the sound libraries must be plain ASCII.
std::string narrow(const std::wstring& text);

// Each byte as one wide character of the same value (0 to 255): narrow's
// inverse, so a path of any bytes comes back from narrow unchanged.
std::wstring widenBytes(const std::string& text);

// Decimal text of n as a standard output stream writes it ("-42").
std::string toString(int n);

// toString(n) followed by one NUL character that is part of the string. The
// bitmap fonts draw the NUL as a blank of the space width, so numbers drawn
// from this text carry one trailing space advance.
std::string toStringWithTerminator(int n);

// Removes trailing, then leading space characters (only ' ', not tabs).
void trim(std::string& text);

// Appends the tokens of text, and for each token the character that ended
// it, to the two lists. A token is a maximal run of characters other than
// space, tab, line feed and carriage return; a token that runs to the end of
// the text gets a line feed as its separator, and only the first separator of
// a run is recorded. A NUL inside a token cuts the token's text there. A text
// longer than maxSplitLength is not split: it is appended whole as one token
// with a line feed.
void splitWithSeparators(const std::string& text, std::vector<std::string>& tokens, std::vector<char>& separators);

// splitWithSeparators without the separators.
void split(const std::string& text, std::vector<std::string>& tokens);

// Longest text that splitWithSeparators cuts into tokens (characters).
constexpr size_t maxSplitLength = 8190;

// Formatted extraction of a number from the token: true when a number was
// read. A numeric prefix is enough ("1.5x" reads as 1.5); value is only
// written on success.
bool parseFloat(const std::string& token, float& value);
bool parseInt(const std::string& token, int& value);
