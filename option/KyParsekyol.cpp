/*
 * Runs one read of KyoL text: yygetKyOption brings the scanner, the parser and the two state
 * records together, and kyolerror turns a refusal into an ErrorClass. The scanner belongs to
 * parserData and may have served an earlier read, so its start state and line number are reset
 * before parsing. What a read holds is tied to scope objects, so it is released both on a normal
 * return and when kyolerror throws through the parser.
 */
#include "option/KyParsekyol.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "KyoLGrammar.hpp"
#include "KyoLScanner.hpp"
#include "foundation/KyErrorClass.h"
#include "foundation/Kydtoa.h"
#include "option/KyoLParserData.h"
#include "option/KygLParserData.h"

namespace {

void writeLine(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The scanner's input buffer for one read, deleted however the read ends.
class ScanBuffer {
public:
    ScanBuffer(const char* text, yyscan_t scanner) : m_scanner(scanner), m_buffer(kyol_scan_string(text, scanner)) {}
    ~ScanBuffer() { kyol_delete_buffer(m_buffer, m_scanner); }
    ScanBuffer(const ScanBuffer&) = delete;
    ScanBuffer& operator=(const ScanBuffer&) = delete;

private:
    yyscan_t m_scanner;
    YY_BUFFER_STATE m_buffer;
};

// Releases what a read held when it ends, also by an exception.
class ReadScope {
public:
    ReadScope(KyoLParserData* parserData, KygLParserData* kyglData, std::size_t length)
        : m_parserData(parserData), m_kyglData(kyglData)
    {
        m_parserData->beginRead(length);
    }
    ~ReadScope()
    {
        m_parserData->endRead();
        m_kyglData->releaseList();
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    KyoLParserData* m_parserData;
    KygLParserData* m_kyglData;
};

}  // namespace

// An infinite result is replaced and copysign keeps its sign, so 1e999 becomes about 1.8e308 and
// -1e999 about -1.8e308. Other values pass unchanged.
double kyolStrtod(const char* text, char** end)
{
    const double value = ky_strtod_wrap(text, end);
    return std::isinf(value) ? std::copysign(std::numeric_limits<double>::max(), value) : value;
}

void yygetKyOption(const char* text, KyOption* option, KyoLParserData* parserData, KygLParserData* kyglData)
{
    int result = 0;
    try {
        // Declared before buffer and therefore destroyed after it: the scanner's buffer goes
        // first, then the work arrays and token texts. The length also becomes the entry budget of
        // the read.
        ReadScope scope(parserData, kyglData, std::strlen(text));
        ScanBuffer buffer(text, parserData->scanner);
        kyolResetStartState(parserData->scanner);
        kyolset_lineno(1, parserData->scanner);
        result = kyolparse(option, parserData, kyglData);
    } catch (const ErrorClass& e) {
        throw ErrorClass(e.message);
    }
    if (result != 0) throw ErrorClass("Error parsing the KyoL file");
}

void kyolerror(KYOLLTYPE*, KyOption*, KyoLParserData* parserData, KygLParserData* kyglData, const char* message)
{
    writeLine("empty kyol vectors in kyolerror");
    writeLine("empty kygl vectors in kyolerror");
    kyglData->releaseList();
    parserData->releaseWorkArrays();
    writeLine("emptied all vectors in kyolerror");
    writeLine("error defined and assigned");

    // At the level of the root's content nothing but the root end tag can
    // follow a complete section.
    std::string refusal = message;
    // Only the bare message is replaced; one that carries more detail is kept as it is.
    if (parserData->atRootContent && refusal == "syntax error") refusal = "unexpected end of file, expecting </kyol>";
    const std::string token = parserData->passwordState == KyoLParserData::PasswordState::inContent
                                  ? std::string("(withheld: inside a password element)")
                                  : std::string(kyolget_text(parserData->scanner));
    // The token and line number are copied into this string before the throw, because unwinding
    // deletes the scan buffer.
    const std::string failure = "KyoL input is either not valid or well formed: " + refusal + "\n"
                                + "Error occurred when reading: " + token + "\n"
                                + "See line number: " + std::to_string(kyolget_lineno(parserData->scanner)) + "\n";
    writeLine("error: " + failure);
    writeLine("throw error");
    throw ErrorClass(failure);
}
