/*
 * Runs a KyiL read in two passes over one cursor: the bulk routines advance it, and the scanner
 * and grammar parser take over where it stops. The parser data carries the scanner handle and line
 * count between them. A failure in either pass releases the unlinked expression nodes before it
 * leaves as ErrorClass.
 */
#include "instance_io/KyiLReader.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyInstance.h"
#include "instance_io/KyParsekyil.h"
#include "instance_io/KyiLParserData.h"

#include "KyParsekyilGrammar.h"
#define YYSTYPE KYILSTYPE
#define YYLTYPE KYILLTYPE
#include "KyParsekyilScanner.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// The scan buffer of one grammar pass; the scanner's own destruction would
// not free it.
class ScanBuffer {
public:
    // In the initializers scanner means the parameter, so buffer can be made before the member
    // scanner is set.
    ScanBuffer(const char* text, yyscan_t scanner) : buffer(kyil_scan_string(text, scanner)), scanner(scanner) {}
    ~ScanBuffer() { kyil_delete_buffer(buffer, scanner); }
    ScanBuffer(const ScanBuffer&) = delete;
    ScanBuffer& operator=(const ScanBuffer&) = delete;

private:
    YY_BUFFER_STATE buffer;
    yyscan_t scanner;
};

} // namespace

KyiLReader::KyiLReader() {
    // Both objects stay in unique_ptrs until the last step that can throw, so a failed scanner
    // set-up frees them.
    auto newInstance = std::make_unique<KyInstance>();
    auto newParserData = std::make_unique<KyiLParserData>();
    if (kyillex_init(&newParserData->scanner) != 0) throw ErrorClass("KyiLReader: the scanner could not be made");
    kyilset_extra(newParserData.get(), newParserData->scanner);
    instance = newInstance.release();
    parserData = newParserData.release();
}

KyiLReader::~KyiLReader() {
    delete instance;
    kyillex_destroy(parserData->scanner);
    delete parserData;
}

KyInstance* KyiLReader::readKyiL(const std::string& text) {
    if (readStarted) throw ErrorClass("KyiLReader reads one document; use a new reader for another");
    // Set before reading, so a failed read also uses up the reader.
    readStarted = true;
    try {
        yygetKyInstance(text.c_str(), instance, parserData);
    } catch (const ErrorClass& error) {
        throw ErrorClass(error.message);
    }
    return instance;
}

void yygetKyInstance(const char* text, KyInstance* instance, KyiLParserData* data) {
    try {
        const char* cursor = text;
        parseInstanceHeader(&cursor, instance, &data->lineNumber);
        parseInstanceData(&cursor, instance, &data->lineNumber);
        data->grammarTextLength = std::strlen(cursor);
        ScanBuffer buffer(cursor, data->scanner);
        // Must follow the buffer's creation, as flex refuses a line number without a current
        // buffer. A bulk count of 40 makes the grammar pass continue from 40.
        kyilset_lineno(data->lineNumber, data->scanner);
        if (kyilparse(instance, data) != 0) throw ErrorClass("Error parsing the KyiL");
    } catch (const ErrorClass& error) {
        data->releaseUnlinkedNodes();
        throw ErrorClass(error.message);
    } catch (const std::bad_alloc&) {
        data->releaseUnlinkedNodes();
        throw ErrorClass("there is not enough memory to read the KyiL instance");
    }
}
