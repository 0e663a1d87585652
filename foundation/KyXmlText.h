#pragma once

#include <cstddef>
#include <string>

// Texts and attribute values in the documents the system writes and reads.

// Markup characters written as entity references. Element texts need
// '&', '<' and '>'; attribute values, always written in double quotes,
// also '"'; the result document also writes '\'' as a reference.
enum class XmlEscapes { text, attribute, all };

// Appends text with the chosen markup characters replaced by references;
// every other byte is appended unchanged.
void appendXmlEscaped(std::string& out, const std::string& text, XmlEscapes escapes);
std::string xmlEscaped(const std::string& text, XmlEscapes escapes);

// The text with every byte that no XML document can carry (control
// characters, broken UTF-8, U+FFFE, U+FFFF) replaced by U+FFFD, one per
// byte; the appending form also writes all five markup characters as
// references, in the same pass.
std::string xmlCarriableText(const std::string& text);
void appendXmlCarriedAndEscaped(std::string& out, const std::string& text);

// The reference that starts at `at` (its '&') within a text ending at end:
// appends the character it stands for and returns its length, or 0 when no
// well-formed reference stands there.
std::size_t appendXmlReference(std::string& out, const char* at, const char* end);

// Copies [begin, end) into out with the five predefined entity references
// and the decimal and hexadecimal character references replaced by the
// characters they stand for, in UTF-8. Returns null, or the '&' that starts
// the first malformed reference (out then holds an unspecified text).
// Texts without '&' are copied in one step.
const char* assignXmlDecoded(std::string& out, const char* begin, const char* end);
