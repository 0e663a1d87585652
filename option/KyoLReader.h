#pragma once

#include <string>

class KyOption;
struct KyoLParserData;
struct KygLParserData;

// Reads KyoL text into an option document that the reader owns. Reading
// echoes most of the text on standard output; a refusal adds the error
// routine's progress lines. Every failure leaves readKyoL as ErrorClass.
class KyoLReader {
public:
    KyoLReader();
    ~KyoLReader();
    KyoLReader(const KyoLReader&) = delete;
    KyoLReader& operator=(const KyoLReader&) = delete;

    // The reader's own document, filled from text; the caller must not
    // delete it. Each read starts from an empty document (the same object).
    // After a refusal the document holds what was set before it.
    KyOption* readKyoL(const std::string& text);

private:
    KyOption* m_kyOption;
    KyoLParserData* m_parserData;
    KygLParserData* m_kyglData;
};
