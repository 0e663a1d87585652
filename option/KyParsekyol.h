#pragma once

// Glue between the KyoL scanner, the grammar parser and the reader front.

class KyOption;
struct KyoLParserData;
struct KygLParserData;
struct KYOLLTYPE;

// Value of a KyoL token. INTEGER sets ival, DOUBLE sets dval; the text
// tokens (ELEMENTTEXT, ATTRIBUTETEXT, ITEMTEXT) and the two number tokens
// carry their matched text in sval, so that a number can also serve where
// the grammar expects text (a job identifier "42"). The text belongs to the
// KyoLParserData and lives until the read ends.
struct KyoLToken {
    int ival;
    double dval;
    const char* sval;
};

// A KyoL number at the start of the text, read as ky_strtod_wrap reads it;
// one too large for a double reads as the language's infinity, plus or minus
// the largest finite double, so that every value read can be written back.
double kyolStrtod(const char* text, char** end);

// Reads text into option with the scanner held by parserData. Every
// failure leaves as ErrorClass: the framed text of kyolerror, the scanner's
// spurious-character text, or "Error parsing the KyoL file".
void yygetKyOption(const char* text, KyOption* option, KyoLParserData* parserData,
                   KygLParserData* kyglData);

// The parser's error routine: writes its progress lines to standard output,
// releases the parser's work arrays and throws ErrorClass with
//   "KyoL input is either not valid or well formed: " message "\n"
//   "Error occurred when reading: " last token "\n"
//   "See line number: " line "\n".
// The location is not read. The token is withheld while the scanner is
// inside a password element.
[[noreturn]] void kyolerror(KYOLLTYPE* location, KyOption* option, KyoLParserData* parserData,
                            KygLParserData* kyglData, const char* message);

// Puts the scanner back into its initial start state.
void kyolResetStartState(void* scanner);
