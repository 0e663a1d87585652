#pragma once

#include <string>

class KyInstance;
class KyiLParserData;

// Reads one KyiL document into a KyInstance that it owns: a hand-written
// bulk pass over the header and the variables, objectives, constraints and
// linear coefficients, then the scanner and grammar parser over the rest.
// The instance lives as long as the reader. A failure raises ErrorClass
// with the text of the pass that found it; the instance then holds what was
// read before, and the caller does not use it.
class KyiLReader {
public:
    KyiLReader();
    ~KyiLReader();
    KyiLReader(const KyiLReader&) = delete;
    KyiLReader& operator=(const KyiLReader&) = delete;

    // Reads text into the reader's instance and returns it. A reader reads
    // one document; a second call is refused, as the first instance may
    // still be in use.
    KyInstance* readKyiL(const std::string& text);

private:
    KyInstance* instance;
    KyiLParserData* parserData;
    bool readStarted = false;
};

// The two passes over text into instance, with data's scanner and line
// counter. Raises only ErrorClass; after a failure nothing of the reading
// is left outside the instance.
void yygetKyInstance(const char* text, KyInstance* instance, KyiLParserData* data);
